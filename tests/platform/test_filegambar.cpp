// Every picture the operator chooses is read through one function: what it takes (any
// picture format, its bytes unchanged, up to its limits) and what it refuses without ever
// waiting (pipes, devices, folders, files or pictures too large, no picture at all).

#include "platform/filegambar.h"
#include "support/pipatanpapenulis.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kliniva;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file compares equal to empty
// data.
QByteArray isiFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An empty string marks a failed save, which each caller checks with isEmpty.
QString simpanGambar(const QImage& g, const QString& path, const char* format)
{
    return g.save(path, format) ? path : QString();
}

QImage warna(int w, int h)
{
    QImage g(w, h, QImage::Format_RGB32);
    g.fill(QColor(30, 140, 200));
    return g;
}

// A picture of w x h pixels that is small on disk: one bit a pixel, all white.
QImage putih(int w, int h)
{
    QImage g(w, h, QImage::Format_Mono);
    g.fill(0);
    return g;
}

} // namespace

// pilihan builds one kind of chosen path per row, reads it through bacaFileGambar and checks
// either the picture taken and its bytes or the refusal's message with empty data and a null
// picture; duaUkuran checks only how a size is written beside its limit.
class TestFileGambar : public QObject {
    Q_OBJECT
private slots:
    void pilihan_data()
    {
        QTest::addColumn<QString>("jenis");
        QTest::addColumn<bool>("diterima");
        QTest::addColumn<QString>("uraian"); // part of the refusal's description
        QTest::addColumn<QSize>("ukuran");   // the picture taken
        QTest::newRow("a JPEG") << "jpg" << true << QString() << QSize(40, 30);
        QTest::newRow("a PNG under a .jpg name") << "png" << true << QString() << QSize(40, 30);
        QTest::newRow("a BMP") << "bmp" << true << QString() << QSize(40, 30);
        // The JPEG is padded with trailing bytes to exactly kBatasUkuranGambar, so it stays a 40 x
        // 30 picture right at the size limit.
        QTest::newRow("a file of exactly the size limit") << "pas" << true << QString() << QSize(40, 30);
        // The two sizes of a refusal read apart: in bytes where one decimal of MB makes them equal.
        QTest::newRow("one byte over the size limit")
            << "lebih" << false << "File foto terlalu besar (20.971.521 byte); batasnya 20.971.520 byte per foto: "
            << QSize();
        // 25.5 MB and 20 MB already differ in the first decimal, so both are written in MB.
        QTest::newRow("well over the size limit")
            << "jauh" << false << "File foto terlalu besar (25,5 MB); batasnya 20,0 MB per foto: " << QSize();
        // 8192 x 4096 is 33,554,432 pixels, which is 32 x 1024 x 1024, the 32 megapixels of the
        // message, so it is taken.
        QTest::newRow("a picture of exactly the pixel limit") << "piksel-pas" << true << QString() << QSize(8192, 4096);
        // One row more adds 8192 pixels over the 33,554,432 limit.
        QTest::newRow("a picture one row over the pixel limit")
            << "piksel-lebih" << false << "Gambar terlalu besar (8192 x 4097 piksel); batasnya 32 megapiksel: "
            << QSize();
        // 70000 x 1000 is 70,000,000 pixels, more than twice the limit, although it has only 1000
        // rows.
        QTest::newRow("a wide picture over the pixel limit")
            << "piksel-lebar" << false << "Gambar terlalu besar (70000 x 1000 piksel); batasnya 32 megapiksel: "
            << QSize();
        QTest::newRow("an empty file") << "kosong" << false << "Gambar tidak valid: " << QSize();
        QTest::newRow("not a picture") << "teks" << false << "Gambar tidak valid: " << QSize();
        QTest::newRow("a picture cut short") << "terpotong" << false << "Gambar tidak valid: " << QSize();
        // A description ending in ": " is followed by the chosen path, which pilihan appends
        // before searching the message.
        QTest::newRow("a missing file") << "hilang" << false << "File tidak dapat dibaca: " << QSize();
        QTest::newRow("a folder") << "folder" << false << "Bukan file gambar biasa" << QSize();
        // A kind starting with '/' is used directly as the path.
        QTest::newRow("a device that never ends") << "/dev/zero" << false << "Bukan file gambar biasa" << QSize();
        QTest::newRow("a named pipe nobody writes") << "pipa" << false << "Bukan file gambar biasa" << QSize();
        QTest::newRow("a link to a named pipe") << "tautan" << false << "Bukan file gambar biasa" << QSize();
    }
    void pilihan()
    {
        QFETCH(QString, jenis);
        QFETCH(bool, diterima);
        QFETCH(QString, uraian);
        QFETCH(QSize, ukuran);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("pilihan.jpg"));
        std::unique_ptr<testing::PipaTanpaPenulis> pipa;
        if (jenis == QLatin1String("jpg") || jenis == QLatin1String("pas") || jenis == QLatin1String("lebih")
            || jenis == QLatin1String("jauh")) {
            QVERIFY(!simpanGambar(warna(40, 30), path, "JPG").isEmpty());
            // A JPEG reader stops at the picture's end: what follows it is never decoded.
            if (jenis == QLatin1String("pas"))
                QVERIFY(QFile::resize(path, platform::kBatasUkuranGambar));
            else if (jenis == QLatin1String("lebih"))
                QVERIFY(QFile::resize(path, platform::kBatasUkuranGambar + 1));
            else if (jenis == QLatin1String("jauh"))
                QVERIFY(QFile::resize(path, qint64(25.5 * 1024 * 1024)));
        } else if (jenis == QLatin1String("png")) {
            QVERIFY(!simpanGambar(warna(40, 30), path, "PNG").isEmpty());
        } else if (jenis == QLatin1String("bmp")) {
            QVERIFY(!simpanGambar(warna(40, 30), path, "BMP").isEmpty());
        } else if (jenis == QLatin1String("piksel-pas")) {
            QVERIFY(!simpanGambar(putih(8192, 4096), path, "PNG").isEmpty());
        } else if (jenis == QLatin1String("piksel-lebih")) {
            QVERIFY(!simpanGambar(putih(8192, 4097), path, "PNG").isEmpty());
        } else if (jenis == QLatin1String("piksel-lebar")) {
            QVERIFY(!simpanGambar(putih(70000, 1000), path, "PNG").isEmpty());
        } else if (jenis == QLatin1String("kosong") || jenis == QLatin1String("teks")
                   || jenis == QLatin1String("terpotong")) {
            // Left empty for kosong, so the file is truncated to zero bytes.
            QByteArray isi;
            if (jenis == QLatin1String("teks")) {
                isi = "bukan gambar";
            } else if (jenis == QLatin1String("terpotong")) {
                QVERIFY(!simpanGambar(warna(40, 30), path, "PNG").isEmpty());
                // The first 40 bytes of a real PNG: a valid start that ends before the picture
                // does.
                isi = isiFile(path).left(40);
            }
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(isi);
        } else if (jenis == QLatin1String("hilang")) {
            // A name in the temporary folder where nothing was created.
            path = dir.filePath(QStringLiteral("tidak ada.jpg"));
        } else if (jenis == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (jenis.startsWith(QLatin1Char('/'))) {
            path = jenis;
        } else if (jenis == QLatin1String("pipa") || jenis == QLatin1String("tautan")) {
            // The pipe gets its own name, so that for tautan pilihan.jpg can be a link pointing to
            // it.
            pipa = std::make_unique<testing::PipaTanpaPenulis>(dir.filePath(QStringLiteral("pipa")));
            QVERIFY(pipa->ok());
            if (jenis == QLatin1String("pipa"))
                path = pipa->path();
            else
                QVERIFY(QFile::link(pipa->path(), path));
        }

        const platform::FileGambar f = platform::bacaFileGambar(path);
        if (pipa)
            QVERIFY2(!pipa->menahan(), "the pipe held the reader");
        QCOMPARE(f.ok, diterima);
        if (diterima) {
            QCOMPARE(f.gambar.size(), ukuran);
            // Compared with the file read again, so the data kept is the bytes on disk and not a
            // re-encoded picture.
            QCOMPARE(f.data, isiFile(path)); // the file's bytes, unchanged
            QVERIFY(f.pesan.isEmpty());
            return;
        }
        QVERIFY(f.data.isEmpty());
        QVERIFY(f.gambar.isNull());
        // The path is appended only where the row's description ends in ": ".
        QVERIFY2(f.pesan.contains(uraian + (uraian.endsWith(QLatin1String(": ")) ? path : QString())),
                 qPrintable(f.pesan));
        // The message always has the three-part layout: Err Number, then Err Source and Err
        // Description each after a CR LF, ending in CR LF.
        QVERIFY(f.pesan.startsWith(QStringLiteral("Err Number: ")));
        QVERIFY(f.pesan.contains(QStringLiteral("\r\nErr Source: KLINIVA\r\nErr Description: ")));
        QVERIFY(f.pesan.endsWith(QStringLiteral("\r\n")));
    }

    // A size beside its limit: one decimal of MB where that tells them apart, else bytes.
    void duaUkuran_data()
    {
        QTest::addColumn<qint64>("pertama");
        QTest::addColumn<qint64>("kedua");
        QTest::addColumn<QString>("teksPertama");
        QTest::addColumn<QString>("teksKedua");
        constexpr qint64 mb = 1024 * 1024;
        // One byte apart, both sizes round to 16,0 MB, so both are written in bytes with dots
        // grouping the thousands.
        QTest::newRow("one byte over") << 16 * mb + 1 << 16 * mb << "16.777.217 byte" << "16.777.216 byte";
        // 16,828,416 bytes is about 16.05 MB and still rounds to 16,0 MB, so the pair falls back
        // to bytes.
        QTest::newRow("under a tenth over") << 16 * mb + 50 * 1024 << 16 * mb << "16.828.416 byte" << "16.777.216 byte";
        // 16,838,656 bytes is about 16.06 MB and rounds to 16,1 MB, which differs from 16,0, so MB
        // is kept.
        QTest::newRow("a tenth apart") << 16 * mb + 60 * 1024 << 16 * mb << "16,1 MB" << "16,0 MB";
        QTest::newRow("far apart") << qint64(18.6 * mb) << 16 * mb << "18,6 MB" << "16,0 MB";
        // Equal sizes give equal MB texts and stay in MB: bytes are used only when different sizes
        // would read alike.
        QTest::newRow("the same size") << 16 * mb << 16 * mb << "16,0 MB" << "16,0 MB";
        // A gigabyte and one byte both round to 1024,0 MB, so bytes are used even at this size.
        QTest::newRow("a gigabyte and a byte") << 1024 * mb + 1 << 1024 * mb << "1.073.741.825 byte"
                                                << "1.073.741.824 byte";
    }
    void duaUkuran()
    {
        QFETCH(qint64, pertama);
        QFETCH(qint64, kedua);
        QFETCH(QString, teksPertama);
        QFETCH(QString, teksKedua);
        const platform::DuaUkuran t = platform::teksDuaUkuran(pertama, kedua);
        QCOMPARE(t.pertama, teksPertama);
        QCOMPARE(t.kedua, teksKedua);
    }
};

QTEST_MAIN(TestFileGambar)
#include "test_filegambar.moc"
