// Every window of both ribbon layouts walked with Tab round from its first focus, the keys
// going through the desktop window as the operator's do: each stop is a control the
// operator sees (shown, of some size, inside the window and inside the frames around it, a
// push button with a caption), and a push button that Tab reaches (the program's own, or the
// sign-in's of the desktop's kind) shows the keyboard's ring
// while it has the focus and loses it when Tab moves on. Each window is a row, so a window
// with a stop that cannot be seen fails by its name.

#include "controls/tombolkilau.h"
#include "controls/tombolpolos.h"
#include "fixture.h"

#include <QMap>
#include <QPointer>
#include <QTest>
#include <optional>

using namespace kliniva;
using namespace kliniva::testing;

namespace {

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

// Whether `w`, a push button of the program (its own, or one of the desktop's kind), shows the
// keyboard's ring; nothing for another control.
std::optional<bool> cincin(const QWidget* w)
{
    if (auto* b = qobject_cast<const controls::TombolKilau*>(w))
        return b->FocusMarkShown();
    if (auto* b = qobject_cast<const controls::TombolPolos*>(w))
        return b->FocusMarkShown();
    return std::nullopt;
}

void jalan(QWidget* jendela, HasilJendela& h)
{
    QPointer<QWidget> sebelumnya;
    // A Tab out of the window ends the walk: that is the keyboard rules' concern.
    jalanTab(jendela, h, [&h, &sebelumnya](QWidget* f) {
        const QString salah = takTerlihat(f);
        if (!salah.isEmpty())
            h.gagal << namaKontrol(f) + QStringLiteral(": a stop of Tab, ") + salah;
        if (sebelumnya && sebelumnya != f && cincin(sebelumnya).value_or(false))
            h.gagal << namaKontrol(sebelumnya) + QStringLiteral(": keeps the ring after Tab");
        sebelumnya = f;
        if (!cincin(f).value_or(true))
            h.gagal << namaKontrol(f) + QStringLiteral(": reached by Tab without the ring");
    });
}

} // namespace

class TestTandaFokus : public QObject {
    Q_OBJECT

    QMap<QString, HasilJendela> hasil_;

private slots:
    void initTestCase()
    {
        hasil_ = jelajahiSemuaJendela<HasilJendela>(jalan);
        QVERIFY(hasil_.size() > 50);
    }

    void setiapJendela_data() { barisSetiapJendela(hasil_.keys()); }
    void setiapJendela()
    {
        QFETCH(QString, nama);
        periksaJendela(hasil_[nama]);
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
    // The sign-in goes from the password through the name box to its buttons, each showing
    // the ring while it has the focus.
    void masuk()
    {
        periksaUrutan(hasil_, QStringLiteral("frmLogin"),
                      {QStringLiteral("TxtPassword"), QStringLiteral("TxtNama"), QStringLiteral("CmdLogin"),
                       QStringLiteral("CmdBatal"), QStringLiteral("TxtPassword")});
    }

    void daftarDariKeluar()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, urutan);
        periksaUrutan(hasil_, nama, urutan);
    }
};

QTEST_MAIN(TestTandaFokus)
#include "test_tandafokus.moc"
