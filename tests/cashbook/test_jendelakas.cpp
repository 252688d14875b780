// What the cash book and the cash report share, walked in both: the period texts follow the
// pickers, and a window of its own lists the rows again each time it is activated.

#include "fixture.h"

#include "cashbook/eelaporankas.h"
#include "cashbook/frmkas.h"
#include "cashbook/kasumum.h"
#include "controls/aturanpapanketik.h"
#include "support/ketikan.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

using namespace kliniva;
using cashbook::JendelaKas;

namespace {

using Buat = std::function<JendelaKas*()>;

QStringList fakturDaftar(const JendelaKas& w)
{
    QStringList t;
    for (int i = 0; i < w.model()->rowCount(); ++i)
        t << w.model()->sel(i, 1);
    return t;
}

void kedua()
{
    QTest::addColumn<Buat>("buat");
    QTest::newRow("cash book") << Buat([] { return new cashbook::FrmKas; });
    QTest::newRow("cash report") << Buat([] { return new cashbook::EeLaporanKas; });
}

} // namespace

class TestJendelaKas : public QObject {
    Q_OBJECT

private slots:
    void teksPeriodeMengikutiPemilih_data() { kedua(); }

    // The texts the printouts read lie under the pickers; they follow a picked date on the
    // window's timer, without a refill or another step of the operator.
    void teksPeriodeMengikutiPemilih()
    {
        QFETCH(Buat, buat);
        testing::KasFixture f;
        std::unique_ptr<JendelaKas> w(buat());
        QCOMPARE(w->TxtTgl2()->text(), cashbook::tanggalPanjang(f.hariIni()));
        const QDate mulai(2025, 3, 7);
        const QDate sampai(2026, 1, 31);
        w->TxtTanggal1()->setDate(mulai);
        w->TxtTanggal2()->setDate(sampai);
        QTRY_COMPARE(w->TxtTgl1()->text(), QStringLiteral("07 March 2025"));
        QTRY_COMPARE(w->TxtTgl2()->text(), QStringLiteral("31 January 2026"));
        QCOMPARE(w->sumberCetak().tgl1, QStringLiteral("07 March 2025"));
        QCOMPARE(w->sumberCetak().tgl2, QStringLiteral("31 January 2026"));
        // Hidden under the pickers, never a stop of Tab.
        QCOMPARE(w->TxtTgl1()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(w->TxtTgl2()->focusPolicy(), Qt::NoFocus);
    }

    void klikMemilihBagian_data() { kedua(); }

    // A click into a picker's line chooses the part under the mouse, so digits typed replace
    // it, as after Tab: the day, then the year.
    void klikMemilihBagian()
    {
        QFETCH(Buat, buat);
        testing::KasFixture f;
        controls::pasangAturanPapanKetik();
        std::unique_ptr<JendelaKas> w(buat());
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QDateEdit* d = w->TxtTanggal1();
        d->setDate(QDate(2026, 11, 14)); // "11/14/2026"
        auto* baris = d->findChild<QLineEdit*>();
        QVERIFY(baris);
        const QFontMetrics fm(baris->font());
        const int kiri = baris->contentsRect().left() + baris->textMargins().left() + 2;
        auto klikPada = [&](const QString& sebelum, const QString& bagian) {
            const int x = kiri + fm.horizontalAdvance(sebelum) + fm.horizontalAdvance(bagian) / 2;
            QTest::mouseClick(baris, Qt::LeftButton, Qt::NoModifier, QPoint(x, baris->height() / 2));
        };

        klikPada(QStringLiteral("11/"), QStringLiteral("14"));
        QVERIFY(d->hasFocus());
        QCOMPARE(d->currentSection(), QDateTimeEdit::DaySection);
        QCOMPARE(baris->selectedText(), QStringLiteral("14"));
        testing::ketik(d, QStringLiteral("20"));
        QCOMPARE(d->date(), QDate(2026, 11, 20));

        klikPada(QStringLiteral("11/20/"), QStringLiteral("2026"));
        QCOMPARE(baris->selectedText(), QStringLiteral("2026"));
        testing::ketik(d, QStringLiteral("2025"));
        QCOMPARE(d->date(), QDate(2025, 11, 20));

        // Dragging over a stretch keeps what was dragged over.
        const int x0 = kiri + 1;
        const int x1 = kiri + fm.horizontalAdvance(QStringLiteral("11/20/20"));
        QTest::mousePress(baris, Qt::LeftButton, Qt::NoModifier, QPoint(x0, baris->height() / 2));
        QMouseEvent geser(QEvent::MouseMove, QPointF(x1, baris->height() / 2), baris->mapToGlobal(QPointF(x1, baris->height() / 2)),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(baris, &geser);
        QTest::mouseRelease(baris, Qt::LeftButton, Qt::NoModifier, QPoint(x1, baris->height() / 2));
        QCOMPARE(baris->selectedText(), QStringLiteral("11/20/20"));
    }

    void diaktifkanMengisiUlang_data() { kedua(); }

    // A window of its own (not in the main window) reads the period again each time the
    // desktop activates it: what another desk booked meanwhile is listed.
    void diaktifkanMengisiUlang()
    {
        QFETCH(Buat, buat);
        testing::KasFixture f;
        const QDateTime pagi(f.hariIni(), QTime(8, 0));
        f.kas("PERTAMA", pagi, "1000", "0");
        std::unique_ptr<JendelaKas> w(buat());
        QCOMPARE(w->model()->rowCount(), 0); // nothing is read before the window is activated
        w->show();
        w->activateWindow();
        QTRY_COMPARE(fakturDaftar(*w), QStringList{"PERTAMA"});

        f.kas("KEDUA", pagi.addSecs(60), "2000", "0");
        QWidget lain;
        lain.show();
        lain.activateWindow();
        QTRY_VERIFY(!w->isActiveWindow());
        QCOMPARE(fakturDaftar(*w), QStringList{"PERTAMA"});
        w->activateWindow();
        QTRY_COMPARE(fakturDaftar(*w), (QStringList{"PERTAMA", "KEDUA"}));
        QCOMPARE(w->TxtPemasukan()->text(), QStringLiteral("3,000"));
    }
};

QTEST_MAIN(TestJendelaKas)
#include "test_jendelakas.moc"
