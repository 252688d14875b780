// Every box of the program that reads as the operator types in it or presses Enter in it,
// in both ribbon layouts, while another program holds the database (the file, or on a server
// its tables, LOCK TABLES ... WRITE): three keys typed as the window system hands them over
// (the keys typed during a wait come all at once after it) wait for it once, are told once,
// and every key reaches its box: the message is asked for only after the keys typed during
// the wait have been handed to the window. The same for a read that a shortcut or a click
// starts in a list window, typed on meanwhile.

#include "app/mulai.h"
#include "backoffice/frmbackoffice.h"
#include "backoffice/frmkartuanggota.h"
#include "backoffice/frmkatalog.h"
#include "cashbook/jendelakas.h"
#include "catalogues/aadiagnosis.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "history/ddhistorytransaksi.h"
#include "history/eelaporantransaksi.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/sandi.h"
#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/ketikan.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "support/serverditahan.h"
#include "support/testdb.h"
#include "visits/ccregistrasi.h"
#include "visits/cctransaksi.h"
#include "visits/cctransaksikatalog.h"
#include "visits/pemilihpasien.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>

using namespace kliniva;

namespace {

// An operator to sign in, the lending layout's members and books (the member card and the
// book search read them only where their tables are; a server's database has them already).
struct FixtureKetik : testing::DatabaseFixture {
    explicit FixtureKetik(testing::Ujung ujung = testing::Ujung::Berkas)
        : DatabaseFixture(ujung)
    {
        if (!siap())
            return;
        sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('admin', ?)"),
            {*shell::Encrypt(QStringLiteral("admin"))});
        sql(QStringLiteral("CREATE TABLE IF NOT EXISTS MASTERANGGOTA (Kode VARCHAR(250) PRIMARY KEY, Nama TEXT, "
                           "Kelas TEXT, Jenis TEXT)"));
        sql(QStringLiteral("CREATE TABLE IF NOT EXISTS MASTERBARANG (Kode TEXT, Judul TEXT, Pengarang TEXT, "
                           "Penerbit TEXT, DDC TEXT, ISBN TEXT, Rak TEXT, Keterangan TEXT, Jumlah TEXT)"));
    }
};

// Another program that holds the whole database of a fixture: the file, or every table of
// the server's database for writing, so that a read waits for it too. Made before the
// fixture, whose connection then waits a short while for it.
class Penahan {
public:
    explicit Penahan(testing::Ujung ujung)
        : ujung_(ujung)
    {
    }
    void tahan(testing::DatabaseFixture& f)
    {
        if (ujung_ == testing::Ujung::Berkas)
            berkas_.tahan(f.db);
        else
            server_.tahanTabelTulis(f.server->login(), core::Koneksi().tables());
    }
    void aksiBaru()
    {
        if (ujung_ == testing::Ujung::Berkas)
            berkas_.aksiBaru();
        else
            server_.aksiBaru();
    }
    void lepas()
    {
        berkas_.lepas();
        server_.lepas();
    }
    // The one message of the action begun at aksiBaru() (testing::pesanSibuk).
    QString pesanSibuk(const testing::DatabaseFixture& f, std::size_t sebelum) const
    {
        if (ujung_ == testing::Ujung::Berkas)
            return testing::pesanSibuk(berkas_, f.platform.messages, sebelum);
        return testing::pesanSibuk(server_, f.platform.messages, sebelum, testing::Sibuk::Baca);
    }

private:
    testing::Ujung ujung_;
    testing::BerkasDitahan berkas_;
    testing::ServerDitahan server_{std::chrono::seconds(1)};
};

QWidget* jendelaBernama(const QString& nama)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nama)
            return w;
    return nullptr;
}

// What a box shows.
QString teks(QWidget* kotak)
{
    if (auto* c = qobject_cast<QComboBox*>(kotak))
        return c->currentText();
    if (auto* d = qobject_cast<QDateEdit*>(kotak))
        return d->text();
    if (auto* e = qobject_cast<QLineEdit*>(kotak))
        return e->text();
    return {};
}

// A box that reads: how its window opens (returning the box), the lookup mode, the three
// keys ("\n" is Enter) and what the box shows after them (empty: what it showed before, then
// the keys typed, Enter aside).
struct Kotak {
    std::function<QWidget*()> buka;
    QString mode;
    QString kunci;
    QString hasil;
};

template <typename W>
std::function<QWidget*()> modul(const char* kunci, bool keduanya, std::function<QWidget*(W*)> kotak)
{
    return [=]() -> QWidget* {
        auto* w = testing::openModule<W>(QString::fromLatin1(kunci), keduanya);
        return w ? kotak(w) : nullptr;
    };
}

// A dialog that the module window `kunci` opens with `bukaDari`; its window is named `nama`.
template <typename M, typename D>
std::function<QWidget*()> dialog(const char* kunci, std::function<void(M*)> bukaDari, const char* nama,
                                 std::function<QWidget*(D*)> kotak)
{
    return [=]() -> QWidget* {
        auto* m = testing::openModule<M>(QString::fromLatin1(kunci));
        if (!m)
            return nullptr;
        bukaDari(m);
        testing::settle();
        auto* d = qobject_cast<D*>(jendelaBernama(QString::fromLatin1(nama)));
        return d ? kotak(d) : nullptr;
    };
}

// The boxes of the table, by name.
using Kotaks = QList<std::pair<QByteArray, Kotak>>;

// A row of `out`, named as QTest::newRow or QTest::addRow names one.
struct BarisKotak {
    Kotaks& out;
    QByteArray nama;
    void operator<<(const Kotak& kotak) { out.append({nama, kotak}); }
};
template <typename... Isi>
BarisKotak baris(Kotaks& out, const char* format, Isi... isi)
{
    return {out, QString::asprintf(format, isi...).toUtf8()};
}

// The boxes of the three windows that list a period.
template <typename W>
void periode(Kotaks& out, const char* nama, const char* kunci, bool keduanya)
{
    const QString tanggal = QStringLiteral("11/5/2026"); // "1", "1" and "5" typed on the month
    baris(out, "%s operator", nama) << Kotak{modul<W>(kunci, keduanya, [](W* w) { return w->TxtOperator(); }), {},
                                             QStringLiteral("abc"), {}};
    baris(out, "%s start date", nama) << Kotak{
        modul<W>(kunci, keduanya, [](W* w) { return w->TxtTanggal1(); }), {}, QStringLiteral("115"), tanggal};
    baris(out, "%s end date", nama) << Kotak{
        modul<W>(kunci, keduanya, [](W* w) { return w->TxtTanggal2(); }), {}, QStringLiteral("115"), tanggal};
}

// Every box that reads, by name.
Kotaks semuaKotak()
{
    Kotaks out;
    periode<history::EeLaporanTransaksi>(out, "visit report", "laporantransaksi", false);
    periode<cashbook::JendelaKas>(out, "cash book", "kas", true);
    periode<cashbook::JendelaKas>(out, "cash report", "EeLaporanKas", true);
    for (const char* kunci : {"kas", "EeLaporanKas"})
        baris(out, "%s direction", kunci) << Kotak{
            modul<cashbook::JendelaKas>(kunci, true, [](cashbook::JendelaKas* w) { return w->TxtPemasukanPengeluaran(); }),
            {}, QStringLiteral("abc"), {}};
    baris(out, "diagnosis category") << Kotak{
        modul<catalogues::AaDiagnosis>("diagnosis", false, [](catalogues::AaDiagnosis* w) { return w->TxtKategori(); }),
        {}, QStringLiteral("abc"), {}};

    // The lookup of a typed patient number: at each key, or on Enter in "MANUAL".
    const auto meja = modul<visits::CcRegistrasi>("registrasi", false,
                                                  [](visits::CcRegistrasi* w) { return w->TxtKodePasien; });
    const auto form = modul<visits::CcTransaksi>("transaksilayanan", false,
                                                 [](visits::CcTransaksi* w) { return w->TxtKodePasien; });
    baris(out, "desk number") << Kotak{meja, {}, QStringLiteral("P01"), {}};
    baris(out, "desk number, MANUAL") << Kotak{meja, QStringLiteral("MANUAL"), QStringLiteral("P\n1"), {}};
    baris(out, "visit form number") << Kotak{form, {}, QStringLiteral("P01"), {}};
    baris(out, "visit form number, MANUAL") << Kotak{form, QStringLiteral("MANUAL"), QStringLiteral("P\n1"), {}};

    // The member card's code, above the card and on it.
    const auto kartu = [](std::function<QWidget*(backoffice::FrmKartuAnggota*)> kotak) {
        return [kotak]() -> QWidget* {
            auto* w = testing::openModule<backoffice::FrmKartuAnggota>(backoffice::kunciKartu(), true);
            return w ? kotak(w) : nullptr;
        };
    };
    baris(out, "member card code") << Kotak{kartu([](auto* w) { return w->text1(); }), {}, QStringLiteral("A01"), {}};
    baris(out, "member card code on the card")
        << Kotak{kartu([](auto* w) { return w->txtKode(); }), {}, QStringLiteral("A01"), {}};

    // Searches on Enter. A picker gives its list the focus only after a search that read:
    // after this one, which waited and failed, the key after Enter stays in the search box.
    for (const char* kunci : {"pasien", "pemerikasaanfisik", "diagnosis", "tindakan", "layanantambahan", "rm"})
        baris(out, "%s search", kunci) << Kotak{
            modul<listwindow::JendelaMaster>(kunci, false, [](listwindow::JendelaMaster* w) { return w->TxtCari(); }),
            {}, QStringLiteral("a\nb"), {}};
    baris(out, "visit history search") << Kotak{
        modul<history::DdHistoryTransaksi>("historytransaksi", false,
                                           [](history::DdHistoryTransaksi* w) { return w->TxtCari(); }),
        {}, QStringLiteral("a\nb"), {}};
    baris(out, "book search") << Kotak{
        modul<backoffice::FrmKatalog>("katalog", true, [](backoffice::FrmKatalog* w) { return w->txtCari(); }), {},
        QStringLiteral("a\nb"), {}};
    const auto cariPemilih = [](visits::PemilihPasien* d) -> QWidget* { return d->TxtCari; };
    baris(out, "desk patient picker") << Kotak{
        dialog<visits::CcRegistrasi, visits::PemilihPasien>(
            "registrasi", [](visits::CcRegistrasi* m) { m->cariPasien(); }, "CcRegistrasiPasien", cariPemilih),
        {}, QStringLiteral("a\nb"), {}};
    baris(out, "visit form patient picker") << Kotak{
        dialog<visits::CcTransaksi, visits::PemilihPasien>(
            "transaksilayanan", [](visits::CcTransaksi* m) { m->bukaPemilihPasien(); }, "CcTransaksiPasien",
            cariPemilih),
        {}, QStringLiteral("a\nb"), {}};
    const char* const pemilih[] = {"CcTransaksiPemeriksaanFisik", "CcTransaksiDiagnosis", "CcTransaksiTindakan",
                                   "CcTransaksiLayananTambahan"};
    for (int i = 0; i < 4; ++i)
        baris(out, "catalogue picker %s", pemilih[i]) << Kotak{
            dialog<visits::CcTransaksi, visits::CcTransaksiKatalog>(
                "transaksilayanan", [i](visits::CcTransaksi* m) { m->bukaKatalog(i); }, pemilih[i],
                [](visits::CcTransaksiKatalog* d) -> QWidget* { return d->TxtCari(); }),
            {}, QStringLiteral("a\nb"), {}};

    // The sign-in's check on Enter in the password box.
    baris(out, "sign-in password") << Kotak{[]() -> QWidget* {
                                                shell::FrmLogin* f = shell::FrmLogin::tampilkan();
                                                if (!f)
                                                    return nullptr;
                                                f->TxtNama()->setEditText(QStringLiteral("admin"));
                                                return f->TxtPassword();
                                            },
                                            {}, QStringLiteral("x\ny"), {}};
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Kotak)

class TestKetikanSibuk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::pasangModul(); }

    void cleanup()
    {
        shell::FrmLogin::unload();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != shell::FrmUtama::instance())
                w->close();
        testing::closeMainWindow();
    }

    void tigaKunciSatuTunggu_data()
    {
        testing::kolomUjung();
        QTest::addColumn<Kotak>("kotak");
        for (const testing::Ujung ujung : testing::semuaUjung)
            for (const auto& [nama, kotak] : semuaKotak())
                testing::barisUjung(ujung, nama.constData()) << kotak;
    }
    void tigaKunciSatuTunggu()
    {
        QFETCH(testing::Ujung, ujung);
        QFETCH(Kotak, kotak);
        Penahan lain(ujung);
        FixtureKetik f(ujung);
        if (!f.siap())
            QSKIP(TANPA_SERVER_UJI);
        QWidget* k = kotak.buka();
        QVERIFY(k);
        // The main window reads the mode as it builds its ribbon.
        const QString mode = std::exchange(core::ModeAutoKode, kotak.mode);
        testing::settle();
        k->window()->activateWindow();
        k->setFocus();
        QTRY_VERIFY(k->hasFocus());
        if (auto* d = qobject_cast<QDateEdit*>(k))
            d->setSelectedSection(QDateTimeEdit::MonthSection);
        else
            testing::tekan(k, Qt::Key_End); // typing goes on after what the box shows
        testing::settle();
        QString hasil = kotak.hasil;
        if (hasil.isEmpty())
            hasil = teks(k) + QString(kotak.kunci).remove(QLatin1Char('\n'));
        const std::size_t sebelum = f.platform.messages.shown.size();

        lain.tahan(f);
        lain.aksiBaru();
        testing::ketikSelamaTunggu(k, kotak.kunci);
        // Nothing told before the keys typed during the wait were handed over.
        QCOMPARE(f.platform.messages.shown.size(), sebelum);
        QCOMPARE(teks(k), hasil);
        testing::prosesAcara();
        QCOMPARE(lain.pesanSibuk(f, sebelum), QString());
        QCOMPARE(teks(k), hasil);
        lain.lepas();
        core::ModeAutoKode = mode;
    }

    // A read that a shortcut or a click starts in a list window (Ctrl+E and Ctrl+H read the
    // chosen row, "Refresh" the list), while another program holds the file; the operator
    // types on into the search box during the wait. One wait, and the busy message only after
    // those keys, every one of them in the box.
    void tekanLaluKetik_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("tekan");
        for (const char* kunci : {"pasien", "pemerikasaanfisik", "diagnosis", "tindakan", "layanantambahan", "rm"})
            for (const char* tekan : {"Ctrl+E", "Ctrl+H", "Refresh"})
                QTest::addRow("%s %s", kunci, tekan) << QString::fromLatin1(kunci) << QString::fromLatin1(tekan);
    }
    void tekanLaluKetik()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, tekan);
        testing::BerkasDitahan lain;
        FixtureKetik f;
        f.sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES ('P1', 'Ani')"));
        for (const char* t : {"MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN", "MASTERLAYANANTAMBAHAN"})
            f.sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES ('K1', 'Isi', '10')").arg(QLatin1String(t)));
        f.sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Tanggal, PasienKode, PasienNama) "
                             "VALUES ('TRS1', '2026-01-05 00:00:00', 'P1', 'Ani')"));
        auto* w = testing::openModule<listwindow::JendelaMaster>(kunci);
        QVERIFY(w);
        testing::settle();
        QVERIFY(w->model()->rowCount() > 0);
        w->pilihBaris(0);
        QLineEdit* cari = w->TxtCari();
        w->window()->activateWindow();
        cari->setFocus();
        QTRY_VERIFY(cari->hasFocus());
        testing::settle();
        const std::size_t sebelum = f.platform.messages.shown.size();

        lain.tahan(f.db);
        lain.aksiBaru();
        if (tekan == QLatin1String("Refresh"))
            emit w->tombol(QStringLiteral("CmdRefresh"))->Click();
        else
            testing::tekanTanpaPutaran(cari, tekan == QLatin1String("Ctrl+E") ? Qt::Key_E : Qt::Key_H,
                                       Qt::ControlModifier);
        QCOMPARE(lain.tungguHabis(), quint64(1));
        testing::putaranSesudahTunggu(); // then the keys typed during the wait
        testing::ketikTanpaPutaran(cari, QStringLiteral("ab"));
        QCOMPARE(f.platform.messages.shown.size(), sebelum); // nothing told before the keys
        QCOMPARE(cari->text(), QStringLiteral("ab"));
        QCOMPARE(testing::pesanSibuk(lain, f.platform.messages, sebelum), QString());
        QCOMPARE(cari->text(), QStringLiteral("ab"));
        lain.lepas();
    }
};

QTEST_MAIN(TestKetikanSibuk)
#include "test_ketikansibuk.moc"
