#include "platform/doubles.h"

namespace kliniva::platform::testing {

void FakeMessages::show(const QString& text, int style, const QString& title, Answered answered)
{
    shown.push_back({text, style, title});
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
    Answered a = std::move(pending.front());
    pending.pop_front();
    if (a)
        a(answer);
}

void FakeFileDialogs::open(const OpenRequest& request, Chosen chosen)
{
    requests.push_back(request);
    std::optional<QString> pick;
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
}

} // namespace kliniva::platform::testing
