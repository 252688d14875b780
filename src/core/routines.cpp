/*
 * Provides small shared services: trimming typed text, the clock's Indonesian date line, opening
 * control-panel applets by number, and the system and per-user settings folders.
 * BukaAppletControlPanel chooses a path by number. Numbers 5 and 6, and a Yes to the
 * missing-component question, only append to the list that aksiPlatformTercatat returns. Number 20
 * first checks for its applet file. Every other number goes through perintahApplet's table to
 * jalankan, which resolves the program against AmbilFolderSystem and starts it through the
 * platform launcher. The two folder values are file-level state set by setFolderSystem and
 * setFolderPengaturanPengguna, and an empty value means the default.
 */
#include "core/routines.h"

#include "platform/services.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace kliniva::core {

namespace {

// Empty means the default folder; only the two setters change these.
QString g_folderSystem;
QString g_folderPengaturan;

// Indexed by applet number. Entries 5 and 6 are null because BukaAppletControlPanel handles them
// before reaching the table, and perintahApplet returns empty for them.
const char* const kAppletCommands[] = {
    "rundll32.exe shell32.dll,Control_RunDLL access.cpl",         // 0
    "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl @1",       // 1
    "rundll32.exe shell32.dll,Control_RunDLL appwiz.cpl,,1",      // 2
    "rundll32.exe shell32.dll,Control_RunDLL desk.cpl,,0",        // 3
    "rundll32.exe shell32.dll,Control_RunDLL themes.cpl,,0",      // 4
    nullptr,                                                      // 5 search for computers
    nullptr,                                                      // 6 search for files
    "rundll32.exe shell32.dll,Control_RunDLL main.cpl @3",        // 7
    "rundll32.exe shell32.dll,Control_RunDLL inetcpl.cpl,,0",     // 8
    "rundll32.exe shell32.dll,Control_RunDLL main.cpl @1",        // 9
    "rundll32.exe shell32.dll,Control_RunDLL modem.cpl",          // 10
    "rundll32.exe shell32.dll,Control_RunDLL main.cpl @0",        // 11
    "rundll32.exe shell32.dll,Control_RunDLL netcpl.cpl",         // 12
    "rundll32.exe shell32.dll,Control_RunDLL password.cpl",       // 13
    "rundll32.exe shell32.dll,Control_RunDLL powercfg.cpl",       // 14
    "rundll32.exe shell32.dll,Control_RunDLL main.cpl @2",        // 15
    "rundll32.exe shell32.dll,Control_RunDLL intl.cpl,,0",        // 16 regional and language settings
    "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl @1",       // 17
    "rundll32.exe shell32.dll,Control_RunDLL sysdm.cpl,,0",       // 18
    "rundll32.exe shell32.dll,Control_RunDLL timedate.cpl",       // 19
};

const QString kTweakUiAddress = QStringLiteral("https://www.microsoft.com/windowsxp/downloads/powertoys/xppowertoys.mspx");

// Starts a table command: its program from the system folder, its words as arguments.
void jalankan(const QString& command)
{
    // Splitting on spaces keeps comma-joined parts together, so "rundll32.exe
    // shell32.dll,Control_RunDLL intl.cpl,,0" gives the program "rundll32.exe" and the arguments
    // "shell32.dll,Control_RunDLL" and "intl.cpl,,0". The command must hold at least one word for
    // takeFirst.
    QStringList words = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString program = QDir(AmbilFolderSystem()).filePath(words.takeFirst());
    if (!platform::launcher().start(program, words))
        throw AppletError(QStringLiteral("Cannot start %1").arg(command));
}

} // namespace

// Only the space character is removed, not tabs or line breaks. For "  AB " awal ends at 2 and
// akhir at 4, giving "AB". An all-space text gives the empty text, because the second loop stops
// at awal.
QString buangBlank(const QString& teks)
{
    qsizetype awal = 0;
    qsizetype akhir = teks.size();
    while (awal < akhir && teks.at(awal) == QLatin1Char(' '))
        ++awal;
    while (akhir > awal && teks.at(akhir - 1) == QLatin1Char(' '))
        --akhir;
    return teks.mid(awal, akhir - awal);
}

QString FormatHariTanggalJam(const QDateTime& value)
{
    static const struct {
        const char* english;
        const char* indonesian;
    } names[] = {
        {"Sunday", "Minggu"},   {"Monday", "Senin"}, {"Tuesday", "Selasa"}, {"Wednesday", "Rabu"},
        {"Thursday", "Kamis"},  {"Friday", "Jumat"}, {"Saturday", "Sabtu"},
    };
    // An invalid value gives four blanks, not the empty text.
    if (!value.isValid())
        return QStringLiteral("    ");
    // The day name comes from the process's default locale. If that locale gives no English name,
    // the loop below finds no match and the name is kept as it is.
    const QLocale regional; // the process's regional settings
    QString day = regional.toString(value, QStringLiteral("dddd"));
    // Both formats are purely numeric, so only the day name needs translating.
    const QString date = value.toString(QStringLiteral("dd-MM-yyyy"));
    const QString time = value.toString(QStringLiteral("HH:mm"));
    for (const auto& n : names) {
        if (day == QLatin1String(n.english)) {
            day = QString::fromLatin1(n.indonesian);
            break;
        }
    }
    // For a Monday at 09:05 the result is "Senin", two blanks, the date, two blanks and "09:05".
    return day + QStringLiteral("  ") + date + QStringLiteral("  ") + time;
}

QString perintahApplet(int nomor)
{
    // Negative numbers, numbers past the table's 20 entries (such as 20 itself, which
    // BukaAppletControlPanel handles), and the null entries all give the empty text.
    if (nomor < 0 || nomor >= int(std::size(kAppletCommands)) || !kAppletCommands[nomor])
        return {};
    return QString::fromLatin1(kAppletCommands[nomor]);
}

void BukaAppletControlPanel(int nomor)
{
    if (nomor == 5) {
        aksiPlatformTercatat() << QStringLiteral("keys: Ctrl down, Windows down, F down, F up, Windows up, Ctrl up");
        return;
    }
    if (nomor == 6) {
        aksiPlatformTercatat() << QStringLiteral("keys: Ctrl up, Windows down, F down, F up, Windows up");
        return;
    }
    if (nomor == 20) {
        const QFileInfo cpl(QDir(AmbilFolderSystem()).filePath(QStringLiteral("tweakui.cpl")));
        // A missing or zero-length file counts as not installed. The answer arrives through the
        // callback, and only Yes records the opening of the download page.
        if (!cpl.isFile() || cpl.size() == 0) {
            platform::messages().show(
                QStringLiteral("It appears that you do not have TweakUI installed on your machine.\r\n"
                               "Would you like to download this component now?"),
                platform::StyleQuestionYesNo, QStringLiteral("Missing Component"), [](int answer) {
                    if (answer == platform::AnswerYes)
                        aksiPlatformTercatat() << QStringLiteral("open: ") + kTweakUiAddress;
                });
            return;
        }
        jalankan(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL tweakui.cpl"));
        return;
    }
    const QString command = perintahApplet(nomor);
    // A number with no command does nothing, so an unknown number never throws.
    if (command.isEmpty())
        return;
    jalankan(command);
}

QString AmbilFolderSystem()
{
    QString folder = g_folderSystem.isEmpty() ? QStringLiteral("/usr/bin") : g_folderSystem;
    // Trailing slashes and backslashes are stripped, but a lone "/" is kept by the size check.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

void setFolderSystem(const QString& folder)
{
    g_folderSystem = folder;
}

QStringList& aksiPlatformTercatat()
{
    // The list is created on first use and lives for the whole process; callers append to it
    // through the returned reference.
    static QStringList recorded;
    return recorded;
}

QString folderPengaturanPengguna()
{
    if (!g_folderPengaturan.isEmpty())
        return g_folderPengaturan;
    // If no writable location is given, the folder falls back to .config under the home folder.
    // The program's own folder name is appended in both cases, but an override from the setter is
    // returned unchanged.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/kliniva");
}

void setFolderPengaturanPengguna(const QString& folder)
{
    g_folderPengaturan = folder;
}

} // namespace kliniva::core
