/*
 * Test helpers on top of DatabaseFixture's sql and nilai: they insert visit rows and operator
 * rights with bound parameters, read single values back, and write small files into the fixture's
 * temporary folder. Rows are added before the window under test is built, and files are written
 * before their paths or bytes are stored.
 */
#include "fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace kliniva::testing {

// Builds the column list and a matching "?" placeholder for each entry. QVariantMap iterates in
// key order, so {Tanggal, PasienKode} gives "(Faktur, PasienKode, Tanggal) VALUES (?, ?, ?)".
void RekamMedisFixture::rekam(const QString& faktur, const QVariantMap& kolom)
{
    QStringList nama{QStringLiteral("Faktur")};
    QStringList tanda{QStringLiteral("?")};
    QVariantList nilai{faktur};
    for (auto it = kolom.cbegin(); it != kolom.cend(); ++it) {
        nama << it.key();
        tanda << QStringLiteral("?");
        nilai << it.value();
    }
    sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (%1) VALUES (%2)")
            .arg(nama.join(QStringLiteral(", ")), tanda.join(QStringLiteral(", "))),
        nilai);
}

QVariant RekamMedisFixture::kolom(const QString& faktur, const QString& nama)
{
    return nilai(QStringLiteral("SELECT %1 FROM TRANSAKSILAYANAN WHERE Faktur = ?").arg(nama), {faktur});
}

int RekamMedisFixture::jumlah()
{
    return nilai(QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN")).toInt();
}

void RekamMedisFixture::operatorDenganHak(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c)
{
    // RM is always the literal 'True'; the other three are bound, and an invalid QVariant is
    // stored as NULL.
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, RM, RMA, RMB, RMC) VALUES (?, 'True', ?, ?, ?)"), {nama, a, b, c});
}

QString RekamMedisFixture::jpeg(const QString& nama, const QColor& warna, QByteArray* bytes)
{
    QImage g(16, 12, QImage::Format_RGB32);
    g.fill(warna);
    QByteArray data;
    QBuffer buf(&data);
    buf.open(QIODevice::WriteOnly);
    // Encodes the picture in memory, so the same bytes can both be returned and written to the
    // file.
    g.save(&buf, "JPG");
    // Bytes after the picture's end marker: kept as they are, so the column holds the file.
    data.append("tail");
    if (bytes)
        *bytes = data;
    return berkas(nama, data);
}

QString RekamMedisFixture::berkas(const QString& nama, const QByteArray& isi)
{
    const QString path = folder.filePath(nama);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(isi);
    return path;
}

} // namespace kliniva::testing
