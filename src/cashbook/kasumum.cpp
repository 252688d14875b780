/*
 * Helpers shared by the cash-book windows for number and date text and a preset date picker, plus
 * ModelKas, a table model filled in parts. ModelKas hands its read function to a PengisiBertahap.
 * For each row read, its row callback adds every totalled column's amount into jumlah_ and packs
 * the raw values into simpanan_. Display cells are made from those raw values through ubah_ only
 * when data() asks for them. kosongkan stops a running fill and resets storage, row count and
 * totals, and isiBertahap always calls it before a new fill starts.
 */
#include "cashbook/kasumum.h"

#include "controls/colors.h"
#include "core/angka.h"
#include "core/database.h"
#include "listwindow/periodelaporan.h"

#include <QDateEdit>
#include <QLocale>
#include <cmath>

namespace kliniva::cashbook {

namespace {

QLocale inggris()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

QString teksKas(double angka)
{
    return core::teksAngka(angka);
}

QString ribuan(double angka)
{
    const double bulat = std::round(angka);
    // NaN, infinity and magnitudes near or past the qint64 limit cannot be cast to an integer, so
    // they are printed as a fixed-point double with no decimals. For example, 12499.6 rounds to
    // 12500 and takes the integer path.
    if (!std::isfinite(bulat) || std::abs(bulat) >= 9.0e18)
        return inggris().toString(bulat, 'f', 0);
    QString t = inggris().toString(qint64(bulat));
    return t;
}

double bulatGenap(double angka)
{
    // For example, 2.5 gives 2.0 and 3.5 gives 4.0, while std::round in ribuan would give 3 and 4.
    return std::nearbyint(angka); // the default rounding mode sends a half to the even neighbour
}

QString tanggalPanjang(const QDate& d)
{
    return listwindow::PeriodeLaporan::tanggalPanjang(d);
}

QString tanggalNota(const QDate& d)
{
    return inggris().toString(d, QStringLiteral("dd-MMMM-yyyy"));
}

QString tanggalSel(const QVariant& nilai)
{
    if (!nilai.isValid() || nilai.isNull())
        return {};
    // The stored text form "yyyy-MM-dd HH:mm:ss" is rearranged without parsing it.
    if (nilai.typeId() == QMetaType::QString) {
        const QString t = nilai.toString();
        const auto angka = [&t](int i) { return t.at(i) >= QLatin1Char('0') && t.at(i) <= QLatin1Char('9'); };
        // Only four digits, a dash, two digits, a dash and two digits are accepted, followed by
        // nothing, a space or a 'T'. Day, month and year are then swapped into dd-MM-yyyy by
        // slicing the text.
        if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') && angka(0) && angka(1)
            && angka(2) && angka(3) && angka(5) && angka(6) && angka(8) && angka(9)
            && (t.size() == 10 || t.at(10) == QLatin1Char(' ') || t.at(10) == QLatin1Char('T'))) {
            const int bulan = t.mid(5, 2).toInt();
            const int hari = t.mid(8, 2).toInt();
            // Only the ranges 1-12 and 1-31 are checked, not the day count of the month. Text
            // outside them falls through to the general conversion below.
            if (bulan >= 1 && bulan <= 12 && hari >= 1 && hari <= 31)
                return t.mid(8, 2) + QLatin1Char('-') + t.mid(5, 2) + QLatin1Char('-') + t.left(4);
        }
    }
    // Non-text values and text of any other shape go through core::fromDbDateTime; a date it
    // cannot make gives an empty cell.
    const QDateTime dt = core::fromDbDateTime(nilai);
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QDateEdit* pemilihTanggalKas(QWidget* induk, const QString& nama, double kiri, double atas, double lebar)
{
    auto* d = new QDateEdit(induk);
    d->setObjectName(nama);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // The height is always 375 twips, whatever the width the caller passes; px converts each twip
    // value for setGeometry.
    d->setGeometry(px(kiri), px(atas), px(lebar), px(375));
    return d;
}

// ---- list model ----------------------------------------------------------------------

ModelKas::ModelKas(const QStringList& judul, UbahBaris ubah, QList<KolomJumlah> kolomJumlah, AngkaAsli angka,
                   QObject* parent)
    : ModelBertahap(parent)
    , judul_(judul)
    , rata_(judul.size(), Qt::AlignLeft)
    , ubah_(std::move(ubah))
    , kolomJumlah_(std::move(kolomJumlah))
    , angka_(std::move(angka))
    , jumlah_(kolomJumlah_.size(), 0.0)
{
    // The row callback reads raw values by their KolomKas index, so each row must carry at least
    // KJumlahKolom leading values. Only those first KJumlahKolom values are stored.
    pengisi_ = new listwindow::PengisiBertahap(
        {[this](const QVariantList& r) {
             for (qsizetype i = 0; i < kolomJumlah_.size(); ++i)
                 jumlah_[i] += angka_(r.at(kolomJumlah_.at(i).asli));
             for (int k = 0; k < KJumlahKolom; ++k)
                 simpanan_.tambah(r.at(k));
         },
         [this] { terbitkan(); },
         [this] { kosongkan(); }},
        this);
    connect(pengisi_, &listwindow::PengisiBertahap::isiSelesai, this, &ModelKas::isiSelesai);
    // Storage is prepared for KJumlahKolom values per row before any fill, the same way kosongkan
    // resets it.
    simpanan_.mulai(KJumlahKolom);
}

QVariantList ModelKas::asli(int baris) const
{
    // baris_ bounds the rows that count as read; any other index gives an empty list rather than
    // touching storage.
    return baris >= 0 && baris < baris_ ? simpanan_.baris(baris) : QVariantList();
}

void ModelKas::isiBertahap(listwindow::PengisiBertahap::BacaBagian baca, const char* tempat)
{
    // The former rows go before the new ones are read: never two lists at once.
    kosongkan();
    pengisi_->mulai(std::move(baca), tempat);
}

void ModelKas::isiPeriode(const stores::kas::Periode& periode, const char* tempat)
{
    isiBertahap(
        [periode](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
            return stores::kas::bacaPeriodeSebagian(periode, posisi, batas, perBaris);
        },
        tempat);
}

// Finds the cell column in kolomJumlah_ and returns the total at the same position. For example,
// with cell columns 3 and 5 totalled, jumlah(5) returns jumlah_[1] and jumlah(4) returns 0.0.
double ModelKas::jumlah(int kolom) const
{
    for (qsizetype i = 0; i < kolomJumlah_.size(); ++i)
        if (kolomJumlah_.at(i).sel == kolom)
            return jumlah_.at(i);
    return 0.0;
}

void ModelKas::aturRata(int kolom, Qt::Alignment rata)
{
    if (kolom >= 0 && kolom < rata_.size())
        rata_[kolom] = rata;
}

void ModelKas::kosongkan()
{
    // The filler is stopped first so a pending part cannot add rows or totals to the freshly
    // emptied model.
    pengisi_->hentikan();
    beginResetModel();
    simpanan_.mulai(KJumlahKolom);
    baris_ = 0;
    jumlah_.fill(0.0);
    endResetModel();
}

QStringList ModelKas::selBaris(int baris) const
{
    if (baris < 0 || baris >= baris_)
        return {};
    return ubah_(simpanan_.baris(baris));
}

QString ModelKas::sel(int baris, int kolom) const
{
    if (baris < 0 || baris >= baris_)
        return {};
    // Column 0 is the 1-based running number. Other columns are shifted down by one into the
    // converted cells, and the row is converted again on every call. Columns past the converted
    // list come back empty through value().
    if (kolom == 0)
        return QString::number(baris + 1);
    return selBaris(baris).value(kolom - 1);
}

int ModelKas::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(judul_.size());
}

QVariant ModelKas::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return sel(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(rata_.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant ModelKas::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return judul_.value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(rata_.value(section, Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

} // namespace kliniva::cashbook
