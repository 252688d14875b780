#pragma once
// EeLaporan: the report menu; of its links only the cash flow opens a window.

#include "backoffice/umum.h"
#include "controls/labeltautansorot.h"

#include <QWidget>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::backoffice {

class EeLaporan final : public QWidget {
    Q_OBJECT
public:
    explicit EeLaporan(QWidget* parent = nullptr);

    void BiruSemuaTombol() { tautan_.BiruSemuaTombol(); }
    // The link of a caption; nullptr when there is none.
    controls::LabelTautanSorot* tautan(const QString& judul) const;
    const QList<controls::LabelTautanSorot*>& semuaTautan() const { return tautan_.semua(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    controls::KelompokTautan tautan_;
    controls::TombolKilau* keluar_ = nullptr;
};

// The key under which the cash report window is registered.
QString kunciLaporanKas();

} // namespace kliniva::backoffice
