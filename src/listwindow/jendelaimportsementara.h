#pragma once
// The window an "Import xls" link opens while no import window is registered for its key
// (a build or test without the import module): the title and a "Keluar" button.

#include <QString>
#include <QWidget>

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::listwindow {

class JendelaImportSementara final : public QWidget {
public:
    // `kunci` is the module key and object name, `judul` the title drawn at the top.
    JendelaImportSementara(const QString& kunci, const QString& judul);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    controls::TombolKilau* keluar_;
};

} // namespace kliniva::listwindow
