// The registration desk from the keyboard: its waiting list, entered by Tab, shows the patient
// it is on, so Down goes on to the next one waiting.

#include "controls/aturanpapanketik.h"
#include "controls/tombolkilau.h"
#include "registrasi_fixture.h"
#include "support/ketikan.h"
#include "visits/ccregistrasi.h"
#include "controls/modeldaftar.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

using namespace kliniva;
using testing::RegistrasiFixture;
using testing::tekan;
using visits::CcRegistrasi;

class TestMejaPapanKetik : public QObject {
    Q_OBJECT
private slots:
    void daftarTungguDariTab()
    {
        RegistrasiFixture f;
        controls::pasangAturanPapanKetik();
        const QString tambah = QStringLiteral(
            "INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, StatusPanggil) "
            "VALUES (?, ?, ?, ?, ?, 'belum')");
        const QDateTime saat = f.platform.clock.current;
        f.sql(tambah, {f.hari(), saat, QStringLiteral("20261214-0001"), QStringLiteral("P1"), QStringLiteral("Ani")});
        f.sql(tambah, {f.hari(), saat.addSecs(60), QStringLiteral("20261214-0002"), QStringLiteral("P2"),
                       QStringLiteral("Budi")});
        CcRegistrasi w;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.modelLV1()->rowCount(), 2);

        auto terpilih = [&w] {
            const QModelIndex kini = w.LV1->currentIndex();
            return kini.isValid() && w.LV1->selectionModel()->isSelected(kini) ? kini.row() : -1;
        };
        // Forwards from the button before it, and backwards from the button after it.
        const struct {
            QWidget* dari;
            Qt::Key key;
            Qt::KeyboardModifiers mods;
        } masuk[] = {{w.CmdRegistrasiPasienBaru, Qt::Key_Tab, Qt::NoModifier},
                     {w.CmdPanggil, Qt::Key_Backtab, Qt::ShiftModifier}};
        for (const auto& m : masuk) {
            w.LV1->selectionModel()->clear();
            m.dari->setFocus(Qt::OtherFocusReason);
            tekan(m.dari, m.key, m.mods);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.LV1));
            QCOMPARE(terpilih(), 0);
            tekan(w.LV1, Qt::Key_Down);
            QCOMPARE(terpilih(), 1);
            // Entered again: the row it was on stays the one shown.
            tekan(w.LV1, Qt::Key_Tab);
            tekan(w.CmdPanggil, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(terpilih(), 1);
            w.LV1->setCurrentIndex({});
        }
    }
};

QTEST_MAIN(TestMejaPapanKetik)
#include "test_mejapapanketik.moc"
