// Every window of both ribbon layouts driven from the keyboard, the keys going through the
// desktop window as the operator's do (shortcuts first): Tab and Shift+Tab through every date
// box and out of every list and every box of several lines, typed text into every editable
// drop-down, and Alt+letters into every kind of box. Each window is a row, so a window that
// does not follow the rules fails by its name.

#include "controls/tombolkilau.h"
#include "fixture.h"
#include "support/ketikan.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <functional>

using namespace kliniva;
using namespace kliniva::testing;

namespace {

// What the walk found in one window besides its faults and Tab's round.
struct Hasil : HasilJendela {
    QSet<QString> tanggal;  // date boxes driven
    QSet<QString> daftar;   // lists driven
    QSet<QString> daftarBerbaris; // lists driven that held rows
    QSet<QString> banyak;   // boxes of several lines driven
    QSet<QString> pilihan;  // editable drop-downs driven
    int kotakAlt = 0;       // boxes given Alt+letters
    QString sesudahTombol;  // a control that Tab reaches after the window's last push button
};

// The letters no window answers: K, S, T, E, H and P are the windows' own keys.
const QString kHurufBebas = QStringLiteral("ABCDFGIJLMNOQRUVWXYZ");

QString namaFokus()
{
    QWidget* f = QApplication::focusWidget();
    return f ? namaKontrol(f) : QStringLiteral("(none)");
}

bool diDalam(const QWidget* kontrol)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == kontrol || kontrol->isAncestorOf(f));
}

// Controls of `jendela` the operator can reach with Tab.
template <typename T>
QList<T*> terjangkau(QWidget* jendela)
{
    QList<T*> out;
    for (T* w : jendela->findChildren<T*>()) {
        if (w->window() != jendela || !w->isVisibleTo(jendela) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        out << w;
    }
    return out;
}

// Tab out, Shift+Tab back in, Shift+Tab out, Tab back in: the control is left at once both
// ways and entered again from either side. `masuk` checks the control after each entry.
void keluarMasuk(QWidget* kontrol, QStringList& gagal, const std::function<QString()>& masuk = {})
{
    const QString nama = namaKontrol(kontrol);
    kontrol->setFocus(Qt::OtherFocusReason);
    if (!diDalam(kontrol)) {
        gagal << nama + QStringLiteral(": takes no focus");
        return;
    }
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool keluar;
        const char* apa;
    } langkah[] = {
        {Qt::Key_Tab, Qt::NoModifier, true, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, false, "Tab, Shift+Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, true, "Shift+Tab"},
        {Qt::Key_Tab, Qt::NoModifier, false, "Shift+Tab, Tab"},
    };
    for (const auto& l : langkah) {
        tekan(kontrol, l.key, l.mods);
        if (l.keluar && diDalam(kontrol)) {
            gagal << nama + QStringLiteral(": %1 stays in it").arg(QLatin1String(l.apa));
            return;
        }
        if (!l.keluar && !diDalam(kontrol)) {
            gagal << nama + QStringLiteral(": %1 goes to %2, not back into it").arg(QLatin1String(l.apa), namaFokus());
            return;
        }
        if (!l.keluar && masuk) {
            const QString salah = masuk();
            if (!salah.isEmpty()) {
                gagal << nama + QStringLiteral(": after %1 ").arg(QLatin1String(l.apa)) + salah;
                return;
            }
        }
    }
}

// Where what is typed into `w` shows, in its parent's coordinates: the line of a date box or
// of an editable drop-down (its buttons left out), else the whole control.
QRect bidangKetik(QWidget* w)
{
    auto* baris = w->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (baris && (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)))
        return QRect(baris->mapTo(w->parentWidget(), QPoint(0, 0)), baris->size());
    return w->geometry();
}

// Covered by later siblings (drawn over it) so that no piece of its typing line two characters
// wide stays in sight, or outside the window: where the operator cannot see what is typed. A
// drop-down button left free is no help.
QString takTampak(QWidget* w)
{
    QWidget* jendela = w->window();
    const QRect diJendela(w->mapTo(jendela, QPoint(0, 0)), w->size());
    if (!w->isVisible() || !jendela->rect().intersects(diJendela))
        return QStringLiteral("out of sight");
    QWidget* induk = w->parentWidget();
    if (!induk)
        return {};
    const QRect bidang = bidangKetik(w);
    QRegion tampak(bidang);
    QStringList penutup;
    const QObjectList& saudara = induk->children();
    for (qsizetype i = saudara.indexOf(w) + 1; i < saudara.size(); ++i) {
        auto* s = qobject_cast<QWidget*>(saudara.at(i));
        if (!s || !s->isVisible() || s->isWindow() || !s->geometry().intersects(bidang))
            continue;
        tampak -= s->geometry();
        penutup << namaKontrol(s);
    }
    if (penutup.isEmpty())
        return {};
    const QFontMetrics fm(w->font());
    const int lebar = qMin(2 * fm.averageCharWidth(), bidang.width());
    const int tinggi = qMin(fm.height(), bidang.height());
    for (const QRect& r : tampak)
        if (r.width() >= lebar && r.height() >= tinggi)
            return {};
    return QStringLiteral("under ") + penutup.join(QStringLiteral(", "));
}

bool tombol(const QWidget* w)
{
    return qobject_cast<const controls::TombolKilau*>(w) || qobject_cast<const QPushButton*>(w);
}

// Tab from the window's first focus round to it again: never caught in a control, never
// stopping where the operator cannot see.
void ujiJalurTab(QWidget* jendela, Hasil& h)
{
    const QString awal = namaFokus();
    QList<QPointer<QWidget>> henti;
    const AkhirTab akhir = jalanTab(jendela, h, [&h, &henti](QWidget* f) {
        henti << f;
        const QString salah = takTampak(f);
        if (!salah.isEmpty())
            h.gagal << namaKontrol(f) + QStringLiteral(": a stop of Tab, ") + salah;
    });
    if (akhir == AkhirTab::Keluar)
        h.gagal << QStringLiteral("Tab left the window from ") + (h.jalur.isEmpty() ? awal : h.jalur.last());
    // The stop from which Tab comes back to the first focus, when a push button is among them.
    if (akhir == AkhirTab::Kembali && henti.size() >= 2
        && std::any_of(henti.cbegin(), henti.cend(), [](const QPointer<QWidget>& w) { return w && tombol(w); })) {
        const QPointer<QWidget>& sebelum = henti.at(henti.size() - 2);
        if (sebelum && !tombol(sebelum))
            h.sesudahTombol = namaKontrol(sebelum);
    }
}

void ujiTanggal(QDateTimeEdit* d, Hasil& h)
{
    const QDateTime lama = d->dateTime();
    auto bagianPertama = [d] {
        return d->currentSectionIndex() == 0 ? QString()
                                             : QStringLiteral("the box is on its part %1").arg(d->currentSectionIndex());
    };
    keluarMasuk(d, h.gagal, bagianPertama);
    if (!diDalam(d))
        return;
    // Typed in full, each part moves on to the next: 15 November 1995 in the box's own form.
    const QDate tujuan(1995, 11, 15);
    QString digit = tujuan.toString(d->displayFormat());
    digit.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    ketik(d, digit);
    if (d->date() != tujuan)
        h.gagal << namaKontrol(d) + QStringLiteral(": typing %1 gave %2").arg(digit, d->date().toString(Qt::ISODate));
    // Left and Right step from part to part and stop at the first and the last.
    QList<int> bagian;
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}) {
        tekan(d, key);
        bagian << d->currentSectionIndex();
    }
    const int akhir = d->sectionCount() - 1;
    if (bagian != QList<int>{qMax(0, akhir - 1), qMax(0, akhir - 2), 0, qMin(1, akhir), qMin(2, akhir), akhir}) {
        QStringList b;
        for (int i : bagian)
            b << QString::number(i);
        h.gagal << namaKontrol(d) + QStringLiteral(": Left, Left, Left, Right, Right, Right went to the parts ") + b.join(QLatin1Char(' '));
    }
    d->setDateTime(lama);
    h.tanggal << namaKontrol(d);
}

// Entered by Tab or Shift+Tab, a list that holds rows shows its current row selected; from
// the first row Down selects the second.
void ujiDaftar(QAbstractItemView* v, Hasil& h)
{
    const bool berbaris = v->model() && v->model()->rowCount(v->rootIndex()) > 0;
    keluarMasuk(v, h.gagal, [v, berbaris]() -> QString {
        if (!berbaris)
            return {};
        const QModelIndex kini = v->currentIndex();
        if (!kini.isValid() || !v->selectionModel()->isSelected(kini))
            return QStringLiteral("no row is shown selected");
        return {};
    });
    if (berbaris && diDalam(v) && v->currentIndex().row() == 0 && v->model()->rowCount(v->rootIndex()) > 1) {
        tekan(v, Qt::Key_Down);
        const QModelIndex kini = v->currentIndex();
        if (kini.row() != 1 || !v->selectionModel()->isSelected(kini))
            h.gagal << namaKontrol(v) + QStringLiteral(": Down from the first row went to row %1").arg(kini.row());
    }
    h.daftar << namaKontrol(v);
    if (berbaris)
        h.daftarBerbaris << namaKontrol(v);
}

template <typename T>
void ujiBanyakBaris(T* t, Hasil& h)
{
    const QString lama = t->toPlainText();
    keluarMasuk(t, h.gagal);
    if (t->toPlainText() != lama)
        h.gagal << namaKontrol(t) + QStringLiteral(": the keys changed its text to \"%1\"").arg(t->toPlainText());
    h.banyak << namaKontrol(t);
}

// Each entry of the box typed in the other letter case, in part and whole: the text stays as
// typed while typing and after Tab.
void ujiPilihan(QComboBox* c, Hasil& h)
{
    const QString lama = c->currentText();
    for (int i = 0; i < c->count(); ++i) {
        const QString entri = c->itemText(i);
        const QString lain = entri.toUpper() != entri ? entri.toUpper() : entri.toLower();
        if (lain == entri)
            continue;
        for (const QString& ketikan : {lain.left(qMax(1, int(lain.size()) / 2)), lain}) {
            c->setFocus(Qt::OtherFocusReason);
            c->clearEditText();
            ketik(c, ketikan);
            const QString saatKetik = c->currentText();
            tekan(c, Qt::Key_Tab);
            if (saatKetik != ketikan || c->currentText() != ketikan)
                h.gagal << namaKontrol(c)
                               + QStringLiteral(": \"%1\" typed shows \"%2\", after Tab \"%3\"")
                                     .arg(ketikan, saatKetik, c->currentText());
        }
    }
    c->setEditText(lama);
    h.pilihan << namaKontrol(c);
}

QString teksKotak(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        return s->text();
    return {};
}

// Alt with each free letter, alone and with Shift, into every box that takes typing.
void ujiAlt(QWidget* jendela, Hasil& h)
{
    QList<QWidget*> kotak;
    for (QLineEdit* e : terjangkau<QLineEdit>(jendela))
        if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())
            && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            kotak << e;
    for (QPlainTextEdit* p : terjangkau<QPlainTextEdit>(jendela))
        if (!p->isReadOnly())
            kotak << p;
    for (QTextEdit* t : terjangkau<QTextEdit>(jendela))
        if (!t->isReadOnly())
            kotak << t;
    for (QComboBox* c : terjangkau<QComboBox>(jendela))
        if (c->isEditable())
            kotak << c;
    for (QAbstractSpinBox* s : terjangkau<QAbstractSpinBox>(jendela))
        kotak << s;
    QPointer<QWidget> hidup(jendela);
    for (QWidget* k : kotak) {
        k->setFocus(Qt::OtherFocusReason);
        const QString lama = teksKotak(k);
        for (const QChar c : kHurufBebas) {
            tekan(k, Qt::Key(c.unicode()), Qt::AltModifier);
            tekan(k, Qt::Key(c.unicode()), Qt::AltModifier | Qt::ShiftModifier);
        }
        if (!hidup)
            return;
        if (teksKotak(k) != lama)
            h.gagal << namaKontrol(k) + QStringLiteral(": Alt+letters turned \"%1\" into \"%2\"").arg(lama, teksKotak(k));
        ++h.kotakAlt;
    }
}

} // namespace

class TestPapanKetik : public QObject {
    Q_OBJECT

    QMap<QString, Hasil> hasil_;

private slots:
    void initTestCase()
    {
        hasil_ = jelajahiSemuaJendela<Hasil>([](QWidget* w, Hasil& h) {
            QPointer<QWidget> hidup(w);
            ujiJalurTab(w, h);
            for (QDateTimeEdit* d : terjangkau<QDateTimeEdit>(w))
                ujiTanggal(d, h);
            for (QAbstractItemView* v : terjangkau<QAbstractItemView>(w))
                if (!qobject_cast<QHeaderView*>(v))
                    ujiDaftar(v, h);
            for (QPlainTextEdit* p : terjangkau<QPlainTextEdit>(w))
                ujiBanyakBaris(p, h);
            for (QTextEdit* t : terjangkau<QTextEdit>(w))
                ujiBanyakBaris(t, h);
            for (QComboBox* c : terjangkau<QComboBox>(w))
                if (c->isEditable())
                    ujiPilihan(c, h);
            if (hidup)
                ujiAlt(w, h);
        });
        QVERIFY(hasil_.size() > 50);
    }

    // Every window that was walked follows every rule.
    void setiapJendela_data() { barisSetiapJendela(hasil_.keys()); }
    void setiapJendela()
    {
        QFETCH(QString, nama);
        periksaJendela(hasil_[nama]);
    }

    // The walk met the controls the rules are about in the windows that hold them, so the
    // rows above are not empty promises.
    void kontrolDitemui_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("tanggal");
        QTest::addColumn<QStringList>("daftar");
        QTest::addColumn<QStringList>("banyak");
        QTest::addColumn<QStringList>("pilihan");
        const QStringList tgl{QStringLiteral("TxtLahirTanggal"), QStringLiteral("TxtTanggalRegistrasi")};
        const QStringList periode{QStringLiteral("TxtTanggal1"), QStringLiteral("TxtTanggal2")};
        const QStringList lv1{QStringLiteral("LV1")};
        const QStringList arahOperator{QStringLiteral("TxtPemasukanPengeluaran"), QStringLiteral("TxtOperator")};
        QTest::newRow("patient entry") << "AaPasienInput" << tgl << QStringList()
                                       << QStringList{QStringLiteral("TxtAlamat"), QStringLiteral("TxtAlergi"),
                                                      QStringLiteral("TxtKeterangan")}
                                       << QStringList();
        QTest::newRow("desk's new patient") << "CcRegistrasiRegistrasiPasien" << tgl << QStringList()
                                            << QStringList{QStringLiteral("TxtKeterangan")} << QStringList();
        QTest::newRow("visit form's new patient")
            << "CcTransaksiRegistrasiPasien" << tgl << QStringList() << QStringList{QStringLiteral("TxtKeterangan")}
            << QStringList();
        QTest::newRow("record entry") << "AaRMInput" << QStringList{QStringLiteral("TxtTanggal")} << QStringList()
                                      << QStringList{QStringLiteral("TxtCatatan")} << QStringList();
        QTest::newRow("report") << "EeLaporanTransaksi" << periode << lv1 << QStringList()
                                << QStringList{QStringLiteral("TxtOperator")};
        QTest::newRow("cash book") << "FrmKas" << periode << lv1 << QStringList() << arahOperator;
        QTest::newRow("cash report") << "EeLaporanKas" << periode << lv1 << QStringList() << arahOperator;
        QTest::newRow("cash income") << "FrmKasPemasukan" << QStringList{QStringLiteral("TxtTanggal")} << QStringList()
                                     << QStringList() << QStringList();
        QTest::newRow("desk") << "CcRegistrasi" << QStringList() << QStringList{QStringLiteral("LV1"), QStringLiteral("LV2")}
                              << QStringList() << QStringList();
        for (const char* n : {"AaPasien", "AaPemeriksaanFisik", "AaTindakan", "AaLayananTambahan", "AaRM",
                              "DdHistoryTransaksi", "CcTransaksiDetailKunjungan", "CcTransaksiPasien",
                              "CcTransaksiDiagnosis"})
            QTest::newRow(n) << n << QStringList() << lv1 << QStringList() << QStringList();
        QTest::newRow("diagnoses") << "AaDiagnosis" << QStringList() << lv1 << QStringList()
                                   << QStringList{QStringLiteral("TxtKategori")};
        QTest::newRow("diagnosis entry") << "AaDiagnosisInput" << QStringList() << QStringList()
                                         << QStringList{QStringLiteral("TxtNama"), QStringLiteral("TxtKeterangan")}
                                         << QStringList{QStringLiteral("TxtKategori")};
        QTest::newRow("settings") << "FrmPengaturan" << QStringList() << QStringList{QStringLiteral("LV1")}
                                  << QStringList() << QStringList();
        QTest::newRow("password") << "FrmPassword" << QStringList() << QStringList() << QStringList()
                                  << QStringList{QStringLiteral("TxtNama")};
        QTest::newRow("patient import") << "AaPasienImport" << QStringList() << QStringList() << QStringList()
                                        << QStringList{QStringLiteral("TxtMode")};
    }
    // Tab's round from a window's first focus ends on its push buttons: it goes through the
    // fields first, those above the first focus included, and no field is left to after
    // "Keluar". Apart: the windows whose order is made otherwise on purpose.
    void tombolTerakhir_data()
    {
        const QStringList lain = {
            // The new-patient dialog takes the birth date and place after its buttons.
            QStringLiteral("CcRegistrasiRegistrasiPasien"), QStringLiteral("CcTransaksiRegistrasiPasien"),
            // A list window goes from its search box along its bottom row of buttons, round the
            // flat buttons of its top row and into the list.
            QStringLiteral("AaPasien"), QStringLiteral("AaPemeriksaanFisik"), QStringLiteral("AaDiagnosis"),
            QStringLiteral("AaTindakan"), QStringLiteral("AaLayananTambahan"), QStringLiteral("AaRM")};
        for (const QString& n : lain)
            QVERIFY2(hasil_.contains(n), qPrintable(n));
        QStringList nama;
        for (const QString& n : hasil_.keys())
            if (!lain.contains(n))
                nama << n;
        barisSetiapJendela(nama);
    }
    void tombolTerakhir()
    {
        QFETCH(QString, nama);
        const QString sesudah = hasil_.value(nama).sesudahTombol;
        QVERIFY2(sesudah.isEmpty(), qPrintable(sesudah + QStringLiteral(" comes after the last button: ")
                                               + hasil_.value(nama).jalur.join(QStringLiteral(" > "))));
    }

    // Where Tab goes in the windows whose order matters most to the keyboard: down the desk
    // as it is seen, and past the date texts that lie hidden under the cash book's pickers.
    void jalurTab_data()
    {
        QTest::addColumn<QString>("nama");
        QTest::addColumn<QStringList>("urutan");
        QTest::newRow("desk") << "CcRegistrasi"
                              << QStringList{"TxtKodePasien", "CmdPasien", "CmdRegistrasiPasienBaru", "LV1", "CmdPanggil",
                                             "LV2", "CmdKeluar"};
        QTest::newRow("patient entry") << "AaPasienInput"
                                       << QStringList{"TxtKode",        "TxtNama",     "TxtAlamat",
                                                      "TxtAlergi",      "TxtLahirTempat", "TxtLahirTanggal",
                                                      "TxtKeterangan",  "TxtTanggalRegistrasi", "CmdSimpan",
                                                      "CmdKeluar"};
        QTest::newRow("cash book") << "FrmKas"
                                   << QStringList{"TxtTanggal1", "TxtTanggal2", "TxtPemasukanPengeluaran",
                                                  "TxtOperator", "LV1"};
        QTest::newRow("cash report") << "EeLaporanKas"
                                     << QStringList{"TxtTanggal1", "TxtTanggal2", "TxtPemasukanPengeluaran",
                                                    "TxtOperator", "LV1"};
        QTest::newRow("cash income") << "FrmKasPemasukan"
                                     << QStringList{"TxtTanggal", "TxtFaktur", "TxtJumlah", "TxtKeterangan",
                                                    "CmdSimpan"};
        QTest::newRow("earlier visits") << "CcTransaksiDetailKunjungan" << QStringList{"LV1", "CmdOk", "LV1"};
        QTest::newRow("record entry")
            << "AaRMInput"
            << QStringList{"TxtFaktur",       "TxtPasienKode", "TxtPasienNama", "TxtAnamnesaNama",
                           "TxtPemeriksaanFisikNama", "TxtPemeriksaanFisikBiaya", "TxtDiagnosisNama",
                           "TxtDiagnosisBiaya", "TxtTindakanNama", "TxtTindakanBiaya", "TxtLayananTambahanNama",
                           "TxtLayananTambahanBiaya", "TxtCatatan", "TxtTotalBiaya", "TxtTanggal", "CmdFoto1",
                           "CmdFoto2", "CmdFoto3", "CmdFoto4", "CmdSimpan", "CmdKeluar", "TxtFaktur"};
        QTest::newRow("password")
            << "FrmPassword"
            << QStringList{"TxtPasswordLama", "TxtPasswordBaru1", "TxtPasswordBaru2", "TxtNama", "CmdRubah",
                           "CmdBatal", "CmdKeluar", "TxtPasswordLama"};
        QTest::newRow("visit report") << "EeLaporanTransaksi"
                                      << QStringList{"TxtTanggal1", "TxtTanggal2", "TxtOperator", "LV1", "CmdCetak",
                                                     "CmdKeluar"};
    }
    void jalurTab()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, urutan);
        periksaUrutan(hasil_, nama, urutan);
    }

    // The lists whose rows the walk checked after Tab: the desk's waiting list, a list window
    // and the visit report.
    void daftarBerbarisDitemui()
    {
        const struct {
            const char* jendela;
            const char* daftar;
        } kasus[] = {{"CcRegistrasi", "LV1"}, {"AaPasien", "LV1"}, {"EeLaporanTransaksi", "LV1"}};
        for (const auto& k : kasus)
            QVERIFY2(hasil_.value(QString::fromLatin1(k.jendela)).daftarBerbaris.contains(QString::fromLatin1(k.daftar)),
                     k.jendela);
    }

    void kontrolDitemui()
    {
        QFETCH(QString, nama);
        QFETCH(QStringList, tanggal);
        QFETCH(QStringList, daftar);
        QFETCH(QStringList, banyak);
        QFETCH(QStringList, pilihan);
        QVERIFY2(hasil_.contains(nama), qPrintable(nama));
        const Hasil& h = hasil_[nama];
        for (const QString& n : tanggal)
            QVERIFY2(h.tanggal.contains(n), qPrintable(n));
        for (const QString& n : daftar)
            QVERIFY2(h.daftar.contains(n), qPrintable(n));
        for (const QString& n : banyak)
            QVERIFY2(h.banyak.contains(n), qPrintable(n));
        for (const QString& n : pilihan)
            QVERIFY2(h.pilihan.contains(n), qPrintable(n));
        QVERIFY(h.kotakAlt > 0 || (tanggal.isEmpty() && banyak.isEmpty() && pilihan.isEmpty()));
    }
};

QTEST_MAIN(TestPapanKetik)
#include "test_papanketik.moc"
