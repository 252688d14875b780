// The sign-in's background: the corner of its theme's background made at build time is the
// sign-in's size, and what the sign-in is given, from that corner or cut from the whole
// picture, is the whole picture's corner, pixel for pixel.

#include "controls/pitamenu.h"
#include "shell/aaaatheme.h"
#include "shell/frmlogin.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace kliniva;

class TestLatarMasuk : public QObject {
    Q_OBJECT
private slots:
    void cornerMadeAtBuildTimeIsTheSignInsSize()
    {
        const QImage sudut(QStringLiteral(":/pita-sudut/BLUE/146.png"));
        QCOMPARE(sudut.size(), shell::FrmLogin::ukuran());
    }

    void signInBackgroundIsTheCorner()
    {
        const QSize ukuran = shell::FrmLogin::ukuran();
        for (int tema : {0, 1, 2}) {
            controls::PitaError galat;
            const QImage utuh = controls::PitaMenu::latarTema(tema, QSize(), galat).toImage();
            QVERIFY(!utuh.isNull());
            const QImage sudut =
                utuh.copy(0, 0, std::min(utuh.width(), ukuran.width()), std::min(utuh.height(), ukuran.height()));
            QCOMPARE(shell::latarPitaTema(tema, ukuran).toImage(), sudut);
        }
    }
};

QTEST_MAIN(TestLatarMasuk)
#include "test_latarmasuk.moc"
