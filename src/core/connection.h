#pragma once
// The shared connection and database.ini.

#include "core/database.h"

namespace kliniva::core {

// The process's connection. Always a connection object: before the first open and
// after a failed one it is unopened, and every statement on it fails (NotOpen).
Database& Koneksi();

// Opens the connection of the configured back-end. A live, healthy connection to the
// same file with the same password is kept; otherwise a new one replaces it.
// Throws DatabaseError when the open fails; Koneksi() is then unopened.
void BukaKoneksi();
void BukaKoneksiAccess();

// Closes the shared connection (at the end of the program, or before its file is replaced).
void TutupKoneksi();

// Puts a connection of another back-end in place (the server back-end does this).
void gantiKoneksi(std::unique_ptr<Database> db);

// database.ini beside the program.
void BacaLokasiDatabase();
void SimpanLokasiDatabase();
QString lokasiIniPath();

// The database password: a setting of the installation, kept in kliniva.conf beside
// database.ini (readable by its owner only); "mango rabbit" when the setting is absent, so
// files made without one still open. False when the setting could not be written.
QString passwordSettingPath();
QString configuredPassword();
bool saveConfiguredPassword(const QString& password);

// How many times a connection was really opened (for the start-up benchmark and tests).
int opensCount();

} // namespace kliniva::core
