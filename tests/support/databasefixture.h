#pragma once
// The base of the folders' fixtures: a throw-away database with the program's tables on
// either back-end (the encrypted file, or a database on the MariaDB test server made as the
// server back-end makes it), the shared connection open on it, no operator signed in, and
// every desktop seam (message boxes, file dialogs, process, launcher, event log, clock,
// program folder, printer, spreadsheet program) replaced by a recording double. A folder's
// fixture derives from it and seeds only its own data.
//
// A test runs on both back-ends through the data rows of barisUjung() and FIXTURE_UJUNG:
//     void simpan_data() { testing::barisUjung(); }
//     void simpan() { FIXTURE_UJUNG(testing::PasienFixture, f); ... }

#include "platform/doubles.h"
#include "platform/print.h"
#include "platform/workbook.h"
#include "support/testdb.h"

#include <QString>
#include <QStringList>
#include <QTestData>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace kliniva::testing {

// The back-end of a fixture: the embedded file or the server.
enum class Ujung { Berkas, Server };

class DatabaseFixture {
public:
    // `schema` false: the database stays without tables (a new practice's first start).
    explicit DatabaseFixture(bool schema = true);
    // On the server only when the environment names a test server (siap()); the back-end
    // is then the server one for the life of the fixture.
    explicit DatabaseFixture(Ujung ujung, bool schema = true);
    virtual ~DatabaseFixture();
    DatabaseFixture(const DatabaseFixture&) = delete;
    DatabaseFixture& operator=(const DatabaseFixture&) = delete;

    bool siap() const { return siap_; }
    Ujung ujung() const { return ujung_; }
    // A second connection to the same database (another desk).
    std::unique_ptr<core::Database> sambunganLain() const;
    // Lets a connection wait for another one's lock about a second at most, then fail.
    static void tungguKunciSebentar(core::Database& sambungan);

    // Runs a statement on the shared connection.
    void sql(const QString& statement, const QVariantList& params = {});
    // The first column of the first row of a query on the shared connection.
    QVariant nilai(const QString& statement, const QVariantList& params = {});
    // The number of rows of a table.
    qint64 hitung(const QString& tabel);
    // The texts of the messages shown so far.
    QStringList pesan() const;
    // Damages the file inside (the file back-end only): the first page of each table named
    // is overwritten; the table list and the indexes stay whole, so the file opens and each
    // read fails only on reaching the rows. The shared connection is opened again on it.
    void rusakkan(std::initializer_list<const char*> tabel);
    // Writes back what rusakkan overwrote: the file reads whole again. The shared connection
    // is opened again on it.
    void pulihkan();
    // The server out of reach, as when it is halted or its network is gone (the server
    // back-end only): the shared connection and every one the program opens anew go to a
    // port where nothing listens, so each statement fails as the server not reached.
    // serverKembali() brings the shared connection back to the server.
    void serverPergi();
    void serverKembali();

    platform::testing::ScopedPlatform platform;
    platform::RecordingPrinter printer;
    platform::RecordingSpreadsheetOpener opener;
    TempDatabase db;
    // The server's database of a fixture on the server back-end.
    std::unique_ptr<TempServerDatabase> server;

private:
    Ujung ujung_ = Ujung::Berkas;
    bool siap_ = false;
    QString jenisSemula_;
    std::unique_ptr<NilaiServer> nilaiServer_;
    // The program's server values while the server is out of reach (serverPergi).
    std::unique_ptr<NilaiServer> nilaiPergi_;
    // The socket that holds the port of a server out of reach (serverPergi); -1: none.
    int portPergi_ = -1;
    void tutupPortPergi();
    // The pages rusakkan overwrote, by their place in the file.
    std::vector<std::pair<qint64, QByteArray>> halamanAsli_;
};

// Adds the data column "ujung" with the rows "berkas" (the file) and "server".
void barisUjung();
// For a table of cases on both back-ends: the column "ujung" first (then the test's own
// columns), and a row "berkas: <judul>" or "server: <judul>" with its back-end filled in.
void kolomUjung();
QTestData& barisUjung(Ujung ujung, const char* judul);
inline constexpr Ujung semuaUjung[] = {Ujung::Berkas, Ujung::Server};

// Lets deferred deletions and queued events run.
void prosesAcara();

} // namespace kliniva::testing

Q_DECLARE_METATYPE(kliniva::testing::Ujung)

// Declares the fixture `f` of type `Tipe` on the back-end of the current data row (see
// barisUjung()); the server row is skipped, saying why, when no test server is named.
#define FIXTURE_UJUNG(Tipe, f)                                                                               \
    QFETCH(kliniva::testing::Ujung, ujung);                                                                  \
    Tipe f(ujung);                                                                                           \
    if (!f.siap())                                                                                           \
        QSKIP(TANPA_SERVER_UJI);
