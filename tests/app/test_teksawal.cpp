// Every window of both ribbon layouts as it opens: each one-line box (a drop-down's line too)
// that holds a text the program put there (a stored row's values in the entry dialogs opened
// on a row, the settings' header lines, a drop-down's first entry, a number drawn) shows it from its
// start, as the window's printout does; only the box that has the window's focus keeps its
// cursor where it is. Each window is a row, so a window with a box that shows the end of its
// text fails by its name.

#include "fixture.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QMap>
#include <QTest>

using namespace kliniva;
using namespace kliniva::testing;

namespace {

struct Hasil : HasilJendela {
    QStringList kotak; // the boxes with a text that were looked at
};

// The character the box shows first at its left edge, as drawn.
int tampakDari(QLineEdit* e)
{
    e->grab();
    return e->cursorPositionAt(QPoint(e->contentsRect().left() + 2, e->height() / 2));
}

void periksa(QWidget* jendela, Hasil& h)
{
    for (QLineEdit* e : jendela->findChildren<QLineEdit*>()) {
        // A date box keeps its cursor in the part it is on.
        if (e->window() != jendela || !e->isVisible() || e->text().isEmpty()
            || qobject_cast<QAbstractSpinBox*>(e->parentWidget()) || jendela->focusWidget() == e)
            continue;
        const QString nama = namaKontrol(e) == QLatin1String("QLineEdit") && e->parentWidget()
                                 ? namaKontrol(e->parentWidget())
                                 : namaKontrol(e);
        h.kotak << nama;
        const int dari = tampakDari(e);
        if (e->cursorPosition() != 0 || dari != 0)
            h.gagal << nama + QStringLiteral(": \"%1\" shown from its character %2, the cursor at %3")
                                  .arg(e->text())
                                  .arg(dari)
                                  .arg(e->cursorPosition());
    }
}

} // namespace

class TestTeksAwal : public QObject {
    Q_OBJECT

    QMap<QString, Hasil> hasil_;

private slots:
    void initTestCase()
    {
        hasil_ = jelajahiSemuaJendela<Hasil>(periksa);
        QVERIFY(hasil_.size() > 50);
    }

    void setiapJendela_data() { barisSetiapJendela(hasil_.keys()); }
    void setiapJendela()
    {
        QFETCH(QString, nama);
        periksaJendela(hasil_[nama]);
    }

    // The walk met boxes filled from stored rows and by the program in the windows that hold
    // them, so the rows above are not empty promises.
    void kotakDitemui_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("kotak");
        QTest::newRow("patient edit") << "AaPasienInput_edit" << QStringList{"TxtNama", "TxtBiayaRegistrasi"};
        QTest::newRow("catalogue edit") << "AaTindakanInput_edit" << QStringList{"TxtBiaya"};
        QTest::newRow("diagnosis edit") << "AaDiagnosisInput_edit" << QStringList{"TxtKategori"};
        QTest::newRow("record edit") << "AaRMInput_edit"
                                     << QStringList{"TxtPasienKode", "TxtPasienNama", "TxtTotalBiaya"};
        QTest::newRow("settings") << "FrmPengaturan" << QStringList{"TxtHeader1", "TxtFooter1"};
        QTest::newRow("cash book's drop-down") << "FrmKas" << QStringList{"TxtPemasukanPengeluaran"};
        QTest::newRow("sign-in's name") << "frmLogin" << QStringList{"TxtNama"};
    }
    void kotakDitemui()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, kotak);
        QVERIFY2(hasil_.contains(nama), qPrintable(nama));
        for (const QString& k : kotak)
            QVERIFY2(hasil_[nama].kotak.contains(k),
                     qPrintable(k + QStringLiteral(" not in ") + hasil_[nama].kotak.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestTeksAwal)
#include "test_teksawal.moc"
