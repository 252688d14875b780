#include "support/testdb.h"

#include "core/schema.h"
#include "core/sqlcipher_database.h"

#include <QFile>

#include <sys/stat.h>

namespace kliniva::testing {

TempDatabase::TempDatabase(const QString& password)
    : password_(password)
{
    path_ = dir_.filePath(QStringLiteral("klinik.mdb"));
    core::SqlCipherDatabase::create(path_, password_);
}

void TempDatabase::createSchema()
{
    core::SqlCipherDatabase db;
    db.open(path_, password_);
    core::buatTabelPada(db);
    core::buatKolomPada(db);
}

int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

} // namespace kliniva::testing
