#pragma once
// The real box that tells the operator the database file is busy (a read that failed,
// core/gagalbaca.h, or a write, core/gagaltulis.h: Sibuk::Tulis), as a test with
// testing::RealDialogs meets it while a testing::BerkasDitahan holds the file:
//
//     lain.tahan(f.db);
//     lain.aksiBaru();
//     w->edit();
//     QMessageBox* box = nullptr;
//     QCOMPARE(testing::kotakSibuk(lain, shell::FrmUtama::instance(), box), QString());
//     QCOMPARE(testing::jawabKotakSibuk(lain, box), QString());   // or press(box, "OK")
//
// and the same message as the recording double of platform::testing::ScopedPlatform keeps it:
//
//     lain.aksiBaru();
//     w->edit();
//     QCOMPARE(testing::pesanSibuk(lain, f.platform.messages), QString());

#include <QString>
#include <Qt>

#include <cstddef>
#include <functional>

class QMessageBox;
class QWidget;

namespace kliniva::platform::testing {
class FakeMessages;
}

namespace kliniva::testing {

class BerkasDitahan;
class ServerDitahan;

// What the held file kept from the operator: a read ("Data Tidak Dapat Dibaca", the busy
// words alone), or a write ("Data Tidak Tersimpan", that the data was not stored, and the
// busy words).
enum class Sibuk { Baca, Tulis };

// Waits for the busy box of the action begun at lain.aksiBaru() (or lain.jamBaru()) and
// holds it to what the operator must see: it came after that action's one wait (no sooner,
// and no second wait ran out), it says the file is busy in the program's words for `untuk`,
// with its title, warning icon and one "OK", over `owner`. `box` is the box, or nullptr when
// none came. What differs, a line each; empty when all is as expected.
QString kotakSibuk(const BerkasDitahan& lain, const QWidget* owner, QMessageBox*& box, Sibuk untuk = Sibuk::Baca);
// The same on a server that `lain` holds (a table, the whole server or a row): the box came
// after that action's one wait for a lock (and not before the connection's wait, lain.tunggu()).
QString kotakSibuk(const ServerDitahan& lain, const QWidget* owner, QMessageBox*& box, Sibuk untuk = Sibuk::Baca);

// The same for the recording double: of the action begun at lain.aksiBaru() (or
// lain.jamBaru()), once the event loop has turned (the message comes after the keys typed
// during the wait), `messages` recorded one message after the `sebelum` it held before, that
// says the file is busy in the program's words for `untuk`, with its title and the warning
// style, and that action's one wait ran out (one, and no sooner). What differs, a line each;
// empty when all is as expected.
QString pesanSibuk(const BerkasDitahan& lain, const platform::testing::FakeMessages& messages, std::size_t sebelum = 0,
                   Sibuk untuk = Sibuk::Baca);

// The same on a server that `lain` holds (a table, the whole server or a row): of the action
// begun at lain.aksiBaru(), once the event loop has turned, `messages` recorded one message
// after the `sebelum` it held before, that says the database is busy for `untuk` as on a
// held file (or says `teks`, where the window tells it in words of its own), in the warning
// style, and that action's one wait for a lock ran out (one, and not before the connection's
// wait, lain.tunggu()). What differs, a line each; empty when all is as expected.
QString pesanSibuk(const ServerDitahan& lain, const platform::testing::FakeMessages& messages, std::size_t sebelum,
                   Sibuk untuk, const QString& teks = {});

// The operator's next action while `lain` holds the file: `key` with `mods` pressed on `di`
// (handed over as tekanTanpaPutaran hands it), which waits for the file once; then the event
// loop's next round up to the keys typed during the wait, which the caller hands over
// (ketikTanpaPutaran, tekanTanpaPutaran) before the message comes. Empty when that press
// waited once; otherwise what differs.
QString tekanSelamaDitahan(BerkasDitahan& lain, QWidget* di, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);

// Waits for the box that tells a copy of the database (a backup) failed on the held file, once
// the keys typed during its wait were handed over: none came before, nor a file dialog (a
// second backup's) before it, it says "Backup belum berhasil dikerjakan" with the busy reason
// on a second line, over `owner`. `box` is the box,
// or nullptr when none came. What differs, a line each; empty when all is as expected.
QString kotakBackupSibuk(const QWidget* owner, QMessageBox*& box);

// `tombol` clicked as the operator clicks it while `lain` holds the file (or the server), and
// pressed again during its wait (tekanLagi; `huruf` its window's letter, 0: none), as the
// window system hands over what was typed meanwhile: the press waits once, nothing comes
// before the keys, then one busy box of a write over `owner` (kotakSibuk); answered, nothing
// more waits or comes (jawabKotakSibuk). What differs, a line each; empty when all is as
// expected.
QString tekanLagiSelamaDitahan(BerkasDitahan& lain, QWidget* tombol, int huruf, const QWidget* owner);
QString tekanLagiSelamaDitahan(ServerDitahan& lain, QWidget* tombol, int huruf, const QWidget* owner);

// How the operator answers: Enter typed on the box (a new action), or a click on its "OK".
enum class JawabDengan { Enter, KlikOk };

// How the operator presses a button: the mouse's left button on it, or Enter with the focus on it.
enum class TekanDengan { Mouse, Enter };

// A press made again during the wait of its action and held down across the action's box:
// `tombol` pressed down by `cara` as the window system hands over what was typed during the
// wait (the caller has made the press that waits, and the round after it,
// putaranSesudahTunggu; Enter goes to the control that has its window's focus), then `kotak`
// waits for the box (and says what differs of it), and the press is let up only then: the
// mouse button through the window the box blocks, which takes nothing of it, the key in the
// box. The box is answered by the other hand (Enter after the
// mouse, a click on its "OK" after Enter), and nothing more waits or comes (jawabKotakSibuk).
// What differs, a line each; empty when all is as expected.
QString tahanMelewatiKotak(BerkasDitahan& lain, QWidget* tombol, TekanDengan cara,
                           const std::function<QString(QMessageBox*&)>& kotak);
QString tahanMelewatiKotak(ServerDitahan& lain, QWidget* tombol, TekanDengan cara,
                           const std::function<QString(QMessageBox*&)>& kotak);

// `tombol` pressed whole by `cara` as the window system hands it over: clicked, or Enter
// handed to its window.
void tekanDengan(QWidget* tombol, TekanDengan cara);

// Answers a box that told the file busy (the one above, or a save's refusal that says so)
// and holds that nothing follows: the box is gone, no other box comes, and no wait for the
// file ran out after the answer. What differs, a line each; empty when all is as expected.
QString jawabKotakSibuk(BerkasDitahan& lain, QMessageBox* box, JawabDengan cara = JawabDengan::Enter);
// The same on a server that `lain` holds: no wait for a lock ran out after the answer.
QString jawabKotakSibuk(ServerDitahan& lain, QMessageBox* box, JawabDengan cara = JawabDengan::Enter);

} // namespace kliniva::testing
