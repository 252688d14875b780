/*
 * Fills the build's identity from values compiled in through kliniva/identity_values.h: Tema as
 * given, every other field as a string literal.
 */
#include "core/globals.h"

#include "kliniva/identity_values.h"

namespace kliniva::core {

Identitas identitasBuild()
{
    Identitas id;
    id.Tema = KLINIVA_ID_TEMA;
    id.NamaAplikasi = QStringLiteral(KLINIVA_ID_NAMA_APLIKASI);
    id.JudulProgram = QStringLiteral(KLINIVA_ID_JUDUL_PROGRAM);
    id.JenisEdisi = QStringLiteral(KLINIVA_ID_JENIS_EDISI);
    id.JenisDatabase = QStringLiteral(KLINIVA_ID_JENIS_DATABASE);
    id.JenisTampilan = QStringLiteral(KLINIVA_ID_JENIS_TAMPILAN);
    return id;
}

} // namespace kliniva::core
