// The captions of every form that writes a table: each column the form writes from a field,
// or that its edit compares, is named by a caption of the form, never by the column; each
// caption names a column of its table that the form writes. A refused edit names each field
// once, by its caption.

#include "core/gagaltulis.h"
#include "core/schema.h"
#include "stores/barisdibaca.h"
#include "stores/namaisian.h"

#include <QtTest>

using namespace kliniva;

namespace {

// One form: its caption table, the table it writes, and the columns of the table it leaves
// out: those it does not write, and those it writes only with a value of its own that no
// column refuses and no edit compares (the day's date of a new row, a number drawn, a fixed
// word). With `hanya` the form writes those columns alone.
struct Bentuk {
    const char* nama;
    const core::NamaIsian* isian;
    QString tabel;
    QStringList tanpa;
    QStringList hanya = {};
};

QList<Bentuk> semuaBentuk()
{
    using stores::katalog::Jenis;
    QList<Bentuk> b;
    b.append({"patient dialog and new-patient dialog", &stores::namaIsianPasien(), QStringLiteral("MASTERPASIEN"), {}});
    b.append({"visit form",
              &stores::namaIsianKunjungan(),
              QStringLiteral("TRANSAKSILAYANAN"),
              {// the day's date and the anamnesis's fee "0" of a new visit
               QStringLiteral("Tanggal"), QStringLiteral("AnamnesaBiaya"),
               // not written
               QStringLiteral("RegistrasiBiaya"), QStringLiteral("AnamnesaKode"), QStringLiteral("Keterangan")}});
    b.append({"medical-record entry",
              &stores::namaIsianRekamMedis(),
              QStringLiteral("TRANSAKSILAYANAN"),
              {// not written: no field shows them
               QStringLiteral("RegistrasiBiaya"), QStringLiteral("AnamnesaKode"), QStringLiteral("AnamnesaBiaya"),
               QStringLiteral("PemeriksaanFisikKode"), QStringLiteral("DiagNosisKode"), QStringLiteral("TindakanKode"),
               QStringLiteral("LayananTambahanKode")}});
    b.append({"cash entry",
              &stores::namaIsianKas(),
              QStringLiteral("KAS"),
              {// the row's direction, a fixed word
               QStringLiteral("PEMASUKANPENGELUARAN"),
               // not written
               QStringLiteral("Status")}});
    for (const auto& [nama, jenis] :
         {std::pair{"examination entry", Jenis::PemeriksaanFisik}, std::pair{"diagnosis entry", Jenis::Diagnosis},
          std::pair{"procedure entry", Jenis::Tindakan}, std::pair{"additional service entry", Jenis::LayananTambahan}})
        b.append({nama, &stores::namaIsianKatalog(jenis), stores::katalog::namaTabel(jenis), {}});
    b.append({"operator dialog",
              &stores::namaIsianPengguna(),
              QStringLiteral("MASTERUSER"),
              {QStringLiteral("Kode"), QStringLiteral("Alamat"), QStringLiteral("telpon")}});
    b.append({"password change", &stores::namaIsianGantiPassword(), QStringLiteral("MASTERUSER"), {},
              {QStringLiteral("Password")}});
    const QStringList nilaiHeader{QStringLiteral("Nilai1"),  QStringLiteral("Nilai2"),  QStringLiteral("Nilai3"),
                                  QStringLiteral("Nilai11"), QStringLiteral("Nilai12"), QStringLiteral("Nilai13")};
    b.append({"settings: header lines", &stores::namaIsianPengaturan(stores::BarisPengaturan::Header),
              QStringLiteral("PENGATURAN"), {}, nilaiHeader});
    b.append({"member card: header", &stores::namaIsianPengaturan(stores::BarisPengaturan::Kartu),
              QStringLiteral("PENGATURAN"), {}, {QStringLiteral("Nilai1")}});
    b.append({"desk: queueing",
              &stores::namaIsianAntrian(),
              QStringLiteral("REGISTRASIPASIEN"),
              {// the day, the time, the number drawn and "belum" of a new queue row
               QStringLiteral("TANGGAL"), QStringLiteral("WAKTU"), QStringLiteral("NomorRegistrasi"),
               QStringLiteral("StatusPanggil"),
               // not written
               QStringLiteral("Operator")}});
    return b;
}

} // namespace

Q_DECLARE_METATYPE(Bentuk)

class TestNamaIsian : public QObject {
    Q_OBJECT
private slots:
    void everyWrittenColumnHasItsCaption_data()
    {
        QTest::addColumn<Bentuk>("bentuk");
        for (const Bentuk& b : semuaBentuk())
            QTest::newRow(b.nama) << b;
    }
    void everyWrittenColumnHasItsCaption()
    {
        QFETCH(Bentuk, bentuk);
        QStringList kolom;
        for (const core::CatalogueColumn& c : core::catalogueColumns(bentuk.tabel))
            kolom << QLatin1String(c.name);
        QVERIFY(!kolom.isEmpty());
        QStringList ditulis;
        for (const QString& k : kolom)
            if (!bentuk.tanpa.contains(k, Qt::CaseInsensitive)
                && (bentuk.hanya.isEmpty() || bentuk.hanya.contains(k, Qt::CaseInsensitive)))
                ditulis << k;
        QStringList salah;
        for (const QString& k : ditulis) {
            const std::optional<QString> judul = core::judulIsian(*bentuk.isian, k);
            if (!judul || judul->trimmed().isEmpty())
                salah << QStringLiteral("%1: no caption").arg(k);
        }
        for (const auto& [k, judul] : *bentuk.isian)
            if (!ditulis.contains(k, Qt::CaseInsensitive))
                salah << QStringLiteral("\"%1\" names %2, which the form does not write").arg(judul, k);
        // Every column of `tanpa` and `hanya` is one of the table's: a column renamed is not
        // left out unseen.
        for (const QString& k : bentuk.tanpa + bentuk.hanya)
            if (!kolom.contains(k, Qt::CaseInsensitive))
                salah << QStringLiteral("%1: no such column").arg(k);
        QVERIFY2(salah.isEmpty(), qPrintable(salah.join(QLatin1Char('\n'))));
    }

    // The refusal of an edit names the fields changed elsewhere by their captions, each once:
    // the place and the date of birth are the one field "TTL"; a column without a caption by
    // its name.
    void refusalNamesEachFieldOnceByItsCaption()
    {
        QCOMPARE(stores::pesanBerubah(QStringLiteral("Data pasien ini"),
                                      {QStringLiteral("LahirTempat"), QStringLiteral("LahirTanggal"),
                                       QStringLiteral("TanggalRegistrasi"), QStringLiteral("Lain")},
                                      stores::namaIsianPasien()),
                 QStringLiteral("Data pasien ini sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali "
                                "untuk mengedit.\nIsian yang diubah di tempat lain: \"TTL\", \"Tgl. Registrasi\", "
                                "\"Lain\"."));
    }
};

QTEST_MAIN(TestNamaIsian)
#include "test_namaisian.moc"
