// A chosen file is opened only when it is a regular file, and read never beyond what is
// asked: also a file that grows after its opening.

#include "platform/filebiasa.h"
#include "support/pipatanpapenulis.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kliniva;

// Each row of keadaan builds one kind of entry at the same path, opens it once with FileBiasa and
// checks the reported state together with the size and a read; bacaTerbatas instead writes to the
// file after FileBiasa has opened it, to show that reads follow what is asked.
class TestFileBiasa : public QObject {
    Q_OBJECT
private slots:
    void keadaan_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<int>("keadaan");
        QTest::newRow("a regular file") << "file" << int(platform::FileBiasa::Terbuka);
        QTest::newRow("a link to a regular file") << "tautan-file" << int(platform::FileBiasa::Terbuka);
        QTest::newRow("a missing file") << "hilang" << int(platform::FileBiasa::TakTerbuka);
        QTest::newRow("a folder") << "folder" << int(platform::FileBiasa::BukanBiasa);
        // The link makes the path look ordinary, and only its target, an endless device, is not a
        // regular file, so it is refused like a folder.
        QTest::newRow("a link to /dev/zero") << "nol" << int(platform::FileBiasa::BukanBiasa);
        QTest::newRow("a named pipe nobody writes") << "pipa" << int(platform::FileBiasa::BukanBiasa);
    }
    void keadaan()
    {
        QFETCH(QString, jenis);
        QFETCH(int, keadaan);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pilihan"));
        const QString isi = dir.filePath(QStringLiteral("isi"));
        {
            QFile f(isi);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Seven bytes, so a regular file or a link to it reports ukuran 7 and gives back the
            // whole text from baca(100).
            f.write("tujuh b");
        }
        // Kept alive to the end of the row, so the pipe still exists while FileBiasa opens the
        // path.
        std::unique_ptr<testing::PipaTanpaPenulis> pipa;
        // A kind with no branch here, such as hilang, creates nothing and leaves the path missing.
        if (jenis == QLatin1String("file"))
            QVERIFY(QFile::copy(isi, path));
        else if (jenis == QLatin1String("tautan-file"))
            QVERIFY(QFile::link(isi, path));
        else if (jenis == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));
        else if (jenis == QLatin1String("nol"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (jenis == QLatin1String("pipa"))
            QVERIFY((pipa = std::make_unique<testing::PipaTanpaPenulis>(path))->ok());

        platform::FileBiasa f(path);
        // The pipe is asked whether it held the opening before any state is compared, so an
        // opening that waited for a writer fails here and not only by timing.
        if (pipa)
            QVERIFY2(!pipa->menahan(), "the pipe held the opening");
        QCOMPARE(int(f.keadaan()), keadaan);
        QCOMPARE(f.terbuka(), keadaan == platform::FileBiasa::Terbuka);
        // A refused entry reports size 0 and reads nothing, whatever kind it is.
        QCOMPARE(f.ukuran(), f.terbuka() ? qint64(7) : qint64(0));
        QCOMPARE(f.baca(100), f.terbuka() ? QByteArray("tujuh b") : QByteArray());
    }

    // What is read is bounded by what is asked, not by the size told at the opening.
    void bacaTerbatas_data()
    {
        QTest::addColumn<int>("awal");     // bytes at the opening
        QTest::addColumn<int>("tambahan"); // bytes written after it
        QTest::addColumn<int>("paling");   // bytes asked
        QTest::addColumn<int>("terbaca");
        QTest::newRow("the whole file") << 10 << 0 << 11 << 10;
        QTest::newRow("exactly as much as asked") << 10 << 0 << 10 << 10;
        QTest::newRow("less than the file") << 10 << 0 << 4 << 4;
        QTest::newRow("an empty file") << 0 << 0 << 11 << 0;
        // Opened at 10 bytes, grown by 200000 and asked for 11: the read gives 11 bytes, more than
        // the 10 seen at opening but no more than asked.
        QTest::newRow("grown beyond what is asked") << 10 << 200000 << 11 << 11;
        // Asked for 300000 of a file now 200010 bytes long: all 200010 are read, so the size at
        // opening does not cap the read.
        QTest::newRow("grown within what is asked") << 10 << 200000 << 300000 << 200010;
    }
    void bacaTerbatas()
    {
        QFETCH(int, awal);
        QFETCH(int, tambahan);
        QFETCH(int, paling);
        QFETCH(int, terbaca);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tumbuh.xls"));
        QByteArray semua;
        // The letters a to z repeat, so a read of the wrong part or length differs from
        // semua.left(terbaca).
        for (int i = 0; i < awal + tambahan; ++i)
            semua += char('a' + i % 26);
        QFile w(path);
        QVERIFY(w.open(QIODevice::WriteOnly));
        w.write(semua.left(awal));
        // Flushing puts the first awal bytes on disk before FileBiasa opens the file and takes its
        // size.
        w.flush();
        platform::FileBiasa f(path);
        QVERIFY(f.terbuka());
        QCOMPARE(f.ukuran(), qint64(awal));
        // Written after the opening, so the size FileBiasa took stays awal while the file on disk
        // grows.
        w.write(semua.mid(awal));
        w.close();
        QCOMPARE(f.baca(paling), semua.left(terbaca));
    }
};

QTEST_MAIN(TestFileBiasa)
#include "test_filebiasa.moc"
