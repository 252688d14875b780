#include "backoffice/backupdatabase.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/maintenancedialog.h"
#include "core/mysql_backend.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

namespace kliniva::backoffice {

namespace {

QString judulAplikasi()
{
    return core::identitas.JudulProgram;
}

void tampil(const QString& teks, int gaya, const QString& judul, std::function<void()> lanjut)
{
    platform::messages().show(teks, gaya, judul, [lanjut = std::move(lanjut)](int) {
        if (lanjut)
            lanjut();
    });
}

QString kutip(const QString& s)
{
    return s.contains(QLatin1Char(' ')) ? QLatin1Char('"') + s + QLatin1Char('"') : s;
}

// A value of the dump program's option file, quoted with its escapes.
QString nilaiOpsi(const QString& v)
{
    QString s = v;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString programDump()
{
    if (cariProgramDump)
        return cariProgramDump();
    return QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
}

void hapusNanti(const QString& berkas)
{
    if (!QCoreApplication::instance()) {
        QFile::remove(berkas);
        return;
    }
    QTimer::singleShot(masaBerkasOpsiMs, QCoreApplication::instance(), [berkas] { QFile::remove(berkas); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [berkas] { QFile::remove(berkas); });
}

} // namespace

QString namaUsulanSalinan()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("-Database.mdb");
}

QString namaUsulanDump()
{
    return platform::clock().now().toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + QLatin1Char('-')
        + core::NamaDatabaseMySQL + QStringLiteral(".sql");
}

bool salinDatabaseKe(const QString& target, QString* galat)
{
    return core::cadangkanDatabase(target, galat);
}

void BackupDatabase(std::function<void()> selesai)
{
    platform::FileDialogs::OpenRequest req;
    req.filter = QStringLiteral("Backup Database|*.mdb;*.mdbx");
    req.fileName = namaUsulanSalinan();
    req.save = true;
    // A cancelled dialog leaves the proposed name: the copy still goes there.
    platform::fileDialogs().open(req, [selesai = std::move(selesai)](const QString& fileName, bool) {
        const QString target = fileName;
        tampil(core::LokasiDatabase, platform::StyleOkOnly, judulAplikasi(), [target, selesai] {
            tampil(target, platform::StyleOkOnly, judulAplikasi(), [target, selesai] {
                if (salinDatabaseKe(target))
                    tampil(QStringLiteral("Database berhasil dibackup"), platform::StyleInformation, QString(),
                           selesai);
                else
                    tampil(QStringLiteral("Backup belum berhasil dikerjakan"), platform::StyleExclamation,
                           QString(), selesai);
            });
        });
    });
}

QString PerintahDump::teks() const
{
    QStringList bagian{kutip(program)};
    for (const QString& a : argumen)
        bagian << kutip(a);
    return bagian.join(QLatin1Char(' '));
}

void BackupMySQL(const QString& path, std::function<void()> selesai)
{
    auto gagal = [selesai] { tampil(QStringLiteral("gagal"), platform::StyleOkOnly, judulAplikasi(), selesai); };
    const QString program = programDump();
    if (program.isEmpty() || !QFileInfo(program).isAbsolute()) {
        gagal();
        return;
    }
    PerintahDump p;
    p.program = program;
    const QString hasil = QDir::current().absoluteFilePath(path);
    tampil(program, platform::StyleOkOnly, judulAplikasi(), [p, hasil, selesai, gagal]() mutable {
        // The option file: readable and writable by the current user alone.
        QTemporaryFile opsi(QDir::tempPath() + QStringLiteral("/kliniva-dump-XXXXXX.cnf"));
        opsi.setAutoRemove(false);
        if (!opsi.open()) {
            gagal();
            return;
        }
        opsi.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray isi = QStringLiteral("[client]\nuser=%1\npassword=%2\n")
                                   .arg(nilaiOpsi(core::UserMySQL), nilaiOpsi(core::PasswordMySQL))
                                   .toUtf8();
        const bool tertulis = opsi.write(isi) == isi.size() && opsi.flush();
        p.berkasOpsi = opsi.fileName();
        opsi.close();
        if (!tertulis) {
            QFile::remove(p.berkasOpsi);
            gagal();
            return;
        }
        p.argumen = {QStringLiteral("--defaults-extra-file=") + p.berkasOpsi, QStringLiteral("-u"), core::UserMySQL,
                     QStringLiteral("--result-file=") + hasil, core::NamaDatabaseMySQL};
        tampil(p.teks(), platform::StyleOkOnly, judulAplikasi(), [p, selesai, gagal] {
            if (!platform::launcher().start(p.program, p.argumen)) {
                QFile::remove(p.berkasOpsi);
                gagal();
                return;
            }
            hapusNanti(p.berkasOpsi);
            tampil(QStringLiteral("berhasil"), platform::StyleOkOnly, judulAplikasi(), selesai);
        });
    });
}

void BackupServer(std::function<void()> selesai)
{
    platform::FileDialogs::OpenRequest req;
    req.fileName = namaUsulanDump();
    req.save = true;
    platform::fileDialogs().open(req, [selesai = std::move(selesai)](const QString& fileName, bool) {
        BackupMySQL(fileName, selesai);
    });
}

} // namespace kliniva::backoffice
