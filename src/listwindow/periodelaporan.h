#pragma once
// PeriodeLaporan: what the windows that list a period share (the visit report, the cash book
// and the cash report). The two date pickers `TxtTanggal1` and `TxtTanggal2`; the text boxes
// `TxtTgl1` and `TxtTgl2` that keep their dates as long texts ("dd MMMM yyyy") for the
// printouts; the timer `Timer1` that copies the dates into them; the operator box
// `TxtOperator`; and the window's refill when a date or the operator's text changes and at
// every activation. A refill that a box's change starts (isiDariKotak) follows the rule of the
// reads at a key: on a held file one wait and one message for the keys typed meanwhile.
//
// A date text lies either over its picker (it shows, the picker's drop-down button left free)
// or under it (hidden). Neither is a stop of Tab, and what is typed into one filters nothing.
// A picker that its text lies over comes up over the text while the operator types a date into
// it (entered by Tab or Shift+Tab, or a key pressed in it), so what is typed shows; when the
// focus leaves the picker its text, renewed, lies over it again. A mouse on the drop-down
// button leaves the text over the picker.

#include <QDate>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimer;
class QWidget;

namespace kliniva::controls {
class Penata;
}

namespace kliniva::listwindow {

class PeriodeLaporan final : public QObject {
    Q_OBJECT
public:
    // Where the dates lie in their frame, in twips.
    struct Letak {
        int kiri = 0;             // pickers and texts
        int atas1 = 0;            // the start date's row
        int atas2 = 0;            // the end date's row
        int lebarPemilih = 0;
        int lebarTeks = 0;
        bool teksDiAtas = false;  // the texts lie over the pickers (else under them)
        std::optional<QFont> hurufTeks; // unset: the window's face
    };

    // For `jendela`: `isi` refills it from the dates and the operator's text; `aktivasi` runs at
    // each activation (unset: `isi`).
    PeriodeLaporan(QWidget* jendela, std::function<void()> isi, std::function<void()> aktivasi = {});

    // The pickers ("M/d/yyyy", with their calendars, 375 twips high, on today) and their texts
    // in `bingkai`, in the order the window shows them.
    void bangunTanggal(QWidget* bingkai, const Letak& letak);
    // The operator box, built by `penata`, holding `isi`.
    QComboBox* bangunOperator(const controls::Penata& penata, double kiri, double atas, double lebar, double tinggi,
                              const QStringList& isi = {});
    // The operator box: "SEMUA", then the name of every operator in the order they are read, and
    // the text "SEMUA". A failed read leaves "SEMUA" alone and is told as core/gagalbaca.h
    // says (the engine's text in the event log under `tempat`).
    void isiOperator(const char* tempat);

    // The two dates, and their texts at once; no refill.
    void aturTanggal(const QDate& mulai, const QDate& sampai);
    // From now on: a new date or a change of the operator's text refills (with `isiSaatKlik`,
    // a click on a picker too), the texts follow the dates every `selang` ms, and each
    // activation of the window runs `aktivasi`.
    void ikuti(int selang, bool isiSaatKlik);
    // An entry picked from the operator box: the box shows it, the window refills and the focus
    // goes to `tujuan`.
    void operatorDipilih(int indeks, QWidget* tujuan);
    // A box of the window changed (a key typed, an entry picked, a date stepped): the window
    // refills, a file that another program holds waited for once for the keys typed meanwhile
    // and told after them (core/ketikansibuk.h). Nothing once the window is closing.
    void isiDariKotak();
    // The window is closing: no more ticks and no refill.
    void berhenti();
    // A tick of the timer: the texts take the pickers' dates.
    void salinTanggal();

    // "dd MMMM yyyy" with the English month name.
    static QString tanggalPanjang(const QDate& tanggal);

    QDateEdit* TxtTanggal1() const { return tanggal_[0]; }
    QDateEdit* TxtTanggal2() const { return tanggal_[1]; }
    QLineEdit* TxtTgl1() const { return teks_[0]; }
    QLineEdit* TxtTgl2() const { return teks_[1]; }
    QComboBox* TxtOperator() const { return operator_; }
    QTimer* Timer1() const { return timer_; }

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    // Picker `i` over its text (while typing) or its text over it.
    void pemilihDiAtas(int i, bool diAtas);

    QWidget* jendela_;
    std::function<void()> isi_;
    std::function<void()> aktivasi_;
    QDateEdit* tanggal_[2] = {};
    QLineEdit* teks_[2] = {};
    QComboBox* operator_ = nullptr;
    QTimer* timer_ = nullptr;
    bool teksDiAtas_ = false;
    bool isiSaatKlik_ = false;
    bool mengikuti_ = false;
    bool berhenti_ = false;
};

} // namespace kliniva::listwindow
