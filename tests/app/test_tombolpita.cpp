// Every ribbon button of both layouts, clicked in the main window with every module
// registered over the sample database, with the real message boxes and file dialogs: a
// button with a window opens it, the window fills from the database and closes by its own
// "Keluar"; a button without one changes nothing. Neither leaves a stray window or a
// pending box behind.

#include "controls/tombolkilau.h"
#include "semuajendela/semuajendela.h"
#include "shell/dialog.h"
#include "shell/frmutama.h"
#include "shell/hakakses.h"
#include "shell/modul.h"
#include "shell/tataletakpita.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"

#include <QAbstractItemView>
#include <QHash>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

using namespace kliniva;

namespace {

// The list views of a window that show no row.
QStringList daftarKosong(QWidget* w)
{
    QStringList out;
    for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>()) {
        if (qobject_cast<QHeaderView*>(v) || v->window() != w->window() || !v->isVisibleTo(w))
            continue;
        if (v->model() && v->model()->rowCount() == 0)
            out << v->objectName();
    }
    return out;
}

// Lists that are empty on opening by design: the visit history (it reads when asked) and
// the book search (the practice has no book tables). Every other list of a window shows
// the rows of the database.
const QHash<QString, QStringList> kKosongSaatBuka{
    {QStringLiteral("DdHistoryTransaksi"), {QStringLiteral("LV1")}},
    {QStringLiteral("FrmKatalog"), {QString()}},
};

// The texts of the boxes on screen.
QStringList teksKotak()
{
    QStringList out;
    for (QMessageBox* b : testing::openBoxes())
        out << b->text();
    return out;
}

controls::TombolKilau* tombolKeluar(QWidget* w)
{
    for (controls::TombolKilau* b : w->findChildren<controls::TombolKilau*>()) {
        if (b->Caption().remove(QLatin1Char('&')) == QLatin1String("Keluar") && b->isVisibleTo(w))
            return b;
    }
    return nullptr;
}

} // namespace

class TestTombolPita : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { testing::closeMainWindow(); }

    void everyButton_data()
    {
        QTest::addColumn<bool>("kedua");
        QTest::addColumn<QString>("kunci");
        const shell::HakOperator semua = shell::HakOperator::semua();
        for (const shell::TombolPita& b : shell::tataLetakKlinis(semua).tombol)
            QTest::addRow("clinical %s", qPrintable(b.kunci)) << false << b.kunci;
        for (const shell::TombolPita& b : shell::tataLetakKedua(semua, QStringLiteral("kavesta")).tombol)
            QTest::addRow("second %s", qPrintable(b.kunci)) << true << b.kunci;
    }

    void everyButton()
    {
        QFETCH(bool, kedua);
        QFETCH(QString, kunci);
        alat::SemuaJendela contoh;
        testing::RealDialogs real;
        shell::FrmUtama* u = testing::openMainWindow(kedua);
        QVERIFY(u);
        const QList<QWidget*> dasar = testing::shownWindowsExcept({});

        QVERIFY(testing::clickRibbonButton(kunci));
        QCOMPARE(teksKotak(), QStringList{});
        QCOMPARE(testing::shownWindowsExcept(dasar), QList<QWidget*>{});
        QWidget* w = shell::modulTerbuka(kunci);
        if (!shell::kunciBerjendela(kunci)) {
            QVERIFY(!w);
            QCOMPARE(u->mdi()->activeSubWindow()->widget(), static_cast<QWidget*>(u->muka()));
            QVERIFY(shell::utamaMenerimaMasukan());
            return;
        }
        QVERIFY(w);
        QCOMPARE(w->objectName(), shell::namaJendela(kunci));
        QCOMPARE(u->mdi()->activeSubWindow(), u->subJendela(w));
        QVERIFY(w->isVisible());
        QCOMPARE(daftarKosong(w), kKosongSaatBuka.value(w->objectName()));

        // Its own "Keluar" closes it and brings the home screen back.
        QPointer<QWidget> jendela = w;
        controls::TombolKilau* keluar = tombolKeluar(w);
        QVERIFY(keluar);
        QTest::mouseClick(keluar, Qt::LeftButton);
        testing::settle();
        QTRY_VERIFY(!jendela);
        QVERIFY(!shell::modulTerbuka(kunci));
        QCOMPARE(u->mdi()->activeSubWindow()->widget(), static_cast<QWidget*>(u->muka()));
        QCOMPARE(teksKotak(), QStringList{});
        QCOMPARE(testing::shownWindowsExcept(dasar), QList<QWidget*>{});
        QVERIFY(shell::utamaMenerimaMasukan());
    }
};

QTEST_MAIN(TestTombolPita)
#include "test_tombolpita.moc"
