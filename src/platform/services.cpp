/*
 * Provides the real back ends behind the platform seams and the accessors that choose between them
 * and any double set through set...(). Message boxes and file dialogs have two levels: the
 * desktop's implementations, installed by setDesktopDialogs, or else fallbacks that only log or
 * cancel. The file also keeps the process-wide action counter, forwards HeldPress to the one
 * registered holder, and has small helpers for default answers, filters and the time zone.
 */
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <atomic>
#include <memory>
#include <vector>

#include <cstdio>
#include <syslog.h>
#include <unistd.h>

namespace kliniva::platform {

namespace {

// Without a desktop nobody can answer a box: it is written to the event log and stays open.
class NoDesktopMessages final : public MessageBoxes {
public:
    // `answered` is never called, so a caller's continuation after the box never runs. An empty
    // title logs the text alone; otherwise the entry is "title: text".
    void show(const QString& text, int, const QString& title, Answered) override
    {
        eventLog().write(QStringLiteral("kliniva"), title.isEmpty() ? text : title + QStringLiteral(": ") + text);
    }
};

// Without a desktop a file dialog is cancelled at once.
class NoDesktopFileDialogs final : public FileDialogs {
public:
    void open(const OpenRequest& request, Chosen chosen) override
    {
        // Answers at once with the request's own fileName and false, which the cancelled case of
        // Chosen requires.
        if (chosen)
            chosen(request.fileName, false);
    }
};

class RealProcess final : public ProcessControl {
public:
    void restartSelf() override
    {
        const QString self = QCoreApplication::applicationFilePath();
        // An empty path starts nothing; the new process starts in the program's folder.
        if (!self.isEmpty())
            QProcess::startDetached(self, {}, QFileInfo(self).absolutePath());
    }
    void endNow(int exitCode) override
    {
        // `_exit` skips exit handlers and stdio flushing, so every C stream is flushed by hand
        // first.
        std::fflush(nullptr);
        ::_exit(exitCode);
    }
};

class RealLauncher final : public Launcher {
public:
    bool start(const QString& absolutePath, const QStringList& arguments) override
    {
        const QFileInfo fi(absolutePath);
        // A relative path, a folder or a non-executable file is refused before anything starts.
        if (!fi.isAbsolute() || !fi.isFile() || !fi.isExecutable())
            return false;
        return QProcess::startDetached(fi.absoluteFilePath(), arguments, fi.absolutePath());
    }
};

class RealEventLog final : public EventLog {
public:
    void write(const QString& source, const QString& text) override
    {
        const QByteArray ident = source.toUtf8();
        // `openlog` keeps the ident pointer rather than copying it, so `ident` must stay alive
        // until `closelog`.
        openlog(ident.constData(), LOG_PID, LOG_USER);
        syslog(LOG_ERR, "%s", text.toUtf8().constData());
        closelog();
    }
};

class RealClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class RealProgramFolder final : public ProgramFolder {
public:
    QString path() const override
    {
        // Before the application object exists, the current directory is used instead.
        if (QCoreApplication::instance())
            return QCoreApplication::applicationDirPath();
        return QDir::currentPath();
    }
};

NoDesktopMessages noDesktopMessages;
NoDesktopFileDialogs noDesktopFiles;
// Starts on the no-desktop fallbacks until setDesktopDialogs supplies the desktop's own.
MessageBoxes* realMessages = &noDesktopMessages;
FileDialogs* realFiles = &noDesktopFiles;
RealProcess realProcess;
RealLauncher realLauncher;
RealEventLog realEventLog;
RealClock realClock;
RealProgramFolder realFolder;

// A null pointer selects the real back end, which is how set...(nullptr) restores it.
MessageBoxes* curMessages = nullptr;
FileDialogs* curFiles = nullptr;
ProcessControl* curProcess = nullptr;
Launcher* curLauncher = nullptr;
EventLog* curEventLog = nullptr;
Clock* curClock = nullptr;
ProgramFolder* curFolder = nullptr;

// Read by a database's wait on whatever thread it runs.
std::atomic<quint64> actionNumber{1};

} // namespace

int defaultAnswer(int style)
{
    // Each inner list holds the buttons of one style, in order.
    static const std::vector<std::vector<int>> sets{
        {AnswerOk}, {AnswerOk, AnswerCancel}, {3, 4, 5}, {AnswerYes, AnswerNo, AnswerCancel}, {AnswerYes, AnswerNo},
        {4, AnswerCancel}};
    // The low four bits pick the button set, and bits 8 and 9 pick the default button, clamped to
    // the last one. For 308 (0x134): the set is 4 {Yes, No} and the index is 1, giving No (7). For
    // 36: set 4, index 0, giving Yes. A set number of 6 or more falls back to OK only.
    const int buttons = style & 0x0F;
    const std::vector<int>& set = buttons < int(sets.size()) ? sets[size_t(buttons)] : sets[0];
    const size_t index = std::min<size_t>(size_t((style >> 8) & 0x3), set.size() - 1);
    return set[index];
}

QString ProgramFolder::file(const QString& name) const
{
    return QDir(path()).filePath(name);
}

MessageBoxes& messages() { return curMessages ? *curMessages : *realMessages; }
FileDialogs& fileDialogs() { return curFiles ? *curFiles : *realFiles; }
ProcessControl& process() { return curProcess ? *curProcess : realProcess; }
Launcher& launcher() { return curLauncher ? *curLauncher : realLauncher; }
EventLog& eventLog() { return curEventLog ? *curEventLog : realEventLog; }
Clock& clock() { return curClock ? *curClock : realClock; }
ProgramFolder& programFolder() { return curFolder ? *curFolder : realFolder; }

void setDesktopDialogs(MessageBoxes* m, FileDialogs* f)
{
    // Null restores the fallback for that seam, not a test double.
    realMessages = m ? m : &noDesktopMessages;
    realFiles = f ? f : &noDesktopFiles;
}

void setMessages(MessageBoxes* m) { curMessages = m; }
void setFileDialogs(FileDialogs* f) { curFiles = f; }
void setProcess(ProcessControl* p) { curProcess = p; }
void setLauncher(Launcher* l) { curLauncher = l; }
void setEventLog(EventLog* e) { curEventLog = e; }
void setClock(Clock* c) { curClock = c; }

void zonaWaktuSekali()
{
    // The C library and Qt both take ":/etc/localtime" as the system's own zone.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
}
void setProgramFolder(ProgramFolder* f) { curFolder = f; }

quint64 currentAction()
{
    // Relaxed ordering is enough because the counter alone is read, with no other data published
    // through it.
    return actionNumber.load(std::memory_order_relaxed);
}

void beginAction()
{
    actionNumber.fetch_add(1, std::memory_order_relaxed);
}

namespace {
HeldPress::Holder* pressHolder = nullptr;
} // namespace

HeldPress::HeldPress()
{
    // With no holder, held_ stays 0.
    if (pressHolder)
        held_ = pressHolder->hold();
}

HeldPress::~HeldPress()
{
    // The holder may have gone meanwhile (the program ending): then nothing is held.
    if (pressHolder)
        pressHolder->release(held_);
}

void HeldPress::setHolder(Holder* holder)
{
    pressHolder = holder;
}

QString folderProgramAwal()
{
    // Resolves the /proc/self/exe link; if it cannot be read, the path is empty and so is the
    // result.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

QString toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Takes description and pattern pairs; a trailing description without patterns is dropped. For
    // example, "Desc|*.a;*.b" becomes "Desc (*.a *.b)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace kliniva::platform
