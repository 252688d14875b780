#pragma once
// A shell on a throw-away database with recording platform doubles.

#include "platform/doubles.h"
#include "support/testdb.h"

#include <QStringList>
#include <QVariant>
#include <memory>

namespace kliniva::testing {

class ShellFixture {
public:
    // A database with the program's tables (or none with `schema` false), the connection
    // open on it, the build's clinical identity values and no operator signed in.
    explicit ShellFixture(bool schema = true);
    ~ShellFixture();

    // Adds an operator whose password is stored as the program stores it, holding the
    // rights columns named in `hak` (all others false).
    void tambahOperator(const QString& nama, const QString& sandi, const QStringList& hak = {});
    // Adds an operator row with `password` stored as given.
    void tambahOperatorMentah(const QString& nama, const QVariant& password, const QStringList& hak = {});
    QVariant passwordTersimpan(const QString& nama);
    // Closes and deletes every shell window and lets deferred deletions run.
    static void bersihkan();

    platform::testing::ScopedPlatform platform;
    TempDatabase db;
};

// Lets deferred deletions and queued events run.
void prosesAcara();

} // namespace kliniva::testing
