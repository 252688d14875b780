#include "fixture.h"

#include "patients/aapasien.h"
#include "patients/aapasieninput.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

namespace kliniva::testing {

void PasienFixture::pasien(const QString& kode, const QString& nama, const QString& alamat, const QDate& registrasi,
                           const QString& keterangan)
{
    sql(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama, Alamat, TanggalRegistrasi, Keterangan) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {kode, nama, alamat.isNull() ? QVariant() : QVariant(alamat),
         registrasi.isValid() ? QVariant(registrasi) : QVariant(),
         keterangan.isNull() ? QVariant() : QVariant(keterangan)});
}

void PasienFixture::operatorDenganHak(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c)
{
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Pasien, PasienA, PasienB, PasienC) VALUES (?, 'True', ?, ?, ?)"),
        {nama, a, b, c});
}

void PasienFixture::header(const QStringList& nilai13, const QStringList& kaki13)
{
    sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3, Nilai11, Nilai12, Nilai13) "
                       "VALUES ('Header', ?, ?, ?, ?, ?, ?)"),
        {nilai13.value(0), nilai13.value(1), nilai13.value(2), kaki13.value(0), kaki13.value(1), kaki13.value(2)});
}

void PasienFixture::alergiTerlaluPanjang()
{
    patients::AaPasien daftar;
    daftar.tambah();
    QPointer<patients::AaPasienInput> d = daftar.dialogInput();
    QVERIFY(d);
    d->TxtKode->setText("P9");
    d->TxtNama->setText("Ani");
    // A server whose column is narrower than the program's own (as a schema made elsewhere
    // may have it): the box takes what its own limit holds.
    sql("ALTER TABLE MASTERPASIEN MODIFY Alergi VARCHAR(100)");
    d->TxtAlergi->setPlainText(QString(98, QLatin1Char('a')) + QStringLiteral("\nb"));
    QCOMPARE(d->TxtAlergi->toPlainText().size(), 100);
    d->simpanTambah();
    QCOMPARE(pesan(), QStringList{QStringLiteral("Data gagal disimpan!\nIsian \"Alergi\" terlalu panjang untuk "
                                                 "kolomnya di database ini.")});
    QCOMPARE(platform.messages.shown.back().title, QStringLiteral("Gagal"));
    QVERIFY(d && d->isVisible());
    QCOMPARE(nilai("SELECT COUNT(*) FROM MASTERPASIEN WHERE Kode = 'P9'").toInt(), 0);
    d->close();
}

} // namespace kliniva::testing
