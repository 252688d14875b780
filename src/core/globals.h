#pragma once
// Process-wide values of the program. Everything runs on the user-interface thread.

#include <QString>

namespace kliniva::core {

// Identity values, fixed per build (see AturIdentitas); tests may set other values.
struct Identitas {
    int Tema = 1;
    QString NamaAplikasi;
    QString JudulProgram;
    QString JenisEdisi;
    QString JenisDatabase;
    QString JenisTampilan;

    bool isMySql() const { return JenisDatabase.toLower() == QLatin1String("mysql"); }
    bool isSecondLayout() const { return JenisTampilan.toLower() == QLatin1String("lontarvo"); }
};

// The build's own identity values.
Identitas identitasBuild();

inline Identitas identitas = identitasBuild();

// Cancel value of the main window's close: 1 holds the close back and asks, 0 lets it close.
inline int TahanTutup = 0;
// The signed-in operator; empty until the sign-in and when it was skipped.
inline QString NamaUser;

// Connection values.
inline QString LokasiDatabase;
inline QString UserDatabase;
inline QString PasswordDatabase;

// Patient-number lookup mode ("MANUAL" or anything else), read when the ribbon is built.
inline QString ModeAutoKode;

} // namespace kliniva::core
