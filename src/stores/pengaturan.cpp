#include "stores/pengaturan.h"

#include "core/connection.h"
#include "core/database.h"
#include "platform/jalankandiam.h"

namespace kliniva::stores::pengaturan {

namespace {

// The table's name as the database spells it.
QString namaTabel()
{
    QString t;
    platform::jalankanDiam("pengaturan.namaTabel",
                           [&] { t = core::Koneksi().findTable(QStringLiteral("PENGATURAN")); });
    return t.isEmpty() ? QStringLiteral("Pengaturan") : t;
}

} // namespace

Header bacaHeader()
{
    Header h;
    const core::Rows r =
        core::Koneksi().query(QStringLiteral("SELECT * FROM %1 WHERE Jenis = 'Header'").arg(namaTabel()));
    if (r.empty())
        return h;
    h.ada = true;
    for (int i = 0; i < 3; ++i) {
        h.nilai[i] = r.text(0, QStringLiteral("Nilai%1").arg(i + 1));
        h.kaki[i] = r.text(0, QStringLiteral("Nilai%1").arg(i + 11));
    }
    return h;
}

void simpanHeader(const QStringList& nilai, const QStringList& kaki)
{
    core::Database& db = core::Koneksi();
    core::Transaction tx(db);
    if (db.query(QStringLiteral("SELECT Jenis FROM PENGATURAN WHERE Jenis = 'Header'")).empty())
        db.execute(QStringLiteral("INSERT INTO PENGATURAN (Jenis) VALUES ('Header')"));
    db.execute(QStringLiteral("UPDATE PENGATURAN SET Nilai1 = ?, Nilai2 = ?, Nilai3 = ?, Nilai11 = ?, "
                              "Nilai12 = ?, Nilai13 = ? WHERE Jenis = 'Header'"),
               {nilai.value(0), nilai.value(1), nilai.value(2), kaki.value(0), kaki.value(1), kaki.value(2)});
    tx.commit();
}

} // namespace kliniva::stores::pengaturan
