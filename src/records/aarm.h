#pragma once
// The medical records: the list window AaRM over the visit rows of TRANSAKSILAYANAN,
// its spreadsheet export, and the registration of the module with the main window.

#include "listwindow/jendelamaster.h"
#include "listwindow/eksporbertahap.h"
#include "records/aarminput.h"

#include <QPointer>

namespace kliniva::records {


// The ribbon key of the list and the key under which the import window is registered.
inline const QString kKunciRM = QStringLiteral("rm");
inline const QString kKunciImportRM = QStringLiteral("AaRMImport");

// The list configuration of the medical records.
listwindow::KonfigurasiMaster konfigurasiRM();

class AaRM final : public listwindow::JendelaMaster {
    Q_OBJECT
public:
    explicit AaRM(QWidget* parent = nullptr);

    // The entry dialog opened from this list, while it is open.
    AaRMInput* dialogInput() const { return input_; }

protected:
    void bukaTambah() override;
    void bukaEdit(const QString& kunci) override;

private:
    QPointer<AaRMInput> input_;
};

// Registers the medical-record list under the ribbon key "rm".
void pasangRekamMedis();

// The medical-record export: every record with a number, ordered by number, without
// the photographs, into a new workbook that is then opened in the spreadsheet program.
// It runs on after the return; the operator is told where the file is when it cannot be opened.
listwindow::EksporBertahap* eksporRekamMedis();

// "Import xls": brings the medical-record import window to the front.
void bukaImportRekamMedis();

// The TOTAL BIAYA cell: empty for no value, else the leading number of the stored text.
QString selTotal(const QVariant& nilai);
// The TANGGAL cell: "dd-MM-yyyy", empty for no value.
QString selTanggal(const QVariant& nilai);

} // namespace kliniva::records
