/*
 * The "Pengaturan Database" dialog empties chosen groups of tables and holds hidden backup and
 * restore buttons. Each visible link carries one core::Pembersihan value to hapus. hapus asks
 * first, clears through core::tulisAtauBeritahuSibuk, and reports the result, offering a retry
 * after a partial failure. Backup and restore open a file dialog and then call
 * core::cadangkanDanBeritahu or core::pulihkanDatabase. The window deletes itself on close, so
 * callbacks that outlive it check a QPointer before touching it.
 */
#include "setup/frmpengaturandbhapus.h"

#include "controls/penata.h"
#include "controls/tata.h"
#include "controls/tombolkilau.h"
#include "core/gagaltulis.h"
#include "desktop/jendela.h"
#include "platform/services.h"

#include <QFrame>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>

namespace kliniva::setup {

namespace {

using controls::px;

using controls::aturWarnaLatar;

} // namespace

FrmPengaturanDBHapus::FrmPengaturanDBHapus(QWidget* owner)
    : QWidget(owner, platform::benderaDialog(Qt::Dialog) | Qt::MSWindowsFixedSizeDialogHint)
{
    // "Close" calls close, so the window is deleted then. This is why hapus's callbacks hold a
    // QPointer rather than this.
    setAttribute(Qt::WA_DeleteOnClose);
    platform::aturJudul(this, QString());
    setFixedSize(px(6645), px(4485));
    aturWarnaLatar(this, QColor(224, 224, 224));

    controls::Penata penata(this);
    penata.hurufLabel = QFont(QStringLiteral("MS Sans Serif"), 18);
    Label1 = penata.label(QStringLiteral("Pengaturan Database"), 120, 0, 4215, 495, Qt::AlignLeft | Qt::AlignVCenter);

    // Both buttons are built hidden. Their Click connections below stay in place for any caller
    // that shows them.
    CmdBackup = penata.tombol(QStringLiteral("CmdBackup"), QString(), 120, 600, 1335, 975);
    CmdBackup->hide();
    Command2 = penata.tombol(QStringLiteral("Command2"), QString(), 1680, 600, 1335, 975);
    Command2->hide();
    connect(CmdBackup, &controls::TombolKilau::Click, this, &FrmPengaturanDBHapus::FungsiBackUpDatabase);
    connect(Command2, &controls::TombolKilau::Click, this, &FrmPengaturanDBHapus::FungsiRestoreDatabase);

    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setGeometry(px(3120), px(600), px(3120), px(2775));
    aturWarnaLatar(Frame1, QColor(192, 192, 192));

    Header = new QLabel(Frame1);
    Header->setGeometry(0, 0, px(3120), px(435));
    Header->setScaledContents(true);
    {
        // The gradient is painted once at the label's size. setScaledContents stretches that
        // pixmap if the label is later resized.
        QPixmap strip(Header->size());
        QPainter painter(&strip);
        QLinearGradient g(0, 0, 0, strip.height());
        g.setColorAt(0, QColor(216, 229, 248));
        g.setColorAt(1, QColor(140, 170, 210));
        painter.fillRect(strip.rect(), g);
        painter.end();
        Header->setPixmap(strip);
    }

    controls::Penata diFrame = penata.pada(Frame1);
    diFrame.hurufLabel = QFont(QStringLiteral("Verdana"), 12, QFont::Bold);
    Label5 = diFrame.label(QStringLiteral("Clear Database"), 120, 120, 2295, 375, Qt::AlignLeft | Qt::AlignVCenter,
                           QColor(0, 0, 192));

    struct Link {
        controls::LabelTautan** field;
        const char* text;
        int top;
        core::Pembersihan clearing;
        bool shown;
    };
    // Six links, one per clearing kind, each 360 down from the last. The first three are shown and
    // the last three are created hidden, yet all of them are wired alike.
    const Link links[] = {
        {&A1, "Hapus Data PASIEN", 600, core::Pembersihan::Pasien, true},
        {&A2, "Hapus Data TRANSAKSI LAYANAN", 960, core::Pembersihan::TransaksiLayanan, true},
        {&A3, "Hapus Data Diagnosis", 1320, core::Pembersihan::Diagnosis, true},
        {&A4, "Hapus Data Pendapatan DENDA", 1680, core::Pembersihan::PendapatanDenda, false},
        {&A5, "Hapus Data KAS", 2040, core::Pembersihan::Kas, false},
        {&A6, "Hapus Data LogLogin", 2400, core::Pembersihan::LogLogin, false},
    };
    for (const Link& l : links) {
        auto* label = new controls::LabelTautan(QString::fromLatin1(l.text), Frame1);
        label->move(px(120), px(l.top));
        label->setVisible(l.shown);
        // The kind is copied per link, so each click passes its own value to hapus.
        const core::Pembersihan clearing = l.clearing;
        connect(label, &controls::LabelTautan::clicked, this, [this, clearing] { hapus(clearing); });
        *l.field = label;
    }

    penata.hurufTombol = QFont(QStringLiteral("Tahoma"), 9);
    CmdClose = penata.tombol(QStringLiteral("CmdClose"), QStringLiteral("Close"), 2520, 3840, 1335, 495);
    connect(CmdClose, &controls::TombolKilau::Click, this, &QWidget::close);

    controls::keTengahLayar(this);
}

FrmPengaturanDBHapus::~FrmPengaturanDBHapus() = default;

void FrmPengaturanDBHapus::hapus(core::Pembersihan p)
{
    // The question text is read here. The callback reads the texts again by the value p, because
    // the reference t does not travel into it.
    const core::TeksPembersihan& t = core::teksPembersihan(p);
    QPointer<FrmPengaturanDBHapus> self(this);
    platform::messages().show(t.question, platform::StyleExclamationYesNoDefaultNo, QStringLiteral("Peringatan"),
                              [self, p](int answer) {
        // The default answer is No. Nothing runs if the window was closed while the question was
        // open.
        if (answer != platform::AnswerYes || !self)
            return;
        const core::TeksPembersihan& texts = core::teksPembersihan(p);
        const auto gagal = core::tulisAtauBeritahuSibuk(self, "FrmPengaturanDBHapus.hapus", [p] { core::kosongkanTabel(p); });
        // An empty result means kosongkanTabel finished, so only the success message follows.
        if (!gagal) {
            platform::messages().show(texts.success, platform::StyleInformation, texts.successTitle);
            return;
        }
        // A file that another desk holds is told as busy, once, and nothing more is asked.
        if (gagal->diberitahu)
            return;
        // A partial clearing is reported together with the write failure's details. Its Ok calls
        // hapus again, which starts over from the Yes/No question.
        platform::messages().show(
            core::pesanGagalTulis(
                QStringLiteral("Proses hapus berhasil dikerjakan sebagian (belum selesai seluruhnya), silakan diulangi  "),
                *gagal),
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
    // The suggested name is today's date as four-digit year, month and day joined by hyphens,
    // followed by the fixed suffix. The dialog is a save dialog.
    request.fileName = platform::clock().now().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-DatabaseDagavi.mdb");
    request.save = true;
    // This callback captures nothing from the window, so it still works after the dialog has been
    // closed. A refused dialog does nothing.
    platform::fileDialogs().open(request, [](const QString& fileName, bool accepted) {
        if (!accepted)
            return;
        core::cadangkanDanBeritahu(fileName);
    });
}

void FrmPengaturanDBHapus::FungsiRestoreDatabase()
{
    platform::FileDialogs::OpenRequest request;
    request.filter = QStringLiteral("File Backup (.mdb)|*.mdb");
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
                        // The existing database is replaced only after two confirmations: Yes on
                        // the first, then OK on the second. Each case below reports one result,
                        // and every failure text says the existing database was left unchanged.
                        switch (core::pulihkanDatabase(fileName, nullptr, &galat)) {
                        case core::HasilRestore::Berhasil:
                            platform::messages().show(QStringLiteral("Database berhasil di-Restore  "),
                                                      platform::StyleInformation, QStringLiteral("Berhasil"));
                            break;
                        case core::HasilRestore::BukanDatabase:
                            platform::messages().show(
                                QStringLiteral("File yang dipilih bukan database program ini atau tidak bisa dibuka. "
                                               "Database yang ada tidak diubah."),
                                platform::StyleExclamation, QStringLiteral("Restore Gagal"));
                            break;
                        case core::HasilRestore::Sibuk:
                            // After the wait: told once the keys typed during it have been handed on.
                            core::tampilkanGagal(core::DatabaseError::Busy, [] {
                                platform::messages().show(
                                    QStringLiteral("Database sedang dipakai komputer lain. Database yang ada tidak "
                                                   "diubah; ulangi restore sebentar lagi."),
                                    platform::StyleExclamation, QStringLiteral("Restore Gagal"));
                            });
                            break;
                        // The reason filled into galat is appended on a new line after the fixed
                        // text.
                        case core::HasilRestore::Gagal:
                            platform::messages().show(
                                QStringLiteral("Restore tidak berhasil. Database yang ada tidak diubah.\r\n") + galat,
                                platform::StyleExclamation, QStringLiteral("Restore Gagal"));
                            break;
                        }
                    });
            });
    });
}

} // namespace kliniva::setup
