#include "listwindow/dialogentrimaster.h"

#include "controls/bataskarakter.h"
#include "controls/tombolkilau.h"
#include "desktop/jendela.h"
#include "core/gagaltulis.h"
#include "listwindow/jendelamaster.h"
#include "listwindow/simpanmaster.h"
#include "platform/karakter.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <vector>

namespace kliniva::listwindow {

DialogEntriMaster::DialogEntriMaster(JendelaMaster* daftar)
    : QWidget(nullptr, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
    , daftar_(daftar)
{
}

void DialogEntriMaster::modeTambah()
{
    kunci_.clear();
    tampil_.lupakan();
    CmdSimpan->show();
    CmdSimpanEdit->hide();
}

void DialogEntriMaster::modeEdit(const QString& kunci, const std::function<void()>& isi)
{
    kunci_ = kunci;
    CmdSimpan->hide();
    CmdSimpanEdit->show();
    isi();
    tampil_.catatSemua(this);
}

bool DialogEntriMaster::modeEditAktif() const
{
    return !CmdSimpanEdit->isHidden();
}

void DialogEntriMaster::berhasil()
{
    selesai_ = true;
    tampilkanBerhasilSimpan(this, daftar_);
}

void DialogEntriMaster::jalankanSimpan(const std::function<std::optional<Gagal>()>& tulis)
{
    std::optional<Gagal> gagal;
    kolomBerubah_.clear();
    if (const auto g = core::tulisAtauBeritahuSibuk(this, "DialogEntriMaster.jalankanSimpan", [&] { gagal = tulis(); })) {
        // A busy file is told already; the dialog stays as it is for another try.
        if (!g->diberitahu)
            laporGagal(&*g, Gagal::Database);
        return;
    }
    if (gagal) {
        laporGagal(nullptr, *gagal);
        return;
    }
    berhasil();
}

std::optional<DialogEntriMaster::Gagal> DialogEntriMaster::gagalDari(const stores::HasilUbah& hasil)
{
    kolomBerubah_ = hasil.kolomBerubah;
    switch (hasil) {
    case stores::HasilUbah::Berhasil:
        break;
    case stores::HasilUbah::TidakDitemukan:
        return Gagal::TidakDitemukan;
    case stores::HasilUbah::Berubah:
        return Gagal::Berubah;
    }
    return std::nullopt;
}

QString DialogEntriMaster::pesanBerubah(const QString& apa, const core::NamaIsian& isian) const
{
    return stores::pesanBerubah(apa, kolomBerubah_, isian);
}

bool DialogEntriMaster::tekanKunci(int huruf)
{
    if (selesai_)
        return true;
    if (huruf == Qt::Key_K) {
        close();
        return true;
    }
    if (huruf == Qt::Key_S) {
        // The key is spent on the save even when its checks refuse it.
        if (!CmdSimpan->isHidden())
            simpanTambah();
        else if (!CmdSimpanEdit->isHidden())
            simpanEdit();
        else
            return false;
        return true;
    }
    return false;
}

namespace {

// What a box of several lines was given and what it showed of it (isiMultibaris).
const char* const kTersimpan = "kliniva.teksTersimpan";
const char* const kTampil = "kliniva.teksTampil";

// The line break that one the operator types takes in `tersimpan`: the form of its line
// breaks when they all have one (CR LF, a bare LF, a lone CR), else CR LF.
QString pemisahBaru(const QString& tersimpan)
{
    std::optional<QString> bentuk;
    for (qsizetype i = 0; i < tersimpan.size(); ++i) {
        QString b;
        if (tersimpan.at(i) == QLatin1Char('\r') && tersimpan.mid(i + 1, 1) == QLatin1String("\n")) {
            b = QStringLiteral("\r\n");
            ++i;
        } else if (tersimpan.at(i) == QLatin1Char('\r') || tersimpan.at(i) == QLatin1Char('\n')) {
            b = tersimpan.at(i);
        } else {
            continue;
        }
        if (!bentuk)
            bentuk = b;
        else if (*bentuk != b)
            return QStringLiteral("\r\n");
    }
    return bentuk.value_or(QStringLiteral("\r\n"));
}

// Where each character a box shows of `tersimpan` comes from: for the shown character j the
// stored ones from awal[j] to awal[j + 1]. A box shows CR LF as one line break, a lone CR,
// a line or paragraph separator and the two marks of a frame as a line break, and a no-break
// space as a blank; every other character as it is. Nothing when `tampil` is not `tersimpan`
// so shown.
std::optional<std::vector<qsizetype>> asalTampilan(const QString& tersimpan, const QString& tampil)
{
    std::vector<qsizetype> awal;
    awal.reserve(size_t(tampil.size()) + 1);
    qsizetype i = 0;
    for (const QChar t : tampil) {
        if (i >= tersimpan.size())
            return std::nullopt;
        awal.push_back(i);
        const char16_t c = tersimpan.at(i).unicode();
        if (t == QLatin1Char('\n') && c == u'\r' && i + 1 < tersimpan.size()
            && tersimpan.at(i + 1) == QLatin1Char('\n'))
            i += 2;
        else if (t == QChar(c)
                 || (t == QLatin1Char('\n') && (c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xfdd0 || c == 0xfdd1))
                 || (t == QLatin1Char(' ') && c == 0xa0))
            i += 1;
        else
            return std::nullopt;
    }
    if (i != tersimpan.size())
        return std::nullopt;
    awal.push_back(i);
    return awal;
}

enum class Langkah : char { Tetap, Hapus, Sisip };

// The fewest steps that make `b` from `a` (each character of `a` kept or taken out, each of
// `b` not kept put in), in order; nothing when more than `batas` characters differ.
std::optional<std::vector<Langkah>> langkahBeda(QStringView a, QStringView b, int batas)
{
    const int n = int(a.size());
    const int m = int(b.size());
    const int dMaks = std::min(n + m, batas);
    const int nol = dMaks + 1;
    std::vector<int> v(size_t(2 * dMaks + 3), 0);
    // v as it was after each d, its diagonals -d to d: those of d start at d * d.
    std::vector<int> jejak;
    int dAkhir = -1;
    for (int d = 0; d <= dMaks && dAkhir < 0; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && v[size_t(nol + k - 1)] < v[size_t(nol + k + 1)]) ? v[size_t(nol + k + 1)]
                                                                                           : v[size_t(nol + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[size_t(nol + k)] = x;
            if (x >= n && y >= m)
                dAkhir = d;
        }
        jejak.insert(jejak.end(), v.begin() + (nol - d), v.begin() + (nol + d + 1));
    }
    if (dAkhir < 0)
        return std::nullopt;
    const auto lalu = [&jejak](int d, int k) { return jejak[size_t(d * d + k + d)]; };
    std::vector<Langkah> langkah;
    int x = n;
    int y = m;
    for (int d = dAkhir; d > 0; --d) {
        const int k = x - y;
        const bool sisip = k == -d || (k != d && lalu(d - 1, k - 1) < lalu(d - 1, k + 1));
        const int kSebelum = sisip ? k + 1 : k - 1;
        const int xSebelum = lalu(d - 1, kSebelum);
        const int ySebelum = xSebelum - kSebelum;
        while (x > xSebelum && y > ySebelum) {
            langkah.push_back(Langkah::Tetap);
            --x;
            --y;
        }
        langkah.push_back(sisip ? Langkah::Sisip : Langkah::Hapus);
        x = xSebelum;
        y = ySebelum;
    }
    for (; x > 0; --x)
        langkah.push_back(Langkah::Tetap);
    std::reverse(langkah.begin(), langkah.end());
    return langkah;
}

} // namespace

QString teksDisunting(const QString& tersimpan, const QString& tampil, const QString& kini)
{
    const QString pemisah = pemisahBaru(tersimpan);
    const auto ketikan = [&pemisah](QChar c) { return c == QLatin1Char('\n') ? pemisah : QString(c); };
    const std::optional<std::vector<qsizetype>> asal = asalTampilan(tersimpan, tampil);
    if (!asal) {
        // Not what the box was given: the box's text, its line breaks in one form.
        QString t;
        for (const QChar c : kini)
            t += ketikan(c);
        return t;
    }
    // The operator's changes lie between what stayed at the start and at the end.
    const qsizetype n0 = tampil.size();
    const qsizetype n1 = kini.size();
    qsizetype awal = 0;
    while (awal < n0 && awal < n1 && tampil.at(awal) == kini.at(awal))
        ++awal;
    qsizetype akhir = 0;
    while (akhir < n0 - awal && akhir < n1 - awal && tampil.at(n0 - 1 - akhir) == kini.at(n1 - 1 - akhir))
        ++akhir;
    const QStringView lama = QStringView(tampil).mid(awal, n0 - awal - akhir);
    const QStringView baru = QStringView(kini).mid(awal, n1 - awal - akhir);
    // Between changes made in several places, what stayed is found too, so its line breaks
    // keep their stored form; past some thousands of steps (far more than the operator's
    // changes of a form) the stretch counts as typed whole.
    const int batas = int(std::min<qsizetype>(1000, 20'000'000 / (lama.size() + baru.size() + 1)));
    std::vector<Langkah> langkah;
    if (const auto beda = langkahBeda(lama, baru, batas)) {
        langkah = *beda;
    } else {
        langkah.assign(size_t(lama.size()), Langkah::Hapus);
        langkah.insert(langkah.end(), size_t(baru.size()), Langkah::Sisip);
    }
    const std::vector<qsizetype>& dari = *asal;
    QString t = tersimpan.left(dari[size_t(awal)]);
    qsizetype x = awal;
    qsizetype y = awal;
    for (const Langkah l : langkah) {
        switch (l) {
        case Langkah::Tetap:
            t += QStringView(tersimpan).mid(dari[size_t(x)], dari[size_t(x) + 1] - dari[size_t(x)]);
            ++x;
            ++y;
            break;
        case Langkah::Hapus:
            ++x;
            break;
        case Langkah::Sisip:
            t += ketikan(kini.at(y));
            ++y;
            break;
        }
    }
    t += QStringView(tersimpan).mid(dari[size_t(n0 - akhir)]);
    return t;
}

QString teksMultibaris(const QPlainTextEdit* box)
{
    return teksDisunting(box->property(kTersimpan).toString(), box->property(kTampil).toString(), box->toPlainText());
}

void isiMultibaris(QPlainTextEdit* box, const QString& teks)
{
    // A limit counts the box's text as the record will hold it: it learns the stored text,
    // and what the box shows of it, before the box shows it. A stored text longer than the
    // limit shows whole and stays so while it is only shortened; the limit stays.
    QTextDocument tampil;
    tampil.setPlainText(teks);
    box->setProperty(kTersimpan, teks);
    box->setProperty(kTampil, tampil.toPlainText());
    controls::terimaUtuh(box, tampil.toPlainText());
    box->setPlainText(teks);
    box->setProperty(kTampil, box->toPlainText());
}

void catatMultibaris(QPlainTextEdit* box, const QString& teks)
{
    box->setProperty(kTersimpan, teks);
    box->setProperty(kTampil, box->toPlainText());
}

void batasiMultibaris(QPlainTextEdit* box, int batas)
{
    controls::batasiKarakter(box, batas, [box](const QString& tampil) {
        return platform::jumlahKarakter(
            teksDisunting(box->property(kTersimpan).toString(), box->property(kTampil).toString(), tampil));
    });
}

} // namespace kliniva::listwindow
