#pragma once
// AaDiagnosis: the diagnosis list, filtered by the category box, with its spreadsheet
// export and the button that brings up the diagnosis import.

#include "catalogues/katalog.h"
#include "listwindow/eksporbertahap.h"

class QComboBox;
class QLabel;

namespace kliniva::catalogues {

// The list configuration of the diagnoses.
listwindow::KonfigurasiMaster konfigurasiDiagnosis();

class AaDiagnosis final : public JendelaKatalog {
    Q_OBJECT
public:
    explicit AaDiagnosis(QWidget* parent = nullptr);

    // Fills the category box: "SEMUA", then every stored category; shows "SEMUA".
    void TampilkanKategori();

    QComboBox* TxtKategori() const { return kategori_; }

protected:
    void muatTambahan() override;
    QString syaratIsi(QVariantList& params) const override;

private:
    QLabel* label6_ = nullptr;
    QComboBox* kategori_ = nullptr;
    bool baruBerubah_ = false; // the text changed within the current pick
};

// The diagnosis export of the category `kategori` into a new workbook that is then opened
// in the spreadsheet program.
// It runs on after the return; the operator is told where the file is when it cannot be opened.
listwindow::EksporBertahap* eksporDiagnosis(const QString& kategori);

// "Import xls": brings the window registered under "AaDiagnosisImport" (the import module's) to the front,
// loading it first when it is not loaded.
void bukaImportDiagnosis();

} // namespace kliniva::catalogues
