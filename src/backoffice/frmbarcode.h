#pragma once
// FrmBarcode: Code 39 labels of a typed code in six sizes, each printed on its own.

#include <QImage>
#include <QWidget>
#include <array>

class QLineEdit;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::backoffice {

class KotakGambar;

class FrmBarcode final : public QWidget {
    Q_OBJECT
public:
    explicit FrmBarcode(QWidget* parent = nullptr);

    QLineEdit* text1() const { return text1_; }
    KotakGambar* picture(int n) const { return picture_[size_t(n - 1)]; }
    controls::TombolKilau* cmdCetak(int n) const { return cetak_[size_t(n - 1)]; }

    // The print surface of size n as it goes to the printer.
    QImage permukaanCetak(int n) const;
    // Prints size n (1..6).
    void cetak(int n);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void gambarSemua();

    QLineEdit* text1_ = nullptr;
    std::array<KotakGambar*, 6> picture_{};
    std::array<controls::TombolKilau*, 6> cetak_{};
    controls::TombolKilau* keluar_ = nullptr;
};

} // namespace kliniva::backoffice
