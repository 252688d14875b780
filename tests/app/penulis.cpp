#include "penulis.h"

#include "cashbook/frmkasinput.h"
#include "controls/tombolkilau.h"
#include "core/globals.h"
#include "import/importxls.h"
#include "import/jendelaimport.h"
#include "listwindow/dialogentrimaster.h"
#include "listwindow/jendelamaster.h"
#include "platform/doubles.h"
#include "shell/frmutama.h"
#include "support/mainwindow.h"
#include "support/realdialogs.h"
#include "visits/cctransaksi.h"
#include "visits/pasienbaru.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace kliniva::testing {

void isiTeks(QWidget* induk, const char* nama, const QString& teks)
{
    QWidget* w = induk->findChild<QWidget*>(QString::fromLatin1(nama));
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(teks);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        p->setPlainText(teks);
    else
        QFAIL(nama);
}

Entri bukaEntri(const char* kunci, bool edit)
{
    Entri e;
    e.daftar = openModule<listwindow::JendelaMaster>(QString::fromLatin1(kunci));
    if (!e.daftar)
        return e;
    settle();
    if (edit) {
        e.daftar->pilihBaris(0);
        e.daftar->edit();
    } else {
        e.daftar->tambah();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<listwindow::DialogEntriMaster*>(w); d && d->isVisible())
            e.dialog = d;
    return e;
}

controls::TombolKilau* tombolSimpan(listwindow::DialogEntriMaster* dialog)
{
    return dialog->modeEditAktif() ? dialog->CmdSimpanEdit : dialog->CmdSimpan;
}

visits::CcTransaksi* bukaKunjungan(const QString& anamnesa)
{
    auto* w = openModule<visits::CcTransaksi>(QStringLiteral("transaksilayanan"));
    if (!w)
        return nullptr;
    w->TxtKodePasien->setText(QStringLiteral("P001"));
    w->TxtAnamnesaNama->setPlainText(anamnesa);
    for (size_t i = 0; i < 3; ++i) {
        w->TxtNamaBaris[i]->setPlainText(QStringLiteral("Isi"));
        w->TxtKode[i]->setText(QStringLiteral("K1"));
        w->TxtBiaya[i]->setText(QStringLiteral("100"));
    }
    w->HitungTotalBiaya(); // as its timer does
    return w;
}

visits::PasienBaru* bukaPasienBaru()
{
    auto* w = openModule<visits::CcTransaksi>(QStringLiteral("transaksilayanan"));
    if (!w)
        return nullptr;
    w->bukaPasienBaru();
    settle();
    visits::PasienBaru* d = shownWindow<visits::PasienBaru>();
    if (!d)
        return nullptr;
    d->TxtKode->setText(QStringLiteral("P9"));
    d->TxtNama->setText(QStringLiteral("Hana"));
    d->TxtLahirTanggal->setDate(QDate(1990, 5, 6));
    return d;
}

cashbook::FrmKasInput* bukaKasMasuk()
{
    openMainWindow(true);
    auto* d = new cashbook::FrmKasInput(cashbook::ArahKas::Pemasukan);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    d->TxtJumlah()->setText(QStringLiteral("500"));
    d->TxtKeterangan()->setText(QStringLiteral("parkir"));
    return d;
}

import_::JendelaImport* bukaImpor(const import_::DefinisiImport& def, const QString& path,
                                  platform::testing::FakeFileDialogs& files)
{
    openMainWindow();
    auto* w = new import_::JendelaImport(def);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    files.script.push_back(path);
    emit w->cmdCari()->Click();
    w->cmbSheets()->setCurrentIndex(0);
    emit w->cmbSheets()->activated(0);
    return w;
}

void tutupSemua()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != shell::FrmUtama::instance())
            w->close();
    closeMainWindow();
    core::ModeAutoKode.clear();
}

} // namespace kliniva::testing
