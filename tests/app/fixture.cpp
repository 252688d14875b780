#include "fixture.h"

#include "support/ketikan.h"

#include <QApplication>

namespace kliniva::testing {

QString namaKontrol(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

void barisSetiapJendela(const QStringList& nama)
{
    QTest::addColumn<QString>("nama");
    for (const QString& n : nama)
        QTest::newRow(qPrintable(n)) << n;
}

void periksaJendela(const HasilJendela& h)
{
    if (!h.gagal.isEmpty())
        QFAIL(qPrintable(h.gagal.join(QLatin1Char('\n'))));
}

AkhirTab jalanTab(QWidget* jendela, HasilJendela& h, const std::function<void(QWidget* henti)>& diHenti)
{
    QWidget* awal = QApplication::focusWidget();
    if (!awal || awal->window() != jendela)
        return AkhirTab::TanpaFokus;
    for (int i = 0; i < 100; ++i) {
        tekan(awal, Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != jendela)
            return AkhirTab::Keluar;
        h.jalur << namaKontrol(f);
        diHenti(f);
        if (f == awal)
            return AkhirTab::Kembali;
    }
    h.gagal << QStringLiteral("Tab does not come round: ") + h.jalur.mid(0, 20).join(QStringLiteral(" > "));
    return AkhirTab::Buntu;
}

} // namespace kliniva::testing
