/*
 * The entry dialog shared by the catalogue lists builds its fields from the Katalog values, fills
 * them from a row, checks them and saves them. The diagnosis catalogue adds a Keterangan box and
 * an editable Kategori drop-down, and its dialog is taller. CmdSimpan saves a new row with an
 * INSERT. CmdSimpanEdit updates the row whose code is kunci_, inside a transaction. nilaiKolom
 * yields values in the order both SQL statements name their columns, so the three must change
 * together. Each failure goes to laporGagal, and each success goes to berhasil.
 */
#include "catalogues/kataloginput.h"

#include "controls/colors.h"
#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "patients/simpanmaster.h"
#include "patients/tombolkunci.h"
#include "platform/services.h"
#include "shell/tema.h"
#include "platform/jendela.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>

namespace kliniva::catalogues {

using patients::px;

namespace {

QFont fontOf(const char* name, double size, bool bold = false)
{
    QFont f{QString::fromLatin1(name)};
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}

// Normalising first keeps a stored CR LF from becoming CR CR LF. For example, "a\r\nb" becomes
// "a\nb" and then "a\r\nb", and a lone "a\nb" also ends as "a\r\nb".
QString teksMultibaris(const QPlainTextEdit* box)
{
    // The box keeps line breaks as LF; the row keeps them as typed on the desktop.
    QString t = box->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// This is the reverse of teksMultibaris, so a stored CR LF shows as one line break rather than
// leaving a stray CR in the box.
void isiMultibaris(QPlainTextEdit* box, const QString& t)
{
    QString s = t;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setPlainText(s);
}

} // namespace

AaKatalogInput::AaKatalogInput(const Katalog& k, patients::JendelaMaster* daftar)
    : patients::DialogEntriMaster(daftar)
    , k_(k)
{
    setObjectName(k.namaInput);
    platform::aturJudul(this, QString());
    setAttribute(Qt::WA_DeleteOnClose);

    const bool dx = k.diagnosis();
    // Left edge of the fields, and where the labels stand.
    const int kiri = dx ? 1320 : 1200;
    const int kiriLabel = dx ? 240 : 300;
    setFixedSize(px(dx ? 8190 : 8085), px(dx ? 5235 : 3360));

    const QFont labelFont = fontOf("Arial", 9.75);
    const QFont fieldFont = fontOf("MS Sans Serif", 9.75);
    auto label = [&](const char* nama, const QString& teks, int top) {
        auto* l = new QLabel(teks, this);
        l->setObjectName(QString::fromLatin1(nama));
        l->setFont(labelFont);
        l->setStyleSheet(QStringLiteral("background: transparent;"));
        l->move(px(kiriLabel), px(top));
        l->adjustSize();
        return l;
    };
    auto line = [&](const char* nama, int top) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fieldFont);
        e->setMaxLength(core::kTextLimit);
        e->setGeometry(px(kiri), px(top), px(1920), px(360));
        return e;
    };
    auto multi = [&](const char* nama, int top) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(nama));
        e->setFont(fieldFont);
        e->setTabChangesFocus(true);
        e->setGeometry(px(kiri), px(top), px(6600), px(1035));
        return e;
    };

    if (dx) {
        label("Label8", QStringLiteral("Kode"), 360);
        TxtKode = line("TxtKode", 360);
        label("Label1", QStringLiteral("Nama"), 840);
        TxtNama = multi("TxtNama", 840);
        label("Label2", QStringLiteral("Keterangan"), 1920);
        TxtKeterangan = multi("TxtKeterangan", 1920);
        label("Label3", QStringLiteral("Kategori"), 3120);
        TxtKategori = new QComboBox(this);
        TxtKategori->setObjectName(QStringLiteral("TxtKategori"));
        TxtKategori->setFont(fieldFont);
        TxtKategori->setEditable(true);
        // Typed text is never added as an entry, so the list holds only the categories read by
        // TampilkanKategori.
        TxtKategori->setInsertPolicy(QComboBox::NoInsert);
        TxtKategori->lineEdit()->setMaxLength(core::kTextLimit);
        TxtKategori->setGeometry(px(kiri), px(3120), px(1935), px(315));
        label("Label4", QStringLiteral("Biaya"), 3600);
        TxtBiaya = line("TxtBiaya", 3600);
        // These are the heights of the two red lines that paintEvent draws, with garisKanan_ as
        // their right end. The buttons at atasTombol sit between them: 4320 lies between 4200 and
        // 4800, and 2640 lies between 2520 and 3120.
        garis_[0] = 4200;
        garis_[1] = 4800;
        garisKanan_ = 7920;
    } else {
        label("Label8", QStringLiteral("Kode"), 240);
        TxtKode = line("TxtKode", 240);
        label("Label1", QStringLiteral("Deskripsi"), 720);
        TxtNama = multi("TxtNama", 720);
        label("Label2", QStringLiteral("Biaya"), 1920);
        TxtBiaya = line("TxtBiaya", 1920);
        garis_[0] = 2520;
        garis_[1] = 3120;
        garisKanan_ = 7800;
    }
    // This overrides the fieldFont that line() set, so only the code shows bold.
    TxtKode->setFont(fontOf("MS Sans Serif", 9.75, true));

    const int atasTombol = dx ? 4320 : 2640;
    auto tombol = [&](const char* nama, const QString& teks, int left) {
        auto* b = new controls::TombolKilau(teks, this);
        b->setObjectName(QString::fromLatin1(nama));
        b->setFont(fontOf("Tahoma", 9));
        b->setGeometry(px(left), px(atasTombol), px(1215), px(375));
        // Only the plain fee catalogues get these blue colours; the diagnosis buttons keep the
        // control's own look.
        if (!dx) {
            b->setColorButtonHover(controls::rgbNumber(144, 192, 255));
            b->setColorButtonUp(controls::rgbNumber(80, 153, 233));
            b->setColorButtonDown(controls::rgbNumber(80, 153, 233));
            b->setColorBright(controls::rgbNumber(176, 237, 255));
            b->setBorderBrightness(0);
            b->setColorScheme(0);
        }
        return b;
    };
    // Both save buttons stand at the same place, kiri.
    CmdSimpanEdit = tombol("CmdSimpanEdit", QStringLiteral("&Simpan"), kiri);
    CmdSimpan = tombol("CmdSimpan", QStringLiteral("&Simpan"), kiri);
    CmdKeluar = tombol("CmdKeluar", QStringLiteral("&Keluar"), 6480);
    connect(CmdSimpan, &controls::TombolKilau::Click, this, [this] { simpanTambah(); });
    connect(CmdSimpanEdit, &controls::TombolKilau::Click, this, [this] { simpanEdit(); });
    connect(CmdKeluar, &controls::TombolKilau::Click, this, [this] { close(); });

    // The watcher's callback hands each letter to tekanKunci and returns its answer.
    new patients::PengamatKunci(this, [this](int huruf) { return tekanKunci(huruf); });

    QList<QWidget*> urutan{TxtKode, TxtNama};
    if (dx)
        urutan << TxtKeterangan << TxtKategori;
    urutan << TxtBiaya << CmdSimpanEdit << CmdSimpan << CmdKeluar;
    // Each control is linked to the one before it, so Tab runs Kode, Nama, [Keterangan, Kategori,]
    // Biaya, then the three buttons.
    for (int i = 1; i < urutan.size(); ++i)
        setTabOrder(urutan.at(i - 1), urutan.at(i));

    // Loading.
    try {
        core::BukaKoneksi();
    } catch (...) {
        // Surfaces as a failed write at the next save.
    }
    if (dx)
        TampilkanKategori();
    shell::TerapkanTemaForm(this, shell::JenisTema::Input);
    // The dialog is centred on the primary screen; without a screen it keeps its position.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    TxtKode->setFocus();
}

void AaKatalogInput::TampilkanKategori()
{
    // Only the diagnosis form creates the drop-down; the other forms return here.
    if (!TxtKategori)
        return;
    // clear() also empties the edit text, so the text already typed is kept and put back after the
    // refill.
    const QString teks = TxtKategori->currentText();
    TxtKategori->clear();
    try {
        core::TeksSQL = QStringLiteral("SELECT DISTINCT Kategori FROM %1").arg(k_.tabel);
        core::Koneksi().forEach(core::TeksSQL, {}, [this](const QVariantList& row) {
            const QVariant& v = row.value(0);
            if (!v.isNull() && v.isValid())
                TxtKategori->addItem(v.toString());
            return true;
        });
    } catch (...) {
        // The box keeps no entries.
    }
    // With no entry selected, the restored text is not replaced by the first category read.
    TxtKategori->setCurrentIndex(-1);
    TxtKategori->setEditText(teks);
}

// A column that is missing or NULL in row b leaves its field as it was. Biaya is shown through
// selBiaya, not as the raw value.
void AaKatalogInput::isiDariRecord(const core::Rows& rows, int b)
{
    auto teks = [&](const char* kolom, auto&& isi) {
        const QVariant v = rows.value(b, QString::fromLatin1(kolom));
        if (v.isValid() && !v.isNull())
            isi(v);
    };
    teks("Kode", [this](const QVariant& v) { TxtKode->setText(v.toString()); });
    teks("Nama", [this](const QVariant& v) { isiMultibaris(TxtNama, v.toString()); });
    if (TxtKeterangan)
        teks("Keterangan", [this](const QVariant& v) { isiMultibaris(TxtKeterangan, v.toString()); });
    teks("Biaya", [this](const QVariant& v) { TxtBiaya->setText(selBiaya(v)); });
    if (TxtKategori)
        teks("Kategori", [this](const QVariant& v) { TxtKategori->setEditText(v.toString()); });
}

bool AaKatalogInput::periksaIsian()
{
    auto tolak = [](const QString& pesan, QWidget* fokus) {
        QPointer<QWidget> f(fokus);
        // Focus is set now and again when the message closes. The QPointer skips this if the field
        // has been deleted in the meantime.
        platform::messages().show(pesan, platform::StyleOkOnly, QString(), [f](int) {
            if (f)
                f->setFocus();
        });
        if (f)
            f->setFocus();
        return false;
    };
    // The code and the name must each have something left after buangBlank; Biaya and Kategori may
    // stay empty.
    if (buangBlank(TxtKode->text()).isEmpty())
        return tolak(QStringLiteral("     Kode harus diisi    "), TxtKode);
    if (buangBlank(TxtNama->toPlainText()).isEmpty())
        return tolak(QStringLiteral("     Deskripsi harus diisi    "), TxtNama);
    return true;
}

// The diagnosis catalogue gives five values and the others give three, matching the column lists
// in simpanTambah and simpanEdit.
QVariantList AaKatalogInput::nilaiKolom() const
{
    // Kode, Nama[, Keterangan], Biaya[, Kategori]
    QVariantList v{buangBlank(TxtKode->text()), teksMultibaris(TxtNama)};
    if (TxtKeterangan)
        v.append(teksMultibaris(TxtKeterangan));
    v.append(teksBiaya(TxtBiaya->text()));
    if (TxtKategori)
        v.append(TxtKategori->currentText());
    return v;
}

void AaKatalogInput::simpanTambah()
{
    // Nothing is written once selesai_ is set or when the check fails, and a failed write leaves
    // the dialog open for another try.
    if (selesai_ || !periksaIsian())
        return;
    try {
        core::TeksSQL = k_.diagnosis()
            ? QStringLiteral("INSERT INTO %1 (Kode, Nama, Keterangan, Biaya, Kategori) VALUES (?, ?, ?, ?, ?)")
                  .arg(k_.tabel)
            : QStringLiteral("INSERT INTO %1 (Kode, Nama, Biaya) VALUES (?, ?, ?)").arg(k_.tabel);
        core::Koneksi().execute(core::TeksSQL, nilaiKolom());
    } catch (const core::DatabaseError& e) {
        laporGagal(&e, false);
        return;
    } catch (...) {
        laporGagal(nullptr, false);
        return;
    }
    berhasil();
}

void AaKatalogInput::simpanEdit()
{
    if (selesai_ || !periksaIsian())
        return;
    try {
        core::Database& db = core::Koneksi();
        core::Transaction tx(db);
        // The count runs inside the transaction, so the update only goes ahead while the row that
        // was opened still exists under its old code.
        const QVariant ada =
            db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kode = ?").arg(k_.tabel), {kunci_});
        if (ada.toLongLong() == 0) {
            // The transaction is left uncommitted and the method returns before any update.
            laporGagal(nullptr, true);
            return;
        }
        core::TeksSQL = k_.diagnosis()
            ? QStringLiteral("UPDATE %1 SET Kode = ?, Nama = ?, Keterangan = ?, Biaya = ?, Kategori = ? WHERE Kode = ?")
                  .arg(k_.tabel)
            : QStringLiteral("UPDATE %1 SET Kode = ?, Nama = ?, Biaya = ? WHERE Kode = ?").arg(k_.tabel);
        QVariantList v = nilaiKolom();
        // The old key comes last as the WHERE value, so the code itself can change. For example,
        // editing A1 into A2 sends A2 and the other values, then A1.
        v.append(kunci_);
        db.execute(core::TeksSQL, v);
        tx.commit();
    } catch (const core::DatabaseError& e) {
        laporGagal(&e, false);
        return;
    } catch (...) {
        laporGagal(nullptr, false);
        return;
    }
    berhasil();
}

// With tidakDitemukan set, a fixed text says the row is gone. Otherwise the message comes from e,
// which is null for errors that are not database errors.
void AaKatalogInput::laporGagal(const core::DatabaseError* e, bool tidakDitemukan)
{
    if (tidakDitemukan)
        patients::tampilkanGagalSimpan(
            QStringLiteral("Data yang diedit tidak ditemukan lagi (sudah dihapus atau kodenya diubah)."));
    else
        patients::tampilkanGagalSimpan(patients::pesanGagalSimpan(e));
}

void AaKatalogInput::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(QColor(255, 0, 0), 2));
    for (int y : garis_)
        p.drawLine(px(240), px(y), px(garisKanan_), px(y));
}

} // namespace kliniva::catalogues
