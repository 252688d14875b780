#pragma once
// The two ribbon layouts of the main window, as tables built from the operator's rights.

#include "shell/hakakses.h"

#include <QList>
#include <QPixmap>
#include <QString>

namespace kliniva::shell {

struct TabPita {
    QString id;
    QString judul;
};

struct GrupPita {
    QString id;
    QString tab;
};

struct TombolPita {
    QString kunci;
    QString grup;
    QString judul;
    int gambar = 0;
};

struct TataLetakPita {
    QList<TabPita> tab;
    QList<GrupPita> grup;
    QList<TombolPita> tombol;
};

// The clinical layout: its tabs, groups and the buttons the rights grant.
TataLetakPita tataLetakKlinis(const HakOperator& hak);
// The second layout for an edition key.
TataLetakPita tataLetakKedua(const HakOperator& hak, const QString& jenisEdisi);
// The text of the "about" button of the second layout.
QString teksTentang();

// The ribbon's 41 pictures, numbered from 1 (element n - 1).
QList<QPixmap> gambarPita();

} // namespace kliniva::shell
