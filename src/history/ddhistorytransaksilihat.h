#pragma once
// The visit detail window (the visit's values as lines of text and its four photographs
// as thumbnails) and the picture window that shows one photograph stretched over it.

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::history {

// DdHistoryTransaksiLihatGambar: one photograph stretched to the window's outer size.
class DdHistoryTransaksiLihatGambar final : public QWidget {
    Q_OBJECT
public:
    // The one picture window; built (owned by the main window) when not loaded.
    static DdHistoryTransaksiLihatGambar* muat();
    // The picture window while it is loaded; nullptr otherwise.
    static DdHistoryTransaksiLihatGambar* terbuka();

    void aturGambar(const QPixmap& gambar);
    QPixmap gambar() const { return gambar_; }
    // "Print": the window's image without its buttons.
    void cetak();

    QLabel* Image1() const { return image1_; }
    controls::TombolKilau* CmdPrint() const { return cmdPrint_; }
    controls::TombolKilau* CmdClose() const { return cmdClose_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    explicit DdHistoryTransaksiLihatGambar(QWidget* parent);
    QLabel* image1_ = nullptr;
    controls::TombolKilau* cmdPrint_ = nullptr;
    controls::TombolKilau* cmdClose_ = nullptr;
    QPixmap gambar_;
};

// DdHistoryTransaksiLihat: the detail of one visit.
class DdHistoryTransaksiLihat final : public QWidget {
    Q_OBJECT
public:
    // `faktur` is the visit number of the history's selected row (a null text when none
    // is selected); `teks` the detail text composed from that row.
    DdHistoryTransaksiLihat(const QString& faktur, const QString& teks, QWidget* parent = nullptr);

    // Binds the four thumbnails to the visit's photographs. A read that fails is told (as
    // core/gagalbaca.h says) and leaves them empty; the window's activations then read no more.
    void TampilFoto();
    // Click on thumbnail 1 to 4: the picture window shows that photograph.
    void klikFoto(int nomor);
    // "Print": the window's image, buttons included.
    void cetak();

    QString faktur() const { return faktur_; }
    QPlainTextEdit* Text1() const { return text1_; }
    QLabel* ImgFoto(int nomor) const;
    QPixmap foto(int nomor) const;
    controls::TombolKilau* TombolKilau1() const { return tombolClose_; }
    controls::TombolKilau* CmdPrint() const { return cmdPrint_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QString faktur_;
    bool gagalBaca_ = false; // the last read of the photographs failed
    QPlainTextEdit* text1_ = nullptr;
    QLabel* img_[4] = {};
    QPixmap foto_[4];
    controls::TombolKilau* tombolClose_ = nullptr;
    controls::TombolKilau* cmdPrint_ = nullptr;
};

} // namespace kliniva::history
