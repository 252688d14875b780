#include "listwindow/jendelamaster.h"

#include "controls/colors.h"
#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/gagaltulis.h"
#include "core/globals.h"
#include "core/ketikansibuk.h"
#include "listwindow/pengamatkunci.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/modul.h"
#include "shell/aaaatheme.h"
#include "desktop/jendela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>


namespace kliniva::listwindow {

namespace {

using controls::px;

const QString kPlaceholder = QStringLiteral("Cari...");

} // namespace

// ---- model ---------------------------------------------------------------------------

ModelMaster::ModelMaster(QObject* parent)
    : ModelBertahap(parent)
{
    pengisi_ = new PengisiBertahap({[this](const QVariantList& baris) {
                                        ubah_(baris, selBaca_.data(), kunciBaca_);
                                        simpanBaris(selBaca_.constData(), jumlahSel(), kunciBaca_);
                                    },
                                    [this] { terbitkan(); },
                                    [this] {
                                        beginResetModel();
                                        kosongkanSimpanan();
                                        endResetModel();
                                    }},
                                   this);
    connect(pengisi_, &PengisiBertahap::gagalBaca, this, &ModelMaster::gagalBaca);
    connect(pengisi_, &PengisiBertahap::isiSelesai, this, &ModelMaster::isiSelesai);
}

ModelMaster::~ModelMaster() = default;

void ModelMaster::kosongkanSimpanan()
{
    simpanan_.mulai(jumlahSel() + 1);
    baris_ = 0;
}

void ModelMaster::aturJudul(const QStringList& judul)
{
    pengisi_->hentikan();
    beginResetModel();
    judul_ = judul;
    kosongkanSimpanan();
    endResetModel();
}

void ModelMaster::simpanBaris(const QString* sel, int n, const QString& kunci)
{
    for (int i = 0; i < n; ++i)
        simpanan_.tambahTeks(sel[i]);
    simpanan_.tambahTeks(kunci);
}

void ModelMaster::ganti(QVector<QString>&& sel, QVector<QString>&& kunci)
{
    pengisi_->hentikan();
    beginResetModel();
    kosongkanSimpanan();
    const int n = jumlahSel();
    for (qsizetype r = 0; r < kunci.size(); ++r)
        simpanBaris(sel.constData() + r * n, n, kunci.at(r));
    baris_ = simpanan_.jumlahBaris();
    sel = {};
    kunci = {};
    endResetModel();
}

void ModelMaster::kosongkan()
{
    ganti({}, {});
}

void ModelMaster::isiBertahap(BacaBagian baca, UbahBaris ubah, const char* tempat)
{
    pengisi_->hentikan();
    // The former rows go before the new ones are read: never two lists at once.
    beginResetModel();
    kosongkanSimpanan();
    endResetModel();
    ubah_ = std::move(ubah);
    selBaca_ = QVector<QString>(jumlahSel());
    pengisi_->mulai(std::move(baca), tempat);
}

int ModelMaster::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(judul_.size());
}

QString ModelMaster::sel(int baris, int kolom) const
{
    const int n = int(judul_.size()) - 1;
    if (baris < 0 || baris >= baris_ || kolom < 0 || kolom > n)
        return {};
    if (kolom == 0)
        return QString::number(baris + 1);
    return simpanan_.teks(baris, kolom - 1);
}

QString ModelMaster::kunci(int baris) const
{
    return baris >= 0 && baris < baris_ ? simpanan_.teks(baris, jumlahSel()) : QString();
}

void aturDaftarBaris(QTableView* lv)
{
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->setWordWrap(false);
    lv->verticalHeader()->hide();
    lv->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lv->verticalHeader()->setDefaultSectionSize(lv->fontMetrics().height() + 4);
    lv->horizontalHeader()->setSectionsClickable(false);
    lv->horizontalHeader()->setHighlightSections(false);
}

void pilihBarisPertamaSaatTiba(QAbstractItemView* lv, std::function<void()> pilih)
{
    QAbstractItemModel* model = lv ? lv->model() : nullptr;
    if (!model || !pilih)
        return;
    // Rows inserted at the top of the list come to a list that was empty: the list of a fill
    // grows at its end.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, lv,
                     [pilih = std::move(pilih)](const QModelIndex& induk, int pertama, int) {
                         if (!induk.isValid() && pertama == 0)
                             pilih();
                     });
}

QVariant ModelMaster::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return sel(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ModelMaster::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < judul_.size())
        return judul_.at(section);
    if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

// ---- the window ----------------------------------------------------------------------

JendelaMaster::JendelaMaster(const KonfigurasiMaster& konfigurasi, QWidget* parent)
    : QWidget(parent)
    , k_(konfigurasi)
{
    bangun();
    muat();
}

JendelaMaster::JendelaMaster(const KonfigurasiMaster& konfigurasi, QWidget* parent, TundaMuat)
    : QWidget(parent)
    , k_(konfigurasi)
{
    bangun();
}

void JendelaMaster::bangun()
{
    setObjectName(k_.namaJendela);
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);

    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Arial Black", 26.25, true);
    judul_ = t.label(QStringLiteral("TxtJudul"), k_.judul, 120, 0, QColor(0, 0, 192));

    t.hurufTombol = controls::huruf("Tahoma", 9);
    for (const TombolTambahan& tb : k_.tambahan) {
        auto* b = t.tombol(tb.nama, tb.teks, tb.left, tb.top, tb.width, tb.height);
        b->setButtonStyle(1);
        b->setForeColor(controls::rgbNumber(0, 0, 255));
        const auto aksi = tb.aksi;
        connect(b, &controls::TombolKilau::Click, this, [this, aksi] {
            if (aksi)
                aksi(this);
        });
        tambahan_.append({b, tb.ikutHakTambah});
    }
    for (const TombolUrut& u : k_.urut) {
        auto* b = t.tombol(u.nama, u.teks, u.left, u.top, u.width, u.height);
        b->setButtonStyle(1);
        b->setForeColor(controls::rgbNumber(128, 128, 255));
        const stores::daftar::Urutan urutan = u.urutan;
        connect(b, &controls::TombolKilau::Click, this, [this, urutan] { isiUrut(urutan); });
    }

    controls::Penata kecil = t;
    kecil.hurufTombol = controls::huruf("Microsoft Sans Serif", 8.25);
    cmdRefresh_ = kecil.tombol(QStringLiteral("CmdRefresh"), QStringLiteral("Refresh"), 1920, 240, 735, 375);
    cmdRefresh_->setButtonStyle(1);
    cmdRefresh_->setForeColor(controls::rgbNumber(0, 0, 255));
    connect(cmdRefresh_, &controls::TombolKilau::Click, this, [this] { IsiLV1(); });

    model_ = new ModelMaster(this);
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setModel(model_);
    aturDaftarBaris(lv_);
    pilihBarisPertamaSaatTiba(lv_, [this] { pilihBaris(0); });
    lv_->setGeometry(px(120), px(720), px(9000), px(3000));
    connect(lv_, &QTableView::doubleClicked, this, [this] {
        if (model_->rowCount() > 0 && !cmdRubah_->isHidden())
            edit();
    });

    controls::Penata cari = t;
    cari.hurufIsian = controls::huruf("MS Sans Serif", 12);
    cari_ = cari.isian(QStringLiteral("TxtCari"), 5640, 1680, 2415, 345);
    cari_->setText(kPlaceholder);
    cari_->setToolTip(QStringLiteral("Pencarian, ketikkan kata yang dicari lalu ENTER di kotak ini"));
    cari_->installEventFilter(this);
    // Enter searches; on a held file it waits once, the keys typed meanwhile neither wait nor
    // tell, and the message comes after them (core/ketikansibuk.h).
    connect(cari_, &QLineEdit::returnPressed, this, [this] {
        const core::LingkupKetikan enter(core::Pemicu::Enter);
        LakukanPencarian();
    });

    cmdTambah_ = kecil.tombol(QStringLiteral("CmdTambah"), QStringLiteral("&Tambah"), 120, 1800, 735, 375);
    cmdRubah_ = kecil.tombol(QStringLiteral("CmdRubah"), QStringLiteral("&Edit"), 960, 1800, 735, 375);
    cmdHapus_ = kecil.tombol(QStringLiteral("CmdHapus"), QStringLiteral("&Hapus"), 1800, 1800, 735, 375);
    cmdKeluar_ = t.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 5160, 2280, 1095, 375);
    connect(cmdTambah_, &controls::TombolKilau::Click, this, [this] { tambah(); });
    connect(cmdRubah_, &controls::TombolKilau::Click, this, [this] { edit(); });
    connect(cmdHapus_, &controls::TombolKilau::Click, this, [this] { hapus(); });
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, [this] { keluar(); });

    kunciJendela_ = new PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });
}

void JendelaMaster::muat()
{
    Header();
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    // Harmless in silence: a connection that does not open leaves an unopened one, and the
    // fill below then fails and tells it (core/gagalbaca.h).
    platform::jalankanDiam("JendelaMaster.muat", [&] { core::BukaKoneksi(); });
    muatTambahan();
    IsiLV1();
    hubungkanAktivasi();
}

JendelaMaster::~JendelaMaster() = default;

void JendelaMaster::hubungkanAktivasi()
{
    if (aktivasiTerhubung_ || !shell::FrmUtama::instance())
        return;
    aktivasiTerhubung_ = true;
    shell::padaAktivasi(this, [this] { aktivasi(); });
}

void JendelaMaster::Header()
{
    QStringList judul{QStringLiteral("NO")};
    for (const KolomMaster& k : k_.kolom)
        judul.append(k.judul);
    model_->aturJudul(judul);
    lv_->setColumnWidth(0, px(k_.lebarNo));
    for (int i = 0; i < k_.kolom.size(); ++i)
        lv_->setColumnWidth(i + 1, px(k_.kolom.at(i).lebar));
}

int JendelaMaster::kolomKunciTampil() const
{
    // The key's own cell serves as the key when it shows the stored text unchanged.
    for (int i = 0; i < k_.kolom.size(); ++i)
        if (k_.kolom.at(i).field.compare(k_.kunci, Qt::CaseInsensitive) == 0 && !k_.kolom.at(i).format)
            return i;
    return -1;
}

stores::daftar::Tabel JendelaMaster::tabel() const
{
    stores::daftar::Tabel t;
    t.tabel = k_.tabel;
    if (kolomKunciTampil() < 0)
        t.kolom.append(k_.kunci);
    for (const KolomMaster& k : k_.kolom)
        t.kolom.append(k.field);
    t.kunci = k_.kunci;
    t.kolomCari = k_.kolomCari;
    return t;
}

void JendelaMaster::isi(ModelMaster::BacaBagian baca)
{
    const int n = int(k_.kolom.size());
    const int kunciTampil = kolomKunciTampil();
    const int awal = kunciTampil < 0 ? 1 : 0; // the first cell column of a row
    auto ubah = [this, n, kunciTampil, awal](const QVariantList& row, QString* sel, QString& kunci) {
        for (int i = 0; i < n; ++i) {
            const QVariant& v = row.at(i + awal);
            const auto& format = k_.kolom.at(i).format;
            sel[i] = format ? format(v) : (v.isNull() ? QString() : v.toString());
        }
        kunci = kunciTampil < 0 ? row.value(0).toString() : sel[kunciTampil];
    };
    model_->isiBertahap(std::move(baca), std::move(ubah), "JendelaMaster.isi");
}

QString JendelaMaster::syaratIsi(QVariantList&) const
{
    return {};
}

void JendelaMaster::isiUrut(const stores::daftar::Urutan& urutan)
{
    QVariantList params;
    const QString tambahan = syaratIsi(params);
    isi([t = tabel(), tambahan, params, urutan](QVariantList& posisi, int batas,
                                                const stores::daftar::PerBaris& perBaris) {
        return stores::daftar::bacaSebagian(t, tambahan, params, urutan, posisi, batas, perBaris);
    });
}

void JendelaMaster::IsiLV1()
{
    isiUrut(k_.urutanAwal);
}

void JendelaMaster::LakukanPencarian()
{
    isi([t = tabel(), kata = cari_->text(), urutan = k_.urutanCari](QVariantList& posisi, int batas,
                                                                   const stores::daftar::PerBaris& perBaris) {
        return stores::daftar::cariSebagian(t, kata, urutan, posisi, batas, perBaris);
    });
}

void JendelaMaster::AturKetersediaanTombol()
{
    const shell::HakOperator hak = shell::HakOperator::pengguna();
    const bool a = hak.punya(k_.hak + QLatin1Char('A'));
    cmdTambah_->setVisible(a);
    cmdRubah_->setVisible(hak.punya(k_.hak + QLatin1Char('B')));
    cmdHapus_->setVisible(hak.punya(k_.hak + QLatin1Char('C')));
    for (const auto& [tombol, ikut] : tambahan_)
        if (ikut)
            tombol->setVisible(a);
}

void JendelaMaster::aktivasi()
{
    if (tertutup_)
        return;
    cari_->setText(kPlaceholder);
    AturKetersediaanTombol();
    // The operator can type a search at once: the focus goes into the search box, which
    // empties it of the placeholder as any focus does.
    if (cari_->hasFocus())
        cari_->clear();
    else
        cari_->setFocus(Qt::OtherFocusReason);
}

QString JendelaMaster::kunciTerpilih() const
{
    return model_->kunci(barisTerpilih());
}

int JendelaMaster::barisTerpilih() const
{
    if (model_->rowCount() == 0)
        return -1;
    const QModelIndex i = lv_->currentIndex();
    return i.isValid() ? i.row() : 0;
}

void JendelaMaster::pilihBaris(int baris)
{
    if (baris < 0 || baris >= model_->rowCount())
        return;
    const QModelIndex i = model_->index(baris, 0);
    lv_->setCurrentIndex(i);
    lv_->selectionModel()->select(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void JendelaMaster::tambah()
{
    bukaTambah();
}

void JendelaMaster::edit()
{
    if (model_->rowCount() == 0)
        return;
    bukaEdit(kunciTerpilih());
}

void JendelaMaster::barisHilang(const QString& pesan)
{
    QPointer<JendelaMaster> diri(this);
    platform::messages().show(pesan, platform::StyleExclamation, QStringLiteral("Gagal"), [diri](int) {
        if (diri)
            diri->IsiLV1();
    });
}

void JendelaMaster::hapus()
{
    if (model_->rowCount() == 0)
        return;
    const QString kunci = kunciTerpilih();
    QString kode;
    QString judul;
    // The dialog shows the row it is to delete as stored: without that row read, no dialog
    // opens (its "Hapus" would delete a row the operator never saw). A row gone meanwhile
    // opens it empty; its "Hapus" then deletes nothing and the list is filled anew.
    if (!core::bacaAtauBeritahu(nullptr, "JendelaMaster.hapus", [&] {
            if (const auto baris = stores::daftar::kunciDanJudul(tabel(), k_.kolomJudulHapus, kunci)) {
                kode = baris->first;
                judul = baris->second;
            }
        }))
        return;
    auto* dlg = new DialogHapusMaster(this, kode, judul);
    shell::TampilkanDialog(dlg);
}

void JendelaMaster::DELETEHAPUS()
{
    const QString kunci = kunciTerpilih();
    qint64 terhapus = 0;
    const auto gagal = core::tulisAtauBeritahuSibuk(this, "JendelaMaster.DELETEHAPUS", [&] {
        if (model_->rowCount() > 0)
            terhapus = stores::daftar::hapus(tabel(), kunci);
    });
    if (gagal) {
        // A busy file is told already, and the list stays as it is: filled anew in the same
        // action it would not be read either.
        if (gagal->diberitahu)
            return;
        // A refused deletion is told; the refilled list still shows the row.
        QPointer<JendelaMaster> diri(this);
        platform::messages().show(core::pesanGagalTulis(QStringLiteral("Data gagal dihapus!"), *gagal),
                                  platform::StyleExclamation, QStringLiteral("Gagal"), [diri](int) {
                                      if (diri)
                                          diri->IsiLV1();
                                  });
        return;
    }
    if (terhapus > 0) {
        QPointer<JendelaMaster> diri(this);
        platform::messages().show(QStringLiteral("Data berhasil dihapus    "), platform::StyleInformation,
                                  QStringLiteral(" "), [diri](int) {
                                      if (diri)
                                          diri->IsiLV1();
                                  });
        return;
    }
    if (!k_.pesanTidakTerhapus.isEmpty()) {
        QPointer<JendelaMaster> diri(this);
        platform::messages().show(k_.pesanTidakTerhapus, platform::StyleExclamation, QStringLiteral("Gagal"),
                                  [diri](int) {
                                      if (diri)
                                          diri->IsiLV1();
                                  });
        return;
    }
    IsiLV1();
}

void JendelaMaster::keluar()
{
    if (tertutup_)
        return;
    tertutup_ = true;
    shell::tutupModul(this);
}

controls::TombolKilau* JendelaMaster::tombol(const QString& nama) const
{
    return findChild<controls::TombolKilau*>(nama);
}

bool JendelaMaster::tekanKunci(int huruf)
{
    if (tertutup_)
        return true;
    switch (huruf) {
    case Qt::Key_K:
        keluar();
        return true;
    case Qt::Key_T:
        if (cmdTambah_->isHidden())
            return false;
        tambah();
        return true;
    case Qt::Key_E:
        if (cmdRubah_->isHidden())
            return false;
        edit();
        return true;
    case Qt::Key_H:
        if (cmdHapus_->isHidden())
            return false;
        hapus();
        return true;
    default:
        return false;
    }
}

bool JendelaMaster::event(QEvent* e)
{
    // A window of its own (not a child of the main window) is activated by the desktop.
    if (e->type() == QEvent::WindowActivate && isWindow() && !qobject_cast<QMdiSubWindow*>(parentWidget()))
        aktivasi();
    return QWidget::event(e);
}

bool JendelaMaster::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == cari_ && e->type() == QEvent::FocusIn && cari_->text() == kPlaceholder)
        cari_->clear();
    return QWidget::eventFilter(obj, e);
}

void JendelaMaster::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int h = controls::pixelsToTwips(height());
    const int w = controls::pixelsToTwips(width());
    const int atas = px(h - 1000);
    cmdTambah_->move(px(120), atas);
    cmdRubah_->move(px(960), atas);
    cmdHapus_->move(px(1800), atas);
    cari_->move(px(5640), atas);
    cmdKeluar_->move(px(w - 1600), atas);
    lv_->resize(std::max(0, px(w - 500)), std::max(0, px(h - 2000)));
    cmdRefresh_->move(lv_->x() + lv_->width() - cmdRefresh_->width(), px(240));
}

// ---- delete dialog ---------------------------------------------------------------------

DialogHapusMaster::DialogHapusMaster(JendelaMaster* daftar, const QString& kode, const QString& judul)
    : QWidget(nullptr, platform::benderaDialog(Qt::Tool))
    , daftar_(daftar)
{
    setObjectName(daftar && !daftar->konfigurasi().namaDialogHapus.isEmpty() ? daftar->konfigurasi().namaDialogHapus
                                                                            : QStringLiteral("DialogHapus"));
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(px(6720), px(1875));

    const QColor biru(0, 0, 255);
    const KonfigurasiMaster kDefault;
    const KonfigurasiMaster& kh = daftar ? daftar->konfigurasi() : kDefault;
    controls::Penata t(this);
    t.label(QStringLiteral("Label1"), kh.labelKodeHapus, 240, 120, biru);
    t.label(QStringLiteral("Label2"), kh.labelJudulHapus, 240, 480, biru);
    // The code and the name as they are stored.
    t.hurufLabel = controls::huruf("MS Sans Serif", 13.5);
    lblKode_ = t.label(kode, kh.kiriIsiHapus, 120, 5055, 375, Qt::AlignLeft | Qt::AlignVCenter, biru);
    lblKode_->setObjectName(QStringLiteral("LblKode"));
    t.hurufLabel = controls::huruf("MS Sans Serif", 12, true);
    lblNama_ = t.label(judul, kh.kiriIsiHapus, 480, 5055, 375, Qt::AlignLeft | Qt::AlignVCenter, biru);
    lblNama_->setObjectName(QStringLiteral("LblNama"));

    t.hurufTombol = controls::huruf("Tahoma", 9);
    cmdHapus_ = t.tombol(QStringLiteral("CmdHapus"), QStringLiteral("Hapus"), 1440, 1320, 1455, 495);
    cmdBatal_ = t.tombol(QStringLiteral("CmdBatal"), QStringLiteral("Batal"), 4080, 1320, 1455, 495);
    for (auto* b : {cmdHapus_, cmdBatal_})
        b->setButtonStyle(7);
    cmdHapus_->setColorButtonUp(controls::rgbNumber(255, 128, 128));
    cmdBatal_->setColorButtonUp(controls::rgbNumber(0, 128, 0));
    connect(cmdHapus_, &controls::TombolKilau::Click, this, [this] {
        if (daftar_)
            daftar_->DELETEHAPUS();
        close();
    });
    connect(cmdBatal_, &controls::TombolKilau::Click, this, [this] { close(); });
    // It opens on "Batal": Enter keeps the record, and so does Esc.
    cmdBatal_->setFocus(Qt::OtherFocusReason);
    shell::aturTombolEsc(this, cmdBatal_);

    // A pink of its own, whatever the theme; no connection of its own.
    shell::muatDialog(this, nullptr, QColor(250, 176, 205));
}

} // namespace kliniva::listwindow
