#include "fixture.h"

#include "core/database.h"

#include <QMap>
#include <cmath>

namespace kliniva::testing {

void KasFixture::kas(const QVariant& faktur, const QDateTime& tanggal, const QVariant& masuk, const QVariant& keluar,
                     const QVariant& keterangan, const QVariant& operatorKas, const QVariant& arah)
{
    sql(QStringLiteral("INSERT INTO KAS (Faktur, Tanggal, Pemasukan, Pengeluaran, Keterangan, Operator, "
                       "PEMASUKANPENGELUARAN) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {faktur, core::toDbDateTime(tanggal), masuk, keluar, keterangan, operatorKas, arah});
}

void KasFixture::kasBaris(const QDateTime& tanggal, const QList<QVariantList>& baris)
{
    for (qsizetype i = 0; i < baris.size(); ++i) {
        const QString keluar = baris[i][1].toString();
        kas(QString(QChar(char16_t(u'A' + i))), tanggal, baris[i][0], baris[i][1], QStringLiteral("x"),
            QStringLiteral("ANI"),
            keluar.isEmpty() || keluar == QStringLiteral("0") ? QStringLiteral("Pemasukan")
                                                              : QStringLiteral("Pengeluaran"));
    }
}

QStringList kolomKas(const cashbook::ModelKas& model, int kolom)
{
    QStringList sel;
    for (int i = 0; i < model.rowCount(); ++i)
        sel << model.sel(i, kolom);
    return sel;
}

void KasFixture::operatorKas(const QString& nama, const QVariant& a, const QVariant& b, const QVariant& c)
{
    sql(QStringLiteral("INSERT INTO MASTERUSER (Nama, Kas, KasA, KasB, KasC) VALUES (?, 'True', ?, ?, ?)"),
        {nama, a, b, c});
}

void KasFixture::header(const QStringList& kepala, const QStringList& kaki)
{
    sql(QStringLiteral("INSERT INTO PENGATURAN (Jenis, Nilai1, Nilai2, Nilai3, Nilai11, Nilai12, Nilai13) "
                       "VALUES ('Header', ?, ?, ?, ?, ?, ?)"),
        {kepala.value(0), kepala.value(1), kepala.value(2), kaki.value(0), kaki.value(1), kaki.value(2)});
}

QStringList barisHalaman(const platform::PrintPage& page)
{
    QMap<qint64, QMap<double, QString>> baris;
    for (const platform::PrintItem& it : page.items)
        baris[qRound64(it.pos.y() * 100)].insert(it.pos.x(), it.text);
    QStringList hasil;
    for (const auto& b : baris)
        hasil << QStringList(b.values()).join(QLatin1Char('|'));
    return hasil;
}

int kolomItem(const platform::PrintItem& item)
{
    return int(std::lround(item.pos.x() / platform::averageCharWidth(item.font))) + 1;
}

} // namespace kliniva::testing
