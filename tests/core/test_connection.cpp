// database.ini, the password setting and the rules of the shared connection, its early open
// included (also where no thread can be made for it).

#include "core/connection.h"
#include "core/globals.h"
#include "core/sqlcipherdatabase.h"
#include "platform/doubles.h"
#include "support/berkasditahan.h"
#include "support/tanpautas.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringEncoder>
#include <QTest>

using namespace kliniva;
using core::DatabaseError;

namespace {

void writeIni(const QByteArray& bytes)
{
    QFile f(core::lokasiIniPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A database with a table of the given name in it, to tell files apart.
void tandai(const testing::TempDatabase& db, const QString& tanda)
{
    core::SqlCipherDatabase c;
    c.open(db.path(), db.password());
    c.execute(QStringLiteral("CREATE TABLE %1 (x TEXT)").arg(tanda));
}

// What opening the connection came to: the marker table found in it, or the failure's
// kind and text.
QString hasilBuka()
{
    try {
        core::BukaKoneksi();
    } catch (const DatabaseError& e) {
        return QStringLiteral("gagal %1: %2").arg(int(e.kind())).arg(e.message());
    }
    for (const QString& t : {QStringLiteral("tanda_a"), QStringLiteral("tanda_b")})
        if (!core::Koneksi().findTable(t).isEmpty())
            return t;
    return QStringLiteral("tanpa tanda");
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray iniBytes()
{
    QFile f(core::lokasiIniPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The run without threads (a process of its own, see earlyOpenWithoutAThread): the early
// open cannot start its thread, and the connection's first use opens the file itself.
int bukaAwalTanpaUtas()
{
    platform::testing::ScopedPlatform env;
    testing::TempDatabase a;
    tandai(a, QStringLiteral("tanda_a"));
    QFile ini(core::lokasiIniPath());
    if (!ini.open(QIODevice::WriteOnly) || ini.write(a.path().toUtf8() + "\r\n") < 0)
        return testing::gagalTanpaUtas(QStringLiteral("no database.ini"));
    ini.close();
    core::bukaKoneksiLebihAwal(platform::programFolder().path());
    core::BacaLokasiDatabase();
    const QString hasil = hasilBuka();
    if (hasil != QLatin1String("tanda_a") || core::opensCount() != 1)
        return testing::gagalTanpaUtas(
            QStringLiteral("the connection came to: %1, after %2 opens").arg(hasil).arg(core::opensCount()));
    core::TutupKoneksi();
    return 0;
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        core::TutupKoneksi();
        core::LokasiDatabase.clear();
    }

    void readIni_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one line") << QByteArray("/data/klinik.mdb\r\n") << "/data/klinik.mdb";
        QTest::newRow("no line break") << QByteArray("/data/klinik.mdb") << "/data/klinik.mdb";
        QTest::newRow("second line wins") << QByteArray("/a.mdb\r\n/b.mdb\r\n") << "/b.mdb";
        QTest::newRow("ends with an empty line") << QByteArray("/a.mdb\r\n\r\n") << "";
        QTest::newRow("blanks trimmed") << QByteArray("   /x y/klinik.mdb  \r\n") << "/x y/klinik.mdb";
        QTest::newRow("comma kept") << QByteArray("/data/a,b;c.mdb\r\n") << "/data/a,b;c.mdb";
        QTest::newRow("unix line breaks") << QByteArray("/a.mdb\n/b.mdb\n") << "/b.mdb";
        QTest::newRow("empty file changes nothing") << QByteArray() << "sebelumnya";
        QTest::newRow("latin-1 path") << QByteArray("/data/kl\xEDnik.mdb\r\n") << QString::fromUtf8("/data/klínik.mdb");
        QTest::newRow("utf-8 path") << QByteArray("/data/kl\xC3\xADnik.mdb\r\n") << QString::fromUtf8("/data/klínik.mdb");
    }

    void readIni()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        platform::testing::ScopedPlatform env;
        writeIni(content);
        core::LokasiDatabase = QStringLiteral("sebelumnya");
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, expected);
    }

    void readIniMissingOrOdd()
    {
        platform::testing::ScopedPlatform env;
        core::LokasiDatabase = QStringLiteral("tetap");
        core::BacaLokasiDatabase(); // missing
        QCOMPARE(core::LokasiDatabase, QStringLiteral("tetap"));
        QVERIFY(QDir().mkpath(core::lokasiIniPath())); // a folder named database.ini
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, QStringLiteral("tetap"));
    }

    void readIniGarbage()
    {
        platform::testing::ScopedPlatform env;
        QByteArray junk;
        for (int i = 0; i < 5000; ++i)
            junk.append(char((i * 37) & 0xFF));
        writeIni(junk);
        core::BacaLokasiDatabase(); // no crash; whatever it reads fails to open later
        QVERIFY_THROWS_EXCEPTION(DatabaseError, core::BukaKoneksi());
    }

    void saveIni()
    {
        platform::testing::ScopedPlatform env;
        core::LokasiDatabase = QStringLiteral("/data/klinik baru, 2026.mdb");
        core::SimpanLokasiDatabase();
        QCOMPARE(iniBytes(), QByteArray("/data/klinik baru, 2026.mdb\r\n"));
        core::LokasiDatabase.clear();
        core::BacaLokasiDatabase();
        QCOMPARE(core::LokasiDatabase, QStringLiteral("/data/klinik baru, 2026.mdb"));

        // A program folder that cannot be written: ignored without a message.
        env.folder.folder = env.folder.folder + QStringLiteral("/tidak-ada");
        core::SimpanLokasiDatabase();
        QVERIFY(!QFile::exists(core::lokasiIniPath()));
        QVERIFY(env.messages.shown.empty());
    }

    void passwordSetting()
    {
        platform::testing::ScopedPlatform env;
        QCOMPARE(core::configuredPassword(), QStringLiteral("mango rabbit"));
        core::saveConfiguredPassword(QStringLiteral("kunci baru"));
        QCOMPARE(core::configuredPassword(), QStringLiteral("kunci baru"));
        // Only its owner may read the setting.
        QCOMPARE(QFile::permissions(core::passwordSettingPath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    // A kliniva.conf written by hand: the password is the text after "Password=", every
    // character of it; the file is keyed with exactly that and opens through the program's
    // own open. An empty one, and a kliniva.conf that gives none at all, is refused in the
    // program's words: the built-in default serves only where there is no kliniva.conf.
    void handWrittenPasswordSetting_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("password");
        const int ada = core::SettingPassword::Ada;
        const int kosong = core::SettingPassword::Kosong;
        QTest::newRow("comma") << QByteArray("[Database]\nPassword=my,secret\n") << ada << "my,secret";
        QTest::newRow("semicolon") << QByteArray("[Database]\nPassword=abc;def\n") << ada << "abc;def";
        QTest::newRow("hash") << QByteArray("[Database]\nPassword=#1 rahasia #2\n") << ada << "#1 rahasia #2";
        QTest::newRow("quotes") << QByteArray("[Database]\nPassword=\"kutip\" 'satu'\n") << ada << "\"kutip\" 'satu'";
        QTest::newRow("backslashes") << QByteArray("[Database]\nPassword=a\\b\\\\c\\n\n") << ada << "a\\b\\\\c\\n";
        QTest::newRow("looks like a stored value") << QByteArray("[Database]\nPassword=@Variant(x)\n") << ada << "@Variant(x)";
        QTest::newRow("equals sign inside") << QByteArray("[Database]\nPassword=a=b=\n") << ada << "a=b=";
        QTest::newRow("blanks around dropped, inside kept")
            << QByteArray("[Database]\n  Password =  kunci  rahasia \t \n") << ada << "kunci  rahasia";
        QTest::newRow("windows line ends, byte order mark")
            << QByteArray("\xEF\xBB\xBF[Database]\r\nPassword=x,y;z\r\n") << ada << "x,y;z";
        QTest::newRow("remarks and other sections")
            << QByteArray("; catatan\n[Lain]\nPassword=bukan\n[Database]\n# Password=juga bukan\nPassword=ini\n[Lagi]\n")
            << ada << "ini";
        QTest::newRow("the last line counts") << QByteArray("[Database]\nPassword=satu\nPassword=dua\n") << ada << "dua";
        QTest::newRow("names in other case") << QByteArray("[database]\npassword=kecil\n") << ada << "kecil";
        QTest::newRow("utf-8") << QByteArray("[Database]\nPassword=kunci \xC3\xB1 \xE6\x97\xA5\n") << ada
                               << QString::fromUtf8("kunci \xC3\xB1 \xE6\x97\xA5");
        QTest::newRow("empty") << QByteArray("[Database]\nPassword=\n") << kosong << "";
        QTest::newRow("blanks only") << QByteArray("[Database]\r\nPassword=   \r\n") << kosong << "";
        // Present, but giving no password under [Database]: refused, not the default.
        const int tanpa = core::SettingPassword::TanpaPassword;
        QTest::newRow("empty file") << QByteArray() << tanpa << "";
        QTest::newRow("only the section") << QByteArray("[Database]\n") << tanpa << "";
        QTest::newRow("line put out with ;") << QByteArray("[Database]\n;Password=rahasia7\n") << tanpa << "";
        QTest::newRow("line put out with #") << QByteArray("[Database]\r\n# Password=rahasia7\r\n") << tanpa << "";
        QTest::newRow("misspelt") << QByteArray("[Database]\nPasword=rahasia7\n") << tanpa << "";
        QTest::newRow("colon for equals") << QByteArray("[Database]\nPassword: rahasia7\n") << tanpa << "";
        QTest::newRow("other lines only") << QByteArray("; catatan\n[Lain]\nKunci=rahasia7\n") << tanpa << "";
        // Saved as UTF-16 ("Unicode" in an editor): its lines are no text this reads.
        const int bukanTeks = core::SettingPassword::BukanTeks;
        const QString teks = QStringLiteral("[Database]\r\nPassword=rahasia7\r\n");
        using Bom = QStringConverter::Flag;
        QTest::newRow("utf-16 with byte order mark")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE, Bom::WriteBom)(teks)) << bukanTeks << "";
        QTest::newRow("utf-16 without byte order mark")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(teks)) << bukanTeks << "";
        QTest::newRow("utf-16 big-endian")
            << QByteArray(QStringEncoder(QStringEncoder::Utf16BE, Bom::WriteBom)(teks)) << bukanTeks << "";
        // Written outside its section, the password is not taken, and neither is the default
        // in its place: the setting is refused, naming the line.
        const int diLuar = core::SettingPassword::DiLuarBagian;
        QTest::newRow("before any section") << QByteArray("Password=x\n") << diLuar << "1|";
        QTest::newRow("under another section") << QByteArray("; catatan\n[Umum]\nPassword=x\n") << diLuar << "3|Umum";
        QTest::newRow("after its section, in another") << QByteArray("[Database]\r\n[Lain]\r\nPassword=x\r\n") << diLuar
                                                        << "3|Lain";
        QTest::newRow("the first of several counts")
            << QByteArray("[A]\nPassword=a\n[Database]\n[B]\nPassword=b\n") << diLuar << "2|A";
    }
    void handWrittenPasswordSetting()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, state);
        QFETCH(QString, password);
        platform::testing::ScopedPlatform env;
        {
            QFile f(core::passwordSettingPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        const core::SettingPassword s = core::bacaSettingPassword(core::passwordSettingPath());
        QCOMPARE(int(s.keadaan), state);
        if (!s.dapatDipakai()) {
            QCOMPARE(core::configuredPassword(), QString());
            // Not even a file keyed with the built-in default opens.
            testing::TempDatabase db;
            core::LokasiDatabase = db.path();
            const QMap<int, QString> ringkasan{
                {core::SettingPassword::Kosong, QStringLiteral("Password database di kliniva.conf kosong.")},
                {core::SettingPassword::DiLuarBagian,
                 QStringLiteral("Baris Password di kliniva.conf ada di luar bagian [Database].")},
                {core::SettingPassword::TanpaPassword, QStringLiteral("kliniva.conf tidak memberi password database.")},
                {core::SettingPassword::BukanTeks, QStringLiteral("kliniva.conf tidak tersimpan sebagai teks biasa.")},
            };
            try {
                core::BukaKoneksi();
                QFAIL("a setting that cannot serve was taken");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.kind(), DatabaseError::OpenFailed);
                QCOMPARE(e.summary(), ringkasan.value(state));
            }
            QVERIFY(!core::Koneksi().isOpen());
            const QString pesan = core::pesanSettingPassword(s, core::passwordSettingPath());
            // The file is named, and what was written as a password is never repeated.
            QVERIFY(!pesan.contains(QLatin1String("rahasia7")));
            const QMap<int, QString> awal{
                {core::SettingPassword::Kosong, QStringLiteral("Password database di %1 kosong")},
                {core::SettingPassword::TanpaPassword,
                 QStringLiteral("File %1 tidak memberi password database: di bagian [Database] tidak ada baris "
                                "\"Password=...\".")},
                {core::SettingPassword::BukanTeks,
                 QStringLiteral("File %1, tempat password database, tidak tersimpan sebagai teks biasa")},
            };
            if (awal.contains(state)) {
                QVERIFY2(pesan.startsWith(awal.value(state).arg(core::passwordSettingPath())), qPrintable(pesan));
                return;
            }
            const QStringList baris = password.split(QLatin1Char('|'));
            QCOMPARE(s.baris, baris[0].toInt());
            QCOMPARE(s.bagian, baris[1]);
            const QString tempat = baris[1].isEmpty() ? QStringLiteral("ada sebelum bagian mana pun")
                                                      : QStringLiteral("ada di bagian [%1]").arg(baris[1]);
            QCOMPARE(pesan, QStringLiteral("Baris %1 di %2, \"Password=...\", %3, bukan di bagian [Database]: password "
                                           "itu tidak dipakai, dan tanpa password database tidak ada yang dibuka.\r\n\r\n"
                                           "Pindahkan baris itu ke bawah baris [Database], lalu buka program ini lagi.")
                                .arg(baris[0], core::passwordSettingPath(), tempat));
            // The value itself is not repeated.
            QVERIFY(!pesan.contains(QLatin1String("Password=x")) && !pesan.contains(QLatin1String("Password=a")));
            return;
        }
        QCOMPARE(core::configuredPassword(), password);
        QVERIFY(core::pesanSettingPassword(s, core::passwordSettingPath()).isEmpty());
        // A file keyed with exactly that opens through the program's open (the step keys a
        // new file with configuredPassword()).
        testing::TempDatabase db(password);
        core::LokasiDatabase = db.path();
        core::BukaKoneksi();
        QVERIFY(core::Koneksi().isOpen());
    }

    // A kliniva.conf that is there but is no file the setting can be read from: a link to
    // something missing (a share not mounted) or links in a loop, a folder, a file larger than
    // a setting is read. Each is refused as what it is, never taken for an absent setting (the
    // built-in default would open the file beside it), and left exactly as it was, the writer
    // included. A link that leads to a file serves as that file.
    void settingThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("starts"); // %1 kliniva.conf, %2 where a broken link leads
        const int rusak = core::SettingPassword::LinkRusak;
        const QString keNihil =
            QStringLiteral("File %1, tempat password database, adalah link ke %2, tetapi %2 tidak ada");
        const QString putaran = QStringLiteral("File %1, tempat password database, adalah link yang berputar");
        QTest::newRow("link to a missing file") << "to nothing" << rusak << keNihil;
        QTest::newRow("link to a file of an unmounted share") << "to a missing folder" << rusak << keNihil;
        QTest::newRow("link to a link to nothing") << "chain to nothing" << rusak << keNihil;
        QTest::newRow("link to itself") << "to itself" << rusak << putaran;
        QTest::newRow("two links in a loop") << "loop" << rusak << putaran;
        const QString folder = QStringLiteral("%1, tempat password database, adalah sebuah folder, bukan file.");
        QTest::newRow("a folder") << "folder" << int(core::SettingPassword::Folder) << folder;
        QTest::newRow("link to a folder") << "to a folder" << int(core::SettingPassword::Folder) << folder;
        QTest::newRow("one byte over the size read")
            << "too big" << int(core::SettingPassword::TerlaluBesar)
            << QStringLiteral("File %1, tempat password database, berukuran 65537 byte, lebih besar dari sebuah file "
                              "pengaturan (paling besar 65536 byte)");
        QTest::newRow("exactly the size read") << "at the limit" << int(core::SettingPassword::Ada) << "";
        QTest::newRow("link to a file") << "to a file" << int(core::SettingPassword::Ada) << "";
    }
    void settingThatIsNoFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, state);
        QFETCH(QString, starts);
        platform::testing::ScopedPlatform env;
        const QString conf = core::passwordSettingPath();
        const QString lain = env.folder.file(QStringLiteral("lain.conf"));
        const QString share = env.folder.file(QStringLiteral("share/kliniva.conf")); // never there
        QString ujung;                                                               // where a broken link leads
        auto link = [](const QString& target, const QString& name) { QVERIFY(QFile::link(target, name)); };
        const QByteArray baik("[Database]\nPassword=lewat link\n");
        if (kind == QLatin1String("to nothing")) {
            ujung = env.folder.file(QStringLiteral("hilang.conf"));
            link(ujung, conf);
        } else if (kind == QLatin1String("to a missing folder")) {
            ujung = share;
            link(share, conf);
        } else if (kind == QLatin1String("chain to nothing")) {
            ujung = share;
            link(share, lain);
            link(lain, conf);
        } else if (kind == QLatin1String("to itself")) {
            link(conf, conf);
        } else if (kind == QLatin1String("loop")) {
            link(conf, lain);
            link(lain, conf);
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(conf));
        } else if (kind == QLatin1String("to a folder")) {
            QVERIFY(QDir().mkdir(lain));
            link(lain, conf);
        } else if (kind == QLatin1String("too big") || kind == QLatin1String("at the limit")) {
            QByteArray isi = baik;
            while (isi.size() < core::batasSettingPassword)
                isi += "; catatan\n";
            isi.truncate(core::batasSettingPassword - 1);
            isi += '\n';
            if (kind == QLatin1String("too big"))
                isi += '\n';
            QFile f(conf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(isi);
        } else if (kind == QLatin1String("to a file")) {
            QFile f(lain);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(baik);
            f.close();
            link(lain, conf);
        }
        const QFileInfo sebelum(conf);
        const QString tujuanSebelum = sebelum.isSymLink() ? sebelum.symLinkTarget() : QString();
        const QByteArray isiSebelum = QFileInfo(conf).isFile() ? bytesOf(conf) : QByteArray();

        const core::SettingPassword s = core::bacaSettingPassword(conf);
        QCOMPARE(int(s.keadaan), state);
        testing::TempDatabase db; // keyed with the built-in default
        core::LokasiDatabase = db.path();
        if (s.dapatDipakai()) {
            QCOMPARE(core::configuredPassword(), QStringLiteral("lewat link"));
        } else {
            QCOMPARE(core::configuredPassword(), QString());
            const QString pesan = core::pesanSettingPassword(s, conf);
            QVERIFY2(pesan.startsWith(
                         QString(starts).replace(QLatin1String("%1"), conf).replace(QLatin1String("%2"), ujung)),
                     qPrintable(pesan));
            QVERIFY(pesan.endsWith(QLatin1String("lalu buka program ini lagi.")));
            try {
                core::BukaKoneksi();
                QFAIL("a kliniva.conf that is no file was taken for none");
            } catch (const DatabaseError& e) {
                QCOMPARE(e.kind(), DatabaseError::OpenFailed);
            }
            QVERIFY(!core::Koneksi().isOpen());
            QVERIFY(!core::saveConfiguredPassword(QStringLiteral("baru")));
        }
        // Left as it was: a link is still that link, a file keeps its bytes.
        const QFileInfo sesudah(conf);
        QCOMPARE(sesudah.isSymLink(), sebelum.isSymLink());
        if (sebelum.isSymLink())
            QCOMPARE(sesudah.symLinkTarget(), tujuanSebelum);
        if (!isiSebelum.isEmpty())
            QCOMPARE(bytesOf(conf), isiSebelum);
        QCOMPARE(sesudah.isDir(), kind == QLatin1String("folder") || kind == QLatin1String("to a folder"));
    }

    // Written by the program, every character comes back as it went in, and the file's other
    // lines stay; a password the file cannot hold as it is is refused, the file unchanged.
    void passwordSettingWritten_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("taken");
        for (const char* p : {"my,secret", "abc;def", "#x#", "\"q\"", "a\\b", "kunci rahasia", "@Variant(x)", "a=b"})
            QTest::newRow(p) << QString::fromUtf8(p) << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blank before") << QStringLiteral(" kunci") << false;
        QTest::newRow("blank after") << QStringLiteral("kunci ") << false;
        QTest::newRow("two lines") << QStringLiteral("satu\ndua") << false;
    }
    void passwordSettingWritten()
    {
        QFETCH(QString, password);
        QFETCH(bool, taken);
        platform::testing::ScopedPlatform env;
        const QByteArray before("; dibuat tangan\r\n[Database]\r\nPassword=lama\r\n[Lain]\r\nKunci=tetap\r\n");
        {
            QFile f(core::passwordSettingPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(before);
        }
        QCOMPARE(core::saveConfiguredPassword(password), taken);
        QFile f(core::passwordSettingPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        if (!taken) {
            QCOMPARE(after, before);
            return;
        }
        QCOMPARE(core::configuredPassword(), password);
        QCOMPARE(after, QByteArray("; dibuat tangan\r\n[Database]\r\nPassword=") + password.toUtf8()
                            + QByteArray("\r\n[Lain]\r\nKunci=tetap\r\n"));
        QCOMPARE(testing::fileMode(core::passwordSettingPath()), 0600);
        QCOMPARE(QDir(env.folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("kliniva.conf")});
    }

    void reuseAndReplace()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        testing::TempDatabase b;
        core::LokasiDatabase = a.path();
        const int start = core::opensCount();
        core::BukaKoneksi();
        core::BukaKoneksi();
        core::BukaKoneksi();
        QCOMPARE(core::opensCount() - start, 1); // a live connection to the same file is kept
        QCOMPARE(core::UserDatabase, QStringLiteral("admin"));

        // A changed location takes effect at the next call.
        core::LokasiDatabase = b.path();
        core::BukaKoneksi();
        QCOMPARE(core::opensCount() - start, 2);
        QCOMPARE(core::Koneksi().target(), QFileInfo(b.path()).absoluteFilePath());

        // A changed password setting too: here it is wrong, so the open fails and the
        // connection left behind refuses every statement.
        core::saveConfiguredPassword(QStringLiteral("salah"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, core::BukaKoneksi());
        QVERIFY(!core::Koneksi().isOpen());
        try {
            core::Koneksi().query(QStringLiteral("SELECT 1"));
            QFAIL("statement on a failed connection");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.kind(), DatabaseError::NotOpen);
        }
        core::saveConfiguredPassword(QStringLiteral("mango rabbit"));
        core::BukaKoneksi();
        QVERIFY(core::Koneksi().isOpen());
    }

    // Another desk holding the file locked just now does not cost this desk its connection:
    // it is kept as it is.
    void connectionKeptWhileAnotherDeskHoldsTheFile()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        core::LokasiDatabase = a.path();
        core::BukaKoneksi();
        const int opens = core::opensCount();
        testing::BerkasDitahan other;
        other.tahan(a);
        other.jalankan(QStringLiteral("CREATE TABLE tanda (x TEXT)"));
        core::BukaKoneksi();
        QCOMPARE(core::opensCount(), opens);
        QVERIFY(core::Koneksi().isOpen());
        other.simpan();
        QVERIFY(!core::Koneksi().findTable(QStringLiteral("tanda")).isEmpty());
    }

    // An open started early (before the application object exists) ends as the open
    // itself would, whatever changed after it started: the file, database.ini, the password.
    void earlyOpenEndsAsTheOpen_data()
    {
        QTest::addColumn<QString>("ini");     // "a", "<none>", or a path
        QTest::addColumn<QString>("sandi");   // the password setting when the early open starts
        QTest::addColumn<QString>("lalu");    // what changes after it started
        QTest::addColumn<QString>("harapan"); // the marker found, or "gagal" (as a plain open fails)
        QTest::newRow("nothing changes") << "a" << "mango rabbit" << "" << "tanda_a";
        QTest::newRow("file replaced") << "a" << "mango rabbit" << "ganti berkas" << "tanda_b";
        QTest::newRow("other location chosen") << "a" << "mango rabbit" << "lokasi b" << "tanda_b";
        QTest::newRow("password setting changed") << "a" << "mango rabbit" << "sandi salah" << "gagal";
        QTest::newRow("password setting put right") << "a" << "salah" << "sandi benar" << "tanda_a";
        QTest::newRow("wrong password") << "a" << "salah" << "" << "gagal";
        QTest::newRow("file missing") << "/tidak/ada/klinik.mdb" << "mango rabbit" << "" << "gagal";
        QTest::newRow("database.ini written later") << "<none>" << "mango rabbit" << "tulis ini" << "tanda_a";
        QTest::newRow("file removed") << "a" << "mango rabbit" << "hapus berkas" << "gagal";
    }

    void earlyOpenEndsAsTheOpen()
    {
        QFETCH(QString, ini);
        QFETCH(QString, sandi);
        QFETCH(QString, lalu);
        QFETCH(QString, harapan);
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        testing::TempDatabase b;
        tandai(a, QStringLiteral("tanda_a"));
        tandai(b, QStringLiteral("tanda_b"));
        if (ini != QLatin1String("<none>"))
            writeIni((ini == QLatin1String("a") ? a.path() : ini).toUtf8() + "\r\n");
        core::saveConfiguredPassword(sandi);

        const int opens = core::opensCount();
        core::bukaKoneksiLebihAwal(platform::programFolder().path());
        if (lalu == QLatin1String("tulis ini"))
            writeIni(a.path().toUtf8() + "\r\n");
        core::BacaLokasiDatabase();
        if (lalu == QLatin1String("ganti berkas")) {
            QVERIFY(QFile::remove(a.path()));
            QVERIFY(QFile::copy(b.path(), a.path()));
        } else if (lalu == QLatin1String("hapus berkas")) {
            QVERIFY(QFile::remove(a.path()));
        } else if (lalu == QLatin1String("lokasi b")) {
            core::LokasiDatabase = b.path();
        } else if (lalu == QLatin1String("sandi salah")) {
            core::saveConfiguredPassword(QStringLiteral("salah"));
        } else if (lalu == QLatin1String("sandi benar")) {
            core::saveConfiguredPassword(QStringLiteral("mango rabbit"));
        }
        const QString hasil = hasilBuka();
        QCOMPARE(core::opensCount() - opens, 1);
        if (harapan != QLatin1String("gagal")) {
            QCOMPARE(hasil, harapan);
            return;
        }
        QVERIFY2(hasil.startsWith(QLatin1String("gagal")), qPrintable(hasil));
        QVERIFY(!core::Koneksi().isOpen());
        // The same failure, word for word, as an open without an early one.
        core::TutupKoneksi();
        QCOMPARE(hasilBuka(), hasil);
    }

    // Where no thread can be made (as when the user has reached the system's limit of
    // processes), the early open starts nothing and the connection's first use opens the file:
    // this program runs again as such a process (bukaAwalTanpaUtas above).
    void earlyOpenWithoutAThread()
    {
        const std::optional<QString> galat = testing::ulangiTanpaUtas();
        if (!galat)
            QSKIP("no way to refuse threads to a process here");
        QVERIFY2(galat->isEmpty(), qPrintable(*galat));
    }

    void replacedFileIsReopened()
    {
        platform::testing::ScopedPlatform env;
        testing::TempDatabase a;
        testing::TempDatabase other;
        {
            core::SqlCipherDatabase db;
            db.open(other.path(), other.password());
            db.execute(QStringLiteral("CREATE TABLE tanda (x TEXT)"));
        }
        core::LokasiDatabase = a.path();
        core::BukaKoneksi();
        QVERIFY(core::Koneksi().findTable(QStringLiteral("tanda")).isEmpty());
        // Another file is put in place of the first under the same name.
        QVERIFY(QFile::remove(a.path()));
        QVERIFY(QFile::copy(other.path(), a.path()));
        core::BukaKoneksi();
        QVERIFY(!core::Koneksi().findTable(QStringLiteral("tanda")).isEmpty());
    }
};

int main(int argc, char** argv)
{
    return testing::mainTanpaUtas<QCoreApplication, TestConnection>(argc, argv, bukaAwalTanpaUtas);
}

#include "test_connection.moc"
