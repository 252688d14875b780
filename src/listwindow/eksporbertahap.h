#pragma once
// EksporBertahap: a spreadsheet export that never holds the window up. The rows come a part
// at a time in turns of the event loop (the first part at once) and go straight into the
// workbook, under the wait cursor; after the last part the workbook is finished (compressed
// and written) on a thread of its own (on the window's thread where no thread can be made),
// and back on the window's thread handed to the spreadsheet program and reported. A part
// that cannot be read gives up the export: the workbook is dropped with its folder, nothing
// is opened, and the operator reads the failed-read message of every list (core/gagalbaca.h).
// The object goes once that is done.

#include "listwindow/pengisibertahap.h"
#include "platform/eksporworkbook.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace kliniva::listwindow {

class EksporBertahap final : public QObject {
    Q_OBJECT
public:
    struct Susunan {
        QString namaBerkas; // e.g. "Pasien.xlsx"
        // The columns under a header row; empty: values only, as many columns as the first
        // row read holds, the first record in row 1.
        QList<platform::KolomEkspor> kolom;
        PengisiBertahap::BacaBagian baca;
        // The workbook's values of a row read (empty: the row as read).
        std::function<QVariantList(const QVariantList& baris)> nilai;
        const char* tempat = "ekspor"; // where a failed read is noted
    };

    // Rows a statement: writing a row into the workbook costs several times its read, so the
    // parts are smaller than a list's, which keeps each turn of the event loop short.
    static constexpr int kBagian = PengisiBertahap::kBagianPertama;

    // Starts the export (the first part before returning).
    explicit EksporBertahap(Susunan susunan);
    // Waits for a workbook still being finished.
    ~EksporBertahap() override;

    // True once the workbook was handed on and reported.
    bool sudahSelesai() const { return selesai_; }
    // What became of the workbook, once sudahSelesai; after a failed read nothing was
    // written and `galat` holds the reason told.
    const platform::HasilEkspor& hasil() const { return hasil_; }
    // Finishes the export now: reads the rest, waits for the workbook and reports it.
    platform::HasilEkspor tunggu();

signals:
    // The workbook was finished and handed on (or its failure, or a failed read, told).
    void selesai();

private:
    void buatWorkbook(const QList<platform::KolomEkspor>& kolom, platform::EksporWorkbook::BarisJudul judul);
    void tulis(const QVariantList& baris);
    void akhiri();
    void serahkan();
    void tungguTutup();
    void tutupWorkbook();

    Susunan susunan_;
    std::unique_ptr<platform::EksporWorkbook> wb_;
    bool siap_ = false;   // the workbook's file was made
    bool gagal_ = false;  // a part could not be read: no workbook is handed on
    core::GagalBaca gagalBaca_; // why
    bool selesai_ = false;
    PengisiBertahap* pengisi_ = nullptr;
    // Finishes the workbook; while it runs, only it touches wb_ and hasil_. Where it
    // could not be started, the workbook was finished on the window's thread.
    std::unique_ptr<QThread> tutup_;
    platform::HasilEkspor hasil_;
};

// A stored date as a date cell's value: the wall-clock date and time as stored, kept in UTC
// (no time-zone lookup for every cell). A value that holds no date gives `bukanTanggal`.
QVariant nilaiTanggalEkspor(const QVariant& v, const QVariant& bukanTanggal = {});

} // namespace kliniva::listwindow
