#include "support/kotaksibuk.h"

#include "platform/doubles.h"
#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/ketikan.h"
#include "support/realdialogs.h"
#include "support/serverditahan.h"

#include <QFileDialog>
#include <QPointer>
#include <QMessageBox>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <chrono>

namespace kliniva::testing {

namespace {

const QString kSibuk = QStringLiteral("Database sedang dipakai komputer lain; coba lagi sebentar lagi.");

// The words and the title of the busy message for `untuk`.
QString teksSibuk(Sibuk untuk)
{
    return untuk == Sibuk::Tulis ? QStringLiteral("Data tidak tersimpan.\r\n\r\n") + kSibuk : kSibuk;
}

QString judulSibuk(Sibuk untuk)
{
    return untuk == Sibuk::Tulis ? QStringLiteral("Data Tidak Tersimpan") : QStringLiteral("Data Tidak Dapat Dibaca");
}

// How long one wait of `lain` lasts at least, in milliseconds. The server counts its waits
// in whole seconds; it may end one a moment early.
qint64 satuTunggu(const BerkasDitahan& lain)
{
    return lain.tungguMs();
}
qint64 satuTunggu(const ServerDitahan& lain)
{
    return std::chrono::milliseconds(lain.tunggu()).count() - 500;
}

// Lines in `beda` unless what came `ms` after the action began came after its one wait: no
// sooner than one wait lasts, and with one wait run out by then. How much later it came is
// the machine's speed, never a fault.
template <typename Ditahan>
void periksaWaktu(const Ditahan& lain, qint64 ms, QStringList& beda)
{
    if (ms < satuTunggu(lain))
        beda << QStringLiteral("came after %1 ms, one wait is %2 ms").arg(ms).arg(satuTunggu(lain));
    if (lain.tungguHabis() != 1)
        beda << QStringLiteral("%1 waits ran out, not one").arg(lain.tungguHabis());
}

// The busy box of the action begun at lain.aksiBaru() or lain.jamBaru() (kotakSibuk), waited
// for at most `ms`.
template <typename Ditahan>
QString kotakSibukDari(const Ditahan& lain, const QWidget* owner, QMessageBox*& box, Sibuk untuk, int ms)
{
    box = waitForBox(ms);
    const qint64 waktu = lain.waktu();
    QStringList beda;
    if (const QString d = differs(box, teksSibuk(untuk), judulSibuk(untuk), QMessageBox::Warning, owner); !d.isEmpty())
        beda << d;
    if (box)
        periksaWaktu(lain, waktu, beda);
    return beda.join(QLatin1Char('\n'));
}

// The busy box answered (jawabKotakSibuk).
template <typename Ditahan>
QString jawabKotakSibukDari(Ditahan& lain, QMessageBox* box, JawabDengan cara)
{
    if (!box)
        return QStringLiteral("no box");
    lain.jamBaru();
    if (cara == JawabDengan::Enter)
        enterOn(box);
    else if (!press(box, QStringLiteral("OK")))
        return QStringLiteral("no \"OK\" on the box");
    // Whatever the answer sets off begins meanwhile: a read of the held file would hold the
    // event loop here for a whole wait, which would have run out by the time the loop comes
    // back, and its box would be on screen.
    QTest::qWait(200);
    QStringList beda;
    for (const QMessageBox* lagi : openBoxes())
        beda << QStringLiteral("a box after the answer: ") + lagi->text();
    if (lain.tungguHabis() != 0)
        beda << QStringLiteral("%1 waits ran out after the answer").arg(lain.tungguHabis());
    return beda.join(QLatin1Char('\n'));
}

// Lines in `beda` unless `messages` recorded one message after the `sebelum` it held before:
// `teks` in the warning style, titled `judul` (none: any title).
void periksaPesan(const platform::testing::FakeMessages& messages, std::size_t sebelum, const QString& teks,
                  const QString& judul, QStringList& beda)
{
    const auto& shown = messages.shown;
    if (shown.size() != sebelum + 1) {
        QStringList semua;
        for (std::size_t i = std::min(sebelum, shown.size()); i < shown.size(); ++i)
            semua << shown[i].text;
        beda << QStringLiteral("%1 messages recorded, not one: %2")
                    .arg(qint64(shown.size()) - qint64(sebelum))
                    .arg(semua.join(QStringLiteral(" | ")));
        return;
    }
    const auto compare = [&beda](const char* what, const QString& seen, const QString& expected) {
        if (seen != expected)
            beda << QStringLiteral("%1: \"%2\", expected \"%3\"").arg(QLatin1String(what), seen, expected);
    };
    compare("text", shown.back().text, teks);
    if (!judul.isNull())
        compare("title", shown.back().title, judul);
    compare("style", QString::number(shown.back().style), QString::number(platform::StyleExclamation));
}

} // namespace

QString kotakSibuk(const BerkasDitahan& lain, const QWidget* owner, QMessageBox*& box, Sibuk untuk)
{
    return kotakSibukDari(lain, owner, box, untuk, 4 * lain.tungguMs() + 5000);
}

QString kotakSibuk(const ServerDitahan& lain, const QWidget* owner, QMessageBox*& box, Sibuk untuk)
{
    return kotakSibukDari(lain, owner, box, untuk, int(4 * std::chrono::milliseconds(lain.tunggu()).count()) + 5000);
}

QString pesanSibuk(const BerkasDitahan& lain, const platform::testing::FakeMessages& messages, std::size_t sebelum,
                   Sibuk untuk)
{
    // The message is asked for once the keys typed during the wait have been handed on: a
    // round or two of the event loop after the action.
    prosesAcara();
    const qint64 ms = lain.waktu();
    QStringList beda;
    periksaPesan(messages, sebelum, teksSibuk(untuk), judulSibuk(untuk), beda);
    periksaWaktu(lain, ms, beda);
    return beda.join(QLatin1Char('\n'));
}

QString pesanSibuk(const ServerDitahan& lain, const platform::testing::FakeMessages& messages, std::size_t sebelum,
                   Sibuk untuk, const QString& teks)
{
    prosesAcara();
    const qint64 ms = lain.waktu();
    QStringList beda;
    if (teks.isEmpty())
        periksaPesan(messages, sebelum, teksSibuk(untuk), judulSibuk(untuk), beda);
    else
        periksaPesan(messages, sebelum, teks, QString(), beda);
    periksaWaktu(lain, ms, beda);
    return beda.join(QLatin1Char('\n'));
}

QString tekanSelamaDitahan(BerkasDitahan& lain, QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods)
{
    lain.aksiBaru();
    tekanTanpaPutaran(di, key, mods);
    if (lain.tungguHabis() != 1)
        return QStringLiteral("%1 waits ran out during the press, not one").arg(lain.tungguHabis());
    putaranSesudahTunggu();
    return {};
}

namespace {

template <typename Ditahan>
QString tekanLagiSelamaDitahanDari(Ditahan& lain, QWidget* tombol, int huruf, const QWidget* owner)
{
    lain.jamBaru();
    QTest::mouseClick(tombol, Qt::LeftButton);
    if (lain.tungguHabis() != 1)
        return QStringLiteral("%1 waits ran out during the press, not one").arg(lain.tungguHabis());
    putaranSesudahTunggu();
    tekanLagi(tombol, huruf);
    QStringList beda;
    for (const QMessageBox* lebihDulu : openBoxes())
        beda << QStringLiteral("a box before the keys typed during the wait: ") + lebihDulu->text();
    QMessageBox* box = nullptr;
    if (const QString d = kotakSibuk(lain, owner, box, Sibuk::Tulis); !d.isEmpty())
        beda << d;
    if (const QString d = jawabKotakSibuk(lain, box); !d.isEmpty())
        beda << d;
    return beda.join(QLatin1Char('\n'));
}

} // namespace

namespace {

template <typename Ditahan>
QString tahanMelewatiKotakDari(Ditahan& lain, QWidget* tombol, TekanDengan cara,
                               const std::function<QString(QMessageBox*&)>& kotak)
{
    const QPointer<QWidget> ditekan(tombol);
    QStringList beda;
    if (cara == TekanDengan::Enter && tombol->window()->focusWidget() != tombol)
        beda << QStringLiteral("Enter goes elsewhere: the button has not its window's focus");
    if (cara == TekanDengan::Mouse)
        QTest::mousePress(tombol, Qt::LeftButton);
    else
        tahanKunci(tombol, Qt::Key_Return);
    QMessageBox* box = nullptr;
    if (const QString d = kotak(box); !d.isEmpty())
        beda << d;
    if (!box)
        return beda.join(QLatin1Char('\n'));
    if (cara == TekanDengan::Mouse && ditekan)
        lepasMouse(ditekan);
    else if (cara == TekanDengan::Enter)
        lepasKunci(box, Qt::Key_Return);
    if (const QString d =
            jawabKotakSibuk(lain, box, cara == TekanDengan::Mouse ? JawabDengan::Enter : JawabDengan::KlikOk);
        !d.isEmpty())
        beda << d;
    return beda.join(QLatin1Char('\n'));
}

} // namespace

QString tahanMelewatiKotak(BerkasDitahan& lain, QWidget* tombol, TekanDengan cara,
                           const std::function<QString(QMessageBox*&)>& kotak)
{
    return tahanMelewatiKotakDari(lain, tombol, cara, kotak);
}

QString tahanMelewatiKotak(ServerDitahan& lain, QWidget* tombol, TekanDengan cara,
                           const std::function<QString(QMessageBox*&)>& kotak)
{
    return tahanMelewatiKotakDari(lain, tombol, cara, kotak);
}

void tekanDengan(QWidget* tombol, TekanDengan cara)
{
    if (cara == TekanDengan::Mouse) {
        QTest::mouseClick(tombol, Qt::LeftButton);
    } else {
        tekanTanpaPutaran(tombol, Qt::Key_Return);
    }
}

QString tekanLagiSelamaDitahan(BerkasDitahan& lain, QWidget* tombol, int huruf, const QWidget* owner)
{
    return tekanLagiSelamaDitahanDari(lain, tombol, huruf, owner);
}

QString tekanLagiSelamaDitahan(ServerDitahan& lain, QWidget* tombol, int huruf, const QWidget* owner)
{
    return tekanLagiSelamaDitahanDari(lain, tombol, huruf, owner);
}

QString kotakBackupSibuk(const QWidget* owner, QMessageBox*& box)
{
    box = nullptr;
    QStringList beda;
    for (const QMessageBox* lebihDulu : openBoxes())
        beda << QStringLiteral("a box before the keys typed during the wait: ") + lebihDulu->text();
    if (!beda.isEmpty())
        return beda.join(QLatin1Char('\n'));
    box = waitForBox();
    // Nothing that a key typed during the wait started comes before it (a second backup's
    // file dialog).
    for (const QFileDialog* lebihDulu : openFileDialogs())
        beda << QStringLiteral("a file dialog before the box: ") + lebihDulu->windowTitle();
    if (!box)
        beda << QStringLiteral("no box");
    if (!beda.isEmpty())
        return beda.join(QLatin1Char('\n'));
    const QString awal = QStringLiteral("Backup belum berhasil dikerjakan\r\nsalinan gagal dibuat: ") + kSibuk;
    if (!box->text().startsWith(awal))
        beda << QStringLiteral("told: ") + box->text();
    if (ownerOf(box) != owner)
        beda << QStringLiteral("over another window");
    return beda.join(QLatin1Char('\n'));
}

QString jawabKotakSibuk(BerkasDitahan& lain, QMessageBox* box, JawabDengan cara)
{
    return jawabKotakSibukDari(lain, box, cara);
}

QString jawabKotakSibuk(ServerDitahan& lain, QMessageBox* box, JawabDengan cara)
{
    return jawabKotakSibukDari(lain, box, cara);
}

} // namespace kliniva::testing
