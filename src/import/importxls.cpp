#include "import/importxls.h"

#include "core/angka.h"
#include "core/connection.h"
#include "core/globals.h"
#include "platform/karakter.h"
#include "platform/workbookrefusal.h"
#include "stores/impor.h"
#include "stores/kunjungan.h"
#include "stores/pasien.h"

#include <QLocale>
#include <QStringEncoder>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <new>

namespace kliniva::import_ {

namespace {

KolomImport teks(const QString& nama, JenisKolom jenis = JenisKolom::Teks)
{
    return {nama, nama, nama, nama, jenis};
}

// How many rows the completion message lists before it only counts the rest.
constexpr int kBarisDisebut = 15;

} // namespace

const DefinisiImport& definisiDiagnosis()
{
    static const DefinisiImport d = [] {
        DefinisiImport d;
        d.namaJendela = QStringLiteral("AaDiagnosisImport");
        d.judul = QStringLiteral("IMPORT DATA DIAGNOSIS");
        d.tabel = QStringLiteral("MASTERDIAGNOSIS");
        d.kunci = QStringLiteral("Kode");
        d.kolomMode2 = QStringLiteral("Nama");
        d.berkasTemplat = QStringLiteral("TemplateDiagnosis.xlsx");
        d.kolom = {
            teks(QStringLiteral("Kode")),
            teks(QStringLiteral("Nama"), JenisKolom::Memo),
            {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), QStringLiteral("Keterangan"),
             QStringLiteral("Keterangan"), JenisKolom::Memo},
            {QStringLiteral("Harga"), QStringLiteral("Harga"), QStringLiteral("Harga"), QStringLiteral("Biaya"),
             JenisKolom::Jumlah},
            teks(QStringLiteral("Kategori")),
        };
        return d;
    }();
    return d;
}

const DefinisiImport& definisiPasien()
{
    static const DefinisiImport d = [] {
        DefinisiImport d;
        d.namaJendela = QStringLiteral("AaPasienImport");
        d.judul = QStringLiteral("IMPORT DATA PASIEN");
        d.tabel = stores::pasien::namaTabel();
        d.kunci = QStringLiteral("Kode");
        d.kolomMode2 = QStringLiteral("Nama");
        d.berkasTemplat = QStringLiteral("TemplatePasien.xlsx");
        auto kolom = [](const QString& nama, const QString& judul, JenisKolom jenis = JenisKolom::Teks) {
            return KolomImport{nama, nama, judul, nama, jenis};
        };
        d.kolom = {
            kolom(QStringLiteral("Kode"), QStringLiteral("Kode ")),
            kolom(QStringLiteral("Nama"), QStringLiteral("Nama ")),
            kolom(QStringLiteral("Alamat"), QStringLiteral("Alamat"), JenisKolom::Memo),
            kolom(QStringLiteral("Alergi"), QStringLiteral("Alergi")),
            kolom(QStringLiteral("Umur"), QStringLiteral("Umur ")),
            kolom(QStringLiteral("Kelamin"), QStringLiteral("Kelamin")),
            kolom(QStringLiteral("LahirTempat"), QStringLiteral("LahirTempat")),
            kolom(QStringLiteral("LahirTanggal"), QStringLiteral("LahirTanggal "), JenisKolom::Tanggal),
            kolom(QStringLiteral("Telpon"), QStringLiteral("Telpon")),
            kolom(QStringLiteral("Pekerjaan"), QStringLiteral("Pekerjaan")),
            kolom(QStringLiteral("StatusNikah"), QStringLiteral("StatusNikah")),
            kolom(QStringLiteral("GolonganDarah"), QStringLiteral("GolonganDarah")),
            {QStringLiteral("keterangan"), QStringLiteral("keterangan"), QStringLiteral("keterangan"),
             QStringLiteral("Keterangan"), JenisKolom::Memo},
            kolom(QStringLiteral("TanggalRegistrasi"), QStringLiteral("TanggalRegistrasi"), JenisKolom::Tanggal),
            kolom(QStringLiteral("BiayaRegistrasi"), QStringLiteral("BiayaRegistrasi"), JenisKolom::Jumlah),
        };
        return d;
    }();
    return d;
}

const DefinisiImport& definisiRekamMedik()
{
    static const DefinisiImport d = [] {
        DefinisiImport d;
        d.namaJendela = QStringLiteral("AaRMImport");
        d.judul = QStringLiteral("IMPORT DATA REKAM MEDIK");
        d.tabel = stores::kunjungan::namaTabel();
        d.kunci = QStringLiteral("Faktur");
        d.kolomMode2 = QStringLiteral("Tanggal");
        d.mode2Tanggal = true;
        d.berkasTemplat = QStringLiteral("TemplateRekamMedik.xlsx");
        const JenisKolom T = JenisKolom::Teks, M = JenisKolom::Memo, J = JenisKolom::Jumlah;
        d.kolom = {
            teks(QStringLiteral("Faktur"), T),
            teks(QStringLiteral("Tanggal"), JenisKolom::Tanggal),
            teks(QStringLiteral("PasienKode"), T),
            teks(QStringLiteral("PasienNama"), T),
            teks(QStringLiteral("RegistrasiBiaya"), J),
            teks(QStringLiteral("AnamnesaKode"), T),
            teks(QStringLiteral("AnamnesaNama"), M),
            teks(QStringLiteral("AnamnesaBiaya"), J),
            teks(QStringLiteral("PemeriksaanFisikNama"), M),
            teks(QStringLiteral("PemeriksaanFisikKode"), T),
            teks(QStringLiteral("PemeriksaanFisikBiaya"), J),
            teks(QStringLiteral("DiagNosisKode"), T),
            teks(QStringLiteral("DiagnosisNama"), M),
            {QStringLiteral("DiagNosisBiaya"), QStringLiteral("DiagnosisBiaya"), QStringLiteral("DiagNosisBiaya"),
             QStringLiteral("DiagnosisBiaya"), J},
            teks(QStringLiteral("TindakanKode"), T),
            teks(QStringLiteral("TindakanNama"), M),
            teks(QStringLiteral("TindakanBiaya"), J),
            teks(QStringLiteral("LayananTambahanKode"), T),
            teks(QStringLiteral("LayananTambahanNama"), M),
            teks(QStringLiteral("LayananTambahanBiaya"), J),
            teks(QStringLiteral("Catatan"), M),
            teks(QStringLiteral("TotalBiaya"), J),
            {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), QStringLiteral("Keterangan"),
             QStringLiteral("keterangan"), M},
        };
        return d;
    }();
    return d;
}

// ---- Preview ----

namespace {

// "M/d/yyyy" of a date, written directly for the years of four digits.
QString teksTanggal(const QDate& d)
{
    if (d.isValid() && d.year() >= 1000 && d.year() <= 9999) {
        char b[16];
        const int n = std::snprintf(b, sizeof b, "%d/%d/%d", d.month(), d.day(), d.year());
        return QString::fromLatin1(b, n);
    }
    return QLocale::c().toString(d, QStringLiteral("M/d/yyyy"));
}

} // namespace

QString teksSel(const QVariant& sel)
{
    if (!sel.isValid() || sel.isNull())
        return {};
    if (sel.metaType() == QMetaType::fromType<platform::CellWithoutValue>())
        return teksTanpaNilai(sel.value<platform::CellWithoutValue>().error);
    const QLocale c = QLocale::c();
    switch (sel.metaType().id()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = sel.toDateTime();
        if (!dt.isValid())
            return {};
        if (dt.time() == QTime(0, 0))
            return teksTanggal(dt.date());
        return c.toString(dt, QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    case QMetaType::QDate: return sel.toDate().isValid() ? teksTanggal(sel.toDate()) : teksTanggalTakPasti();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = sel.toDouble();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::Bool: return sel.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        // A time of day or a span of time as its format shows it ("12:00", "36:00").
        if (sel.metaType() == QMetaType::fromType<platform::ShownTime>())
            return static_cast<const platform::ShownTime*>(sel.constData())->text;
        return sel.toString();
    }
}

QString teksTanggalTakPasti()
{
    return QStringLiteral("(tanggal sebelum 1-3-1900)");
}

QString teksTanpaNilai(const QString& galat)
{
    return galat.isEmpty() ? QStringLiteral("(rumus tanpa hasil)") : QStringLiteral("(galat %1)").arg(galat);
}

IsiSel isiSel(const QVariant& sel)
{
    if (sel.metaType() == QMetaType::fromType<platform::CellWithoutValue>())
        return sel.value<platform::CellWithoutValue>().error.isEmpty() ? IsiSel::RumusTanpaHasil : IsiSel::Galat;
    if (sel.metaType() == QMetaType::fromType<QDate>() && !sel.toDate().isValid())
        return IsiSel::TanggalTakPasti;
    return IsiSel::Nilai;
}

std::optional<QString> selTanpaNilai(IsiSel isi, const QString& teks)
{
    switch (isi) {
    case IsiSel::Nilai: break;
    case IsiSel::TanggalTakPasti:
        return QStringLiteral("berisi tanggal sebelum 1 Maret 1900 yang tidak dapat dibaca dengan pasti");
    case IsiSel::RumusTanpaHasil: return QStringLiteral("berisi rumus yang tersimpan tanpa hasilnya");
    case IsiSel::Galat: {
        // The preview shows it as teksTanpaNilai(galat): the error value stands inside.
        const QString t = teks.trimmed();
        static const QString awal = QStringLiteral("(galat ");
        const QString galat = t.startsWith(awal) && t.endsWith(QLatin1Char(')'))
                                  ? t.mid(awal.size(), t.size() - awal.size() - 1)
                                  : t;
        return QStringLiteral("berisi nilai galat %1").arg(galat);
    }
    }
    return std::nullopt;
}

// ---- Preview table ----

namespace {

// A cell's byte in TabelPratinjau: its IsiSel, and this bit when its text is kept apart.
constexpr quint8 kTerpisah = 0x80;

} // namespace

TabelPratinjau::TabelPratinjau(int kolom)
    : kolom_(kolom)
{
}

QString TabelPratinjau::sel(int baris, int kolom) const
{
    if (baris < 0 || baris >= teks_.size() || kolom < 0 || kolom >= kolom_)
        return {};
    const qsizetype i = qsizetype(baris) * kolom_ + kolom;
    if (quint8(isi_.at(i)) & kTerpisah)
        return panjang_.value(i);
    const quint32 mulai = kolom == 0 ? 0 : akhir_.at(i - 1);
    return QString::fromUtf8(teks_.at(baris).constData() + mulai, qsizetype(akhir_.at(i) - mulai));
}

IsiSel TabelPratinjau::isi(int baris, int kolom) const
{
    if (baris < 0 || baris >= teks_.size() || kolom < 0 || kolom >= kolom_)
        return IsiSel::Nilai;
    return IsiSel(quint8(isi_.at(qsizetype(baris) * kolom_ + kolom)) & ~kTerpisah);
}

QStringList TabelPratinjau::barisTeks(int baris) const
{
    QStringList out;
    out.reserve(kolom_);
    for (int k = 0; k < kolom_; ++k)
        out << sel(baris, k);
    return out;
}

QList<IsiSel> TabelPratinjau::barisIsi(int baris) const
{
    QList<IsiSel> out;
    out.reserve(kolom_);
    for (int k = 0; k < kolom_; ++k)
        out << isi(baris, k);
    return out;
}

void TabelPratinjau::tambah(const QStringList& sel, const QList<IsiSel>& isi)
{
    // The cells encoded one after another into one buffer, then cut to size; a long text is
    // kept as it came (it may be one text that many cells share).
    const qsizetype pertama = qsizetype(teks_.size()) * kolom_;
    const auto panjang = [&](int k) { return k < sel.size() && sel.at(k).size() >= kTeksPanjang; };
    qsizetype ukuran = 0;
    for (int k = 0; k < kolom_ && k < sel.size(); ++k)
        if (!panjang(k))
            ukuran += sel.at(k).size();
    QByteArray teks(ukuran * 3, Qt::Uninitialized);
    char* const awal = teks.data();
    char* p = awal;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    for (int k = 0; k < kolom_; ++k) {
        quint8 b = quint8(k < isi.size() ? isi.at(k) : IsiSel::Nilai);
        if (panjang(k)) {
            panjang_.insert(pertama + k, sel.at(k));
            b |= kTerpisah;
        } else if (k < sel.size()) {
            p = utf8.appendToBuffer(p, sel.at(k));
        }
        akhir_.append(quint32(p - awal));
        isi_.append(char(b));
    }
    teks.truncate(p - awal);
    teks.squeeze();
    teks_.append(teks);
}

void TabelPratinjau::potong(int banyak)
{
    if (banyak >= teks_.size())
        return;
    teks_.resize(std::max(banyak, 0));
    const qsizetype sel = qsizetype(teks_.size()) * kolom_;
    akhir_.resize(sel);
    isi_.resize(sel);
    panjang_.removeIf([sel](const auto& it) { return it.key() >= sel; });
}

// ---- The preview read from a sheet ----

namespace {

// The text the import takes from a sheet, in characters, the cells of its columns together:
// as much as a workbook holds when each of those cells holds a text of its own. A text that
// many cells name (a filled-down template) counts at every cell, as every row writes it;
// the sheet's other columns do not count.
constexpr qint64 kTeksDiambil = platform::workbookLimits::maxTextChars;

} // namespace

PembacaPratinjau::PembacaPratinjau(const DefinisiImport& def, const QString& sheet, TabelPratinjau& hasil)
    : def_(def)
    , nama_(sheet)
    , hasil_(hasil)
{
    hasil_ = TabelPratinjau(int(def.kolom.size()));
}

bool PembacaPratinjau::sheet(const QString& name)
{
    aktif_ = !ketemu_ && name.compare(nama_, Qt::CaseInsensitive) == 0;
    ketemu_ = ketemu_ || aktif_;
    return aktif_;
}

void PembacaPratinjau::cell(int row, int col, const QVariant& value)
{
    if (!aktif_ || tidakUrut_ || row < 0 || (value.isValid() && col < 0))
        return;
    if (row < kini_) {
        // A row already made is written again: only the sheet's cells put in order give it.
        tidakUrut_ = true;
        return;
    }
    while (kini_ < row) {
        tutupBaris();
        ++kini_;
    }
    if (!value.isValid())
        return;
    const QString teks = teksSel(value);
    if (int(isi_.size()) <= col)
        isi_.resize(size_t(col) + 1, false);
    isi_[size_t(col)] = !teks.isEmpty();
    if (kini_ == 0) {
        while (judul_.size() <= col)
            judul_.append(QString());
        judul_[col] = teks.trimmed();
        return;
    }
    for (int k = 0; k < posisi_.size(); ++k)
        if (posisi_.at(k) == col) {
            diambil_ += teks.size();
            if (diambil_ > kTeksDiambil)
                throw platform::WorkbookRefusal(
                    platform::WorkbookFault::TooLarge,
                    QStringLiteral("Kolom-kolom yang diimpor dari sheet \"%1\" bersama-sama memuat lebih dari %2 "
                                   "karakter teks, lebih banyak daripada yang dapat diimpor sekaligus; sheet ini "
                                   "tidak dibaca.")
                        .arg(nama_, QLocale(QLocale::Indonesian).toString(kTeksDiambil)));
            sel_[k] = teks;
            jenis_[k] = isiSel(value);
        }
}

void PembacaPratinjau::selesai()
{
    if (kini_ >= 0)
        tutupBaris();
    hasil_.potong(terakhirBerisi_);
}

void PembacaPratinjau::tutupBaris()
{
    if (kini_ == 0) {
        for (const KolomImport& k : def_.kolom) {
            int ketemu = -1;
            for (int j = 0; j < judul_.size() && ketemu < 0; ++j)
                if (judul_.at(j).compare(k.bacaan, Qt::CaseInsensitive) == 0)
                    ketemu = j;
            posisi_ << ketemu;
        }
    } else if (kini_ > 0) {
        hasil_.tambah(sel_, jenis_);
        if (std::find(isi_.begin(), isi_.end(), true) != isi_.end())
            terakhirBerisi_ = kini_;
    }
    sel_ = QStringList();
    jenis_ = QList<IsiSel>();
    for (int k = 0; k < def_.kolom.size(); ++k) {
        sel_ << QString();
        jenis_ << IsiSel::Nilai;
    }
    std::fill(isi_.begin(), isi_.end(), false);
}

namespace {

// The cells of one sheet as they come, for a sheet whose rows the file lists out of order.
// A text that many cells name is held once between them.
class SelSheet final : public platform::WorkbookSink {
public:
    explicit SelSheet(const QString& nama)
        : nama_(nama)
    {
    }
    bool sheet(const QString& name) override
    {
        aktif_ = !ketemu_ && name.compare(nama_, Qt::CaseInsensitive) == 0;
        ketemu_ = ketemu_ || aktif_;
        return aktif_;
    }
    void cell(int row, int col, const QVariant& value) override
    {
        if (aktif_)
            sel.push_back({row, col, value});
    }
    // The cells in the order of their rows and columns; of a cell listed twice the later.
    void urutkan()
    {
        std::stable_sort(sel.begin(), sel.end(),
                         [](const Sel& a, const Sel& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; });
    }

    struct Sel {
        int row;
        int col;
        QVariant value;
    };
    std::vector<Sel> sel;

private:
    QString nama_;
    bool aktif_ = false;
    bool ketemu_ = false;
};

// Why a reading stopped when the memory it asked for was not to be had.
QString memoriKurang()
{
    return QStringLiteral("Memori komputer ini tidak cukup untuk membaca workbook ini sekaligus.");
}

// The workbook chosen last, shared by every import window.
platform::OpenedWorkbook& bersama()
{
    static platform::OpenedWorkbook b;
    return b;
}

} // namespace

// ---- The shared workbook ----

QString& FileExcel()
{
    static QString path;
    return path;
}

bool bukaBukuKerja(const QString& path, QString* galat, platform::WorkbookFault* sebab)
{
    platform::OpenedWorkbook buku;
    QString alasan;
    platform::WorkbookFault apa = platform::WorkbookFault::Damaged;
    bool ok = false;
    try {
        ok = buku.open(path, &alasan, &apa);
    } catch (const std::bad_alloc&) {
        ok = false;
        alasan = memoriKurang();
        apa = platform::WorkbookFault::TooLarge;
    } catch (...) {
        ok = false;
        alasan.clear();
        apa = platform::WorkbookFault::Damaged;
    }
    if (!ok) {
        if (galat)
            *galat = alasan.isEmpty() ? QStringLiteral("file tidak dapat dibaca") : alasan;
        if (sebab)
            *sebab = apa;
        return false;
    }
    bersama() = std::move(buku);
    return true;
}

const QStringList& daftarSheet()
{
    return bersama().sheetNames();
}

bool adaSheet(const QString& nama)
{
    for (const QString& s : bersama().sheetNames())
        if (s.compare(nama, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool bacaSheet(const QString& nama, const DefinisiImport& def, TabelPratinjau& hasil, QString* galat,
               platform::WorkbookFault* sebab)
{
    if (galat)
        galat->clear();
    platform::WorkbookFault apa = platform::WorkbookFault::None;
    bool ok = false;
    bool ketemu = false;
    try {
        PembacaPratinjau p(def, nama, hasil);
        ok = bersama().read(p, galat, &apa);
        p.selesai();
        ketemu = p.ketemu();
        if (ok && p.tidakUrut()) {
            // Rows listed out of order: the sheet's cells are read again and put in order.
            SelSheet sel(nama);
            ok = bersama().read(sel, galat, &apa);
            if (ok) {
                sel.urutkan();
                PembacaPratinjau urut(def, nama, hasil);
                urut.sheet(nama);
                for (const SelSheet::Sel& c : sel.sel)
                    urut.cell(c.row, c.col, c.value);
                urut.selesai();
            }
        }
    } catch (const platform::WorkbookRefusal& r) {
        ok = false;
        apa = r.fault;
        if (galat)
            *galat = r.message;
    } catch (const std::bad_alloc&) {
        ok = false;
        apa = platform::WorkbookFault::TooLarge;
        if (galat)
            *galat = memoriKurang();
    } catch (...) {
        ok = false;
        apa = platform::WorkbookFault::Damaged;
        if (galat)
            *galat = QStringLiteral("file tidak dapat dibaca");
    }
    if (!ok || !ketemu) {
        hasil = TabelPratinjau(int(def.kolom.size()));
        if (sebab)
            *sebab = ok ? platform::WorkbookFault::None : apa;
        return false;
    }
    return true;
}

void tutupBukuKerja()
{
    bersama() = {};
}

// ---- Conversions ----

namespace {

// A run of ASCII digits at `i` of between `min` and `max` digits, as a number; -1 otherwise.
int angka(QStringView t, qsizetype& i, int min, int max)
{
    int n = 0;
    int digit = 0;
    while (i < t.size() && digit < max && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9')) {
        n = n * 10 + (t[i].unicode() - '0');
        ++i;
        ++digit;
    }
    return digit >= min ? n : -1;
}

// The two plain date forms, read by hand: "M/d/yyyy" (as the preview shows a date cell) and
// "yyyy-MM-dd" (the stored form). Nothing for any other text, or for a day that does not
// exist (the full reading then decides).
std::optional<QDate> tanggalPolos(QStringView t)
{
    qsizetype i = 0;
    const auto pemisah = [&](char c) {
        if (i >= t.size() || t[i] != QLatin1Char(c))
            return false;
        ++i;
        return true;
    };
    QDate d;
    if (t.size() >= 5 && t[4] == QLatin1Char('-')) {
        const int y = angka(t, i, 4, 4);
        const int m = pemisah('-') ? angka(t, i, 2, 2) : -1;
        const int h = m >= 0 && pemisah('-') ? angka(t, i, 2, 2) : -1;
        if (y < 0 || m < 0 || h < 0 || i != t.size())
            return std::nullopt;
        d = QDate(y, m, h);
    } else {
        const int m = angka(t, i, 1, 2);
        const int h = m >= 0 && pemisah('/') ? angka(t, i, 1, 2) : -1;
        const int y = h >= 0 && pemisah('/') ? angka(t, i, 4, 4) : -1;
        if (m < 0 || h < 0 || y < 0 || i != t.size())
            return std::nullopt;
        d = QDate(y, m, h);
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<QDateTime> keTanggal(const QString& teksAsli)
{
    const QString t = teksAsli.trimmed().simplified();
    if (t.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> d = tanggalPolos(t))
        return QDateTime(*d, QTime(0, 0));
    const QLocale c = QLocale::c();
    static const QStringList bentukWaktu{
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"),
        QStringLiteral("M/d/yyyy H:mm:ss"),    QStringLiteral("M/d/yyyy H:mm"),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
        QStringLiteral("yyyy-MM-dd HH:mm"),
    };
    for (const QString& f : bentukWaktu) {
        const QDateTime dt = c.toDateTime(t, f);
        if (dt.isValid())
            return dt;
    }
    static const QStringList bentukTanggal{
        QStringLiteral("M/d/yyyy"),     QStringLiteral("yyyy-MM-dd"),  QStringLiteral("d MMMM yyyy"),
        QStringLiteral("d-MMMM-yyyy"), QStringLiteral("d-MMM-yyyy"), QStringLiteral("d MMM yyyy"),
        QStringLiteral("MMMM d, yyyy"), QStringLiteral("MMM d, yyyy"),
    };
    for (const QString& f : bentukTanggal) {
        const QDate d = c.toDate(t, f);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

// ---- Import ----

ModeImport bacaMode(const QString& teks)
{
    const QString m = teks.trimmed();
    if (m.compare(QLatin1String("NORMAL"), Qt::CaseInsensitive) == 0)
        return ModeImport::Normal;
    if (m.compare(QLatin1String("UPDATE COLOM 1 BASED"), Qt::CaseInsensitive) == 0)
        return ModeImport::Kolom1;
    if (m.compare(QLatin1String("UPDATE COLOM 2 BASED"), Qt::CaseInsensitive) == 0)
        return ModeImport::Kolom2;
    return ModeImport::TidakDikenal;
}

namespace {

QString baris(int nomor)
{
    return QStringLiteral("Baris %1: ").arg(nomor);
}

stores::impor::Tabel tabelImpor(const DefinisiImport& def)
{
    return {def.tabel, def.kunci};
}

// A database that another desk holds (a lock waited for in vain, or a deadlock by which a
// server undid the transaction) ends the whole import: what it wrote is undone, and it is
// told busy once, as a file held from the import's start is. The rows after it would each
// wait anew, and after a deadlock they would be stored outside the undone transaction.
void hentikanBilaSibuk(const core::DatabaseError& e)
{
    if (e.kind() == core::DatabaseError::Busy)
        throw e;
}

// The sheet's columns by their headers, the names the operator filled them in under.
core::NamaIsian isianImpor(const DefinisiImport& def)
{
    core::NamaIsian isian;
    for (const KolomImport& k : def.kolom)
        isian.append({k.target, k.templat});
    return isian;
}

// Why the database refused a row: `e`, the exception being handled (call only inside its
// catch block). A value its column cannot hold names the sheet's column it came from.
QString galatDb(const core::DatabaseError& e, const DefinisiImport& def, const QString& kunci)
{
    hentikanBilaSibuk(e);
    if (e.isDuplicateKey())
        return QStringLiteral("%1 \"%2\" sudah dipakai baris lain").arg(def.kunci, kunci);
    return core::alasanTulis(core::alasanGagalTulis("import"), isianImpor(def));
}

// One preview row: its cells' texts and what each stands for (a cell without a kind: a value).
struct BarisPratinjau {
    QStringList teks;
    QList<IsiSel> isi;
};

// Why the cell `k` of a row holds no value that can be taken (a date the workbook could not
// tell, an error value, a formula saved without its result); nothing for any other cell.
std::optional<QString> sebabKosong(const BarisPratinjau& baris, int k)
{
    return k < baris.isi.size() ? selTanpaNilai(baris.isi.at(k), baris.teks.value(k)) : std::nullopt;
}

// The note of a cell left out of a saved row.
QString catatanKosong(int nomor, const KolomImport& ki, const QString& sebab)
{
    return baris(nomor) + QStringLiteral("%1 %2; kolom itu tidak diisi").arg(ki.templat, sebab);
}

// The cells of a row that their columns cannot hold, by the columns' headers: texts longer
// than their column, amounts whose number their column cannot hold written out, by either
// amount rule (core::biayaMuat, core::angkaAwalMuat). The row is refused for them, with
// alasan().
class SelDitolak {
public:
    void periksa(const KolomImport& ki, const QString& v)
    {
        if (ki.jenis != JenisKolom::Teks && ki.jenis != JenisKolom::Jumlah)
            return;
        if (platform::jumlahKarakter(v) > core::kTextLimit)
            terlaluPanjang_ << ki.templat;
        else if (ki.jenis == JenisKolom::Jumlah && !(core::biayaMuat(v) && core::angkaAwalMuat(v)))
            terlaluBesar_ << ki.templat;
    }
    QString alasan() const
    {
        QStringList alasan;
        if (!terlaluPanjang_.isEmpty())
            alasan << QStringLiteral("%1 lebih dari %2 karakter")
                          .arg(terlaluPanjang_.join(QStringLiteral(", ")))
                          .arg(core::kTextLimit);
        if (!terlaluBesar_.isEmpty())
            alasan << core::pesanAngkaTakMuat(terlaluBesar_.join(QStringLiteral(", ")));
        return alasan.join(QStringLiteral("; "));
    }

private:
    QStringList terlaluPanjang_;
    QStringList terlaluBesar_;
};

// One preview row. Returns false with `alasan` when the row is not saved.
bool simpanBaris(const DefinisiImport& def, const BarisPratinjau& pratinjau, ModeImport mode, int nomor,
                 HasilImport& hasil, QString& alasan)
{
    const QStringList& sel = pratinjau.teks;
    // A cell without a value that can be taken is an empty cell: it is left out, with a note.
    auto ambil = [&](int k) {
        return k < sel.size() && !sebabKosong(pratinjau, k) ? sel.at(k).trimmed() : QString();
    };

    // A row whose key is empty, for whatever reason, never stands for a stored row.
    const int posKunci = mode == ModeImport::Kolom2 ? 1 : 0;
    const QString kunci = platform::awalKarakter(ambil(posKunci), 200);
    if (kunci.isEmpty()) {
        const std::optional<QString> sebab = sebabKosong(pratinjau, posKunci);
        alasan = QStringLiteral("%1 kosong").arg(def.kolom.at(posKunci).templat);
        if (sebab)
            alasan += QStringLiteral(" (sel itu %1)").arg(*sebab);
        return false;
    }

    // The values to write: every non-blank cell, converted.
    QStringList kolom;
    QVariantList nilai;
    SelDitolak ditolak;
    QStringList catatan;
    for (int k = 0; k < def.kolom.size(); ++k) {
        const KolomImport& ki = def.kolom.at(k);
        const QString v = ambil(k);
        if (v.isEmpty()) {
            if (const std::optional<QString> sebab = sebabKosong(pratinjau, k))
                catatan << catatanKosong(nomor, ki, *sebab);
            continue;
        }
        if (ki.jenis == JenisKolom::Tanggal) {
            // A plain date is stored as one without passing through a local date-time.
            if (const std::optional<QDate> d = tanggalPolos(v.simplified())) {
                kolom << ki.target;
                nilai << QVariant(*d);
                continue;
            }
            const auto dt = keTanggal(v);
            if (!dt) {
                catatan << baris(nomor) + QStringLiteral("%1 \"%2\" bukan tanggal; kolom itu tidak diisi")
                                              .arg(ki.templat, v);
                continue;
            }
            kolom << ki.target;
            nilai << (dt->time() == QTime(0, 0) ? QVariant(dt->date()) : QVariant(*dt));
            continue;
        }
        ditolak.periksa(ki, v);
        kolom << ki.target;
        nilai << v;
    }
    if (const QString a = ditolak.alasan(); !a.isEmpty()) {
        alasan = a;
        return false;
    }

    // The lookup.
    const stores::impor::Tabel tabel = tabelImpor(def);
    QVariantList ketemu;
    if (mode == ModeImport::Kolom2 && def.mode2Tanggal) {
        if (const auto dt = keTanggal(kunci)) {
            ketemu = stores::impor::kunciPadaHari(tabel, def.kolomMode2, dt->date());
            if (ketemu.size() > 1) {
                alasan = QStringLiteral("%1 kunjungan bertanggal %2; tidak jelas mana yang diubah")
                             .arg(ketemu.size())
                             .arg(kunci);
                return false;
            }
        }
    } else if (mode == ModeImport::Kolom2) {
        // Names are compared without regard to case, also in long-text columns.
        ketemu = stores::impor::kunciDenganTeks(tabel, def.kolomMode2, kunci);
    } else {
        ketemu = stores::impor::kunciSama(tabel, kunci);
    }

    const QString kunciBaru = ambil(0);
    if (ketemu.isEmpty()) {
        if (kunciBaru.isEmpty()) {
            alasan = QStringLiteral("%1 kosong").arg(def.kolom.first().templat);
            return false;
        }
        try {
            stores::impor::tambah(tabel, kolom, nilai);
        } catch (const core::DatabaseError& e) {
            alasan = galatDb(e, def, kunciBaru);
            return false;
        }
        ++hasil.ditambah;
        hasil.catatan << catatan;
        return true;
    }

    if (!kolom.isEmpty()) {
        try {
            stores::impor::ubah(tabel, ketemu.first(), kolom, nilai);
        } catch (const core::DatabaseError& e) {
            alasan = galatDb(e, def, kunciBaru);
            return false;
        }
    }
    ++hasil.diubah;
    hasil.catatan << catatan;
    return true;
}

// One preview row added as it is (definitions that always add); a cell without a value
// that can be taken is written as an empty text, with a note.
bool tambahBaris(const DefinisiImport& def, const BarisPratinjau& pratinjau, int nomor, HasilImport& hasil,
                 QString& alasan)
{
    const QStringList& sel = pratinjau.teks;
    QStringList kolom, catatan;
    QVariantList nilai;
    SelDitolak ditolak;
    for (int k = 0; k < def.kolom.size(); ++k) {
        const KolomImport& ki = def.kolom.at(k);
        QString v = k < sel.size() && !sel.at(k).isNull() ? sel.at(k) : QStringLiteral("");
        if (const std::optional<QString> sebab = sebabKosong(pratinjau, k)) {
            catatan << catatanKosong(nomor, ki, *sebab);
            v = QStringLiteral("");
        }
        ditolak.periksa(ki, v);
        kolom << ki.target;
        nilai << v;
    }
    if (const QString a = ditolak.alasan(); !a.isEmpty()) {
        alasan = a;
        return false;
    }
    try {
        stores::impor::tambah(tabelImpor(def), kolom, nilai);
    } catch (const core::DatabaseError& e) {
        alasan = galatDb(e, def, sel.value(0));
        return false;
    }
    ++hasil.ditambah;
    hasil.catatan << catatan;
    return true;
}

} // namespace

namespace {

HasilImport jalankanBaris(const DefinisiImport& def, int banyak, const std::function<BarisPratinjau(int)>& barisKe,
                          ModeImport mode)
{
    HasilImport hasil;
    if (mode == ModeImport::TidakDikenal) {
        hasil.galatTotal = QStringLiteral("mode import tidak dikenal");
        return hasil;
    }
    QStringList target;
    for (const KolomImport& k : def.kolom)
        target << k.target;
    try {
        // The transaction first: a file that another desk holds fails it after the one wait,
        // as busy, before anything else is read.
        core::Transaction t(core::Koneksi());
        const QString kurang = stores::impor::kekurangan(tabelImpor(def), target);
        if (!kurang.isEmpty()) {
            hasil.galatTotal = kurang;
            return hasil;
        }
        for (int i = 0; i < banyak; ++i) {
            QString alasan;
            bool tersimpan = false;
            try {
                const BarisPratinjau pratinjau = barisKe(i);
                tersimpan = def.selaluTambah ? tambahBaris(def, pratinjau, i + 1, hasil, alasan)
                                             : simpanBaris(def, pratinjau, mode, i + 1, hasil, alasan);
            } catch (const core::DatabaseError& e) {
                hentikanBilaSibuk(e);
                alasan = e.loggedMessage("import");
            }
            if (!tersimpan)
                hasil.gagal << baris(i + 1) + alasan;
        }
        t.commit();
    } catch (const core::DatabaseError&) {
        // The transaction could not be started or finished, or the database was held: nothing
        // of it stays.
        hasil = {};
        hasil.sebab = core::alasanGagalTulis("import");
        hasil.galatTotal = hasil.sebab.alasan;
    }
    return hasil;
}

} // namespace

HasilImport jalankanImport(const DefinisiImport& def, const TabelPratinjau& barisPratinjau, ModeImport mode)
{
    return jalankanBaris(
        def, barisPratinjau.baris(),
        [&](int i) { return BarisPratinjau{barisPratinjau.barisTeks(i), barisPratinjau.barisIsi(i)}; }, mode);
}

QString pesanSelesai(const HasilImport& hasil, const QString& awal)
{
    QString pesan = awal;
    if (!hasil.adaMasalah())
        return pesan;
    auto daftar = [&pesan](const QString& judul, const QStringList& baris) {
        if (baris.isEmpty())
            return;
        pesan += QStringLiteral("\r\n\r\n") + judul;
        for (int i = 0; i < baris.size() && i < kBarisDisebut; ++i)
            pesan += QStringLiteral("\r\n") + baris.at(i);
        if (baris.size() > kBarisDisebut)
            pesan += QStringLiteral("\r\n... dan %1 lagi").arg(baris.size() - kBarisDisebut);
    };
    if (!hasil.galatTotal.isEmpty()) {
        pesan += QStringLiteral("\r\n\r\nTidak ada baris yang tersimpan: ") + hasil.galatTotal;
        return pesan;
    }
    pesan += QStringLiteral("\r\n\r\n%1 baris ditambah, %2 baris diubah.").arg(hasil.ditambah).arg(hasil.diubah);
    daftar(QStringLiteral("%1 baris tidak tersimpan:").arg(hasil.gagal.size()), hasil.gagal);
    daftar(QStringLiteral("Nilai yang tidak diisi:"), hasil.catatan);
    return pesan;
}

platform::HasilEkspor buatTemplat(const DefinisiImport& def)
{
    QList<platform::KolomEkspor> kolom;
    for (const KolomImport& k : def.kolom)
        kolom << platform::KolomEkspor{k.templat};
    platform::EksporWorkbook buku(kolom, def.berkasTemplat);
    buku.mulai();
    return buku.selesai();
}

} // namespace kliniva::import_
