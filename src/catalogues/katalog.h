#pragma once
// The clinical catalogues: physical examinations, procedures, additional services and
// diagnoses. Each is a list window on the list-window pattern with one shared entry
// dialog; the four differ only in the values below.

#include "core/angka.h"
#include "listwindow/jendelamaster.h"
#include "stores/katalog.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace kliniva::catalogues {

class AaKatalogInput;

using JenisKatalog = stores::katalog::Jenis;

// What tells one catalogue from another.
struct Katalog {
    JenisKatalog jenis;
    QString kunciPita;   // ribbon key
    QString namaJendela; // list window
    QString judul;       // title label of the list
    QString tabel;       // catalogue table (the store's)
    QString hak;         // rights prefix: +"A" add, +"B" edit, +"C" delete
    QString namaInput;   // entry dialog
    QString namaHapus;   // delete dialog
    bool diagnosis() const { return jenis == JenisKatalog::Diagnosis; }
};

const Katalog& katalog(JenisKatalog jenis);

// The list configuration of the three plain fee catalogues.
listwindow::KonfigurasiMaster konfigurasiKatalog(const Katalog& k);


// Base of the catalogue list windows: opens the shared entry dialog in add and edit mode.
class JendelaKatalog : public listwindow::JendelaMaster {
    Q_OBJECT
public:
    // The entry dialog opened from this list, while it is open.
    AaKatalogInput* dialogInput() const;

protected:
    JendelaKatalog(const Katalog& k, const listwindow::KonfigurasiMaster& konfigurasi, QWidget* parent);
    JendelaKatalog(const Katalog& k, const listwindow::KonfigurasiMaster& konfigurasi, QWidget* parent, TundaMuat);

    void bukaTambah() override;
    void bukaEdit(const QString& kunci) override;

private:
    const Katalog& katalog_;
    QPointer<AaKatalogInput> input_;
};

// AaPemeriksaanFisik, AaTindakan, AaLayananTambahan.
class AaKatalog final : public JendelaKatalog {
    Q_OBJECT
public:
    explicit AaKatalog(JenisKatalog jenis, QWidget* parent = nullptr);
};

// Registers the four catalogue windows under their ribbon keys.
void pasangKatalog();

} // namespace kliniva::catalogues
