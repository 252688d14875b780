// A box of several lines in an entry dialog, filled from a stored text and typed in as the
// operator does: the text it gives back for the record is the stored one with only the
// operator's keys in it. Every line break the operator did not type keeps its stored form
// (CR LF, a bare LF, a lone CR), as do tabs, text in other scripts, emoji, a no-break space
// and the line and paragraph separators; a line break the operator types follows the stored
// text's form when it has one, else it is the desktop's CR LF.

#include "listwindow/dialogentrimaster.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace kliniva;

namespace {

// Keys typed where the shown text has `posisi` characters before the cursor: `hapus` presses
// of Delete, then `ketik` typed (a line break as Enter).
struct Suntingan {
    int posisi = 0;
    int hapus = 0;
    QString ketik;
};

using DaftarSuntingan = QList<Suntingan>;

void sunting(QPlainTextEdit* box, const Suntingan& s)
{
    QTextCursor c = box->textCursor();
    c.setPosition(s.posisi);
    box->setTextCursor(c);
    for (int i = 0; i < s.hapus; ++i)
        QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar ch : s.ketik) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(box, Qt::Key_Return);
        else
            QTest::keyClicks(box, QString(ch));
    }
}

// `baris` lines of a long address, each ended by `pemisah` (the one given, or by turns each of
// `pemisah` in order).
QString alamat(int baris, const QStringList& pemisah)
{
    QString t;
    for (int i = 0; i < baris; ++i)
        t += QStringLiteral("Jl. Mawar Indah No. %1 RT 03 RW 07").arg(i, 3, 10, QLatin1Char('0'))
            + pemisah.at(i % pemisah.size());
    return t;
}

// Where `bagian` starts in the text the box shows of `tersimpan` (its CR LF as one break).
int diTampil(const QString& tersimpan, const QString& bagian)
{
    QString t = tersimpan;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return int(t.indexOf(bagian));
}

} // namespace

Q_DECLARE_METATYPE(Suntingan)

class TestMultibaris : public QObject {
    Q_OBJECT
private slots:
    void keyTypedKeepsWhatWasStored_data()
    {
        QTest::addColumn<bool>("tersimpanAda"); // false: a new record, nothing put into the box
        QTest::addColumn<QString>("tersimpan");
        QTest::addColumn<DaftarSuntingan>("suntingan"); // in order, each on the box as it then is
        QTest::addColumn<QString>("hasil");

        const QString lf = alamat(300, {QStringLiteral("\n")});
        QVERIFY(lf.size() > 10000);
        QTest::newRow("10,000 characters with bare LFs, one letter typed")
            << true << lf << DaftarSuntingan{{diTampil(lf, QStringLiteral(" RW 07\nJl. Mawar Indah No. 150")), 0, "a"}}
            << lf.left(lf.indexOf(QStringLiteral(" RW 07\nJl. Mawar Indah No. 150"))) + QStringLiteral("a")
                + lf.mid(lf.indexOf(QStringLiteral(" RW 07\nJl. Mawar Indah No. 150")));
        const QString crlf = QStringLiteral("baris satu\r\nbaris dua\r\nbaris tiga");
        QTest::newRow("CR LF around a letter typed")
            << true << crlf << DaftarSuntingan{{diTampil(crlf, QStringLiteral("\nbaris tiga")), 0, "X"}}
            << QStringLiteral("baris satu\r\nbaris duaX\r\nbaris tiga");
        QTest::newRow("lone CR") << true << QStringLiteral("a\rb\rc") << DaftarSuntingan{{5, 0, "Z"}}
                                 << QStringLiteral("a\rb\rcZ");
        const QString campur = QStringLiteral("satu\r\ndua\ntiga\rempat\r\nlima");
        QTest::newRow("every form kept, letters typed at both ends")
            << true << campur << DaftarSuntingan{{0, 0, "1"}, {diTampil(campur, QStringLiteral("lima")) + 5, 0, "5"}}
            << QStringLiteral("1satu\r\ndua\ntiga\rempat\r\nlima5");
        // Breaks of both forms by turns, edited in two places far apart: what lies between stays.
        const QString bergantian = alamat(400, {QStringLiteral("\r\n"), QStringLiteral("\n")});
        const int jauh = diTampil(bergantian, QStringLiteral("No. 350"));
        QTest::newRow("breaks of two forms by turns, edited in two places far apart")
            << true << bergantian
            << DaftarSuntingan{{jauh, 3, "Nomor"}, {diTampil(bergantian, QStringLiteral("No. 010")), 0, "A"}}
            << QString(bergantian)
                   .replace(QStringLiteral("No. 350"), QStringLiteral("Nomor 350"))
                   .replace(QStringLiteral("No. 010"), QStringLiteral("ANo. 010"));
        QTest::newRow("a line break deleted takes its CR LF along")
            << true << QStringLiteral("a\r\nb\r\nc") << DaftarSuntingan{{1, 1, ""}} << QStringLiteral("ab\r\nc");
        const QString tulisan = QStringLiteral("Nama:\tسلام 王小明 😀\u00a0dr.\u2028gigi\u2029\tkanan");
        QTest::newRow("tabs, other scripts, emoji, no-break space, separators")
            << true << tulisan
            << DaftarSuntingan{{diTampil(tulisan, QStringLiteral("王")), 0, "Tn "},
                               {diTampil(tulisan, QStringLiteral("kanan")) + 8, 0, "!"}}
            << QStringLiteral("Nama:\tسلام Tn 王小明 😀\u00a0dr.\u2028gigi\u2029\tkanan!");
        QTest::newRow("a letter after an emoji")
            << true << QStringLiteral("😀\n😀") << DaftarSuntingan{{2, 0, "x"}} << QStringLiteral("😀x\n😀");

        // A line break the operator types.
        QTest::newRow("Enter in a text of bare LFs")
            << true << QStringLiteral("a\nb") << DaftarSuntingan{{3, 0, "\nc"}} << QStringLiteral("a\nb\nc");
        QTest::newRow("Enter in a text of CR LFs")
            << true << QStringLiteral("a\r\nb") << DaftarSuntingan{{3, 0, "\nc"}} << QStringLiteral("a\r\nb\r\nc");
        QTest::newRow("Enter in a text of lone CRs")
            << true << QStringLiteral("a\rb") << DaftarSuntingan{{3, 0, "\nc"}} << QStringLiteral("a\rb\rc");
        QTest::newRow("Enter in a text of mixed breaks")
            << true << QStringLiteral("a\nb\r\nc") << DaftarSuntingan{{5, 0, "\nd"}}
            << QStringLiteral("a\nb\r\nc\r\nd");
        QTest::newRow("Enter in a text of one line")
            << true << QStringLiteral("a") << DaftarSuntingan{{1, 0, "\nb"}} << QStringLiteral("a\r\nb");
        QTest::newRow("a text typed anew over the stored one")
            << true << QStringLiteral("lama\nteks") << DaftarSuntingan{{0, 9, "baru\nx"}} << QStringLiteral("baru\nx");
        QTest::newRow("a new record") << false << QString() << DaftarSuntingan{{0, 0, "a\nb\nc"}}
                                      << QStringLiteral("a\r\nb\r\nc");
        QTest::newRow("nothing typed") << true << campur << DaftarSuntingan{} << campur;
    }
    void keyTypedKeepsWhatWasStored()
    {
        QFETCH(bool, tersimpanAda);
        QFETCH(QString, tersimpan);
        QFETCH(DaftarSuntingan, suntingan);
        QFETCH(QString, hasil);
        QPlainTextEdit box;
        box.show();
        if (tersimpanAda)
            listwindow::isiMultibaris(&box, tersimpan);
        for (const Suntingan& s : suntingan)
            sunting(&box, s);
        const QString t = listwindow::teksMultibaris(&box);
        QCOMPARE(t.size(), hasil.size());
        QCOMPARE(t, hasil);
    }
};

QTEST_MAIN(TestMultibaris)
#include "test_multibaris.moc"
