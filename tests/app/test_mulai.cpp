// The program's start, the real program started as a process of its own with its
// database.ini and password setting beside it: it paints its first window, the sign-in with
// its background's corner or (nobody registered) the main window. Where no thread can be
// made (as when its user has reached the system's limit of processes), Qt cannot show a
// window, and the program says so and ends instead of failing or hanging on its way there.
//
// The windows are seen through Qt's "minimal" platform, which writes every window it is
// given to show into a picture (outputNNNN.png in the working folder).

#include "controls/pitamenu.h"
#include "core/sqlcipherdatabase.h"
#include "shell/aaaatheme.h"
#include "shell/frmlogin.h"
#include "support/processguard.h"
#include "support/tanpautas.h"
#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace kliniva;

namespace {

// An installation in a folder of its own: the program (a link to the one built) with its
// database.ini and kliniva.conf, the database file with the program's tables and one
// operator or none, a folder for the pictures of the windows and one for the settings.
class Instalasi {
public:
    explicit Instalasi(bool adaOperator)
        : db_(kPassword)
    {
        QVERIFY(tmp_.isValid());
        const QDir folder(tmp_.path());
        QVERIFY(folder.mkpath(QStringLiteral("program")) && folder.mkpath(QStringLiteral("gambar"))
                && folder.mkpath(QStringLiteral("config")));
        // The program's folder is the one it was started from.
        program_ = folder.filePath(QStringLiteral("program/kliniva"));
        if (::link(KLINIVA_PROGRAM, QFile::encodeName(program_).constData()) != 0)
            QVERIFY(QFile::copy(QStringLiteral(KLINIVA_PROGRAM), program_));
        db_.createSchema();
        if (adaOperator) {
            core::SqlCipherDatabase c;
            c.open(db_.path(), kPassword);
            c.execute(QStringLiteral("INSERT INTO MASTERUSER (Nama, Password) VALUES ('dokter', 'x')"));
        }
        QFile ini(folder.filePath(QStringLiteral("program/database.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QFile::encodeName(db_.path()) + "\r\n");
        ini.close();
        QFile conf(folder.filePath(QStringLiteral("program/kliniva.conf")));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[Database]\nPassword=" + kPassword.toUtf8() + "\n");
    }

    // Starts the program on Qt's minimal platform, its windows' pictures going to gambar().
    void mulai(QProcess& p) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal:enable_fonts"));
        env.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(tmp_.path()).filePath(QStringLiteral("config")));
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QDir(tmp_.path()).filePath(QStringLiteral("gambar")));
        p.start(program_, {});
        QVERIFY(p.waitForStarted());
    }

    // The picture of the n-th window shown.
    QString gambar(int n) const
    {
        return QDir(tmp_.path()).filePath(QStringLiteral("gambar/output%1.png").arg(n, 4, 10, QLatin1Char('0')));
    }

private:
    const QString kPassword = QStringLiteral("kunci uji mulai");
    QTemporaryDir tmp_;
    testing::TempDatabase db_;
    QString program_;
};

} // namespace

class TestMulai : public QObject {
    Q_OBJECT
private slots:
    void firstWindowPainted_data()
    {
        QTest::addColumn<bool>("adaOperator");
        QTest::newRow("sign-in") << true;
        QTest::newRow("nobody registered: main window") << false;
    }

    void firstWindowPainted()
    {
        QFETCH(bool, adaOperator);
        Instalasi f(adaOperator);
        QProcess p;
        testing::ProcessGuard jaga(p);
        f.mulai(p);
        const QString pertama = f.gambar(0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pertama) || p.state() == QProcess::NotRunning, 60000);
        // Written whole before it is read.
        QTRY_VERIFY(!QImage(pertama).isNull() || p.state() == QProcess::NotRunning);
        const bool berjalan = p.state() == QProcess::Running;
        p.kill();
        p.waitForFinished();
        QVERIFY2(berjalan, p.readAllStandardError().constData());

        const QImage jendela = QImage(pertama).convertToFormat(QImage::Format_RGB32);
        const QSize masuk = shell::FrmLogin::ukuran();
        if (!adaOperator) {
            QVERIFY(jendela.size() != masuk);
            return;
        }
        QCOMPARE(jendela.size(), masuk);
        // Above the sign-in's frame (which starts 8 pixels in), the form shows its theme
        // background's corner as it is.
        controls::PitaError e;
        const QImage latar = controls::PitaMenu::latarTema(shell::AaaaTheme::temaPita(), QSize(), e)
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(jendela.copy(0, 0, masuk.width(), 8), latar.copy(0, 0, masuk.width(), 8));
    }

    void withoutThreadsSaysSoAndEnds()
    {
        Instalasi f(true);
        QProcess p;
        if (!testing::tanpaUtas(p))
            QSKIP("no way to refuse threads to a process here");
        testing::ProcessGuard jaga(p);
        f.mulai(p);
        QVERIFY(p.waitForFinished(60000));
        const QByteArray galat = p.readAllStandardError();
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(galat.contains("Program tidak dapat dijalankan: sistem tidak mengizinkan thread baru"),
                 galat.constData());
        QVERIFY(!QFile::exists(f.gambar(0)));
    }
};

QTEST_MAIN(TestMulai)
#include "test_mulai.moc"
