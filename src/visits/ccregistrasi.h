#pragma once
// CcRegistrasi: the registration desk. The operator types or picks a patient number,
// confirms the patient (or registers a new one with "Daftar"), and the desk puts the
// patient into today's numbered queue (REGISTRASIPASIEN). ">-- Panggil  -->" calls the
// first waiting patient; the Delete key removes a row from either list.

#include "core/ketikansibuk.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace kliniva::controls {
class BingkaiHias;
class ModelDaftar;
class TombolKilau;
}

namespace kliniva::visits {

class KonfirmasiPasien;
class PasienBaru;
class PemilihPasien;

class CcRegistrasi final : public QWidget {
    Q_OBJECT
public:
    explicit CcRegistrasi(QWidget* parent = nullptr);
    ~CcRegistrasi() override;

    // The window's procedures.
    void AturBaru();
    void BERSIHkanisian();
    void ENABLEisian();
    void MenampilkanKonfirmasiPasien();
    void MenampilkanDataPenyewa();
    void AturFaktur();
    void SimpanRegistrasiPasien();
    void IsiLV1();
    void IsiLV2();
    void Header();
    void HapusLV1();
    void HapusLV2();

    // The buttons.
    void panggil();
    void cariPasien();
    void daftarPasienBaru();
    void detailKunjungan();
    void keluar();

    // The dialogs the desk has open (nullptr when closed).
    KonfirmasiPasien* konfirmasi() const;
    PemilihPasien* pemilih() const;
    PasienBaru* pasienBaru() const;
    void tutupKonfirmasi();

    controls::ModelDaftar* modelLV1() const { return model1_; }
    controls::ModelDaftar* modelLV2() const { return model2_; }

    controls::BingkaiHias* BingkaiHias1;
    controls::BingkaiHias* BingkaiHias2;
    controls::BingkaiHias* BingkaiHias3;
    QLineEdit* TxtKodePasien;
    controls::TombolKilau* CmdPasien;
    controls::TombolKilau* CmdRegistrasiPasienBaru;
    QLabel* TxtNoAntri;
    QTableView* LV1;
    QTableView* LV2;
    QWidget* Picture1;
    QLabel* TxtKodePasien2;
    QLabel* TxtNama;
    QLabel* TxtAlamat;
    QLabel* TxtLahirTanggal;
    QLabel* TxtUmur;
    QLabel* TxtTanggalRegistrasi;
    QLabel* TxtKunjunganKe;
    controls::TombolKilau* CmdDetailKunjungan;
    QLabel* TxtNomorAntri1;
    QLabel* TxtNomorRegistrasi1;
    QLabel* TxtNomorRekamMedis1;
    QLabel* TxtNama1;
    QLabel* TxtAlamat1;
    QLabel* TxtNomorAntri2;
    QLabel* TxtNomorRekamMedis2;
    QLabel* TxtNama2;
    QLabel* TxtAlamat2;
    controls::TombolKilau* CmdPanggil;
    controls::TombolKilau* CmdKeluar;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void kosongkanPanel();
    void hapusDari(QTableView* lv, controls::ModelDaftar* model, bool tunggu);

    // The lookups as the operator types, on a file that another program holds.
    core::KetikanSibuk ketikanSibuk_;
    controls::ModelDaftar* model1_;
    controls::ModelDaftar* model2_;
    QPointer<KonfirmasiPasien> konfirmasi_;
    QPointer<PemilihPasien> pemilih_;
    QPointer<PasienBaru> pasienBaru_;
};

// Registers the registration desk under the ribbon key "registrasi".
void pasangRegistrasi();

} // namespace kliniva::visits
