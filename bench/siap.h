#pragma once
// The end of a window that bench_mulai starts: once the window has been painted, a line
// tells bench_mulai it is on screen and the process ends at once.

#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace kliniva::bench {

// Call from the window's paint event.
inline void siapSetelahDigambar()
{
    QTimer::singleShot(0, [] {
        std::printf("siap\n");
        std::fflush(stdout);
        std::_Exit(0);
    });
}

} // namespace kliniva::bench
