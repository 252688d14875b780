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
    // No operator is signed in when the window opens; TahanTutup is zeroed here and again in
    // closeMainWindow.
    core::NamaUser.clear();
    core::TahanTutup = 0;
    shell::pasangShell();
    shell::AaaaTheme::muat();
    shell::FrmUtama* u = shell::FrmUtama::tampilkan();
    // Delivers the events that showing the window posted before the test goes on.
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
    // built is captured by reference, so the counter must outlive every build; each call of the
    // factory adds one.
    shell::daftarkanModul(key, [key, &built] {
        ++built;
        auto* w = new QWidget;
        w->setObjectName(key);
        return w;
    });
}

QPoint titikPita(const QString& item)
{
    shell::FrmUtama* u = shell::FrmUtama::instance();
    if (!u)
        return {};
    controls::PitaMenu* pita = u->pita();
    const controls::PitaElements& el = pita->elements();
    using controls::PitaPart;
    // Tabs are searched before buttons; an element counts only when the ribbon's own press lookup
    // at its centre names the item.
    for (PitaPart part : {PitaPart::TabMouse, PitaPart::ButMouse}) {
        for (int e = 0; e <= el.highest(part); ++e) {
            if (!el.exists(part, e))
                continue;
            const QPoint p = pita->elementRect(part, e).center();
            if (pita->pressItemAt(p) == item)
                return p;
        }
    }
    return {};
}

bool clickRibbonButton(const QString& id)
{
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
    // Through the window, as the desktop delivers a click: a window that a box blocks
    // takes none.
    auto click = [u, pita](const QString& item) {
        const QPoint p = titikPita(item);
        if (p.isNull())
            return false;
        // mouseClick on a QWindow takes window coordinates, hence the mapping from the ribbon to
        // u.
        QTest::mouseClick(u->windowHandle(), Qt::LeftButton, {}, pita->mapTo(u, p));
        settle();
        return true;
    };
    return click(QStringLiteral("tab:") + tab) && click(QStringLiteral("tombol:") + id);
}

void closeMainWindow()
{
    core::TahanTutup = 0;
    // Deleted before the login form is unloaded; settle then runs the deferred deletions before
    // the identity values are reset.
    delete shell::FrmUtama::instance();
    shell::FrmLogin::unload();
    settle();
    core::identitas = core::identitasBuild();
}

} // namespace kliniva::testing
