/*
 * Builds the visit report window and turns what it shows into printed pages. The constructor lays
 * out the date frame, the operator box, five total labels, the list and two buttons, then opens
 * the connection, sets both dates to today, fills the operator box and hands the refills to the
 * PeriodeLaporan, which calls IsiLV1. IsiLV1 fills the model in stages and sums the five fee cells
 * into jumlah_ as rows arrive; the model's isiSelesai signal then shows those sums through
 * tampilkanTotal. Printing runs CetakLAPORAN, then isiCetak (a snapshot of the labels and every
 * model row), then dokumenLaporan (the pages), then the platform printer.
 */
#include "history/eelaporantransaksi.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/angka.h"
#include "core/connection.h"
#include "core/gagalbaca.h"
#include "core/globals.h"
#include "history/history.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/periodelaporan.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"
#include "shell/aaaatheme.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/kunjungan.h"
#include "stores/pengaturan.h"
#include "stores/pengguna.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace kliniva::history {

namespace {

using controls::px;

// The title that IsiLV1 puts back into the header label at every refill; isiCetak reads the
// label's text, not this constant, for the printout.
const QString kJudul = QStringLiteral("LAPORAN TRANSAKSI LAYANAN");

// The list's eleven column titles with their widths in twips, which Header turns into pixels with
// px. isiCetak reads model columns 1 to 10, which line up here with "Kode Transaksi" through
// "Operator".
const struct {
    const char* judul;
    int lebar;
} kKolom[] = {
    {"No", 600},          {"Kode Transaksi", 1800}, {"Tanggal", 1500},      {"No Rekam Medis", 1500},
    {"Nama Pasien", 1500}, {"B. Pemeriksaan", 1500}, {"B. Diagnosis", 1500}, {"B. Tindakan", 1500},
    {"B. Layanan Tambahan", 1500}, {"Total Biaya", 1500}, {"Operator", 1500},
};

// ---- printout ------------------------------------------------------------------------

void aturan(platform::PageWriter& w)
{
    // A ruling of 119 underscores from tab 5. Each page uses it four times: above and below the
    // captions, under the rows, and under the summary.
    w.tab(5);
    w.print(QString(119, QLatin1Char('_')));
    w.newLine();
}

// One text at the given tab column, followed by a line break.
void baris(platform::PageWriter& w, int kolom, const QString& teks)
{
    w.tab(kolom);
    w.print(teks);
    w.newLine();
}

// An empty line, written as one space and then a line break. Three of these open each page.
void kosong(platform::PageWriter& w)
{
    w.print(QStringLiteral(" "));
    w.newLine();
}

} // namespace

// Pages are made only while unprinted rows remain, so an empty list gives a document without
// pages, which CetakLAPORAN checks for. Each page takes up to 60 rows: with 130 rows the pages
// hold 60, 60 and 10, and their numbering starts at 1, 61 and 121.
platform::PrintDocument dokumenLaporan(const IsiLaporan& isi)
{
    platform::PrintDocument doc;
    doc.title = QStringLiteral("Laporan Transaksi");
    platform::PrintFont font;
    font.name = QStringLiteral("Verdana");
    font.size = 7;
    font.bold = false;
    font.color = Qt::black;

    const int jumlah = int(isi.baris.size());
    int nomor = 1;
    while (nomor <= jumlah) {
        doc.pages.append(platform::PrintPage{});
        platform::PageWriter w(doc.pages.last());
        w.setFont(font);
        for (int i = 0; i < 3; ++i)
            kosong(w);
        // The three header lines are printed only when the settings row was read; value(i) gives
        // an empty text for any entry that is missing.
        if (isi.header) {
            for (int i = 0; i < 3; ++i)
                baris(w, 5, isi.header->value(i).trimmed());
        }
        kosong(w);
        baris(w, 5, isi.judul.toUpper());
        aturan(w);
        const struct {
            int kolom;
            const char* teks;
        } judul[] = {{5, "NO."},       {15, "NO TRSANSAKSI"}, {38, "TANGGAL"},      {55, "PEMERIKSAAN"},
                     {75, "DIAGNOSIS"}, {95, "TINDAKAN"},     {110, "L. TAMBAHAN"}, {130, "TOTAL BIAYA"},
                     {145, "OPERATOR"}};
        // These caption columns match the cell columns in the table below, so each caption sits
        // over its own cells.
        for (const auto& j : judul) {
            w.tab(j.kolom);
            w.print(QString::fromLatin1(j.teks));
        }
        w.newLine();
        aturan(w);

        // Cells 1, 2, 5 to 10 of the list at their columns.
        const struct {
            int sel;
            int kolom;
        } sel[] = {{1, 15}, {2, 38}, {5, 55}, {6, 75}, {7, 95}, {8, 110}, {9, 130}, {10, 145}};
        int diHalaman = 0;
        // diHalaman runs from 0 to 59, which gives 60 rows per page. nomor is not reset, so the
        // rows continue across pages.
        while (diHalaman <= 59 && nomor <= jumlah) {
            const QStringList& b = isi.baris.at(nomor - 1);
            w.tab(5);
            // The printed number is the running number of the row in the whole report, with a
            // space on each side.
            w.print(QLatin1Char(' ') + QString::number(nomor) + QLatin1Char(' '));
            for (const auto& s : sel) {
                w.tab(s.kolom);
                w.print(b.value(s.sel - 1));
            }
            w.print(QStringLiteral(" "));
            w.newLine();
            ++diHalaman;
            ++nomor;
        }
        aturan(w);

        // The summary repeats on every page. Its totals are the five label texts, so they cover
        // the whole list, not just the page. Rows without a left caption print only the total on
        // the right.
        const struct {
            const char* kiri;
            QString nilai;
            const char* kanan;
            int total;
        } ringkas[] = {
            {"MULAI TANGGAL", isi.tanggal1, "Total Pemeriksaan", 0},
            {"S/D TANGGAL", isi.tanggal2, "Total Diagnosis", 1},
            {"Operator", isi.operatorTeks, "Total Tindakan", 2},
            {nullptr, {}, "Total L. Tamb", 3},
            {nullptr, {}, "TOTAL BIAYA ---->", 4},
        };
        for (const auto& r : ringkas) {
            if (r.kiri) {
                w.tab(5);
                w.print(QString::fromLatin1(r.kiri));
                w.tab(30);
                w.print(r.nilai);
            }
            w.tab(100);
            w.print(QString::fromLatin1(r.kanan));
            w.tab(120);
            // value() gives an empty text when isi.total holds fewer than five entries.
            w.print(isi.total.value(r.total));
        }
        w.newLine();
        aturan(w);
        w.tab(5);
        // The footer shows when the report was printed and the name of the signed-in user.
        w.print(QStringLiteral("Cetak: ") + isi.saatCetak.toString(QStringLiteral("dd-MM-yyyy HH:mm")) +
                QStringLiteral("  Oleh: ") + isi.namaUser);
        w.print(QStringLiteral(" "));
        w.newLine();
        kosong(w);
        // The next page, if any, starts at the top left corner again (a new PageWriter).
    }
    return doc;
}

// ---- window --------------------------------------------------------------------------

EeLaporanTransaksi::EeLaporanTransaksi(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("EeLaporanTransaksi"));
    setWindowTitle(QString());
    setAttribute(Qt::WA_DeleteOnClose);
    // Sizes throughout the constructor are given in twips; px converts them to pixels.
    resize(px(15240), px(8430));

    const QColor biru(0, 0, 255);
    const QFont sansSerif = controls::huruf("MS Sans Serif", 9.75);
    controls::Penata t(this);
    t.hurufLabel = controls::huruf("Arial Black", 15.75, true);
    header_ = t.label(kJudul, 120, 0, QColor(0, 0, 192));
    header_->setObjectName(QStringLiteral("TxtHeader"));

    auto* frame1 = new QFrame(this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    frame1->setFrameShape(QFrame::Box);
    frame1->setGeometry(px(120), px(480), px(4575), px(1335));

    // The labels and the operator box in "MS Sans Serif" unless told otherwise.
    controls::Penata biasa(this);
    biasa.hurufLabel = sansSerif;
    biasa.hurufIsian = sansSerif;
    const controls::Penata diFrame = biasa.pada(frame1);
    diFrame.label(QStringLiteral("Label1"), QStringLiteral("MULAI TANGGAL"), 120, 240, biru);
    diFrame.label(QStringLiteral("Label2"), QStringLiteral("S/D TANGGAL"), 120, 720, biru);

    // The PeriodeLaporan owns the dates and the operator box and calls IsiLV1 whenever the list
    // must be filled again.
    periode_ = new listwindow::PeriodeLaporan(this, [this] { IsiLV1(); });
    periode_->bangunTanggal(frame1, {.kiri = 1920,
                                     .atas1 = 240,
                                     .atas2 = 720,
                                     .lebarPemilih = 2415,
                                     .lebarTeks = 2055,
                                     .teksDiAtas = true,
                                     .hurufTeks = sansSerif});

    biasa.label(QStringLiteral("LblOperator"), QStringLiteral("OPERATOR"), 4800, 1200, biru);
    periode_->bangunOperator(biasa, 4800, 1440, 2055, 360);

    // These five parallel arrays are indexed alike. Entry i is caption, label name and top
    // position for total i, in the same order as jumlah_ and the fee cells 4 to 8 that IsiLV1
    // sums.
    const char* const captions[5] = {"TOTAL BIAYA PEMERIKSAAN", "TOTAL BIAYA DIAGNOSIS", "TOTAL BIAYA TINDAKAN",
                                     "TOTAL BIAYA LAYANAN TAMBAHAN", "TOTAL BIAYA"};
    const char* const namaCaption[5] = {"Label4", "Label5", "Label6", "Label3", "Label8"};
    const char* const namaTotal[5] = {"TxtPemeriksaanFisikBiaya", "TxtDiagnosisBiaya", "TxtTindakanBiaya",
                                      "TxtLayananTambahanBiaya", "TxtTotalBiaya"};
    const int atas[5] = {480, 720, 960, 1200, 1560};
    // The totals' captions in the window's face.
    const controls::Penata polos(this);
    controls::Penata totalPenata(this);
    totalPenata.hurufLabel = controls::huruf("MS Sans Serif", 8.25, true);
    for (int i = 0; i < 5; ++i) {
        polos.label(QString::fromLatin1(namaCaption[i]), QString::fromLatin1(captions[i]), 9480, atas[i], biru);
        total_[i] = totalPenata.label(QString(), 11595, atas[i], 1995, 195, Qt::AlignRight | Qt::AlignVCenter, biru);
        total_[i]->setObjectName(QString::fromLatin1(namaTotal[i]));
    }
    auto* line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
    line1->setGeometry(px(9480), px(1440), px(4200), 1);
    controls::Penata plus(this);
    plus.hurufLabel = controls::huruf("MS Sans Serif", 13.5, true);
    plus.label(QStringLiteral("Label10"), QStringLiteral("+"), 13800, 1200, biru);

    model_ = new listwindow::ModelMaster(this);
    // The totals are shown only once the staged fill reports that it is complete, not after every
    // batch of rows.
    connect(model_, &listwindow::ModelMaster::isiSelesai, this, &EeLaporanTransaksi::tampilkanTotal);
    lv_ = new QTableView(this);
    lv_->setObjectName(QStringLiteral("LV1"));
    lv_->setModel(model_);
    listwindow::aturDaftarBaris(lv_);
    lv_->setGeometry(px(120), px(1920), px(14000), px(5000));

    controls::Penata tombol(this);
    tombol.hurufTombol = controls::huruf("Tahoma", 9);
    cmdCetak_ = tombol.tombol(QStringLiteral("CmdCetak"), QStringLiteral("Cetak"), 4800, 7400, 1215, 375);
    cmdKeluar_ = tombol.tombol(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), 13600, 7400, 1095, 375);
    connect(cmdCetak_, &controls::TombolKilau::Click, this, [this] { CetakLAPORAN(); });
    connect(cmdKeluar_, &controls::TombolKilau::Click, this, [this] { keluar(); });

    // Loading.
    Header();
    shell::aturWarnaLatar(this, QColor(160, 190, 230));
    shell::TerapkanTemaForm(this, shell::JenisTema::Modul);
    // The frame is filled with the window's own background colour after the theme is applied, so
    // the frame's colour matches the window.
    frame1->setAutoFillBackground(true);
    QPalette pf = frame1->palette();
    pf.setColor(QPalette::Window, palette().color(QPalette::Window));
    frame1->setPalette(pf);
    // A connection that does not open is told by the reads just below (the operator box and
    // the list), which then fail.
    platform::jalankanDiam("EeLaporanTransaksi.EeLaporanTransaksi", [&] { core::BukaKoneksi(); });
    const QDate hariIni = platform::clock().now().date();
    // Both ends of the period start at today; the operator box is filled before ikuti starts the
    // refills.
    periode_->aturTanggal(hariIni, hariIni);
    TampilkanUserName();
    periode_->ikuti(100, true);
    connect(TxtOperator(), &QComboBox::activated, this, [this](int i) { pilihOperator(i); });
}

void EeLaporanTransaksi::Header()
{
    QStringList judul;
    for (const auto& k : kKolom)
        judul.append(QString::fromLatin1(k.judul));
    model_->aturJudul(judul);
    // Column i gets the width of kKolom[i]; the order must match the titles given just above.
    for (int i = 0; i < int(std::size(kKolom)); ++i)
        lv_->setColumnWidth(i, px(kKolom[i].lebar));
}

void EeLaporanTransaksi::TampilkanUserName()
{
    periode_->isiOperator("EeLaporanTransaksi.TampilkanUserName");
}

void EeLaporanTransaksi::IsiLV1()
{
    // The totals are summed as the rows come and shown when the last one has come.
    for (double& j : jumlah_)
        j = 0;
    for (QLabel* t : total_)
        t->clear();
    header_->setText(kJudul);
    header_->adjustSize();
    // The period and operator are copied into the fetch lambda by value. Every later batch of the
    // staged fill uses the values from when the fill started, even if the widgets change in the
    // meantime.
    const QDate mulai = TxtTanggal1()->date();
    const QDate sampai = TxtTanggal2()->date();
    const QString op = TxtOperator()->currentText();
    model_->isiBertahap(
        [mulai, sampai, op](QVariantList& posisi, int batas, const stores::daftar::PerBaris& perBaris) {
            return stores::kunjungan::laporanSebagian(mulai, sampai, op, posisi, batas, perBaris);
        },
        [this](const QVariantList& row, QString* sel, QString& kunci) {
            auto teks = [&](int i) {
                const QVariant& v = row.at(i);
                return v.isNull() ? QString() : v.toString();
            };
            sel[0] = teks(0);
            sel[1] = selTanggal(row.at(1));
            sel[2] = teks(2);
            sel[3] = teks(3);
            for (int i = 0; i < 5; ++i) {
                sel[4 + i] = selBiayaBulat(row.at(4 + i));
                jumlah_[i] += core::angkaBiaya(sel[4 + i]);
            }
            sel[9] = teks(9);
            kunci = sel[0];
        },
        "EeLaporanTransaksi.IsiLV1");
}

void EeLaporanTransaksi::tampilkanTotal()
{
    for (int i = 0; i < 5; ++i)
        total_[i]->setText(model_->rowCount() > 0 ? teksTotal(jumlah_[i]) : QString());
}

void EeLaporanTransaksi::pilihOperator(int indeks)
{
    periode_->operatorDipilih(indeks, cmdKeluar_);
}

IsiLaporan EeLaporanTransaksi::isiCetak() const
{
    IsiLaporan isi;
    // Without the row the header lines are left out; a row that cannot be read goes to the
    // caller.
    const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
    if (h.ada)
        isi.header = QStringList{h.nilai[0], h.nilai[1], h.nilai[2]};
    isi.judul = header_->text();
    // A printout lists every visit of the period, with the totals of them all.
    model_->selesaikanIsi();
    for (int b = 0; b < model_->rowCount(); ++b) {
        QStringList s;
        for (int k = 1; k <= 10; ++k)
            s.append(model_->sel(b, k));
        isi.baris.append(s);
    }
    isi.tanggal1 = TxtTgl1()->text();
    isi.tanggal2 = TxtTgl2()->text();
    isi.operatorTeks = TxtOperator()->currentText();
    for (QLabel* t : total_)
        isi.total.append(t->text());
    isi.saatCetak = platform::clock().now();
    isi.namaUser = core::NamaUser;
    return isi;
}

void EeLaporanTransaksi::CetakLAPORAN()
{
    // Header lines that cannot be read are told (at every press, which then prints
    // nothing): the report goes out with the practice's lines or not at all.
    IsiLaporan isi;
    // bacaAtauBeritahu reports a failed read of the header row and returns false, so nothing is
    // printed.
    if (!core::bacaAtauBeritahu(nullptr, "EeLaporanTransaksi.CetakLAPORAN", [&] { isi = isiCetak(); }))
        return;
    const platform::PrintDocument doc = dokumenLaporan(isi);
    if (doc.pages.isEmpty())
        return; // an empty list prints nothing
    const platform::PrintResult r = platform::printer().print(doc);
    // A print failure is shown to the user with the printer's error text.
    if (!r.ok)
        platform::messages().show(QStringLiteral("Gagal mencetak: ") + r.error, platform::StyleExclamation,
                                  QStringLiteral("Cetak"));
}

void EeLaporanTransaksi::keluar()
{
    // The tertutup_ flag makes any second call do nothing. The refills are stopped before the
    // module is closed.
    if (tertutup_)
        return;
    tertutup_ = true;
    periode_->berhenti();
    shell::tutupModul(this);
}

void EeLaporanTransaksi::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int h = controls::pixelsToTwips(height());
    const int w = controls::pixelsToTwips(width());
    lv_->move(px(120), px(1920));
    // The list keeps its old size in any direction where the window is too small. A window of
    // 15240 by 8430 twips gives a list of 14740 by 5330 twips. Both buttons sit 1000 twips above
    // the bottom edge, and Keluar sits 1600 twips from the right edge.
    lv_->resize(w - 500 >= 0 ? px(w - 500) : lv_->width(), h - 3100 >= 0 ? px(h - 3100) : lv_->height());
    cmdKeluar_->move(px(w - 1600), px(h - 1000));
    cmdCetak_->move(px(4800), px(h - 1000));
}

} // namespace kliniva::history
