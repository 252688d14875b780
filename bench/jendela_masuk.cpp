// The sign-in's window alone: its widgets, sizes and fonts as the sign-in builds them, set
// up the way the program sets up its fonts, with its theme's back colour but without its
// background picture, the database or anything else of the program. bench_mulai starts it
// beside the bare Qt window and the program, to show what the first window itself costs.
// Prints a line once the window has been painted, then ends.
//
// Keep it in step with the sign-in's constructor when that changes.

#include "siap.h"

#include "controls/tata.h"
#include "desktop/jendela.h"
#include "platform/fonts.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using kliniva::controls::aturWarnaLatar;
using kliniva::controls::huruf;
using kliniva::controls::px;

class JendelaMasuk final : public QWidget {
public:
    JendelaMasuk()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QWidget::paintEvent(e);
        kliniva::bench::siapSetelahDigambar();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kliniva::platform::pasangFont();

    const QString kHuruf = QStringLiteral("MS Sans Serif");
    JendelaMasuk w;
    w.setWindowTitle(QStringLiteral("Login User"));
    w.setFixedSize(px(6870), px(2685));

    auto* frame1 = new QFrame(&w);
    frame1->setGeometry(px(120), px(120), px(6615), px(2415));
    aturWarnaLatar(frame1, QColor(255, 128, 0));
    auto* picture1 = new QWidget(frame1);
    picture1->setGeometry(px(120), px(120), px(6405), px(2175));
    picture1->setAutoFillBackground(true);
    auto* picture2 = new QWidget(picture1);
    picture2->setGeometry(0, px(240), px(6375), px(1335));
    picture2->setAutoFillBackground(true);

    const auto label = [&](const QString& teks, int x, int y, int lebar, int tinggi) {
        auto* l = new QLabel(teks, picture2);
        l->setFont(huruf(kHuruf, 9.75, true));
        l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128); background: transparent;"));
        l->setGeometry(px(x), px(y), px(lebar), px(tinggi));
    };
    label(QStringLiteral("User Name"), 480, 240, 1335, 375);
    auto* nama = new QComboBox(picture2);
    nama->setEditable(true);
    nama->setInsertPolicy(QComboBox::NoInsert);
    nama->setFont(huruf(kHuruf, 12, true));
    nama->setGeometry(px(1920), px(120), px(2775), px(420));
    label(QStringLiteral("Password"), 480, 720, 1215, 375);
    auto* sandi = new QLineEdit(picture2);
    kliniva::platform::aturKarakterSandi(sandi, QLatin1Char('*'));
    sandi->setFont(huruf(kHuruf, 13.5));
    sandi->setGeometry(px(1920), px(720), px(2775), px(400));
    auto* login = new QPushButton(QStringLiteral("Login"), picture1);
    login->setFont(huruf(kHuruf, 9.75));
    login->setGeometry(px(1920), px(1680), px(1215), px(375));
    auto* batal = new QPushButton(QStringLiteral("Batal"), picture1);
    batal->setFont(huruf(kHuruf, 9.75));
    batal->setGeometry(px(3360), px(1680), px(1215), px(375));
    login->setAutoDefault(false);
    batal->setAutoDefault(false);

    // The back colour of the ribbon theme a new palette starts with, on the form and its panels.
    const QColor warna(142, 176, 218);
    for (QWidget* bagian : {static_cast<QWidget*>(&w), picture1, picture2})
        aturWarnaLatar(bagian, warna);
    for (QPushButton* b : {login, batal}) {
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, warna);
        b->setPalette(pal);
    }

    // Three operators, the last one shown, as the sign-in shows a clinic's list.
    nama->addItems({QStringLiteral("Andi"), QStringLiteral("Dewi"), QStringLiteral("Sari")});
    nama->setCurrentIndex(-1);
    nama->setEditText(QStringLiteral("Sari"));

    w.show();
    return app.exec();
}
