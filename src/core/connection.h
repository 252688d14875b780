#pragma once
// The shared connection and database.ini.

#include "core/database.h"

#include <optional>

namespace kliniva::core {

// The process's connection. Always a connection object: before the first open and
// after a failed one it is unopened, and every statement on it fails (NotOpen).
Database& Koneksi();

// Opens the connection of the configured back-end. A live, healthy connection to the
// same file with the same password is kept; otherwise a new one replaces it.
// Throws DatabaseError when the open fails; Koneksi() is then unopened.
void BukaKoneksi();
void BukaKoneksiAccess();

// Starts opening, on a thread of its own, the database file that database.ini in
// `folderProgram` names, with the password setting beside it, so that deriving the file's
// key overlaps the building of the first window; nothing on the server back-end or
// without a database.ini. The next BukaKoneksiAccess waits for it and takes the connection
// when it asks for the same file with the same password and the file is still the one
// opened (a file held by another desk for the whole wait fails there as Busy); otherwise
// the early connection is closed and the file opened anew. The connection is used by one
// thread at a time: the opening thread hands it over when it is done. Where no thread can
// be made, nothing is started and BukaKoneksiAccess opens the file itself.
void bukaKoneksiLebihAwal(const QString& folderProgram);

// Closes the shared connection (at the end of the program, or before its file is replaced).
void TutupKoneksi();

// Puts a connection of another back-end in place (the server back-end does this).
void gantiKoneksi(std::unique_ptr<Database> db);

// database.ini beside the program.
void BacaLokasiDatabase();
// The path that the database.ini at `iniPath` names; nothing when the file is missing,
// empty or no database.ini at all.
std::optional<QString> lokasiDalamIni(const QString& iniPath);
void SimpanLokasiDatabase();
QString lokasiIniPath();

// The database password: a setting of the installation, kept in kliniva.conf beside
// database.ini (readable by its owner only), as the line "Password=..." of its section
// "[Database]". The value is the text after the first "=" to the end of the line, as it
// stands: only the blanks before and after it are dropped, and no character has a meaning
// of its own (commas, semicolons, "#", quotes and backslashes are part of the password).
// Lines that begin with ";" or "#" are remarks; other lines and sections are left alone.
// The built-in default serves only where there is no kliniva.conf at all (installations
// older than the file); a kliniva.conf that gives no password is refused rather than the
// default taken in its place. So is a name kliniva.conf that is there but leads to no file
// (a link to something missing, such as a share not mounted, or links in a loop): it is a
// setting that cannot be read, never one that is absent.
struct SettingPassword {
    enum Keadaan {
        TidakAda,      // no kliniva.conf: the built-in default serves
        Ada,           // a password
        Kosong,        // "Password=" with nothing after it: refused
        TakTerbaca,    // kliniva.conf is there but cannot be read: refused
        DiLuarBagian,  // the only Password lines are outside "[Database]": refused
        TanpaPassword, // kliniva.conf gives no "Password=" line under "[Database]" at all: refused
        BukanTeks,     // kliniva.conf is not plain text (saved as UTF-16, or holds zero bytes): refused
        LinkRusak,     // kliniva.conf is a link that leads to no file (its target missing, or a loop): refused
        Folder,        // kliniva.conf is a folder: refused
        TerlaluBesar,  // kliniva.conf is larger than a setting is read (batasSettingPassword): refused
    } keadaan = TidakAda;
    QString nilai;
    // DiLuarBagian: the first such line (counted from 1) and the section it is under (empty:
    // before any section).
    int baris = 0;
    QString bagian;
    // LinkRusak: where the link points (as an absolute path), and whether the links go round
    // in a loop rather than to something missing.
    QString tujuan;
    bool putaran = false;
    // TerlaluBesar: the file's size in bytes.
    qint64 ukuran = 0;
    bool dapatDipakai() const { return keadaan == TidakAda || keadaan == Ada; }
};
SettingPassword bacaSettingPassword(const QString& settingPath);
// The largest kliniva.conf that is read: a setting is a few lines.
constexpr qint64 batasSettingPassword = 64 * 1024;
// What the operator reads about a setting that cannot serve; empty for one that can.
QString pesanSettingPassword(const SettingPassword& setting, const QString& settingPath);

// The password of the setting; "mango rabbit" where there is no kliniva.conf, so files made
// before there was one still open; empty when it cannot serve (no file opens with it).
QString passwordSettingPath();
QString configuredPassword();
QString passwordDalam(const QString& settingPath);
// Writes the password into kliniva.conf (made owner-only first when new), keeping its other
// lines. Refuses a password that the file cannot hold as it is: empty, with a line break,
// or with blanks at its ends. False when refused or not written.
bool saveConfiguredPassword(const QString& password);

// How many times a connection was really opened (for the start-up benchmark and tests).
int opensCount();

} // namespace kliniva::core
