#pragma once
// SimpananBaris: the rows of a large list kept packed, so a list of a million rows costs
// a few large buffers rather than an object per value, and empties at once. Texts are kept
// as UTF-8 one after another; whole numbers and real numbers as their bytes; a missing value
// as a mark; a value of any other kind (a date from the server, bytes) as it is, aside. A
// block's bytes never pass what the ends of its values can say (kBatasBlok): a value that
// would take them further is kept aside as it is too.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace kliniva::listwindow {

class SimpananBaris {
    // Each value's kind in the top bits of where it ends in its block's buffer.
    static constexpr int kGeserJenis = 29;

public:
    // The most bytes a block's buffer holds: the largest end its values can say.
    static constexpr quint32 kBatasBlok = (1u << kGeserJenis) - 1;

    // `batasBlok` (at most kBatasBlok) is smaller only in tests of the limit.
    explicit SimpananBaris(quint32 batasBlok = kBatasBlok);

    // Drops every row; each row then holds `kolom` values.
    void mulai(int kolom);
    // Drops every row.
    void kosongkan();

    // The next value of the row being stored (a row is complete after `kolom` values).
    void tambah(const QVariant& nilai);
    // The same for a text (kept as text, an empty one too).
    void tambahTeks(const QString& teks);

    // Complete rows stored.
    int jumlahBaris() const { return kolom_ > 0 ? int(nilai_ / kolom_) : 0; }
    // A value as stored (no value: a null QVariant).
    QVariant nilai(int baris, int kolom) const;
    // A value as text (empty for no value).
    QString teks(int baris, int kolom) const;
    // Every value of a row.
    QVariantList baris(int baris) const;

private:
    enum Jenis : quint32 { Teks, Kosong, Bulat, Pecahan, Lain };
    static constexpr int kBarisBlok = 1024;
    struct Blok {
        QByteArray data;
        std::vector<quint32> akhir;
        // The values kept aside, by their place in the block (in the order stored); they
        // take no bytes in `data`.
        std::vector<std::pair<quint32, QVariant>> lain;
    };

    Blok& blokTambah();
    void tutup(Blok& b, Jenis jenis);
    // Ends a value whose bytes were appended from `awal` on; one that takes the buffer past
    // its limit is taken out again and kept aside as `nilai`.
    void tutupDalam(Blok& b, Jenis jenis, qsizetype awal, const QVariant& nilai);
    void tambahLain(Blok& b, const QVariant& nilai);
    // The block, the value's place in it and where its bytes start.
    const Blok& cari(int baris, int kolom, size_t& i, quint32& awal) const;

    std::vector<Blok> blok_;
    quint32 batas_ = kBatasBlok;
    int kolom_ = 0;
    qint64 nilai_ = 0; // values stored
};

} // namespace kliniva::listwindow
