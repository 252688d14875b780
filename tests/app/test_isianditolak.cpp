// Every window that writes a table, saving a value that the table's column cannot hold: a
// text longer than the column (a column narrower than the program's own, as an older
// database may have it), or one with a character the column's character set lacks (an emoji
// in a utf8mb3 column of a database made before utf8mb4). On the server the save is refused
// whole and told naming the field by the caption the operator knows it by (the table's one
// caption table, stores/namaisian.h; an import by its sheet's column), never by the column
// alone nor as a command that could not run, and nothing of it is stored. The file holds
// any text whole in any column: there the same save stores the value as typed.

#include "app/mulai.h"
#include "backoffice/backoffice.h"
#include "backoffice/frmbackoffice.h"
#include "backoffice/frmkartuanggota.h"
#include "cashbook/frmkasinput.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "import/importxls.h"
#include "import/jendelaimport.h"
#include "listwindow/dialogentrimaster.h"
#include "listwindow/jendelamaster.h"
#include "penulis.h"
#include "platform/services.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "shell/frmutama.h"
#include "stores/namaisian.h"
#include "support/databasefixture.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/workbookuji.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/konfirmasipasien.h"
#include "visits/pasienbaru.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace kliniva;
using testing::Ujung;

namespace {

// What the column cannot hold.
enum class Tolakan {
    Panjang, // longer than the column, narrowed to 5 characters
    Huruf,   // an emoji, the column in utf8mb3
};

// The value typed for `t`: longer than 5 characters, or holding an emoji.
QString nilaiUntuk(Tolakan t)
{
    return t == Tolakan::Panjang ? QStringLiteral("PanjangSekali") : QStringLiteral("Ani\U0001F600");
}

// A patient of the desk and the visit form, a catalogue entry in each catalogue and an
// operator.
struct FixtureTolak : testing::DatabaseFixture {
    explicit FixtureTolak(Ujung ujung)
        : DatabaseFixture(ujung)
    {
        if (!siap())
            return;
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, LahirTanggal, TanggalRegistrasi) "
                           "VALUES ('P001', 'Budi', '1999-12-31 00:00:00', '2026-01-05 00:00:00')"));
        for (const char* t : {"MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN", "MASTERLAYANANTAMBAHAN"})
            sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES ('K1', 'Isi', '10000')")
                    .arg(QLatin1String(t)));
    }

    // The rows of `tabel`, as text, in a stable order.
    QStringList isiTabel(const QString& tabel)
    {
        QStringList baris;
        for (const QVariantList& r : core::Koneksi().query(QStringLiteral("SELECT * FROM %1").arg(tabel)).data) {
            QStringList sel;
            for (const QVariant& v : r)
                sel << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            baris << sel.join(QLatin1Char('|'));
        }
        baris.sort();
        return baris;
    }
    QList<QStringList> isiTabel(const QStringList& tabel)
    {
        QList<QStringList> isi;
        for (const QString& t : tabel)
            isi << isiTabel(t);
        return isi;
    }
    // What the operator was told, every message.
    QString semuaPesan() const { return pesan().join(QStringLiteral("\n---\n")); }
};

using testing::isiTeks;

void klik(controls::TombolKilau* b)
{
    QVERIFY(b);
    testing::klikTombol(b);
}

// One window that writes: the table and column of the field, its caption in the message, the
// tables the refused save must leave as they were, and how the field is filled with the
// value (the rest of the form as a save needs it) and the save pressed.
struct Penulis {
    QString tabel;
    QString kolom;
    QString isian;
    QStringList tabelTetap;
    std::function<void(FixtureTolak& f, const QString& nilai)> simpan;
    // The window's own words for a value longer than the column, where it checks the
    // column's length itself before it writes; none: the database's refusal is told.
    QString pesanPanjang = {};
};

// The other fields of an entry, by their names, and what is typed into them.
using IsianLain = QList<std::pair<const char*, QString>>;

// A list window's entry dialog: a new row with the fields `lain` filled in, or with `edit` the
// list's first row; `nama` filled with the value, saved.
Penulis entri(const char* modul, const QString& tabel, const char* kolom, const char* nama, const QString& isian,
              const IsianLain& lain, bool edit = false)
{
    return {tabel, QString::fromLatin1(kolom), isian, {tabel}, [=](FixtureTolak&, const QString& nilai) {
                listwindow::DialogEntriMaster* d = testing::bukaEntri(modul, edit).dialog;
                QVERIFY(d);
                for (const auto& [lainNama, teks] : lain)
                    isiTeks(d, lainNama, teks);
                isiTeks(d, nama, nilai);
                klik(testing::tombolSimpan(d));
            }};
}

// An import of one row into `tabel` from a sheet with the headers `kepala`, `nilai` under
// the header `kolom`; the import's question answered Yes.
Penulis impor(const import_::DefinisiImport& def, const QString& tabel, const char* kolom, QStringList kepala,
              QStringList baris)
{
    return {tabel,
            QString::fromLatin1(kolom),
            QString::fromLatin1(kolom),
            {tabel},
            [=, &def](FixtureTolak& f, const QString& nilai) {
                static QTemporaryDir dir;
                QVariantList judul, isi;
                for (const QString& k : kepala)
                    judul << k;
                for (const QString& k : baris)
                    isi << k;
                isi[kepala.indexOf(QString::fromLatin1(kolom))] = nilai;
                const QString path = testing::tulisWorkbook(dir.filePath(QStringLiteral("%1.xlsx").arg(tabel)),
                                                            QStringLiteral("Data"), {judul, isi});
                import_::JendelaImport* w = testing::bukaImpor(def, path, f.platform.files);
                f.platform.messages.script = {platform::AnswerYes};
                emit w->cmdProses()->Click();
            }};
}

QList<std::pair<const char*, Penulis>> setiapPenulis()
{
    const QString pasien = QStringLiteral("MASTERPASIEN");
    const QString kunjungan = QStringLiteral("TRANSAKSILAYANAN");
    QList<std::pair<const char*, Penulis>> p;
    const IsianLain kode{{"TxtKode", QStringLiteral("B2")}};
    p.append({"patient dialog: add",
              entri("pasien", pasien, "LahirTempat", "TxtLahirTempat", QStringLiteral("TTL"),
                    {{"TxtKode", QStringLiteral("B2")}, {"TxtNama", QStringLiteral("Citra")}})});
    p.append({"patient dialog: edit",
              entri("pasien", pasien, "LahirTempat", "TxtLahirTempat", QStringLiteral("TTL"), {}, true)});
    p.append({"new-patient dialog",
              {pasien,
               QStringLiteral("LahirTempat"),
               QStringLiteral("TTL"),
               {pasien, QStringLiteral("KAS")},
               [](FixtureTolak&, const QString& nilai) {
                   visits::PasienBaru* d = testing::bukaPasienBaru();
                   QVERIFY(d);
                   d->TxtLahirTempat->setText(nilai);
                   klik(d->CmdSimpan);
               }}});
    p.append({"patient import",
              impor(import_::definisiPasien(), pasien, "LahirTempat",
                    {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("LahirTempat")},
                    {QStringLiteral("P8"), QStringLiteral("Citra"), QString()})});
    p.append({"visit form: save",
              {kunjungan,
               QStringLiteral("AnamnesaNama"),
               QStringLiteral("ANAMNESA/KELUHAN"),
               {kunjungan, QStringLiteral("KAS")},
               [](FixtureTolak&, const QString& nilai) {
                   visits::CcTransaksi* w = testing::bukaKunjungan(nilai);
                   QVERIFY(w);
                   klik(w->CmdSimpan);
               }}});
    p.append({"medical-record entry: add",
              entri("rm", kunjungan, "AnamnesaNama", "TxtAnamnesaNama", QStringLiteral("Anamnesa/ Keluhan"),
                    {{"TxtFaktur", QStringLiteral("B2")}})});
    p.append({"medical-record import",
              impor(import_::definisiRekamMedik(), kunjungan, "AnamnesaNama",
                    {QStringLiteral("Faktur"), QStringLiteral("PasienKode"), QStringLiteral("AnamnesaNama")},
                    {QStringLiteral("TRS9"), QStringLiteral("P001"), QString()})});
    for (const auto& [nama, modul, tabel, isian] :
         {std::tuple{"examination entry", "pemerikasaanfisik", "MASTERPEMERIKSAANFISIK", "Deskripsi"},
          std::tuple{"diagnosis entry", "diagnosis", "MASTERDIAGNOSIS", "Nama"},
          std::tuple{"procedure entry", "tindakan", "MASTERTINDAKAN", "Deskripsi"},
          std::tuple{"additional service entry", "layanantambahan", "MASTERLAYANANTAMBAHAN", "Deskripsi"}})
        p.append({nama, entri(modul, QString::fromLatin1(tabel), "Nama", "TxtNama", QString::fromLatin1(isian), kode)});
    p.append({"diagnosis import",
              impor(import_::definisiDiagnosis(), QStringLiteral("MASTERDIAGNOSIS"), "Nama",
                    {QStringLiteral("Kode"), QStringLiteral("Nama")}, {QStringLiteral("D9"), QString()})});
    p.append({"operator dialog",
              {QStringLiteral("MASTERUSER"),
               QStringLiteral("Nama"),
               QStringLiteral("Nama"),
               {QStringLiteral("MASTERUSER")},
               [](FixtureTolak&, const QString& nilai) {
                   auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
                   QVERIFY(w);
                   w->tambahOperator();
                   settings::FrmOperator* d = w->dialogOperator();
                   QVERIFY(d);
                   d->TxtNama->setText(nilai);
                   d->kotak(QStringLiteral("RM"))->setChecked(true);
                   klik(d->CmdSimpan);
               },
               // The dialog knows the column's length.
               QStringLiteral("Nama operator terlalu panjang: paling banyak 5 karakter.")}});
    p.append({"settings: header lines",
              {QStringLiteral("PENGATURAN"),
               QStringLiteral("Nilai2"),
               QStringLiteral("Header baris 2"),
               {QStringLiteral("PENGATURAN")},
               [](FixtureTolak&, const QString& nilai) {
                   auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
                   QVERIFY(w);
                   w->TxtHeader2->setText(nilai);
                   klik(w->CmdHeader);
               }}});
    p.append({"member card: header",
              {QStringLiteral("PENGATURAN"),
               QStringLiteral("Nilai1"),
               QStringLiteral("Header kartu"),
               {QStringLiteral("PENGATURAN")},
               [](FixtureTolak&, const QString& nilai) {
                   backoffice::pasangBackOffice();
                   auto* w = testing::openModule<backoffice::FrmKartuAnggota>(backoffice::kunciKartu(), true);
                   QVERIFY(w);
                   // Stored as it is typed.
                   w->txtHeader()->setPlainText(nilai);
               }}});
    p.append({"cash entry",
              {QStringLiteral("KAS"),
               QStringLiteral("Faktur"),
               QStringLiteral("Faktur Kas"),
               {QStringLiteral("KAS")},
               [](FixtureTolak&, const QString& nilai) {
                   cashbook::FrmKasInput* d = testing::bukaKasMasuk();
                   d->TxtFaktur()->setText(nilai);
                   klik(d->CmdSimpan());
               }}});
    p.append({"desk: queueing",
              {QStringLiteral("REGISTRASIPASIEN"),
               QStringLiteral("Nama"),
               QStringLiteral("Nama"),
               {QStringLiteral("REGISTRASIPASIEN")},
               [](FixtureTolak& f, const QString& nilai) {
                   // The patient's name as stored goes into the queue.
                   f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P7', ?)"), {nilai});
                   core::ModeAutoKode = QStringLiteral("MANUAL");
                   auto* w = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
                   QVERIFY(w);
                   w->TxtKodePasien->setText(QStringLiteral("P7"));
                   w->MenampilkanKonfirmasiPasien();
                   QPointer<visits::KonfirmasiPasien> k = w->konfirmasi();
                   QVERIFY(k);
                   k->setuju();
               }}});
    return p;
}

// A window that stores an amount, its words for one its column cannot hold written out, and
// the amount typed for that: one beyond the column, unless the field's amount fits and only
// what it is summed into does not.
struct PenulisJumlah {
    Penulis penulis;
    QString pesan;
    QString terlaluBesar = QStringLiteral("1e300");
    // The largest amount typed that it stores: 1e250, held as a double just below it, 250
    // digits written out.
    QString dalamKolom = QStringLiteral("1e250");
    // The stored row the window opens on, made first.
    std::function<void(FixtureTolak& f)> siapkan = {};
};

// A dialog's words for an amount too large for its column: the field's caption in the form's
// caption table (a column without one is named so, which no dialog tells).
QString tolakJumlah(const core::NamaIsian& nama, const char* kolom)
{
    const QString k = QString::fromLatin1(kolom);
    return QStringLiteral("     %1 terlalu besar untuk disimpan    ")
        .arg(core::judulIsian(nama, k).value_or(QStringLiteral("(%1 without a caption)").arg(k)));
}

// Every field that stores an amount, in every window that writes one.
QList<std::pair<const char*, PenulisJumlah>> setiapPenulisJumlah()
{
    const QString pasien = QStringLiteral("MASTERPASIEN");
    const QString kunjungan = QStringLiteral("TRANSAKSILAYANAN");
    const QString kas = QStringLiteral("KAS");
    QList<std::pair<const char*, PenulisJumlah>> p;
    p.append({"cash entry",
              {{kas,
                QStringLiteral("Pemasukan"),
                QString(),
                {kas},
                [](FixtureTolak&, const QString& nilai) {
                    cashbook::FrmKasInput* d = testing::bukaKasMasuk();
                    d->TxtJumlah()->setText(nilai);
                    klik(d->CmdSimpan());
                }},
               QStringLiteral("    Isikan jumlah uang    ")}});
    const IsianLain katalogBaru{{"TxtKode", QStringLiteral("B2")}, {"TxtNama", QStringLiteral("Isi")}};
    for (const auto& [nama, modul, tabel] :
         {std::tuple{"examination entry", "pemerikasaanfisik", "MASTERPEMERIKSAANFISIK"},
          std::tuple{"diagnosis entry", "diagnosis", "MASTERDIAGNOSIS"},
          std::tuple{"procedure entry", "tindakan", "MASTERTINDAKAN"},
          std::tuple{"additional service entry", "layanantambahan", "MASTERLAYANANTAMBAHAN"}})
        p.append({nama,
                  {entri(modul, QString::fromLatin1(tabel), "Biaya", "TxtBiaya", QString(), katalogBaru),
                   tolakJumlah(stores::namaIsianKatalog(stores::katalog::Jenis::Tindakan), "Biaya")}});
    p.append({"procedure entry: edit",
              {entri("tindakan", QStringLiteral("MASTERTINDAKAN"), "Biaya", "TxtBiaya", QString(), {}, true),
               tolakJumlah(stores::namaIsianKatalog(stores::katalog::Jenis::Tindakan), "Biaya")}});
    p.append({"new-patient dialog",
              {{pasien,
                QStringLiteral("BiayaRegistrasi"),
                QString(),
                {pasien, kas},
                [](FixtureTolak&, const QString& nilai) {
                    visits::PasienBaru* d = testing::bukaPasienBaru();
                    QVERIFY(d);
                    d->TxtBiayaRegistrasi->setText(nilai);
                    klik(d->CmdSimpan);
                }},
               tolakJumlah(stores::namaIsianPasien(), "BiayaRegistrasi")}});
    const char* const biayaKunjungan[] = {"PemeriksaanFisikBiaya", "DiagNosisBiaya", "TindakanBiaya",
                                          "LayananTambahanBiaya"};
    const char* const isianRM[] = {"TxtPemeriksaanFisikBiaya", "TxtDiagnosisBiaya", "TxtTindakanBiaya",
                                   "TxtLayananTambahanBiaya"};
    for (size_t i = 0; i < 4; ++i) {
        p.append({biayaKunjungan[i],
                  {{kunjungan,
                    QString::fromLatin1(biayaKunjungan[i]),
                    QString(),
                    {kunjungan, kas},
                    [i](FixtureTolak&, const QString& nilai) {
                        visits::CcTransaksi* w = testing::bukaKunjungan(QStringLiteral("Batuk"));
                        QVERIFY(w);
                        w->TxtBiaya[i]->setText(nilai);
                        klik(w->CmdSimpan);
                    }},
                   tolakJumlah(stores::namaIsianKunjungan(), biayaKunjungan[i])}});
        p.append(
            {isianRM[i],
             {entri("rm", kunjungan, biayaKunjungan[i], isianRM[i], QString(), {{"TxtFaktur", QStringLiteral("B2")}}),
              tolakJumlah(stores::namaIsianRekamMedis(), biayaKunjungan[i])}});
    }
    // Four fees that each fit, whose total does not.
    p.append({"visit form: total",
              {{kunjungan,
                QStringLiteral("TotalBiaya"),
                QString(),
                {kunjungan, kas},
                [](FixtureTolak&, const QString& nilai) {
                    visits::CcTransaksi* w = testing::bukaKunjungan(QStringLiteral("Batuk"));
                    QVERIFY(w);
                    for (QLineEdit* biaya : w->TxtBiaya)
                        biaya->setText(nilai);
                    klik(w->CmdSimpan);
                }},
               tolakJumlah(stores::namaIsianKunjungan(), "TotalBiaya"),
               QStringLiteral("9e249"),
               QStringLiteral("2.5e249")}});
    p.append({"medical-record entry: total",
              {entri("rm", kunjungan, "TotalBiaya", "TxtTotalBiaya", QString(), {{"TxtFaktur", QStringLiteral("B2")}}),
               tolakJumlah(stores::namaIsianRekamMedis(), "TotalBiaya")}});
    // A record as another program left it: its other fees are not written, so not refused.
    p.append({"medical-record entry: edit",
              {entri("rm", kunjungan, "TindakanBiaya", "TxtTindakanBiaya", QString(), {}, true),
               tolakJumlah(stores::namaIsianRekamMedis(), "TindakanBiaya"), QStringLiteral("1e300"),
               QStringLiteral("1e250"), [](FixtureTolak& f) {
                   f.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, "
                                        "PemeriksaanFisikBiaya, TotalBiaya) "
                                        "VALUES ('RM-1', '2026-01-05 00:00:00', 'P001', '1e308', '1e400')"));
               }}});
    const auto imporJumlah = [](const import_::DefinisiImport& def, const QString& tabel, const char* kolom,
                                const QStringList& kepala, const QStringList& baris) {
        return PenulisJumlah{impor(def, tabel, kolom, kepala, baris),
                             QString::fromLatin1(kolom) + QStringLiteral(" terlalu besar untuk disimpan")};
    };
    p.append({"patient import",
              imporJumlah(import_::definisiPasien(), pasien, "BiayaRegistrasi",
                          {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("BiayaRegistrasi")},
                          {QStringLiteral("P8"), QStringLiteral("Citra"), QString()})});
    PenulisJumlah harga = imporJumlah(import_::definisiDiagnosis(), QStringLiteral("MASTERDIAGNOSIS"), "Harga",
                                      {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Harga")},
                                      {QStringLiteral("D9"), QStringLiteral("Isi"), QString()});
    harga.penulis.kolom = QStringLiteral("Biaya"); // the sheet's "Harga"
    p.append({"diagnosis import", harga});
    for (const char* kolom : {"RegistrasiBiaya", "AnamnesaBiaya", "PemeriksaanFisikBiaya", "DiagNosisBiaya",
                              "TindakanBiaya", "LayananTambahanBiaya", "TotalBiaya"})
        p.append({kolom,
                  imporJumlah(import_::definisiRekamMedik(), kunjungan, kolom,
                              {QStringLiteral("Faktur"), QStringLiteral("PasienKode"), QString::fromLatin1(kolom)},
                              {QStringLiteral("TRS9"), QStringLiteral("P001"), QString()})});
    return p;
}

} // namespace

Q_DECLARE_METATYPE(Penulis)
Q_DECLARE_METATYPE(PenulisJumlah)
Q_DECLARE_METATYPE(Tolakan)

class TestIsianDitolak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::pasangModul(); }

    void cleanup() { testing::tutupSemua(); }

    void everyWriterNamesTheField_data()
    {
        testing::kolomUjung();
        QTest::addColumn<Penulis>("penulis");
        QTest::addColumn<Tolakan>("tolakan");
        for (Ujung ujung : testing::semuaUjung)
            for (const auto& [nama, penulis] : setiapPenulis())
                for (const auto& [tolakan, judul] :
                     {std::pair{Tolakan::Panjang, "too long"}, std::pair{Tolakan::Huruf, "emoji"}})
                    testing::barisUjung(
                        ujung, qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(nama), QLatin1String(judul))))
                        << penulis << tolakan;
    }
    void everyWriterNamesTheField()
    {
        QFETCH(Penulis, penulis);
        QFETCH(Tolakan, tolakan);
        FIXTURE_UJUNG(FixtureTolak, f);
        const bool server = f.ujung() == Ujung::Server;
        if (server) {
            // An older database's column: narrower than the program makes it, or in utf8mb3.
            f.sql(QStringLiteral("ALTER TABLE %1 MODIFY %2 %3")
                      .arg(penulis.tabel, penulis.kolom,
                           tolakan == Tolakan::Panjang ? QStringLiteral("VARCHAR(5)")
                                                       : QStringLiteral("VARCHAR(250) CHARACTER SET utf8mb3")));
        }
        const QList<QStringList> sebelum = f.isiTabel(penulis.tabelTetap);
        const QString nilai = nilaiUntuk(tolakan);
        penulis.simpan(f, nilai);
        testing::settle();

        const QString pesan = f.semuaPesan();
        if (!server) {
            QVERIFY2(!pesan.contains(QStringLiteral("Isian")), qPrintable(pesan));
            QVERIFY2(f.nilai(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(penulis.tabel, penulis.kolom),
                             {nilai})
                             .toInt()
                         > 0,
                     qPrintable(pesan));
            return;
        }
        const QString diharapkan = tolakan == Tolakan::Huruf
            ? core::DatabaseError::characterNotHeldMessage(penulis.isian)
            : penulis.pesanPanjang.isEmpty() ? core::DatabaseError::tooLongMessage(penulis.isian)
                                             : penulis.pesanPanjang;
        QVERIFY2(pesan.contains(diharapkan), qPrintable(pesan));
        QVERIFY2(!pesan.contains(QStringLiteral("Perintah database tidak dapat dijalankan")), qPrintable(pesan));
        QCOMPARE(f.isiTabel(penulis.tabelTetap), sebelum);
    }

    // An amount is stored written out in full in a column of 250 characters. Beyond it ("1e300",
    // 301 digits written out; the fees of a visit whose total is), every window refuses the
    // save with its own words, naming the field, and stores nothing, on either back-end. Before,
    // the file stored the 301 digits, which a list then showed as "1e+300" and summed to
    // infinity with another such row; the server refused it as a value too long.
    void everyAmountBeyondItsColumnIsRefused_data()
    {
        testing::kolomUjung();
        QTest::addColumn<PenulisJumlah>("penulis");
        for (Ujung ujung : testing::semuaUjung)
            for (const auto& [nama, penulis] : setiapPenulisJumlah())
                testing::barisUjung(ujung, nama) << penulis;
    }
    void everyAmountBeyondItsColumnIsRefused()
    {
        QFETCH(PenulisJumlah, penulis);
        FIXTURE_UJUNG(FixtureTolak, f);
        if (penulis.siapkan)
            penulis.siapkan(f);
        const QList<QStringList> sebelum = f.isiTabel(penulis.penulis.tabelTetap);
        penulis.penulis.simpan(f, penulis.terlaluBesar);
        testing::settle();
        QVERIFY2(f.semuaPesan().contains(penulis.pesan), qPrintable(f.semuaPesan()));
        QCOMPARE(f.isiTabel(penulis.penulis.tabelTetap), sebelum);
    }

    // The largest amount its column holds written out (250 digits) is stored as before, by
    // every window, on either back-end.
    void everyAmountWithinItsColumnIsStored_data() { everyAmountBeyondItsColumnIsRefused_data(); }
    void everyAmountWithinItsColumnIsStored()
    {
        QFETCH(PenulisJumlah, penulis);
        FIXTURE_UJUNG(FixtureTolak, f);
        const Penulis& p = penulis.penulis;
        if (penulis.siapkan)
            penulis.siapkan(f);
        p.simpan(f, penulis.dalamKolom);
        testing::settle();
        const QString pesan = f.semuaPesan();
        QVERIFY2(!pesan.contains(penulis.pesan), qPrintable(pesan));
        bool tersimpan = false;
        for (const QVariantList& r :
             core::Koneksi().query(QStringLiteral("SELECT %1 FROM %2").arg(p.kolom, p.tabel)).data) {
            const QString t = r.value(0).toString();
            tersimpan = tersimpan || (core::angkaBiaya(t) >= 9e249 && t.size() <= core::kTextLimit);
        }
        QVERIFY2(tersimpan, qPrintable(pesan));
    }
};

QTEST_MAIN(TestIsianDitolak)
#include "test_isianditolak.moc"
