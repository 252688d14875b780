#include "desktop/desktop.h"
#include "desktop/jendela.h"

#include "desktop/qtprinter.h"
#include "platform/print.h"
#include "platform/services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <vector>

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

} // namespace

void pasangDesktop()
{
    static RealMessageBoxes messages;
    static RealFileDialogs files;
    static QtPrinter printer;
    setDesktopDialogs(&messages, &files);
    setDesktopPrinter(&printer);
}

} // namespace kliniva::platform
