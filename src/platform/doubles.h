#pragma once
// Recording doubles of the platform seams, for tests and tools. They answer
// scripted choices and keep every call for the test to inspect.

#include "platform/secretstore.h"
#include "platform/services.h"

#include <QList>
#include <QMap>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace kliniva::platform::testing {

struct ShownMessage {
    QString text;
    int style = 0;
    QString title;
};

class FakeMessages final : public MessageBoxes {
public:
    void show(const QString& text, int style, const QString& title, Answered answered) override;
    // Answers given in turn; without a scripted one, a box is answered with its default button
    // (OK; Yes for style 36; No for style 308; Cancel for style 305) unless holdAnswers is set.
    std::deque<int> script;
    bool holdAnswers = false;
    std::vector<ShownMessage> shown;
    // With holdAnswers: the callbacks still waiting, oldest first.
    std::deque<Answered> pending;
    void answerPending(int answer);
    QString lastText() const { return shown.empty() ? QString() : shown.back().text; }
};

class FakeFileDialogs final : public FileDialogs {
public:
    void open(const OpenRequest& request, Chosen chosen) override;
    // Each scripted entry is a chosen file; std::nullopt (or an empty script) cancels.
    std::deque<std::optional<QString>> script;
    std::vector<FileDialogs::OpenRequest> requests;
};

class FakeProcess final : public ProcessControl {
public:
    void restartSelf() override { ++restarts; events.push_back(QStringLiteral("restart")); }
    void endNow(int exitCode) override
    {
        ++ends;
        lastExitCode = exitCode;
        events.push_back(QStringLiteral("end"));
    }
    int restarts = 0;
    int ends = 0;
    int lastExitCode = -1;
    QStringList events;
};

class FakeLauncher final : public Launcher {
public:
    bool start(const QString& absolutePath, const QStringList& arguments) override;
    // Records the run; the test then plays the program's part through `runs`.
    void run(const QString& absolutePath, const QStringList& arguments, const QByteArray& input, Output output,
             Finished finished) override;
    QStringList started;            // every path asked for, in order (start and run)
    QStringList failing;            // paths that fail to start
    QList<QStringList> arguments;
    struct Running {
        QByteArray input; // what the program was given on its standard input
        Output output;
        Finished finished;
    };
    std::deque<Running> runs;       // runs not yet ended, oldest first
};

class FakeEventLog final : public EventLog {
public:
    void write(const QString& source, const QString& text) override { entries.push_back({source, text}); }
    std::vector<std::pair<QString, QString>> entries;
};

class FakeClock final : public Clock {
public:
    QDateTime now() const override { return current; }
    QDateTime current = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0));
};

class FakeProgramFolder final : public ProgramFolder {
public:
    FakeProgramFolder();
    QString path() const override { return folder; }
    QString folder;
private:
    std::unique_ptr<QTemporaryDir> temp_;
};

// A secret store in memory; with `available` false it answers like a session without one.
class FakeSecretStore final : public SecretStore {
public:
    void read(const QString& service, const QString& key, Read answered) override;
    void write(const QString& service, const QString& key, const QString& secret, Done answered) override;
    bool available = true;
    QMap<QString, QString> secrets; // "service/key" -> secret
};

// Installs every double for the life of the object and restores the real back ends after.
class ScopedPlatform {
public:
    ScopedPlatform();
    ~ScopedPlatform();
    ScopedPlatform(const ScopedPlatform&) = delete;
    ScopedPlatform& operator=(const ScopedPlatform&) = delete;

    FakeMessages messages;
    FakeFileDialogs files;
    FakeProcess process;
    FakeLauncher launcher;
    FakeEventLog eventLog;
    FakeClock clock;
    FakeProgramFolder folder;
    FakeSecretStore secrets;
};

} // namespace kliniva::platform::testing
