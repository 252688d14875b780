#pragma once
// A shell on the base fixture's throw-away database.

#include "support/databasefixture.h"

#include <QStringList>
#include <QVariant>
#include <memory>

namespace kliniva::testing {

class ShellFixture : public DatabaseFixture {
public:
    // A database with the program's tables (or none with `schema` false), the connection
    // open on it, the build's clinical identity values and no operator signed in.
    explicit ShellFixture(bool schema = true);
    ~ShellFixture() override;

    // Adds an operator whose password is stored as the program stores it, holding the
    // rights columns named in `hak` (all others false).
    void tambahOperator(const QString& nama, const QString& sandi, const QStringList& hak = {});
    // Adds an operator row with `password` stored as given.
    void tambahOperatorMentah(const QString& nama, const QVariant& password, const QStringList& hak = {});
    QVariant passwordTersimpan(const QString& nama);
    // Closes and deletes every shell window and lets deferred deletions run.
    static void bersihkan();
};

} // namespace kliniva::testing
