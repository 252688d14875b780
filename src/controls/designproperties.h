#pragma once
// Stored design values of the program's own controls: a record of named values whose keys
// compare without regard to case. A value equal to its default is not written, and a
// missing key reads as its default.

#include "controls/colors.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kliniva::controls {

class DesignProperties {
public:
    QVariant read(const QString& key, const QVariant& defaultValue) const;
    // Writes `value`, or removes the key when the value equals its default.
    void write(const QString& key, const QVariant& value, const QVariant& defaultValue);
    bool contains(const QString& key) const;
    void remove(const QString& key);
    // Keys as first written, in no particular order.
    QStringList keys() const;
    bool isEmpty() const { return values_.isEmpty(); }

private:
    struct Entry {
        QString key;
        QVariant value;
    };
    QMap<QString, Entry> values_; // by lower-cased key
};

// Typed reads of a stored design value: a missing key, or a value that is not of that kind,
// reads as `def`.
ColorNumber readColor(const DesignProperties& p, const char* key, ColorNumber def);
int readInt(const DesignProperties& p, const char* key, int def);
bool readBool(const DesignProperties& p, const char* key, bool def);

} // namespace kliniva::controls
