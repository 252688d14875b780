// Tab through the operator dialog follows the screen: the name and the password boxes, then
// the rights boxes down each column, the left column first, then the buttons; Shift+Tab
// walks the same way back.

#include "fixture.h"

#include "settings/frmoperator.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QtTest>

using namespace kliniva;
using testing::SettingsFixture;

namespace {

QString fokus()
{
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("(none)");
}

const QStringList kKotakDiLayar{
    // left column
    "Pasien", "PasienA", "PasienB", "PasienC", "PemeriksaanFisik", "PemeriksaanFisikA", "PemeriksaanFisikB",
    "PemeriksaanFisikC", "Diagnosis", "DiagnosisA", "DiagnosisB", "DiagnosisC",
    // middle column
    "LayananTambahan", "LayananTambahanA", "LayananTambahanB", "LayananTambahanC", "Tindakan", "TindakanA",
    "TindakanB", "TindakanC", "Transaksi", "LaporanTransaksi", "Registrasi",
    // right column
    "HistoryTransaksi", "RM", "RMA", "RMB", "RMC", "Kas", "KasA", "KasB", "KasC", "Password", "Pengaturan"};

} // namespace

class TestOperatorTab : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { SettingsFixture::bersihkan(); }

    void tabFollowsTheScreen_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void tabFollowsTheScreen()
    {
        QFETCH(bool, edit);
        SettingsFixture f;
        settings::FrmOperator d;
        if (edit)
            d.modeEdit(QStringLiteral("admin"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        const QStringList urutan = QStringList{"TxtNama", "TxtPassword1", "TxtPassword2"} + kKotakDiLayar
                                   + QStringList{edit ? "CmdSimpanEdit" : "CmdSimpan", "CmdKeluar", "TxtNama"};
        // The screen order is the order the boxes are seen in: each column top to bottom.
        for (int i = 3; i + 1 < 3 + kKotakDiLayar.size(); ++i) {
            const auto* a = d.findChild<QCheckBox*>(urutan[i]);
            const auto* b = d.findChild<QCheckBox*>(urutan[i + 1]);
            QVERIFY2(a && b, qPrintable(urutan[i]));
            QVERIFY2(b->y() > a->y() || b->x() > a->x() + a->width() / 2, qPrintable(urutan[i + 1]));
        }
        d.TxtNama->setFocus(Qt::OtherFocusReason);
        QStringList maju{fokus()};
        for (int i = 1; i < urutan.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            maju << fokus();
        }
        QCOMPARE(maju, urutan);
        QStringList mundur{fokus()};
        for (int i = 1; i < urutan.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            mundur << fokus();
        }
        std::reverse(mundur.begin(), mundur.end());
        QCOMPARE(mundur, urutan);
    }
};

QTEST_MAIN(TestOperatorTab)
#include "test_operatortab.moc"
