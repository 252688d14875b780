#include "listwindow/periodelaporan.h"

#include "controls/penata.h"
#include "core/gagalbaca.h"
#include "core/ketikansibuk.h"
#include "platform/services.h"
#include "shell/frmutama.h"
#include "shell/modul.h"
#include "stores/pengguna.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QTimer>

namespace kliniva::listwindow {

namespace {

const QString kSemua = QStringLiteral("SEMUA");

} // namespace

PeriodeLaporan::PeriodeLaporan(QWidget* jendela, std::function<void()> isi, std::function<void()> aktivasi)
    : QObject(jendela)
    , jendela_(jendela)
    , isi_(std::move(isi))
    , aktivasi_(aktivasi ? std::move(aktivasi) : isi_)
{
}

QString PeriodeLaporan::tanggalPanjang(const QDate& tanggal)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(tanggal, QStringLiteral("dd MMMM yyyy"));
}

void PeriodeLaporan::bangunTanggal(QWidget* bingkai, const Letak& letak)
{
    teksDiAtas_ = letak.teksDiAtas;
    const int atas[2] = {letak.atas1, letak.atas2};
    const QString namaPemilih[2] = {QStringLiteral("TxtTanggal1"), QStringLiteral("TxtTanggal2")};
    const QString namaTeks[2] = {QStringLiteral("TxtTgl1"), QStringLiteral("TxtTgl2")};
    auto bangunPemilih = [&] {
        const controls::Penata t(bingkai);
        for (int i = 0; i < 2; ++i) {
            tanggal_[i] = t.tanggal(namaPemilih[i], letak.kiri, atas[i], letak.lebarPemilih, 375, platform::clock().now().date());
            tanggal_[i]->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        }
    };
    auto bangunTeks = [&] {
        controls::Penata t(bingkai);
        t.hurufIsian = letak.hurufTeks;
        for (int i = 0; i < 2; ++i) {
            teks_[i] = t.isian(namaTeks[i], letak.kiri, atas[i], letak.lebarTeks, 375);
            // Typing here filters nothing: never a stop of Tab. A text in sight still takes the
            // focus from the mouse, as any text box does.
            teks_[i]->setFocusPolicy(letak.teksDiAtas ? Qt::ClickFocus : Qt::NoFocus);
        }
    };
    // What is built later lies over what was built before.
    if (letak.teksDiAtas) {
        bangunPemilih();
        bangunTeks();
    } else {
        bangunTeks();
        bangunPemilih();
    }
    for (QDateEdit* d : tanggal_)
        d->installEventFilter(this);
}

QComboBox* PeriodeLaporan::bangunOperator(const controls::Penata& penata, double kiri, double atas, double lebar,
                                          double tinggi, const QStringList& isi)
{
    operator_ = penata.pilihan(QStringLiteral("TxtOperator"), kiri, atas, lebar, tinggi, isi);
    return operator_;
}

void PeriodeLaporan::isiOperator(const char* tempat)
{
    QStringList nama;
    // A list that cannot be read is told and holds "SEMUA" alone: no operators to choose
    // from is not what the table holds.
    core::bacaAtauBeritahu(jendela_, tempat, [&] { nama = stores::pengguna::daftarNama(); });
    const QSignalBlocker blok(operator_);
    operator_->clear();
    operator_->addItem(kSemua);
    operator_->addItems(nama);
    operator_->setCurrentIndex(0);
    operator_->setEditText(kSemua);
}

void PeriodeLaporan::aturTanggal(const QDate& mulai, const QDate& sampai)
{
    tanggal_[0]->setDate(mulai);
    tanggal_[1]->setDate(sampai);
    salinTanggal();
}

void PeriodeLaporan::ikuti(int selang, bool isiSaatKlik)
{
    isiSaatKlik_ = isiSaatKlik;
    for (QDateEdit* d : tanggal_)
        connect(d, &QDateEdit::dateChanged, this, &PeriodeLaporan::isiDariKotak);
    connect(operator_, &QComboBox::editTextChanged, this, &PeriodeLaporan::isiDariKotak);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(selang);
    connect(timer_, &QTimer::timeout, this, &PeriodeLaporan::salinTanggal);
    timer_->start();

    if (shell::FrmUtama::instance())
        shell::padaAktivasi(jendela_, [this] {
            if (!berhenti_)
                aktivasi_();
        });
    jendela_->installEventFilter(this);
    mengikuti_ = true;
}

void PeriodeLaporan::operatorDipilih(int indeks, QWidget* tujuan)
{
    if (indeks >= 0 && operator_->currentText() != operator_->itemText(indeks)) {
        const QSignalBlocker blok(operator_);
        operator_->setEditText(operator_->itemText(indeks));
    }
    isiDariKotak();
    if (tujuan)
        tujuan->setFocus();
}

void PeriodeLaporan::isiDariKotak()
{
    if (berhenti_)
        return;
    // At each key: a held file is waited for once, and told after the keys typed meanwhile.
    const core::LingkupKetikan ketikan;
    isi_();
}

void PeriodeLaporan::berhenti()
{
    berhenti_ = true;
    if (timer_)
        timer_->stop();
}

void PeriodeLaporan::salinTanggal()
{
    for (int i = 0; i < 2; ++i)
        teks_[i]->setText(tanggalPanjang(tanggal_[i]->date()));
}

void PeriodeLaporan::pemilihDiAtas(int i, bool diAtas)
{
    if (!teksDiAtas_)
        return;
    if (diAtas) {
        tanggal_[i]->raise();
    } else {
        salinTanggal();
        tanggal_[i]->stackUnder(teks_[i]);
    }
}

bool PeriodeLaporan::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == jendela_) {
        // A window of its own (not a child of the main window) is activated by the desktop.
        if (e->type() == QEvent::WindowActivate && mengikuti_ && !berhenti_ && jendela_->isWindow()
            && !qobject_cast<QMdiSubWindow*>(jendela_->parentWidget()))
            aktivasi_();
        return false;
    }
    const int i = obj == tanggal_[0] ? 0 : obj == tanggal_[1] ? 1 : -1;
    if (i < 0)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason alasan = static_cast<QFocusEvent*>(e)->reason();
        if (alasan == Qt::TabFocusReason || alasan == Qt::BacktabFocusReason)
            pemilihDiAtas(i, true);
        break;
    }
    case QEvent::KeyPress:
        // A key that types or steps, not Shift, Ctrl or Alt held for the next one.
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            break;
        default:
            pemilihDiAtas(i, true);
        }
        break;
    case QEvent::FocusOut:
        // The calendar taking the focus for a while leaves the picker where it is.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            pemilihDiAtas(i, false);
        break;
    case QEvent::MouseButtonRelease:
        if (isiSaatKlik_ && !berhenti_)
            isi_();
        break;
    default:
        break;
    }
    return false;
}

} // namespace kliniva::listwindow
