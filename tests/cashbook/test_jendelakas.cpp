// What the cash book and the cash report share, walked in both: the period texts follow the
// pickers, and a window of its own lists the rows again each time it is activated.

#include "fixture.h"

#include "cashbook/eelaporankas.h"
#include "cashbook/frmkas.h"
#include "cashbook/kasumum.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace kliniva;
using cashbook::JendelaKas;

namespace {

using Buat = std::function<JendelaKas*()>;

QStringList fakturDaftar(const JendelaKas& w)
{
    QStringList t;
    for (int i = 0; i < w.model()->rowCount(); ++i)
        t << w.model()->sel(i, 1);
    return t;
}

void kedua()
{
    QTest::addColumn<Buat>("buat");
    QTest::newRow("cash book") << Buat([] { return new cashbook::FrmKas; });
    QTest::newRow("cash report") << Buat([] { return new cashbook::EeLaporanKas; });
}

} // namespace

class TestJendelaKas : public QObject {
    Q_OBJECT

private slots:
    void teksPeriodeMengikutiPemilih_data() { kedua(); }

    // The texts the printouts read lie under the pickers; they follow a picked date on the
    // window's timer, without a refill or another step of the operator.
    void teksPeriodeMengikutiPemilih()
    {
        QFETCH(Buat, buat);
        testing::KasFixture f;
        std::unique_ptr<JendelaKas> w(buat());
        QCOMPARE(w->TxtTgl2()->text(), cashbook::tanggalPanjang(f.hariIni()));
        const QDate mulai(2025, 3, 7);
        const QDate sampai(2026, 1, 31);
        w->TxtTanggal1()->setDate(mulai);
        w->TxtTanggal2()->setDate(sampai);
        QTRY_COMPARE(w->TxtTgl1()->text(), QStringLiteral("07 March 2025"));
        QTRY_COMPARE(w->TxtTgl2()->text(), QStringLiteral("31 January 2026"));
        QCOMPARE(w->sumberCetak().tgl1, QStringLiteral("07 March 2025"));
        QCOMPARE(w->sumberCetak().tgl2, QStringLiteral("31 January 2026"));
        // Hidden under the pickers, never a stop of Tab.
        QCOMPARE(w->TxtTgl1()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w->TxtTgl2()->focusPolicy(), Qt::NoFocus);
    }

    void diaktifkanMengisiUlang_data() { kedua(); }

    // A window of its own (not in the main window) reads the period again each time the
    // desktop activates it: what another desk booked meanwhile is listed.
    void diaktifkanMengisiUlang()
    {
        QFETCH(Buat, buat);
        testing::KasFixture f;
        const QDateTime pagi(f.hariIni(), QTime(8, 0));
        f.kas("PERTAMA", pagi, "1000", "0");
        std::unique_ptr<JendelaKas> w(buat());
        QCOMPARE(w->model()->rowCount(), 0); // nothing is read before the window is activated
        w->show();
        w->activateWindow();
        QTRY_COMPARE(fakturDaftar(*w), QStringList{"PERTAMA"});

        f.kas("KEDUA", pagi.addSecs(60), "2000", "0");
        QWidget lain;
        lain.show();
        lain.activateWindow();
        QTRY_VERIFY(!w->isActiveWindow());
        QCOMPARE(fakturDaftar(*w), QStringList{"PERTAMA"});
        w->activateWindow();
        QTRY_COMPARE(fakturDaftar(*w), (QStringList{"PERTAMA", "KEDUA"}));
        QCOMPARE(w->TxtPemasukan()->text(), QStringLiteral("3,000"));
    }
};

QTEST_MAIN(TestJendelaKas)
#include "test_jendelakas.moc"
