#pragma once
// Small shared services: the clock's date text, the trimming of typed codes, the
// control-panel applets, and the folder of the per-user settings files.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kliniva::core {

// The text without the blanks (space characters only) at both ends, as typed codes and
// the settings values are trimmed.
QString buangBlank(const QString& teks);

// The Indonesian day name, "dd-MM-yyyy" and "hh:mm", joined by two blanks. The day name
// comes from the process's regional settings (English) and is then translated; a day
// name in another language is left as it is.
QString FormatHariTanggalJam(const QDateTime& value);

// A launch that could not be started.
class AppletError : public std::runtime_error {
public:
    explicit AppletError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

// Opens a control-panel applet or system window by number (0 to 20; others do nothing).
// Applets start through the launcher seam as rundll32 of the system folder; the entries
// that only exist on the original desktop (simulated key strokes, the shell's "Open" of a
// web address) are recorded in aksiPlatformTercatat() and do nothing else.
// Throws AppletError when a command cannot be started.
void BukaAppletControlPanel(int nomor);

// The system folder, without a trailing separator.
QString AmbilFolderSystem();
void setFolderSystem(const QString& folder); // empty restores the default

// What the platform-only entries would have done, in order.
QStringList& aksiPlatformTercatat();

// The command line of an applet number as the table gives it ("rundll32.exe shell32.dll,...");
// empty for the numbers that are no plain command.
QString perintahApplet(int nomor);

// Where the program keeps its per-user settings files: ~/.config/kliniva (the user's
// configuration folder). Tests point it elsewhere; empty restores the default.
QString folderPengaturanPengguna();
void setFolderPengaturanPengguna(const QString& folder);

} // namespace kliniva::core
