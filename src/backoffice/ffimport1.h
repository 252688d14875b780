#pragma once
// FfImport1: the book import window. The books table of the lending layout is not part
// of the practice database, so the window says so instead of offering an import that
// could store nothing.

#include <QWidget>

class QLabel;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::backoffice {

// The columns a book row needs, as the import's template names them.
const QStringList& kolomBuku();

// True when the open database has MASTERBARANG with every book column.
bool tabelBukuLengkap();

class FfImport1 final : public QWidget {
    Q_OBJECT
public:
    explicit FfImport1(QWidget* parent = nullptr);

    QLabel* txtJudul() const { return judul_; }
    QLabel* pesan() const { return pesan_; }
    controls::TombolKilau* cmdKeluar() const { return keluar_; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* judul_ = nullptr;
    QLabel* pesan_ = nullptr;
    controls::TombolKilau* keluar_ = nullptr;
};

} // namespace kliniva::backoffice
