#pragma once
// Penata: builds a window's labels, fields and buttons at their design places, given in
// twips, each kind in the face the window gives it; puts a window in the middle of the
// screen; sets the order of Tab.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>
#include <QStringList>
#include <qnamespace.h>

#include <initializer_list>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kliniva::controls {

class LabelNilai;
class TombolKilau;

class Penata {
public:
    // Builds on `induk`.
    explicit Penata(QWidget* induk) : induk_(induk) {}
    // The same faces and limits, building on `induk` (a frame of the window).
    Penata pada(QWidget* induk) const
    {
        Penata p = *this;
        p.induk_ = induk;
        return p;
    }

    // The faces of what is built from then on: labels, fields (one line, several lines,
    // dates and drop-downs) and buttons. Unset, the control keeps the face of its window.
    std::optional<QFont> hurufLabel;
    std::optional<QFont> hurufIsian;
    std::optional<QFont> hurufTombol;
    // The most characters a one-line field or the text of a drop-down takes, counted as its
    // column counts them (batasiKarakter, controls/bataskarakter.h). Unset, the field's own
    // limit holds.
    std::optional<int> batasTeks;
    // Labels that keep the mouse to themselves: a press or drag over them does not reach the
    // window behind (the back-office windows, which follow the mouse over their background).
    bool labelMenahanMouse = false;

    // A label on the window's background, sized to its text, its top left corner at
    // (kiri, atas); its text in `warna` when given. A label shows its text as it is, never
    // as markup: what a window shows of stored or imported data is shown literally.
    QLabel* label(const QString& teks, double kiri, double atas, const QColor& warna = QColor()) const;
    // The same with the name `nama` (the labels a window fills later).
    QLabel* label(const QString& nama, const QString& teks, double kiri, double atas,
                  const QColor& warna = QColor()) const;
    // The same in a box of its own size, the text aligned in it by `rata`.
    QLabel* label(const QString& teks, double kiri, double atas, double lebar, double tinggi, Qt::Alignment rata,
                  const QColor& warna = QColor()) const;
    // A label of a stored value (controls/labelnilai.h) named `nama`, in its place: the value
    // shown from the top left corner, never beyond the box, whole in its tooltip where cut.
    LabelNilai* labelNilai(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                           const QColor& warna = QColor()) const;
    // A one-line field.
    QLineEdit* isian(const QString& nama, double kiri, double atas, double lebar, double tinggi) const;
    // A field of several lines; without `gulung` it never shows scroll bars.
    QPlainTextEdit* isianPanjang(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                                 bool gulung = false) const;
    // A date box ("dd-MM-yyyy", every date from 1601 to 9999, a calendar to pick from) at `awal`.
    QDateEdit* tanggal(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                       const QDate& awal) const;
    // A drop-down of `isi` that also takes a typed text (which is not added to the entries).
    QComboBox* pilihan(const QString& nama, double kiri, double atas, double lebar, double tinggi,
                       const QStringList& isi = {}) const;
    TombolKilau* tombol(const QString& nama, const QString& teks, double kiri, double atas, double lebar,
                        double tinggi) const;

private:
    QLabel* labelBaru(const QString& teks, const QColor& warna) const;
    void gayakan(QLabel* l, const QString& teks, const QColor& warna) const;

    QWidget* induk_;
};

// Puts the window `w` (its frame when it has one) in the middle of the available area of
// its screen.
void keTengahLayar(QWidget* w);

// Tab goes through `urutan` in this order (Shift+Tab back); what Tab reached after the last of
// them before, it still does.
void urutanTab(std::initializer_list<QWidget*> urutan);

} // namespace kliniva::controls
