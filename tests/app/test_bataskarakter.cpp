// Texts held to a number of characters count them as a database's column does, a character
// outside the basic plane (an emoji: two UTF-16 units) as one, and are never cut inside what
// the operator sees as one character (an emoji, a flag of two code points):
// - every one-line box of every window of both ribbon layouts, and every box of several lines
//   with a limit: none is limited in UTF-16 units; each box with a limit holds a text of
//   exactly its limit whole, emoji included, and of a longer text, set by the program, pasted
//   or typed, takes the characters that fit, whole (a key typed in the middle of a full box
//   is refused: it does not push the last character out; a flag typed where only its first
//   half fits is refused whole, and typed as its halves, one key each, leaves no half, also
//   after typing that replaced the box's whole text, where no step of undo or redo gives the
//   half back); a refused key leaves the box's undo as it was; a stored text longer than the
//   limit loads whole and stays whole while it is only shortened, and replaced whole it takes
//   new keys only up to the limit; a drop-down's stored entry longer than its limit, picked,
//   comes in whole;
// - every text the program cuts or checks against a column's length on its way to the
//   database, a printout or a workbook: a text of exactly the limit, emoji at its end, is
//   kept whole; one character more is cut after the limit's last character (or refused, where
//   the program refuses a longer text), never inside an emoji; a flag over the limit goes
//   whole; a text that is one character as seen longer than the limit (a letter with scores
//   of accents) keeps its first code points up to the limit, never nothing.
// The texts have an emoji at every other character from their end, so one sits at every cut;
// the writes are tried on both back-ends.

#include "cashbook/cetakkas.h"
#include "cashbook/frmkasinput.h"
#include "controls/bataskarakter.h"
#include "controls/nilaitampil.h"
#include "core/connection.h"
#include "core/globals.h"
#include "fixture.h"
#include "import/importxls.h"
#include "listwindow/dialogentrimaster.h"
#include "platform/workbook.h"
#include "platform/workbookreader.h"
#include "settings/frmpengaturan.h"
#include "stores/pengaturan.h"
#include "support/databasefixture.h"
#include "support/hurufpanjang.h"
#include "support/separuh.h"
#include "visits/antrian.h"
#include "visits/cctransaksi_simpan.h"
#include "visits/pasienbaru.h"
#include "visits/struk.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace kliniva;
using namespace kliniva::testing;

namespace {

const QString kEmoji = QStringLiteral("😀");
const QString kBendera = QStringLiteral("\U0001F1EE\U0001F1E9"); // a flag: two code points
const QString kI = kBendera.left(2);                                   // its halves
const QString kD = kBendera.mid(2);

// A text of `n` characters: its last one an emoji, and every other one before it.
QString teksTepat(int n)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += (n - 1 - i) % 2 == 0 ? kEmoji : QString(QChar(u'a' + (i / 2) % 26));
    return t;
}

// `teks` after its first `k` characters.
QString sesudah(const QString& teks, int k)
{
    const QList<uint> t = teks.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(t.constData()) + k, t.size() - k);
}

// The first `k` characters of `teks`.
QString sebelum(const QString& teks, int k)
{
    const QList<uint> t = teks.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(t.constData()), k);
}

struct Hasil : HasilJendela {
    QMap<QString, int> batas; // the boxes with a limit, by name, and their limit
};

// A key whose text is `teks`, as the window system hands it.
void ketik(QWidget* e, const QString& teks)
{
    QKeyEvent tekan(QEvent::KeyPress, 0, Qt::NoModifier, teks);
    QApplication::sendEvent(e, &tekan);
}

// A box with a limit, one line or several, as the walk tries it.
struct Kotak {
    QWidget* w;
    std::function<QString()> teks;
    std::function<void(const QString&)> setel;       // the program sets its text
    std::function<void(const QString&)> sisipkan;    // the program puts a text in at the cursor
    std::function<void(int)> kursorKe;
    std::function<void()> urungkan;
    std::function<void()> ulangi;
    std::function<bool()> bisaUrungkan;
    std::function<bool()> bisaUlangi;
    std::function<void(const QString&)> muatTersimpan; // the window puts a stored text in
};

Kotak kotakBaris(QLineEdit* e)
{
    return {e,
            [e] { return e->text(); },
            [e](const QString& t) { e->setText(t); },
            [e](const QString& t) { e->insert(t); },
            [e](int p) { e->setCursorPosition(p); },
            [e] { e->undo(); },
            [e] { e->redo(); },
            [e] { return e->isUndoAvailable(); },
            [e] { return e->isRedoAvailable(); },
            [e](const QString& t) { controls::tampilkanUtuh(e, t); }};
}

Kotak kotakBanyakBaris(QPlainTextEdit* e)
{
    const auto kursorKe = [e](int p) {
        QTextCursor c = e->textCursor();
        c.setPosition(p);
        e->setTextCursor(c);
    };
    return {e,
            [e] { return e->toPlainText(); },
            [e](const QString& t) { e->setPlainText(t); },
            [e](const QString& t) { e->insertPlainText(t); },
            kursorKe,
            [e] { e->undo(); },
            [e] { e->redo(); },
            [e] { return e->document()->isUndoAvailable(); },
            [e] { return e->document()->isRedoAvailable(); },
            [e](const QString& t) { listwindow::isiMultibaris(e, t); }};
}

void periksaKotak(const Kotak& k, const QString& nama, int n, Hasil& h)
{
    h.batas.insert(nama, n);
    // Only the limit is tried: what the box starts when its text changes stays asleep.
    const QString semula = k.teks();
    const QSignalBlocker diam(k.w);
    const auto salah = [&](const char* cara, const QString& harap) {
        const QString dapat = k.teks();
        if (dapat != harap)
            h.gagal << nama + QStringLiteral(" (limit %1), %2: %3 characters kept, the last U+%4, not %5")
                                  .arg(n)
                                  .arg(QLatin1String(cara))
                                  .arg(dapat.toUcs4().size())
                                  .arg(dapat.isEmpty() ? 0 : dapat.toUcs4().back(), 0, 16)
                                  .arg(harap.toUcs4().size());
    };
    const auto diAkhir = [&](const QString& t) {
        k.setel(t);
        k.kursorKe(int(t.size()));
    };
    k.setel(teksTepat(n));
    salah("exactly the limit set", teksTepat(n));
    k.setel(teksTepat(n) + kEmoji);
    salah("one more set", teksTepat(n));
    diAkhir(teksTepat(n - 1));
    k.sisipkan(kEmoji + kEmoji);
    salah("two emoji pasted at the last character", teksTepat(n - 1) + kEmoji);
    k.setel(teksTepat(n));
    k.kursorKe(teksTepat(n).at(0).isHighSurrogate() ? 2 : 1); // after its first character
    ketik(k.w, QStringLiteral("x"));
    salah("a key typed in the middle of a full box", teksTepat(n));
    const bool mengetik = k.w->isEnabled() && !k.w->property("readOnly").toBool();
    if (mengetik) {
        diAkhir(teksTepat(n - 1));
        ketik(k.w, kBendera);
        salah("a flag typed at the last character", teksTepat(n - 1));
        ketik(k.w, kBendera.left(2));
        ketik(k.w, kBendera.mid(2));
        salah("a flag typed as its halves at the last character", teksTepat(n - 1));
        ketik(k.w, QStringLiteral("x"));
        ketik(k.w, QStringLiteral("y"));
        salah("a key typed at the last character, one more", teksTepat(n - 1) + QStringLiteral("x"));
        k.urungkan();
        salah("undone after a refused key", teksTepat(n - 1));

        k.setel(teksTepat(n));
        QTest::keyClick(k.w, Qt::Key_A, Qt::ControlModifier);
        for (int i = 0; i < n - 1; ++i)
            ketik(k.w, QStringLiteral("y"));
        ketik(k.w, kI);
        ketik(k.w, kD);
        salah("a flag's halves after typing that replaced the text", QString(n - 1, u'y'));
        // Every state undo reaches, back to the first, and redo forth again.
        QStringList keadaan;
        for (int i = 0; i < 100 && k.bisaUrungkan(); ++i) {
            k.urungkan();
            keadaan << k.teks();
        }
        for (int i = 0; i < 100 && k.bisaUlangi(); ++i) {
            k.ulangi();
            keadaan << k.teks();
        }
        if (std::any_of(keadaan.cbegin(), keadaan.cend(), testing::adaSeparuh))
            h.gagal << nama + QStringLiteral(" (limit %1): half a flag given back by undo or redo").arg(n);
        salah("a flag's halves after typing that replaced the text, undone and done again", QString(n - 1, u'y'));

        const QString panjang = teksTepat(n + 5);
        k.muatTersimpan(panjang);
        salah("a longer stored text loaded", panjang);
        k.kursorKe(int(panjang.size()));
        ketik(k.w, QStringLiteral("x"));
        salah("a key typed after a longer stored text", panjang);
        QTest::keyClick(k.w, Qt::Key_Backspace);
        salah("a longer stored text shortened", sebelum(panjang, n + 4));
        QTest::keyClick(k.w, Qt::Key_A, Qt::ControlModifier);
        for (int i = 0; i < n + 5; ++i)
            ketik(k.w, QStringLiteral("x"));
        salah("a longer stored text replaced by keys", QString(n, u'x'));
    }
    k.setel(semula);
}

// A stored entry of a drop-down longer than its line's limit, picked, comes in whole.
void periksaEntri(QComboBox* pilihan, const QString& nama, int n, Hasil& h)
{
    const QSignalBlocker diam(pilihan);
    const QString semula = pilihan->currentText();
    const int kini = pilihan->currentIndex();
    const QString entri = teksTepat(n + 9);
    pilihan->addItem(entri);
    pilihan->setCurrentIndex(pilihan->count() - 1);
    if (pilihan->currentText() != entri)
        h.gagal << nama + QStringLiteral(" (limit %1): an entry of %2 characters picked, %3 kept")
                              .arg(n)
                              .arg(n + 9)
                              .arg(pilihan->currentText().toUcs4().size());
    pilihan->removeItem(pilihan->count() - 1);
    pilihan->setCurrentIndex(kini);
    pilihan->setEditText(semula);
}

void periksa(QWidget* jendela, Hasil& h)
{
    for (QLineEdit* e : jendela->findChildren<QLineEdit*>()) {
        if (e->window() != jendela)
            continue;
        const QString nama = namaKontrol(e) == QLatin1String("QLineEdit") && e->parentWidget()
                                 ? namaKontrol(e->parentWidget())
                                 : namaKontrol(e);
        if (e->maxLength() < 32767)
            h.gagal << nama + QStringLiteral(": limited to %1 UTF-16 units").arg(e->maxLength());
        if (const int n = controls::batasKarakter(e); n > 0) {
            periksaKotak(kotakBaris(e), nama, n, h);
            if (auto* pilihan = qobject_cast<QComboBox*>(e->parentWidget()); pilihan && pilihan->lineEdit() == e)
                periksaEntri(pilihan, nama, n, h);
        }
    }
    for (QPlainTextEdit* e : jendela->findChildren<QPlainTextEdit*>()) {
        if (e->window() != jendela)
            continue;
        if (const int n = controls::batasKarakter(e); n > 0)
            periksaKotak(kotakBanyakBaris(e), namaKontrol(e), n, h);
    }
}

// A place of the program that holds a text to a length.
struct Tempat {
    int batas;    // the characters it keeps: its column's, less the words the program puts first
    bool menolak; // it refuses a longer text instead of cutting it
    // What it keeps of `teks`: what it stores, prints or writes; a null text when it refuses it.
    std::function<QString(const QString& teks)> lewat;
    bool didahului = false; // the program puts words of its own before the text
};

// The Keterangan of the one cash-book row.
QString keteranganKas()
{
    return core::Koneksi().scalar(QStringLiteral("SELECT Keterangan FROM KAS")).toString();
}

// The rows of the import of patients written by `baris`; the Kode of the patients stored
// before it in `tersimpan`.
import_::HasilImport imporPasien(const QStringList& baris, const QStringList& tersimpan = {})
{
    for (const QString& kode : tersimpan)
        core::Koneksi().execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, 'lama')"), {kode});
    import_::TabelPratinjau tabel(int(import_::definisiPasien().kolom.size()));
    tabel.tambah(baris);
    return import_::jalankanImport(import_::definisiPasien(), tabel, import_::ModeImport::Normal);
}

// The text of the one cell a workbook holds.
class SatuSel final : public platform::WorkbookSink {
public:
    bool sheet(const QString&) override { return true; }
    void cell(int, int, const QVariant& value) override { teks = value.toString(); }
    QString teks;
};

// Each place by its name.
const QMap<QString, Tempat>& semuaTempat()
{
    static const QMap<QString, Tempat> semua{
        {QStringLiteral("visit's cash-book text"),
         {250, false, [](const QString& t) {
             // The words put first stand for as many characters of the text.
             const QString awal = QStringLiteral("Transaksi Layanan:F1 | P1 | ");
             const QString ket = visits::keteranganKas(QStringLiteral("F1"), QStringLiteral("P1"),
                                                       sesudah(t, int(awal.size())));
             return ket.startsWith(awal) ? sebelum(t, int(awal.size())) + ket.mid(awal.size()) : ket;
         },
         true}},
        {QStringLiteral("visit's cash-book row"),
         {250, false, [](const QString& t) {
             visits::tulisBarisKas({QStringLiteral("F1"), QDate(2026, 12, 1), 1000, t});
             return keteranganKas();
         }}},
        {QStringLiteral("queue's name"),
         {250, false, [](const QString& t) {
             visits::simpanAntrian(QDate(2026, 12, 1), QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                                   QStringLiteral("R1"), QStringLiteral("P1"), t, QStringLiteral("Jl. A"));
             return core::Koneksi().scalar(QStringLiteral("SELECT Nama FROM REGISTRASIPASIEN")).toString();
         }}},
        {QStringLiteral("queue's address"),
         {250, false, [](const QString& t) {
             visits::simpanAntrian(QDate(2026, 12, 1), QDateTime(QDate(2026, 12, 1), QTime(8, 0)),
                                   QStringLiteral("R1"), QStringLiteral("P1"), QStringLiteral("Ani"), t);
             return core::Koneksi().scalar(QStringLiteral("SELECT Alamat FROM REGISTRASIPASIEN")).toString();
         }}},
        {QStringLiteral("new patient's cash-book row"),
         {250, false, [](const QString& t) {
             const QString awal = QStringLiteral("Registrasi Pasien Baru: K1 | ");
             QWidget meja;
             visits::PenerimaPasienBaru penerima;
             penerima.meja = &meja;
             penerima.terimaNomor = [](const QString&) {};
             penerima.tutupKonfirmasi = [] {};
             penerima.sesudahTutup = [](bool) {};
             auto* d = new visits::PasienBaru(visits::SalinanPasienBaru::Registrasi, penerima);
             d->TxtKode->setText(QStringLiteral("K1"));
             d->TxtNama->setText(sesudah(t, int(awal.size())));
             d->TxtLahirTanggal->setDate(QDate(1990, 4, 2));
             d->TxtBiayaRegistrasi->setText(QStringLiteral("1000"));
             d->simpan();
             delete d;
             const QString ket = keteranganKas();
             return ket.startsWith(awal) ? sebelum(t, int(awal.size())) + ket.mid(awal.size()) : ket;
         },
         true}},
        {QStringLiteral("cash entry's Keterangan"),
         {250, false, [](const QString& t) {
             cashbook::FrmKasInput d(cashbook::ArahKas::Pemasukan);
             d.TxtFaktur()->setText(QStringLiteral("KM1"));
             d.TxtJumlah()->setText(QStringLiteral("1000"));
             d.TxtKeterangan()->setText(t);
             d.SimpanKas();
             return keteranganKas();
         }}},
        {QStringLiteral("cash entry's Faktur"),
         {250, true, [](const QString& t) {
             cashbook::FrmKasInput d(cashbook::ArahKas::Pemasukan);
             d.TxtFaktur()->setText(t);
             d.TxtJumlah()->setText(QStringLiteral("1000"));
             d.TxtKeterangan()->setText(QStringLiteral("k"));
             if (!d.SimpanKas())
                 return QString();
             return core::Koneksi().scalar(QStringLiteral("SELECT Faktur FROM KAS")).toString();
         }}},
        {QStringLiteral("settings' header line"),
         {250, true, [](const QString& t) {
             settings::FrmPengaturan w;
             w.TxtHeader1->setText(t);
             w.simpanHeader();
             const stores::pengaturan::Header h = stores::pengaturan::bacaHeader();
             return h.ada ? h.nilai[0] : QString();
         }}},
        {QStringLiteral("import's text column"),
         {250, true, [](const QString& t) {
             if (imporPasien({QStringLiteral("K1"), t}).ditambah != 1)
                 return QString();
             return core::Koneksi().scalar(QStringLiteral("SELECT Nama FROM MASTERPASIEN")).toString();
         }}},
        {QStringLiteral("import's key looked up"),
         {200, false, [](const QString& t) {
             // The stored keys the row may be matched to: the one it matches is changed.
             const QStringList kunci{teksTepat(200), teksTepat(199), testing::hurufPanjang(200)};
             if (imporPasien({t, QStringLiteral("baru")}, kunci).diubah != 1)
                 return QString();
             for (const QString& k : kunci)
                 if (core::Koneksi()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = ? AND Nama = 'lama'"), {k})
                         .toInt()
                     == 0)
                     return k;
             return QString();
         }}},
        {QStringLiteral("receipt's three lines"),
         {150, false, [](const QString& t) {
             const QStringList baris = visits::potongan50(t);
             for (const QString& b : baris)
                 if (b.toUcs4().size() > 50)
                     return QStringLiteral("a line longer than 50 characters");
             return baris.join(QString());
         }}},
        {QStringLiteral("cash printout's Keterangan column"),
         {40, false, [](const QString& t) {
             cashbook::SumberCetak s;
             s.baris << QStringList{QStringLiteral("F1"), QStringLiteral("01-12-2026"), QStringLiteral("1"),
                                    QStringLiteral("0"), t, QStringLiteral("ana")};
             const platform::PrintDocument doc = cashbook::dokumenLaporan(
                 cashbook::JenisCetak::KasSemua, s, std::nullopt, QDateTime(QDate(2026, 12, 1), QTime(9, 0)),
                 QStringLiteral("ana"));
             for (const platform::PrintItem& i : doc.pages.value(0).items)
                 if (i.text.startsWith(t.left(3)))
                     return i.text;
             return QStringLiteral("not printed");
         }}},
    };
    return semua;
}

} // namespace

class TestBatasKarakter : public QObject {
    Q_OBJECT

    QMap<QString, Hasil> hasil_;

private slots:
    void initTestCase()
    {
        hasil_ = jelajahiSemuaJendela<Hasil>([](QWidget* w, Hasil& h) { periksa(w, h); });
    }

    void setiapJendela_data() { barisSetiapJendela(hasil_.keys()); }
    void setiapJendela()
    {
        QFETCH(QString, nama);
        periksaJendela(hasil_[nama]);
    }

    // The walk met the limited boxes, each with the limit it always had.
    void kotakDitemui_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("kotak");
        QTest::addColumn<int>("batas");
        QTest::newRow("patient's code") << "AaPasienInput" << "TxtKode" << 250;
        QTest::newRow("patient's sex") << "AaPasienInput" << "TxtKelamin" << 250;
        QTest::newRow("catalogue's code") << "AaTindakanInput" << "TxtKode" << 250;
        QTest::newRow("diagnosis' category") << "AaDiagnosisInput_edit" << "TxtKategori" << 250;
        QTest::newRow("record's patient") << "AaRMInput" << "TxtPasienKode" << 250;
        QTest::newRow("new patient's name") << "CcRegistrasiRegistrasiPasien" << "TxtNama" << 250;
        QTest::newRow("cash entry's text") << "FrmKasPemasukan" << "TxtKeterangan" << 250;
        QTest::newRow("cash entry's amount") << "FrmKasPengeluaran" << "TxtJumlah" << 10;
        QTest::newRow("patient's allergy") << "AaPasienInput" << "TxtAlergi" << 250;
        QTest::newRow("new patient's allergy") << "CcRegistrasiRegistrasiPasien" << "TxtAlergi" << 250;
        QTest::newRow("member card's header") << "FrmKartuAnggota" << "QPlainTextEdit" << 250;
        // The card's and the barcode's code boxes carry no name: their window names them.
        QTest::newRow("member card's code") << "FrmKartuAnggota" << "FrmKartuAnggota" << 23;
        QTest::newRow("barcode's code") << "FrmBarcode" << "FrmBarcode" << 23;
    }
    void kotakDitemui()
    {
        QFETCH(QString, nama);
        QFETCH(QString, kotak);
        QFETCH(int, batas);
        QVERIFY2(hasil_.contains(nama), qPrintable(hasil_.keys().join(QLatin1Char(' '))));
        QCOMPARE(hasil_[nama].batas.value(kotak), batas);
    }

    // On both back-ends: a server's column takes a text of exactly its length, emoji and all.
    void setiapTempat_data()
    {
        kolomUjung();
        QTest::addColumn<QString>("tempat");
        QTest::addColumn<QString>("teks");
        QTest::addColumn<QString>("hasil");
        for (const Ujung u : semuaUjung) {
            for (auto it = semuaTempat().cbegin(); it != semuaTempat().cend(); ++it) {
                const QString tepat = teksTepat(it->batas);
                const QByteArray nama = it.key().toUtf8();
                barisUjung(u, (nama + ": exactly its limit").constData()) << it.key() << tepat << tepat;
                barisUjung(u, (nama + ": one more").constData())
                    << it.key() << tepat + kEmoji << (it->menolak ? QString() : tepat);
                // Where only the flag's first half fits, the flag goes whole.
                const QString sebelumBendera = teksTepat(it->batas - 1);
                barisUjung(u, (nama + ": a flag at its limit").constData())
                    << it.key() << sebelumBendera + kBendera << (it->menolak ? QString() : sebelumBendera);
                // One character longer than the whole limit: its first code points, never nothing.
                if (!it->didahului)
                    barisUjung(u, (nama + ": a character longer than its limit").constData())
                        << it.key() << testing::hurufPanjang(it->batas + 10)
                        << (it->menolak ? QString() : testing::hurufPanjang(it->batas));
            }
        }
        // A workbook's cell counts UTF-16 units, as the spreadsheet does: the emoji that does not
        // fit whole is left out.
        const QString sel = QStringLiteral("exported cell");
        barisUjung(Ujung::Berkas, "exported cell: exactly its limit")
            << sel << QString(32765, u'a') + kEmoji << QString(32765, u'a') + kEmoji;
        barisUjung(Ujung::Berkas, "exported cell: one unit more")
            << sel << QString(32766, u'a') + kEmoji << QString(32766, u'a');
        barisUjung(Ujung::Berkas, "exported cell: a flag half in")
            << sel << QString(32765, u'a') + kBendera << QString(32765, u'a');
        barisUjung(Ujung::Berkas, "exported cell: a character longer than the cell")
            << sel << testing::hurufPanjang(32800) << testing::hurufPanjang(32767);
    }
    void setiapTempat()
    {
        FIXTURE_UJUNG(DatabaseFixture, f);
        QFETCH(QString, tempat);
        QFETCH(QString, teks);
        QFETCH(QString, hasil);
        core::NamaUser = QStringLiteral("ana");
        QString dapat;
        if (tempat == QLatin1String("exported cell")) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("sel.xlsx"));
            platform::WorkbookWriter w;
            QVERIFY(w.create(path));
            w.writeText(0, 0, teks);
            QVERIFY2(w.close(), qPrintable(w.error()));
            SatuSel s;
            QVERIFY(platform::readWorkbook(path, s));
            dapat = s.teks;
        } else {
            dapat = semuaTempat().value(tempat).lewat(teks);
        }
        QCOMPARE(dapat.isNull(), hasil.isNull());
        QCOMPARE(dapat.toUcs4().size(), hasil.toUcs4().size());
        QCOMPARE(dapat, hasil);
    }
};

QTEST_MAIN(TestBatasKarakter)
#include "test_bataskarakter.moc"
