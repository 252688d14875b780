#include "backoffice/backupdatabase.h"

#include "core/connection.h"
#include "core/globals.h"
#include "core/maintenance.h"
#include "core/mysql_backend.h"
#include "core/sqlcipherdatabase.h"
#include "platform/filegambar.h"
#include "platform/jalankandiam.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QString p = QStandardPaths::findExecutable(QStringLiteral("mysqldump"));
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(QStringLiteral("mariadb-dump"));
    return p;
}

// The options the dump program reads on its standard input: the user and the password.
QByteArray isiOpsiDump()
{
    return QStringLiteral("[client]\nuser=%1\npassword=%2\n")
        .arg(nilaiOpsi(core::UserMySQL), nilaiOpsi(core::PasswordMySQL))
        .toUtf8();
}

// The last line a dump program writes when it has written everything.
constexpr char kAkhirDump[] = "-- Dump completed";

// The packet limit of a server with its default settings (max_allowed_packet).
constexpr qint64 kPaketBawaan = 16 * 1024 * 1024;

// The largest statement of a dump, measured as its lines pass: what a restore sends the
// server in one packet. The dump program writes each statement on lines of its own (a row
// of values on one line, since it writes no line break inside a value) and ends it with
// ";" at the end of a line. What the client does not send is left out: comment lines
// ("-- ..."), and between statements blank lines and lines that are one comment alone (the
// client's own command "/*M!999999\- enable the sandbox mode */"). A statement's packet
// holds its text, the line breaks inside it included, with one byte for the command in
// place of the closing ";".
class UkuranPernyataan {
public:
    void baca(const QByteArray& bytes)
    {
        const char* p = bytes.constData();
        const char* const akhir = p + bytes.size();
        while (p < akhir) {
            const char* const nl = static_cast<const char*>(std::memchr(p, '\n', size_t(akhir - p)));
            const char* const ujung = nl ? nl : akhir;
            for (const char* c = p; c < ujung && awal_.size() < 2; ++c)
                awal_ += *c;
            for (const char* c = p; c < ujung; ++c) {
                if (*c != ' ' && *c != '\t' && *c != '\r') {
                    ekor_[0] = ekor_[1];
                    ekor_[1] = *c;
                }
            }
            panjang_ += ujung - p;
            if (!nl)
                return;
            akhiriBaris();
            p = nl + 1;
        }
    }
    // The largest statement so far, in bytes of its packet.
    qint64 terbesar() const { return terbesar_; }

private:
    void akhiriBaris()
    {
        const bool komentar = awal_ == "--";
        const bool sela = pernyataan_ == 0
            && (panjang_ == 0 || (awal_ == "/*" && ekor_[0] == '*' && ekor_[1] == '/'));
        if (!komentar && !sela) {
            if (ekor_[1] == ';') {
                terbesar_ = std::max(terbesar_, pernyataan_ + panjang_);
                pernyataan_ = 0;
            } else {
                pernyataan_ += panjang_ + 1;
            }
        }
        panjang_ = 0;
        awal_.clear();
        ekor_[0] = ekor_[1] = 0;
    }

    qint64 pernyataan_ = 0; // the lines of the statement being written so far
    qint64 panjang_ = 0;    // the line being written so far
    QByteArray awal_;       // its first two bytes
    char ekor_[2] = {0, 0}; // its last two bytes that are no blank
    qint64 terbesar_ = 0;
};

// The most bytes one packet may hold on the server the program uses (its
// max_allowed_packet); the default one where it cannot be asked.
qint64 batasPaketServer()
{
    try {
        if (const qint64 batas = core::Koneksi().maxValueBytes(); batas > 0)
            return batas;
    } catch (const core::DatabaseError&) {
    }
    return kPaketBawaan;
}

} // namespace

QString catatanPemulihan(qint64 terbesar, qint64 batasServer)
{
    if (batasServer <= 0)
        batasServer = kPaketBawaan;
    const bool lewatServerIni = terbesar > batasServer;
    if (!lewatServerIni && terbesar <= kPaketBawaan)
        return {};
    // The size named is the next whole MB (the setting counts in steps of 1024 bytes).
    constexpr qint64 mb = 1024 * 1024;
    const QString perlu = QString::number((terbesar + mb - 1) / mb) + QLatin1Char('M');
    const QString pemulihan = QStringLiteral(
                                  "Untuk memulihkannya, server tujuan harus diatur dengan max_allowed_packet=%1 atau "
                                  "lebih, dan program pemulihannya dijalankan dengan batas yang sama "
                                  "(mariadb --max-allowed-packet=%1).")
                                  .arg(perlu);
    if (lewatServerIni) {
        const platform::DuaUkuran t = platform::teksDuaUkuran(terbesar, batasServer);
        return QStringLiteral("Perhatian: dump ini memuat baris sebesar %1, lebih besar dari yang diterima server ini "
                              "(max_allowed_packet %2). ")
                   .arg(t.pertama, t.kedua)
            + pemulihan;
    }
    // This server was set to take more than its default: a server with its default settings,
    // the one a restore most likely meets, refuses the statement all the same.
    const platform::DuaUkuran t = platform::teksDuaUkuran(terbesar, kPaketBawaan);
    return QStringLiteral("Perhatian: dump ini memuat baris sebesar %1, lebih besar dari yang diterima server dengan "
                          "pengaturan bawaan (max_allowed_packet %2), walaupun server ini menerimanya. ")
               .arg(t.pertama, t.kedua)
        + pemulihan;
}

namespace {

// One running dump, from the program's first output to its end.
struct DumpBerjalan {
    PerintahDump perintah;
    QString sementara; // the output file beside the target, renamed onto it when complete
    std::unique_ptr<QFile> keluaran;
    QByteArray ekor;   // the last bytes written, to see the end of the dump
    UkuranPernyataan ukuran;
    QString galatTulis;
    std::function<void()> selesai;

    void tulis(const QByteArray& bytes)
    {
        if (!galatTulis.isEmpty())
            return;
        if (keluaran->write(bytes) != bytes.size()) {
            galatTulis = keluaran->errorString();
            return;
        }
        ekor = (ekor + bytes).right(256);
        ukuran.baca(bytes);
    }
    // Why the dump cannot be used; empty when it is complete.
    QString alasan(const platform::Launcher::Ended& e) const
    {
        auto denganPesan = [&e](const QString& awal) {
            const QString pesan = e.errors.trimmed();
            return pesan.isEmpty() ? awal : awal + QStringLiteral(":\n") + pesan;
        };
        if (!e.started)
            return denganPesan(QStringLiteral("program dump tidak dapat dijalankan"));
        if (e.crashed)
            return denganPesan(QStringLiteral("program dump berhenti di tengah jalan"));
        if (e.exitCode != 0)
            return denganPesan(QStringLiteral("program dump berhenti dengan kode %1").arg(e.exitCode));
        if (!galatTulis.isEmpty())
            return QStringLiteral("file hasil tidak dapat ditulis: ") + galatTulis;
        if (!ekor.contains(kAkhirDump))
            return QStringLiteral("hasil dump tidak lengkap");
        return {};
    }
};

void selesaiDump(const std::shared_ptr<DumpBerjalan>& d, const platform::Launcher::Ended& e)
{
    if (!d->keluaran->flush() && d->galatTulis.isEmpty())
        d->galatTulis = d->keluaran->errorString();
    d->keluaran->close();
    QString alasan = d->alasan(e);
    if (alasan.isEmpty()) {
        std::error_code ec;
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(d->sementara).toStdString()),
                                std::filesystem::path(QFile::encodeName(d->perintah.hasil).toStdString()), ec);
        if (ec)
            alasan = QStringLiteral("file hasil tidak dapat ditulis: ") + QString::fromStdString(ec.message());
    }
    if (!alasan.isEmpty()) {
        QFile::remove(d->sementara);
        tampil(QStringLiteral("gagal\n") + alasan, platform::StyleOkOnly, judulAplikasi(), d->selesai);
        return;
    }
    QString pesan = QStringLiteral("berhasil");
    if (const QString catatan = catatanPemulihan(d->ukuran.terbesar(), batasPaketServer()); !catatan.isEmpty())
        pesan += QStringLiteral("\n\n") + catatan;
    tampil(pesan, platform::StyleOkOnly, judulAplikasi(), d->selesai);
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
            tampil(target, platform::StyleOkOnly, judulAplikasi(),
                   [target, selesai] { core::cadangkanDanBeritahu(target, selesai); });
        });
    });
}

QString PerintahDump::teks() const
{
    QStringList bagian{kutip(program)};
    for (const QString& a : argumen)
        bagian << kutip(a);
    bagian << QStringLiteral(">") << kutip(hasil);
    return bagian.join(QLatin1Char(' '));
}

QString folderBerkasOpsi()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/kliniva-") + QString::number(::getuid());
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    return folder;
}

void hapusBerkasOpsiLama()
{
    const QDir folder(folderBerkasOpsi());
    static const QRegularExpression nama(QStringLiteral("^kliniva-dump-(\\d+)-.*\\.cnf$"));
    for (const QString& f : folder.entryList({QStringLiteral("kliniva-dump-*.cnf")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = nama.match(f);
        if (!m.hasMatch())
            continue;
        const pid_t pid = pid_t(m.captured(1).toLongLong());
        // The files of a program that still runs (an earlier version) belong to its dumps.
        if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))
            continue;
        QFile::remove(folder.filePath(f));
    }
}

void BackupMySQL(const QString& path, std::function<void()> selesai)
{
    auto gagal = [selesai](const QString& alasan) {
        tampil(QStringLiteral("gagal\n") + alasan, platform::StyleOkOnly, judulAplikasi(), selesai);
    };
    const QString program = programDump();
    if (program.isEmpty() || !QFileInfo(program).isAbsolute()) {
        gagal(QStringLiteral("program mysqldump tidak ditemukan"));
        return;
    }
    PerintahDump p;
    p.program = program;
    p.hasil = QDir::current().absoluteFilePath(path);
    // Everything but the password on the command line: the server the program itself uses.
    // The practice's tables are InnoDB tables (the schema makes every one so): they are read
    // as one consistent snapshot in one transaction, without the table locks the dump
    // program takes by default, which would keep every desk's save waiting until the
    // whole dump, photographs and all, is written. Rows are read one at a time; a visit's
    // row with its four photographs can be larger than the dump program takes by default.
    // The database has no tablespaces of its own to dump: without --no-tablespaces the dump
    // program asks the server for them, which a MySQL 8.0 server answers only to an account
    // with the PROCESS right, more than the reading and writing the dump needs.
    p.argumen = {QStringLiteral("--single-transaction"), QStringLiteral("--skip-lock-tables"), QStringLiteral("--quick"),
                 QStringLiteral("--no-tablespaces"), QStringLiteral("--max-allowed-packet=1G"),
                 QStringLiteral("--host=") + core::ServerMySQL, QStringLiteral("--port=") + core::PortMySQL,
                 QStringLiteral("-u"), core::UserMySQL, core::NamaDatabaseMySQL};
    // The dump program reads its options, the password among them, from its standard input
    // (the only option file it reads: the user's own could name another server). They reach
    // it through a pipe when it starts and are never written to a file, so no crash and no
    // message box left open leaves the password behind.
    p.argumen.prepend(QStringLiteral("--defaults-file=/dev/stdin"));
    tampil(program, platform::StyleOkOnly, judulAplikasi(), [p, selesai, gagal] {
        tampil(p.teks(), platform::StyleOkOnly, judulAplikasi(), [p, selesai, gagal] {
            auto d = std::make_shared<DumpBerjalan>();
            d->perintah = p;
            d->selesai = selesai;
            const QFileInfo tujuan(p.hasil);
            d->sementara = tujuan.absolutePath() + QStringLiteral("/.") + tujuan.fileName() + QLatin1Char('.')
                + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
            d->keluaran = std::make_unique<QFile>(d->sementara);
            // The dump holds the practice's data: readable by its owner only.
            if (!d->keluaran->open(QIODevice::WriteOnly | QIODevice::NewOnly,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
                gagal(QStringLiteral("file hasil tidak dapat ditulis: ") + d->keluaran->errorString());
                return;
            }
            // A program that ends before the dump leaves no half dump.
            if (QCoreApplication* app = QCoreApplication::instance()) {
                QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                                 [w = std::weak_ptr<DumpBerjalan>(d)] {
                                     if (const auto d = w.lock())
                                         QFile::remove(d->sementara);
                                 });
            }
            platform::launcher().run(
                p.program, p.argumen, isiOpsiDump(), [d](const QByteArray& bytes) { d->tulis(bytes); },
                [d](const platform::Launcher::Ended& e) { selesaiDump(d, e); });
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

void cadangkanData(std::function<void()> selesai)
{
    if (core::identitas.isMySql())
        BackupServer(std::move(selesai));
    else
        BackupDatabase(std::move(selesai));
}

} // namespace kliniva::backoffice
