// Several desks on one database file: a second process saves, holds a lock, or is killed
// in the middle of a save, a backup or a restore, while this one opens, restores and checks.
// The second desk is this test program itself, started with "--meja" and what it should do.

#include "core/connection.h"
#include "core/dbfiles.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "core/sqlcipherdatabase.h"
#include "core/startup.h"
#include "platform/doubles.h"
#include "support/processguard.h"
#include "support/testdb.h"
#include "visits/cctransaksi_simpan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

using namespace kliniva;

namespace {

// ---- the second desk ------------------------------------------------------------------

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled()
{
    for (;;)
        QThread::sleep(60);
}

// What the second desk does: "simpan <db> <count> <tag>", "jurnal <db>",
// "cadangkan <db> <target>", "pulihkan <db> <backup> <backup>".
int mejaLain(const QStringList& args)
{
    const QString what = args.value(0);
    core::LokasiDatabase = args.value(1);
    core::BukaKoneksi();
    core::Database& db = core::Koneksi();
    if (what == QLatin1String("simpan")) {
        const int count = args.value(2).toInt();
        const QString tag = args.value(3);
        // The other desk may ask this one to stop by making this file.
        const QString stop = args.value(1) + QStringLiteral(".berhenti");
        for (int i = 1; i <= count && !QFile::exists(stop); ++i) {
            visits::DataKunjungan d;
            d.pasienKode = QStringLiteral("P1");
            d.pasienNama = QStringLiteral("Pasien Satu");
            d.catatan = QStringLiteral("%1-%2").arg(tag).arg(i);
            d.totalBiaya = QStringLiteral("15000");
            d.foto[0] = QByteArray(6000, char('a' + i % 26));
            const visits::HasilSimpan h = visits::simpanKunjungan(d, QDate(2026, 12, 14));
            // Only what the desk has told the operator counts as saved.
            if (h.ok)
                say(QStringLiteral("OK ") + d.catatan);
        }
        return 0;
    }
    if (what == QLatin1String("jurnal")) {
        // A small page cache makes the transaction write into the file before it commits,
        // so the file needs its journal once this process dies.
        db.execute(QStringLiteral("PRAGMA cache_size = 8"));
        db.execute(QStringLiteral("BEGIN"));
        db.execute(QStringLiteral("DELETE FROM MASTERPASIEN"));
        for (int i = 0; i < 400; ++i)
            db.execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, Foto1) VALUES (?, ?)"),
                       {QStringLiteral("J%1").arg(i), QByteArray(3000, 'j')});
        say(QStringLiteral("SIAP"));
        waitToBeKilled();
    }
    if (what == QLatin1String("cadangkan")) {
        for (;;)
            if (core::cadangkanDatabase(args.value(2)))
                say(QStringLiteral("OK"));
    }
    if (what == QLatin1String("pulihkan")) {
        for (int i = 0;; ++i)
            if (core::pulihkanDatabase(args.value(2 + i % 2)) == core::HasilRestore::Berhasil)
                say(QStringLiteral("OK"));
    }
    return 2;
}

// ---- this desk ------------------------------------------------------------------------

class Meja {
public:
    explicit Meja(const QStringList& args)
        : jaga_(p_)
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--meja")} + args);
    }
    ~Meja() { bunuh(); }
    // The next line the desk wrote; empty when it ended or took longer than `ms`.
    QString baris(int ms = 30000)
    {
        QElapsedTimer t;
        t.start();
        while (!p_.canReadLine()) {
            if (t.elapsed() > ms || (p_.state() == QProcess::NotRunning && !p_.waitForReadyRead(0)))
                return {};
            p_.waitForReadyRead(50);
        }
        return QString::fromUtf8(p_.readLine()).trimmed();
    }
    QStringList semua()
    {
        QStringList out;
        for (QString l = baris(); !l.isEmpty(); l = baris())
            out << l;
        return out;
    }
    // SIGKILL: no handler, no clean-up.
    void bunuh() { jaga_.end(); }
    bool berjalan() const { return p_.state() == QProcess::Running; }
    bool selesai(int ms = 60000)
    {
        if (p_.state() != QProcess::NotRunning && !p_.waitForFinished(ms))
            return false;
        return p_.exitStatus() == QProcess::NormalExit && p_.exitCode() == 0;
    }
    QStringList sisa() { return QString::fromUtf8(p_.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

private:
    QProcess p_;
    testing::ProcessGuard jaga_; // after p_: ends it before it goes
};

std::unique_ptr<core::SqlCipherDatabase> buka(const QString& path)
{
    auto db = std::make_unique<core::SqlCipherDatabase>();
    db->open(path, QStringLiteral("mango rabbit"));
    return db;
}

int hitung(core::Database& db, const QString& sql, const QVariantList& p = {})
{
    return db.scalar(sql, p).toInt();
}

void pasien(core::Database& db, const QString& awalan, int n)
{
    core::Transaction t(db);
    for (int i = 0; i < n; ++i)
        db.execute(QStringLiteral("INSERT INTO MASTERPASIEN (Kode, Nama) VALUES (?, ?)"),
                   {QStringLiteral("%1%2").arg(awalan).arg(i), awalan});
    for (int i = 0; i < n / 4; ++i)
        db.execute(QStringLiteral("INSERT INTO TRANSAKSILAYANAN (Faktur, PasienKode, Foto1) VALUES (?, ?, ?)"),
                   {QStringLiteral("%1-T%2").arg(awalan).arg(i), awalan, QByteArray(20000, 'f')});
    t.commit();
}

// Which of the two contents a database holds: "A", "B", "kosong" (no tables) or what is wrong.
QString isi(const QString& path)
{
    if (QFileInfo(path).size() == 0)
        return QStringLiteral("kosong");
    auto db = buka(path);
    const QString check = db->integrityCheck();
    if (check != QLatin1String("ok"))
        return QStringLiteral("rusak: ") + check;
    if (db->findTable(QStringLiteral("MASTERPASIEN")).isEmpty())
        return QStringLiteral("kosong");
    const int a = hitung(*db, QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE Nama = 'A'"));
    const int b = hitung(*db, QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN WHERE Nama = 'B'"));
    const int va = hitung(*db, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = 'A'"));
    const int vb = hitung(*db, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = 'B'"));
    if (a == 120 && b == 0 && va == 30 && vb == 0)
        return QStringLiteral("A");
    if (a == 0 && b == 80 && va == 0 && vb == 20)
        return QStringLiteral("B");
    return QStringLiteral("campuran %1/%2/%3/%4").arg(a).arg(b).arg(va).arg(vb);
}

// Every visit of the tag has its cash-book row and the other way round; returns the saved tags.
QSet<QString> kunjunganUtuh(core::Database& db, const QString& tag)
{
    QSet<QString> tersimpan;
    const core::Rows rows = db.query(
        QStringLiteral("SELECT t.Catatan, (SELECT COUNT(*) FROM KAS k WHERE k.Faktur = t.Faktur) FROM TRANSAKSILAYANAN t "
                       "WHERE t.Catatan LIKE ?"),
        {tag + QStringLiteral("-%")});
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.value(i, 1).toInt() != 1)
            qWarning("visit %s has %d cash rows", qPrintable(rows.value(i, 0).toString()), rows.value(i, 1).toInt());
        else
            tersimpan.insert(rows.value(i, 0).toString());
    }
    const int kasTanpaKunjungan = hitung(
        db, QStringLiteral("SELECT COUNT(*) FROM KAS k WHERE NOT EXISTS (SELECT 1 FROM TRANSAKSILAYANAN t WHERE t.Faktur = k.Faktur)"));
    if (kasTanpaKunjungan || tersimpan.size() != rows.size())
        tersimpan.insert(QStringLiteral("<setengah>"));
    return tersimpan;
}

QSet<QString> diakui(const QStringList& lines)
{
    QSet<QString> out;
    for (const QString& l : lines)
        if (l.startsWith(QLatin1String("OK ")))
            out.insert(l.mid(3));
    return out;
}

QStringList berkasTersembunyi(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestDuaMeja : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<testing::TempDatabase> file_;
    std::unique_ptr<platform::testing::ScopedPlatform> platform_;

private slots:
    void init()
    {
        platform_ = std::make_unique<platform::testing::ScopedPlatform>();
        file_ = std::make_unique<testing::TempDatabase>();
        file_->createSchema();
        core::LokasiDatabase = file_->path();
        core::gantiKoneksi(nullptr);
    }
    void cleanup()
    {
        core::gantiKoneksi(nullptr);
        file_.reset();
        platform_.reset();
    }

    // A desk opens the file again and again while another saves visits: every open
    // succeeds, and every visit the other desk reported is there with its cash-book row.
    void openWhileAnotherSaves()
    {
        Meja lain({QStringLiteral("simpan"), file_->path(), QStringLiteral("300"), QStringLiteral("S")});
        QVERIFY(lain.baris().startsWith(QLatin1String("OK")));
        for (int i = 0; i < 20; ++i) {
            auto db = buka(file_->path());
            QVERIFY(hitung(*db, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN")) >= 1);
        }
        const QSet<QString> saved = diakui(lain.semua());
        QVERIFY(lain.selesai());
        auto db = buka(file_->path());
        QCOMPARE(saved.size(), 299); // the first line was read above
        const QSet<QString> there = kunjunganUtuh(*db, QStringLiteral("S"));
        QCOMPARE(there.size(), 300);
        QVERIFY(there.contains(saved));
        QCOMPARE(hitung(*db, QStringLiteral("SELECT COUNT(DISTINCT Faktur) FROM TRANSAKSILAYANAN")), 300);
    }

    // A restore while another desk saves: the saving desk waits for the restore, then writes
    // into the restored file; whatever it saved before is in the kept content. Nothing that
    // it reported as saved is lost, and a desk that was open all along sees the restored data.
    void restoreWhileAnotherSaves()
    {
        {
            auto db = buka(file_->path());
            pasien(*db, QStringLiteral("A"), 120);
        }
        const QString backup = file_->folder() + QStringLiteral("/cadangan.mdb");
        buka(file_->path())->exportTo(backup, file_->password());
        auto reader = buka(file_->path());
        QCOMPARE(hitung(*reader, QStringLiteral("SELECT COUNT(*) FROM MASTERPASIEN")), 120);

        Meja lain({QStringLiteral("simpan"), file_->path(), QStringLiteral("100000"), QStringLiteral("R")});
        QStringList lines;
        while (lines.size() < 40)
            lines << lain.baris();
        QString kept;
        QString why;
        QCOMPARE(core::pulihkanDatabase(backup, &kept, &why), core::HasilRestore::Berhasil);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // Some more saves after the restore, then the other desk stops by itself.
        for (int more = 0; more < 40; ++more)
            lines << lain.baris();
        QFile stop(file_->path() + QStringLiteral(".berhenti"));
        QVERIFY(stop.open(QIODevice::WriteOnly));
        stop.close();
        lines << lain.semua();
        QVERIFY(lain.selesai());

        const QSet<QString> saved = diakui(lines);
        auto live = buka(file_->path());
        auto old = buka(kept);
        QCOMPARE(live->integrityCheck(), QStringLiteral("ok"));
        QCOMPARE(old->integrityCheck(), QStringLiteral("ok"));
        const QSet<QString> inLive = kunjunganUtuh(*live, QStringLiteral("R"));
        const QSet<QString> inOld = kunjunganUtuh(*old, QStringLiteral("R"));
        QVERIFY(!inLive.contains(QStringLiteral("<setengah>")));
        QVERIFY(!inOld.contains(QStringLiteral("<setengah>")));
        QVERIFY(!inLive.isEmpty()); // saves after the restore went into the live file
        QVERIFY(!inOld.isEmpty());
        QVERIFY(!inLive.intersects(inOld));
        QCOMPARE(inLive + inOld, saved);
        // The restored file held no visits; everything in it now came after the restore.
        QCOMPARE(hitung(*live, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN WHERE PasienKode = 'A'")), 30);
        QCOMPARE(hitung(*reader, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN")), inLive.size() + 30);
        QCOMPARE(hitung(*reader, QStringLiteral("SELECT COUNT(DISTINCT Faktur) FROM TRANSAKSILAYANAN")),
                 inLive.size() + 30);
    }

    // A desk died in the middle of a save and left its journal: the restore rolls that save
    // back first, keeps the content as it was before it, and puts the backup in place.
    void restoreWithAJournalLeftBehind()
    {
        {
            auto db = buka(file_->path());
            pasien(*db, QStringLiteral("A"), 120);
        }
        const QString backup = file_->folder() + QStringLiteral("/b.mdb");
        {
            testing::TempDatabase b;
            b.createSchema();
            auto db = buka(b.path());
            pasien(*db, QStringLiteral("B"), 80);
            db->exportTo(backup, b.password());
        }
        core::BukaKoneksi(); // this desk is open on the file all along
        {
            Meja lain({QStringLiteral("jurnal"), file_->path()});
            QCOMPARE(lain.baris(), QStringLiteral("SIAP"));
            lain.bunuh();
        }
        QVERIFY(QFile::exists(file_->path() + QStringLiteral("-journal")));
        QString kept;
        QCOMPARE(core::pulihkanDatabase(backup, &kept), core::HasilRestore::Berhasil);
        QCOMPARE(isi(file_->path()), QStringLiteral("B"));
        QCOMPARE(isi(kept), QStringLiteral("A"));
        QVERIFY(!QFile::exists(file_->path() + QStringLiteral("-journal")));
    }

    // Desks are killed at random points of saves, backups and restores. Afterwards the file
    // passes the integrity check, every save the desk reported is whole, a backup is either
    // absent or complete, and the database holds either the content before a restore or
    // the one after it, never a mixture.
    void killedAtRandomPoints()
    {
        const quint32 seed = qEnvironmentVariableIsSet("KLINIVA_SEED") ? quint32(qEnvironmentVariableIntValue("KLINIVA_SEED"))
                                                                        : QRandomGenerator::global()->generate();
        qInfo("seed %u (set KLINIVA_SEED to repeat)", seed);
        QRandomGenerator random(seed);
        const QString folder = file_->folder();
        const QString a = folder + QStringLiteral("/a.mdb");
        const QString b = folder + QStringLiteral("/b.mdb");
        {
            auto db = buka(file_->path());
            pasien(*db, QStringLiteral("A"), 120);
            db->exportTo(a, file_->password());
            testing::TempDatabase other;
            other.createSchema();
            auto odb = buka(other.path());
            pasien(*odb, QStringLiteral("B"), 80);
            odb->exportTo(b, file_->password());
        }
        constexpr int rounds = 6;

        // Saves.
        QSet<QString> saved;
        for (int r = 0; r < rounds; ++r) {
            Meja lain({QStringLiteral("simpan"), file_->path(), QStringLiteral("1000"), QStringLiteral("K%1").arg(r)});
            QThread::msleep(random.bounded(100, 900));
            lain.bunuh();
            saved += diakui(lain.sisa());
            auto db = buka(file_->path());
            QCOMPARE(db->integrityCheck(), QStringLiteral("ok"));
            for (int k = 0; k <= r; ++k) {
                const QSet<QString> whole = kunjunganUtuh(*db, QStringLiteral("K%1").arg(k));
                QVERIFY(!whole.contains(QStringLiteral("<setengah>")));
                for (const QString& s : std::as_const(saved))
                    if (s.startsWith(QStringLiteral("K%1-").arg(k)))
                        QVERIFY2(whole.contains(s), qPrintable(s));
            }
        }
        QVERIFY(!saved.isEmpty());

        // Backups.
        const QString target = folder + QStringLiteral("/cadangan/salinan.mdb");
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        const int visits = hitung(*buka(file_->path()), QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN"));
        for (int r = 0; r < rounds; ++r) {
            Meja lain({QStringLiteral("cadangkan"), file_->path(), target});
            QThread::msleep(random.bounded(100, 900));
            lain.bunuh();
            {
                auto db = buka(file_->path());
                QCOMPARE(db->integrityCheck(), QStringLiteral("ok"));
                QCOMPARE(hitung(*db, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN")), visits);
            }
            if (QFile::exists(target)) {
                auto copy = buka(target);
                QCOMPARE(copy->integrityCheck(), QStringLiteral("ok"));
                QCOMPARE(hitung(*copy, QStringLiteral("SELECT COUNT(*) FROM TRANSAKSILAYANAN")), visits);
            }
        }
        // Whatever the killed copies left behind goes with the next backup there.
        QVERIFY(core::cadangkanDatabase(folder + QStringLiteral("/cadangan/lagi.mdb")));
        QCOMPARE(berkasTersembunyi(QFileInfo(target).absolutePath()), QStringList());

        // Restores, alternating between the two backups.
        {
            auto db = buka(file_->path());
            db->replaceContentFrom(a, folder + QStringLiteral("/awal.mdb"));
        }
        QCOMPARE(isi(file_->path()), QStringLiteral("A"));
        for (int r = 0; r < rounds; ++r) {
            Meja lain({QStringLiteral("pulihkan"), file_->path(), b, a});
            QThread::msleep(random.bounded(100, 1500));
            lain.bunuh();
            const QString now = isi(file_->path());
            QVERIFY2(now == QLatin1String("A") || now == QLatin1String("B"), qPrintable(now));
        }
        // Every kept content is whole: one of the two. A restore cut off before it committed
        // left its content under a hidden temporary name only.
        const QStringList keptFiles = QDir(folder).entryList({QStringLiteral("klinik.mdb.sebelum-restore-*")}, QDir::Files);
        for (const QString& k : keptFiles) {
            const QString content = isi(folder + QLatin1Char('/') + k);
            QVERIFY2(content == QLatin1String("A") || content == QLatin1String("B"),
                     qPrintable(k + QStringLiteral(": ") + content));
        }
    }

    // Restores of a database large enough that a restore writes into both files before it
    // commits, killed again and again at random points. After each kill the database holds
    // the content before or after a restore; a file under the kept content's name always
    // holds the whole former content; and the next start leaves nothing of the killed restore
    // behind: no hidden file, no journal, no list of journals.
    void killedRestoresLeaveNothingFalse()
    {
        const quint32 seed = qEnvironmentVariableIsSet("KLINIVA_SEED") ? quint32(qEnvironmentVariableIntValue("KLINIVA_SEED"))
                                                                        : QRandomGenerator::global()->generate();
        qInfo("seed %u (set KLINIVA_SEED to repeat)", seed);
        QRandomGenerator random(seed);
        const QString folder = file_->folder();
        const QString a = folder + QStringLiteral("/cadangan-a.mdb");
        const QString b = folder + QStringLiteral("/cadangan-b.mdb");
        auto besar = [](core::Database& db) {
            core::Transaction t(db);
            for (int i = 0; i < 60; ++i)
                db.execute(QStringLiteral("INSERT INTO KAS (Faktur, Keterangan) VALUES (?, ?)"),
                           {QStringLiteral("BESAR%1").arg(i), QString(100000, QChar(u'a' + i % 26))});
            t.commit();
        };
        {
            auto db = buka(file_->path());
            pasien(*db, QStringLiteral("A"), 120);
            besar(*db);
            db->exportTo(a, file_->password());
            testing::TempDatabase other;
            other.createSchema();
            auto odb = buka(other.path());
            pasien(*odb, QStringLiteral("B"), 80);
            besar(*odb);
            odb->exportTo(b, file_->password());
        }
        // The next start reads database.ini in the program's folder.
        {
            QFile ini(core::lokasiIniPath());
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write(file_->path().toUtf8() + "\r\n");
        }
        const QStringList backups{QStringLiteral("cadangan-a.mdb"), QStringLiteral("cadangan-b.mdb"),
                                  QStringLiteral("klinik.mdb")};
        int partialSeen = 0;
        constexpr int rounds = 14;
        for (int r = 0; r < rounds; ++r) {
            {
                Meja lain({QStringLiteral("pulihkan"), file_->path(), b, a});
                QThread::msleep(random.bounded(30, 1500));
                lain.bunuh();
            }
            partialSeen += berkasTersembunyi(folder).filter(QStringLiteral(".sebelum-restore-")).isEmpty() ? 0 : 1;
            const QString now = isi(file_->path());
            QVERIFY2(now == QLatin1String("A") || now == QLatin1String("B"), qPrintable(now));
            auto checkKept = [&] {
                for (const QString& k : QDir(folder).entryList({QStringLiteral("klinik.mdb.sebelum-restore-*")}, QDir::Files)) {
                    const QString content = isi(folder + QLatin1Char('/') + k);
                    QVERIFY2(content == QLatin1String("A") || content == QLatin1String("B"),
                             qPrintable(k + QStringLiteral(": ") + content));
                }
            };
            checkKept();
            // The next start. A journal the killed desk had only begun (nothing in its head yet)
            // is no hot journal: the engine ignores it, and the next save on the database
            // replaces it; a list of journals that names it stays as long as it is there.
            core::gantiKoneksi(nullptr);
            core::MulaiAccess();
            QVERIFY(core::Koneksi().isOpen());
            QCOMPARE(berkasTersembunyi(folder), QStringList());
            if (QFile journal(file_->path() + QStringLiteral("-journal")); journal.open(QIODevice::ReadOnly)) {
                const QByteArray head = journal.read(1);
                QVERIFY2(head.isEmpty() || head[0] == '\0', "a hot journal was left");
                core::Koneksi().execute(QStringLiteral("BEGIN IMMEDIATE"));
                core::Koneksi().execute(QStringLiteral("PRAGMA user_version = ")
                                        + core::Koneksi().scalar(QStringLiteral("PRAGMA user_version")).toString());
                core::Koneksi().execute(QStringLiteral("COMMIT"));
                core::gantiKoneksi(nullptr);
                core::MulaiAccess();
            }
            QStringList rest = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            for (const QString& k : backups)
                rest.removeOne(k);
            for (const QString& k : std::as_const(rest))
                QVERIFY2(k.contains(QRegularExpression(QStringLiteral("^klinik\\.mdb\\.sebelum-restore-\\d{8}-\\d{6}(-\\d+)?$"))),
                         qPrintable(k));
            checkKept();
            core::gantiKoneksi(nullptr);
        }
        qInfo("%d of %d kills left a restore's content under its temporary name", partialSeen, rounds);
        QCOMPARE(buka(file_->path())->integrityCheck(), QStringLiteral("ok"));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--meja") == 0) {
        QCoreApplication app(argc, argv);
        try {
            return mejaLain(app.arguments().mid(2));
        } catch (const core::DatabaseError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
    }
    QCoreApplication app(argc, argv);
    TestDuaMeja test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_duameja.moc"
