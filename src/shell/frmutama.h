#pragma once
// FrmUtama: the main window. An MDI frame with the ribbon across its top; the module
// windows open inside it, the home screen always behind them.

#include "shell/frmmuka.h"
#include "shell/frmukeluar.h"
#include "shell/tataletakpita.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;

namespace kliniva::controls {
class PitaMenu;
}

namespace kliniva::shell {

class FrmUtama : public QMainWindow {
    Q_OBJECT
public:
    ~FrmUtama() override;

    // The loaded main window, or nullptr.
    static FrmUtama* instance();
    // Loads the main window when it is not loaded (building its ribbon) and shows it.
    static FrmUtama* tampilkan();
    // Closes the main window with its module windows; TahanTutup decides whether the close
    // is held back for the exit dialog. Nothing happens when it is not loaded.
    static void unload();

    controls::PitaMenu* pita() const { return pita_; }
    QMdiArea* mdi() const { return mdi_; }
    // The ribbon theme's background picture and back colour, for the module windows.
    QPixmap latarPita();
    QColor warnaPita() const;
    // The layout the ribbon was built with.
    const TataLetakPita& tataLetak() const { return tataLetak_; }

    // The home screen (loaded when it is not loaded yet).
    FrmMuka* muka();
    void tampilkanMuka();

    // The ribbon's dispatch.
    void ButtonClick(const QString& id);
    QWidget* bukaModul(const QString& kunci);
    QWidget* modulTerbuka(const QString& kunci) const;
    void tutupModul(QWidget* modul);
    QMdiSubWindow* subJendela(QWidget* modul) const;

    // True while no window modal to this one (a dialog, a message box) holds its input.
    bool menerimaMasukan() const;

    // The open exit dialog, or nullptr.
    FrmUKeluar* dialogKeluar() const { return keluar_; }

    // Dialogs shown over this window (TampilkanDialog).
    void daftarDialog(QWidget* dialog, QWidget* fokusSesudah);
    void aturFokusDialog(QWidget* dialog, QWidget* fokusSesudah);
    void dialogSelesai(QWidget* dialog);
    int jumlahDialog() const { return int(dialog_.size()); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FrmUtama();
    void AturTAB();
    void AturTAB2();
    void bangunPita(const TataLetakPita& t);
    // Brings the dialog or message box that holds this window to the front with the keyboard.
    void kembalikanKeDialog();

    controls::PitaMenu* pita_ = nullptr;
    QMdiArea* mdi_ = nullptr;
    QPointer<QMdiSubWindow> mukaSub_;
    QPointer<FrmMuka> muka_;
    QPointer<FrmUKeluar> keluar_;
    QHash<QString, QPointer<QMdiSubWindow>> modul_;
    TataLetakPita tataLetak_;

    struct DialogTerbuka {
        QPointer<QWidget> dialog;
        QPointer<QWidget> fokus;
    };
    QList<DialogTerbuka> dialog_;
    QPointer<QWidget> fokusSebelum_;
};

} // namespace kliniva::shell
