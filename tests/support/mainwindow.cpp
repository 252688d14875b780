#include "support/mainwindow.h"

#include "controls/pitamenu.h"
#include "controls/pitamenu_layout.h"
#include "core/globals.h"
#include "shell/aaaatheme.h"
#include "shell/frmlogin.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "shell/shell.h"
#include "support/realdialogs.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace kliniva::testing {

shell::FrmUtama* openMainWindow(bool secondLayout)
{
    core::identitas.Tema = 1;
    core::identitas.JudulProgram = QStringLiteral("KLINIVA (ORV)");
    core::identitas.JenisEdisi = QStringLiteral("kavesta");
    // The back-end of the open connection: the file, unless a fixture put the program on
    // the server.
    if (core::identitas.JenisDatabase != QLatin1String("mysql"))
        core::identitas.JenisDatabase = QStringLiteral("access");
    core::identitas.JenisTampilan = secondLayout ? QStringLiteral("lontarvo") : QStringLiteral("varunesa");
    core::NamaUser.clear();
    core::TahanTutup = 0;
    shell::pasangShell();
    shell::AaaaTheme::muat();
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    settle();
    return u;
}

QWidget* openModule(const QString& key, bool secondLayout)
{
    if (!openMainWindow(secondLayout))
        return nullptr;
    QWidget* w = shell::bukaModul(key);
    settle();
    return w;
}

void registerStandIn(const QString& key, int& built)
{
    shell::daftarkanModul(key, [key, &built] {
        ++built;
        auto* w = new QWidget;
        w->setObjectName(key);
        return w;
    });
}

bool clickRibbonButton(const QString& id)
{
    using controls::PitaPart;
    shell::FrmUtama* u = shell::FrmUtama::instance();
    if (!u)
        return false;
    controls::PitaMenu* pita = u->pita();
    const controls::PitaModel& m = pita->model();
    QString grup;
    for (const controls::PitaButtonRow& b : m.buttons) {
        if (b.id == id)
            grup = b.subCat;
    }
    QString tab;
    for (const controls::PitaCat& c : m.cats) {
        if (c.id == grup)
            tab = c.tab;
    }
    int t = -1;
    for (int i = 0; i < m.tabs.size(); ++i) {
        if (m.tabs.at(i).id == tab)
            t = i;
    }
    if (t < 0)
        return false;
    // Through the window, as the desktop delivers a click: a window that a box blocks
    // takes none.
    QWindow* window = u->windowHandle();
    auto click = [&](const QRect& r) {
        QTest::mouseClick(window, Qt::LeftButton, {}, pita->mapTo(u, r.center()));
        settle();
    };
    click(pita->elementRect(PitaPart::TabMouse, t));
    const controls::PitaElements& el = pita->elements();
    for (int e = 1; e <= el.highest(PitaPart::ButMouse); ++e) {
        const controls::PitaElement& b = el.at(PitaPart::ButMouse, e);
        if (b.visible && b.tag == id) {
            click(pita->elementRect(PitaPart::ButMouse, e));
            return true;
        }
    }
    return false;
}

void closeMainWindow()
{
    core::TahanTutup = 0;
    delete shell::FrmUtama::instance();
    shell::FrmLogin::unload();
    settle();
    core::identitas = core::identitasBuild();
}

} // namespace kliniva::testing
