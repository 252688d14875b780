#pragma once
// The settings window on the base fixture's throw-away database, with the shell loaded.

#include "support/databasefixture.h"

#include <QStringList>
#include <QVariant>

namespace kliniva::settings {
class FrmPengaturan;
class FrmOperator;
}

namespace kliniva::testing {

class SettingsFixture : public DatabaseFixture {
public:
    explicit SettingsFixture(bool utama = false);
    // On the back-end `ujung` (see DatabaseFixture).
    explicit SettingsFixture(Ujung ujung, bool utama = false);
    ~SettingsFixture() override;

    // An operator whose password is stored as the program stores it, holding the rights
    // columns named in `hak` (every other one false).
    void tambahOperator(const QString& nama, const QString& sandi, const QStringList& hak = {});
    // The operator's row (column names lower-cased); empty when there is none.
    QVariantMap baris(const QString& nama);

    // Opens the settings window: inside the main window when the fixture has one.
    settings::FrmPengaturan* buka();

    // Closes every window and lets deferred deletions run.
    static void bersihkan();

private:
    void siapkan(bool utama);
};

// The 34 rights columns in the order of the table.
const QStringList& semuaKolomHak();

} // namespace kliniva::testing
