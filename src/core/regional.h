#pragma once
// The regional settings the program relies on. The program keeps its own per-user
// store of regional values (a small file in the user's configuration folder); the
// desktop's own locale settings are never touched. Inside the process dates and
// numbers are always formatted as English (United States).

#include <QLocale>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kliniva::core {

// The root of the per-user store (the only root the program writes).
constexpr int HKEY_CURRENT_USER_ROOT = 1;

// Locale information types asked of AmbilInfoLocale.
constexpr int LOCALE_SENGLANGUAGE = 4097;
constexpr int LOCALE_SENGCOUNTRY = 4098;

// One value of the store: key path, value name and text.
struct NilaiRegional {
    QString key;
    QString name;
    QString text;
};

// The 38 values of English (United States), in the order they are written.
const std::vector<NilaiRegional>& nilaiRegionalInggris();

// The process's own formats: English (United States), whatever the desktop uses.
void aturFormatProses();

// The sign-in's check: warns and opens the regional-settings applet when English month
// names do not convert to dates under the user's regional settings. Never throws.
void CekRegionalSetting();

// The main window's forcing: writes the 38 values into the per-user store unless the
// user's locale already names the country "United States".
void PaksaRegionalInggris();

// Writes one text value into the per-user store; failures are ignored.
void TulisRegistry(int root, const QString& keyPath, const QString& valueName, const QString& text);
// Reads one value back; nothing when it was never written.
std::optional<QString> BacaRegistry(int root, const QString& keyPath, const QString& valueName);
// Every stored value in the order it was first written.
std::vector<NilaiRegional> isiRegistry();

// A text of the user's default locale; the empty text for a type the platform does not give.
QString AmbilInfoLocale(int type);

// The file of the per-user store (in the folder of the per-user settings files).
QString fileRegional();

// The user's locale: the desktop's, unless a test puts another one in its place.
QLocale localePengguna();
void setLocalePengguna(std::optional<QLocale> locale);

} // namespace kliniva::core
