#pragma once
// JendelaImport: the spreadsheet import window, one frame for every target table.
// The operator makes a template workbook, chooses a workbook file, picks one of its
// sheets (which fills the preview) and imports the previewed rows into the table.

#include "import/importxls.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTreeView;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::import_ {

class JendelaImport final : public QWidget {
    Q_OBJECT
public:
    explicit JendelaImport(const DefinisiImport& def, QWidget* parent = nullptr);

    // "Buat Tempate": the template workbook, opened in the spreadsheet program.
    void TEMPLATE();
    // "Cari File Excel (*.xls)": the open-file dialog, then the confirmation and the sheet list.
    void cariFile();
    // The confirmation of the chosen path: reads the workbook and, when it can be read,
    // makes it FileExcel. False when there is nothing to list; a file that cannot be read
    // is told and leaves FileExcel and the workbook held before as they were.
    bool konfirmasiFile();
    // Appends the shared workbook's sheet names to the sheet list.
    void TampilkanDaftarSheet();
    // Fills the preview from the sheet picked in the sheet list.
    void ShowExcelFields();
    // "------ PROSES --->>": asks, then imports the preview's rows.
    void IMPORT();

    // The preview's rows as the import reads them (the cells after "NO").
    const TabelPratinjau& tabelPratinjau() const { return pratinjau_; }

    QLineEdit* txtExcelFile() const { return txtExcelFile_; }
    QComboBox* cmbSheets() const { return cmbSheets_; }
    QTreeView* lv1() const { return lv1_; }
    QComboBox* txtMode() const { return txtMode_; }
    QLabel* txtJudul() const { return txtJudul_; }
    controls::TombolKilau* cmdTemplate() const { return cmdTemplate_; }
    controls::TombolKilau* cmdCari() const { return cmdCari_; }
    controls::TombolKilau* cmdProses() const { return cmdProses_; }
    controls::TombolKilau* cmdKeluar() const { return cmdKeluar_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void header();
    void tampilkanSelesai(const HasilImport& hasil);

    const DefinisiImport& def_;
    QLabel* txtJudul_ = nullptr;
    QLabel* txt4_ = nullptr;
    QFrame* frame1_ = nullptr;
    QLineEdit* txtExcelFile_ = nullptr;
    QComboBox* cmbSheets_ = nullptr;
    QTreeView* lv1_ = nullptr;
    TabelPratinjau pratinjau_;
    class ModelPratinjau* model_ = nullptr;
    QComboBox* txtMode_ = nullptr;
    controls::TombolKilau* cmdTemplate_ = nullptr;
    controls::TombolKilau* cmdCari_ = nullptr;
    controls::TombolKilau* cmdProses_ = nullptr;
    controls::TombolKilau* cmdKeluar_ = nullptr;
};

// Registers the three import windows under the keys their lists open:
// "AaPasienImport", "AaDiagnosisImport" and "AaRMImport".
void pasangImport();

} // namespace kliniva::import_
