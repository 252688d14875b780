// The visit form, the new-patient dialog and the registration desk inside the main window
// with the real message boxes and file dialog.

#include "controls/modeldaftar.h"
#include "controls/tombolkilau.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"
#include "registrasi_fixture.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/berkasditahan.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/tunggudaftar.h"
#include "test_transaksi_fixture.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksikatalog.h"
#include "visits/cctransaksigambar.h"
#include "visits/konfirmasipasien.h"
#include "visits/nomor.h"
#include "visits/pasienbaru.h"
#include "visits/pemilihpasien.h"

#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <utility>

using namespace kliniva;
using testing::TransaksiFixture;

namespace {

// The visit form inside the main window.
visits::CcTransaksi* bukaForm()
{
    visits::pasangTransaksi();
    return testing::openModule<visits::CcTransaksi>(QStringLiteral("transaksilayanan"));
}

// The new-patient dialog opened from the visit form, active over the main window, its
// number box holding "P9"; null when it did not open.
QPointer<visits::PasienBaru> bukaPasienBaru()
{
    auto* w = bukaForm();
    if (!w)
        return nullptr;
    w->bukaPasienBaru();
    QPointer<visits::PasienBaru> d = testing::shownWindow<visits::PasienBaru>();
    if (!d || !QTest::qWaitFor([&] { return QApplication::activeWindow() == d.data(); }))
        return nullptr;
    d->TxtKode->setText(QStringLiteral("P9"));
    return d;
}

// The patient number box of the registration desk or of the visit form, in the main window.
struct KotakNomor {
    visits::CcRegistrasi* desk = nullptr;
    visits::CcTransaksi* form = nullptr;
    QLineEdit* nomor = nullptr;

    // Found: the visit form shows the patient, the desk asks to confirm it.
    bool ditemukan() const { return desk ? desk->konfirmasi() != nullptr : !form->TxtNama->text().isEmpty(); }
    // The patient found is P001, Budi; the desk's question is then answered "Batal".
    bool budiDitemukan() const
    {
        if (!desk)
            return form->TxtNama->text() == QLatin1String("Budi");
        QPointer<visits::KonfirmasiPasien> k = desk->konfirmasi();
        if (!k || k->TxtKode->text() != QLatin1String("P001"))
            return false;
        k->batal();
        return QTest::qWaitFor([&k] { return !k; });
    }
};

KotakNomor bukaKotakNomor(bool meja)
{
    KotakNomor k;
    if (meja) {
        visits::pasangRegistrasi();
        k.desk = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
        k.nomor = k.desk ? k.desk->TxtKodePasien : nullptr;
    } else {
        k.form = bukaForm();
        k.nomor = k.form ? k.form->TxtKodePasien : nullptr;
    }
    return k;
}

void barisMejaAtauForm()
{
    QTest::addColumn<bool>("meja"); // the registration desk, else the visit form
    QTest::newRow("visit form") << false;
    QTest::newRow("registration desk") << true;
}

// Fills the visit form for patient P001 with the three required lines.
void isiKunjungan(visits::CcTransaksi* w)
{
    w->TxtKodePasien->setText(QStringLiteral("P001"));
    w->TxtNamaBaris[0]->setPlainText(QStringLiteral("Tensi"));
    w->TxtNamaBaris[1]->setPlainText(QStringLiteral("Flu"));
    w->TxtNamaBaris[2]->setPlainText(QStringLiteral("Obat"));
}

// The six patient and catalogue pickers, as the operator opens them: the visit form's four
// row buttons, its "Cari " button, and the desk's.
void barisPemilih()
{
    QTest::addColumn<int>("pemilih"); // 0 to 3 the visit form's rows, 4 its patient, 5 the desk's
    const char* const nama[] = {"CcTransaksiPemeriksaanFisik", "CcTransaksiDiagnosis", "CcTransaksiTindakan",
                                "CcTransaksiLayananTambahan", "CcTransaksiPasien", "CcRegistrasiPasien"};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(nama[i]) << i;
}

// What every picker finds: the patients P001 and P002, the entries K1 and K12 of each
// catalogue.
void isiPemilih(TransaksiFixture& f)
{
    f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
    f.pasien(QStringLiteral("P002"), QStringLiteral("Siti"), QDate(1990, 6, 1), QDate(2026, 1, 6));
    for (const char* t : {"MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN", "MASTERLAYANANTAMBAHAN"}) {
        const QString sql = QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, ?, '5000')").arg(QLatin1String(t));
        f.sql(sql, {QStringLiteral("K1"), QStringLiteral("Tensi")});
        f.sql(sql, {QStringLiteral("K12"), QStringLiteral("Suhu")});
    }
}

// A picker open over the main window, and where its pick shows.
struct PemilihTerbuka {
    int pemilih = 0;
    visits::CcTransaksi* form = nullptr;
    visits::CcRegistrasi* desk = nullptr;
    QPointer<QWidget> jendela;
    QLineEdit* cari = nullptr;
    QTableView* lv = nullptr;

    bool pasien() const { return pemilih >= 4; }
    // What the pick wrote: the row's code label, or the desk's number box.
    QString dipilih() const
    {
        if (!pasien())
            return form->TxtKode[size_t(pemilih)]->text();
        return (desk ? desk->TxtKodePasien : form->TxtKodePasien)->text();
    }
};

PemilihTerbuka bukaPemilih(int pemilih)
{
    PemilihTerbuka p;
    p.pemilih = pemilih;
    if (pemilih == 5) {
        visits::pasangRegistrasi();
        p.desk = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
        if (!p.desk)
            return p;
        testing::klik(p.desk->CmdPasien);
    } else {
        p.form = bukaForm();
        if (!p.form)
            return p;
        testing::klik(pemilih == 4 ? p.form->CmdPasien : p.form->CmdPilih[size_t(pemilih)]);
    }
    if (p.pasien())
        p.jendela = testing::shownWindow<visits::PemilihPasien>();
    else
        p.jendela = testing::shownWindow<visits::CcTransaksiKatalog>();
    if (p.jendela) {
        p.cari = p.jendela->findChild<QLineEdit*>(QStringLiteral("TxtCari"));
        p.lv = p.jendela->findChild<QTableView*>(QStringLiteral("LV1"));
    }
    return p;
}

// The registration desk with one patient waiting in today's queue.
// The registration desk's new-patient dialog, active over the main window, patient P9,
// Hana, born 6-5-1990 typed in it; null when it did not open.
QPointer<visits::PasienBaru> pasienBaruDiMeja()
{
    visits::pasangRegistrasi();
    auto* w = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
    if (!w)
        return nullptr;
    testing::klik(w->CmdRegistrasiPasienBaru);
    QPointer<visits::PasienBaru> d = testing::shownWindow<visits::PasienBaru>();
    if (!d || !QTest::qWaitFor([&] { return QApplication::activeWindow() == d.data(); }))
        return nullptr;
    d->TxtKode->setText(QStringLiteral("P9"));
    d->TxtNama->setText(QStringLiteral("Hana"));
    d->TxtLahirTanggal->setDate(QDate(1990, 5, 6));
    return d;
}

visits::CcRegistrasi* bukaMejaDenganAntrian(TransaksiFixture& f)
{
    const QDate hari = f.platform.clock.current.date();
    f.sql("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, Alamat, "
          "StatusPanggil) VALUES (?, ?, '20261214-0001', 'P1', 'Ani', 'Jl. Anggrek 2', 'belum')",
          {hari, f.platform.clock.current});
    visits::pasangRegistrasi();
    return testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
}

} // namespace

class TestDialogNyata : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    // The visit form's photograph: a file that is no picture, chosen in the real file
    // dialog, is told over the main window; the slot stays empty.
    void photoThatIsNoPicture()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        QTemporaryDir dir;
        const QString palsu = testing::writeFile(dir.filePath(QStringLiteral("foto.jpg")), "bukan gambar");
        auto* w = bukaForm();
        QVERIFY(w);
        testing::klik(w->CmdFoto[0]);
        QFileDialog* pilih = testing::waitForFileDialog();
        QVERIFY(pilih);
        QCOMPARE(testing::ownerOf(pilih), shell::FrmUtama::instance());
        QVERIFY(testing::choose(pilih, palsu));
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("ErrorException"));
        QCOMPARE(box->text(), QStringLiteral("Err Number: 481\r\nErr Source: KLINIVA\r\nErr Description: "
                                             "Gambar tidak valid: ")
                                  + palsu + QStringLiteral("\r\n"));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(testing::buttonTexts(box), (QStringList{"OK", "Cancel"}));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(w->slotFoto(0)->data().isEmpty());
    }

    // The visit form's own messages over the main window: the check of an empty form (the
    // focus then in the patient number), the save, and a receipt the printer refuses.
    void visitFormChecksSavesAndPrints()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
        auto* w = bukaForm();
        QVERIFY(w);
        QTRY_COMPARE(QApplication::activeWindow(), shell::FrmUtama::instance());
        w->CmdSimpan->setFocus();
        QTest::keyClick(w->CmdSimpan, Qt::Key_Return);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("  Isikan Data Pasien    "));
        QCOMPARE(testing::ownerOf(box), shell::FrmUtama::instance());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtKodePasien);

        isiKunjungan(w);
        testing::klik(w->CmdSimpan);
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Transaksi layanan berhasil disimpan    "));
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 1);

        f.printer.fail = true;
        testing::klik(w->CmdCetak);
        QMessageBox* gagal = testing::waitForBox();
        QVERIFY(gagal);
        QCOMPARE(gagal->text(), QStringLiteral("  Struk tidak dapat dicetak.  \nPrinter tidak tersedia"));
        QCOMPARE(testing::ownerOf(gagal), shell::FrmUtama::instance());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // Enter on a patient number while another desk holds the file: one wait, one box over
    // the main window saying busy; answered, the number box has the keyboard, no patient is
    // chosen and nothing more waits or tells. Enter once the file is free shows the patient.
    void visitFormLookupOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
        const QString mode = std::exchange(core::ModeAutoKode, QStringLiteral("MANUAL"));
        auto* w = bukaForm();
        QVERIFY(w);
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtKodePasien);
        QTest::keyClicks(w->TxtKodePasien, QStringLiteral("P001"));
        lain.tahan(f.db);
        lain.aksiBaru();
        QTest::keyClick(w->TxtKodePasien, Qt::Key_Return);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtKodePasien);
        QVERIFY(w->TxtKodePasien->isEnabled());
        QVERIFY(w->TxtNama->text().isEmpty());

        lain.lepas();
        QTest::keyClick(w->TxtKodePasien, Qt::Key_Return);
        QCOMPARE(w->TxtNama->text(), QStringLiteral("Budi"));
        QVERIFY(!w->TxtKodePasien->isEnabled());
        QVERIFY(testing::openBoxes().isEmpty());
        core::ModeAutoKode = mode;
    }

    // The lookup as the operator types while another desk holds the file, on the visit form
    // and at the registration desk: the keys typed during the first key's wait reach the
    // number box before the one box that says busy (over the main window); the keys after it,
    // Enter too, neither wait nor bring another box, and once the file is free the next key
    // finds the patient (the desk asks to confirm it).
    void lookupAsTypedOnAHeldFile_data() { barisMejaAtauForm(); }
    void lookupAsTypedOnAHeldFile()
    {
        QFETCH(bool, meja);
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
        const QString mode = std::exchange(core::ModeAutoKode, QString());
        const KotakNomor kotak = bukaKotakNomor(meja);
        QLineEdit* nomor = kotak.nomor;
        QVERIFY(nomor);
        QTRY_COMPARE(QApplication::focusWidget(), nomor);
        lain.tahan(f.db);
        const quint64 awal = core::SqlCipherDatabase::waitsRunOut();
        lain.aksiBaru();
        testing::ketikSelamaTunggu(nomor, QStringLiteral("P001"));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(nomor->text(), QStringLiteral("P001"));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), nomor);
        lain.aksiBaru();
        testing::tekan(nomor, Qt::Key_Backspace);
        lain.aksiBaru();
        testing::ketik(nomor, QStringLiteral("1"));
        lain.aksiBaru();
        testing::tekan(nomor, Qt::Key_Return);
        QTest::qWait(200);
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(core::SqlCipherDatabase::waitsRunOut() - awal, quint64(1));
        QVERIFY(!kotak.ditemukan());

        lain.lepas();
        lain.aksiBaru();
        testing::tekan(nomor, Qt::Key_Backspace);
        testing::ketik(nomor, QStringLiteral("1"));
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(kotak.budiDitemukan());
        core::ModeAutoKode = mode;
    }

    // In "MANUAL", Enter on a number while another desk holds the file; during its wait the
    // operator types the last digit and presses Enter again, and the window system hands both
    // keys over at once after the wait. One wait, then the busy box: the digit is in the box,
    // and the second Enter neither waited nor took the busy box away unread. Answered, the
    // next Enter is a request of its own: it waits and tells once more. Once the file is free
    // Enter finds the patient.
    void manualEnterOnAHeldFile_data() { barisMejaAtauForm(); }
    void manualEnterOnAHeldFile()
    {
        QFETCH(bool, meja);
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
        const KotakNomor kotak = bukaKotakNomor(meja);
        QLineEdit* nomor = kotak.nomor;
        QVERIFY(nomor);
        // The main window reads the mode as it builds its ribbon.
        const QString mode = std::exchange(core::ModeAutoKode, QStringLiteral("MANUAL"));
        QTRY_COMPARE(QApplication::focusWidget(), nomor);
        testing::ketik(nomor, QStringLiteral("P00"));
        lain.tahan(f.db);
        lain.aksiBaru();
        testing::ketikSelamaTunggu(nomor, QStringLiteral("\n1\n"));
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(nomor->text(), QStringLiteral("P001"));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), nomor);
        QVERIFY(!kotak.ditemukan());

        lain.aksiBaru();
        testing::tekan(nomor, Qt::Key_Return);
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box, testing::JawabDengan::KlikOk), QString());

        lain.lepas();
        QTRY_COMPARE(QApplication::focusWidget(), nomor);
        lain.aksiBaru();
        testing::tekan(nomor, Qt::Key_Return);
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(kotak.budiDitemukan());
        core::ModeAutoKode = mode;
    }

    // "Auto" in the new-patient dialog while another desk holds the file: the box says busy
    // over the dialog, which stays open with the number box as it was.
    void autoNumberOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        QPointer<visits::PasienBaru> d = bukaPasienBaru();
        QVERIFY(d);
        lain.tahan(f.db);
        lain.aksiBaru();
        QTest::mouseClick(d->CmdKodeAuto, Qt::LeftButton);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, d, box, testing::Sibuk::Tulis), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("P9"));
        lain.lepas();
        QCOMPARE(f.hitung("KODEAUTO"), 0);
        d->close();
    }

    // "Auto" on a server whose patient-number counter another desk holds past the draw's
    // wait: the box says the database is busy over the dialog (not in the server's words),
    // which stays open with the number box as it was; nothing is drawn.
    void autoNumberOnAHeldServerCounter()
    {
        TransaksiFixture f(testing::Ujung::Server);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        testing::RealDialogs real;
        f.sql("INSERT INTO KODEAUTO (Jenis, Nilai) VALUES ('NRM', 'PSN0000041')");
        testing::DatabaseFixture::tungguKunciSebentar(core::Koneksi());
        const std::unique_ptr<core::Database> mejaLain = f.sambunganLain();
        mejaLain->begin();
        mejaLain->query("SELECT Nilai FROM KODEAUTO WHERE Jenis = 'NRM' FOR UPDATE");
        QPointer<visits::PasienBaru> d = bukaPasienBaru();
        QVERIFY(d);
        QTest::mouseClick(d->CmdKodeAuto, Qt::LeftButton);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, core::pesanTulisSibuk(), QStringLiteral("Data Tidak Tersimpan"),
                                  QMessageBox::Warning, d),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(d->TxtKode->text(), QStringLiteral("P9"));
        mejaLain->rollback();
        QCOMPARE(f.nilai("SELECT Nilai FROM KODEAUTO").toString(), QStringLiteral("PSN0000041"));
        d->close();
    }

    // The new-patient dialog over the visit form: Alt+S with the birth date untouched is
    // refused by a box that takes the focus over the modeless dialog, and the fee keeps
    // its digits (no "s" behind them). A fee beyond what its column holds written out is
    // refused likewise, naming it, the focus back in it; nothing stored, neither the patient
    // nor the fee's cash-book income.
    void newPatientRefusedSaveKey()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        QPointer<visits::PasienBaru> d = bukaPasienBaru();
        QVERIFY(d);
        d->TxtNama->setText(QStringLiteral("Ani"));
        d->TxtBiayaRegistrasi->setText(QStringLiteral("75000"));
        d->TxtBiayaRegistrasi->setFocus();
        QTest::keyClick(d->TxtBiayaRegistrasi, Qt::Key_S, Qt::AltModifier);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("     Tentukan tanggal lahir    "));
        QCOMPARE(testing::ownerOf(box), d.data());
        QTRY_VERIFY(box->isActiveWindow());
        QCOMPARE(QApplication::focusWidget()->window(), box);
        QCOMPARE(d->TxtBiayaRegistrasi->text(), QStringLiteral("75000"));
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);

        d->TxtLahirTanggal->setDate(QDate(1990, 5, 6));
        d->TxtBiayaRegistrasi->setText(QStringLiteral("1e300"));
        d->TxtNama->setFocus();
        QTest::keyClick(d->TxtNama, Qt::Key_S, Qt::AltModifier);
        box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("     Biaya Registrasi terlalu besar untuk disimpan    "),
                                  QString(), QMessageBox::NoIcon, d.data()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), d->TxtBiayaRegistrasi);
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        QCOMPARE(f.hitung("KAS"), 0);

        // With a birth date and the fee typed first the same key saves, and the fee is stored whole.
        d->TxtBiayaRegistrasi->setText(QStringLiteral("75000"));
        QTest::keyClick(d->TxtBiayaRegistrasi, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.nilai("SELECT BiayaRegistrasi FROM MASTERPASIEN WHERE Kode = 'P9'").toString(),
                 QStringLiteral("75000"));
        QCOMPARE(d->TxtBiayaRegistrasi->text(), QStringLiteral("75000"));
    }

    // A queue row deleted at the registration desk: the question, then the outcome, both
    // over the main window; the list refills on the last answer.
    void deskDeleteAsksAndTells()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        auto* w = bukaMejaDenganAntrian(f);
        QVERIFY(w);
        QCOMPARE(w->modelLV1()->rowCount(), 1);
        w->LV1->selectRow(0);
        w->HapusLV1();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        QCOMPARE(tanya->windowTitle(), QStringLiteral("Hapus"));
        QCOMPARE(tanya->text(), QStringLiteral("20261214-0001   P1   Ani   Jl. Anggrek 2"));
        QCOMPARE(testing::buttonTexts(tanya), (QStringList{"Yes", "No"}));
        QCOMPARE(testing::ownerOf(tanya), shell::FrmUtama::instance());
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* hasil = testing::waitForBox();
        QVERIFY(hasil);
        QCOMPARE(hasil->text(), QStringLiteral("Data berhasil dihapus    "));
        QCOMPARE(testing::ownerOf(hasil), shell::FrmUtama::instance());
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);
        QVERIFY(testing::press(hasil, QStringLiteral("OK")));
        QCOMPARE(w->modelLV1()->rowCount(), 0);
    }

    // The visit details asked for before a patient is filled in, at the desk and on the
    // visit form: the box says so over the main window, and no detail window opens.
    void detailsWithoutAPatient_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::newRow("registration desk") << "registrasi";
        QTest::newRow("visit form") << "transaksilayanan";
    }
    void detailsWithoutAPatient()
    {
        QFETCH(QString, kunci);
        TransaksiFixture f;
        testing::RealDialogs real;
        visits::pasangRegistrasi();
        visits::pasangTransaksi();
        QWidget* w = testing::openModule(kunci);
        QVERIFY(w);
        auto* tombol = w->findChild<controls::TombolKilau*>(QStringLiteral("CmdDetailKunjungan"));
        QVERIFY(tombol);
        testing::klik(tombol);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Isikan dahulu data pasien ! "), QString(), QMessageBox::NoIcon,
                                  shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QCOMPARE(testing::shownWindowsExcept({shell::FrmUtama::instance()}), QList<QWidget*>{});
        QVERIFY(shell::utamaMenerimaMasukan());
    }

    // The visit form's refusals over the main window: a receipt asked for before the save
    // (the focus then on "Save", nothing printed), a fee beyond what its column holds written
    // out ("1e300": 301 digits) and a total so of fees that each fit (named, the focus then in
    // the fee, nothing stored), and a save the database refuses (the form open for editing
    // again, nothing stored).
    void visitFormRefusals()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P001"), QStringLiteral("Budi"), QDate(2000, 12, 31), QDate(2026, 1, 5));
        auto* w = bukaForm();
        QVERIFY(w);
        isiKunjungan(w);
        testing::klik(w->CmdCetak);
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("  Simpan dulu transaksinya sebelum di cetak     "), QString(),
                                  QMessageBox::NoIcon, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), w->CmdSimpan);
        QCOMPARE(f.printer.documents.size(), 0);

        w->TxtBiaya[1]->setText(QStringLiteral("1e300"));
        testing::klik(w->CmdSimpan);
        box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("     Biaya Diagnosis/Penyakit terlalu besar untuk disimpan    "),
                                  QString(), QMessageBox::NoIcon, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QTRY_COMPARE(QApplication::focusWidget(), w->TxtBiaya[1]);
        for (QLineEdit* biaya : w->TxtBiaya)
            biaya->setText(QStringLiteral("9e249"));
        testing::klik(w->CmdSimpan);
        QCOMPARE(testing::answer(QStringLiteral("OK")),
                 QStringLiteral("     TOTAL BIAYA terlalu besar untuk disimpan    "));
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 0);
        QCOMPARE(f.hitung("KAS"), 0);
        for (QLineEdit* biaya : w->TxtBiaya)
            biaya->setText(QStringLiteral("100"));

        f.sql("CREATE TRIGGER tolak BEFORE INSERT ON TRANSAKSILAYANAN BEGIN SELECT RAISE(ABORT, 'penuh'); END");
        testing::klik(w->CmdSimpan);
        QMessageBox* gagal = testing::waitForBox();
        QVERIFY(gagal);
        QVERIFY2(gagal->text().startsWith(
                     QStringLiteral("  Transaksi layanan GAGAL disimpan, tidak ada data yang tersimpan.  \n")),
                 qPrintable(gagal->text()));
        QCOMPARE(testing::differs(gagal, gagal->text(), QString(), QMessageBox::Warning, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QVERIFY(w->CmdSimpan->isEnabled());
        QCOMPARE(f.hitung("TRANSAKSILAYANAN"), 0);
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The picture viewer's printout the printer refuses: told over the viewer, which stays.
    void pictureViewerPrintRefused()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        f.printer.fail = true;
        QVERIFY(bukaForm());
        QImage gambar(40, 30, QImage::Format_RGB32);
        gambar.fill(Qt::red);
        visits::CcTransaksiGambar::tampilkan(gambar);
        QPointer<visits::CcTransaksiGambar> viewer = visits::CcTransaksiGambar::terbuka();
        QVERIFY(viewer);
        QTRY_COMPARE(QApplication::activeWindow(), viewer.data());
        testing::klik(viewer->CmdPrint());
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, QStringLiteral("Gambar tidak dapat dicetak: ") + f.printer.failReason,
                                  QString(), QMessageBox::Warning, viewer),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(viewer && viewer->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), viewer.data());
        testing::klik(viewer->CmdClose());
        testing::settle();
        QVERIFY(!viewer || !viewer->isVisible());
    }

    // A queue row that another desk deleted between the question and the answer: told over
    // the main window.
    void deskDeleteOfARowAlreadyGone()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        auto* w = bukaMejaDenganAntrian(f);
        QVERIFY(w);
        w->LV1->selectRow(0);
        w->HapusLV1();
        QMessageBox* tanya = testing::waitForBox();
        QVERIFY(tanya);
        f.sql("DELETE FROM REGISTRASIPASIEN");
        QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        QMessageBox* gagal = testing::waitForBox();
        QCOMPARE(testing::differs(gagal, QStringLiteral("Data gagal dihapus!"), QStringLiteral("Gagal"),
                                  QMessageBox::Warning, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(gagal, QStringLiteral("OK")));
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The patient picker whose list cannot be read: the reason stands over the picker
    // (the window whose list is empty), not under it over the main window.
    void pickerListUnreadable()
    {
        TransaksiFixture f;
        testing::RealDialogs real;
        auto* w = bukaForm();
        QVERIFY(w);
        f.sql("ALTER TABLE MASTERPASIEN RENAME TO MASTERPASIEN_LAMA");
        testing::klik(w->CmdPasien);
        QPointer<visits::PemilihPasien> picker = testing::shownWindow<visits::PemilihPasien>();
        QVERIFY(picker);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(QStringLiteral("Data tidak dapat dibaca.\r\n")), qPrintable(box->text()));
        QCOMPARE(testing::differs(box, box->text(), QStringLiteral("Data Tidak Dapat Dibaca"), QMessageBox::Warning, picker),
                 QString());
        QTRY_VERIFY(box->isActiveWindow());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        QVERIFY(picker && picker->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), picker.data());
        QCOMPARE(picker->LV1->model()->rowCount(), 0);
        f.sql("ALTER TABLE MASTERPASIEN_LAMA RENAME TO MASTERPASIEN");
        picker->close();
    }

    // The queue the database refuses: a patient queued through the confirmation dialog
    // (the box comes as that dialog closes, so it stands over the main window), and a call;
    // on a server also a queue number whose counter another desk holds.
    void deskQueueRefused_data()
    {
        testing::kolomUjung();
        QTest::addColumn<bool>("antri");
        QTest::addColumn<bool>("ditahan"); // the counter held by another desk, else the queue's table gone
        QTest::addColumn<QString>("teks");
        const QString alasan = core::DatabaseError(core::DatabaseError::Other, {}).message();
        testing::barisUjung(testing::Ujung::Berkas, "queueing")
            << true << false << "Pasien gagal dimasukkan ke dalam antrian!\n" + alasan;
        testing::barisUjung(testing::Ujung::Berkas, "calling")
            << false << false << "Pasien gagal dipanggil!\n" + alasan;
        testing::barisUjung(testing::Ujung::Server, "queue number held")
            << true << true
            << "Pasien gagal dimasukkan ke dalam antrian!\n"
                   + visits::NomorTerkunci(visits::JenisNomor::Antrian, {}).message();
    }
    void deskQueueRefused()
    {
        QFETCH(bool, antri);
        QFETCH(bool, ditahan);
        QFETCH(QString, teks);
        FIXTURE_UJUNG(TransaksiFixture, f);
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P1"), QStringLiteral("Ani"), QDate(1992, 7, 9), QDate(2024, 1, 5));
        const QString mode = std::exchange(core::ModeAutoKode, QStringLiteral("MANUAL"));
        visits::pasangRegistrasi();
        auto* w = testing::openModule<visits::CcRegistrasi>(QStringLiteral("registrasi"));
        QVERIFY(w);
        std::unique_ptr<core::Database> mejaLain;
        if (ditahan) {
            const QDate hari = f.platform.clock.current.date();
            f.sql("INSERT INTO REGISTRASIPASIENurut (TANGGAL, Nilai) VALUES (?, '4')", {hari});
            testing::DatabaseFixture::tungguKunciSebentar(core::Koneksi());
            mejaLain = f.sambunganLain();
            mejaLain->begin();
            mejaLain->query("SELECT Nilai FROM REGISTRASIPASIENurut WHERE TANGGAL = ? FOR UPDATE", {hari});
        } else {
            f.sql("DROP TABLE REGISTRASIPASIEN");
        }
        if (antri) {
            w->TxtKodePasien->setText(QStringLiteral("P1"));
            w->MenampilkanKonfirmasiPasien();
            QPointer<QWidget> konfirmasi = w->konfirmasi();
            QVERIFY(konfirmasi);
            QTRY_COMPARE(QApplication::activeWindow(), konfirmasi.data());
            w->konfirmasi()->setuju();
            QTRY_VERIFY(!konfirmasi || !konfirmasi->isVisible());
        } else {
            testing::klik(w->CmdPanggil);
        }
        QMessageBox* box = testing::waitForBox();
        QCOMPARE(testing::differs(box, teks, QStringLiteral("Gagal"), QMessageBox::Warning, shell::FrmUtama::instance()),
                 QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        if (!antri) {
            // After the call the desk reads its queue again, which cannot be read either.
            QMessageBox* baca = testing::waitForBox();
            QVERIFY(baca);
            QVERIFY2(baca->text().startsWith(QStringLiteral("Data tidak dapat dibaca.\r\n")), qPrintable(baca->text()));
            QVERIFY(testing::press(baca, QStringLiteral("OK")));
        }
        QVERIFY(testing::openBoxes().isEmpty());
        QVERIFY(shell::utamaMenerimaMasukan());
        if (ditahan) {
            mejaLain->rollback();
            QCOMPARE(f.hitung("REGISTRASIPASIEN"), 0);
        }
        core::ModeAutoKode = mode;
    }

    // A queue row deleted, a patient queued on "Setuju" or called while another desk holds
    // the file (the whole file, or its write lock in the middle of a save of its own: the desk
    // reads, but cannot write): one box over the main window says busy, as every action tells
    // it, not that the write was refused, and no other comes; the queue stays as it was.
    void deskWriteOnAHeldFile_data()
    {
        QTest::addColumn<QString>("langkah");
        QTest::addColumn<bool>("seluruhnya"); // the whole file held, else another desk saving
        QTest::newRow("delete, file held") << "hapus" << true;
        QTest::newRow("queueing, another desk saving") << "setuju" << false;
        QTest::newRow("call, another desk saving") << "panggil" << false;
    }
    void deskWriteOnAHeldFile()
    {
        QFETCH(QString, langkah);
        QFETCH(bool, seluruhnya);
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        f.pasien(QStringLiteral("P1"), QStringLiteral("Ani"));
        const QString mode = std::exchange(core::ModeAutoKode, QStringLiteral("MANUAL"));
        auto* w = bukaMejaDenganAntrian(f);
        QVERIFY(w);
        QMessageBox* tanya = nullptr;
        if (langkah == QLatin1String("hapus")) {
            w->LV1->selectRow(0);
            w->HapusLV1();
            tanya = testing::waitForBox();
            QVERIFY(tanya);
        } else if (langkah == QLatin1String("setuju")) {
            w->TxtKodePasien->setText(QStringLiteral("P1"));
            w->MenampilkanKonfirmasiPasien();
            QPointer<QWidget> konfirmasi = w->konfirmasi();
            QVERIFY(konfirmasi);
            QTRY_COMPARE(QApplication::activeWindow(), konfirmasi.data());
        }
        lain.tahan(f.db, seluruhnya ? testing::BerkasDitahan::Seluruhnya : testing::BerkasDitahan::SedangMenyimpan);
        lain.aksiBaru();
        if (tanya)
            QVERIFY(testing::press(tanya, QStringLiteral("Yes")));
        else if (langkah == QLatin1String("setuju"))
            w->konfirmasi()->setuju();
        else
            testing::klik(w->CmdPanggil);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box, testing::Sibuk::Tulis), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box, testing::JawabDengan::KlikOk), QString());
        QVERIFY(shell::utamaMenerimaMasukan());
        lain.lepas();
        QCOMPARE(f.hitung("REGISTRASIPASIEN"), 1);
        QCOMPARE(f.nilai("SELECT StatusPanggil FROM REGISTRASIPASIEN").toString(), QStringLiteral("belum"));
        QCOMPARE(w->modelLV1()->rowCount(), 1);
        QVERIFY(w->TxtNama2->text().isEmpty());
        core::ModeAutoKode = mode;
    }

    // The new-patient dialog's save while another desk holds the file: one box over the
    // dialog says busy, not that the save was refused; the dialog stays with what was typed,
    // and saves once the file is free.
    void newPatientSaveOnAHeldFile()
    {
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        QPointer<visits::PasienBaru> d = pasienBaruDiMeja();
        QVERIFY(d);
        lain.tahan(f.db);
        lain.aksiBaru();
        testing::klik(d->CmdSimpan);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, d, box, testing::Sibuk::Tulis), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box, testing::JawabDengan::KlikOk), QString());
        QTRY_COMPARE(QApplication::activeWindow(), d.data());
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Hana"));
        QVERIFY(d->CmdSimpan->Enabled());
        lain.lepas();
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);

        lain.aksiBaru();
        testing::klik(d->CmdSimpan);
        QCOMPARE(testing::answer(QStringLiteral("OK")), QStringLiteral(" Data berhasil disimpan    "));
        QCOMPARE(f.hitung("MASTERPASIEN"), 1);
        QTRY_COMPARE(f.hitung("REGISTRASIPASIEN"), 1);
        d->close();
    }

    // The new-patient dialog's "Simpan" clicked while another desk holds the file, and pressed
    // again during the wait (Enter and Space on it, Alt+S, a click), as the window system
    // hands over what was typed meanwhile: what was pressed again waits no more and tells
    // nothing of its own. One box over the dialog after the one wait; answered, nothing more
    // comes, and the dialog keeps what was typed.
    void newPatientSavePressedAgainDuringTheWait()
    {
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        QPointer<visits::PasienBaru> d = pasienBaruDiMeja();
        QVERIFY(d);
        lain.tahan(f.db);
        QCOMPARE(testing::tekanLagiSelamaDitahan(lain, d->CmdSimpan, Qt::Key_S, d), QString());
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->TxtNama->text(), QStringLiteral("Hana"));
        lain.lepas();
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        QCOMPARE(f.hitung("KAS"), 0);
        d->close();
    }

    // A search in each picker on a file another desk holds: a text typed, Enter, and one key
    // more typed during the wait, which the window system hands over after it. One box over
    // the picker says busy, and the search box, holding that key, keeps the focus: the list
    // it read nothing into does not take it. Answered, the operator types on in the search
    // box; once the file is free his Enter searches again, the list takes the focus, and
    // Enter there picks the match.
    void pickerSearchOnAHeldFile_data() { barisPemilih(); }
    void pickerSearchOnAHeldFile()
    {
        QFETCH(int, pemilih);
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        isiPemilih(f);
        const QString mode = std::exchange(core::ModeAutoKode, QString());
        const auto semula = qScopeGuard([mode] { core::ModeAutoKode = mode; });
        const PemilihTerbuka p = bukaPemilih(pemilih);
        QVERIFY(p.jendela && p.cari && p.lv);
        QTRY_COMPARE(QApplication::focusWidget(), p.cari);
        const QString awal = p.pasien() ? QStringLiteral("P0") : QStringLiteral("K");
        const QString selama = p.pasien() ? QStringLiteral("0") : QStringLiteral("1");
        const QString dicari = p.pasien() ? QStringLiteral("P002") : QStringLiteral("K12");
        testing::ketik(p.cari, awal);

        lain.tahan(f.db);
        lain.aksiBaru();
        testing::ketikSelamaTunggu(p.cari, QStringLiteral("\n") + selama);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, p.jendela, box), QString());
        QCOMPARE(p.cari->text(), awal + selama);
        QCOMPARE(p.jendela->focusWidget(), p.cari);
        QCOMPARE(p.lv->model()->rowCount(), 0);
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_COMPARE(QApplication::focusWidget(), p.cari);
        QCOMPARE(p.cari->text(), awal + selama);

        lain.lepas();
        lain.aksiBaru();
        testing::ketik(p.cari, QStringLiteral("2\n"));
        QVERIFY(testing::openBoxes().isEmpty());
        QTRY_COMPARE(QApplication::focusWidget(), p.lv);
        QCOMPARE(p.lv->model()->rowCount(), 1);
        testing::tekan(p.lv, Qt::Key_Return);
        QTRY_VERIFY(!p.jendela);
        QCOMPARE(p.dipilih(), dicari);
        // The desk looks the picked number up: the visit form shows the patient, the
        // registration desk asks to confirm it (answered "Batal").
        if (p.desk) {
            QTRY_VERIFY(p.desk->konfirmasi());
            QCOMPARE(p.desk->konfirmasi()->TxtKode->text(), dicari);
            p.desk->konfirmasi()->batal();
        } else if (p.pasien()) {
            QCOMPARE(p.form->TxtNama->text(), QStringLiteral("Siti"));
        }
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // A search that read gives the list the focus, also when nothing matched: Enter there
    // closes the picker and picks nothing. A later part of a search's read that fails on a
    // file another desk took meanwhile empties the list, says busy once over the picker, and
    // gives the focus back to the search box, where Enter searches again once the file is
    // free.
    void pickerFocusAfterASearch_data() { barisPemilih(); }
    void pickerFocusAfterASearch()
    {
        QFETCH(int, pemilih);
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        isiPemilih(f);
        // More rows than a fill's first part.
        const int n = listwindow::PengisiBertahap::kBagianPertama + 10;
        const QString banyak = QStringLiteral(
            "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) "
            "INSERT INTO %2 (Kode, Nama) SELECT 'X' || i, 'Isi' FROM s");
        for (const char* t : {"MASTERPASIEN", "MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN",
                              "MASTERLAYANANTAMBAHAN"})
            f.sql(banyak.arg(n).arg(QLatin1String(t)));
        const QString mode = std::exchange(core::ModeAutoKode, QString());
        const auto semula = qScopeGuard([mode] { core::ModeAutoKode = mode; });
        const PemilihTerbuka p = bukaPemilih(pemilih);
        QVERIFY(p.jendela && p.cari && p.lv);
        QTRY_COMPARE(QApplication::focusWidget(), p.cari);
        auto* model = qobject_cast<listwindow::ModelMaster*>(p.lv->model());
        QVERIFY(model);
        QVERIFY(testing::tungguIsi(model));

        // Every row: the first part at once, the list has the focus; the file is taken
        // before the next part.
        lain.aksiBaru();
        testing::tekanTanpaPutaran(p.cari, Qt::Key_Return);
        QVERIFY(model->sedangMengisi());
        QVERIFY(model->rowCount() > 0);
        QCOMPARE(QApplication::focusWidget(), p.lv);
        lain.tahan(f.db);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, p.jendela, box), QString());
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(p.jendela->focusWidget(), p.cari);
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        QTRY_COMPARE(QApplication::focusWidget(), p.cari);

        lain.lepas();
        lain.aksiBaru();
        testing::tekan(p.cari, Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), p.lv);
        QVERIFY(testing::tungguIsi(model));
        QCOMPARE(model->rowCount(), n + 2);

        // Nothing matched: the list, empty, has the focus, and Enter there picks nothing.
        p.cari->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), p.cari);
        testing::ketik(p.cari, QStringLiteral("zzz\n"));
        QTRY_COMPARE(QApplication::focusWidget(), p.lv);
        QCOMPARE(model->rowCount(), 0);
        testing::tekan(p.lv, Qt::Key_Return);
        QTRY_VERIFY(!p.jendela);
        QCOMPARE(p.dipilih(), QString());
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // The new-patient dialog's "Simpan" pressed with Enter while another desk holds the file,
    // and during the wait the operator closes the dialog with Ctrl+K, handed over at once
    // after the wait. The dialog closes as he asked; the box of the write kept out still
    // comes, once, after that key, over the main window: it is all that is left of what he
    // typed, and it says that it was not stored and why.
    void newPatientSaveOnAHeldFileClosedDuringTheWait()
    {
        testing::BerkasDitahan lain;
        TransaksiFixture f;
        testing::RealDialogs real;
        QPointer<visits::PasienBaru> d = pasienBaruDiMeja();
        QVERIFY(d);
        d->CmdSimpan->setFocus();
        QTRY_VERIFY(d->CmdSimpan->hasFocus());
        lain.tahan(f.db);
        QCOMPARE(testing::tekanSelamaDitahan(lain, d->CmdSimpan, Qt::Key_Return), QString());
        testing::tekanTanpaPutaran(d->TxtNama, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(testing::openBoxes().isEmpty());
        QTRY_VERIFY(!d);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box, testing::Sibuk::Tulis), QString());
        QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());
        lain.lepas();
        QCOMPARE(f.hitung("MASTERPASIEN"), 0);
        QCOMPARE(f.hitung("KAS"), 0);
    }
};

QTEST_MAIN(TestDialogNyata)
#include "test_dialognyata.moc"
