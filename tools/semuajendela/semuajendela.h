#pragma once
// Every window and dialog of the program, opened one after the other on a small sample
// database with the desktop's seams replaced by recording doubles (no message box, file
// dialog, printer or outside program is really used). Used by the picture tool and by the
// tests that look at all windows at once.

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace kliniva::alat {

class SemuaJendela {
public:
    // Sets up the doubles, the sample database and the program's modules.
    SemuaJendela();
    ~SemuaJendela();
    SemuaJendela(const SemuaJendela&) = delete;
    SemuaJendela& operator=(const SemuaJendela&) = delete;

    // Opens each window in turn and hands it to `lihat` while it is shown: `nama` is the
    // window's name (unique; the two ribbon layouts' main windows and the copies of a
    // shared dialog carry a suffix, and so does an entry dialog opened on a stored row,
    // "_edit"), `jendela` the top-level window that shows it (for a module window: the main
    // window with the module in front). The window is closed after `lihat` returns. Both
    // ribbon layouts are walked.
    void jalankan(const std::function<void(const QString& nama, QWidget* jendela)>& lihat);

    // Lets queued events and deferred deletions run.
    static void proses();

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

} // namespace kliniva::alat
