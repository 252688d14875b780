#include "listwindow/eksporbertahap.h"

#include "core/database.h"
#include "platform/services.h"

#include <QApplication>
#include <QCoreApplication>

namespace kliniva::listwindow {

EksporBertahap::EksporBertahap(Susunan susunan)
    : QObject(qApp)
    , susunan_(std::move(susunan))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Quitting waits for a workbook being finished, so no file is left half written.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &EksporBertahap::tungguTutup);
    pengisi_ = new PengisiBertahap({[this](const QVariantList& baris) { tulis(baris); }, [] {},
                                    [this] { gagal_ = true; }, false},
                                   this);
    // Told before the fill ends: the reason the operator reads when the export is given up.
    connect(pengisi_, &PengisiBertahap::gagalBaca, this, [this](const core::GagalBaca& g) { gagalBaca_ = g; });
    connect(pengisi_, &PengisiBertahap::isiSelesai, this, &EksporBertahap::akhiri);
    if (!susunan_.kolom.isEmpty()) {
        buatWorkbook(susunan_.kolom, platform::EksporWorkbook::BarisJudul::Ada);
        if (!siap_) {
            // No file to write into: nothing to read.
            akhiri();
            return;
        }
    }
    pengisi_->mulai(susunan_.baca, susunan_.tempat, kBagian);
}

EksporBertahap::~EksporBertahap()
{
    tungguTutup();
}

void EksporBertahap::tungguTutup()
{
    if (tutup_)
        tutup_->wait();
}

void EksporBertahap::buatWorkbook(const QList<platform::KolomEkspor>& kolom, platform::EksporWorkbook::BarisJudul judul)
{
    wb_ = std::make_unique<platform::EksporWorkbook>(kolom, susunan_.namaBerkas, judul);
    siap_ = wb_->mulai();
}

void EksporBertahap::tulis(const QVariantList& baris)
{
    const QVariantList nilai = susunan_.nilai ? susunan_.nilai(baris) : baris;
    // Values only: the first record in row 1, no row of column names, nothing bold.
    if (!wb_)
        buatWorkbook(QList<platform::KolomEkspor>(nilai.size()), platform::EksporWorkbook::BarisJudul::Tanpa);
    if (siap_)
        wb_->tambahBaris(nilai);
}

void EksporBertahap::akhiri()
{
    if (tutup_ || selesai_)
        return;
    if (!gagal_ && !wb_) {
        // Nothing read: a workbook without rows (a part that could not be read gives none).
        buatWorkbook(susunan_.kolom, susunan_.kolom.isEmpty() ? platform::EksporWorkbook::BarisJudul::Tanpa
                                                              : platform::EksporWorkbook::BarisJudul::Ada);
    }
    // Compressing the sheet takes long on many rows: the workbook goes wholly to a thread
    // of its own, which ends it (or, after a failed read, drops it).
    tutup_.reset(QThread::create([this] { tutupWorkbook(); }));
    connect(tutup_.get(), &QThread::finished, this, &EksporBertahap::serahkan);
    tutup_->start();
    if (!tutup_->isRunning() && !tutup_->isFinished()) {
        // No thread to be had: the workbook is finished here, and handed on from the event
        // loop as it is after a thread.
        tutupWorkbook();
        QMetaObject::invokeMethod(this, &EksporBertahap::serahkan, Qt::QueuedConnection);
    }
}

void EksporBertahap::tutupWorkbook()
{
    if (gagal_) {
        // The rows before a failed read are no export of the table: the workbook goes with
        // the folder made for it, and the export counts as failed.
        if (wb_)
            wb_->buang();
        wb_.reset();
        hasil_ = {};
        hasil_.galat = gagalBaca_.alasan;
        return;
    }
    hasil_ = wb_->tutup();
    wb_.reset();
}

void EksporBertahap::serahkan()
{
    if (selesai_)
        return;
    tungguTutup();
    QApplication::restoreOverrideCursor();
    // Handed on without waiting: the desktop's answer, when it could not open the workbook,
    // tells the operator where the file is whenever it comes.
    if (hasil_.tertulis) {
        platform::bukaWorkbook(hasil_.path);
        hasil_.terbuka = true;
    }
    // A failed read is told as every list tells it, not as a workbook that could not be made.
    if (gagal_)
        core::beritahuGagalBaca(nullptr, gagalBaca_);
    else
        platform::laporkanEkspor(hasil_);
    selesai_ = true;
    emit selesai();
    deleteLater();
}

platform::HasilEkspor EksporBertahap::tunggu()
{
    if (!selesai_) {
        pengisi_->selesaikan();
        akhiri();
        serahkan();
    }
    return hasil_;
}

QVariant nilaiTanggalEkspor(const QVariant& v, const QVariant& bukanTanggal)
{
    if (v.isNull() || !v.isValid())
        return bukanTanggal;
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (d.isValid()) {
            const QTime t = s.size() >= 19 ? QTime::fromString(s.mid(11, 8), Qt::ISODate) : QTime(0, 0);
            return QDateTime(d, t.isValid() ? t : QTime(0, 0), Qt::UTC);
        }
    }
    const QDateTime dt = core::fromDbDateTime(v);
    return dt.isValid() ? QVariant(QDateTime(dt.date(), dt.time(), Qt::UTC)) : bukanTanggal;
}

} // namespace kliniva::listwindow
