/*
 * Runs the "Pengaturan Database" dialog (FrmPengaturanDBHapus) and the maintenance steps behind
 * it: emptying a whole table, copying the database file out, and replacing its content from a
 * chosen copy. A clicked link label goes to hapus, which asks Yes/No, calls kosongkanTabel and
 * then reports success or offers to try again. The backup and restore buttons open a file dialog,
 * then call cadangkanDatabase or pulihkanDatabase, and report the outcome in a message. Every step
 * works on the shared connection from Koneksi(), reopened through BukaKoneksi when needed; restore
 * also reads LokasiDatabase. All answers come back through callbacks, so they can run after the
 * dialog has been closed and deleted.
 */
#include "core/maintenancedialog.h"

#include "controls/tombolkilau.h"
#include "core/connection.h"
#include "core/globals.h"
#include "core/dbfiles.h"
#include "core/serverdialog.h"
#include "core/sqlcipher_database.h"
#include "platform/services.h"
#include "platform/jendela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <cerrno>
#include <cstring>

namespace kliniva::core {

namespace {

// Converts twips to pixels at 15 twips per pixel, truncating: px(6645) is 443 and px(4485) is 299,
// which gives the dialog a size of 443×299.
constexpr int px(int twips)
{
    return twips / 15;
}

// Without setAutoFillBackground a child widget is not painted and shows its parent's colour, so
// the palette colour alone would not appear.
void setBack(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// A zero identity counts as unknown and is never compared, so the check falls back to comparing
// absolute paths; two files both giving 0 are only the same when their paths match.
bool sameFile(const QString& a, const QString& b)
{
    const quint64 ia = SqlCipherDatabase::identityOf(a);
    if (ia != 0 && ia == SqlCipherDatabase::identityOf(b))
        return true;
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The open connection to the database file, opened again when it was closed; nullptr when
// the file does not open.
SqlCipherDatabase* openDatabaseFile()
{
    // The cast gives nullptr when the current connection is not an SqlCipherDatabase. BukaKoneksi
    // is then tried once, and any exception it throws becomes nullptr. A connection that is still
    // not a file, or is still closed, also gives nullptr.
    auto* db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    if (!db || !db->isOpen()) {
        try {
            BukaKoneksi();
        } catch (...) {
            return nullptr;
        }
        db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    }
    return db && db->isOpen() ? db : nullptr;
}

// Used after a restore that changed nothing. A failure to reopen is swallowed, so the caller
// reports success whatever happens here.
void reopenQuietly()
{
    try {
        BukaKoneksi();
    } catch (...) {
        // The next window that loads opens a new connection.
    }
}

} // namespace

// Only move() is called on these labels later and no size is ever set, so adjustSize is what makes
// the clickable area cover the text.
LabelTautan::LabelTautan(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(p);
    setAutoFillBackground(false);
    setCursor(Qt::PointingHandCursor);
    adjustSize();
}

void LabelTautan::mousePressEvent(QMouseEvent* e)
{
    // Remembers whether the press was made with the left button; the release uses this so that a
    // press that started elsewhere and was released here does not count.
    pressed_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

void LabelTautan::mouseReleaseEvent(QMouseEvent* e)
{
    // A click needs a left press and a left release, with the release inside the label; dragging
    // off the label and releasing cancels it. pressed_ is cleared on every release.
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(e);
    if (click)
        emit clicked();
}

const TeksPembersihan& teksPembersihan(Pembersihan p)
{
    // Indexed by the enum's value, so the eight rows must stay in the order of Pembersihan. The
    // table field is put straight into SQL by kosongkanTabel.
    static const TeksPembersihan texts[] = {
        {QStringLiteral("MASTERPASIEN"), QStringLiteral("Hapus seluruh Data PASIEN ?   "),
         QStringLiteral("Proses hapus Data PASIEN berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("TRANSAKSILAYANAN"), QStringLiteral("Hapus seluruh Data TRANSAKSI LAYANAN ?   "),
         QStringLiteral("Proses hapus Data TRANSAKSI LAYANAN berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("MasterDiagnosis"), QStringLiteral("Hapus seluruh Data Diagnosis ?   "),
         QStringLiteral("Proses hapus Data berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("PENDAPATANDENDA"), QStringLiteral("Hapus seluruh Data PENDAPATAN DENDA ?   "),
         QStringLiteral("Proses hapus Data PENDAPATAN DENDA berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("KAS"), QStringLiteral("Hapus seluruh Data KAS ?   "),
         QStringLiteral("Proses hapus Data KAS berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("LOGLOGIN"), QStringLiteral("Hapus seluruh Data LOG LOGIN ?   "),
         QStringLiteral("Proses hapus Data LOG LOGIN berhasil dilaksanakan    "), QStringLiteral("Berhasil")},
        {QStringLiteral("PenjualanDetail"), QStringLiteral("Hapus seluruh Data DETAIL PENJUALAN ?   "),
         QStringLiteral("Proses hapus seluruh Detail PENJUALAN berhasil dilaksanakan    "), QStringLiteral("BERHASIL")},
        {QStringLiteral("Kas"), QStringLiteral("Hapus seluruh Data KAS (Cash Flow) ?   "),
         QStringLiteral("Proses hapus seluruh Data KAS (Cash Flow) berhasil dilaksanakan    "),
         QStringLiteral("Berhasil")},
    };
    // No range check: p must be one of the eight enumerators.
    return texts[int(p)];
}

bool kosongkanTabel(Pembersihan p)
{
    // Any exception, from opening the transaction, from the DELETE or from commit, becomes false.
    // The caller then offers to run the same clearing again.
    try {
        Database& db = Koneksi();
        Transaction t(db);
        // The table name is one of the fixed names above, never typed by the operator.
        db.execute(QStringLiteral("DELETE FROM ") + teksPembersihan(p).table);
        t.commit();
        return true;
    } catch (...) {
        return false;
    }
}

bool cadangkanDatabase(const QString& target, QString* galat)
{
    // Stores the reason, when one is asked for, and returns false, so each refusal below is a
    // single return.
    auto gagal = [galat](const QString& why) {
        if (galat)
            *galat = why;
        return false;
    };
    // A blank name is refused before the database is opened.
    if (target.trimmed().isEmpty())
        return gagal(QStringLiteral("tidak ada nama file tujuan"));
    SqlCipherDatabase* db = openDatabaseFile();
    if (!db)
        return gagal(QStringLiteral("file database tidak bisa dibuka"));
    // A relative target is resolved against the current folder before any check, so the comparison
    // with the database file uses the same absolute form.
    const QFileInfo fi(QDir::current().absoluteFilePath(target));
    // A copy over the database file itself would destroy it.
    if (sameFile(fi.absoluteFilePath(), db->target()))
        return gagal(QStringLiteral("file tujuan adalah file database itu sendiri"));
    // Checked after the same-file test, so a target that names the database file gets that reason
    // even when other checks would also fail.
    if (fi.isDir())
        return gagal(QStringLiteral("tujuan adalah sebuah folder"));
    if (!QFileInfo(fi.absolutePath()).isDir())
        return gagal(QStringLiteral("folder tujuan tidak ada"));
    // Copies that were cut off earlier (the program ended during them) leave their hidden file here.
    removeStaleTempFiles(fi.absolutePath());
    // The temporary name is claimed in the target's own folder, so the later rename stays inside
    // one folder. releaseTempName runs on both paths.
    const QString temp = claimTempName(fi.absolutePath(), fi.fileName());
    bool ok = false;
    QString why;
    try {
        db->exportTo(temp, db->password());
        // ok is true only when the export and the rename both succeed. errno is read right after
        // the failed rename, before anything else can change it.
        ok = renameDurably(temp, fi.absoluteFilePath());
        if (!ok)
            why = QStringLiteral("salinan tidak bisa diberi nama tujuan: ") + QString::fromLocal8Bit(std::strerror(errno));
    } catch (const DatabaseError& e) {
        why = QStringLiteral("salinan gagal dibuat: ") + e.message();
    } catch (...) {
        why = QStringLiteral("salinan gagal dibuat");
    }
    // On any failure the partial copy is removed, so the folder holds either the finished target
    // or what was there before.
    if (!ok)
        QFile::remove(temp);
    releaseTempName(temp);
    return ok ? true : gagal(why);
}

HasilRestore pulihkanDatabase(const QString& source, QString* kept, QString* galat)
{
    auto gagal = [galat](HasilRestore hasil, const QString& why) {
        if (galat)
            *galat = why;
        return hasil;
    };
    // A blank database location or source is Gagal, with no connection touched.
    if (LokasiDatabase.trimmed().isEmpty() || source.trimmed().isEmpty())
        return gagal(HasilRestore::Gagal, QStringLiteral("tidak ada file"));
    const QString live = QFileInfo(LokasiDatabase).absoluteFilePath();
    const QString chosen = QFileInfo(source).absoluteFilePath();
    // Choosing the database file itself changes nothing: the connection is reopened and Berhasil
    // is returned, and kept is left unwritten.
    if (sameFile(chosen, live)) {
        // The database file itself: nothing to replace.
        reopenQuietly();
        return HasilRestore::Berhasil;
    }
    SqlCipherDatabase* db = nullptr;
    try {
        // Only a DatabaseError is caught here. A Busy error, when another desk holds the file,
        // maps to Sibuk and every other kind to Gagal.
        BukaKoneksi();
        db = dynamic_cast<SqlCipherDatabase*>(&Koneksi());
    } catch (const DatabaseError& e) {
        return gagal(e.kind() == DatabaseError::Busy ? HasilRestore::Sibuk : HasilRestore::Gagal,
                     QStringLiteral("file database tidak bisa dibuka: ") + e.message());
    }
    // The reopened connection must be an open file connection on the same file as LokasiDatabase;
    // otherwise the content would be replaced in some other database.
    if (!db || !db->isOpen() || !sameFile(db->target(), live))
        return gagal(HasilRestore::Gagal, QStringLiteral("file database tidak bisa dibuka"));

    // The former content goes into a file of its own beside the database.
    const QString stamp = platform::clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString keep = live + QStringLiteral(".sebelum-restore-") + stamp;
    // Appends -2, -3 and so on until the name is free. If both the stamped name and the name with
    // -2 exist, the kept file gets -3.
    for (int n = 2; QFileInfo::exists(keep); ++n)
        keep = live + QStringLiteral(".sebelum-restore-") + stamp + QStringLiteral("-%1").arg(n);
    try {
        db->replaceContentFrom(chosen, keep);
    } catch (const DatabaseError& e) {
        // OpenFailed means the chosen file would not open as a database, so it is reported as
        // BukanDatabase. Only the default case adds a prefix to the engine's message.
        switch (e.kind()) {
        case DatabaseError::OpenFailed: return gagal(HasilRestore::BukanDatabase, e.message());
        case DatabaseError::Busy: return gagal(HasilRestore::Sibuk, e.message());
        default: return gagal(HasilRestore::Gagal, QStringLiteral("isi database tidak bisa diganti: ") + e.message());
        }
    }
    // kept is written only after a successful replacement.
    if (kept)
        *kept = keep;
    return HasilRestore::Berhasil;
}

FrmPengaturanDBHapus::FrmPengaturanDBHapus(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    // The widget deletes itself when closed, which is why the message callbacks below hold a
    // QPointer or capture nothing that belongs to it.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::aturJudul(this, QString());
    setFixedSize(px(6645), px(4485));
    setBack(this, QColor(224, 224, 224));

    Label1 = new QLabel(QStringLiteral("Pengaturan Database"), this);
    Label1->setFont(QFont(QStringLiteral("MS Sans Serif"), 18));
    Label1->setGeometry(px(120), px(0), px(4215), px(495));

    // Both buttons are created hidden but stay connected, so showing them is enough to enable
    // backup and restore.
    CmdBackup = buatTombol(QString(), this);
    CmdBackup->setGeometry(px(120), px(600), px(1335), px(975));
    CmdBackup->hide();
    Command2 = buatTombol(QString(), this);
    Command2->setGeometry(px(1680), px(600), px(1335), px(975));
    Command2->hide();
    connect(CmdBackup, &controls::TombolKilau::Click, this, &FrmPengaturanDBHapus::FungsiBackUpDatabase);
    connect(Command2, &controls::TombolKilau::Click, this, &FrmPengaturanDBHapus::FungsiRestoreDatabase);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(px(3120), px(600), px(3120), px(2775));
    setBack(Frame1, QColor(192, 192, 192));

    Header = new QLabel(Frame1);
    Header->setGeometry(0, 0, px(3120), px(435));
    Header->setScaledContents(true);
    {
        // The gradient strip is painted once at the header's fixed size, 208×29 pixels, and the
        // pixmap keeps it.
        QPixmap strip(Header->size());
        QPainter painter(&strip);
        QLinearGradient g(0, 0, 0, strip.height());
        g.setColorAt(0, QColor(216, 229, 248));
        g.setColorAt(1, QColor(140, 170, 210));
        painter.fillRect(strip.rect(), g);
        painter.end();
        Header->setPixmap(strip);
    }

    Label5 = new QLabel(QStringLiteral("Clear Database"), Frame1);
    Label5->setFont(QFont(QStringLiteral("Verdana"), 12, QFont::Bold));
    {
        QPalette p = Label5->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 192));
        Label5->setPalette(p);
    }
    Label5->setGeometry(px(120), px(120), px(2295), px(375));

    // Each entry gives the member to fill, the label text, its top in twips, the clearing it
    // starts and whether it is shown. A4 to A6 are built and connected but hidden.
    struct Link {
        LabelTautan** field;
        const char* text;
        int top;
        Pembersihan clearing;
        bool shown;
    };
    const Link links[] = {
        {&A1, "Hapus Data PASIEN", 600, Pembersihan::Pasien, true},
        {&A2, "Hapus Data TRANSAKSI LAYANAN", 960, Pembersihan::TransaksiLayanan, true},
        {&A3, "Hapus Data Diagnosis", 1320, Pembersihan::Diagnosis, true},
        {&A4, "Hapus Data Pendapatan DENDA", 1680, Pembersihan::PendapatanDenda, false},
        {&A5, "Hapus Data KAS", 2040, Pembersihan::Kas, false},
        {&A6, "Hapus Data LogLogin", 2400, Pembersihan::LogLogin, false},
    };
    for (const Link& l : links) {
        auto* label = new LabelTautan(QString::fromLatin1(l.text), Frame1);
        label->move(px(120), px(l.top));
        label->setVisible(l.shown);
        const Pembersihan clearing = l.clearing;
        // The clearing is captured by value, so each label keeps its own table after the loop has
        // moved on.
        connect(label, &LabelTautan::clicked, this, [this, clearing] { hapus(clearing); });
        *l.field = label;
    }

    CmdClose = buatTombol(QStringLiteral("Close"), this);
    CmdClose->setFont(QFont(QStringLiteral("Tahoma"), 9));
    CmdClose->setGeometry(px(2520), px(3840), px(1335), px(495));
    connect(CmdClose, &controls::TombolKilau::Click, this, &QWidget::close);

    // Centres the dialog on the primary screen's free area; with no screen it keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

FrmPengaturanDBHapus::~FrmPengaturanDBHapus() = default;

void FrmPengaturanDBHapus::hapus(Pembersihan p)
{
    const TeksPembersihan& t = teksPembersihan(p);
    // The dialog may be closed, and so deleted, while a message is open; each callback checks self
    // before using it.
    QPointer<FrmPengaturanDBHapus> self(this);
    platform::messages().show(t.question, platform::StyleExclamationYesNoDefaultNo, QStringLiteral("Peringatan"),
                              [self, p](int answer) {
        if (answer != platform::AnswerYes || !self)
            return;
        const TeksPembersihan& texts = teksPembersihan(p);
        // On failure, answering the message calls hapus again, which asks the same Yes/No
        // question, so the operator can repeat until it succeeds or answer No.
        if (kosongkanTabel(p)) {
            platform::messages().show(texts.success, platform::StyleInformation, texts.successTitle);
            return;
        }
        platform::messages().show(
            QStringLiteral("Proses hapus berhasil dikerjakan sebagian (belum selesai seluruhnya), silakan diulangi  "),
            platform::StyleOkOnly, QStringLiteral("Ulangi"), [self, p](int) {
                if (self)
                    self->hapus(p);
            });
    });
}

void FrmPengaturanDBHapus::FungsiBackUpDatabase()
{
    platform::FileDialogs::OpenRequest request;
    request.filter = QStringLiteral("Back up Database|*.mdb");
    // The suggested name is today's date followed by a fixed suffix. The filter string uses the
    // "description|pattern" form that platform::FileDialogs reads.
    request.fileName = platform::clock().now().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-DatabaseDagavi.mdb");
    request.save = true;
    // The callback captures nothing from the dialog, so a backup chosen after the dialog has
    // closed still runs and reports.
    platform::fileDialogs().open(request, [](const QString& fileName, bool accepted) {
        if (!accepted)
            return;
        QString galat;
        if (cadangkanDatabase(fileName, &galat))
            platform::messages().show(QStringLiteral("Database berhasil dibackup"), platform::StyleInformation, QString());
        else
            platform::messages().show(QStringLiteral("Backup belum berhasil dikerjakan\r\n") + galat,
                                      platform::StyleExclamation, QString());
    });
}

void FrmPengaturanDBHapus::FungsiRestoreDatabase()
{
    platform::FileDialogs::OpenRequest request;
    request.filter = QStringLiteral("File Backup (.mdb)|*.mdb");
    // A restore needs three consents in a row: the file, Yes to the warning, then OK to the second
    // prompt. fileName is copied into each nested callback.
    platform::fileDialogs().open(request, [](const QString& fileName, bool accepted) {
        if (!accepted)
            return;
        platform::messages().show(
            QStringLiteral("Anda akan me-Restore file database dari hasil Backup sebelumnya, Database yang ada akan "
                           "dihapus Total dan akan diganti dengan Database back up yang telah Anda pilih, untuk "
                           "melanjutkan tekan YES, untuk membatalkan tekan NO "),
            platform::StyleExclamationYesNoDefaultNo, QStringLiteral("PERINGATAN !!!"), [fileName](int answer) {
                if (answer != platform::AnswerYes)
                    return;
                // OK and Cancel, exclamation icon, Cancel the default.
                constexpr int okCancelDefaultCancel = 1 + 48 + 256;
                platform::messages().show(
                    QStringLiteral("Tekan OK untuk melanjutkan, tekan CANCEL untuk membatalkan   "),
                    okCancelDefaultCancel, QStringLiteral("Konfirmasi Ulang"), [fileName](int again) {
                        if (again != platform::AnswerOk)
                            return;
                        QString galat;
                        // The name of the kept file is not asked for, and the reason text is shown
                        // only in the Gagal case.
                        switch (pulihkanDatabase(fileName, nullptr, &galat)) {
                        case HasilRestore::Berhasil:
                            platform::messages().show(QStringLiteral("Database berhasil di-Restore  "),
                                                      platform::StyleInformation, QStringLiteral("Berhasil"));
                            break;
                        case HasilRestore::BukanDatabase:
                            platform::messages().show(
                                QStringLiteral("File yang dipilih bukan database program ini atau tidak bisa dibuka. "
                                               "Database yang ada tidak diubah."),
                                platform::StyleExclamation, QStringLiteral("Restore Gagal"));
                            break;
                        case HasilRestore::Sibuk:
                            platform::messages().show(
                                QStringLiteral("Database sedang dipakai komputer lain. Database yang ada tidak "
                                               "diubah; ulangi restore sebentar lagi."),
                                platform::StyleExclamation, QStringLiteral("Restore Gagal"));
                            break;
                        case HasilRestore::Gagal:
                            platform::messages().show(
                                QStringLiteral("Restore tidak berhasil. Database yang ada tidak diubah.\r\n") + galat,
                                platform::StyleExclamation, QStringLiteral("Restore Gagal"));
                            break;
                        }
                    });
            });
    });
}

} // namespace kliniva::core
