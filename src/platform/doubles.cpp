/*
 * Recording fakes of the platform seams: each call is kept in public fields for the test, answers
 * come from a script or a default, and ScopedPlatform points every seam at its own fakes for its
 * lifetime. Members are built before the constructor body runs and destroyed after the destructor
 * body, so no seam is left pointing at a fake that is gone.
 */
#include "platform/doubles.h"

namespace kliniva::platform::testing {

void FakeMessages::show(const QString& text, int style, const QString& title, Answered answered)
{
    shown.push_back({text, style, title});
    // A scripted answer wins even with holdAnswers set; a callback is held only when the script is
    // empty.
    int answer = AnswerOk;
    if (!script.empty()) {
        answer = script.front();
        script.pop_front();
    } else if (holdAnswers) {
        pending.push_back(std::move(answered));
        return;
    } else {
        answer = defaultAnswer(style);
    }
    if (answered)
        answered(answer);
}

void FakeMessages::answerPending(int answer)
{
    if (pending.empty())
        return;
    // Taken off the queue before it is called, so a callback that shows another box queues behind
    // the rest.
    Answered a = std::move(pending.front());
    pending.pop_front();
    if (a)
        a(answer);
}

void FakeFileDialogs::open(const OpenRequest& request, Chosen chosen)
{
    requests.push_back(request);
    std::optional<QString> pick;
    // A script entry is used up even when there is no callback; a nullopt entry or an empty script
    // cancels, handing back the proposed file name with false.
    if (!script.empty()) {
        pick = script.front();
        script.pop_front();
    }
    if (!chosen)
        return;
    if (pick)
        chosen(*pick, true);
    else
        chosen(request.fileName, false);
}

bool FakeLauncher::start(const QString& absolutePath, const QStringList& args)
{
    started << absolutePath;
    arguments << args;
    return !failing.contains(absolutePath);
}

void FakeSecretStore::read(const QString& service, const QString& key, Read answered)
{
    const QString k = service + QLatin1Char('/') + key;
    // Availability is checked first, so stored secrets are withheld while the store is
    // unavailable.
    if (!available)
        answered(Result::Unavailable, QString());
    else if (!secrets.contains(k))
        answered(Result::NotFound, QString());
    else
        answered(Result::Ok, secrets.value(k));
}

void FakeSecretStore::write(const QString& service, const QString& key, const QString& secret, Done answered)
{
    if (available)
        secrets.insert(service + QLatin1Char('/') + key, secret);
    answered(available ? Result::Ok : Result::Unavailable);
}

void FakeLauncher::run(const QString& absolutePath, const QStringList& args, const QByteArray& input, Output output,
                       Finished finished)
{
    started << absolutePath;
    arguments << args;
    // A failing path ends at once with an errors text and never enters runs.
    if (failing.contains(absolutePath)) {
        Ended e;
        e.errors = QStringLiteral("cannot be started");
        finished(e);
        return;
    }
    runs.push_back({input, std::move(output), std::move(finished)});
}

FakeProgramFolder::FakeProgramFolder()
    : temp_(std::make_unique<QTemporaryDir>())
{
    folder = temp_->path();
}

ScopedPlatform::ScopedPlatform()
{
    setMessages(&messages);
    setFileDialogs(&files);
    setProcess(&process);
    setLauncher(&launcher);
    setEventLog(&eventLog);
    setClock(&clock);
    setProgramFolder(&folder);
    setSecretStore(&secrets);
}

ScopedPlatform::~ScopedPlatform()
{
    setMessages(nullptr);
    setFileDialogs(nullptr);
    setProcess(nullptr);
    setLauncher(nullptr);
    setEventLog(nullptr);
    setClock(nullptr);
    setProgramFolder(nullptr);
    setSecretStore(nullptr);
}

} // namespace kliniva::platform::testing
