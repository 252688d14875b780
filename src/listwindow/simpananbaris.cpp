/*
 * Packs list values into blocks of 1024 rows, each with one byte buffer, one 32-bit word per value
 * holding its end offset and kind, and a sorted side list of values kept whole. Callers start with
 * mulai, then add values in row order with tambah or tambahTeks; a value is then found from its
 * row and column by arithmetic alone.
 */
#include "listwindow/simpananbaris.h"

#include <algorithm>
#include <cstring>

namespace kliniva::listwindow {

namespace {

// Room for `n` more bytes, growing by doubling.
char* ruang(QByteArray& ke, qsizetype n)
{
    // Doubling keeps appends cheap: capacity 100, size 90 and n 20 reserve 200, not 110.
    const qsizetype awal = ke.size();
    if (ke.capacity() < awal + n)
        ke.reserve(std::max(awal + n, 2 * ke.capacity()));
    ke.resize(awal + n);
    return ke.data() + awal;
}

// Appends `teks` as UTF-8; most texts are plain ASCII, copied as they are.
void tambahUtf8(QByteArray& ke, const QString& teks)
{
    const qsizetype n = teks.size();
    const qsizetype awal = ke.size();
    char* p = ruang(ke, n);
    const char16_t* q = reinterpret_cast<const char16_t*>(teks.constData());
    for (qsizetype i = 0; i < n; ++i) {
        // One byte per UTF-16 unit is the exact UTF-8 size while every unit is below 0x80; at the
        // first unit that is not, the partial copy is dropped and the whole text converted.
        if (q[i] >= 0x80) {
            ke.resize(awal);
            ke.append(teks.toUtf8());
            return;
        }
        p[i] = char(q[i]);
    }
}

template <typename T>
void tambahByte(QByteArray& ke, T nilai)
{
    // Raw bytes in machine order; bacaByte reads them back with memcpy, so no alignment is needed.
    std::memcpy(ruang(ke, sizeof nilai), &nilai, sizeof nilai);
}

template <typename T>
T bacaByte(const char* p)
{
    T nilai;
    std::memcpy(&nilai, p, sizeof nilai);
    return nilai;
}

} // namespace

SimpananBaris::SimpananBaris(quint32 batasBlok)
    : batas_(std::min(batasBlok, kBatasBlok))
{
}

void SimpananBaris::mulai(int kolom)
{
    kosongkan();
    kolom_ = std::max(0, kolom);
}

void SimpananBaris::kosongkan()
{
    blok_.clear();
    blok_.shrink_to_fit();
    nilai_ = 0;
}

SimpananBaris::Blok& SimpananBaris::blokTambah()
{
    // A new block starts every kBarisBlok rows, with 3 columns at values 0, 3072, 6144; the
    // finished block's buffer is squeezed to drop the slack doubling left.
    if (nilai_ % (qint64(kBarisBlok) * kolom_) == 0) {
        if (!blok_.empty())
            blok_.back().data.squeeze();
        blok_.emplace_back();
        blok_.back().akhir.reserve(size_t(kBarisBlok) * size_t(kolom_));
    }
    return blok_.back();
}

void SimpananBaris::tutup(Blok& b, Jenis jenis)
{
    // Low 29 bits hold where the value ends, the top 3 its Jenis, so Lain (4) fits.
    b.akhir.push_back(quint32(b.data.size()) | (quint32(jenis) << kGeserJenis));
    ++nilai_;
}

void SimpananBaris::tutupDalam(Blok& b, Jenis jenis, qsizetype awal, const QVariant& nilai)
{
    if (b.data.size() <= qsizetype(batas_)) {
        tutup(b, jenis);
        return;
    }
    b.data.resize(awal);
    tambahLain(b, nilai);
}

void SimpananBaris::tambahLain(Blok& b, const QVariant& nilai)
{
    // The index is the value's place before tutup adds its end, and values arrive in order, so
    // lain stays sorted for nilai's lower_bound; its end repeats the previous one, spanning no
    // bytes.
    b.lain.emplace_back(quint32(b.akhir.size()), nilai);
    tutup(b, Lain);
}

void SimpananBaris::tambahTeks(const QString& teks)
{
    if (kolom_ <= 0)
        return;
    Blok& b = blokTambah();
    const qsizetype awal = b.data.size();
    tambahUtf8(b.data, teks);
    if (b.data.size() <= qsizetype(batas_)) {
        tutup(b, Teks);
        return;
    }
    b.data.resize(awal);
    tambahLain(b, teks);
}

void SimpananBaris::tambah(const QVariant& nilai)
{
    if (kolom_ <= 0)
        return;
    Blok& b = blokTambah();
    if (!nilai.isValid() || nilai.isNull()) {
        tutup(b, Kosong);
        return;
    }
    const qsizetype awal = b.data.size();
    // Only QString, LongLong and Double are packed; an int, a date or any other type goes aside
    // whole.
    switch (nilai.metaType().id()) {
    case QMetaType::QString:
        tambahUtf8(b.data, nilai.toString());
        tutupDalam(b, Teks, awal, nilai);
        return;
    case QMetaType::LongLong:
        tambahByte(b.data, nilai.toLongLong());
        tutupDalam(b, Bulat, awal, nilai);
        return;
    case QMetaType::Double:
        tambahByte(b.data, nilai.toDouble());
        tutupDalam(b, Pecahan, awal, nilai);
        return;
    default:
        tambahLain(b, nilai);
        return;
    }
}

const SimpananBaris::Blok& SimpananBaris::cari(int baris, int kolom, size_t& i, quint32& awal) const
{
    const Blok& b = blok_[size_t(baris / kBarisBlok)];
    // With 3 columns, row 1025 column 2 lies in block 1 at place 1*3+2 = 5, its bytes starting
    // where place 4 ends.
    i = size_t(baris % kBarisBlok) * size_t(kolom_) + size_t(kolom);
    awal = i == 0 ? 0 : (b.akhir[i - 1] & kBatasBlok);
    return b;
}

QVariant SimpananBaris::nilai(int baris, int kolom) const
{
    if (baris < 0 || baris >= jumlahBaris() || kolom < 0 || kolom >= kolom_)
        return {};
    size_t i;
    quint32 awal;
    const Blok& b = cari(baris, kolom, i, awal);
    const quint32 akhir = b.akhir[i] & kBatasBlok;
    const char* p = b.data.constData() + awal;
    switch (Jenis(b.akhir[i] >> kGeserJenis)) {
    case Teks:
        return QString::fromUtf8(p, qsizetype(akhir - awal));
    case Bulat:
        return QVariant(qlonglong(bacaByte<qint64>(p)));
    case Pecahan:
        return QVariant(bacaByte<double>(p));
    case Lain: {
        const auto it = std::lower_bound(b.lain.begin(), b.lain.end(), quint32(i),
                                         [](const std::pair<quint32, QVariant>& l, quint32 n) { return l.first < n; });
        return it != b.lain.end() && it->first == i ? it->second : QVariant();
    }
    case Kosong:
        break;
    }
    return {};
}

QString SimpananBaris::teks(int baris, int kolom) const
{
    const QVariant v = nilai(baris, kolom);
    return v.isNull() ? QString() : v.toString();
}

QVariantList SimpananBaris::baris(int baris) const
{
    QVariantList hasil;
    if (baris < 0 || baris >= jumlahBaris())
        return hasil;
    hasil.reserve(kolom_);
    for (int k = 0; k < kolom_; ++k)
        hasil.append(nilai(baris, k));
    return hasil;
}

} // namespace kliniva::listwindow
