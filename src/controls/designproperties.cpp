/*
 * Keeps design values in a map keyed by the lower-cased key, with each entry also holding the key
 * as written, so lookups ignore case while keys() returns real spellings; the free readers turn a
 * stored value into a colour, integer or flag.
 */
#include "controls/designproperties.h"

namespace kliniva::controls {

QVariant DesignProperties::read(const QString& key, const QVariant& defaultValue) const
{
    const auto it = values_.constFind(key.toLower());
    return it == values_.constEnd() ? defaultValue : it->value;
}

void DesignProperties::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    // Writing the default removes any earlier entry, so the key then reads back as whatever
    // default the caller passes.
    if (value == defaultValue) {
        values_.remove(key.toLower());
        return;
    }
    values_.insert(key.toLower(), {key, value});
}

bool DesignProperties::contains(const QString& key) const
{
    return values_.contains(key.toLower());
}

void DesignProperties::remove(const QString& key)
{
    values_.remove(key.toLower());
}

QStringList DesignProperties::keys() const
{
    QStringList out;
    for (const Entry& e : values_)
        out << e.key;
    return out;
}

ColorNumber readColor(const DesignProperties& p, const char* key, ColorNumber def)
{
    bool ok = false;
    const QVariant v = p.read(QLatin1String(key), QVariant::fromValue<uint>(def));
    // Reading as a 64-bit number and cutting to 32 bits keeps system colour numbers with the top
    // bit set, such as 0x8000000F.
    const qlonglong n = v.toLongLong(&ok);
    return ok ? ColorNumber(quint32(n)) : def;
}

int readInt(const DesignProperties& p, const char* key, int def)
{
    bool ok = false;
    const int n = p.read(QLatin1String(key), def).toInt(&ok);
    return ok ? n : def;
}

bool readBool(const DesignProperties& p, const char* key, bool def)
{
    return p.read(QLatin1String(key), def).toBool();
}

} // namespace kliniva::controls
