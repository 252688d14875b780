#include "platform/services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QWidget>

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
        box->setWindowTitle(title);
        box->setText(text);
        box->setTextFormat(Qt::PlainText);
        switch (icon) {
        case 16: box->setIcon(QMessageBox::Critical); break;
        case 32: box->setIcon(QMessageBox::Question); break;
        case 48: box->setIcon(QMessageBox::Warning); break;
        case 64: box->setIcon(QMessageBox::Information); break;
        default: box->setIcon(QMessageBox::NoIcon); break;
        }
        QPushButton* yes = nullptr;
        QPushButton* no = nullptr;
        QPushButton* ok = nullptr;
        if (buttons == 4) {
            yes = box->addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
            no = box->addButton(QStringLiteral("&No"), QMessageBox::NoRole);
            box->setDefaultButton((style & 0x100) ? no : yes);
            box->setEscapeButton(no);
        } else {
            ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            box->setDefaultButton(ok);
            box->setEscapeButton(ok);
        }
        QObject::connect(box, &QMessageBox::finished, box, [box, yes, answered](int) {
            if (!answered)
                return;
            int answer = AnswerOk;
            if (yes)
                answer = box->clickedButton() == yes ? AnswerYes : AnswerNo;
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
        dlg->setFileMode(QFileDialog::ExistingFile);
        dlg->setAcceptMode(QFileDialog::AcceptOpen);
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
