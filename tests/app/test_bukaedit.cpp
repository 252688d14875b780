// A form that shows a stored row opens only on the row it read. Edit in every list window
// (and the settings window's operator list), and the list windows' delete dialog, on a row
// that cannot be read: the file held by another program (BEGIN EXCLUSIVE on a connection of
// its own) is told as busy, once; a damaged table with the advice to have it checked; a row
// gone meanwhile by the dialog's own words, after which the list is filled anew. No dialog
// opens, so nothing can be typed into an empty form and saved over the stored row; once the
// file is free again, Edit opens the dialog on the row.

#include "app/mulai.h"
#include "core/connection.h"
#include "core/database.h"
#include "listwindow/jendelamaster.h"
#include "platform/services.h"
#include "settings/frmpengaturan.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/kotaksibuk.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace kliniva;

namespace {

const QString kJudulGagalBaca = QStringLiteral("Data Tidak Dapat Dibaca");
const QString kRusak = QStringLiteral("Data tidak dapat dibaca; berkas database mungkin rusak.");

// One row in each table a form edits.
struct FixtureEdit : testing::DatabaseFixture {
    FixtureEdit()
    {
        sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat) VALUES ('P1', 'Ani', 'Jl. Mawar')"));
        for (const char* t : {"MASTERPEMERIKSAANFISIK", "MASTERDIAGNOSIS", "MASTERTINDAKAN", "MASTERLAYANANTAMBAHAN"})
            sql(QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES ('K1', 'Isi', '10000')")
                    .arg(QLatin1String(t)));
        sql(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode, PasienNama, AnamnesaNama, TotalBiaya) "
                           "VALUES ('TRS1', 'P1', 'Ani', 'Batuk', '150000')"));
        sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('Ani', 'x')"));
    }
};

// A window, the action on its (only) row, and what a row gone meanwhile is told with.
struct Kasus {
    QString kunci;  // ribbon key
    QString tabel;  // the table of the row
    QString syarat; // the row
    std::function<void(QWidget*)> aksi;
    QString pesanHilang; // empty: a row gone meanwhile is not this case's concern
    std::function<int(QWidget*)> jumlahBaris;
};

int barisDaftar(QWidget* w)
{
    return qobject_cast<listwindow::JendelaMaster*>(w)->model()->rowCount();
}

Kasus edit(const char* kunci, const char* tabel, const char* syarat, const QString& hilang)
{
    return {QString::fromLatin1(kunci),
            QString::fromLatin1(tabel),
            QString::fromLatin1(syarat),
            [](QWidget* w) { qobject_cast<listwindow::JendelaMaster*>(w)->edit(); },
            hilang,
            barisDaftar};
}

Kasus hapus(const char* kunci, const char* tabel, const char* syarat)
{
    return {QString::fromLatin1(kunci),
            QString::fromLatin1(tabel),
            QString::fromLatin1(syarat),
            [](QWidget* w) { qobject_cast<listwindow::JendelaMaster*>(w)->hapus(); },
            QString(),
            barisDaftar};
}

enum class Sebab { Sibuk, Rusak, Hilang };

// The windows shown now but the main window.
QList<QWidget*> jendelaLain()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != shell::FrmUtama::instance())
            out << w;
    return out;
}

QStringList namaJendelaLain()
{
    QStringList out;
    for (QWidget* w : jendelaLain())
        out << w->objectName();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Kasus)
Q_DECLARE_METATYPE(Sebab)

class TestBukaEdit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::pasangModul(); }

    void cleanup()
    {
        for (QWidget* w : jendelaLain())
            w->close();
        testing::closeMainWindow();
    }

    void formOpensOnlyOnARowItRead_data()
    {
        QTest::addColumn<Kasus>("kasus");
        QTest::addColumn<Sebab>("sebab");
        const QString pasien =
            QStringLiteral("Data pasien yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah).");
        const QString katalog =
            QStringLiteral("Data yang diedit tidak ditemukan lagi (sudah dihapus atau kodenya diubah).");
        const QString rm =
            QStringLiteral("Data rekam medis yang diedit tidak ditemukan lagi (sudah dihapus atau nomornya diubah).");
        const QString op =
            QStringLiteral("Data operator yang diedit tidak ditemukan lagi (sudah dihapus atau namanya diubah).");
        const QList<QPair<const char*, Kasus>> semua{
            {"patient edit", edit("pasien", "MASTERPASIEN", "Kode = 'P1'", pasien)},
            {"examination edit", edit("pemerikasaanfisik", "MASTERPEMERIKSAANFISIK", "Kode = 'K1'", katalog)},
            {"diagnosis edit", edit("diagnosis", "MASTERDIAGNOSIS", "Kode = 'K1'", katalog)},
            {"procedure edit", edit("tindakan", "MASTERTINDAKAN", "Kode = 'K1'", katalog)},
            {"additional service edit", edit("layanantambahan", "MASTERLAYANANTAMBAHAN", "Kode = 'K1'", katalog)},
            {"medical record edit", edit("rm", "TRANSAKSILAYANAN", "Faktur = 'TRS1'", rm)},
            {"operator edit",
             {QStringLiteral("pengaturan"), QStringLiteral("MASTERUSER"), QStringLiteral("Nama = 'Ani'"),
              [](QWidget* w) { qobject_cast<settings::FrmPengaturan*>(w)->editOperator(); }, op,
              [](QWidget* w) { return qobject_cast<settings::FrmPengaturan*>(w)->model()->rowCount(); }}},
            {"patient delete", hapus("pasien", "MASTERPASIEN", "Kode = 'P1'")},
            {"diagnosis delete", hapus("diagnosis", "MASTERDIAGNOSIS", "Kode = 'K1'")},
            {"medical record delete", hapus("rm", "TRANSAKSILAYANAN", "Faktur = 'TRS1'")},
        };
        for (const auto& [nama, k] : semua) {
            QTest::addRow("%s, file busy", nama) << k << Sebab::Sibuk;
            QTest::addRow("%s, table damaged", nama) << k << Sebab::Rusak;
            if (!k.pesanHilang.isEmpty())
                QTest::addRow("%s, row gone", nama) << k << Sebab::Hilang;
        }
    }
    void formOpensOnlyOnARowItRead()
    {
        QFETCH(Kasus, kasus);
        QFETCH(Sebab, sebab);
        testing::BerkasDitahan tahan(300);
        FixtureEdit f;
        QWidget* w = testing::openModule(kasus.kunci);
        QVERIFY(w);
        testing::settle();
        QCOMPARE(kasus.jumlahBaris(w), 1);
        switch (sebab) {
        case Sebab::Sibuk:
            tahan.tahan(f.db);
            break;
        case Sebab::Rusak:
            f.rusakkan({qPrintable(kasus.tabel)});
            break;
        case Sebab::Hilang:
            f.sambunganLain()->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(kasus.tabel, kasus.syarat));
            break;
        }
        tahan.aksiBaru();
        f.platform.messages.shown.clear();
        kasus.aksi(w);
        testing::settle();

        QCOMPARE(namaJendelaLain(), QStringList());
        QCOMPARE(f.platform.messages.shown.size(), size_t(1));
        const auto& m = f.platform.messages.shown.front();
        switch (sebab) {
        case Sebab::Sibuk:
            QCOMPARE(testing::pesanSibuk(tahan, f.platform.messages), QString());
            break;
        case Sebab::Rusak:
            QCOMPARE(m.title, kJudulGagalBaca);
            QVERIFY2(m.text.startsWith(kRusak), qPrintable(m.text));
            break;
        case Sebab::Hilang:
            QCOMPARE(m.text, kasus.pesanHilang);
            // The list no longer shows the row that is gone.
            QCOMPARE(kasus.jumlahBaris(w), 0);
            break;
        }
        if (sebab != Sebab::Sibuk)
            return;

        // Free again: the operator's next Edit opens the dialog on the row.
        tahan.lepas();
        platform::beginAction();
        f.platform.messages.shown.clear();
        kasus.aksi(w);
        testing::settle();
        QCOMPARE(f.platform.messages.shown.size(), size_t(0));
        QCOMPARE(jendelaLain().size(), 1);
    }
};

QTEST_MAIN(TestBukaEdit)
#include "test_bukaedit.moc"
