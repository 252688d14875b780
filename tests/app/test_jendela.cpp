// Every window of both ribbon layouts at once: captions that fit their controls, the
// pixel size of large texts, titles, title-bar buttons and password characters.

#include "controls/tombolkilau.h"
#include "fixture.h"
#include "platform/fonts.h"
#include "semuajendela/semuajendela.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QTableView>
#include <QTest>

using namespace kliniva;
using testing::namaKontrol;

namespace {

struct Jendela {
    QString judul;
    Qt::WindowFlags flags;
    bool tetap; // the window manager is told it has one size only
};

// A text drawn in a control of a fixed size that does not hold it.
struct Terpotong {
    QString jendela;
    QString kontrol;
    QString teks;
    int lebarTeks;
    int lebarKontrol;
};

struct Huruf {
    int pixel;
    bool tebal;
    QString keluarga;
};

// The title the desktop shows for a window: Qt hands it the program's name in place of an
// empty title.
QString judulDiDesktop(const QWidget* w)
{
    return w->windowTitle().isEmpty() ? QCoreApplication::applicationName() : w->windowTitle();
}

// The caption as drawn: a single "&" marks a mnemonic and is not drawn.
QString tanpaMnemonik(QString s)
{
    s.replace(QLatin1String("&&"), QString(QChar(0x1)));
    s.remove(QLatin1Char('&'));
    s.replace(QChar(0x1), QLatin1Char('&'));
    return s;
}

// Labels and buttons whose caption is wider than they are at the font they draw with,
// labels that end past their frame or panel, and wrapping labels too low for their lines
// (reported with heights in place of widths). Labels of more than one line that do not
// wrap are left out.
QList<Terpotong> captionTerpotong(const QString& nama, QWidget* jendela)
{
    QList<Terpotong> hasil;
    for (QLabel* l : jendela->findChildren<QLabel*>()) {
        const QString teks = l->text();
        if (!l->isVisibleTo(jendela) || teks.trimmed().isEmpty())
            continue;
        // A wrapping label needs the height of all its lines.
        if (l->wordWrap() && l->heightForWidth(l->width()) > l->height()) {
            hasil << Terpotong{nama, namaKontrol(l) + QStringLiteral(" (lines cut off)"), teks,
                               l->heightForWidth(l->width()), l->height()};
            continue;
        }
        if (l->wordWrap() || teks.contains(QLatin1Char('\n'))
            || l->textFormat() == Qt::RichText || Qt::mightBeRichText(teks))
            continue;
        const int lebar = QFontMetrics(l->font()).horizontalAdvance(teks);
        const int ruang = l->contentsRect().width() - 2 * l->margin() - 2 * qMax(0, l->indent());
        if (lebar > ruang)
            hasil << Terpotong{nama, namaKontrol(l), teks, lebar, ruang};
        // A label inside a frame or panel ends within it.
        QWidget* induk = l->parentWidget();
        if (induk && induk != jendela && !induk->isWindow() && l->geometry().right() >= induk->width())
            hasil << Terpotong{nama, namaKontrol(l) + QStringLiteral(" (past its container)"), teks,
                               l->geometry().right() + 1, induk->width()};
    }
    for (controls::TombolKilau* b : jendela->findChildren<controls::TombolKilau*>()) {
        const QString teks = tanpaMnemonik(b->Caption());
        if (!b->isVisibleTo(jendela) || teks.trimmed().isEmpty())
            continue;
        const int lebar = QFontMetrics(b->font()).horizontalAdvance(teks);
        if (lebar > b->width())
            hasil << Terpotong{nama, namaKontrol(b), teks, lebar, b->width()};
    }
    return hasil;
}

} // namespace

class TestJendela : public QObject {
    Q_OBJECT

    QMap<QString, Jendela> jendela_;
    QList<Terpotong> terpotong_;
    QMap<QString, Huruf> huruf_;      // "window/text or control" -> font drawn
    QMap<QString, QString> sandi_;    // "window/control" -> what a password box shows for "abc"
    struct Kepala {
        int rataKiri;       // columns whose header is left-aligned
        int kolom;
        bool samaSaatDipilih; // the header looks the same with a row selected
    };
    QMap<QString, Kepala> kepala_;    // "window/list" -> its column headers

    void catatKepala(const QString& nama, QWidget* jendela)
    {
        for (QTableView* lv : jendela->findChildren<QTableView*>()) {
            QAbstractItemModel* m = lv->model();
            if (!m || m->rowCount() == 0 || !lv->isVisibleTo(jendela))
                continue;
            Kepala k{0, m->columnCount(), false};
            for (int c = 0; c < k.kolom; ++c) {
                // The model's alignment of the caption, else the header's own, as the header draws it.
                const QVariant dariModel = m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
                const int rata = dariModel.isValid() ? dariModel.toInt() : int(lv->horizontalHeader()->defaultAlignment());
                if ((rata & Qt::AlignHorizontal_Mask) == Qt::AlignLeft)
                    ++k.rataKiri;
            }
            lv->clearSelection();
            const QImage sebelum = lv->horizontalHeader()->grab().toImage();
            lv->selectRow(0);
            k.samaSaatDipilih = lv->horizontalHeader()->grab().toImage() == sebelum;
            kepala_.insert(nama + QLatin1Char('/') + lv->objectName(), k);
        }
    }

    void catatHuruf(const QString& nama, QWidget* jendela)
    {
        auto catat = [&](const QString& kunci, const QFont& f) {
            const QFontInfo i(f);
            huruf_.insert(nama + QLatin1Char('/') + kunci, Huruf{i.pixelSize(), i.bold(), i.family()});
        };
        for (QLabel* l : jendela->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                catat(l->objectName().isEmpty() ? l->text() : l->objectName(), l->font());
        for (QLineEdit* e : jendela->findChildren<QLineEdit*>())
            if (!e->objectName().isEmpty())
                catat(e->objectName(), e->font());
    }

private slots:
    void initTestCase()
    {
        platform::pasangFont();
        alat::SemuaJendela semua;
        semua.jalankan([this](const QString& nama, QWidget* w) {
            jendela_.insert(nama, Jendela{judulDiDesktop(w), w->windowFlags(), w->minimumSize() == w->maximumSize()});
            terpotong_ << captionTerpotong(nama, w);
            catatHuruf(nama, w);
            catatKepala(nama, w);
            for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
                if (e->echoMode() != QLineEdit::Password)
                    continue;
                const QString lama = e->text();
                e->setText(QStringLiteral("abc"));
                sandi_.insert(nama + QLatin1Char('/') + e->objectName(), e->displayText());
                e->setText(lama);
            }
        });
        QVERIFY(jendela_.size() > 50);
    }

    // Every caption of a fixed-size label or button fits its control at the font it is
    // drawn with.
    void captionMuat()
    {
        QStringList pesan;
        for (const Terpotong& t : terpotong_)
            pesan << QStringLiteral("%1/%2 \"%3\": %4 px in %5 px")
                         .arg(t.jendela, t.kontrol, t.teks)
                         .arg(t.lebarTeks)
                         .arg(t.lebarKontrol);
        if (!pesan.isEmpty())
            QFAIL(qPrintable(QStringLiteral("captions wider than their controls:\n") + pesan.join(QLatin1Char('\n'))));
    }

    // Large "MS Sans Serif" texts are drawn at their own size (not at a bitmap strike of
    // about 13 pixels) and bold where asked.
    void hurufBesar_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<bool>("tebal");
        QTest::newRow("exit question 18") << "FrmUKeluar/Keluar dari program ini ?" << 24 << false;
        QTest::newRow("maintenance heading 18") << "FrmPengaturanDBHapus/Pengaturan Database" << 24 << false;
        QTest::newRow("delete number 13.5") << "AaPasienHapus/LblKode" << 18 << false;
        QTest::newRow("delete name 12 bold") << "AaPasienHapus/LblNama" << 16 << true;
        QTest::newRow("picker search 12") << "CcTransaksiPasien/TxtCari" << 16 << false;
        QTest::newRow("new patient number bold") << "CcRegistrasiRegistrasiPasien/TxtKode" << 13 << true;
        QTest::newRow("old password 18 bold") << "FrmPassword/TxtPasswordLama" << 24 << true;
        QTest::newRow("sign-in password 13.5") << "frmLogin/TxtPassword" << 18 << false;
    }
    void hurufBesar()
    {
        QFETCH(QString, kunci);
        QFETCH(int, pixel);
        QFETCH(bool, tebal);
        QVERIFY2(huruf_.contains(kunci), qPrintable(kunci));
        const Huruf h = huruf_.value(kunci);
        QCOMPARE(h.pixel, pixel);
        QCOMPARE(h.tebal, tebal);
        QVERIFY2(QFontDatabase::isScalable(h.keluarga), qPrintable(h.keluarga));
    }

    // Titles and title-bar buttons as the windows' descriptions give them: an empty title
    // shows empty; a tool window has the small title bar; a dialog's title bar holds the
    // close box alone (the flags name a title bar and leave Qt no minimise or maximise button
    // to add; Qt gives the system menu to any window with a close box), except where the
    // window has no close box; a fixed
    // dialog tells the window manager its one size, so it cannot be resized or maximised.
    void judulDanTombol_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QString>("judul");
        QTest::addColumn<int>("jenis");
        QTest::addColumn<bool>("tutup");
        QTest::addColumn<bool>("tetap");
        const int dialog = Qt::Dialog;
        const int tool = Qt::Tool;
        const int window = Qt::Window;
        const struct {
            const char* nama;
            const char* judul;
            int jenis;
            bool tutup;
            bool tetap;
        } baris[] = {
            {"FrmUKeluar", "", dialog, true, true},
            {"AaPasienInput", "", dialog, true, true},
            {"AaPasienHapus", "", tool, true, true},
            {"AaPemeriksaanFisikInput", "", dialog, true, true},
            {"AaPemeriksaanFisikHapus", "", tool, true, true},
            {"AaDiagnosisInput", "", dialog, true, true},
            {"AaDiagnosisHapus", "", tool, true, true},
            {"AaTindakanInput", "", dialog, true, true},
            {"AaTindakanHapus", "", tool, true, true},
            {"AaLayananTambahanInput", "", dialog, true, true},
            {"AaLayananTambahanHapus", "", tool, true, true},
            {"AaRMInput", "", dialog, true, true},
            {"AaRMHapus", "", tool, true, true},
            {"FrmPengaturanDBHapus", "", dialog, true, true},
            {"FrmLokasiDatabase", "Pilih Lokasi Database", window, false, true},
            {"FrmLokasiServer", "Lokasi Server", dialog, true, true},
            {"FrmOperator", "", dialog, true, true},
            {"CcTransaksiDetailKunjungan", "", tool, true, true},
            {"CcRegistrasiKonfirmasiPasien", "", tool, true, true},
            {"CcRegistrasiPasien", "", dialog, true, true},
            {"CcRegistrasiRegistrasiPasien", "", dialog, true, true},
            {"CcTransaksiPasien", "", dialog, true, true},
            {"CcTransaksiRegistrasiPasien", "", dialog, true, true},
            {"CcTransaksiPemeriksaanFisik", "", dialog, true, true},
            {"CcTransaksiDiagnosis", "", dialog, true, true},
            {"CcTransaksiTindakan", "", dialog, true, true},
            {"CcTransaksiLayananTambahan", "", dialog, true, true},
            {"CcTransaksiGambar", "", tool, true, false},
            {"DdHistoryTransaksiLihat", "", tool, true, true},
            {"DdHistoryTransaksiLihatGambar", "", tool, true, false},
            {"FrmKasPemasukan", "", dialog, true, true},
            {"FrmKasPengeluaran", "", dialog, true, true},
            {"FrmKatalogLihat", "", tool, true, true},
        };
        for (const auto& b : baris)
            QTest::newRow(b.nama) << QString::fromLatin1(b.nama) << QString::fromLatin1(b.judul) << b.jenis << b.tutup
                                  << b.tetap;
    }
    void judulDanTombol()
    {
        QFETCH(QString, nama);
        QFETCH(QString, judul);
        QFETCH(int, jenis);
        QFETCH(bool, tutup);
        QFETCH(bool, tetap);
        QVERIFY2(jendela_.contains(nama), qPrintable(nama));
        const Jendela j = jendela_.value(nama);
        QCOMPARE(j.judul.trimmed(), judul);
        QCOMPARE(int(j.flags & Qt::WindowType_Mask), jenis);
        QVERIFY(j.flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(j.flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!j.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!j.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(j.flags.testFlag(Qt::WindowCloseButtonHint), tutup);
        QCOMPARE(j.tetap, tetap);
    }

    // The pickers' and the desk's lists draw their column headers in the list's default
    // look: left-aligned, and not bold when a row is selected.
    void kepalaKolom_data()
    {
        QTest::addColumn<QString>("kunci");
        for (const char* k : {"CcTransaksiPasien/LV1", "CcRegistrasiPasien/LV1", "CcTransaksiPemeriksaanFisik/LV1",
                              "CcTransaksiDiagnosis/LV1", "CcTransaksiTindakan/LV1", "CcTransaksiLayananTambahan/LV1",
                              "CcRegistrasi/LV1", "CcRegistrasi/LV2"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    void kepalaKolom()
    {
        QFETCH(QString, kunci);
        QVERIFY2(kepala_.contains(kunci), qPrintable(kunci));
        const Kepala k = kepala_.value(kunci);
        QCOMPARE(k.rataKiri, k.kolom);
        QVERIFY(k.samaSaatDipilih);
    }

    // Password boxes show their own character for every character typed.
    void karakterSandi_data()
    {
        QTest::addColumn<QString>("kunci");
        QTest::addColumn<QString>("tampil");
        QTest::newRow("sign-in") << "frmLogin/TxtPassword" << "***";
        QTest::newRow("old password") << "FrmPassword/TxtPasswordLama" << "***";
        QTest::newRow("new password") << "FrmPassword/TxtPasswordBaru1" << "***";
        QTest::newRow("new password again") << "FrmPassword/TxtPasswordBaru2" << "***";
        QTest::newRow("second layout") << "FrmPassword_lontarvo/TxtPasswordLama" << "***";
        QTest::newRow("server") << "FrmLokasiServer/TxtDatabasePassword" << "###";
        QTest::newRow("operator password") << "FrmOperator/TxtPassword1" << "***";
        QTest::newRow("operator password again") << "FrmOperator/TxtPassword2" << "***";
    }
    void karakterSandi()
    {
        QFETCH(QString, kunci);
        QFETCH(QString, tampil);
        QVERIFY2(sandi_.contains(kunci), qPrintable(kunci));
        QCOMPARE(sandi_.value(kunci), tampil);
    }
};

QTEST_MAIN(TestJendela)
#include "test_jendela.moc"
