// The export a part at a time: the rows of every part in order in the workbook, the click
// returning before the workbook is finished, the wait cursor held until the report, a failed
// read giving no workbook and told as the lists tell it, a workbook that cannot be finished
// told as such, two exports side by side, an
// export ended while its workbook is being finished leaving a whole file, and the same
// export where no thread can be made.

#include "core/database.h"
#include "core/gagalbaca.h"
#include "listwindow/eksporbertahap.h"
#include "platform/doubles.h"
#include "platform/workbook.h"
#include "support/tanpautas.h"
#include "support/workbookuji.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace kliniva;
using listwindow::EksporBertahap;

constexpr int PengisiBertahapPertama = listwindow::PengisiBertahap::kBagianPertama;

namespace {

// The engine's own words of the failed read.
const QString kMesin = QStringLiteral("database disk image is malformed");

// A source of `jumlah` rows ("K0001", n), failing as a damaged file does when it is asked for
// the row `gagalDi` (-1: never).
listwindow::PengisiBertahap::BacaBagian sumber(int jumlah, int gagalDi = -1)
{
    return [jumlah, gagalDi](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
        int i = posisi.value(0, 0).toInt();
        for (int n = 0; n < batas && i < jumlah; ++n, ++i) {
            if (i == gagalDi)
                throw core::DatabaseError(core::DatabaseError::Damaged, kMesin);
            perBaris({QStringLiteral("K%1").arg(i, 4, 10, QChar('0')), i});
        }
        posisi = {i};
        return i < jumlah;
    };
}

EksporBertahap::Susunan susunan(int jumlah, bool judul, int gagalDi = -1)
{
    EksporBertahap::Susunan s;
    s.namaBerkas = QStringLiteral("Uji.xlsx");
    if (judul)
        s.kolom = {{QStringLiteral("Kode")}, {QStringLiteral("Nomor")}};
    s.baca = sumber(jumlah, gagalDi);
    return s;
}

// The workbooks go into a temporary folder of the test's own.
struct Fixture {
    platform::testing::ScopedPlatform platform;
    platform::RecordingSpreadsheetOpener opener;
    QTemporaryDir tmp;
    QByteArray tmpLama = qgetenv("TMPDIR");
    Fixture()
    {
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        platform::setSpreadsheetOpener(&opener);
    }
    ~Fixture()
    {
        platform::setSpreadsheetOpener(nullptr);
        if (tmpLama.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpLama);
    }
    // The export folders made (`nama` "*"), or the workbooks in them.
    QStringList berkas(const QString& nama = QStringLiteral("Uji.xlsx")) const
    {
        QStringList out;
        for (const QFileInfo& d : QDir(tmp.path()).entryInfoList({QStringLiteral("kliniva-*")}, QDir::Dirs))
            out << (nama == QStringLiteral("*") ? d.absoluteFilePath() : QDir(d.absoluteFilePath()).filePath(nama));
        return out;
    }
};

QList<QVariantList> baris(const QString& path)
{
    const testing::WorkbookContent wb = testing::bacaWorkbook(path);
    return wb.ok ? wb.sheets.value(0).rows : QList<QVariantList>{{QStringLiteral("unreadable: ") + wb.error}};
}

// The run without threads (a process of its own, see withoutThreads): the workbook is
// finished on the window's thread, and everything else goes as with a thread.
int eksporTanpaUtas()
{
    Fixture f;
    QPointer<EksporBertahap> x = new EksporBertahap(susunan(9500, true));
    // Handed on and reported from the event loop, never within the click.
    if (!x || x->sudahSelesai() || !f.opener.opened.isEmpty() || !QApplication::overrideCursor())
        return testing::gagalTanpaUtas(QStringLiteral("the workbook was handed on within the click"));
    QElapsedTimer t;
    t.start();
    while ((x || f.opener.opened.isEmpty()) && t.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (x || f.opener.opened.size() != 1)
        return testing::gagalTanpaUtas(QStringLiteral("the export did not end"));
    if (QApplication::overrideCursor() || !f.platform.messages.shown.empty())
        return testing::gagalTanpaUtas(QStringLiteral("wait cursor or a message left"));
    const QList<QVariantList> rows = baris(f.opener.opened.at(0));
    if (rows.size() != 9501 || rows.at(9500).value(0).toString() != QStringLiteral("K9499"))
        return testing::gagalTanpaUtas(QStringLiteral("the workbook holds %1 rows").arg(rows.size()));

    // Finished at once (as the benchmarks and quitting do): all rows in the first part.
    x = new EksporBertahap(susunan(900, true));
    const platform::HasilEkspor h = x->tunggu();
    if (!h.tertulis || baris(h.path).size() != 901 || f.opener.opened.size() != 2)
        return testing::gagalTanpaUtas(QStringLiteral("the export finished at once is not whole"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (x || f.opener.opened.size() != 2 || QApplication::overrideCursor())
        return testing::gagalTanpaUtas(QStringLiteral("the export finished at once was handed on twice or stayed"));
    return 0;
}

} // namespace

class TestEksporBertahap : public QObject {
    Q_OBJECT
private slots:
    void rowsOfEveryPartInOrder_data()
    {
        QTest::addColumn<int>("jumlah");
        QTest::addColumn<bool>("judul");
        QTest::addColumn<int>("gagalDi");
        QTest::addColumn<int>("barisBerkas"); // rows of the sheet, the header included
        // Past the first part and several later ones.
        QTest::newRow("header, many parts") << 9500 << true << -1 << 9501;
        QTest::newRow("values only, many parts") << 9500 << false << -1 << 9500;
        QTest::newRow("header, nothing to read") << 0 << true << -1 << 1;
        QTest::newRow("values only, nothing to read") << 0 << false << -1 << 0;
    }
    void rowsOfEveryPartInOrder()
    {
        QFETCH(int, jumlah);
        QFETCH(bool, judul);
        QFETCH(int, gagalDi);
        QFETCH(int, barisBerkas);
        Fixture f;
        QPointer<EksporBertahap> x = new EksporBertahap(susunan(jumlah, judul, gagalDi));
        // The workbook is finished after the return, never within it.
        QVERIFY(x && !x->sudahSelesai());
        QVERIFY(f.opener.opened.isEmpty());
        QVERIFY(QApplication::overrideCursor());
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 1, 30000);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(f.platform.messages.shown.empty());
        QTRY_VERIFY(!x); // the object goes once it is done

        const QList<QVariantList> rows = baris(f.opener.opened.at(0));
        QCOMPARE(rows.size(), barisBerkas);
        const int awal = judul ? 1 : 0;
        if (judul && !rows.isEmpty())
            QCOMPARE(rows.at(0).value(1).toString(), QStringLiteral("Nomor"));
        for (int i = awal; i < rows.size(); ++i) {
            const int n = i - awal;
            if (rows.at(i).value(0).toString() != QStringLiteral("K%1").arg(n, 4, 10, QChar('0'))
                || rows.at(i).value(1).toInt() != n)
                QFAIL(qPrintable(QStringLiteral("row %1 holds %2").arg(i).arg(rows.at(i).value(0).toString())));
        }
    }

    // A part that cannot be read gives the export up: no workbook is opened and none is left
    // behind, the operator reads the failed-read message once (the engine's words in the
    // event log only), the wait cursor comes back, and the result says nothing was written.
    void failedReadHandsNoWorkbookOn_data()
    {
        QTest::addColumn<bool>("judul");
        QTest::addColumn<int>("gagalDi");
        QTest::addColumn<bool>("sekaligus"); // finished at once through tunggu()
        QTest::newRow("header, first part") << true << 0 << false;
        QTest::newRow("values only, first part") << false << 500 << false;
        QTest::newRow("header, second read") << true << PengisiBertahapPertama << false;
        QTest::newRow("values only, a later part") << false << 6000 << false;
        QTest::newRow("header, a later part, at once") << true << 6000 << true;
        QTest::newRow("values only, first part, at once") << false << 0 << true;
    }
    void failedReadHandsNoWorkbookOn()
    {
        QFETCH(bool, judul);
        QFETCH(int, gagalDi);
        QFETCH(bool, sekaligus);
        Fixture f;
        QPointer<EksporBertahap> x = new EksporBertahap(susunan(9500, judul, gagalDi));
        platform::HasilEkspor h;
        int selesai = 0;
        connect(x, &EksporBertahap::selesai, this, [&] {
            ++selesai;
            h = x->hasil();
        });
        if (sekaligus) {
            QCOMPARE(x->tunggu().galat, h.galat);
        } else {
            // Told from the event loop, never within the click.
            QVERIFY(x && !x->sudahSelesai());
            QVERIFY(f.platform.messages.shown.empty());
            QVERIFY(QApplication::overrideCursor());
            QTRY_VERIFY_WITH_TIMEOUT(!f.platform.messages.shown.empty(), 30000);
        }
        QCOMPARE(selesai, 1);
        QVERIFY(!h.tertulis);
        QVERIFY(!h.terbuka);
        QCOMPARE(h.path, QString());
        QCOMPARE(h.galat, core::DatabaseError::summaryOf(core::DatabaseError::Damaged));
        QTRY_VERIFY(!x);
        QCoreApplication::processEvents();

        QVERIFY(f.opener.opened.isEmpty());
        QCOMPARE(f.berkas(QStringLiteral("*")), QStringList());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        const auto& m = f.platform.messages.shown.front();
        QCOMPARE(m.title, QStringLiteral("Data Tidak Dapat Dibaca"));
        QCOMPARE(m.text, core::pesanGagalBaca({core::DatabaseError::Damaged, h.galat}));
        QCOMPARE(m.style, int(platform::StyleExclamation));
        QVERIFY(!m.text.contains(kMesin));
        bool dicatat = false;
        for (const auto& [sumber, teks] : f.platform.eventLog.entries)
            dicatat = dicatat || (teks.startsWith(QStringLiteral("ekspor: ")) && teks.contains(QStringLiteral("(%1)").arg(kMesin)));
        QVERIFY(dicatat);
    }

    // Two exports at once: two whole files; the cursor comes back after the second.
    void twoExportsSideBySide()
    {
        Fixture f;
        new EksporBertahap(susunan(9000, true));
        new EksporBertahap(susunan(5000, false));
        QTRY_COMPARE_WITH_TIMEOUT(f.opener.opened.size(), 2, 30000);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(f.opener.opened.at(0) != f.opener.opened.at(1));
        QList<qsizetype> jumlah{baris(f.opener.opened.at(0)).size(), baris(f.opener.opened.at(1)).size()};
        std::sort(jumlah.begin(), jumlah.end());
        QCOMPARE(jumlah, (QList<qsizetype>{5000, 9001}));
    }

    // Ended (as at quitting) while its workbook is being finished: the file is whole when the
    // object is gone, and nothing is reported.
    void endedWhileFinishingLeavesAWholeFile()
    {
        Fixture f;
        // Every row in the first part: the workbook is being finished when the constructor returns.
        auto* x = new EksporBertahap(susunan(900, true));
        QVERIFY(!x->sudahSelesai());
        delete x;
        QApplication::restoreOverrideCursor(); // the report that gives it back never comes
        QVERIFY(f.opener.opened.isEmpty());
        QVERIFY(f.platform.messages.shown.empty());
        const QStringList berkas = f.berkas();
        QCOMPARE(berkas.size(), 1);
        QCOMPARE(baris(berkas.at(0)).size(), 901);
    }

    // The workbook cannot be finished (its folder went while the rows were written): the
    // operator is told the export failed, and nothing is opened.
    void workbookThatCannotBeFinishedIsToldAsFailed()
    {
        Fixture f;
        EksporBertahap::Susunan s = susunan(9000, true);
        s.baca = [baca = s.baca, &f](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
            const bool lagi = baca(posisi, batas, perBaris);
            if (!lagi) {
                for (const QString& p : f.berkas(QStringLiteral("*")))
                    QDir(p).removeRecursively();
            }
            return lagi;
        };
        new EksporBertahap(std::move(s));
        QTRY_COMPARE_WITH_TIMEOUT(f.platform.messages.shown.size(), size_t(1), 30000);
        QVERIFY(f.platform.messages.lastText().startsWith(QStringLiteral("Eksport gagal: ")));
        QVERIFY(f.opener.opened.isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Where no thread can be made (as under a process limit its user has reached), the
    // workbook is finished on the window's thread: this program runs again as such a process
    // (eksporTanpaUtas above).
    void withoutThreads()
    {
        const std::optional<QString> galat = testing::ulangiTanpaUtas();
        if (!galat)
            QSKIP("no way to refuse threads to a process here");
        QVERIFY2(galat->isEmpty(), qPrintable(*galat));
    }
};

int main(int argc, char** argv)
{
    return testing::mainTanpaUtas<QApplication, TestEksporBertahap>(argc, argv, eksporTanpaUtas);
}

#include "test_eksporbertahap.moc"
