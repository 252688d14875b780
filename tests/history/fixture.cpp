/*
 * Writes test rows into the base fixture's database through its `sql` helper, with each value
 * bound in order to one `?` placeholder. It also holds small free helpers: a one-colour JPEG
 * encoder, a button click made through Qt's meta-object system, and a way to collect a printed
 * page's text items. The two-argument `kunjungan` sets only the number and date and then calls the
 * full overload, so every other column gets the struct's defaults.
 */
#include "fixture.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"

#include <QBuffer>
#include <QImage>

namespace kliniva::testing {

void HistoryFixture::kunjungan(const Kunjungan& k)
{
    // Eighteen columns, eighteen placeholders and eighteen values, matched by position; `foto[0]`
    // to `foto[3]` fill `Foto1` to `Foto4`, so a change to the column list must change all three
    // together.
    sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, PemeriksaanFisikNama, "
                       "PemeriksaanFisikBiaya, DiagnosisNama, DiagNosisBiaya, TindakanNama, TindakanBiaya, "
                       "LayananTambahanNama, LayananTambahanBiaya, TotalBiaya, Keterangan, Foto1, Foto2, Foto3, Foto4) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {k.faktur, k.tanggal, k.pasienKode, k.pasienNama, k.pemeriksaanNama, k.pemeriksaanBiaya, k.diagnosisNama,
         k.diagnosisBiaya, k.tindakanNama, k.tindakanBiaya, k.layananNama, k.layananBiaya, k.totalBiaya,
         k.keterangan, k.foto[0], k.foto[1], k.foto[2], k.foto[3]});
}

void HistoryFixture::kunjungan(const QString& faktur, const QVariant& tanggal)
{
    Kunjungan k;
    k.faktur = faktur;
    k.tanggal = tanggal;
    kunjungan(k);
}

void HistoryFixture::kas(const QString& faktur, const QString& nama)
{
    // Income and expense are written as the text '0', and every call gets the same fixed date;
    // only the number and operator vary.
    sql(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Operator) VALUES (?, ?, '0', '0', ?)"),
        {faktur, QDate(2026, 12, 14), nama});
}

void HistoryFixture::operatorBaru(const QString& nama)
{
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama) VALUES (?)"), {nama});
}

void HistoryFixture::header(const QStringList& nilai13)
{
    // `value()` gives an empty string for a missing index, so a list shorter than three still
    // writes all three columns.
    sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3) VALUES ('Header', ?, ?, ?)"),
        {nilai13.value(0), nilai13.value(1), nilai13.value(2)});
}

QByteArray jpeg(const QColor& warna, int lebar, int tinggi)
{
    QImage img(lebar, tinggi, QImage::Format_RGB32);
    img.fill(warna);
    QByteArray bytes;
    // The buffer writes into `bytes`, so the JPEG encoded by `save` ends up in the returned array.
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

void klik(controls::TombolKilau* b)
{
    // The method is looked up by name at run time, so `Click` must be a slot or invokable of
    // `TombolKilau`; for an object in this thread the default connection runs it before `klik`
    // returns.
    QMetaObject::invokeMethod(b, "Click");
}

QStringList teksHalaman(const platform::PrintPage& p)
{
    QStringList t;
    // Only text items are kept, in page order; lines and pictures are skipped.
    for (const platform::PrintItem& i : p.items)
        if (i.kind == platform::PrintItem::Text)
            t.append(i.text);
    return t;
}

} // namespace kliniva::testing
