#pragma once
// The ribbon's skin pictures, kept as resources of the program under the resource type
// name of their theme ("BLACK", "BLUE", "SILVER") and a numeric id.

#include "controls/pitamenu.h"

#include <QPixmap>
#include <QSize>
#include <QString>

namespace kliniva::controls {

// The resource type name of a theme number ("BLACK" for anything outside 0 to 2).
QString pitaThemeTypeName(int theme);

// Makes the picture of resource `id` of type `type`. On failure returns false and fills
// `error` (number, description, source "<program>.cLoadResPicture"); `picture` is left alone.
// A vector drawing without content (id 142) gives an empty (null) picture. With a valid
// `bagian` only the picture's top-left part of that size is made (smaller where the picture
// is), the same pixels the whole picture has there.
bool pitaLoadSkinPicture(int id, const QString& type, QPixmap& picture, PitaError& error,
                         const QSize& bagian = QSize());

// The resource id of a theme's background picture (0, none, outside 0 to 2).
int pitaBackgroundId(int theme);

// Starts decoding the picture on a thread of its own ahead of its first use, so that the
// decoding overlaps other work (the start-up's opening of the database file).
// pitaLoadSkinPicture then takes the decoded picture once (for the same `bagian`); what it
// gives is unchanged. When no thread can be made, nothing is started: the picture is
// decoded when it is used.
void pitaSiapkanSkin(int id, const QString& type, const QSize& bagian = QSize());

} // namespace kliniva::controls
