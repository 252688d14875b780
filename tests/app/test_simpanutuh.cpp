// Every form that edits a stored row, opened as the operator opens it on a row as other programs
// leave them (texts longer than their fields, CR LF, bare LF and lone CR, tabs, other scripts and
// emoji, dates with a time of day or in another form, zero dates, amounts in other forms, odd
// rights values, photographs, NULLs), on both back-ends:
// - saved without a change, the row stays byte-equal (the medical-record entry dates the entry
//   on the day of the save, as its design asks: that column alone is written);
// - each field that writes a column (those out of sight too), changed with the keys, is written,
//   and only its column: a text field as the operator left it, every character and line break
//   the operator did not type as stored.
// A field a form failed to note would count as changed: the unchanged save finds its column
// written over.
// And with another desk's save into the row while the form is open (the member card's header
// too, which stores as it is typed): a save goes through over another desk's change to columns
// it does not write, and both changes stay; it is refused, with the form's words and nothing
// written, once a column it writes was changed meanwhile or the row is gone.

#include "app/mulai.h"
#include "backoffice/frmkartuanggota.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "shell/hakakses.h"
#include "stores/namaisian.h"
#include "support/databasefixture.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

using namespace kliniva;
using testing::Ujung;

namespace {

// How a field is changed and what its column then holds.
enum class Jenis {
    Teks,    // its last character taken out and "x" typed (an empty one: "x"): the text so left
    Angka,   // its last character taken out and "7" typed: the amount the field then shows
    Tanggal, // another date chosen
    Centang, // ticked or unticked: the stored form of the right
    Sandi,   // a password typed in both boxes: another stored password
};

struct Isian {
    const char* nama;  // the field's object name
    const char* kolom; // its column
    Jenis jenis = Jenis::Teks;
};

// A text as other programs leave it, `n` UTF-16 units long and ending in a plain letter: tabs,
// other scripts, emoji.
QString teksAneh(int n)
{
    const QString pola = QStringLiteral("Siti\tسلام 王小明 😀 Ñandú ");
    QString t;
    for (qsizetype i = 0; t.size() < n - 1; i = (i + 1) % pola.size()) {
        if (pola.at(i).isHighSurrogate()) {
            if (t.size() + 2 > n - 1)
                break;
            t += pola.mid(i, 2);
            ++i;
        } else {
            t += pola.at(i);
        }
    }
    while (t.size() < n - 1)
        t += QLatin1Char('a');
    return t + QLatin1Char('z');
}

// A text of several lines, `n` UTF-16 units long, its lines ended by turns by each of
// `pemisah`, its last line ending in a plain letter.
QString teksBaris(int n, const QStringList& pemisah)
{
    QString t;
    for (int i = 0; t.size() < n; ++i)
        t += QStringLiteral("Baris %1\tسلام 😀 Jl. Mawar").arg(i) + pemisah.at(i % pemisah.size());
    // Cut where no character of two units and no CR LF is split, then filled up with letters.
    qsizetype akhir = n - 1;
    while (
        akhir > 0
        && (t.at(akhir).isLowSurrogate() || (t.at(akhir) == QLatin1Char('\n') && t.at(akhir - 1) == QLatin1Char('\r'))))
        --akhir;
    t.truncate(akhir);
    while (t.size() < n)
        t += QLatin1Char('a');
    return t;
}

const QStringList kCampur{QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};

// One form: the row it edits (its table holds no other), how it is opened on the row and saved,
// and its fields.
struct Bentuk {
    const char* nama;
    QString tabel;
    // Stores the row; `panjang`: how long the long texts of text(250) columns are.
    std::function<void(testing::DatabaseFixture& f, bool server, int panjang)> isi;
    // Opens the form on the row: the dialog, or the window the fields are in.
    std::function<QWidget*()> buka;
    std::function<void(QWidget* bentuk)> simpan;
    QList<Isian> isian;
    // Columns every save writes, changed or not: the medical-record entry dates the entry anew.
    QStringList selalu;
    // The key column among the fields' columns; empty when no field shows the key.
    QString kunci;
    // What the form tells when its save is refused: a column it writes changed meanwhile (then
    // naming the field by its caption in `namaIsian`), and the row gone meanwhile.
    QString berubah, hilang;
    core::NamaIsian namaIsian;
    // Columns of the row that no field shows, and what another desk stores there meanwhile.
    QList<QPair<QString, QVariant>> lain;
    // The save tells nothing when it goes through (a box that stores as it is typed).
    bool diam = false;
};

// The words of a form refusing a save over `apa` changed elsewhere meanwhile.
QString pesanBerubah(const char* apa)
{
    return QLatin1String(apa)
        + QStringLiteral(" sudah diubah di tempat lain sejak dibuka. Tutup lalu buka kembali untuk mengedit.");
}

QWidget* dialogTampil(const QString& nama)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nama)
            return w;
    return nullptr;
}

void klik(QWidget* bentuk, const char* tombol)
{
    auto* t = bentuk->findChild<controls::TombolKilau*>(QLatin1String(tombol));
    QVERIFY2(t && !t->isHidden(), tombol);
    QMetaObject::invokeMethod(t, "Click");
}

// A list window's edit dialog named `dialog`, opened on the list's one row.
std::function<QWidget*()> bukaDaftar(const char* kunci, const char* dialog)
{
    return [kunci, dialog]() -> QWidget* {
        auto* w = testing::openModule<listwindow::JendelaMaster>(QLatin1String(kunci));
        if (!w)
            return nullptr;
        testing::settle();
        w->edit();
        testing::settle();
        return dialogTampil(QLatin1String(dialog));
    };
}

void simpanDialog(QWidget* d)
{
    klik(d, "CmdSimpanEdit");
}

void isiPasien(testing::DatabaseFixture& f, bool server, int panjang)
{
    f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, Alergi, Umur, Kelamin, LahirTempat, "
                         "LahirTanggal, Telpon, Pekerjaan, StatusNikah, GolonganDarah, Keterangan, TanggalRegistrasi, "
                         "BiayaRegistrasi) VALUES ('P1', ?, ?, ?, NULL, 'perempuan ', ?, '1990-04-05 13:45:00', "
                         "NULL, '', 'Menikah', NULL, ?, ?, 'Rp 25.000')"),
          {teksAneh(panjang), teksBaris(10000, {QStringLiteral("\n")}),
           teksBaris(panjang, {QStringLiteral("\r\n"), QStringLiteral("\n")}), teksAneh(panjang),
           teksBaris(3000, kCampur), server ? QStringLiteral("0000-00-00 00:00:00") : QStringLiteral("15/12/2026")});
}

Bentuk pasien()
{
    return {"patient",
            QStringLiteral("MASTERPASIEN"),
            isiPasien,
            bukaDaftar("pasien", "AaPasienInput"),
            simpanDialog,
            {{"TxtKode", "Kode"},
             {"TxtNama", "Nama"},
             {"TxtAlamat", "Alamat"},
             {"TxtAlergi", "Alergi"},
             {"TxtUmur", "Umur"},
             {"TxtKelamin", "Kelamin"},
             {"TxtLahirTempat", "LahirTempat"},
             {"TxtLahirTanggal", "LahirTanggal", Jenis::Tanggal},
             {"TxtTelpon", "Telpon"},
             {"TxtPekerjaan", "Pekerjaan"},
             {"TxtStatusNikah", "StatusNikah"},
             {"TxtGolonganDarah", "GolonganDarah"},
             {"TxtKeterangan", "Keterangan"},
             {"TxtTanggalRegistrasi", "TanggalRegistrasi", Jenis::Tanggal}},
            {},
            QStringLiteral("Kode"),
            pesanBerubah("Data pasien ini"),
            QStringLiteral("Data pasien yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah)."),
            stores::namaIsianPasien(),
            {{QStringLiteral("BiayaRegistrasi"), QStringLiteral("Rp 1")}}};
}

Bentuk katalog(const char* nama, const char* kunci, const char* tabel, const char* dialog)
{
    const bool dx = QLatin1String(tabel) == QLatin1String("MASTERDIAGNOSIS");
    QList<Isian> isian{{"TxtKode", "Kode"}, {"TxtNama", "Nama"}, {"TxtBiaya", "Biaya", Jenis::Angka}};
    if (dx)
        isian << Isian{"TxtKeterangan", "Keterangan"} << Isian{"TxtKategori", "Kategori"};
    return {nama,
            QLatin1String(tabel),
            [tabel, dx](testing::DatabaseFixture& f, bool, int panjang) {
                if (dx)
                    f.sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Biaya, Kategori) "
                                         "VALUES ('K1', ?, NULL, '1.500,00', ?)"),
                          {teksBaris(3000, kCampur), teksAneh(panjang)});
                else
                    f.sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES ('K1', ?, ' 7 500 ')")
                              .arg(QLatin1String(tabel)),
                          {teksBaris(3000, kCampur)});
            },
            bukaDaftar(kunci, dialog),
            simpanDialog,
            isian,
            {},
            QStringLiteral("Kode"),
            pesanBerubah("Data ini"),
            QStringLiteral("Data yang diedit tidak ditemukan lagi (sudah dihapus atau kodenya diubah)."),
            stores::namaIsianKatalog(dx ? stores::katalog::Jenis::Diagnosis : stores::katalog::Jenis::Tindakan),
            {}};
}

Bentuk rekamMedis()
{
    return {"medical record",
            QStringLiteral("TRANSAKSILAYANAN"),
            [](testing::DatabaseFixture& f, bool server, int panjang) {
                f.sql(QStringLiteral(
                          "INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, RegistrasiBiaya, "
                          "AnamnesaKode, AnamnesaNama, AnamnesaBiaya, PemeriksaanFisikNama, PemeriksaanFisikKode, "
                          "PemeriksaanFisikBiaya, DiagNosisKode, DiagnosisNama, DiagNosisBiaya, TindakanKode, "
                          "TindakanNama, TindakanBiaya, LayananTambahanKode, LayananTambahanNama, "
                          "LayananTambahanBiaya, Catatan, TotalBiaya, Keterangan, Foto1, Foto2, Foto3, Foto4) VALUES "
                          "('T1', ?, ' P1 ', ?, 'Rp 25.000', 'A1', ?, '1.500,00', ?, 'PF1', '1.500,00', NULL, ?, "
                          "'Rp 5000', '', NULL, ' 7 500 ', 'LT1', ?, NULL, ?, '1e3', ?, ?, NULL, ?, ?)"),
                      {server ? QStringLiteral("2026-12-01 09:30:00") : QStringLiteral("01/12/2026"), teksAneh(panjang),
                       teksBaris(500, kCampur), teksBaris(10000, {QStringLiteral("\n")}), teksAneh(600),
                       QStringLiteral("tambahan\rsaja"), teksBaris(2000, {QStringLiteral("\r\n")}),
                       teksBaris(300, {QStringLiteral("\r\n"), QStringLiteral("\n")}),
                       QByteArray("\xff\xd8 bukan jpeg"), QByteArray(3000, '\x07'), QByteArray("")});
            },
            bukaDaftar("rm", "AaRMInput"),
            simpanDialog,
            {{"TxtFaktur", "Faktur"},
             {"TxtPasienKode", "PasienKode"},
             {"TxtPasienNama", "PasienNama"},
             {"TxtAnamnesaNama", "AnamnesaNama"},
             {"TxtPemeriksaanFisikNama", "PemeriksaanFisikNama"},
             {"TxtPemeriksaanFisikBiaya", "PemeriksaanFisikBiaya", Jenis::Angka},
             {"TxtDiagnosisNama", "DiagnosisNama"},
             {"TxtDiagnosisBiaya", "DiagNosisBiaya", Jenis::Angka},
             {"TxtTindakanNama", "TindakanNama"},
             {"TxtTindakanBiaya", "TindakanBiaya", Jenis::Angka},
             {"TxtLayananTambahanNama", "LayananTambahanNama"},
             {"TxtLayananTambahanBiaya", "LayananTambahanBiaya", Jenis::Angka},
             {"TxtCatatan", "Catatan"},
             {"TxtTotalBiaya", "TotalBiaya", Jenis::Angka},
             {"TxtKeterangan", "Keterangan"}},
            {QStringLiteral("Tanggal")},
            QStringLiteral("Faktur"),
            pesanBerubah("Data rekam medis ini"),
            QStringLiteral("Data rekam medis yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah)."),
            stores::namaIsianRekamMedis(),
            {{QStringLiteral("AnamnesaKode"), QStringLiteral("meja 1")},
             {QStringLiteral("Foto1"), QByteArray("foto dari meja 1")},
             {QStringLiteral("Foto3"), QVariant(QMetaType::fromType<QByteArray>())}}};
}

Bentuk operatorDialog()
{
    QList<Isian> isian{{"TxtNama", "Nama"}, {"TxtPassword1", "Password", Jenis::Sandi}};
    for (const settings::KotakHak& k : settings::kotakHak())
        isian << Isian{k.nama, k.kolom, Jenis::Centang};
    return {"operator",
            QStringLiteral("MASTERUSER"),
            [](testing::DatabaseFixture& f, bool, int) {
                // Rights in the forms other programs store them, by turns.
                const QVariant bentuk[] = {
                    QStringLiteral("True"),  QStringLiteral("Ya"), QStringLiteral("-1"),    QVariant(),
                    QStringLiteral("False"), QStringLiteral("1"),  QStringLiteral("true "), QStringLiteral("")};
                QStringList kolom{QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Alamat"),
                                  QStringLiteral("telpon"), QStringLiteral("Password")};
                QVariantList nilai{QStringLiteral("K-01"), QStringLiteral("Ani"), QStringLiteral("Jl. Mawar\r\nno. 2"),
                                   QVariant(), QStringLiteral("bukan hash")};
                int i = 0;
                for (const settings::KotakHak& k : settings::kotakHak()) {
                    kolom << QLatin1String(k.kolom);
                    nilai << bentuk[i++ % 8];
                }
                f.sql(QStringLiteral("INSERT INTO MASTERUSER (%1) VALUES (%2)")
                          .arg(kolom.join(QStringLiteral(", ")),
                               QStringList(kolom.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                      nilai);
            },
            []() -> QWidget* {
                auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
                if (!w)
                    return nullptr;
                testing::settle();
                w->editOperator();
                testing::settle();
                return w->dialogOperator();
            },
            simpanDialog,
            isian,
            {},
            QStringLiteral("Nama"),
            pesanBerubah("Data operator ini"),
            QStringLiteral("Data operator yang diedit tidak ditemukan lagi (sudah dihapus atau namanya diubah)."),
            stores::namaIsianPengguna(),
            {{QStringLiteral("Kode"), QStringLiteral("meja 1")}, {QStringLiteral("Alamat"), QVariant()}}};
}

Bentuk header()
{
    return {"header lines",
            QStringLiteral("PENGATURAN"),
            [](testing::DatabaseFixture& f, bool, int panjang) {
                f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3, Nilai4, Nilai11, Nilai12, "
                                     "Nilai13, Nilai20) VALUES ('Header', ?, NULL, ?, 'tetap', ?, '', ?, ?)"),
                      {QStringLiteral("Klinik\tSehat 😀\r\nCabang 2"), teksAneh(panjang),
                       QStringLiteral("Terima\rkasih"), QStringLiteral("سلام عليكم"), teksAneh(panjang)});
            },
            []() -> QWidget* {
                auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
                testing::settle();
                return w;
            },
            [](QWidget* w) { klik(w, "CmdHeader"); },
            {{"TxtHeader1", "Nilai1"},
             {"TxtHeader2", "Nilai2"},
             {"TxtHeader3", "Nilai3"},
             {"TxtFooter1", "Nilai11"},
             {"TxtFooter2", "Nilai12"},
             {"TxtFooter3", "Nilai13"}},
            {},
            {},
            pesanBerubah("Pengaturan Header, Footer struk nota ini"),
            // The row is made by a save into no row: one taken away meanwhile counts as changed.
            pesanBerubah("Pengaturan Header, Footer struk nota ini"),
            stores::namaIsianPengaturan(stores::BarisPengaturan::Header),
            {{QStringLiteral("Nilai4"), QStringLiteral("meja 1")}}};
}

// The member card's header, stored as it is typed: each keystroke is its save.
Bentuk kartu()
{
    return {"member card header",
            QStringLiteral("PENGATURAN"),
            [](testing::DatabaseFixture& f, bool, int) {
                f.sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2) VALUES ('Kartu', ?, 'tetap')"),
                      {QStringLiteral("SMA 1\r\nJl. Mawar 😀 no. 2")});
            },
            []() -> QWidget* {
                auto* w = testing::openModule<backoffice::FrmKartuAnggota>(QStringLiteral("kartu"));
                if (!w)
                    return nullptr;
                testing::settle();
                // The box has no name of its own: the walk finds its fields by name.
                w->txtHeader()->setObjectName(QStringLiteral("txtHeader"));
                return w;
            },
            [](QWidget*) {},
            {{"txtHeader", "Nilai1"}},
            {},
            {},
            pesanBerubah("Header kartu ini"),
            // The row taken away meanwhile is a header emptied there.
            pesanBerubah("Header kartu ini") + QStringLiteral("\nIsian yang diubah di tempat lain: \"Header kartu\"."),
            stores::namaIsianPengaturan(stores::BarisPengaturan::Kartu),
            {{QStringLiteral("Nilai2"), QStringLiteral("meja 1")}},
            true};
}

QList<Bentuk> semuaBentuk()
{
    return {pasien(),
            katalog("examination", "pemerikasaanfisik", "MASTERPEMERIKSAANFISIK", "AaPemeriksaanFisikInput"),
            katalog("diagnosis", "diagnosis", "MASTERDIAGNOSIS", "AaDiagnosisInput"),
            katalog("procedure", "tindakan", "MASTERTINDAKAN", "AaTindakanInput"),
            katalog("additional service", "layanantambahan", "MASTERLAYANANTAMBAHAN", "AaLayananTambahanInput"),
            rekamMedis(),
            operatorDialog(),
            header()};
}

// Every form whose save writes over a row it read: the forms above and the member card's header.
QList<Bentuk> bentukBersama()
{
    return semuaBentuk() << kartu();
}

// Each column of the table's one row as its stored bytes: the kind and the hexadecimal bytes.
QMap<QString, QString> isiTersimpan(const QString& tabel)
{
    core::Database& db = core::Koneksi();
    const bool server = db.backend() == core::Backend::MariaDB;
    const core::Rows semua = db.query(QStringLiteral("SELECT * FROM %1").arg(tabel));
    QStringList ekspresi;
    for (const QString& k : semua.columns)
        ekspresi << (server ? QStringLiteral("CONCAT(IF(%1 IS NULL, 'null', 'nilai'), ':', IFNULL(HEX(%1), ''))")
                            : QStringLiteral("typeof(%1) || ':' || hex(%1)"))
                        .arg(k);
    const core::Rows r = db.query(QStringLiteral("SELECT %1 FROM %2").arg(ekspresi.join(QStringLiteral(", ")), tabel));
    QMap<QString, QString> out;
    if (r.size() != 1)
        return out;
    for (int c = 0; c < semua.columns.size(); ++c)
        out.insert(semua.columns.at(c).toLower(), r.value(0, c).toString());
    return out;
}

// The columns whose bytes differ, but those in `kecuali`.
QStringList bedanya(const QMap<QString, QString>& a, const QMap<QString, QString>& b, const QStringList& kecuali)
{
    QStringList beda;
    for (auto it = a.cbegin(); it != a.cend(); ++it)
        if (!kecuali.contains(it.key(), Qt::CaseInsensitive) && b.value(it.key()) != it.value())
            beda << it.key();
    if (a.size() != b.size())
        beda << QStringLiteral("(%1 columns, then %2)").arg(a.size()).arg(b.size());
    return beda;
}

QVariant nilaiKolom(const QString& tabel, const QString& kolom)
{
    return core::Koneksi().query(QStringLiteral("SELECT %1 FROM %2").arg(kolom, tabel)).value(0, 0);
}

QWidget* penerimaKetikan(QWidget* isian)
{
    auto* c = qobject_cast<QComboBox*>(isian);
    return c ? c->lineEdit() : isian;
}

// Takes out the last character the text field shows, as the operator does with the keys: End
// (Ctrl+End in a box of several lines), then Backspace.
void hapusAkhir(QWidget* isian)
{
    isian->setFocus();
    QWidget* ke = penerimaKetikan(isian);
    QTest::keyClick(ke, Qt::Key_End, qobject_cast<QPlainTextEdit*>(isian) ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClick(ke, Qt::Key_Backspace);
}

// Changes the field `isian` of the form `d` as the operator does (see Jenis); what its column
// should then hold, the column holding `lama` before (nothing for a password: any other
// stored one).
QVariant ubahIsian(QWidget* d, QWidget* isian, const Isian& is, const QVariant& lama)
{
    switch (is.jenis) {
    case Jenis::Teks:
    case Jenis::Angka: {
        const bool angka = is.jenis == Jenis::Angka;
        hapusAkhir(isian);
        QTest::keyClicks(penerimaKetikan(isian), angka ? QStringLiteral("7") : QStringLiteral("x"));
        if (angka)
            return core::teksBiaya(qobject_cast<QLineEdit*>(isian)->text());
        return (lama.isNull() ? QString() : lama.toString().chopped(1)) + QLatin1Char('x');
    }
    case Jenis::Tanggal:
        qobject_cast<QDateEdit*>(isian)->setDate(QDate(2001, 2, 3));
        return QDate(2001, 2, 3);
    case Jenis::Centang: {
        auto* c = qobject_cast<QCheckBox*>(isian);
        c->click();
        return c->isChecked() ? shell::NilaiHakBenar() : shell::NilaiHakSalah();
    }
    case Jenis::Sandi:
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TxtPassword1")), QStringLiteral("rahasia"));
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TxtPassword2")), QStringLiteral("rahasia"));
        break;
    }
    return {};
}

// What is wrong with `baru`, the column of the field `is` after its save, the column holding
// `lama` before and the change made `harap` of it (ubahIsian); empty when nothing.
QString salahDitulis(const Isian& is, const QVariant& baru, const QVariant& lama, const QVariant& harap)
{
    if (is.jenis == Jenis::Tanggal)
        return core::fromDbDateTime(baru).date() == harap.toDate() ? QString() : baru.toString();
    if (is.jenis == Jenis::Sandi)
        return !baru.toString().isEmpty() && baru != lama ? QString() : QStringLiteral("password kept");
    if (baru.toString() != harap.toString())
        return QStringLiteral("stored %1 characters \"%2\", not %3 characters \"%4\"")
            .arg(baru.toString().size())
            .arg(baru.toString().right(40))
            .arg(harap.toString().size())
            .arg(harap.toString().right(40));
    return {};
}

// The texts of the messages shown since there were `sebelum`.
QStringList pesanSejak(const testing::DatabaseFixture& f, size_t sebelum)
{
    const auto& m = f.platform.messages.shown;
    QStringList teks;
    for (size_t i = sebelum; i < m.size(); ++i)
        teks << m[i].text;
    return teks;
}

// The save's one message: its success (`diam`: no message at all). Empty when it was so, else
// what was shown.
QString hanyaBerhasil(const testing::DatabaseFixture& f, size_t sebelum, bool diam = false)
{
    const auto& m = f.platform.messages.shown;
    if (diam ? m.size() == sebelum : m.size() == sebelum + 1 && m.back().style == platform::StyleInformation)
        return {};
    return QStringLiteral("messages: ") + pesanSejak(f, sebelum).join(QStringLiteral(" | "));
}

// What another desk stores meanwhile in the column of the field `is`, holding `lama`: the key in
// other letters (the same row to a lookup by its key, another value to a comparison), another
// date, any other text elsewhere.
QVariant nilaiMejaLain(const Bentuk& b, const Isian& is, const QVariant& lama)
{
    if (!b.kunci.isEmpty() && b.kunci == QLatin1String(is.kolom))
        return lama.toString().toLower();
    if (is.jenis == Jenis::Tanggal)
        return QDate(2011, 11, 11);
    return QStringLiteral("meja 1");
}

// What the form `b` tells when its save is refused over its column `kolom`, changed meanwhile:
// its words, then the field named by its caption; a column without one is named so, which no
// form tells.
QString ditolakKarena(const Bentuk& b, const QString& kolom)
{
    return b.berubah
        + QStringLiteral("\nIsian yang diubah di tempat lain: \"%1\".")
              .arg(core::judulIsian(b.namaIsian, kolom).value_or(QStringLiteral("(%1 without a caption)").arg(kolom)));
}

// What desk 1 stores for `nilai`, a value desk 2 writes, in another form the database may
// hold it in: a date as text without its time of day, a right ticked as -1 and one not given
// as no value. None where the value has no other form (a text, an amount).
QVariant bentukLain(Jenis jenis, const QVariant& nilai)
{
    if (jenis == Jenis::Tanggal)
        return core::fromDbDateTime(nilai).date().toString(QStringLiteral("yyyy-MM-dd"));
    if (jenis == Jenis::Centang)
        return shell::HakBenar(nilai) ? QVariant(QStringLiteral("-1")) : QVariant(QMetaType::fromType<QString>());
    return {};
}

// Another desk's write of `nilai` into the columns `kolom` of the table's one row.
void tulisMejaLain(core::Database& lain, const QString& tabel, const QStringList& kolom, const QVariantList& nilai)
{
    QStringList set;
    for (const QString& k : kolom)
        set << k + QStringLiteral(" = ?");
    lain.execute(QStringLiteral("UPDATE %1 SET %2").arg(tabel, set.join(QStringLiteral(", "))), nilai);
}

void tutupJendela()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
}

// Closes every window, the main window too, between two openings of a form in one test: the
// main window's close puts the build's back-end back, and a fixture on the server keeps its own.
void tutupSemua()
{
    tutupJendela();
    const QString jenis = core::identitas.JenisDatabase;
    testing::closeMainWindow();
    core::identitas.JenisDatabase = jenis;
}

} // namespace

Q_DECLARE_METATYPE(Bentuk)

class TestSimpanUtuh : public QObject {
    Q_OBJECT

    // A row of data per form of `semua` (by its place there) and back-end.
    static void barisBentuk(const QList<Bentuk>& semua)
    {
        testing::kolomUjung();
        QTest::addColumn<int>("bentuk");
        for (const Ujung u : testing::semuaUjung)
            for (int i = 0; i < semua.size(); ++i)
                testing::barisUjung(u, semua.at(i).nama) << i;
    }

private slots:
    void initTestCase() { app::pasangModul(); }
    void cleanup()
    {
        tutupJendela();
        testing::closeMainWindow();
    }

    void unchangedSaveKeepsTheRow_data() { barisBentuk(semuaBentuk()); }
    void unchangedSaveKeepsTheRow()
    {
        QFETCH(int, bentuk);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const Bentuk b = semuaBentuk().at(bentuk);
        const bool server = f.ujung() == Ujung::Server;
        // Longer than the fields where the column holds it: the file holds any length, the
        // server's text columns their 250 characters.
        b.isi(f, server, server ? 249 : 300);
        const auto sebelum = isiTersimpan(b.tabel);
        QVERIFY(!sebelum.isEmpty());
        f.platform.clock.current = QDateTime(QDate(2027, 3, 9), QTime(10, 0));

        QWidget* d = b.buka();
        QVERIFY(d);
        const size_t pesan = f.platform.messages.shown.size();
        b.simpan(d);
        testing::settle();
        const QString berhasil = hanyaBerhasil(f, pesan);
        QVERIFY2(berhasil.isEmpty(), qPrintable(berhasil));
        const auto sesudah = isiTersimpan(b.tabel);
        const QStringList beda = bedanya(sebelum, sesudah, b.selalu);
        QVERIFY2(beda.isEmpty(), qPrintable(QStringLiteral("written over: ") + beda.join(QStringLiteral(", "))));
        for (const QString& k : b.selalu)
            QCOMPARE(core::fromDbDateTime(nilaiKolom(b.tabel, k)).date(), QDate(2027, 3, 9));
    }

    void changedFieldIsWritten_data() { barisBentuk(semuaBentuk()); }
    void changedFieldIsWritten()
    {
        QFETCH(int, bentuk);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const Bentuk b = semuaBentuk().at(bentuk);
        const bool server = f.ujung() == Ujung::Server;
        QStringList gagal;
        for (const Isian& is : b.isian) {
            const QString kolom = QLatin1String(is.kolom);
            f.sql(QStringLiteral("DELETE FROM %1").arg(b.tabel));
            // Texts of text(250) columns within what the column holds, so that a field changed
            // still fits; the memos as long as before.
            b.isi(f, server, 249);
            const auto sebelum = isiTersimpan(b.tabel);
            const QVariant lama = nilaiKolom(b.tabel, kolom);

            QWidget* d = b.buka();
            QVERIFY2(d, is.nama);
            QWidget* isian = d->findChild<QWidget*>(QLatin1String(is.nama));
            QVERIFY2(isian, is.nama);
            const QVariant harap = ubahIsian(d, isian, is, lama);
            const size_t pesan = f.platform.messages.shown.size();
            b.simpan(d);
            testing::settle();
            const QString berhasil = hanyaBerhasil(f, pesan);
            const auto sesudah = isiTersimpan(b.tabel);
            const QVariant baru = nilaiKolom(b.tabel, kolom);
            const QStringList beda = bedanya(sebelum, sesudah, b.selalu + QStringList{kolom});
            tutupSemua();

            QString salah;
            if (!berhasil.isEmpty())
                salah = berhasil;
            else if (!beda.isEmpty())
                salah = QStringLiteral("also written: ") + beda.join(QStringLiteral(", "));
            else
                salah = salahDitulis(is, baru, lama, harap);
            if (!salah.isEmpty())
                gagal << QLatin1String(is.nama) + QStringLiteral(": ") + salah;
        }
        QVERIFY2(gagal.isEmpty(), qPrintable(gagal.join(QLatin1Char('\n'))));
    }

    // Two desks on one row: desk 2's form is open on it while desk 1 saves into it. Each field
    // in turn changed by desk 2: with desk 1's change in every other column (the key in other
    // letters too, and columns no field shows), the save goes through and both changes stay;
    // with desk 1's change in that field's own column (a key in other letters, which still
    // finds the row), it is refused with the form's words naming the field by its caption, and
    // nothing is written (a right, ticked or not, goes through: desk 1's change is then either
    // what desk 2 writes or none); with desk 1 having stored there just what desk 2 writes, also in
    // another form (a date as text without its time, a right ticked as -1 or not given as no
    // value), it goes through. Desk 1's change to a column every save writes refuses it too,
    // naming the field by its caption, unless desk 1 stored there what every save writes (the
    // day's date of a save at each desk, as a date or as text); the row gone is told, and
    // nothing is made.
    void otherDeskMeanwhile_data() { barisBentuk(bentukBersama()); }
    void otherDeskMeanwhile()
    {
        QFETCH(int, bentuk);
        FIXTURE_UJUNG(testing::DatabaseFixture, f);
        const Bentuk b = bentukBersama().at(bentuk);
        const bool server = f.ujung() == Ujung::Server;
        f.platform.clock.current = QDateTime(QDate(2027, 3, 9), QTime(10, 0));
        const std::unique_ptr<core::Database> meja1 = f.sambunganLain();
        QStringList gagal;

        enum class Meja1 {
            KolomLain,
            KolomSendiri,
            SamaDitulis,
            SamaBentukLain,
            KolomSelalu,
            SelaluSama,
            SelaluTeks,
            Hapus,
        };
        // Desk 2 opens the form on the row stored anew, desk 1 does `meja1` meanwhile, desk 2
        // changes the field `is` and saves: what is wrong, empty when nothing.
        const auto coba = [&](const Isian& is, Meja1 apa, const QString& selalu = {}) -> QString {
            const QString kolom = QLatin1String(is.kolom);
            f.sql(QStringLiteral("DELETE FROM %1").arg(b.tabel));
            b.isi(f, server, 249);
            QWidget* d = b.buka();
            if (!d)
                return QStringLiteral("the form did not open");
            QWidget* isian = d->findChild<QWidget*>(QLatin1String(is.nama));
            if (!isian)
                return QStringLiteral("no such field");
            const QVariant lama = nilaiKolom(b.tabel, kolom);

            // Counted before the typing: a box that stores as it is typed saves with the keys.
            size_t pesan = f.platform.messages.shown.size();
            QVariant harap;
            QStringList kolomMeja1;
            QVariantList nilaiMeja1;
            switch (apa) {
            case Meja1::KolomLain:
                for (const Isian& lain : b.isian) {
                    if (QLatin1String(lain.kolom) == kolom)
                        continue;
                    kolomMeja1 << QLatin1String(lain.kolom);
                    nilaiMeja1 << nilaiMejaLain(b, lain, nilaiKolom(b.tabel, QLatin1String(lain.kolom)));
                }
                for (const auto& [k, v] : b.lain) {
                    kolomMeja1 << k;
                    nilaiMeja1 << v;
                }
                break;
            case Meja1::KolomSendiri:
                kolomMeja1 << kolom;
                nilaiMeja1 << nilaiMejaLain(b, is, lama);
                break;
            case Meja1::SamaDitulis:
            case Meja1::SamaBentukLain:
                // Typed first: desk 1 then stores just what desk 2's field shows.
                harap = ubahIsian(d, isian, is, lama);
                kolomMeja1 << kolom;
                nilaiMeja1 << (apa == Meja1::SamaDitulis ? harap : bentukLain(is.jenis, harap));
                break;
            case Meja1::KolomSelalu:
                kolomMeja1 << selalu;
                nilaiMeja1 << QDate(2011, 11, 11);
                break;
            case Meja1::SelaluSama:
                kolomMeja1 << selalu;
                nilaiMeja1 << f.platform.clock.current.date();
                break;
            case Meja1::SelaluTeks:
                kolomMeja1 << selalu;
                nilaiMeja1 << bentukLain(Jenis::Tanggal, f.platform.clock.current.date());
                break;
            case Meja1::Hapus:
                break;
            }
            if (apa == Meja1::Hapus)
                meja1->execute(QStringLiteral("DELETE FROM %1").arg(b.tabel));
            else
                tulisMejaLain(*meja1, b.tabel, kolomMeja1, nilaiMeja1);
            const auto sebelum = isiTersimpan(b.tabel);

            if (apa != Meja1::SamaDitulis && apa != Meja1::SamaBentukLain) {
                pesan = f.platform.messages.shown.size();
                harap = ubahIsian(d, isian, is, lama);
            }
            b.simpan(d);
            testing::settle();
            const QStringList diberitahu = pesanSejak(f, pesan);
            const auto sesudah = isiTersimpan(b.tabel);
            const QVariant baru = nilaiKolom(b.tabel, kolom);
            const qint64 baris = f.hitung(b.tabel);
            tutupSemua();

            // A right is ticked or not: desk 1's change to it is either what desk 2 writes or, read
            // as the form read it, no change ("meja 1" reads as not ticked).
            const bool hakSama = apa == Meja1::KolomSendiri && is.jenis == Jenis::Centang;
            if (apa == Meja1::KolomLain || apa == Meja1::SamaDitulis || apa == Meja1::SamaBentukLain
                || apa == Meja1::SelaluSama || apa == Meja1::SelaluTeks || hakSama) {
                const QString berhasil = hanyaBerhasil(f, pesan, b.diam);
                if (!berhasil.isEmpty())
                    return berhasil;
                const QStringList beda = bedanya(sebelum, sesudah, b.selalu + QStringList{kolom});
                if (!beda.isEmpty())
                    return QStringLiteral("desk 1's change lost or written over: ") + beda.join(QStringLiteral(", "));
                return salahDitulis(is, baru, lama, harap);
            }
            const QString harapPesan = apa == Meja1::Hapus ? b.hilang
                : apa == Meja1::KolomSelalu                ? ditolakKarena(b, selalu)
                                                           : ditolakKarena(b, kolom);
            if (diberitahu != QStringList{harapPesan})
                return QStringLiteral("told: ") + diberitahu.join(QStringLiteral(" | "));
            if (apa == Meja1::Hapus)
                return baris == 0 ? QString() : QStringLiteral("a row made");
            const QStringList beda = bedanya(sebelum, sesudah, {});
            return beda.isEmpty() ? QString() : QStringLiteral("written: ") + beda.join(QStringLiteral(", "));
        };

        for (const Isian& is : b.isian) {
            for (const auto& [apa, judul] :
                 {std::pair{Meja1::KolomLain, "desk 1 changed the other columns"},
                  std::pair{Meja1::KolomSendiri, "desk 1 changed its column"},
                  std::pair{Meja1::SamaDitulis, "desk 1 stored in its column what desk 2 writes"},
                  std::pair{Meja1::SamaBentukLain,
                            "desk 1 stored in its column what desk 2 writes, in another form"}}) {
                // Desk 1 cannot store what desk 2 writes before a box that stores as it is
                // typed, nor a new password's hash, nor the key (the row then gone from desk 2's).
                if ((apa == Meja1::SamaDitulis || apa == Meja1::SamaBentukLain)
                    && (b.diam || is.jenis == Jenis::Sandi || b.kunci == QLatin1String(is.kolom)))
                    continue;
                // Only a date and a right have another form.
                if (apa == Meja1::SamaBentukLain && is.jenis != Jenis::Tanggal && is.jenis != Jenis::Centang)
                    continue;
                const QString salah = coba(is, apa);
                if (!salah.isEmpty())
                    gagal << QStringLiteral("%1, %2: %3").arg(QLatin1String(is.nama), QLatin1String(judul), salah);
            }
        }
        for (const QString& k : b.selalu) {
            for (const auto& [apa, judul] :
                 {std::pair{Meja1::KolomSelalu, "desk 1 changed %1, written by every save"},
                  std::pair{Meja1::SelaluSama, "desk 1 stored in %1 what every save writes"},
                  std::pair{Meja1::SelaluTeks, "desk 1 stored in %1 what every save writes, as text without a time"}}) {
                const QString salah = coba(b.isian.first(), apa, k);
                if (!salah.isEmpty())
                    gagal << QLatin1String(judul).arg(k) + QStringLiteral(": ") + salah;
            }
        }
        const QString salah = coba(b.isian.first(), Meja1::Hapus);
        if (!salah.isEmpty())
            gagal << QStringLiteral("desk 1 deleted the row: ") + salah;
        QVERIFY2(gagal.isEmpty(), qPrintable(gagal.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSimpanUtuh)
#include "test_simpanutuh.moc"
