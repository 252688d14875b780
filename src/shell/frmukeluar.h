#pragma once
// FrmUKeluar: the exit dialog that a close of the main window opens.

#include <QWidget>

class QLabel;

namespace kliniva::controls {
class TombolKilau;
}

namespace kliniva::shell {

class FrmUKeluar : public QWidget {
    Q_OBJECT
public:
    explicit FrmUKeluar(QWidget* parent = nullptr);

    // The outside programs "Ya" starts, in this order, from the program folder.
    static QStringList programLuar();

    void CmdYa_Click();
    void CmDTidak_Click();

    controls::TombolKilau* CmdYa() const { return ya_; }
    controls::TombolKilau* CmDTidak() const { return tidak_; }
    QLabel* Label1() const { return label1_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* label1_;
    controls::TombolKilau* ya_;
    controls::TombolKilau* tidak_;
};

} // namespace kliniva::shell
