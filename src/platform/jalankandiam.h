#pragma once
// Steps whose failure the operator is not told of. Such a failure goes no further, but it
// leaves a trace in the event log, so support and tests can see why a list stayed empty.

#include <QString>

#include <utility>

namespace kliniva::platform {

// Writes the failure of the step at `tempat` ("Class.routine") to the event log: the
// source "kliniva", the text `tempat`, ": " and the reason.
void catatGagal(const char* tempat, const QString& alasan);

// The reason of the exception being handled; call only inside a catch block.
QString alasanGagal();

// Runs a step whose failure the operator is not told of. A failure (any exception) is
// written to the event log and goes no further. True when the step ran through.
template <typename F>
bool jalankanDiam(const char* tempat, F&& langkah)
{
    try {
        std::forward<F>(langkah)();
        return true;
    } catch (...) {
        catatGagal(tempat, alasanGagal());
        return false;
    }
}

} // namespace kliniva::platform
