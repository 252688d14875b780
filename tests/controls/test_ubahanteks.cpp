// A stored text shown in a box of several lines: the box shows line breaks of every kind as
// LF and a no-break space as a blank, yet what the operator did not change stays as stored.

#include "controls/ubahanteks.h"

#include <QPlainTextEdit>
#include <QTest>

using kliniva::controls::terapkanUbahan;

namespace {

const QString kBuku = QString::fromUcs4(U"\U0001F4DA");

// An address of 10,000 characters as another program leaves it: lines broken by LF alone.
QString alamatPanjang()
{
    QString t;
    while (t.size() < 10000)
        t += QStringLiteral("Jl. Melati Raya No. 7, RT 01 / RW 02\n");
    return t.left(10000);
}

} // namespace

class TestUbahanTeks : public QObject {
    Q_OBJECT
private slots:
    // Shown and left alone, every stored text comes back character for character.
    void untouchedIsAsStored_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::newRow("empty") << QString();
        QTest::newRow("CR LF") << QStringLiteral("Klinik Sehat\r\nJl. Melati 7\r\n");
        QTest::newRow("LF") << QStringLiteral("Klinik Sehat\nJl. Melati 7");
        QTest::newRow("CR alone") << QStringLiteral("Klinik Sehat\rJl. Melati 7\r");
        QTest::newRow("mixed, doubled") << QStringLiteral("a\r\n\r\nb\n\rc\r\r\nd");
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c");
        QTest::newRow("no-break space, tab") << QStringLiteral("dr.\u00a0Ani\tSp.A");
        QTest::newRow("outside the basic plane") << kBuku + QStringLiteral(" Perpustakaan ") + kBuku;
        QTest::newRow("10,000 characters, LF") << alamatPanjang();
    }
    void untouchedIsAsStored()
    {
        QFETCH(QString, tersimpan);
        QPlainTextEdit box;
        box.setPlainText(tersimpan);
        QCOMPARE(terapkanUbahan(tersimpan, box.toPlainText()), tersimpan);
    }

    // A change typed into the box lands in the stored text, which keeps the rest as stored;
    // a line break typed is stored as the desktop types it (CR LF).
    void typedChangeKeepsTheRest_data()
    {
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<int>("posisi"); // where the cursor stands in the box; -1: the end
        QTest::addColumn<QString>("ketik");
        QTest::addColumn<QString>("hasil");
        QTest::newRow("a letter at the end")
            << QStringLiteral("Klinik\r\nSehat") << -1 << QStringLiteral("!") << QStringLiteral("Klinik\r\nSehat!");
        QTest::newRow("a letter at the start")
            << QStringLiteral("a\nb\r\nc") << 0 << QStringLiteral("x") << QStringLiteral("xa\nb\r\nc");
        QTest::newRow("a letter between two breaks")
            << QStringLiteral("a\r\n\r\nb") << 2 << QStringLiteral("x") << QStringLiteral("a\r\nx\r\nb");
        QTest::newRow("Enter among bare LFs")
            << QStringLiteral("a\nb\nc") << 3 << QStringLiteral("\n") << QStringLiteral("a\nb\n\r\nc");
        QTest::newRow("beside a character outside the basic plane")
            << kBuku + QStringLiteral("\r\nx") << 2 << QStringLiteral("y") << kBuku + QStringLiteral("y\r\nx");
        QTest::newRow("beside a no-break space")
            << QStringLiteral("dr.\u00a0Ani") << -1 << QStringLiteral("s") << QStringLiteral("dr.\u00a0Anis");
        QTest::newRow("one letter in 10,000 characters with LFs")
            << alamatPanjang() << 5000 << QStringLiteral("x") << alamatPanjang().insert(5000, QLatin1Char('x'));
    }
    void typedChangeKeepsTheRest()
    {
        QFETCH(QString, tersimpan);
        QFETCH(int, posisi);
        QFETCH(QString, ketik);
        QFETCH(QString, hasil);
        QPlainTextEdit box;
        box.setPlainText(tersimpan);
        QTextCursor c = box.textCursor();
        if (posisi < 0)
            c.movePosition(QTextCursor::End);
        else
            c.setPosition(posisi);
        box.setTextCursor(c);
        if (ketik == QStringLiteral("\n"))
            QTest::keyClick(&box, Qt::Key_Return);
        else
            QTest::keyClicks(&box, ketik);
        QCOMPARE(terapkanUbahan(tersimpan, box.toPlainText()), hasil);
    }

    // What the operator deleted or replaced goes, line breaks included.
    void deletedAndReplaced()
    {
        QCOMPARE(terapkanUbahan(QStringLiteral("a\r\nb"), QStringLiteral("ab")), QStringLiteral("ab"));
        QCOMPARE(terapkanUbahan(QStringLiteral("a\r\nb\r\nc"), QStringLiteral("a\nc")), QStringLiteral("a\r\nc"));
        QCOMPARE(terapkanUbahan(QStringLiteral("Klinik\r\nSehat"), QStringLiteral("Baru")), QStringLiteral("Baru"));
        QCOMPARE(terapkanUbahan(QStringLiteral("Klinik\r\nSehat"), QString()), QString());
        QCOMPARE(terapkanUbahan(QString(), QStringLiteral("x\ny")), QStringLiteral("x\r\ny"));
    }
};

QTEST_MAIN(TestUbahanTeks)
#include "test_ubahanteks.moc"
