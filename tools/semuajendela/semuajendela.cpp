/*
 * Opens the program's windows one after another for the picture tool and the tests. The
 * constructor puts in the fonts, keyboard rules, recording printer and spreadsheet opener, creates
 * an encrypted database in a temporary folder, builds its tables and fills them through isiContoh.
 * jalankan stores the caller's callback in Data::lihat and walks awal (the database location,
 * server and login dialogs), then klinis (the varunesa ribbon with its modules and dialogs), then
 * kedua (the lontarvo ribbon). Each window goes through ambil, which finds what a step opened by
 * comparing the visible top-level windows before and after, hands it to lihat and closes it.
 * proses runs between steps so the next comparison sees no leftovers.
 */
#include "semuajendela.h"

#include "app/mulai.h"
#include "backoffice/backoffice.h"
#include "backoffice/frmbackoffice.h"
#include "backoffice/frmkatalog.h"
#include "cashbook/frmkas.h"
#include "cashbook/kas.h"
#include "catalogues/katalog.h"
#include "controls/aturanpapanketik.h"
#include "core/connection.h"
#include "core/globals.h"
#include "setup/frmlokasidatabase.h"
#include "setup/frmpengaturandbhapus.h"
#include "core/schema.h"
#include "setup/frmlokasiserver.h"
#include "core/sqlcipherdatabase.h"
#include "history/ddhistorytransaksi.h"
#include "history/ddhistorytransaksilihat.h"
#include "history/history.h"
#include "import/jendelaimport.h"
#include "patients/frmkartu.h"
#include "listwindow/jendelamaster.h"
#include "patients/aapasien.h"
#include "platform/doubles.h"
#include "platform/fonts.h"
#include "platform/print.h"
#include "platform/workbook.h"
#include "records/aarm.h"
#include "settings/frmpengaturan.h"
#include "shell/dialog.h"
#include "shell/frmlogin.h"
#include "shell/frmmuka.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "shell/shell.h"
#include "shell/aaaatheme.h"
#include "visits/cctransaksigambar.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksidetailkunjungan.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>

namespace kliniva::alat {

namespace {

// Every sample row goes through core::Koneksi(), so the connection opened in the constructor must
// be open before isiContoh runs.
void sql(const QString& statement, const QVariantList& params = {})
{
    core::Koneksi().execute(statement, params);
}

// A few rows in every table the windows list, so no list is empty.
void isiContoh(const QDate& hari)
{
    const QVariant benar = QStringLiteral("True");
    // Two operators, each with its own name as password, stored in the form shell::Encrypt
    // returns.
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES (?, ?)"),
        {QStringLiteral("admin"), *shell::Encrypt(QStringLiteral("admin"))});
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES (?, ?)"),
        {QStringLiteral("perawat"), *shell::Encrypt(QStringLiteral("perawat"))});
    // Code, name, address. The transaction loop reads pasien[0] and pasien[1], so at least two are
    // needed; PSN0000003 is the patient typed in by the registration confirmation step.
    const QList<QStringList> pasien{
        {"PSN0000001", "Budi Santoso", "Jl. Melati 12, Bandung"},
        {"PSN0000002", "Siti Rahmawati", "Jl. Kenanga 3, Cimahi"},
        {"PSN0000003", "Agus Wijaya", "Perum Griya Asri Blok C-7"},
    };
    for (const QStringList& p : pasien)
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, LahirTanggal, TanggalRegistrasi, "
                           "BiayaRegistrasi) VALUES (?, ?, ?, ?, ?, ?)"),
            {p[0], p[1], p[2], QDate(1980, 5, 17), hari.addDays(-30), QStringLiteral("25000")});
    // Table, code, name, cost. The table name is put in with arg because SQL cannot bind a table
    // name as a parameter.
    const QList<QStringList> katalog{
        {"MASTERPEMERIKSAANFISIK", "PF01", "Tekanan darah", "15000"},
        {"MASTERPEMERIKSAANFISIK", "PF02", "Suhu badan", "5000"},
        {"MASTERTINDAKAN", "TD01", "Injeksi vitamin", "50000"},
        {"MASTERTINDAKAN", "TD02", "Perawatan luka", "75000"},
        {"MASTERLAYANANTAMBAHAN", "LT01", "Surat keterangan sehat", "20000"},
        {"MASTERLAYANANTAMBAHAN", "LT02", "Kunjungan rumah", "100000"},
    };
    // The same statement serves three catalogue tables, two rows each.
    for (const QStringList& k : katalog)
        sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, ?, ?)").arg(k[0]), {k[1], k[2], k[3]});
    sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Kategori, Biaya) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("A09"), QStringLiteral("Diare"), QStringLiteral("Gastroenteritis"), QStringLiteral("Pencernaan"),
         QStringLiteral("0")});
    sql(QStringLiteral("INSERT INTO MASTERDIAGNOSIS (Kode, Nama, Keterangan, Kategori, Biaya) VALUES (?, ?, ?, ?, ?)"),
        {QStringLiteral("J00"), QStringLiteral("Common cold"), QStringLiteral("Nasofaringitis akut"),
         QStringLiteral("Pernapasan"), QStringLiteral("0")});
    for (int i = 0; i < 2; ++i) {
        // Invoice from the day as yyyyMMdd and a four-digit zero-padded counter: i = 0 gives
        // "TRS", the date, then "-0001".
        const QString faktur = QStringLiteral("TRS%1-%2").arg(hari.toString(QStringLiteral("yyyyMMdd"))).arg(i + 1, 4, 10,
                                                                                                           QLatin1Char('0'));
        // The fixed total 65000 is 15000 for the examination plus 50000 for the procedure, with
        // registration and diagnosis at 0.
        sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, RegistrasiBiaya, "
                           "AnamnesaNama, PemeriksaanFisikKode, PemeriksaanFisikNama, PemeriksaanFisikBiaya, "
                           "DiagNosisKode, DiagnosisNama, DiagNosisBiaya, TindakanKode, TindakanNama, TindakanBiaya, "
                           "Catatan, TotalBiaya) VALUES (?, ?, ?, ?, '0', ?, 'PF01', 'Tekanan darah', '15000', 'J00', "
                           "'Common cold', '0', 'TD01', 'Injeksi vitamin', '50000', ?, '65000')"),
            {faktur, hari, pasien[i][0], pasien[i][1], QStringLiteral("Batuk dan pilek sejak dua hari"),
             QStringLiteral("Kontrol seminggu lagi")});
        // A matching cash income row with the same invoice and total for each transaction.
        sql(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, PEMASUKANPENGELUARAN, Pemasukan, Pengeluaran, Keterangan, "
                           "Operator) VALUES (?, ?, 'Pemasukan', '65000', '0', ?, 'admin')"),
            {faktur, hari, QStringLiteral("Transaksi Layanan | ") + pasien[i][1]});
        // Times 09:10 and 09:11; the first patient is marked called ("sudah"), the second not
        // ("belum").
        sql(QStringLiteral("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, Alamat, "
                           "StatusPanggil) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {hari, QStringLiteral("09:1%1").arg(i), QStringLiteral("%1-%2").arg(hari.toString(QStringLiteral("yyyyMMdd"))).arg(i + 1, 4, 10, QLatin1Char('0')),
             pasien[i][0], pasien[i][1], pasien[i][2], i == 0 ? QStringLiteral("sudah") : QStringLiteral("belum")});
    }
    // The second layout's book catalogue, which the program's schema does not make.
    sql(QStringLiteral("CREATE TABLE MASTERBARANG (Kode TEXT, Judul TEXT, Pengarang TEXT, Penerbit TEXT, DDC TEXT, "
                       "ISBN TEXT, Rak TEXT, Keterangan TEXT, Jumlah TEXT)"));
    // One book row, so the second layout's catalogue list is not empty.
    sql(QStringLiteral("INSERT INTO MASTERBARANG (Kode, Judul, Pengarang, Penerbit, DDC, ISBN, Rak, Jumlah) "
                       "VALUES ('B001', 'Ilmu Penyakit Dalam', 'Sudoyo', 'Interna Publishing', '616', "
                       "'978-979-1234-56-7', 'R1', '3')"));
    // The header row of the settings table; Nilai13 is given an empty QString.
    sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3, Nilai11, Nilai12, Nilai13) "
                       "VALUES ('Header', ?, ?, ?, ?, ?, ?)"),
        {QStringLiteral("KLINIK SEHAT SENTOSA"), QStringLiteral("Jl. Merdeka 45, Bandung"),
         QStringLiteral("Telp. (022) 555 0145"), QStringLiteral("Terima kasih"), QStringLiteral("Semoga lekas sembuh"),
         QString()});
}

// A 320 x 240 picture, a yellow circle on blue, for the two windows that show a visit's image.
QImage fotoContoh()
{
    QImage g(320, 240, QImage::Format_RGB32);
    g.fill(QColor(90, 140, 200));
    QPainter p(&g);
    p.setBrush(QColor(250, 220, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(160, 110), 60, 60);
    return g;
}

// Snapshot of the visible top-level windows; ambil compares two of them to find what a step
// opened.
QSet<QWidget*> jendelaTampak()
{
    QSet<QWidget*> s;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            s.insert(w);
    return s;
}

} // namespace

// State shared by all steps. The database file lives in folder, which QTemporaryDir deletes with
// its contents when Data is destroyed; the destructor closes the connection before that happens.
struct SemuaJendela::Data {
    platform::testing::ScopedPlatform platform;
    platform::RecordingPrinter printer;
    platform::RecordingSpreadsheetOpener opener;
    QTemporaryDir folder;
    std::function<void(const QString&, QWidget*)> lihat;

    // Runs `buka`, then shows `lihat` the window it opened: the one it returns, or else
    // the one top-level window that became visible. Closes what it opened afterwards.
    void ambil(const QString& nama, const std::function<QWidget*()>& buka, const QString* namaSesudah = nullptr)
    {
        const QSet<QWidget*> sebelum = jendelaTampak();
        QWidget* w = buka();
        proses();
        // QPointer, so a window deleted while lihat runs, or while an earlier one is closed, reads
        // as null instead of dangling.
        QList<QPointer<QWidget>> baru;
        for (QWidget* t : jendelaTampak())
            if (!sebelum.contains(t))
                baru << t;
        // Only when buka returns null is the first new visible window used.
        if (!w && !baru.isEmpty())
            w = baru.front();
        if (w) {
            w->activateWindow();
            proses();
            // namaSesudah is read only after buka ran, so buka may fill in the name itself, as
            // modul does.
            lihat(namaSesudah ? *namaSesudah : nama, w);
        }
        // The main window is left open across modules; only tutupUtama removes it.
        for (const QPointer<QWidget>& t : baru)
            if (t && t != shell::FrmUtama::instance())
                t->close();
        proses();
    }

    // `ambil` for an action that opens one new top-level window.
    void buka(const QString& nama, const std::function<void()>& aksi)
    {
        // aksi is captured by reference, which holds because ambil calls buka before returning.
        ambil(nama, [&aksi]() -> QWidget* {
            aksi();
            return nullptr;
        });
    }

    void modul(const QString& kunci, const QString& nama = {})
    {
        QString n = nama;
        // "?" never reaches lihat: namaSesudah always points to n, which buka fills before lihat
        // reads it, from nama, else the module's objectName, else shell::namaJendela(kunci).
        ambil(QStringLiteral("?"), [kunci, &n]() -> QWidget* {
            QWidget* m = shell::bukaModul(kunci);
            if (n.isEmpty())
                n = m && !m->objectName().isEmpty() ? m->objectName() : shell::namaJendela(kunci);
            // The main window is returned, so the picture shows the module in front inside it.
            return shell::FrmUtama::instance();
        }, &n);
        // ambil never closes the main window, so the module opened inside it is closed here.
        if (QWidget* m = shell::modulTerbuka(kunci))
            shell::tutupModul(m);
        proses();
    }

    // The entry and delete dialogs of a list window; the entry dialog also in edit mode, on
    // the first row (named `entri` + "_edit").
    void dialogDaftar(const QString& kunci, const QString& entri, const QString& hapus)
    {
        // When the module is not a JendelaMaster, no dialogs are taken for it.
        auto* daftar = qobject_cast<listwindow::JendelaMaster*>(shell::bukaModul(kunci));
        if (!daftar)
            return;
        buka(entri, [daftar] {
            daftar->tambah();
        });
        buka(entri + QStringLiteral("_edit"), [daftar] {
            // Row 0 exists only because isiContoh put sample rows in each list table.
            daftar->pilihBaris(0);
            daftar->edit();
        });
        buka(hapus, [daftar] {
            daftar->pilihBaris(0);
            daftar->hapus();
        });
        shell::tutupModul(daftar);
        proses();
    }

    // The main window of a ribbon layout, without sign-in, as on a 1366 x 768 desktop (the
    // offscreen screen is smaller); shown to `lihat` as `nama`.
    void bukaUtama(const QString& tampilan, const QString& nama)
    {
        // JenisTampilan picks the ribbon layout; NamaUser is cleared so the main window opens with
        // no user signed in.
        core::identitas.JenisTampilan = tampilan;
        core::NamaUser.clear();
        shell::FrmUtama* u = shell::FrmUtama::tampilkan();
        // Only offscreen: on a real display the window keeps the state and size the window manager
        // gives it.
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            u->setWindowState(Qt::WindowNoState);
            u->setGeometry(0, 0, 1366, 738);
        }
        // Sets the clock text now, so the picture does not show it blank.
        u->muka()->AturPenampilanJam(); // the clock without waiting for its first tick
        proses();
        ambil(nama, [] { return static_cast<QWidget*>(shell::FrmUtama::instance()); });
    }

    void tutupUtama()
    {
        // Reset to 0 before the delete, undoing the 1 set for the exit dialog in klinis.
        core::TahanTutup = 0;
        delete shell::FrmUtama::instance();
        shell::FrmLogin::unload();
        proses();
    }

    void awal()
    {
        ambil(QStringLiteral("FrmLokasiDatabase"), [] { return static_cast<QWidget*>(setup::FrmLokasiDatabase::tampilkan()); });
        ambil(QStringLiteral("FrmLokasiServer"), [] {
            // WA_DeleteOnClose makes the close in ambil also free the dialog.
            auto* d = new setup::FrmLokasiServer;
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->show();
            return static_cast<QWidget*>(d);
        });
        // The connection is opened again after the location dialogs and before the login dialog.
        core::BukaKoneksi();
        ambil(QStringLiteral("frmLogin"), [] { return static_cast<QWidget*>(shell::FrmLogin::tampilkan()); });
        // Also unloads the login form opened just above.
        tutupUtama();
    }

    void klinis()
    {
        bukaUtama(QStringLiteral("varunesa"), QStringLiteral("FrmUtama"));
        for (const char* k : {"pasien", "pemerikasaanfisik", "diagnosis", "tindakan", "layanantambahan", "registrasi",
                              "transaksilayanan", "rm", "historytransaksi", "laporantransaksi", "password", "pengaturan"})
            modul(QString::fromLatin1(k));
        for (const char* k : {"AaPasienImport", "AaDiagnosisImport", "AaRMImport"})
            modul(QString::fromLatin1(k));

        dialogDaftar(QStringLiteral("pasien"), QStringLiteral("AaPasienInput"), QStringLiteral("AaPasienHapus"));
        dialogDaftar(QStringLiteral("pemerikasaanfisik"), QStringLiteral("AaPemeriksaanFisikInput"),
                     QStringLiteral("AaPemeriksaanFisikHapus"));
        dialogDaftar(QStringLiteral("diagnosis"), QStringLiteral("AaDiagnosisInput"), QStringLiteral("AaDiagnosisHapus"));
        dialogDaftar(QStringLiteral("tindakan"), QStringLiteral("AaTindakanInput"), QStringLiteral("AaTindakanHapus"));
        dialogDaftar(QStringLiteral("layanantambahan"), QStringLiteral("AaLayananTambahanInput"),
                     QStringLiteral("AaLayananTambahanHapus"));
        dialogDaftar(QStringLiteral("rm"), QStringLiteral("AaRMInput"), QStringLiteral("AaRMHapus"));
        ambil(QStringLiteral("FrmKartu"), [] { return static_cast<QWidget*>(patients::FrmKartu::tampilkan()); });

        // Each block runs only when the module opens as the expected type, and closes the module
        // afterwards.
        if (auto* meja = qobject_cast<visits::CcRegistrasi*>(shell::bukaModul(QStringLiteral("registrasi")))) {
            buka(QStringLiteral("CcRegistrasiPasien"), [meja] {
                meja->cariPasien();
            });
            buka(QStringLiteral("CcRegistrasiRegistrasiPasien"), [meja] {
                meja->daftarPasienBaru();
            });
            buka(QStringLiteral("CcRegistrasiKonfirmasiPasien"), [meja] {
                // PSN0000003 is the third sample patient, the one with no registration row.
                meja->TxtKodePasien->setText(QStringLiteral("PSN0000003"));
                meja->MenampilkanKonfirmasiPasien();
            });
            buka(QStringLiteral("CcTransaksiDetailKunjungan"), [] {
                visits::bukaDetailKunjungan(QStringLiteral("PSN0000001"), QStringLiteral("Budi Santoso"));
            });
            shell::tutupModul(meja);
            proses();
        }
        if (auto* form = qobject_cast<visits::CcTransaksi*>(shell::bukaModul(QStringLiteral("transaksilayanan")))) {
            buka(QStringLiteral("CcTransaksiPasien"), [form] {
                form->bukaPemilihPasien();
            });
            buka(QStringLiteral("CcTransaksiRegistrasiPasien"), [form] {
                form->bukaPasienBaru();
            });
            const char* const pemilih[] = {"CcTransaksiPemeriksaanFisik", "CcTransaksiDiagnosis", "CcTransaksiTindakan",
                                           "CcTransaksiLayananTambahan"};
            // bukaKatalog gets 0 to 3, in the same order as the names in pemilih.
            for (int i = 0; i < 4; ++i)
                buka(QString::fromLatin1(pemilih[i]), [form, i] {
                    form->bukaKatalog(i);
                });
            ambil(QStringLiteral("CcTransaksiGambar"), []() -> QWidget* {
                visits::CcTransaksiGambar::tampilkan(fotoContoh());
                return visits::CcTransaksiGambar::terbuka();
            });
            shell::tutupModul(form);
            proses();
        }
        if (auto* h = qobject_cast<history::DdHistoryTransaksi*>(shell::bukaModul(QStringLiteral("historytransaksi")))) {
            // IsiLV1 fills the list before row 0 is picked; the two sample transactions give it
            // rows.
            h->IsiLV1();
            h->pilihBaris(0);
            buka(QStringLiteral("DdHistoryTransaksiLihat"), [h] {
                h->LihatDetail();
            });
            ambil(QStringLiteral("DdHistoryTransaksiLihatGambar"), []() -> QWidget* {
                auto* g = history::DdHistoryTransaksiLihatGambar::muat();
                g->aturGambar(QPixmap::fromImage(fotoContoh()));
                g->show();
                return g;
            });
            shell::tutupModul(h);
            proses();
        }
        if (auto* p = qobject_cast<settings::FrmPengaturan*>(shell::bukaModul(QStringLiteral("pengaturan")))) {
            buka(QStringLiteral("FrmOperator"), [p] {
                p->tambahOperator();
            });
            buka(QStringLiteral("FrmPengaturanDBHapus"), [] {
                shell::TampilkanDialog(new setup::FrmPengaturanDBHapus(shell::FrmUtama::instance()));
            });
            shell::tutupModul(p);
            proses();
        }
        buka(QStringLiteral("FrmUKeluar"), [] {
            // Set to 1 before close so the exit question opens as its own window.
            core::TahanTutup = 1;
            shell::FrmUtama::instance()->close();
        });
        tutupUtama();
    }

    void kedua()
    {
        // The suffix keeps this main window's name apart from "FrmUtama" of the first layout.
        bukaUtama(QStringLiteral("lontarvo"), QStringLiteral("FrmUtama_lontarvo"));
        for (const char* k : {"katalog", "kas", "laporan", "backoffice"})
            modul(QString::fromLatin1(k));
        // Suffixed because klinis already gave these modules' windows their plain names.
        modul(QStringLiteral("password"), QStringLiteral("FrmPassword_lontarvo"));
        modul(QStringLiteral("pengaturan"), QStringLiteral("FrmPengaturan_lontarvo"));
        modul(QStringLiteral("EeLaporanKas"));
        for (const QString& k : {backoffice::kunciKartu(), backoffice::kunciBarcode(), backoffice::kunciImportBuku()})
            modul(k);
        if (auto* kas = qobject_cast<cashbook::FrmKas*>(shell::bukaModul(QStringLiteral("kas")))) {
            buka(QStringLiteral("FrmKasPemasukan"), [kas] {
                kas->bukaPemasukan();
            });
            buka(QStringLiteral("FrmKasPengeluaran"), [kas] {
                kas->bukaPengeluaran();
            });
            shell::tutupModul(kas);
            proses();
        }
        if (auto* k = qobject_cast<backoffice::FrmKatalog*>(shell::bukaModul(QStringLiteral("katalog")))) {
            ambil(QStringLiteral("FrmKatalogLihat"), [k]() -> QWidget* {
                k->IsiLV1();
                // Selects the first row only when the list has one, so LihatDetail has a current
                // row to show.
                if (k->model()->rowCount() > 0)
                    k->lv1()->setCurrentIndex(k->model()->index(0, 0));
                k->LihatDetail();
                // The detail window is returned directly, so ambil does not have to search for it.
                return k->lihat();
            });
            shell::tutupModul(k);
            proses();
        }
        tutupUtama();
    }
};

// The order matters: the doubles and identity come first, the database is created and its location
// saved before BukaKoneksi, tables and columns are built before isiContoh, and the modules and
// theme come last.
SemuaJendela::SemuaJendela()
    : d_(std::make_unique<Data>())
{
    platform::pasangFont();
    controls::pasangAturanPapanKetik();
    platform::setPrinter(&d_->printer);
    platform::setSpreadsheetOpener(&d_->opener);
    core::identitas.Tema = 1;
    core::identitas.JudulProgram = QStringLiteral("KLINIVA (ORV)");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    core::identitas.JenisDatabase = QStringLiteral("access");
    const QString path = d_->folder.filePath(QStringLiteral("klinik.mdb"));
    core::SqlCipherDatabase::create(path, core::configuredPassword());
    core::LokasiDatabase = path;
    core::SimpanLokasiDatabase();
    core::BukaKoneksi();
    core::buatTabelPada(core::Koneksi());
    core::buatKolomPada(core::Koneksi());
    // The sample date comes from the platform double's clock, not from the system date.
    isiContoh(d_->platform.clock.current.date());

    app::pasangModul();
    shell::AaaaTheme::muat();
}

SemuaJendela::~SemuaJendela()
{
    // The main window closes while the connection is still open; the doubles are unset last.
    d_->tutupUtama();
    core::TutupKoneksi();
    core::LokasiDatabase.clear();
    core::NamaUser.clear();
    core::TahanTutup = 0;
    platform::setPrinter(nullptr);
    platform::setSpreadsheetOpener(nullptr);
}

void SemuaJendela::jalankan(const std::function<void(const QString&, QWidget*)>& lihat)
{
    // The callback is kept only for the walk and cleared after it.
    d_->lihat = lihat;
    d_->awal();
    d_->klinis();
    d_->kedua();
    d_->lihat = {};
}

// processEvents alone does not run deleteLater deletions outside the event loop, so DeferredDelete
// is sent first; three rounds let events posted by one round run in the next.
void SemuaJendela::proses()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace kliniva::alat
