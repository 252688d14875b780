#pragma once
// Seams between the program and the desktop: message boxes, file dialogs, process
// control, outside programs, the event log, the clock and the program folder.
// Every window goes through these, so tests can put recording doubles in their place.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace kliniva::platform {

// Message-box styles by their number: 0 OK only, 36 question with Yes/No,
// 48 exclamation with OK, 64 information with OK, 308 exclamation with Yes/No (No default).
enum MsgStyle : int {
    StyleOkOnly = 0,
    StyleQuestionYesNo = 36,
    StyleExclamation = 48,
    StyleInformation = 64,
    StyleExclamationYesNoDefaultNo = 308,
};

// Answers as numbers, the way callers compare them (3 Abort, 4 Retry, 5 Ignore).
enum Answer : int { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

// The answer of a box's default button (the first button unless bits 8 and 9 choose another).
int defaultAnswer(int style);

class MessageBoxes {
public:
    using Answered = std::function<void(int answer)>;
    virtual ~MessageBoxes() = default;
    // Shows a message box without a nested event loop. The text and the title are
    // shown exactly as given, blanks included. `answered` runs once with the answer;
    // it may run before show() returns (test doubles), so callers do no work after show().
    // The real box shows once the event that asked for it has run to its end, window-modal
    // over the window the operator was in (or, when that one has closed meanwhile, the
    // window it served, up to the main window), and takes the keyboard focus. It stays
    // with a window that outlives it, so its answer always arrives.
    virtual void show(const QString& text, int style, const QString& title, Answered answered = {}) = 0;
};

class FileDialogs {
public:
    struct OpenRequest {
        QString title;
        QString folder;       // initial folder
        QString filter;       // "Description|pattern;pattern|Description|pattern"
        QString fileName;     // the name the dialog held before
        bool hideReadOnly = true;
        bool save = false;    // a Save dialog: the chosen file need not exist
    };
    // accepted is false when the operator cancelled; fileName then is the request's fileName.
    // The real dialog is placed like a message box, and answers once it has closed.
    using Chosen = std::function<void(const QString& fileName, bool accepted)>;
    virtual ~FileDialogs() = default;
    virtual void open(const OpenRequest& request, Chosen chosen) = 0;
};

class ProcessControl {
public:
    virtual ~ProcessControl() = default;
    // Starts this program anew by its own absolute path; a failure is ignored.
    virtual void restartSelf() = 0;
    // Ends the process at once: no window's closing handler runs.
    virtual void endNow(int exitCode = 0) = 0;
};

class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts an outside program by absolute path, without a shell. False when it could not start.
    virtual bool start(const QString& absolutePath, const QStringList& arguments = {}) = 0;

    struct Ended {
        bool started = false; // false: the program could not be started at all
        bool crashed = false;
        int exitCode = -1;
        QString errors;       // the end of what it wrote to its standard error, or why it did not start
    };
    using Output = std::function<void(const QByteArray& bytes)>;
    using Finished = std::function<void(const Ended& ended)>;
    // Runs an outside program by absolute path, without a shell and without waiting for it
    // (no nested event loop): its standard output is handed to `output` piece by piece as
    // it comes, and `finished` runs once when it has ended or could not start. `input` is
    // what the program reads on its standard input, through a pipe that is closed after it
    // (so a secret handed on this way is never written to a file); empty: no input.
    virtual void run(const QString& absolutePath, const QStringList& arguments, const QByteArray& input,
                     Output output, Finished finished);
};

class EventLog {
public:
    virtual ~EventLog() = default;
    virtual void write(const QString& source, const QString& text) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class ProgramFolder {
public:
    virtual ~ProgramFolder() = default;
    // The folder that holds the program file (database.ini, wallpaper.jpg, the settings file).
    virtual QString path() const = 0;
    QString file(const QString& name) const;
};

// The seams in use. Each starts on its real back end; set...(nullptr) restores it.
// The real message boxes and file dialogs are the desktop's (desktop/desktop.h puts them in
// place at the start); until then a message box is written to the event log and left
// unanswered, and a file dialog is cancelled.
MessageBoxes& messages();
FileDialogs& fileDialogs();
ProcessControl& process();
Launcher& launcher();
EventLog& eventLog();
Clock& clock();
ProgramFolder& programFolder();

// The real message boxes and file dialogs; nullptr for either: none (see above).
void setDesktopDialogs(MessageBoxes* m, FileDialogs* f);

void setMessages(MessageBoxes* m);
void setFileDialogs(FileDialogs* f);
void setProcess(ProcessControl* p);
void setLauncher(Launcher* l);
void setEventLog(EventLog* e);
void setClock(Clock* c);
void setProgramFolder(ProgramFolder* f);

// Has the local time zone read once for the whole process (before the application object
// exists). Without TZ set, the C library checks /etc/localtime anew at every conversion of
// a local date and time, which made dates read in bulk (a workbook of 100,000 rows) slow.
// The zone stays the system's; a zone changed while the program runs counts from its next
// start. Nothing changes when TZ is set already.
void zonaWaktuSekali();

// The folder of the running program file, found without the application object (which
// gives the same folder once it exists); empty when it cannot be told.
QString folderProgramAwal();

// The operator's actions, numbered from 1. Each key or mouse button the operator presses in a
// window of the program begins the next one; all the program does until the next press (its
// later turns of the event loop included) belongs to the current one. The desktop counts the
// presses (desktop/desktop.h). A database waits for a file that another program holds once
// per action.
quint64 currentAction();
void beginAction();

// While one lives, a press that repeats the press that began the current action is dropped,
// unread: the same control pressed again (clicked, Enter or Space on it, or its window's
// letter for it). Made for the time a message about the action waits for the keys typed
// during its wait (core::tampilkanSesudahKetikan): a press typed again during the wait
// neither waits a second time nor tells anything of its own, and the operator reads the one
// message. Typing, Tab, Esc and the presses of other controls go on as typed. The desktop
// tells a press from typing and drops the repeats (desktop/tekanan.h); without it nothing is
// dropped.
class HeldPress {
public:
    HeldPress();
    ~HeldPress();
    HeldPress(const HeldPress&) = delete;
    HeldPress& operator=(const HeldPress&) = delete;

    // The desktop's side (one at a time; nullptr: none).
    class Holder {
    public:
        virtual ~Holder() = default;
        // Holds the press that began the current action; the number to release it by.
        virtual quint64 hold() = 0;
        virtual void release(quint64 held) = 0;
    };
    static void setHolder(Holder* holder);

private:
    quint64 held_ = 0;
};

// "Desc|*.a;*.b|Other|*.c" -> "Desc (*.a *.b);;Other (*.c)"
QString toQtFilter(const QString& filter);

} // namespace kliniva::platform
