#pragma once
// JendelaMaster: the list window of the master tables (patients, the catalogues, the
// medical records). One component, configured by a description of its list: title,
// table, columns, key, orders, search columns, rights and extra buttons. The list is a
// view over a model that holds the cells of the last fill, so large tables stay fast.

#include "core/gagalbaca.h"
#include "listwindow/modelbertahap.h"
#include "stores/daftar.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <functional>
#include <vector>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::listwindow {

class PengamatKunci;

// A column of the list after the running number.
struct KolomMaster {
    QString judul;      // caption
    int lebar = 1000;   // width in twips
    QString field;      // column of the table
    // Turns the stored value into the cell's text; empty: the value as text.
    std::function<QString(const QVariant&)> format;
};

// A sort button: fills the list as the default fill does, in its own order.
struct TombolUrut {
    QString nama;       // object name, e.g. "CmdSortByKode2"
    QString teks;       // caption
    // The order of the fill, one of those the table's store names.
    stores::daftar::Urutan urutan;
    int left = 0, top = 0, width = 0, height = 255; // twips
};

// A further button of the top row (import, export, ...).
struct TombolTambahan {
    QString nama;
    QString teks;
    int left = 0, top = 0, width = 0, height = 255; // twips
    bool ikutHakTambah = false; // shown only with the add right
    std::function<void(QWidget* jendela)> aksi;
};

struct KonfigurasiMaster {
    QString namaJendela;            // object name, e.g. "AaPasien"
    QString judul;                  // title label
    QString tabel;                  // e.g. "MASTERPASIEN"
    int lebarNo = 800;              // width of the "NO" column in twips
    QList<KolomMaster> kolom;
    QString kunci = QStringLiteral("Kode");   // key column; its exact stored text identifies a row
    // The orders of IsiLV1 and of the search, among those the table's store names.
    stores::daftar::Urutan urutanAwal;
    stores::daftar::Urutan urutanCari;
    QStringList kolomCari;          // joined in this order for the search
    QString hak;                    // rights prefix: hak+"A" add, hak+"B" edit, hak+"C" delete
    QList<TombolUrut> urut;
    QList<TombolTambahan> tambahan;
    QString kolomJudulHapus = QStringLiteral("Nama"); // shown under "Judul" in the delete dialog
    QString namaDialogHapus;        // object name of the delete dialog
    QString labelKodeHapus = QStringLiteral("Kode     :");   // captions of the delete dialog
    QString labelJudulHapus = QStringLiteral("Judul     :");
    int kiriIsiHapus = 1440;        // left of the two value labels of the delete dialog, twips
    // Told when the delete found no row to delete (empty: the list is only refilled).
    QString pesanTidakTerhapus;
};

// The cells of the last fill: running number, then the configured columns. A fill comes a
// part at a time: the first part at once, the rest in short turns of the event loop, so a
// large table shows its first screen at once and input never waits long. Each part is a
// statement of its own; no read stays open between turns. The texts are kept packed (one
// buffer, an offset per cell) rather than as a string per cell.
class ModelMaster final : public ModelBertahap {
    Q_OBJECT
public:
    explicit ModelMaster(QObject* parent = nullptr);
    ~ModelMaster() override;

    void aturJudul(const QStringList& judul);
    // Replaces every row at once: `sel` holds rows * (columns without "NO") texts.
    void ganti(QVector<QString>&& sel, QVector<QString>&& kunci);
    void kosongkan();

    // Reads one part: at most `batas` rows after `posisi` (moving it), each handed on;
    // returns false when the list is complete.
    using BacaBagian = PengisiBertahap::BacaBagian;
    // Turns a row read into its cells (columns without "NO") and its key.
    using UbahBaris = std::function<void(const QVariantList& baris, QString* sel, QString& kunci)>;
    // Empties the list and fills it part by part: the first part before returning, the
    // rest in later turns of the event loop. A failed read leaves the list empty (noted
    // under `tempat`) and is told to the operator once for the model's window. A new fill
    // or an emptying ends one still running.
    void isiBertahap(BacaBagian baca, UbahBaris ubah, const char* tempat);
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    QString sel(int baris, int kolom) const; // kolom counts "NO" as 0
    QString kunci(int baris) const;

    // Rows of the first part, and of each later statement.
    static constexpr int kBagianPertama = PengisiBertahap::kBagianPertama;
    static constexpr int kBagian = PengisiBertahap::kBagian;

signals:
    // A part of a fill could not be read from the database (the list is then empty).
    void gagalBaca(const core::GagalBaca& gagal);
    // A fill has read its last row (also at once, when the first part held them all).
    void isiSelesai();

private:
    void kosongkanSimpanan();
    void simpanBaris(const QString* sel, int n, const QString& kunci);
    // The cells of a row but "NO".
    int jumlahSel() const { return std::max(0, int(judul_.size()) - 1); }

    QStringList judul_;
    // The stored rows (simpanan_): each row its cells, then its key.

    UbahBaris ubah_;
    QVector<QString> selBaca_; // the cells of the row being stored
    QString kunciBaca_;
};

// Sets up `lv` as a list of the rows of a ModelMaster: whole rows, one at a time, read only,
// no word wrap, no row header, rows one line of its font high (set the font first), column
// captions that neither sort nor light up.
void aturDaftarBaris(QTableView* lv);

// Runs `pilih` (which selects the first row the window's own way) whenever the list of `lv`,
// empty before, shows rows: at once when a fill's first part holds rows, and also when the
// first rows come with a later part, as the first matches of a search that lie past the rows
// the first part read. Enter, Ctrl/Alt+E and Ctrl/Alt+H then act on the row the operator sees
// selected. The view's model must be set.
void pilihBarisPertamaSaatTiba(QAbstractItemView* lv, std::function<void()> pilih);

class JendelaMaster : public QWidget {
    Q_OBJECT
public:
    explicit JendelaMaster(const KonfigurasiMaster& konfigurasi, QWidget* parent = nullptr);
    ~JendelaMaster() override;

    const KonfigurasiMaster& konfigurasi() const { return k_; }

    // The procedures of the pattern.
    void Header();
    void IsiLV1();
    void LakukanPencarian();
    void AturKetersediaanTombol();
    void DELETEHAPUS();

    // Every activation (the first showing included): placeholder into the search box, rights
    // again, the focus into the search box.
    void aktivasi();
    // Fills in the given order (a sort button).
    void isiUrut(const stores::daftar::Urutan& urutan);

    // Steps of the buttons, callable from keys and tests.
    void tambah();
    void edit();
    void hapus();
    void keluar();

    // The exact key of the selected row; empty when the list has no row.
    QString kunciTerpilih() const;
    int barisTerpilih() const;
    void pilihBaris(int baris);

    ModelMaster* model() const { return model_; }
    QTableView* LV1() const { return lv_; }
    QLineEdit* TxtCari() const { return cari_; }
    controls::TombolKilau* tombol(const QString& nama) const;
    controls::TombolKilau* CmdTambah() const { return cmdTambah_; }
    controls::TombolKilau* CmdRubah() const { return cmdRubah_; }
    controls::TombolKilau* CmdHapus() const { return cmdHapus_; }

protected:
    // For a window with controls of its own that its loading needs: builds the list's
    // controls only; the window calls muat() at the end of its own constructor.
    struct TundaMuat {};
    JendelaMaster(const KonfigurasiMaster& konfigurasi, QWidget* parent, TundaMuat);
    // Loading: Header, the look, a new connection, muatTambahan(), IsiLV1.
    void muat();
    // Run by the loading between the new connection and the first fill.
    virtual void muatTambahan() {}
    // A further condition of IsiLV1 and the sort fills (not of the search), decided at
    // each fill; its values go into `params` as bound parameters. Empty: none.
    virtual QString syaratIsi(QVariantList& params) const;

    // The entry dialog of the list, in add mode and in edit mode for the row with `kunci`.
    virtual void bukaTambah() = 0;
    virtual void bukaEdit(const QString& kunci) = 0;

    // The row an edit dialog is to show, read by `cari` (the store's read of one row by its
    // key: the row, or nothing when no row has the key any more). An edit dialog opens only
    // on a row it read: a failed read is told as a read of the list is told (core/gagalbaca.h),
    // once for the action; a row gone meanwhile with `pesanHilang`, after which the list is
    // filled anew; both give nothing.
    template <typename Cari>
    auto bacaUntukEdit(const char* tempat, Cari&& cari, const QString& pesanHilang) -> decltype(cari())
    {
        decltype(cari()) baris;
        if (!core::bacaAtauBeritahu(nullptr, tempat, [&] { baris = cari(); }))
            return {};
        if (!baris)
            barisHilang(pesanHilang);
        return baris;
    }
    // Tells `pesan` of a selected row that is no longer stored, then fills the list anew.
    void barisHilang(const QString& pesan);

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void bangun();
    // Fills the list part by part from what `baca` reads; a failed read leaves it empty.
    void isi(ModelMaster::BacaBagian baca);
    // What the list reads: the key first when no cell shows it unchanged, then the columns.
    stores::daftar::Tabel tabel() const;
    int kolomKunciTampil() const;
    bool tekanKunci(int huruf);
    void hubungkanAktivasi();

    KonfigurasiMaster k_;
    ModelMaster* model_ = nullptr;
    QTableView* lv_ = nullptr;
    QLineEdit* cari_ = nullptr;
    QLabel* judul_ = nullptr;
    controls::TombolKilau* cmdTambah_ = nullptr;
    controls::TombolKilau* cmdRubah_ = nullptr;
    controls::TombolKilau* cmdHapus_ = nullptr;
    controls::TombolKilau* cmdKeluar_ = nullptr;
    controls::TombolKilau* cmdRefresh_ = nullptr;
    QList<QPair<controls::TombolKilau*, bool>> tambahan_; // button, follows the add right
    PengamatKunci* kunciJendela_ = nullptr;
    bool aktivasiTerhubung_ = false;
    bool tertutup_ = false;
};

// The delete dialog of a list: shows the record's key and title; "Hapus" runs the
// list's DELETEHAPUS. It opens with the focus on "Batal".
class DialogHapusMaster final : public QWidget {
    Q_OBJECT
public:
    DialogHapusMaster(JendelaMaster* daftar, const QString& kode, const QString& judul);
    QLabel* LblKode() const { return lblKode_; }
    QLabel* LblNama() const { return lblNama_; }
    controls::TombolKilau* CmdHapus() const { return cmdHapus_; }
    controls::TombolKilau* CmdBatal() const { return cmdBatal_; }

private:
    QPointer<JendelaMaster> daftar_;
    QLabel* lblKode_;
    QLabel* lblNama_;
    controls::TombolKilau* cmdHapus_;
    controls::TombolKilau* cmdBatal_;
};


} // namespace kliniva::listwindow
