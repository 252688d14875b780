// A database file damaged inside (pages of its tables overwritten after the data was made):
// every window that lists rows says that they could not be read, once for each opening,
// and never shows the failure as a practice without data.

#include "app/mulai.h"
#include "cashbook/jendelakas.h"
#include "core/connection.h"
#include "core/database.h"
#include "core/globals.h"
#include "history/ddhistorytransaksi.h"
#include "history/eelaporantransaksi.h"
#include "listwindow/jendelamaster.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/databasefixture.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksidetailkunjungan.h"
#include "visits/cctransaksikatalog.h"
#include "visits/pemilihpasien.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace kliniva;

namespace {

const QString kJudul = QStringLiteral("Data Tidak Dapat Dibaca");
const QString kAwal = QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.\r\n\r\n");
const QString kRusak = QStringLiteral("Database rusak; sebagian isinya tidak dapat dibaca.");

// The rows every window reads, dated today, and then the first page of each of their tables
// overwritten in the file (DatabaseFixture::rusakkan).
struct FixtureRusak : testing::DatabaseFixture {
    FixtureRusak()
    {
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
                               "Alamat, StatusPanggil) VALUES (?, '09:00', ?, ?, 'Pasien', 'Jl. Mawar', ?)"),
                {core::toDbDate(hari), QStringLiteral("%1-%2").arg(hari.toString(QStringLiteral("yyyyMMdd"))).arg(i, 4, 10, QLatin1Char('0')),
                 kode, i == 1 ? QStringLiteral("sudah") : QStringLiteral("belum")});
        }
        rusakkan({"MASTERPASIEN", "MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN",
                  "MASTERLAYANANTAMBAHAN", "TRANSAKSILAYANAN", "KAS", "REGISTRASIPASIEN"});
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

// A window of the table: how it is opened (the window that lists, or nullptr; what was told
// before it opened is forgotten), and how its list is filled again while it is open.
struct Jendela {
    std::function<QWidget*(FixtureRusak&)> buka;
    std::function<void(QWidget*)> isiLagi;
};

// A module window; `diminta`: it reads nothing until asked, and the operator asks for its list.
template <typename W>
Jendela modul(const char* kunci, bool keduanya = false, bool diminta = false)
{
    return {[kunci, keduanya, diminta](FixtureRusak&) {
                QWidget* w = testing::openModule(QString::fromLatin1(kunci), keduanya);
                if (auto* j = qobject_cast<W*>(w); j && diminta)
                    j->IsiLV1();
                return w;
            },
            [](QWidget* w) {
                if (auto* j = qobject_cast<W*>(w))
                    j->IsiLV1();
            }};
}

// A dialog that a desk or the visit form opens: `buka` runs the opening step and the dialog
// named `nama` is the window. What the desk or form itself told is not the dialog's.
template <typename W>
Jendela dialog(const char* kunci, std::function<void(QWidget*)> bukaDari, const char* nama)
{
    return {[=](FixtureRusak& f) {
                QWidget* induk = testing::openModule(QString::fromLatin1(kunci));
                if (!induk)
                    return static_cast<QWidget*>(nullptr);
                f.platform.messages.shown.clear();
                bukaDari(induk);
                testing::settle();
                return jendelaBernama(QString::fromLatin1(nama));
            },
            [](QWidget* w) {
                if (auto* j = qobject_cast<W*>(w))
                    j->IsiLV1();
            }};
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

    void everyListSaysItCannotBeRead_data()
    {
        QTest::addColumn<Jendela>("jendela");
        QTest::newRow("patients") << modul<listwindow::JendelaMaster>("pasien");
        QTest::newRow("examinations") << modul<listwindow::JendelaMaster>("pemerikasaanfisik");
        QTest::newRow("diagnoses") << modul<listwindow::JendelaMaster>("diagnosis");
        QTest::newRow("procedures") << modul<listwindow::JendelaMaster>("tindakan");
        QTest::newRow("additional services") << modul<listwindow::JendelaMaster>("layanantambahan");
        QTest::newRow("medical records") << modul<listwindow::JendelaMaster>("rm");
        QTest::newRow("visit history") << modul<history::DdHistoryTransaksi>("historytransaksi", false, true);
        QTest::newRow("visit report") << modul<history::EeLaporanTransaksi>("laporantransaksi");
        QTest::newRow("desk queue") << modul<visits::CcRegistrasi>("registrasi");
        QTest::newRow("cash book") << modul<cashbook::JendelaKas>("kas", true);
        QTest::newRow("cash report") << modul<cashbook::JendelaKas>("EeLaporanKas", true);
        QTest::newRow("desk patient picker") << dialog<visits::PemilihPasien>(
            "registrasi", [](QWidget* w) { qobject_cast<visits::CcRegistrasi*>(w)->cariPasien(); }, "CcRegistrasiPasien");
        QTest::newRow("visit form patient picker") << dialog<visits::PemilihPasien>(
            "transaksilayanan", [](QWidget* w) { qobject_cast<visits::CcTransaksi*>(w)->bukaPemilihPasien(); },
            "CcTransaksiPasien");
        const char* const pemilih[] = {"CcTransaksiPemeriksaanFisik", "CcTransaksiDiagnosis", "CcTransaksiTindakan",
                                       "CcTransaksiLayananTambahan"};
        for (int i = 0; i < 4; ++i)
            QTest::addRow("catalogue picker %s", pemilih[i]) << dialog<visits::CcTransaksiKatalog>(
                "transaksilayanan", [i](QWidget* w) { qobject_cast<visits::CcTransaksi*>(w)->bukaKatalog(i); },
                pemilih[i]);
        QTest::newRow("earlier visits") << dialog<visits::CcTransaksiDetailKunjungan>(
            "registrasi", [](QWidget*) { visits::bukaDetailKunjungan(QStringLiteral("PSN0000001"), QStringLiteral("Pasien")); },
            "CcTransaksiDetailKunjungan");
    }
    void everyListSaysItCannotBeRead()
    {
        QFETCH(Jendela, jendela);
        FixtureRusak f;
        QWidget* w = jendela.buka(f);
        QVERIFY(w);
        testing::settle();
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
        QAbstractItemModel* model = modelDaftar(w);
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 0);

        // Filled again while open (an activation, a search, a sort): told no second time.
        jendela.isiLagi(w);
        testing::settle();
        QCOMPARE(f.gagalBaca().size(), 1);
        QCOMPARE(model->rowCount(), 0);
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
};

QTEST_MAIN(TestGagalBaca)
#include "test_gagalbaca.moc"
