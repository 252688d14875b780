#pragma once
// An opener of documents in the desktop's place (xdg-open), for the tests of the spreadsheet
// program's answer: a shell script that notes what it was given and then runs a body of the
// test's choice, whose exit status is the desktop's answer.

#include <QString>
#include <QTemporaryDir>

namespace kliniva::testing {

class PembukaSkrip {
public:
    // `badan`: the script's commands after the note ("exit 0", "exit 3", "sleep 1; exit 0").
    explicit PembukaSkrip(const QString& badan);
    bool ok() const { return ok_; }
    // The script's absolute path.
    QString program() const;
    // What it was given, as "<number of arguments>|<first argument>"; empty until it ran.
    QString diberi() const;

private:
    QTemporaryDir dir_;
    bool ok_ = false;
};

} // namespace kliniva::testing
