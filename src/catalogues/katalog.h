#pragma once
// The clinical catalogues: physical examinations, procedures, additional services and
// diagnoses. Each is a list window on the list-window pattern with one shared entry
// dialog; the four differ only in the values below.

#include "patients/jendelamaster.h"

#include <QPointer>
#include <QString>
#include <QVariant>

namespace kliniva::catalogues {

class AaKatalogInput;

enum class JenisKatalog { PemeriksaanFisik, Tindakan, LayananTambahan, Diagnosis };

// What tells one catalogue from another.
struct Katalog {
    JenisKatalog jenis;
    QString kunciPita;   // ribbon key
    QString namaJendela; // list window
    QString judul;       // title label of the list
    QString tabel;       // catalogue table
    QString hak;         // rights prefix: +"A" add, +"B" edit, +"C" delete
    QString namaInput;   // entry dialog
    QString namaHapus;   // delete dialog
    bool diagnosis() const { return jenis == JenisKatalog::Diagnosis; }
};

const Katalog& katalog(JenisKatalog jenis);

// The list configuration of the three plain fee catalogues.
patients::KonfigurasiMaster konfigurasiKatalog(const Katalog& k);

// The text without the blanks (space characters only) at both ends.
QString buangBlank(const QString& teks);

// The amount rules for fees: blanks, tabs and line feeds anywhere in the text are passed
// over, then the number the text begins with is taken (0 when it begins with none).
double angkaBiaya(const QString& teks);
// That number written as number text, the way `Biaya` stores it.
QString teksBiaya(const QString& teks);
// The "BIAYA" cell and the fee box of a stored fee: empty for no value, else teksBiaya.
QString selBiaya(const QVariant& nilai);

// Base of the catalogue list windows: opens the shared entry dialog in add and edit mode.
class JendelaKatalog : public patients::JendelaMaster {
    Q_OBJECT
public:
    const Katalog& jenisKatalog() const { return katalog_; }
    // The entry dialog opened from this list, while it is open.
    AaKatalogInput* dialogInput() const;

protected:
    JendelaKatalog(const Katalog& k, const patients::KonfigurasiMaster& konfigurasi, QWidget* parent);
    JendelaKatalog(const Katalog& k, const patients::KonfigurasiMaster& konfigurasi, QWidget* parent, TundaMuat);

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
