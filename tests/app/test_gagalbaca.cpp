// A database that cannot be read: every window that lists rows says so and never shows the
// failure as a practice without data. A file damaged inside (pages of its tables overwritten
// after the data was made) is told once for each opening of the window, with the advice to
// have the file checked; a file that another program holds (a desk's backup, BEGIN EXCLUSIVE
// on a connection of its own) is told as busy, once for each action of the operator, after
// one wait for that action. A database that goes away, comes back and goes away again while
// the window stays open (a server halted or out of reach, a file damaged and mended) is told
// each time it is gone.

#include "app/mulai.h"
#include "cashbook/jendelakas.h"
#include "catalogues/aadiagnosis.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "history/ddhistorytransaksi.h"
#include "history/eelaporantransaksi.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"
#include "settings/frmpengaturan.h"
#include "shell/frmpassword.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/testdb.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/cctransaksikatalog.h"
#include "visits/pemilihpasien.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace kliniva;

namespace {

const QString kJudul = QStringLiteral("Data Tidak Dapat Dibaca");
const QString kAwal = QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.\r\n\r\n");
const QString kRusak = QStringLiteral("Database rusak; sebagian isinya tidak dapat dibaca.");

// The rows every window reads, dated today.
struct FixtureBaris : testing::DatabaseFixture {
    explicit FixtureBaris(testing::Ujung ujung = testing::Ujung::Berkas)
        : DatabaseFixture(ujung)
    {
        if (!siap())
            return;
        sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('admin', '')"));
        const QDate hari = platform::clock().now().date();
        for (int i = 1; i <= 3; ++i) {
            const QString kode = QStringLiteral("PSN%1").arg(i, 7, 10, QLatin1Char('0'));
            sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat) VALUES (?, ?, 'Jl. Mawar')"),
                {kode, QStringLiteral("Pasien %1").arg(i)});
            for (const char* t : {"MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN", "MASTERLAYANANTAMBAHAN"})
                sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, 'Isi', '10000')").arg(QLatin1String(t)),
                    {QStringLiteral("K%1").arg(i)});
            const QString faktur = QStringLiteral("TRS%1-%2").arg(hari.toString(QStringLiteral("yyyyMMdd"))).arg(i, 4, 10,
                                                                                                          QLatin1Char('0'));
            sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama, "
                               "PemeriksaanFisikBiaya, TotalBiaya) VALUES (?, ?, ?, 'Pasien', '10000', '10000')"),
                {faktur, core::toDbDate(hari), QStringLiteral("PSN0000001")});
            sql(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, PEMASUKANPENGELUARAN, Pemasukan, Pengeluaran, "
                               "Keterangan) VALUES (?, ?, 'Pemasukan', '10000', '0', 'Transaksi Layanan')"),
                {faktur, core::toDbDate(hari)});
            sql(QStringLiteral("INSERT INTO REGISTRASIPASIEN (TANGGAL, WAKTU, NomorRegistrasi, NomorRekamMedis, Nama, "
                               "Alamat, StatusPanggil) VALUES (?, ?, ?, ?, 'Pasien', 'Jl. Mawar', ?)"),
                {core::toDbDate(hari), core::toDbDateTime(QDateTime(hari, QTime(9, 0))),
                 QStringLiteral("%1-%2").arg(hari.toString(QStringLiteral("yyyyMMdd"))).arg(i, 4, 10, QLatin1Char('0')),
                 kode, i == 1 ? QStringLiteral("sudah") : QStringLiteral("belum")});
        }
    }

    // The failed-read messages shown so far.
    QList<platform::testing::ShownMessage> gagalBaca() const
    {
        QList<platform::testing::ShownMessage> out;
        for (const auto& m : platform.messages.shown)
            if (m.title == kJudul)
                out << m;
        return out;
    }

    // The first page of each table the windows read overwritten in the file
    // (DatabaseFixture::rusakkan).
    void rusakkanSemua()
    {
        rusakkan({"MASTERPASIEN", "MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN",
                  "MASTERLAYANANTAMBAHAN", "TRANSAKSILAYANAN", "KAS", "REGISTRASIPASIEN", "MASTERUSER"});
    }

    // The operator's next action begins: what was told before is forgotten.
    void mulaiAksi()
    {
        platform::beginAction();
        platform.messages.shown.clear();
    }
};

// The rows, and then the first page of each of their tables overwritten in the file.
struct FixtureRusak : FixtureBaris {
    FixtureRusak() { rusakkanSemua(); }
};

// The rows on either back-end, and the database that goes away (pergi) and comes back
// (kembali): on a server the server out of reach, as when it is halted or its network is
// gone; on the file every table the windows read damaged inside, then mended.
struct FixturePergi : FixtureBaris {
    explicit FixturePergi(testing::Ujung ujung)
        : FixtureBaris(ujung)
    {
    }
    void pergi()
    {
        if (ujung() == testing::Ujung::Server)
            serverPergi();
        else
            rusakkanSemua();
    }
    void kembali()
    {
        if (ujung() == testing::Ujung::Server)
            serverKembali();
        else
            pulihkan();
    }
};

// How long a statement of this program waits for a file that another one holds. The checks
// count the waits that ran out and hold nothing to an upper bound of time, so a short wait
// serves however slow the machine.
constexpr int kTungguMs = 200;

// How long a step may take at most to show what it must show: generous, a bound that only a
// fault reaches.
constexpr int kBatasMs = 10000;

// The rows, and another program that takes the whole file (tahan) until it lets go (lepas);
// the fixture's connection waits kTungguMs for it.
struct FixtureSibuk : testing::BerkasDitahan, FixtureBaris {
    FixtureSibuk()
        : BerkasDitahan(kTungguMs)
    {
    }
    void tahan() { BerkasDitahan::tahan(db); }
    // The next action, as for the rows; waktu() counts from here.
    void mulaiAksi()
    {
        FixtureBaris::mulaiAksi();
        jamBaru();
    }
};

QWidget* jendelaBernama(const QString& nama)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nama)
            return w;
    return nullptr;
}

QAbstractItemModel* modelDaftar(QWidget* w)
{
    if (auto* lv = w->findChild<QTableView*>(QStringLiteral("LV1")))
        return lv->model();
    if (auto* lv = w->findChild<QTableView*>())
        return lv->model();
    return nullptr;
}

// A window of the table: what comes before it (the main window, or the desk or form that
// opens it; their parent, or nullptr), how the operator's action opens it (the window that
// lists, or nullptr), how its list is filled again while it is open, and how many rows it
// shows (unset: its list's).
struct Jendela {
    std::function<QWidget*()> siapkan;
    std::function<QWidget*(QWidget*)> buka;
    std::function<void(QWidget*)> isiLagi;
    std::function<int(QWidget*)> baris;
};

// Opens `jendela` (after what comes before it) in the operator's next action of `f`, and
// lets what it reads run; nullptr when it did not open.
QWidget* buka(const Jendela& jendela, FixtureBaris& f)
{
    QWidget* induk = jendela.siapkan();
    if (!induk)
        return nullptr;
    f.mulaiAksi();
    QWidget* w = jendela.buka(induk);
    testing::settle();
    return w;
}

// The rows window `w` of `jendela` shows; -1 when it has no list.
int barisDari(const Jendela& jendela, QWidget* w)
{
    if (jendela.baris)
        return jendela.baris(w);
    QAbstractItemModel* model = modelDaftar(w);
    return model ? model->rowCount() : -1;
}

// A module window whose list `isi` reads; `diminta`: it reads nothing until asked, and the
// operator asks for its list.
template <typename W, void (W::*isi)() = &W::IsiLV1>
Jendela modul(const char* kunci, bool keduanya = false, bool diminta = false)
{
    return {[keduanya]() -> QWidget* { return testing::openMainWindow(keduanya); },
            [kunci, diminta](QWidget*) {
                QWidget* w = shell::bukaModul(QString::fromLatin1(kunci));
                if (auto* j = qobject_cast<W*>(w); j && diminta)
                    (j->*isi)();
                testing::settle();
                return w;
            },
            [](QWidget* w) {
                if (auto* j = qobject_cast<W*>(w))
                    (j->*isi)();
            },
            {}};
}

// A dialog that a desk or the visit form opens: `bukaDari` runs the opening step and the
// dialog named `nama` is the window.
template <typename W>
Jendela dialog(const char* kunci, std::function<void(QWidget*)> bukaDari, const char* nama)
{
    return {[kunci] { return testing::openModule(QString::fromLatin1(kunci)); },
            [=](QWidget* induk) {
                bukaDari(induk);
                testing::settle();
                return jendelaBernama(QString::fromLatin1(nama));
            },
            [](QWidget* w) {
                if (auto* j = qobject_cast<W*>(w))
                    j->IsiLV1();
            },
            {}};
}

// Every window that lists rows, by name.
QList<std::pair<QByteArray, Jendela>> daftarJendela()
{
    QList<std::pair<QByteArray, Jendela>> out{
        {"patients", modul<listwindow::JendelaMaster>("pasien")},
        {"examinations", modul<listwindow::JendelaMaster>("pemerikasaanfisik")},
        {"diagnoses", modul<listwindow::JendelaMaster>("diagnosis")},
        {"procedures", modul<listwindow::JendelaMaster>("tindakan")},
        {"additional services", modul<listwindow::JendelaMaster>("layanantambahan")},
        {"medical records", modul<listwindow::JendelaMaster>("rm")},
        {"visit history", modul<history::DdHistoryTransaksi>("historytransaksi", false, true)},
        {"visit report", modul<history::EeLaporanTransaksi>("laporantransaksi")},
        {"desk queue", modul<visits::CcRegistrasi>("registrasi")},
        {"cash book", modul<cashbook::JendelaKas>("kas", true)},
        {"cash report", modul<cashbook::JendelaKas>("EeLaporanKas", true)},
        {"operators in the settings", modul<settings::FrmPengaturan>("pengaturan")},
        {"desk patient picker",
         dialog<visits::PemilihPasien>(
             "registrasi", [](QWidget* w) { qobject_cast<visits::CcRegistrasi*>(w)->cariPasien(); }, "CcRegistrasiPasien")},
        {"visit form patient picker",
         dialog<visits::PemilihPasien>(
             "transaksilayanan", [](QWidget* w) { qobject_cast<visits::CcTransaksi*>(w)->bukaPemilihPasien(); },
             "CcTransaksiPasien")},
    };
    const char* const pemilih[] = {"CcTransaksiPemeriksaanFisik", "CcTransaksiDiagnosis", "CcTransaksiTindakan",
                                   "CcTransaksiLayananTambahan"};
    for (int i = 0; i < 4; ++i)
        out.append({QByteArray("catalogue picker ") + pemilih[i],
                    dialog<visits::CcTransaksiKatalog>(
                        "transaksilayanan", [i](QWidget* w) { qobject_cast<visits::CcTransaksi*>(w)->bukaKatalog(i); },
                        pemilih[i])});
    out.append({"earlier visits", dialog<visits::CcTransaksiDetailKunjungan>(
                                      "registrasi",
                                      [](QWidget*) {
                                          visits::bukaDetailKunjungan(QStringLiteral("PSN0000001"), QStringLiteral("Pasien"));
                                      },
                                      "CcTransaksiDetailKunjungan")});
    // The operators' names of the password window, read at each activation.
    Jendela sandi = modul<shell::FrmPassword, &shell::FrmPassword::TampilkanUserName>("password");
    sandi.baris = [](QWidget* w) {
        auto* j = qobject_cast<shell::FrmPassword*>(w);
        return j ? j->TxtNama()->count() : -1;
    };
    out.append({"operators' names for a password", sandi});
    return out;
}

// Every window that lists rows, on the file.
void setiapDaftar()
{
    QTest::addColumn<Jendela>("jendela");
    for (const auto& [nama, jendela] : daftarJendela())
        QTest::newRow(nama.constData()) << jendela;
}

// Every window that lists rows, on either back-end.
void setiapDaftarKeduaUjung()
{
    testing::kolomUjung();
    QTest::addColumn<Jendela>("jendela");
    for (const testing::Ujung ujung : testing::semuaUjung)
        for (const auto& [nama, jendela] : daftarJendela())
            testing::barisUjung(ujung, nama.constData()) << jendela;
}

} // namespace

Q_DECLARE_METATYPE(Jendela)

class TestGagalBaca : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        app::pasangModul();
    }

    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != shell::FrmUtama::instance() && !w->inherits("QMessageBox"))
                w->close();
        testing::closeMainWindow();
    }

    void everyListSaysItCannotBeRead_data() { setiapDaftar(); }
    void everyListSaysItCannotBeRead()
    {
        QFETCH(Jendela, jendela);
        FixtureRusak f;
        QWidget* w = buka(jendela, f);
        QVERIFY(w);
        QCOMPARE(f.gagalBaca().size(), 1);
        const auto m = f.gagalBaca().first();
        QVERIFY2(m.text.startsWith(kAwal + kRusak + QStringLiteral("\r\n\r\n")), qPrintable(m.text));
        QCOMPARE(m.style, 48);
        // The engine's own words go to the event log, not to the operator.
        QVERIFY2(!m.text.contains(QLatin1Char('(')), qPrintable(m.text));
        bool dicatat = false;
        for (const auto& [sumber, teks] : f.platform.eventLog.entries)
            dicatat = dicatat || teks.contains(kRusak + QStringLiteral(" ("));
        QVERIFY(dicatat);
        QCOMPARE(barisDari(jendela, w), 0);

        // Filled again while open (an activation, a search, a sort), in a later action too:
        // told no second time.
        f.mulaiAksi();
        jendela.isiLagi(w);
        testing::settle();
        QCOMPARE(f.gagalBaca().size(), 0);
        QCOMPARE(barisDari(jendela, w), 0);
    }

    // The database goes away while the window is open (on a server: out of reach, as when
    // it is halted; on the file: its tables damaged), comes back and goes away again. The
    // first refill tells, a second one while it is still away does not; back, the window
    // reads its rows and tells nothing; away again, the next refill tells again: two boxes
    // for the two times it went, and the list empty only while it is away.
    void everyListTellsAgainOnceItRead_data() { setiapDaftarKeduaUjung(); }
    void everyListTellsAgainOnceItRead()
    {
        QFETCH(Jendela, jendela);
        FIXTURE_UJUNG(FixturePergi, f);
        QWidget* w = buka(jendela, f);
        QVERIFY(w);
        QVERIFY(f.platform.messages.shown.empty());
        QVERIFY(barisDari(jendela, w) > 0);

        for (int kali = 1; kali <= 2; ++kali) {
            f.pergi();
            f.mulaiAksi();
            jendela.isiLagi(w);
            testing::settle();
            QCOMPARE(f.gagalBaca().size(), 1);
            const QString teks = f.gagalBaca().first().text;
            const QString sebab = f.ujung() == testing::Ujung::Server
                ? QStringLiteral("Data tidak dapat dibaca.\r\n\r\nServer database tidak dapat dihubungi.")
                : kAwal + kRusak;
            QVERIFY2(teks.startsWith(sebab), qPrintable(teks));
            QCOMPARE(barisDari(jendela, w), 0);
            f.mulaiAksi();
            jendela.isiLagi(w);
            testing::settle();
            QCOMPARE(f.gagalBaca().size(), 0);

            f.kembali();
            f.mulaiAksi();
            jendela.isiLagi(w);
            testing::settle();
            QVERIFY(f.platform.messages.shown.empty());
            QVERIFY(barisDari(jendela, w) > 0);
        }
    }

    // Another program holds the file. Opening the window waits once and says the database is
    // busy, in those words alone; what the window reads more in that action (a second list,
    // the operator or category box, a refill at its activation) neither waits nor tells
    // again. The next action (a refresh) waits once and tells once; once the file is free the
    // rows are there.
    void everyListSaysTheFileIsBusy_data() { setiapDaftar(); }
    void everyListSaysTheFileIsBusy()
    {
        QFETCH(Jendela, jendela);
        FixtureSibuk f;
        QWidget* induk = jendela.siapkan();
        QVERIFY(induk);
        f.tahan();
        f.mulaiAksi();
        QWidget* w = jendela.buka(induk);
        QVERIFY(w);
        testing::settle();
        QCOMPARE(testing::pesanSibuk(f, f.platform.messages), QString());
        QCOMPARE(barisDari(jendela, w), 0);

        // Filled again within the same action: without a second wait, and nothing more told.
        f.platform.messages.shown.clear();
        jendela.isiLagi(w);
        testing::settle();
        QCOMPARE(f.tungguHabis(), quint64(1));
        QCOMPARE(f.platform.messages.shown.size(), size_t(0));

        f.mulaiAksi();
        jendela.isiLagi(w);
        testing::settle();
        QCOMPARE(testing::pesanSibuk(f, f.platform.messages), QString());

        f.lepas();
        f.mulaiAksi();
        jendela.isiLagi(w);
        testing::settle();
        QVERIFY(f.platform.messages.shown.empty());
        QVERIFY(barisDari(jendela, w) > 0);
    }

    // The diagnosis list as the operator met it: a refresh, a category typed letter by letter
    // and a search, each an action of its own. The refresh, the category's first letter and
    // the search each wait once and say busy once, the letters after the first neither (the
    // operator was told at the first); the export of the list waits and tells too, and it
    // hands no workbook on.
    void busyDiagnosisListStepByStep()
    {
        FixtureSibuk f;
        QVERIFY(testing::openMainWindow());
        f.tahan();
        f.mulaiAksi();
        auto* w = qobject_cast<catalogues::AaDiagnosis*>(shell::bukaModul(QStringLiteral("diagnosis")));
        QVERIFY(w);
        testing::settle();
        QCOMPARE(testing::pesanSibuk(f, f.platform.messages), QString());

        const struct {
            const char* nama;
            std::function<void()> aksi;
            bool sibuk; // waits and tells
        } langkah[] = {
            {"refresh", [w] { QMetaObject::invokeMethod(w->tombol(QStringLiteral("CmdRefresh")), "Click"); }, true},
            {"category U", [w] { w->TxtKategori()->setEditText(QStringLiteral("U")); }, true},
            {"category UM", [w] { w->TxtKategori()->setEditText(QStringLiteral("UM")); }, false},
            {"search", [w] {
                 w->TxtCari()->setText(QStringLiteral("Isi"));
                 w->LakukanPencarian();
             }, true},
            {"export", [] { catalogues::eksporDiagnosis(QStringLiteral("SEMUA")); }, true},
        };
        for (const auto& [nama, aksi, sibuk] : langkah) {
            f.mulaiAksi();
            aksi();
            if (sibuk) {
                QTRY_VERIFY2_WITH_TIMEOUT(!f.platform.messages.shown.empty(), nama, kBatasMs);
                testing::settle();
                const QString beda = testing::pesanSibuk(f, f.platform.messages);
                QVERIFY2(beda.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(nama), beda)));
            } else {
                testing::settle();
                QVERIFY2(f.platform.messages.shown.empty(), nama);
                QVERIFY2(f.tungguHabis() == 0, nama);
            }
            QCOMPARE(w->model()->rowCount(), 0);
        }
        QVERIFY(f.opener.opened.isEmpty());
    }

    // The report's totals stay empty: an unread list is no list of visits adding up to 0.
    void reportShowsNoTotalsOfAnUnreadList()
    {
        FixtureRusak f;
        auto* w = testing::openModule<history::EeLaporanTransaksi>(QStringLiteral("laporantransaksi"));
        QVERIFY(w);
        testing::settle();
        QCOMPARE(f.gagalBaca().size(), 1);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(w->total(i)->text(), QString());
    }

    // Opened anew, a window tells again: once for each opening.
    void eachOpeningTellsOnce()
    {
        FixtureRusak f;
        QVERIFY(testing::openModule(QStringLiteral("diagnosis")));
        testing::settle();
        QCOMPARE(f.gagalBaca().size(), 1);
        shell::tutupModul(shell::modulTerbuka(QStringLiteral("diagnosis")));
        testing::settle();
        QVERIFY(shell::bukaModul(QStringLiteral("diagnosis")));
        testing::settle();
        QCOMPARE(f.gagalBaca().size(), 2);
    }

    // With the real message box: it comes over the list, window-modal, says why; answered, the
    // list stays empty and comes back without a second box.
    void realBoxOverTheDiagnosisList()
    {
        FixtureRusak f;
        testing::RealDialogs nyata;
        auto* w = testing::openModule<listwindow::JendelaMaster>(QStringLiteral("diagnosis"));
        QVERIFY(w);
        QMessageBox* box = testing::waitForBox();
        QVERIFY(box);
        QVERIFY2(box->text().startsWith(kAwal + kRusak), qPrintable(box->text()));
        QCOMPARE(box->windowTitle(), kJudul);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QVERIFY(testing::press(box, QStringLiteral("OK")));
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
        QCOMPARE(w->model()->rowCount(), 0);
        // The list filled again at its activation after the box: no second box.
        w->aktivasi();
        w->IsiLV1();
        testing::settle();
        QVERIFY(testing::openBoxes().isEmpty());
    }

    // With the real message box over the visit report: busy in its own words, after one
    // wait; answered, no second wait or box follows. The next action (a letter typed into the
    // operator box) waits and tells once more.
    void realBusyBoxOverTheVisitReport()
    {
        FixtureSibuk f;
        testing::RealDialogs nyata;
        QVERIFY(testing::openMainWindow());
        f.tahan();
        f.mulaiAksi();
        auto* w = qobject_cast<history::EeLaporanTransaksi*>(shell::bukaModul(QStringLiteral("laporantransaksi")));
        QVERIFY(w);
        QMessageBox* box = nullptr;
        QCOMPARE(testing::kotakSibuk(f, shell::FrmUtama::instance(), box), QString());
        QCOMPARE(testing::jawabKotakSibuk(f, box), QString());
        QCOMPARE(w->LV1()->model()->rowCount(), 0);

        // A letter typed into the operator box: the report filters again.
        f.jamBaru();
        w->TxtOperator()->setFocus();
        QTest::keyClick(w->TxtOperator(), Qt::Key_A);
        QCOMPARE(testing::kotakSibuk(f, shell::FrmUtama::instance(), box), QString());
        QVERIFY(testing::press(box, QStringLiteral("OK")));
    }
};

QTEST_MAIN(TestGagalBaca)
#include "test_gagalbaca.moc"
