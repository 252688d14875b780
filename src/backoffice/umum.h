#pragma once
// Pieces shared by the back-office windows: titled panels, printing a surface image, and
// table presence.

#include "controls/tata.h"

#include <QImage>
#include <QLabel>
#include <QList>
#include <QString>

namespace kliniva::backoffice {

using controls::px;

// A borderless panel in `warna` with its header bar (white, then a gradient to `kanan`)
// and its heading (Verdana 12 bold, RGB(0, 0, 192)) at 240, 120.
QWidget* panelBerjudul(QWidget* induk, double kiri, double atas, double lebar, double tinggi, const QString& judul,
                       const QColor& kanan, const QColor& warna);

// Prints a surface image as one page on the printer in use; a failure is told to the operator.
bool cetakPermukaan(const QImage& permukaan, const QString& judul);

// Shows in `keterangan` (a word-wrapped label of its window's size) what the connected
// database lacks of the table a window of the lending layout reads (`kurang`, from that
// table's store), or hides it when nothing is missing. True when the table is complete.
bool periksaTabel(QLabel* keterangan, const QString& kurang);

} // namespace kliniva::backoffice
