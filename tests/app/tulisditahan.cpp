#include "tulisditahan.h"

#include "app/mulai.h"
#include "backoffice/backoffice.h"
#include "backoffice/frmbackoffice.h"
#include "backoffice/frmkartuanggota.h"
#include "cashbook/frmkas.h"
#include "cashbook/frmkasinput.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "import/importxls.h"
#include "import/jendelaimport.h"
#include "listwindow/dialogentrimaster.h"
#include "listwindow/jendelamaster.h"
#include "penulis.h"
#include "platform/services.h"
#include "settings/frmoperator.h"
#include "settings/frmpengaturan.h"
#include "setup/frmpengaturandbhapus.h"
#include "shell/frmpassword.h"
#include "shell/frmutama.h"
#include "shell/sandi.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/workbookuji.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/konfirmasipasien.h"
#include "visits/nomor.h"
#include "visits/pasienbaru.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QTemporaryDir>

#include <chrono>
#include <cstddef>
#include <utility>

namespace kliniva::testing {

namespace {

// What a window shows: its fields, ticks, lists and drop-downs, by their names.
QStringList isianJendela(const QWidget* w)
{
    QStringList out;
    if (!w)
        return {QStringLiteral("<closed>")};
    for (const QWidget* c : w->findChildren<QWidget*>()) {
        const QString nama = c->objectName();
        if (const auto* e = qobject_cast<const QLineEdit*>(c))
            out << nama + QStringLiteral("=") + e->text();
        else if (const auto* p = qobject_cast<const QPlainTextEdit*>(c))
            out << nama + QStringLiteral("=") + p->toPlainText();
        else if (const auto* k = qobject_cast<const QCheckBox*>(c))
            out << nama + QStringLiteral("=") + QString::number(k->checkState());
        else if (const auto* v = qobject_cast<const QAbstractItemView*>(c); v && v->model())
            out << nama + QStringLiteral("#") + QString::number(v->model()->rowCount());
    }
    return out;
}

void klik(QWidget* b)
{
    testing::klikTombol(b);
}

// A click as the operator's: the mouse button pressed and released on `b`, which takes the
// focus; the desktop notes what was pressed.
void klikNyata(QWidget* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// A list window's entry dialog: a new row, or the first row changed.
Kasus entri(const char* kunci, bool edit, const char* kolomKunci, const char* kolomNama)
{
    return {false, [=](FixtureTulis&) -> Tekan {
                const testing::Entri e = testing::bukaEntri(kunci, edit);
                listwindow::DialogEntriMaster* d = e.dialog;
                if (!edit)
                    testing::isiTeks(d, kolomKunci, QStringLiteral("B2"));
                testing::isiTeks(d, kolomNama, QStringLiteral("Baru"));
                return {[d] { klik(testing::tombolSimpan(d)); }, {e.daftar, d},
                        d->findChild<QWidget*>(QString::fromLatin1(kolomNama)), testing::tombolSimpan(d), Qt::Key_S};
            }};
}

// A list window's delete dialog: its "Hapus".
Kasus hapusDaftar(const char* kunci)
{
    return {false, [=](FixtureTulis&) -> Tekan {
                auto* w = qobject_cast<listwindow::JendelaMaster*>(testing::openModule(QString::fromLatin1(kunci)));
                testing::settle();
                w->pilihBaris(0);
                w->hapus();
                QPointer<QWidget> hapus;
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (qobject_cast<listwindow::DialogHapusMaster*>(t) && t->isVisible())
                        hapus = t->findChild<controls::TombolKilau*>(QStringLiteral("CmdHapus"));
                return {[hapus] {
                            if (hapus)
                                klik(hapus);
                        },
                        {w}, nullptr, hapus};
            }};
}

// The registration desk, its patient-number box looked up on Enter only ("MANUAL": keys typed
// into it read nothing), with today's queue row of P1.
visits::CcRegistrasi* bukaMeja()
{
    core::ModeAutoKode = QStringLiteral("MANUAL");
    auto* w = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
    testing::settle();
    return w;
}

// A question first; the write is pressed by its Yes.
std::function<void()> jawabYa(FixtureTulis& f)
{
    return [&f] { f.platform.messages.answerPending(platform::AnswerYes); };
}

// The press of a case made ready on `f`, with what it must leave as it was: the fields of its
// windows and the rows of the database. A question at most comes before the press.
struct Siap {
    Tekan tekan;
    QStringList isian;
    QStringList isi;
};

// What the windows of `t` show: their fields, ticks, lists and drop-downs, by their names.
QStringList isianSemua(const Tekan& t)
{
    QStringList out;
    for (const QPointer<QWidget>& w : t.jendela)
        out << isianJendela(w);
    return out;
}

// The press as the operator makes it: a click on its control, or the answer to the question
// its control asked, or the key typed of a write stored as typed.
void tekanNyata(const Tekan& t, FixtureTulis& f)
{
    if (f.platform.messages.holdAnswers || !t.tombol)
        t.tekan();
    else
        klikNyata(t.tombol);
}

// The press of `kasus` made ready on `f` (its window opened and filled in, a question asked).
void siapkan(const Kasus& kasus, FixtureTulis& f, Siap& s)
{
    s.tekan = kasus.buka(f);
    settle();
    QCOMPARE(f.pesan().size(), f.platform.messages.holdAnswers ? 1 : 0);
    s.isian = isianSemua(s.tekan);
    s.isi = f.isiDatabase();
}

// The busy message of a write kept out by the held file, after the keys typed during the wait
// (a busy file met while typing is told after them): what differs from it, given the messages
// shown before.
std::function<QString(std::size_t)> pesanBerkas(const BerkasDitahan& tahan, FixtureTulis& f)
{
    return [&tahan, &f](std::size_t sebelum) {
        settle();
        return pesanSibuk(tahan, f.platform.messages, sebelum, Sibuk::Tulis);
    };
}

// The same on the held server, in a counter's own words where the press draws from one.
std::function<QString(std::size_t)> pesanServer(const ServerDitahan& tahan, FixtureTulis& f, const Kasus& kasus)
{
    return [&tahan, &f, teks = kasus.pesanServer](std::size_t sebelum) {
        return pesanSibuk(tahan, f.platform.messages, sebelum, Sibuk::Tulis, teks);
    };
}

// The press of `kasus`, made ready on `f`, while `tahan` holds its database (`tahanKan` takes
// it), and with `lagi` the same press typed again during its wait: one wait, one message
// (`pesan` says what differs from it, given the messages shown before), nothing written, the
// windows as they were. A write typed (no press to make again) is skipped with `lagi`.
template <typename Ditahan>
void tekanSekali(const Kasus& kasus, FixtureTulis& f, Ditahan& tahan, const std::function<void()>& tahanKan,
                 const std::function<QString(std::size_t)>& pesan, bool lagi)
{
    Siap s;
    siapkan(kasus, f, s);
    if (QTest::currentTestFailed())
        return;
    if (lagi && !s.tekan.tombol)
        QSKIP("stored as typed: the keys typed during its wait are typing, not a press");

    tahanKan();
    tahan.aksiBaru();
    const std::size_t sebelum = f.platform.messages.shown.size();
    tekanNyata(s.tekan, f);
    if (lagi) {
        QCOMPARE(tahan.tungguHabis(), quint64(1));
        putaranSesudahTunggu();
        // A dialog that closes as it writes (the list's delete dialog, the desk's question)
        // has taken its button with it: nothing of it is left to press again.
        if (s.tekan.tombol)
            tekanLagi(s.tekan.tombol, s.tekan.huruf);
    }
    QCOMPARE(pesan(sebelum), QString());
    QCOMPARE(isianSemua(s.tekan), s.isian);
    tahan.lepas();
    QCOMPARE(f.isiDatabase(), s.isi);
}

} // namespace

FixtureTulis::FixtureTulis(Ujung ujung)
    : DatabaseFixture(ujung)
{
    if (!siap())
        return;
    const QString hari = core::toDbDate(platform::clock().now().date());
    sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, LahirTanggal) "
                       "VALUES ('P1', 'Ani', 'Jl. Mawar', '1990-05-01 00:00:00')"));
    sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, LahirTanggal, TanggalRegistrasi) "
                       "VALUES ('P001', 'Budi', '1999-12-31 00:00:00', '2026-01-05 00:00:00')"));
    for (const char* t : {"MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN", "MASTERLAYANANTAMBAHAN"})
        sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES ('K1', 'Isi', '10000')").arg(QLatin1String(t)));
    sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, AnamnesaNama, "
                       "TotalBiaya) VALUES ('TRS1', ?, 'P1', 'Ani', 'Batuk', '150000')"),
        {hari});
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('Ani', ?)"), {*shell::Encrypt("a")});
    sql(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, PEMASUKANPENGELUARAN, Pemasukan, Pengeluaran, "
                       "Keterangan) VALUES ('KAS-1', ?, 'Pemasukan', '5000', '0', 'parkir')"),
        {hari});
    sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1) VALUES ('Header', 'Klinik Sehat')"));
    sql(QStringLiteral("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, "
                       "Alamat, StatusPanggil) VALUES (?, ?, '20261214-0001', 'P1', 'Ani', 'Jl. Mawar', 'belum')"),
        {hari, core::toDbDateTime(platform::clock().now())});
}

QStringList FixtureTulis::isiDatabase()
{
    QStringList out;
    for (const QString& t : core::Koneksi().tables()) {
        QStringList baris;
        for (const QVariantList& r : core::Koneksi().query(QStringLiteral("SELECT * FROM %1").arg(t)).data) {
            QStringList sel;
            for (const QVariant& v : r)
                sel << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            baris << sel.join(QLatin1Char('|'));
        }
        baris.sort();
        out << t + QStringLiteral(": ") + baris.join(QStringLiteral("; "));
    }
    return out;
}

void ServerTulisan::mulai()
{
    app::pasangModul();
    server = std::make_unique<ServerSementara>();
    tanpa = server->mulaiBilaAdaServerUji();
    server->jadikanServerUji();
}

void barisTulisan()
{
    QTest::addColumn<Kasus>("kasus");
    for (const auto& [nama, kunci, kode, judul] :
         {std::tuple{"patient", "pasien", "TxtKode", "TxtNama"},
          std::tuple{"examination", "pemerikasaanfisik", "TxtKode", "TxtNama"},
          std::tuple{"diagnosis", "diagnosis", "TxtKode", "TxtNama"},
          std::tuple{"procedure", "tindakan", "TxtKode", "TxtNama"},
          std::tuple{"additional service", "layanantambahan", "TxtKode", "TxtNama"},
          std::tuple{"medical record", "rm", "TxtFaktur", "TxtPasienNama"}}) {
        QTest::addRow("%s entry: add", nama) << entri(kunci, false, kode, judul);
        QTest::addRow("%s entry: edit", nama) << entri(kunci, true, kode, judul);
        QTest::addRow("%s list: delete", nama) << hapusDaftar(kunci);
    }
    QTest::newRow("operator: add") << Kasus{false, [](FixtureTulis&) -> Tekan {
        auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
        w->tambahOperator();
        settings::FrmOperator* d = w->dialogOperator();
        d->TxtNama->setText(QStringLiteral("Budi"));
        d->kotak(QStringLiteral("RM"))->setChecked(true);
        return {[d] { klik(d->CmdSimpan); }, {w, d}, d->TxtNama, d->CmdSimpan};
    }};
    QTest::newRow("operator: edit") << Kasus{false, [](FixtureTulis&) -> Tekan {
        auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
        w->pilihBaris(0);
        w->editOperator();
        settings::FrmOperator* d = w->dialogOperator();
        d->kotak(QStringLiteral("RM"))->setChecked(true);
        return {[d] { klik(d->CmdSimpanEdit); }, {w, d}, d->TxtNama, d->CmdSimpanEdit};
    }};
    QTest::newRow("operator: delete") << Kasus{false, [](FixtureTulis& f) -> Tekan {
        auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
        w->pilihBaris(0);
        f.platform.messages.holdAnswers = true;
        klikNyata(w->CmdHapus);
        return {jawabYa(f), {w}, w->TxtFooter1, w->CmdHapus};
    }};
    QTest::newRow("settings: header and footer lines") << Kasus{false, [](FixtureTulis&) -> Tekan {
        auto* w = testing::openModule<settings::FrmPengaturan>(QStringLiteral("pengaturan"));
        w->TxtFooter1->setText(QStringLiteral("Terima kasih"));
        return {[w] { klik(w->CmdHeader); }, {w}, w->TxtFooter1, w->CmdHeader};
    }};
    QTest::newRow("settings: table clearing") << Kasus{false, [](FixtureTulis& f) -> Tekan {
        testing::openMainWindow();
        auto* d = new setup::FrmPengaturanDBHapus(shell::FrmUtama::instance());
        d->show();
        f.platform.messages.holdAnswers = true;
        klikNyata(d->A1); // "Hapus Data PASIEN"
        return {jawabYa(f), {d}, d, d->A1};
    }};
    QTest::newRow("password change") << Kasus{false, [](FixtureTulis&) -> Tekan {
        auto* w = testing::openModule<shell::FrmPassword>(QStringLiteral("password"));
        w->TxtNama()->setEditText(QStringLiteral("Ani"));
        w->TxtPasswordLama()->setText(QStringLiteral("a"));
        w->TxtPasswordBaru1()->setText(QStringLiteral("b"));
        w->TxtPasswordBaru2()->setText(QStringLiteral("b"));
        return {[w] { klik(w->CmdRubah()); }, {w}, w->TxtPasswordLama(), w->CmdRubah()};
    }};
    QTest::newRow("visit form: save") << Kasus{false, [](FixtureTulis&) -> Tekan {
        visits::CcTransaksi* w = testing::bukaKunjungan(QStringLiteral("Demam"));
        // The form takes no typing while it saves (its fields disabled): the keys go to the window.
        return {[w] { klik(w->CmdSimpan); }, {w}, w, w->CmdSimpan};
    }, testing::BerkasDitahan::Seluruhnya,
       QStringLiteral("  Transaksi layanan GAGAL disimpan, tidak ada data yang tersimpan.  \n")
           + visits::NomorTerkunci(visits::JenisNomor::Faktur, {}).message()};
    QTest::newRow("cash entry") << Kasus{true, [](FixtureTulis&) -> Tekan {
        cashbook::FrmKasInput* d = testing::bukaKasMasuk();
        return {[d] { klik(d->CmdSimpan()); }, {d}, d->TxtKeterangan(), d->CmdSimpan()};
    }};
    QTest::newRow("cash book: delete") << Kasus{true, [](FixtureTulis& f) -> Tekan {
        auto* w = testing::openModule<cashbook::FrmKas>(QStringLiteral("kas"), true);
        testing::settle();
        w->pilihBaris(0);
        f.platform.messages.holdAnswers = true;
        klikNyata(w->CmdHapus());
        return {jawabYa(f), {w}, w, w->CmdHapus()};
    }};
    QTest::newRow("member card: header typed") << Kasus{true, [](FixtureTulis&) -> Tekan {
        backoffice::pasangBackOffice();
        auto* w = testing::openModule<backoffice::FrmKartuAnggota>(backoffice::kunciKartu(), true);
        // The box keeps the key typed (tests/backoffice/test_kartu.cpp): no field to compare.
        return {[w] { QTest::keyClicks(w->txtHeader(), QStringLiteral("S")); }, {}, w->txtHeader(), nullptr};
    }};
    QTest::newRow("desk: queueing") << Kasus{false, [](FixtureTulis&) -> Tekan {
        visits::CcRegistrasi* w = bukaMeja();
        w->TxtKodePasien->setText(QStringLiteral("P001"));
        w->MenampilkanKonfirmasiPasien();
        QPointer<visits::KonfirmasiPasien> k = w->konfirmasi();
        // "Setuju" reads the patient's data again, then draws the day's queue number and
        // queues the patient: two writes. The keys typed meanwhile go where the closed
        // question leaves the focus.
        QPointer<QWidget> setuju = k ? k->CmdSetuju : nullptr;
        return {[setuju] {
                    if (setuju)
                        klik(setuju);
                },
                {w}, nullptr, setuju};
    }, testing::BerkasDitahan::SedangMenyimpan,
       QStringLiteral("Pasien gagal dimasukkan ke dalam antrian!\n")
           + visits::NomorTerkunci(visits::JenisNomor::Antrian, {}).message()};
    QTest::newRow("desk: call") << Kasus{false, [](FixtureTulis&) -> Tekan {
        visits::CcRegistrasi* w = bukaMeja();
        return {[w] { klik(w->CmdPanggil); }, {w}, w->TxtKodePasien, w->CmdPanggil};
    }};
    QTest::newRow("desk: delete") << Kasus{false, [](FixtureTulis& f) -> Tekan {
        visits::CcRegistrasi* w = bukaMeja();
        w->LV1->selectRow(0);
        f.platform.messages.holdAnswers = true;
        w->LV1->setFocus();
        testing::tekan(w->LV1, Qt::Key_Delete);
        return {jawabYa(f), {w}, w->TxtKodePasien, w->LV1};
    }};
    QTest::newRow("new patient: save") << Kasus{false, [](FixtureTulis&) -> Tekan {
        visits::PasienBaru* d = testing::bukaPasienBaru();
        return {[d] { klik(d->CmdSimpan); }, {d}, d->TxtNama, d->CmdSimpan, Qt::Key_S};
    }};
    QTest::newRow("new patient: Auto") << Kasus{false, [](FixtureTulis&) -> Tekan {
        visits::PasienBaru* d = testing::bukaPasienBaru();
        // Draws the next automatic number and stores it as the counter.
        return {[d] { klik(d->CmdKodeAuto); }, {d}, d->TxtNama, d->CmdKodeAuto};
    }};
    QTest::newRow("import: diagnoses") << Kasus{false, [](FixtureTulis& f) -> Tekan {
        static QTemporaryDir dir;
        const QString path = testing::tulisWorkbook(dir.filePath(QStringLiteral("d.xlsx")), QStringLiteral("Data"),
                                                    {{QStringLiteral("Kode"), QStringLiteral("Nama")},
                                                     {QStringLiteral("B1"), QStringLiteral("Batuk")}});
        import_::JendelaImport* w = testing::bukaImpor(import_::definisiDiagnosis(), path, f.platform.files);
        f.platform.messages.holdAnswers = true;
        klikNyata(w->cmdProses());
        return {jawabYa(f), {w}, w, w->cmdProses()};
    }};
}

void tekanPadaBerkasDitahan(bool lagi)
{
    QFETCH(Kasus, kasus);
    BerkasDitahan tahan(300);
    FixtureTulis f;
    tekanSekali(kasus, f, tahan, [&] { tahan.tahan(f.db, kasus.cara); }, pesanBerkas(tahan, f), lagi);
}

void tekanPadaServerDitahan(const ServerTulisan& server, bool lagi)
{
    if (!server.tanpa.isEmpty())
        QSKIP(qPrintable(server.tanpa));
    QFETCH(Kasus, kasus);
    ServerDitahan tahan{std::chrono::seconds(1)};
    FixtureTulis f(Ujung::Server);
    QVERIFY(f.siap());
    tekanSekali(kasus, f, tahan, [&] { tahan.tahanServer(f.server->login()); }, pesanServer(tahan, f, kasus), lagi);
}

} // namespace kliniva::testing
