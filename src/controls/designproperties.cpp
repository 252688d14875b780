#include "controls/designproperties.h"

namespace kliniva::controls {

QVariant DesignProperties::read(const QString& key, const QVariant& defaultValue) const
{
    const auto it = values_.constFind(key.toLower());
    return it == values_.constEnd() ? defaultValue : it->value;
}

void DesignProperties::write(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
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

} // namespace kliniva::controls
