#pragma once
// Photographs of a visit: four slots (button, thumbnail, byte buffer) and the one
// picture viewer CcTransaksiGambar that the visit form and the medical-record entry share.

#include <QByteArray>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::visits {

// The thumbnail of a slot: shows its picture stretched to the square; a click opens the viewer.
class GambarMini final : public QLabel {
    Q_OBJECT
public:
    explicit GambarMini(QWidget* parent = nullptr);
    void aturGambar(const QImage& g);
    const QImage& gambar() const { return gambar_; }
signals:
    void diklik();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QImage gambar_;
};

// One photo slot of a form: its button loads a file through the open-file dialog.
class SlotFoto final : public QObject {
    Q_OBJECT
public:
    SlotFoto(int nomor, controls::TombolKilau* tombol, GambarMini* mini, QWidget* form);
    // MuatFoto: the file dialog, then the picture and the bytes; an error box on failure.
    void MuatFoto();
    // Puts a file into the slot as MuatFoto does after the dialog; false when refused.
    bool muatFile(const QString& path);
    void kosongkan();
    const QByteArray& data() const { return data_; }

private:
    int nomor_;
    QPointer<QWidget> form_;
    GambarMini* mini_;
    QByteArray data_;
    QString fileTerakhir_;
};

// The picture viewer: the picture stretched over the window, "Print" and "Close" on it.
class CcTransaksiGambar final : public QWidget {
    Q_OBJECT
public:
    // The one viewer, loaded on first use.
    static CcTransaksiGambar* instance();
    static CcTransaksiGambar* terbuka(); // nullptr when not loaded
    // Puts the picture in and shows the viewer over the main window (which stays enabled).
    static void tampilkan(const QImage& gambar);

    QLabel* Image1() const { return image1_; }
    controls::TombolKilau* CmdPrint() const { return cmdPrint_; }
    controls::TombolKilau* CmdClose() const { return cmdClose_; }
    void cetak();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CcTransaksiGambar();
    QLabel* image1_;
    controls::TombolKilau* cmdPrint_;
    controls::TombolKilau* cmdClose_;
};

} // namespace kliniva::visits
