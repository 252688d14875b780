#pragma once
// SimpananBaris: the rows of a large list kept packed, so a list of a million rows costs
// a few large buffers rather than an object per value, and empties at once. Texts are kept
// as UTF-8 one after another; whole numbers and real numbers as their bytes; a missing value
// as a mark; a value of any other kind (a date from the server, bytes) as it is, aside.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace kliniva::listwindow {

class SimpananBaris {
public:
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
    int jumlahKolom() const { return kolom_; }
    // A value as stored (no value: a null QVariant).
    QVariant nilai(int baris, int kolom) const;
    // A value as text (empty for no value).
    QString teks(int baris, int kolom) const;
    // Every value of a row.
    QVariantList baris(int baris) const;

private:
    enum Jenis : quint32 { Teks, Kosong, Bulat, Pecahan, Lain };
    // Each value's kind in the top bits of where it ends in its block's buffer.
    static constexpr int kGeserJenis = 29;
    static constexpr quint32 kAkhir = (1u << kGeserJenis) - 1;
    static constexpr int kBarisBlok = 1024;
    struct Blok {
        QByteArray data;
        std::vector<quint32> akhir;
        QVariantList lain;
    };

    Blok& blokTambah();
    void tutup(Blok& b, Jenis jenis);
    // The block, the value's place in it and where its bytes start.
    const Blok& cari(int baris, int kolom, size_t& i, quint32& awal) const;

    std::vector<Blok> blok_;
    int kolom_ = 0;
    qint64 nilai_ = 0; // values stored
};

} // namespace kliniva::listwindow
