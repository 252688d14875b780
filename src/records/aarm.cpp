/*
 * Builds the medical-record list window and its helpers. konfigurasiRM describes the list: its
 * columns and cell formatters, the search columns, the sort order, the right, the extra buttons
 * and the wording of the delete dialog. AaRM passes that configuration to JendelaMaster and opens
 * an AaRMInput for an add, or for an edit once the row has been read. pasangRekamMedis registers
 * the window under kKunciRM. bukaImportRekamMedis and eksporRekamMedis back the two extra buttons;
 * the export uses a fixed 23-column layout that the store's row order must match.
 */
#include "records/aarm.h"

#include "core/angka.h"
#include "core/database.h"
#include "platform/services.h"
#include "records/aarminput.h"
#include "shell/dialog.h"
#include "shell/modul.h"
#include "stores/kunjungan.h"

#include <QApplication>

namespace kliniva::records {

namespace {

// The 23 columns of the export, in the table's order without the photographs.

} // namespace

QString selTotal(const QVariant& nilai)
{
    return core::selBiaya(nilai);
}

QString selTanggal(const QVariant& nilai)
{
    // An invalid or null value gives an empty cell, so such rows show nothing under TANGGAL.
    if (!nilai.isValid() || nilai.isNull())
        return {};
    // Stored dates are texts "yyyy-MM-dd HH:mm:ss": turned round without a parse per row.
    if (nilai.metaType().id() == QMetaType::QString) {
        // Fast path: the day, month and year parts are swapped into place, so no date is parsed
        // for each row.
        const QString s = nilai.toString();
        // True when the n characters from index dari are ASCII digits; isDigit alone would also
        // accept digits from other scripts. The size check before it keeps every index in range.
        auto angka = [&s](int dari, int n) {
            for (int i = dari; i < dari + n; ++i)
                if (!s.at(i).isDigit() || s.at(i).unicode() > 127)
                    return false;
            return true;
        };
        // The text must start with four digits, '-', two digits, '-', two digits, and then end or
        // go on with a space or 'T'; anything else falls through to the general conversion.
        if (s.size() >= 10 && angka(0, 4) && s.at(4) == QLatin1Char('-') && angka(5, 2) && s.at(7) == QLatin1Char('-')
            && angka(8, 2) && (s.size() == 10 || s.at(10) == QLatin1Char(' ') || s.at(10) == QLatin1Char('T'))) {
            // A well-shaped text that names no real day, such as month 13, fails isValid and goes
            // to the fallback below.
            const QDate d(s.left(4).toInt(), s.mid(5, 2).toInt(), s.mid(8, 2).toInt());
            if (d.isValid())
                return s.mid(8, 2) + QLatin1Char('-') + s.mid(5, 2) + QLatin1Char('-') + s.left(4);
        }
    }
    // Values that are not texts, and texts the fast path refused, go through the database
    // conversion; a result that is still invalid gives an empty cell.
    const QDateTime dt = core::fromDbDateTime(nilai);
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

listwindow::KonfigurasiMaster konfigurasiRM()
{
    listwindow::KonfigurasiMaster k;
    k.namaJendela = QStringLiteral("AaRM");
    k.judul = QStringLiteral("DATA REKAM MEDIS");
    k.tabel = stores::kunjungan::namaTabel();
    // Widths are in the form's units, the same units as the positions used elsewhere.
    k.lebarNo = 800;
    // Each entry gives the header, the width, the table column and an optional cell formatter; an
    // empty formatter shows the value as it stands.
    k.kolom = {
        {QStringLiteral("KODE TRANSAKSI"), 2200, QStringLiteral("Faktur"), {}},
        {QStringLiteral("TANGGAL"), 1500, QStringLiteral("Tanggal"), selTanggal},
        {QStringLiteral("NO REKAM MEDIS"), 2000, QStringLiteral("PasienKode"), {}},
        {QStringLiteral("NAMA PASIEN"), 3000, QStringLiteral("PasienNama"), {}},
        {QStringLiteral("ANAMNESA"), 4000, QStringLiteral("AnamnesaNama"), {}},
        {QStringLiteral("PEMERIKSAAN FISIK"), 4000, QStringLiteral("PemeriksaanFisikNama"), {}},
        {QStringLiteral("BIAYA P"), 1300, QStringLiteral("PemeriksaanFisikBiaya"), {}},
        {QStringLiteral("DIAGNOSIS/MASALAH"), 4000, QStringLiteral("DiagnosisNama"), {}},
        {QStringLiteral("BIAYA D"), 1300, QStringLiteral("DiagNosisBiaya"), {}},
        {QStringLiteral("TINDAKAN/PENGOBATAN"), 4000, QStringLiteral("TindakanNama"), {}},
        {QStringLiteral("BIAYA T"), 1300, QStringLiteral("TindakanBiaya"), {}},
        {QStringLiteral("LAYANAN TAMBAHAN"), 4000, QStringLiteral("LayananTambahanNama"), {}},
        {QStringLiteral("BIAYA LT"), 1300, QStringLiteral("LayananTambahanBiaya"), {}},
        {QStringLiteral("TOTAL BIAYA"), 1500, QStringLiteral("TotalBiaya"), selTotal},
    };
    // The row key: its value is what bukaEdit receives as kunci.
    k.kunci = QStringLiteral("Faktur");
    k.urutanAwal = stores::kunjungan::urutanTanggalTurun();
    // Keterangan is searched even though no list column shows it.
    k.kolomCari = {QStringLiteral("Faktur"),        QStringLiteral("PasienKode"),
                   QStringLiteral("PasienNama"),    QStringLiteral("PemeriksaanFisikNama"),
                   QStringLiteral("DiagnosisNama"), QStringLiteral("TindakanNama"),
                   QStringLiteral("AnamnesaNama"),  QStringLiteral("LayananTambahanNama"),
                   QStringLiteral("Keterangan")};
    k.urutanCari = k.urutanAwal;
    k.hak = QStringLiteral("RM");
    k.tambahan = {
        // An import adds records: offered with the add right only.
        {QStringLiteral("CmdImport"), QStringLiteral("Import xls"), 7200, 240, 1695, 255, true,
         [](QWidget*) { bukaImportRekamMedis(); }},
        {QStringLiteral("CmdEksport"), QStringLiteral("Eksport xls"), 9000, 240, 1695, 255, false,
         [](QWidget*) { eksporRekamMedis(); }},
    };
    // The delete dialog shows the record number (PasienKode) beside the transaction key Faktur.
    k.kolomJudulHapus = QStringLiteral("PasienKode");
    k.namaDialogHapus = QStringLiteral("AaRMHapus");
    k.labelKodeHapus = QStringLiteral("No Transaksi");
    k.labelJudulHapus = QStringLiteral("No RM");
    k.kiriIsiHapus = 1680;
    k.pesanTidakTerhapus = QStringLiteral("Data tidak terhapus: data rekam medis ini sudah tidak ada.");
    return k;
}

AaRM::AaRM(QWidget* parent)
    : JendelaMaster(konfigurasiRM(), parent)
{
}

void AaRM::bukaTambah()
{
    // input_ is a QPointer, so dialogInput() returns null once the dialog is deleted.
    auto* dlg = new AaRMInput(this);
    dlg->modeTambah();
    input_ = dlg;
    shell::TampilkanDialog(dlg, nullptr);
}

void AaRM::bukaEdit(const QString& kunci)
{
    // The row is read before any dialog is built; when the read gives nothing, bukaEdit returns
    // without opening a dialog.
    const std::optional<stores::kunjungan::Baris> rekam = bacaUntukEdit(
        "AaRM.bukaEdit", [&] { return stores::kunjungan::cari(kunci); }, AaRMInput::pesanTidakDitemukan());
    if (!rekam)
        return;
    auto* dlg = new AaRMInput(this);
    // The fill lambda captures rekam and dlg by reference, so modeEdit must call it before
    // bukaEdit returns.
    dlg->modeEdit(kunci, [&] { dlg->isiDariRecord(*rekam); });
    input_ = dlg;
    shell::TampilkanDialog(dlg, nullptr);
}

void pasangRekamMedis()
{
    // Each call of the factory creates a new AaRM with no parent.
    shell::daftarkanModul(kKunciRM, [] { return new AaRM; });
}

void bukaImportRekamMedis()
{
    // The import window is opened only when one is registered under kKunciImportRM and bukaModul
    // succeeds; otherwise the operator is told it is not available.
    if (shell::kunciBerjendela(kKunciImportRM) && shell::bukaModul(kKunciImportRM))
        return;
    platform::messages().show(QStringLiteral("Jendela import rekam medis belum tersedia."),
                              platform::StyleInformation, QStringLiteral("Import"));
}

listwindow::EksporBertahap* eksporRekamMedis()
{
    listwindow::EksporBertahap::Susunan s;
    s.namaBerkas = QStringLiteral("RekamMedis.xlsx");
    // Column titles are also the table's column names; the 23 entries must stay in the same order
    // as the values that semuaSebagian returns.
    for (const char* judul :
         {"Faktur", "Tanggal", "PasienKode", "PasienNama", "RegistrasiBiaya", "AnamnesaKode", "AnamnesaNama",
          "AnamnesaBiaya", "PemeriksaanFisikNama", "PemeriksaanFisikKode", "PemeriksaanFisikBiaya", "DiagNosisKode",
          "DiagnosisNama", "DiagNosisBiaya", "TindakanKode", "TindakanNama", "TindakanBiaya", "LayananTambahanKode",
          "LayananTambahanNama", "LayananTambahanBiaya", "Catatan", "TotalBiaya", "Keterangan"})
        s.kolom.append({QString::fromLatin1(judul)});
    // Index 1 is "Tanggal", marked as a date column of the workbook.
    s.kolom[1].tanggal = true;
    // The store gives the columns in the workbook's order.
    s.baca = &stores::kunjungan::semuaSebagian;
    s.nilai = [](const QVariantList& baris) {
        // Only the first 23 values are kept, which drops anything the store returns after them;
        // index 1 is then rewritten with the export form of the date.
        QVariantList nilai = baris.mid(0, 23);
        nilai[1] = listwindow::nilaiTanggalEkspor(nilai.at(1));
        return nilai;
    };
    s.tempat = "eksporRekamMedis";
    return new listwindow::EksporBertahap(std::move(s));
}

} // namespace kliniva::records
