// After a save, a form that stays open shows what is stored, and keeps what the operator typed
// since the save took the field's text.

#include "controls/nilaitampil.h"

#include <QLineEdit>
#include <QtTest>

using namespace kliniva;

class TestNilaiTampil : public QObject {
    Q_OBJECT
private slots:
    void tampilkanTersimpan_data()
    {
        QTest::addColumn<QString>("diambil");   // the field's text when the save took it
        QTest::addColumn<QString>("kini");      // the field's text when the save has gone through
        QTest::addColumn<QString>("tersimpan"); // what the column holds after the save
        QTest::addColumn<QString>("tampil");    // what the field shows then
        QTest::addColumn<bool>("berubah");      // whether the next save writes it
        QTest::newRow("another desk's text, saved meanwhile") << "lama" << "lama" << "B" << "B" << false;
        QTest::newRow("the save's own text") << "baru" << "baru" << "baru" << "baru" << false;
        QTest::newRow("typed since, over the save's text") << "baru" << "baru lagi" << "baru" << "baru lagi" << true;
        QTest::newRow("typed since, over another desk's text") << "lama" << "ketik" << "B" << "ketik" << true;
        QTest::newRow("typed since, back to what is stored") << "lama" << "B" << "B" << "B" << false;
        // A text no line holds is not shown: the field keeps its own, and the column its text.
        QTest::newRow("too long for a line") << "lama" << "lama" << QString(40000, QLatin1Char('x')) << "lama"
                                             << false;
    }
    void tampilkanTersimpan()
    {
        QFETCH(QString, diambil);
        QFETCH(QString, kini);
        QFETCH(QString, tersimpan);
        QFETCH(QString, tampil);
        QFETCH(bool, berubah);
        QWidget form;
        auto* isian = new QLineEdit(&form);
        auto* lain = new QLineEdit(QStringLiteral("tetap"), &form);
        controls::NilaiTampil t;
        isian->setText(QStringLiteral("semula"));
        t.catatSemua(&form);
        isian->setText(kini);
        t.tampilkanTersimpan(isian, diambil, tersimpan);
        QCOMPARE(isian->text(), tampil);
        QCOMPARE(t.berubah(isian), berubah);
        QCOMPARE(t.bilaBerubah(isian, isian->text()), berubah ? QVariant(tampil) : QVariant());
        QVERIFY(!t.berubah(lain)); // the other fields stay as noted
    }
};

QTEST_MAIN(TestNilaiTampil)
#include "test_nilaitampil.moc"
