#pragma once
// Operators' rights: the rights columns of MASTERUSER (HakAkses).

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

class QObject;

namespace kliniva::shell {

// The text stored in a rights column for a ticked box, and for an unticked one.
QString NilaiHakBenar();
QString NilaiHakSalah();

// True when a stored rights value grants the right (the Boolean true as stored): the one
// reading of stores::pengguna::hakBenar.
bool HakBenar(const QVariant& nilai);

// The rights of the signed-in operator, read once.
class HakOperator {
public:
    // Every right granted (sign-in skipped: NamaUser empty).
    static HakOperator semua();
    // The rights row of `nama` read from the shared connection (name as a parameter). A row
    // that is not found or cannot be read refuses every right; one that cannot be read is
    // told as core/gagalbaca.h says, `pemilik` being the window that asks (the main window
    // when none is given).
    static HakOperator baca(const QString& nama, QObject* pemilik = nullptr);
    // Rights of NamaUser: all when it is empty, else its row.
    static HakOperator pengguna(QObject* pemilik = nullptr);

    // A column that is missing, NULL or not true counts as refused.
    bool punya(const QString& kolom) const;

private:
    bool semua_ = false;
    std::optional<QMap<QString, QVariant>> hak_; // rights column lower-cased -> value
};

} // namespace kliniva::shell
