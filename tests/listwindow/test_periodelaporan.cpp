// The period of the report windows on a bare window: where the date texts lie while the
// operator types a date or uses the mouse, what refills the window, and that nothing does
// after the window closed.

#include "controls/penata.h"
#include "listwindow/periodelaporan.h"
#include "platform/doubles.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace kliniva;
using listwindow::PeriodeLaporan;

namespace {

// A window with the period in a frame, the operator box and a button; it counts its refills
// and activations.
struct Jendela {
    explicit Jendela(bool teksDiAtas, bool isiSaatKlik = false)
    {
        jendela = std::make_unique<QWidget>();
        jendela->resize(600, 300);
        auto* bingkai = new QWidget(jendela.get());
        bingkai->setGeometry(0, 0, 400, 200);
        periode = new PeriodeLaporan(jendela.get(), [this] { ++isi; }, [this] { ++aktivasi; });
        periode->bangunTanggal(bingkai, {.kiri = 120,
                                         .atas1 = 120,
                                         .atas2 = 600,
                                         .lebarPemilih = 2655,
                                         .lebarTeks = 2295,
                                         .teksDiAtas = teksDiAtas,
                                         .hurufTeks = std::nullopt});
        periode->bangunOperator(controls::Penata(jendela.get()), 4800, 1440, 2055, 360,
                                {QStringLiteral("SEMUA"), QStringLiteral("ani")});
        tombol = new QPushButton(QStringLiteral("Keluar"), jendela.get());
        tombol->move(10, 250);
        periode->aturTanggal(QDate(2026, 1, 5), QDate(2026, 2, 6));
        periode->ikuti(100, isiSaatKlik);
    }

    QDateEdit* pemilih(int i) const { return i == 0 ? periode->TxtTanggal1() : periode->TxtTanggal2(); }
    QLineEdit* teks(int i) const { return i == 0 ? periode->TxtTgl1() : periode->TxtTgl2(); }
    // The picker drawn over its text.
    bool pemilihDiAtas(int i) const
    {
        const QObjectList& urutan = pemilih(i)->parentWidget()->children();
        return urutan.indexOf(pemilih(i)) > urutan.indexOf(teks(i));
    }

    platform::testing::ScopedPlatform platform;
    std::unique_ptr<QWidget> jendela;
    PeriodeLaporan* periode = nullptr;
    QPushButton* tombol = nullptr;
    int isi = 0;
    int aktivasi = 0;
};

void fokusKeluar(QWidget* w, Qt::FocusReason alasan)
{
    QFocusEvent e(QEvent::FocusOut, alasan);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestPeriodeLaporan : public QObject {
    Q_OBJECT

private slots:
    // Over the pickers, the texts show the dates and take the mouse, never Tab. A picker comes
    // over its text when entered by Tab or Shift+Tab or when a key is typed into it (also after
    // the mouse gave it the focus), stays there while its calendar has the focus, and goes
    // under its text, renewed at once, when the focus leaves it.
    void teksDiAtas()
    {
        Jendela j(true);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(j.teks(i)->focusPolicy(), Qt::ClickFocus);
            QVERIFY(!j.pemilihDiAtas(i));
        }
        QCOMPARE(j.teks(0)->text(), QStringLiteral("05 January 2026"));
        QCOMPARE(j.teks(1)->text(), QStringLiteral("06 February 2026"));

        const struct {
            const char* apa;
            std::function<void(QDateEdit*)> masuk;
            bool diAtas;
        } kasus[] = {
            {"Tab", [](QDateEdit* d) { d->setFocus(Qt::TabFocusReason); }, true},
            {"Shift+Tab", [](QDateEdit* d) { d->setFocus(Qt::BacktabFocusReason); }, true},
            {"mouse", [](QDateEdit* d) { d->setFocus(Qt::MouseFocusReason); }, false},
            {"mouse, then Shift held", [](QDateEdit* d) {
                 d->setFocus(Qt::MouseFocusReason);
                 QTest::keyPress(d, Qt::Key_Shift);
                 QTest::keyRelease(d, Qt::Key_Shift);
             },
             false},
            {"mouse, then a key", [](QDateEdit* d) {
                 d->setFocus(Qt::MouseFocusReason);
                 QTest::keyClick(d, Qt::Key_Up);
             },
             true},
        };
        j.jendela->show();
        j.jendela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.jendela.get()));
        j.tombol->setFocus(Qt::OtherFocusReason);
        for (const auto& k : kasus) {
            for (int i = 0; i < 2; ++i) {
                k.masuk(j.pemilih(i));
                QVERIFY2(j.pemilihDiAtas(i) == k.diAtas, k.apa);
                QVERIFY2(!j.pemilihDiAtas(1 - i), k.apa);
                fokusKeluar(j.pemilih(i), Qt::PopupFocusReason);
                QVERIFY2(j.pemilihDiAtas(i) == k.diAtas, k.apa);
                j.teks(i)->setText(QStringLiteral("ketikan"));
                j.tombol->setFocus(Qt::TabFocusReason);
                QVERIFY2(!j.pemilihDiAtas(i), k.apa);
                QVERIFY2(j.teks(i)->text() == PeriodeLaporan::tanggalPanjang(j.pemilih(i)->date()), k.apa);
            }
        }
    }

    // Under the pickers the texts are hidden: they take no focus, and a picker entered by Tab
    // stays as it lies.
    void teksDiBawah()
    {
        Jendela j(false);
        j.jendela->show();
        j.jendela->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(j.jendela.get()));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(j.teks(i)->focusPolicy(), Qt::NoFocus);
            QVERIFY(j.pemilihDiAtas(i));
            j.pemilih(i)->setFocus(Qt::TabFocusReason);
            j.tombol->setFocus(Qt::TabFocusReason);
            QVERIFY(j.pemilihDiAtas(i));
        }
    }

    // A new date, the operator's typing, an entry picked and (where asked) a click on a picker
    // refill the window; the timer copies the dates. After berhenti nothing refills and the
    // timer stands.
    void isiUlang()
    {
        for (const bool isiSaatKlik : {false, true}) {
            Jendela j(true, isiSaatKlik);
            QCOMPARE(j.isi, 0); // setting the dates at loading refills nothing
            j.jendela->show();
            j.jendela->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(j.jendela.get()));
            QCOMPARE(j.aktivasi, 1);
            QCOMPARE(j.isi, 0);
            QVERIFY(j.periode->Timer1()->isActive());
            QCOMPARE(j.periode->Timer1()->interval(), 100);

            j.pemilih(1)->setDate(QDate(2026, 3, 1));
            QCOMPARE(j.isi, 1);
            QTRY_COMPARE(j.teks(1)->text(), QStringLiteral("01 March 2026"));
            QTest::keyClicks(j.periode->TxtOperator()->lineEdit(), "an");
            QCOMPARE(j.isi, 3);
            QTest::mouseClick(j.pemilih(0), Qt::LeftButton, Qt::NoModifier,
                              QPoint(j.pemilih(0)->width() - 5, j.pemilih(0)->height() / 2));
            QApplication::processEvents();
            const int klik = isiSaatKlik ? 1 : 0;
            QCOMPARE(j.isi, 3 + klik);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != j.jendela.get())
                    w->hide(); // the calendar the click opened
            j.periode->TxtOperator()->setEditText(QStringLiteral("x"));
            const int sebelumPilih = j.isi;
            j.periode->operatorDipilih(1, j.tombol);
            QCOMPARE(j.periode->TxtOperator()->currentText(), QStringLiteral("ani"));
            QCOMPARE(j.isi, sebelumPilih + 1); // once: the text is set without a refill of its own
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j.tombol));

            j.periode->berhenti();
            const int akhir = j.isi;
            const int aktivasiAkhir = j.aktivasi;
            QVERIFY(!j.periode->Timer1()->isActive());
            j.pemilih(0)->setDate(QDate(2025, 1, 1));
            QTest::keyClicks(j.periode->TxtOperator()->lineEdit(), "b");
            j.periode->operatorDipilih(0, nullptr);
            QEvent aktif(QEvent::WindowActivate);
            QApplication::sendEvent(j.jendela.get(), &aktif);
            QCOMPARE(j.isi, akhir);
            QCOMPARE(j.aktivasi, aktivasiAkhir);
        }
    }

    // A window of its own runs its activation step each time the desktop activates it.
    void aktivasiJendelaSendiri()
    {
        Jendela j(true);
        QEvent aktif(QEvent::WindowActivate);
        QApplication::sendEvent(j.jendela.get(), &aktif);
        QApplication::sendEvent(j.jendela.get(), &aktif);
        QCOMPARE(j.aktivasi, 2);
        QCOMPARE(j.isi, 0);
    }
};

QTEST_MAIN(TestPeriodeLaporan)
#include "test_periodelaporan.moc"
