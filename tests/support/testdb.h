#pragma once
// A throw-away encrypted database file in its own temporary folder.

#include "core/database.h"

#include <QString>
#include <QTemporaryDir>

namespace kliniva::testing {

class TempDatabase {
public:
    // Creates an empty database keyed with `password`.
    explicit TempDatabase(const QString& password = QStringLiteral("mango rabbit"));
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    QString password() const { return password_; }
    // Creates the program's tables in it.
    void createSchema();

private:
    QTemporaryDir dir_;
    QString path_;
    QString password_;
};

// The permission bits of a file (0600 for owner-only), -1 when it cannot be read.
int fileMode(const QString& path);

} // namespace kliniva::testing
