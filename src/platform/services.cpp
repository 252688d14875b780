#include "platform/services.h"

#include "platform/jendela.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <vector>

#include <cstdio>
#include <syslog.h>
#include <unistd.h>

namespace kliniva::platform {

namespace {

QWidget* dialogParent()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* w = QApplication::activeWindow();
    return w;
}

class RealMessageBoxes final : public MessageBoxes {
public:
    void show(const QString& text, int style, const QString& title, Answered answered) override
    {
        const int icon = style & 0x70;
        const int buttons = style & 0x0F;
        auto* box = new QMessageBox(dialogParent());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowTitle(judulJendela(title));
        box->setText(text);
        box->setTextFormat(Qt::PlainText);
        switch (icon) {
        case 16: box->setIcon(QMessageBox::Critical); break;
        case 32: box->setIcon(QMessageBox::Question); break;
        case 48: box->setIcon(QMessageBox::Warning); break;
        case 64: box->setIcon(QMessageBox::Information); break;
        default: box->setIcon(QMessageBox::NoIcon); break;
        }
        // The button set by the low bits, the default button by bits 8 and 9.
        struct Choice {
            const char* text;
            int answer;
            QMessageBox::ButtonRole role;
        };
        static const Choice ok{"OK", AnswerOk, QMessageBox::AcceptRole};
        static const Choice cancel{"Cancel", AnswerCancel, QMessageBox::RejectRole};
        static const Choice abort{"&Abort", 3, QMessageBox::RejectRole};
        static const Choice retry{"&Retry", 4, QMessageBox::AcceptRole};
        static const Choice ignore{"&Ignore", 5, QMessageBox::AcceptRole};
        static const Choice yes{"&Yes", AnswerYes, QMessageBox::YesRole};
        static const Choice no{"&No", AnswerNo, QMessageBox::NoRole};
        std::vector<Choice> choices;
        switch (buttons) {
        case 1: choices = {ok, cancel}; break;
        case 2: choices = {abort, retry, ignore}; break;
        case 3: choices = {yes, no, cancel}; break;
        case 4: choices = {yes, no}; break;
        case 5: choices = {retry, cancel}; break;
        default: choices = {ok}; break;
        }
        auto answers = std::make_shared<std::vector<std::pair<QAbstractButton*, int>>>();
        for (const Choice& c : choices)
            answers->push_back({box->addButton(QString::fromLatin1(c.text), c.role), c.answer});
        const int defaultIndex = std::min<int>((style >> 8) & 0x3, int(choices.size()) - 1);
        box->setDefaultButton(qobject_cast<QPushButton*>((*answers)[size_t(defaultIndex)].first));
        // Esc answers Cancel or No where the box has one, otherwise its only button.
        QAbstractButton* escape = answers->back().first;
        for (const auto& [b, a] : *answers)
            if (a == AnswerCancel || (a == AnswerNo && buttons == 4))
                escape = b;
        box->setEscapeButton(escape);
        QObject::connect(box, &QMessageBox::finished, box, [box, answers, answered](int) {
            if (!answered)
                return;
            int answer = answers->back().second;
            for (const auto& [b, a] : *answers)
                if (box->clickedButton() == b)
                    answer = a;
            answered(answer);
        });
        box->open();
    }
};

class RealFileDialogs final : public FileDialogs {
public:
    void open(const OpenRequest& request, Chosen chosen) override
    {
        auto* dlg = new QFileDialog(dialogParent(), request.title, request.folder, toQtFilter(request.filter));
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dlg->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (!request.fileName.isEmpty())
            dlg->selectFile(request.fileName);
        dlg->setOption(QFileDialog::ReadOnly, false);
        const QString previous = request.fileName;
        auto done = std::make_shared<bool>(false);
        QObject::connect(dlg, &QFileDialog::fileSelected, dlg, [chosen, done](const QString& f) {
            *done = true;
            if (chosen)
                chosen(QDir::toNativeSeparators(f), true);
        });
        QObject::connect(dlg, &QFileDialog::rejected, dlg, [chosen, done, previous] {
            if (!*done && chosen)
                chosen(previous, false);
        });
        dlg->open();
    }
};

class RealProcess final : public ProcessControl {
public:
    void restartSelf() override
    {
        const QString self = QCoreApplication::applicationFilePath();
        if (!self.isEmpty())
            QProcess::startDetached(self, {}, QFileInfo(self).absolutePath());
    }
    void endNow(int exitCode) override
    {
        std::fflush(nullptr);
        ::_exit(exitCode);
    }
};

class RealLauncher final : public Launcher {
public:
    bool start(const QString& absolutePath, const QStringList& arguments) override
    {
        const QFileInfo fi(absolutePath);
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
        if (QCoreApplication::instance())
            return QCoreApplication::applicationDirPath();
        return QDir::currentPath();
    }
};

RealMessageBoxes realMessages;
RealFileDialogs realFiles;
RealProcess realProcess;
RealLauncher realLauncher;
RealEventLog realEventLog;
RealClock realClock;
RealProgramFolder realFolder;

MessageBoxes* curMessages = nullptr;
FileDialogs* curFiles = nullptr;
ProcessControl* curProcess = nullptr;
Launcher* curLauncher = nullptr;
EventLog* curEventLog = nullptr;
Clock* curClock = nullptr;
ProgramFolder* curFolder = nullptr;

} // namespace

int defaultAnswer(int style)
{
    static const std::vector<std::vector<int>> sets{
        {AnswerOk}, {AnswerOk, AnswerCancel}, {3, 4, 5}, {AnswerYes, AnswerNo, AnswerCancel}, {AnswerYes, AnswerNo},
        {4, AnswerCancel}};
    const int buttons = style & 0x0F;
    const std::vector<int>& set = buttons < int(sets.size()) ? sets[size_t(buttons)] : sets[0];
    const size_t index = std::min<size_t>(size_t((style >> 8) & 0x3), set.size() - 1);
    return set[index];
}

QString ProgramFolder::file(const QString& name) const
{
    return QDir(path()).filePath(name);
}

MessageBoxes& messages() { return curMessages ? *curMessages : realMessages; }
FileDialogs& fileDialogs() { return curFiles ? *curFiles : realFiles; }
ProcessControl& process() { return curProcess ? *curProcess : realProcess; }
Launcher& launcher() { return curLauncher ? *curLauncher : realLauncher; }
EventLog& eventLog() { return curEventLog ? *curEventLog : realEventLog; }
Clock& clock() { return curClock ? *curClock : realClock; }
ProgramFolder& programFolder() { return curFolder ? *curFolder : realFolder; }

void setMessages(MessageBoxes* m) { curMessages = m; }
void setFileDialogs(FileDialogs* f) { curFiles = f; }
void setProcess(ProcessControl* p) { curProcess = p; }
void setLauncher(Launcher* l) { curLauncher = l; }
void setEventLog(EventLog* e) { curEventLog = e; }
void setClock(Clock* c) { curClock = c; }
void setProgramFolder(ProgramFolder* f) { curFolder = f; }

QString toQtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return out.join(QStringLiteral(";;"));
}

} // namespace kliniva::platform
