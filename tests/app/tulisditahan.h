#pragma once
// Every write that a press of the operator starts, made ready for this folder's walks over a
// database that another program holds (tests/app/test_gagaltulis.cpp,
// tests/app/test_tekanulang.cpp): its window opened and filled in as the operator does, the
// press, and what the press must leave as it was.

#include "support/berkasditahan.h"
#include "support/databasefixture.h"
#include "support/serverditahan.h"
#include "support/serversementara.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace kliniva::testing {

// A row in each table a press writes, dated today where a list shows a period.
struct FixtureTulis : DatabaseFixture {
    explicit FixtureTulis(Ujung ujung = Ujung::Berkas);

    // Every row of every table, as text.
    QStringList isiDatabase();
};

// The press, the windows whose fields it must leave as they were, and where the operator
// types on while the press waits: a box of the window, or the window itself where it has
// none (none: the first window, once a dialog pressed has closed). The control the operator
// pressed for the write (the one that asked its question, where one came first; none for a
// write typed), and the letter its window takes for it (0: none).
struct Tekan {
    std::function<void()> tekan;
    QList<QPointer<QWidget>> jendela;
    QPointer<QWidget> kotak;
    QPointer<QWidget> tombol;
    int huruf = 0;
};

struct Kasus {
    Kasus() = default;
    Kasus(bool keduaTata, std::function<Tekan(FixtureTulis&)> buka,
          BerkasDitahan::Cara cara = BerkasDitahan::Seluruhnya, QString pesanServer = {})
        : keduaTata(keduaTata)
        , buka(std::move(buka))
        , cara(cara)
        , pesanServer(std::move(pesanServer))
    {
    }
    bool keduaTata = false; // a window of the second ribbon layout
    std::function<Tekan(FixtureTulis&)> buka;
    // How the other desk holds the file: whole, or as a desk in the middle of a save (the
    // others still read) for a press that reads before it writes, so that its write is what
    // meets the held file.
    BerkasDitahan::Cara cara = BerkasDitahan::Seluruhnya;
    // What the press tells on a server that another program holds whole, where a counter it
    // draws from tells it in its own words; empty: that the data was not stored, the database
    // being in use.
    QString pesanServer;
};

// The walks' server: one of the test's own, for a program that holds it whole.
struct ServerTulisan {
    // The program's modules, and the server started and made the test server.
    void mulai();
    // The server stopped.
    void selesai() { server.reset(); }

    std::unique_ptr<ServerSementara> server;
    // Why there is none; empty when there is.
    QString tanpa;
};

// Adds the data column "kasus" and a row for every write press.
void barisTulisan();

// The current data row's press (barisTulisan), made as the operator makes it while another
// desk holds the file, and with `lagi` pressed again during its wait (testing::tekanLagi):
// one wait, one message saying that nothing was stored because the database is in use,
// nothing written, the windows as they were. A write typed, with no press to make again, is
// skipped with `lagi`.
void tekanPadaBerkasDitahan(bool lagi);
// The same on the server of `server`, which another program holds whole; skipped, saying
// why, where the test has none.
void tekanPadaServerDitahan(const ServerTulisan& server, bool lagi);

} // namespace kliniva::testing

Q_DECLARE_METATYPE(kliniva::testing::Kasus)
