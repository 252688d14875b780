#include "core/regional.h"

#include "core/routines.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kliniva::core {

namespace {

std::optional<QLocale> g_userLocale;

const QString kIntl = QStringLiteral("Control Panel\\International");

// The store is a text file, one value per line: key path, value name and text separated by
// tab characters, with backslash escapes for tab, line break and backslash in each field.
QString escape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char('\\') || i + 1 >= s.size()) {
            out += s[i];
            continue;
        }
        const QChar n = s[++i];
        out += n == QLatin1Char('t') ? QLatin1Char('\t')
             : n == QLatin1Char('n') ? QLatin1Char('\n')
             : n == QLatin1Char('r') ? QLatin1Char('\r')
                                     : n;
    }
    return out;
}

std::vector<NilaiRegional> readStore()
{
    std::vector<NilaiRegional> out;
    QFile f(fileRegional());
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        if (parts.size() != 3)
            continue;
        out.push_back({unescape(parts[0]), unescape(parts[1]), unescape(parts[2])});
    }
    return out;
}

bool writeStore(const std::vector<NilaiRegional>& values)
{
    const QString path = fileRegional();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray data;
    for (const NilaiRegional& v : values)
        data += (escape(v.key) + QLatin1Char('\t') + escape(v.name) + QLatin1Char('\t') + escape(v.text)
                 + QLatin1Char('\n'))
                    .toUtf8();
    f.write(data);
    return f.commit();
}

bool sameKey(const NilaiRegional& v, const QString& key, const QString& name)
{
    // Key paths and value names compare without regard to case, as the registry does.
    return v.key.compare(key, Qt::CaseInsensitive) == 0 && v.name.compare(name, Qt::CaseInsensitive) == 0;
}

// Sets one value among the stored ones (every entry of that name, or a new one at the end).
// True when the stored values changed.
bool taruh(std::vector<NilaiRegional>& values, const QString& keyPath, const QString& valueName, const QString& text)
{
    bool found = false;
    bool changed = false;
    for (NilaiRegional& v : values) {
        if (sameKey(v, keyPath, valueName)) {
            changed = changed || v.text != text;
            v.text = text;
            found = true;
        }
    }
    if (!found)
        values.push_back({keyPath, valueName, text});
    return changed || !found;
}

} // namespace

const std::vector<NilaiRegional>& nilaiRegionalInggris()
{
    static const std::vector<NilaiRegional> values = [] {
        const char* const rows[][2] = {
            {"iCountry", "1"},         {"iCurrDigits", "2"},
            {"iCurrency", "0"},        {"iDate", "0"},
            {"iDigits", "2"},          {"iLZero", "1"},
            {"iMeasure", "1"},         {"iNegCurr", "0"},
            {"iTime", "0"},            {"iTLZero", "0"},
            {"Locale", "00000409"},    {"s1159", "AM"},
            {"s2359", "PM"},           {"sCountry", "United States"},
            {"sCurrency", "$"},        {"sDate", "/"},
            {"sDecimal", "."},         {"sLanguage", "ENU"},
            {"sList", ","},            {"sLongDate", "dddd, MMMM dd, yyyy"},
            {"sShortDate", "M/d/yyyy"}, {"sThousand", ","},
            {"sTime", ":"},            {"sTimeFormat", "h:mm:ss tt"},
            {"iTimePrefix", "0"},      {"sMonDecimalSep", "."},
            {"sMonThousandSep", ","},  {"iNegNumber", "1"},
            {"sNativeDigits", "0123456789"}, {"NumShape", "1"},
            {"iCalendarType", "1"},    {"iFirstDayOfWeek", "6"},
            {"iFirstWeekOfYear", "0"}, {"sGrouping", "3;0"},
            {"sMonGrouping", "3;0"},   {"sPositiveSign", ""},
            {"sNegativeSign", "-"},
        };
        std::vector<NilaiRegional> v;
        for (const auto& r : rows)
            v.push_back({kIntl, QString::fromLatin1(r[0]), QString::fromLatin1(r[1])});
        v.push_back({kIntl + QStringLiteral("\\Geo"), QStringLiteral("Nation"), QStringLiteral("244")});
        return v;
    }();
    return values;
}

void aturFormatProses()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

QString fileRegional()
{
    return QDir(folderPengaturanPengguna()).filePath(QStringLiteral("regional.conf"));
}

QLocale localePengguna()
{
    return g_userLocale ? *g_userLocale : QLocale::system();
}

void setLocalePengguna(std::optional<QLocale> locale)
{
    g_userLocale = std::move(locale);
}

QString AmbilInfoLocale(int type)
{
    const QLocale user = localePengguna();
    switch (type) {
    case LOCALE_SENGCOUNTRY:
        return QLocale::territoryToString(user.territory());
    case LOCALE_SENGLANGUAGE:
        return QLocale::languageToString(user.language());
    default:
        return {};
    }
}

void TulisRegistry(int root, const QString& keyPath, const QString& valueName, const QString& text)
{
    if (root != HKEY_CURRENT_USER_ROOT)
        return;
    std::vector<NilaiRegional> values = readStore();
    taruh(values, keyPath, valueName, text);
    writeStore(values); // a failure is ignored; the next value is still tried
}

std::optional<QString> BacaRegistry(int root, const QString& keyPath, const QString& valueName)
{
    if (root != HKEY_CURRENT_USER_ROOT)
        return std::nullopt;
    for (const NilaiRegional& v : readStore())
        if (sameKey(v, keyPath, valueName))
            return v.text;
    return std::nullopt;
}

std::vector<NilaiRegional> isiRegistry()
{
    return readStore();
}

void CekRegionalSetting()
{
    aturFormatProses();
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const QLocale user = localePengguna();
    for (const char* month : months) {
        const QString text = QStringLiteral("01 %1 2010").arg(QLatin1String(month));
        if (user.toDate(text, QStringLiteral("dd MMMM yyyy")).isValid())
            continue;
        platform::messages().show(
            QStringLiteral("Regional Setting Windows Anda terdeteksi bukan default bawaan Windows - English (United "
                           "States). Demi kelancaran, ubahlah settingan Regional Setting ke English (United States)"),
            platform::StyleInformation, QStringLiteral("Pengaturan Regional Setting"), [](int) {
                // Once the operator has read the warning, the regional-settings applet opens.
                // Should it not start, the warning has said what to change, and nothing is
                // read from the applet: the sign-in goes on, the reason in the event log.
                platform::jalankanDiam("CekRegionalSetting", [&] { BukaAppletControlPanel(16); });
            });
        return;
    }
}

void PaksaRegionalInggris()
{
    aturFormatProses();
    if (AmbilInfoLocale(LOCALE_SENGCOUNTRY) == QLatin1String("United States"))
        return;
    // All values at once, and the store written only when one of them differs: the main
    // window loads at every sign-in, and the store holds them already after the first.
    std::vector<NilaiRegional> values = readStore();
    bool changed = false;
    for (const NilaiRegional& v : nilaiRegionalInggris())
        changed = taruh(values, v.key, v.name, v.text) || changed;
    if (changed)
        writeStore(values); // a failure is ignored
}

} // namespace kliniva::core
