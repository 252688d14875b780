/*
 * Starts an external program asynchronously under the application object and streams its standard
 * output to a callback. It keeps only the last kErrorTail bytes of its error output. A shared done
 * flag lets the finished and start-failure handlers report at most once between them. Input, when
 * given, is written after start and the write channel is then closed; otherwise standard input is
 * the null device.
 */
#include "platform/services.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <memory>

namespace kliniva::platform {

namespace {

// How much of a program's error output is kept for the operator's message.
constexpr qsizetype kErrorTail = 8192;

} // namespace

void Launcher::run(const QString& absolutePath, const QStringList& arguments, const QByteArray& input, Output output,
                   Finished finished)
{
    const QFileInfo fi(absolutePath);
    // A relative, missing or non-executable path, or no application to own the process, answers at
    // once without starting anything.
    if (!fi.isAbsolute() || !fi.isFile() || !fi.isExecutable() || !QCoreApplication::instance()) {
        Ended e;
        e.errors = QStringLiteral("%1 cannot be run").arg(absolutePath);
        finished(e);
        return;
    }
    auto* p = new QProcess(QCoreApplication::instance());
    p->setProgram(fi.absoluteFilePath());
    p->setArguments(arguments);
    if (input.isEmpty())
        p->setStandardInputFile(QProcess::nullDevice());
    auto errors = std::make_shared<QByteArray>();
    auto done = std::make_shared<bool>(false);
    auto readErrors = [p, errors] {
        *errors += p->readAllStandardError();
        // Trimmed on each read, so at most kErrorTail bytes are ever held: 8000 kept plus 500 read
        // leaves the last 8192.
        if (errors->size() > kErrorTail)
            *errors = errors->right(kErrorTail);
    };
    QObject::connect(p, &QProcess::readyReadStandardOutput, p, [p, output] {
        const QByteArray bytes = p->readAllStandardOutput();
        if (!bytes.isEmpty() && output)
            output(bytes);
    });
    QObject::connect(p, &QProcess::readyReadStandardError, p, readErrors);
    QObject::connect(p, &QProcess::finished, p,
                     [p, output, finished, errors, done, readErrors](int code, QProcess::ExitStatus status) {
                         // The done flag, shared with the start-failure handler, keeps finished to
                         // a single call.
                         if (*done)
                             return;
                         *done = true;
                         const QByteArray rest = p->readAllStandardOutput();
                         if (!rest.isEmpty() && output)
                             output(rest);
                         // Drains output and errors still buffered at exit before reporting, so
                         // the callbacks see everything.
                         readErrors();
                         Ended e;
                         e.started = true;
                         e.crashed = status == QProcess::CrashExit;
                         e.exitCode = code;
                         e.errors = QString::fromLocal8Bit(*errors);
                         p->deleteLater();
                         finished(e);
                     });
    QObject::connect(p, &QProcess::errorOccurred, p, [p, finished, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || *done)
            return;
        *done = true;
        Ended e;
        e.errors = p->errorString();
        p->deleteLater();
        finished(e);
    });
    p->start();
    if (!input.isEmpty()) {
        // Written once the program runs, then its input ends.
        p->write(input);
        p->closeWriteChannel();
    }
}

} // namespace kliniva::platform
