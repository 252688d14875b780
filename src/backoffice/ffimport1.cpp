#include "backoffice/ffimport1.h"

#include "backoffice/umum.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "platform/jalankandiam.h"
#include "shell/modul.h"
#include "shell/tema.h"

#include <QLabel>

namespace kliniva::backoffice {

const QStringList& kolomBuku()
{
    static const QStringList k{
        QStringLiteral("Kode"),         QStringLiteral("Judul"),        QStringLiteral("Pengarang"),
        QStringLiteral("PENERBIT"),     QStringLiteral("TahunTerbit"),  QStringLiteral("TempatTerbit"),
        QStringLiteral("Halaman"),      QStringLiteral("Tinggi"),       QStringLiteral("ddc"),
        QStringLiteral("isbn"),         QStringLiteral("Jumlah"),       QStringLiteral("Sumber"),
        QStringLiteral("Tanggal"),      QStringLiteral("NoInventaris"), QStringLiteral("Rak"),
        QStringLiteral("keterangan")};
    return k;
}

bool tabelBukuLengkap()
{
    if (!adaTabel(QStringLiteral("MASTERBARANG")))
        return false;
    try {
        QStringList ada;
        for (const core::ColumnInfo& c : core::Koneksi().columns(QStringLiteral("MASTERBARANG")))
            ada << c.name.toLower();
        for (const QString& k : kolomBuku()) {
            if (!ada.contains(k.toLower()))
                return false;
        }
        return true;
    } catch (...) {
        platform::catatGagal("tabelBukuLengkap", platform::alasanGagal());
        return false;
    }
}

FfImport1::FfImport1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FfImport1"));
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    judul_ = labelDesain(this, QStringLiteral("IMPORT DATA BUKU"), QStringLiteral("Arial Black"), 20, true,
                         QColor(0, 0, 192), 120, 0);
    platform::jalankanDiam("FfImport1.FfImport1", [&] { core::BukaKoneksi(); });
    const QString teks = tabelBukuLengkap()
        ? QStringLiteral("Import data buku belum tersedia.")
        : pesanTabelTidakAda(QStringLiteral("MASTERBARANG"))
            + QStringLiteral("\nData buku tidak dapat diimport ke database ini.");
    pesan_ = labelDesain(this, teks, QStringLiteral("Verdana"), 12, true, QColor(192, 0, 0), 240, 1200);
    keluar_ = new controls::TombolKilau(QStringLiteral("Keluar"), this);
    keluar_->setFont(QFont(QStringLiteral("Tahoma"), 9));
    letakkan(keluar_, 120, 2400, 1095, 375);
    connect(keluar_, &controls::TombolKilau::Click, this, [this] { shell::tutupModul(this); });
}

void FfImport1::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    keluar_->move(width() - px(1600), height() - px(1000));
}

} // namespace kliniva::backoffice
