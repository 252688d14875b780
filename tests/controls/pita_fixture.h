/*
 * Gives the ribbon tests a text measurer with fixed sizes for each font, so expected layouts can
 * be worked out by hand. It also fills a PitaMenu with 41 pictures, three tabs, four groups and
 * twelve buttons, the way the main window does. fillMainWindow sets the picture list before any
 * button names a picture by number.
 */
#pragma once
// Shared by the ribbon tests: a fixed-width text measurer and the main window's filling.

#include "controls/pitamenu.h"

#include <QPixmap>

namespace pitatest {

// Tab and group captions: 105 twips a character, lines 240 high.
// Button captions: 90 twips a character, lines 180 high.
class FixedMeasurer : public kliniva::controls::PitaTextMeasurer {
public:
    // Width is the caption's length in QString units times 90 for the Button font and 105 for any
    // other font. For example, "PASIEN" gives 6 × 90 = 540 as a button and 630 as a tab caption.
    double lineWidth(const QString& line, kliniva::controls::PitaFont font) const override
    {
        return line.size() * (font == kliniva::controls::PitaFont::Button ? 90.0 : 105.0);
    }
    // The height depends only on the font, never on the text, so a caption of several lines is as
    // tall as its line count times this value.
    double lineHeight(kliniva::controls::PitaFont font) const override
    {
        return font == kliniva::controls::PitaFont::Button ? 180.0 : 240.0;
    }
};

// Each of the 41 pixmaps gets a red value of i × 5, from 5 to 205, so no two pictures have the
// same colour.
inline kliniva::controls::PitaImageList icons32()
{
    kliniva::controls::PitaImageList list;
    for (int i = 1; i <= 41; ++i) {
        QPixmap p(32, 32);
        p.fill(QColor(i * 5, 100, 200));
        list.append(p);
    }
    return list;
}

// The main window's filling for an operator who holds every right.
inline void fillMainWindow(kliniva::controls::PitaMenu& ribbon)
{
    // Pictures go in first because the buttons below refer to them by number.
    ribbon.setImageList(icons32());
    ribbon.setButtonCenter(false);
    ribbon.AddTab(QStringLiteral("1"), QStringLiteral(" TRANSAKSI "));
    ribbon.AddTab(QStringLiteral("2"), QStringLiteral("  MASTER   "));
    ribbon.AddTab(QStringLiteral("3"), QStringLiteral("REGISTRASI"));
    // The groups' ids and captions are the same digits. Buttons use groups 1 to 3, and group 4
    // gets none.
    for (const char* id : {"1", "2", "3", "4"})
        ribbon.AddCat(QString::fromLatin1(id), QString::fromLatin1(id), QString(), false);
    // Each row gives a button's id, its group's id, its caption and its picture number. Some
    // captions are padded with spaces as the window stores them.
    const struct {
        const char* id;
        const char* group;
        const char* caption;
        int picture;
    } buttons[] = {
        {"pasien", "2", "   PASIEN   ", 31},          {"pemerikasaanfisik", "2", "PEMERIKSAAN", 32},
        {"diagnosis", "2", "DIAGNOSIS", 33},          {"tindakan", "2", "TINDAKAN", 34},
        {"layanantambahan", "2", "L. TAMBAHAN", 35},  {"registrasi", "3", "REGISTRASI", 28},
        {"transaksilayanan", "1", "  TRANSAKSI  ", 36}, {"rm", "1", " DATA RM ", 41},
        {"historytransaksi", "1", " HISTORY ", 38},   {"laporantransaksi", "1", " LAPORAN ", 37},
        {"password", "2", "PASSWORD", 19},            {"pengaturan", "2", "PENGATURAN", 40},
    };
    // Buttons are added in table order, so buttons in the same group keep this order.
    for (const auto& b : buttons)
        ribbon.AddButton(QString::fromLatin1(b.id), QString::fromLatin1(b.group), QString::fromLatin1(b.caption),
                         b.picture);
}

} // namespace pitatest
