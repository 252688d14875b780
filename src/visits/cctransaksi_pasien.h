#pragma once
// The visit form's copies of the patient picker and of the new-patient dialog.

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace kliniva::visits {

// The patient picker CcTransaksiPasien, writing into the visit form's number box.
void bukaPemilihPasienTransaksi(QLineEdit* kotakNomor);

// The new-patient dialog CcTransaksiRegistrasiPasien: `terimaNomor` gets the new number
// after a save, `sesudahTutup` runs when the dialog closes (true after a save).
void bukaPasienBaruTransaksi(QWidget* form, std::function<void(const QString&)> terimaNomor,
                             std::function<void(bool)> sesudahTutup);

} // namespace kliniva::visits
