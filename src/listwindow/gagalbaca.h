#pragma once
// A list, a picker, a report or a history whose rows cannot be read says so: an empty list
// after a failed read would look like a practice without data. The operator is told once for
// each opening of the window; the database's own text goes to the event log only.

#include <QString>

#include <utility>

class QObject;

namespace kliniva::listwindow {

// What the operator reads: that the data could not be read, why (in the program's words),
// and that what the window shows is not the database's content.
QString pesanGagalBaca(const QString& alasan);

// The reason of the exception being handled, in the program's words; writes the whole
// reason (the database's own text included) to the event log under `tempat`. Call only
// inside a catch block.
QString alasanGagalBaca(const char* tempat);

// Shows pesanGagalBaca(alasan) (exclamation, titled "Data Tidak Dapat Dibaca") unless it
// has been shown already while the window of `pemilik` lives (the window itself, or the
// nearest widget above a list model). Without `pemilik` it is shown every time.
void beritahuGagalBaca(QObject* pemilik, const QString& alasan);

// Runs a read of the rows of `pemilik`'s window. A failure is written to the event log
// under `tempat` and told as beritahuGagalBaca says; false then.
template <typename F>
bool bacaAtauBeritahu(QObject* pemilik, const char* tempat, F&& baca)
{
    QString alasan;
    try {
        std::forward<F>(baca)();
        return true;
    } catch (...) {
        alasan = alasanGagalBaca(tempat);
    }
    beritahuGagalBaca(pemilik, alasan);
    return false;
}

} // namespace kliniva::listwindow
