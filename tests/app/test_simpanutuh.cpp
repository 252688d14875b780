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

#include "app/mulai.h"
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
};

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
            {}};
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
            {QStringLiteral("Tanggal")}};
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
            {}};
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
            {}};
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

// The save's one message: its success. Empty when it was so, else what was shown.
QString hanyaBerhasil(const testing::DatabaseFixture& f, size_t sebelum)
{
    const auto& m = f.platform.messages.shown;
    if (m.size() == sebelum + 1 && m.back().style == platform::StyleInformation)
        return {};
    QStringList teks;
    for (size_t i = sebelum; i < m.size(); ++i)
        teks << m[i].text;
    return QStringLiteral("messages: ") + teks.join(QStringLiteral(" | "));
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

    static void barisBentuk()
    {
        testing::kolomUjung();
        QTest::addColumn<int>("bentuk");
        const QList<Bentuk> semua = semuaBentuk();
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

    void unchangedSaveKeepsTheRow_data() { barisBentuk(); }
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

    void changedFieldIsWritten_data() { barisBentuk(); }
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
            QVariant harap;
            switch (is.jenis) {
            case Jenis::Teks:
            case Jenis::Angka: {
                const bool angka = is.jenis == Jenis::Angka;
                hapusAkhir(isian);
                QTest::keyClicks(penerimaKetikan(isian), angka ? QStringLiteral("7") : QStringLiteral("x"));
                if (angka)
                    harap = core::teksBiaya(qobject_cast<QLineEdit*>(isian)->text());
                else
                    harap = (lama.isNull() ? QString() : lama.toString().chopped(1)) + QLatin1Char('x');
                break;
            }
            case Jenis::Tanggal:
                qobject_cast<QDateEdit*>(isian)->setDate(QDate(2001, 2, 3));
                harap = QDate(2001, 2, 3);
                break;
            case Jenis::Centang: {
                auto* c = qobject_cast<QCheckBox*>(isian);
                c->click();
                harap = c->isChecked() ? shell::NilaiHakBenar() : shell::NilaiHakSalah();
                break;
            }
            case Jenis::Sandi:
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TxtPassword1")), QStringLiteral("rahasia"));
                QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("TxtPassword2")), QStringLiteral("rahasia"));
                break;
            }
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
            else if (is.jenis == Jenis::Tanggal)
                salah = core::fromDbDateTime(baru).date() == harap.toDate() ? QString() : baru.toString();
            else if (is.jenis == Jenis::Sandi)
                salah = !baru.toString().isEmpty() && baru != lama ? QString() : QStringLiteral("password kept");
            else if (baru.toString() != harap.toString())
                salah = QStringLiteral("stored %1 characters \"%2\", not %3 characters \"%4\"")
                            .arg(baru.toString().size())
                            .arg(baru.toString().right(40))
                            .arg(harap.toString().size())
                            .arg(harap.toString().right(40));
            if (!salah.isEmpty())
                gagal << QLatin1String(is.nama) + QStringLiteral(": ") + salah;
        }
        QVERIFY2(gagal.isEmpty(), qPrintable(gagal.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSimpanUtuh)
#include "test_simpanutuh.moc"
