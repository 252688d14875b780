#pragma once
// The patient register: the list window AaPasien, its spreadsheet export, and the
// registration of the module with the main window.

#include "listwindow/jendelamaster.h"
#include "patients/aapasieninput.h"
#include "listwindow/eksporbertahap.h"

#include <QDate>
#include <QString>

namespace kliniva::patients {

class AaPasienInput;

// The list configuration of the patient register.
listwindow::KonfigurasiMaster konfigurasiPasien();

class AaPasien final : public listwindow::JendelaMaster {
    Q_OBJECT
public:
    explicit AaPasien(QWidget* parent = nullptr);

    // The entry dialog opened from this list, while it is open.
    AaPasienInput* dialogInput() const { return input_; }

protected:
    void bukaTambah() override;
    void bukaEdit(const QString& kunci) override;

private:
    QPointer<AaPasienInput> input_;
};

// Registers the patient list under the ribbon key "pasien".
void pasangPasien();

// The patient export: every patient with a number, ordered by number, into a new
// workbook that is then opened in the spreadsheet program (the operator told where the file
// is when it cannot be opened). It runs on after the return.
listwindow::EksporBertahap* eksporPasien();

// "Import xls": brings the window registered under "AaPasienImport" (the import module's) to the front,
// loading it first when it is not loaded.
void bukaImportPasien();

} // namespace kliniva::patients
