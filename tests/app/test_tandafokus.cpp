// Every window of both ribbon layouts walked with Tab round from its first focus, the keys
// going through the desktop window as the operator's do: each stop is a control the
// operator sees (shown, of some size, inside the window and inside the frames around it, a
// push button with a caption), and a push button that Tab reaches shows the keyboard's ring
// while it has the focus and loses it when Tab moves on. Each window is a row, so a window
// with a stop that cannot be seen fails by its name.

#include "controls/tombolkilau.h"
#include "semuajendela/semuajendela.h"
#include "support/ketikan.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QTest>

using namespace kliniva;
using testing::tekan;

namespace {

struct Hasil {
    QStringList gagal;
    QStringList jalur; // the stops of Tab from the first focus round to it again
};

QString namaKontrol(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Why the operator cannot see `w` where it stands, or empty.
QString takTerlihat(QWidget* w)
{
    if (!w->isVisible())
        return QStringLiteral("hidden");
    if (w->width() < 4 || w->height() < 4)
        return QStringLiteral("%1 x %2 pixels").arg(w->width()).arg(w->height());
    // Each frame around it cuts it to what the frame shows.
    QRect tampak = w->rect();
    for (QWidget* a = w; a && !a->isWindow(); a = a->parentWidget()) {
        tampak.translate(a->pos());
        tampak &= a->parentWidget()->rect();
        if (tampak.isEmpty())
            return QStringLiteral("outside ") + namaKontrol(a->parentWidget());
    }
    if (tampak.width() * 2 < w->width() || tampak.height() * 2 < w->height())
        return QStringLiteral("mostly cut off by its frame");
    if (auto* b = qobject_cast<controls::TombolKilau*>(w); b && b->Caption().trimmed().isEmpty() && b->Picture().isNull())
        return QStringLiteral("a push button without caption or picture");
    return {};
}

void jalan(QWidget* jendela, Hasil& h)
{
    QWidget* awal = QApplication::focusWidget();
    if (!awal || awal->window() != jendela)
        return;
    QPointer<controls::TombolKilau> sebelumnya;
    for (int i = 0; i < 100; ++i) {
        tekan(awal, Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != jendela)
            return; // leaving the window is the keyboard rules' concern
        h.jalur << namaKontrol(f);
        const QString salah = takTerlihat(f);
        if (!salah.isEmpty())
            h.gagal << namaKontrol(f) + QStringLiteral(": a stop of Tab, ") + salah;
        if (sebelumnya && sebelumnya != f && sebelumnya->FocusMarkShown())
            h.gagal << namaKontrol(sebelumnya) + QStringLiteral(": keeps the ring after Tab");
        sebelumnya = qobject_cast<controls::TombolKilau*>(f);
        if (sebelumnya && !sebelumnya->FocusMarkShown())
            h.gagal << namaKontrol(f) + QStringLiteral(": reached by Tab without the ring");
        if (f == awal)
            return;
    }
    h.gagal << QStringLiteral("Tab does not come round: ") + h.jalur.mid(0, 20).join(QStringLiteral(" > "));
}

} // namespace

class TestTandaFokus : public QObject {
    Q_OBJECT

    QMap<QString, Hasil> hasil_;

private slots:
    void initTestCase()
    {
        alat::SemuaJendela semua;
        semua.jalankan([this](const QString& nama, QWidget* w) {
            if (!w->isActiveWindow())
                return;
            Hasil h;
            jalan(w, h);
            hasil_.insert(nama, h);
        });
        QVERIFY(hasil_.size() > 50);
    }

    void setiapJendela_data()
    {
        QTest::addColumn<QString>("nama");
        for (auto it = hasil_.cbegin(); it != hasil_.cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void setiapJendela()
    {
        QFETCH(QString, nama);
        const Hasil& h = hasil_[nama];
        if (!h.gagal.isEmpty())
            QFAIL(qPrintable(h.gagal.join(QLatin1Char('\n'))));
    }

    // A list window's Tab from "Keluar" goes round the flat buttons of its top row (which at
    // rest show only their captions), each showing the ring while it has the focus, and on
    // into the list.
    void daftarDariKeluar_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("urutan");
        QTest::newRow("patients") << "AaPasien"
                                  << QStringList{"CmdKeluar",        "CmdImport",       "CmdEksport",
                                                 "CmdSortByTglReg2", "CmdSortByTglReg", "CmdSortByKode2",
                                                 "CmdSortByKode",    "CmdSortByNama2",  "CmdSortByNama",
                                                 "CmdRefresh",       "LV1"};
        QTest::newRow("records") << "AaRM"
                                 << QStringList{"CmdKeluar", "CmdImport", "CmdEksport", "CmdRefresh", "LV1"};
    }
    void daftarDariKeluar()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, urutan);
        QVERIFY2(hasil_.contains(nama), qPrintable(nama));
        const Hasil& h = hasil_[nama];
        const QString semua = (h.jalur + h.jalur).join(QStringLiteral(" > "));
        QVERIFY2(semua.contains(urutan.join(QStringLiteral(" > "))), qPrintable(semua));
    }
};

QTEST_MAIN(TestTandaFokus)
#include "test_tandafokus.moc"
