/*
 * Builds the import window from one DefinisiImport and drives the import through it. "Cari" runs
 * the open-file dialog. konfirmasiFile then opens the workbook as the shared one and stores its
 * path in FileExcel, and TampilkanDaftarSheet appends that workbook's sheets to the sheet list.
 * Picking a sheet refills pratinjau_ through bacaSheet; ModelPratinjau shows that table by
 * reference, so every change to it is wrapped in a model reset. "Proses" reads the mode, asks for
 * confirmation and passes pratinjau_ to jalankanImport. pasangImport registers one window factory
 * per definition.
 */
#include "import/jendelaimport.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QAbstractTableModel>
#include <QTreeView>

namespace kliniva::import_ {

// The preview list's rows: "NO" (the running number), then the preview's cells.
class ModelPratinjau final : public QAbstractTableModel {
public:
    // The model holds the table by reference and copies nothing. Its owner must wrap every change
    // to the table in mulaiGanti and selesaiGanti, so that views drop their rows before the
    // table's size changes under them.
    ModelPratinjau(const TabelPratinjau& tabel, QObject* parent)
        : QAbstractTableModel(parent)
        , tabel_(tabel)
    {
    }
    // The captions decide columnCount, so a change of captions needs a full reset rather than a
    // header-changed signal.
    void aturJudul(const QStringList& judul)
    {
        beginResetModel();
        judul_ = judul;
        endResetModel();
    }
    void mulaiGanti() { beginResetModel(); }
    void selesaiGanti() { endResetModel(); }

    // The row count is read live from the table. It is only consistent with the views while
    // changes stay inside a reset.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : tabel_.baris(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(judul_.size());
    }
    // Column 0 is the running number, so model column c shows preview column c - 1. For example,
    // model row 0 shows "1" in column 0, and in column 3 it shows tabel_.sel(0, 2).
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        if (index.column() == 0)
            return QString::number(index.row() + 1);
        return tabel_.sel(index.row(), index.column() - 1);
    }
    // A section past the captions gets judul_.value's empty text rather than an out-of-range read.
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return judul_.value(section);
    }

private:
    const TabelPratinjau& tabel_;
    QStringList judul_;
};

namespace {

using controls::px;

// The question before an import: Yes and No, the question icon, No the default button.
constexpr int kGayaTanya = platform::StyleQuestionYesNo + 256;

} // namespace

// All positions and sizes go through px. The constructor builds every control first and only then
// applies the title, theme and connection.
JendelaImport::JendelaImport(const DefinisiImport& def, QWidget* parent)
    : QWidget(parent)
    , def_(def)
{
    setObjectName(def.namaJendela);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(15240), px(4080));

    const QColor biru(0, 0, 255);
    controls::Penata penata(this);
    QFont judulFont(QStringLiteral("Arial Black"));
    judulFont.setPointSizeF(26.25);
    judulFont.setBold(true);
    penata.hurufLabel = judulFont;
    txtJudul_ = penata.label(QStringLiteral("TxtJudul"), QStringLiteral("IMPORT "), 120, 0, QColor(0, 0, 192));

    QFont langkah(QStringLiteral("Verdana"));
    langkah.setPointSizeF(8.25);
    penata.hurufLabel = langkah;
    penata.label(QStringLiteral("Label4"), QStringLiteral("PROSES IMPORT DATA EXCEL:"), 8640, 840, biru);
    penata.label(QStringLiteral("Label6"),
                 QStringLiteral("1. Buat dan simpanlah template file Excel untuk di copy paste data anda"), 8640, 1080,
                 biru);
    penata.label(QStringLiteral("Label7"),
                 QStringLiteral("2. Buka file excel anda yang sudah ada data yang akan diimport"), 8640, 1320, biru);
    penata.label(QStringLiteral("Label8"), QStringLiteral("3. Pilih Sheet yang berisi data anda"), 8640, 1560, biru);
    penata.label(QStringLiteral("Label9"),
                 QStringLiteral("4. Pastikan semua data berada pada field atau urutan yang benar"), 8640, 1800, biru);
    penata.label(QStringLiteral("Label10"), QStringLiteral("5. Klik Proses untuk memulai Import data."), 8640, 2040,
                 biru);

    QFont angka(QStringLiteral("Arial Black"));
    angka.setPointSizeF(21.75);
    angka.setBold(true);
    penata.hurufLabel = angka;
    penata.label(QStringLiteral("Label5"), QStringLiteral("1"), 6360, 915, biru);
    penata.label(QStringLiteral("Label1"), QStringLiteral("2"), 240, 960, biru);
    penata.label(QStringLiteral("Label2"), QStringLiteral("3"), 240, 1560, biru);
    penata.label(QStringLiteral("Label3"), QStringLiteral("4"), 240, 2280, biru);
    txt4_ = penata.label(QStringLiteral("Txt4"), QStringLiteral("5"), 240, 2880, biru);

    penata.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    cmdTemplate_ = penata.tombol(QStringLiteral("CmdTemplate"), QStringLiteral("Buat Tempate"), 6720, 1080, 1575, 375);

    // The path box and the Cari button are placed relative to this frame through penata.pada, so
    // their coordinates start at the frame's corner.
    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::NoFrame);
    frame1_->setAutoFillBackground(true);
    frame1_->setGeometry(px(720), px(960), px(5205), px(615));
    const controls::Penata diFrame = penata.pada(frame1_);
    txtExcelFile_ = diFrame.isian(QStringLiteral("txtExcelFile"), 120, 120, 2715, 405);
    txtExcelFile_->setStyleSheet(QStringLiteral("background: white;"));
    cmdCari_ =
        diFrame.tombol(QStringLiteral("CmdCari"), QStringLiteral("Cari File Excel (*.xls)"), 2880, 120, 2175, 375);

    // The sheet list only offers the workbook's sheets: no typed text.
    cmbSheets_ = new QComboBox(this);
    cmbSheets_->setObjectName(QStringLiteral("cmbSheets"));
    cmbSheets_->setEditable(false);
    cmbSheets_->setStyleSheet(QStringLiteral("QComboBox { background: white; }"));
    cmbSheets_->setFont(QFont(QStringLiteral("MS Sans Serif"), 13));
    cmbSheets_->setGeometry(px(720), px(1680), px(5235), px(480));

    lv1_ = new QTreeView(this);
    lv1_->setObjectName(QStringLiteral("LV1"));
    // The model is given pratinjau_ itself. The model is a child of this window, so the table it
    // refers to outlives it. The caption starts as "NO" alone until header() runs at the end of
    // the constructor.
    model_ = new ModelPratinjau(pratinjau_, this);
    model_->aturJudul({QStringLiteral("NO")});
    lv1_->setModel(model_);
    lv1_->setRootIsDecorated(false);
    lv1_->setUniformRowHeights(true);
    lv1_->setAllColumnsShowFocus(true);
    lv1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv1_->setGeometry(px(720), px(2325), px(10095), px(330));

    cmdProses_ =
        penata.tombol(QStringLiteral("CmdProses"), QStringLiteral("------ PROSES --->>"), 720, 3000, 2415, 375);

    txtMode_ = penata.pilihan(
        QStringLiteral("TxtMode"), 3720, 3000, 2655, 315,
        {QStringLiteral("NORMAL"), QStringLiteral("UPDATE COLOM 1 BASED"), QStringLiteral("UPDATE COLOM 2 BASED")});
    // No item is chosen and the text starts as "normal". bacaMode trims the text and ignores case,
    // so an untouched box reads as Normal.
    txtMode_->setCurrentIndex(-1);
    txtMode_->setEditText(QStringLiteral("normal"));
    // When the definition has no mode, the box is hidden and IMPORT uses Normal whatever the box
    // holds.
    txtMode_->setVisible(def.denganMode);

    cmdKeluar_ = penata.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 6000, 3360, 1095, 375);

    connect(cmdTemplate_, &controls::TombolKilau::Click, this, [this] { TEMPLATE(); });
    connect(cmdCari_, &controls::TombolKilau::Click, this, [this] { cariFile(); });
    connect(cmbSheets_, &QComboBox::activated, this, [this](int) { ShowExcelFields(); });
    connect(cmdProses_, &controls::TombolKilau::Click, this, [this] { IMPORT(); });
    // Closing goes through the shell's module handling. Without the main frame there is no shell
    // to close the window, so it closes itself, and WA_DeleteOnClose frees it.
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, [this] {
        shell::tutupModul(this);
        if (!shell::FrmUtama::instance())
            close();
    });

    // Loading: title, theme, connection, preview captions. A step that fails is left out.
    txtJudul_->setText(def.judul);
    txtJudul_->adjustSize();
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    shell::aturWarnaLatar(frame1_, shell::AaaaTheme::warna(core::Palet::Input));
    // The window reads nothing from the database before the import: a connection that does
    // not open is told by the import, which then writes nothing and says why.
    platform::jalankanDiam("JendelaImport.JendelaImport", [&] { core::BukaKoneksi(); });
    // The captions follow def_.kolom in order, so preview column i lines up with definition column
    // i.
    header();
}

void JendelaImport::header()
{
    QStringList judul{QStringLiteral("NO")};
    for (const KolomImport& k : def_.kolom)
        judul << k.judul;
    model_->aturJudul(judul);
}

// The preview list grows with the window, and the bottom buttons keep a fixed distance from the
// bottom and right edges. Each size or move is applied only when its result is positive or
// non-negative. A window shrunk below those offsets, for example to no more than px(3500) high,
// keeps the list's earlier size.
void JendelaImport::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int h = height(), w = width();
    const int tinggiDaftar = h - px(3500), lebarDaftar = w - px(1100);
    if (tinggiDaftar > 0 && lebarDaftar > 0)
        lv1_->resize(lebarDaftar, tinggiDaftar);
    const int atas = h - px(1000);
    if (atas >= 0) {
        if (w - px(1600) >= 0)
            cmdKeluar_->move(w - px(1600), atas);
        cmdProses_->move(cmdProses_->x(), atas);
        txtMode_->move(txtMode_->x(), atas);
    }
    if (h - px(1100) >= 0)
        txt4_->move(txt4_->x(), h - px(1100));
}

void JendelaImport::TEMPLATE()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const platform::HasilEkspor hasil = buatTemplat(def_);
    // The cursor is restored before the report, so the report's message box is not shown under a
    // wait cursor.
    QApplication::restoreOverrideCursor();
    platform::laporkanEkspor(hasil);
}

void JendelaImport::cariFile()
{
    platform::FileDialogs::OpenRequest req;
    // The template is written as .xlsx, so both kinds are offered.
    req.filter = QStringLiteral("Excel file|*.xls;*.xlsx");
    req.hideReadOnly = true;
    req.fileName = txtExcelFile_->text();
    // The dialog answers through a callback. With WA_DeleteOnClose the window may already be
    // deleted by then, and the guard turns that case into a plain return.
    QPointer<JendelaImport> diri(this);
    platform::fileDialogs().open(req, [diri](const QString& fileName, bool accepted) {
        if (!diri || !accepted)
            return;
        // The path box takes the chosen name before confirmation, so it keeps the name even when
        // the workbook cannot be read.
        diri->txtExcelFile_->setText(fileName);
        if (diri->konfirmasiFile())
            diri->TampilkanDaftarSheet();
    });
}

bool JendelaImport::konfirmasiFile()
{
    if (txtExcelFile_->text().trimmed().isEmpty()) {
        platform::messages().show(QStringLiteral("Please specify Excel source file"), platform::StyleOkOnly,
                                  QStringLiteral("Error occured"));
        return false;
    }
    const QString pilihan = txtExcelFile_->text();
    QString galat;
    // Damaged is what the message receives if bukaBukuKerja reports a failure without setting a
    // cause.
    platform::WorkbookFault sebab = platform::WorkbookFault::Damaged;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = bukaBukuKerja(pilihan, &galat, &sebab);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        platform::messages().show(platform::pesanWorkbookTakTerbaca(pilihan, sebab, galat), platform::StyleExclamation,
                                  QStringLiteral("Import xls"));
        return false;
    }
    // FileExcel changes only after the workbook opened, so a failure leaves the earlier path and
    // the earlier shared workbook in place together.
    FileExcel() = pilihan;
    return true;
}

void JendelaImport::TampilkanDaftarSheet()
{
    // Names of workbooks chosen earlier stay in front of the new ones.
    cmbSheets_->addItems(daftarSheet());
    // With no current item, the operator must pick a sheet. Only that pick (activated) fills the
    // preview.
    cmbSheets_->setCurrentIndex(-1);
}

void JendelaImport::ShowExcelFields()
{
    const QString nama = cmbSheets_->currentText();
    model_->mulaiGanti();
    // The preview is emptied before any check, so a missing or unreadable sheet leaves an empty
    // preview rather than the previous sheet's rows.
    pratinjau_ = TabelPratinjau(int(def_.kolom.size()));
    model_->selesaiGanti();
    const auto sheetTidakAda = [&] {
        platform::messages().show(QStringLiteral("Sheet \"%1\" tidak ada pada file Excel yang dipilih terakhir:\r\n%2")
                                      .arg(nama, FileExcel()),
                                  platform::StyleExclamation, QStringLiteral("Import xls"));
    };
    // The list keeps names from workbooks chosen earlier, so the picked name may not exist in the
    // shared workbook.
    if (!adaSheet(nama)) {
        sheetTidakAda();
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString galat;
    platform::WorkbookFault sebab = platform::WorkbookFault::Damaged;
    // bacaSheet fills pratinjau_ in place while the model reads it by reference, hence the second
    // reset around the read.
    model_->mulaiGanti();
    const bool ok = bacaSheet(nama, def_, pratinjau_, &galat, &sebab);
    model_->selesaiGanti();
    QApplication::restoreOverrideCursor();
    if (ok)
        return;
    // The file was changed or removed since it was chosen, or its sheet is more than is read at once.
    if (galat.isEmpty())
        sheetTidakAda();
    else
        platform::messages().show(platform::pesanWorkbookTakTerbaca(FileExcel(), sebab, galat),
                                  platform::StyleExclamation, QStringLiteral("Import xls"));
}

void JendelaImport::IMPORT()
{
    // The mode box is read only when it is shown.
    const ModeImport mode = def_.denganMode ? bacaMode(txtMode_->currentText()) : ModeImport::Normal;
    if (mode == ModeImport::TidakDikenal) {
        platform::messages().show(
            QStringLiteral("Mode \"%1\" tidak dikenal. Pilih NORMAL, UPDATE COLOM 1 BASED atau UPDATE COLOM 2 BASED.")
                .arg(txtMode_->currentText().trimmed()),
            platform::StyleExclamation, QStringLiteral("Status Import"));
        return;
    }
    // The question is answered asynchronously. The mode is captured by value, so changing the box
    // before answering does not affect this import, and the guard covers a window closed in the
    // meantime.
    QPointer<JendelaImport> diri(this);
    platform::messages().show(QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  "), kGayaTanya,
                              QStringLiteral("Konfirmasi"), [diri, mode](int jawab) {
                                  if (!diri || jawab != platform::AnswerYes)
                                      return;
                                  QApplication::setOverrideCursor(Qt::WaitCursor);
                                  const HasilImport hasil = jalankanImport(diri->def_, diri->pratinjau_, mode);
                                  QApplication::restoreOverrideCursor();
                                  diri->tampilkanSelesai(hasil);
                              });
}

void JendelaImport::tampilkanSelesai(const HasilImport& hasil)
{
    // A file that another desk holds is told as busy, once, and nothing more: nothing was
    // imported, and the preview stays for another try.
    core::GagalTulis sebab = hasil.sebab;
    // When beritahuBilaSibuk has already told the operator that the file is busy, no completion
    // message follows.
    if (core::beritahuBilaSibuk(this, sebab))
        return;
    // Failed rows, values left out or a failure of the whole import raise the exclamation style;
    // otherwise the information style is used.
    platform::messages().show(pesanSelesai(hasil, def_.pesanSelesai),
                              hasil.adaMasalah() ? platform::StyleExclamation : platform::StyleInformation,
                              def_.judulSelesai);
}

// Each factory builds a window around the reference that its definition function returns. The
// window keeps that reference as def_, so it relies on the referenced definition staying valid
// while the window is open.
void pasangImport()
{
    shell::daftarkanModul(definisiPasien().namaJendela, [] { return new JendelaImport(definisiPasien()); });
    shell::daftarkanModul(definisiDiagnosis().namaJendela, [] { return new JendelaImport(definisiDiagnosis()); });
    shell::daftarkanModul(definisiRekamMedik().namaJendela, [] { return new JendelaImport(definisiRekamMedik()); });
}

} // namespace kliniva::import_
