// The libraries loaded on first use: each table is filled completely from its library, from
// whichever thread comes first; a library or a function that is not there is a failure
// naming it, with every pointer of the table left null.

#include "platform/pustaka_mariadb.h"
#include "platform/pustaka_sodium.h"
#include "platform/pustaka_xlsxwriter.h"
#include "platform/pustaka_zip.h"

#include <QTest>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

using namespace kliniva::platform;

extern "C" int kliniva_fungsi_tiada(int);

namespace {

// A table whose library no computer has.
#define DAFTAR_TIADA(X) X(kliniva_fungsi_tiada)
struct TiadaFungsi {
    KLINIVA_TABEL_PUSTAKA(DAFTAR_TIADA, "libkliniva-tiada.so.0")
};

// The table's pointers, in order.
template <class Tabel>
std::vector<void*> penunjuk(const Tabel& t)
{
    std::vector<void*> p(std::size(Tabel::nama));
    std::memcpy(p.data(), &t, sizeof t);
    return p;
}

struct Hasil {
    bool ada = false;
    QString galat;
    std::vector<void*> fungsi;
    int jumlahNama = 0;
};

template <class Tabel>
Hasil hasil()
{
    const PustakaTermuat<Tabel>& t = pustaka<Tabel>();
    return {t.ada, t.galat, penunjuk(t.fungsi), int(std::size(Tabel::nama))};
}

} // namespace

Q_DECLARE_METATYPE(Hasil)

class TestPustaka : public QObject {
    Q_OBJECT
private slots:
    // First, before anything else here loads it: threads that all come at once get one table.
    void firstUseFromThreads()
    {
        std::array<const PustakaTermuat<ZipFungsi>*, 8> seen{};
        std::vector<std::thread> threads;
        for (auto& s : seen)
            threads.emplace_back([&s] { s = &pustaka<ZipFungsi>(); });
        for (auto& t : threads)
            t.join();
        for (const auto* s : seen) {
            QCOMPARE(s, seen.front());
            QVERIFY(s->ada);
        }
    }

    void everyFunctionResolves_data()
    {
        QTest::addColumn<Hasil>("h");
        QTest::newRow("libmariadb.so.3") << hasil<MariaDbFungsi>();
        QTest::newRow("libxlsxwriter.so.4") << hasil<XlsxWriterFungsi>();
        QTest::newRow("libzip.so.4") << hasil<ZipFungsi>();
        QTest::newRow("libsodium.so.23") << hasil<SodiumFungsi>();
    }
    void everyFunctionResolves()
    {
        QFETCH(Hasil, h);
        QVERIFY2(h.ada, qPrintable(h.galat));
        QVERIFY(h.galat.isEmpty());
        QCOMPARE(int(h.fungsi.size()), h.jumlahNama);
        for (void* f : h.fungsi)
            QVERIFY(f != nullptr);
    }

    // The loaded library is the one the headers describe, and works through its table.
    void callsGoThroughTheTable()
    {
        QVERIFY(pustaka<SodiumFungsi>().ada);
        QVERIFY(sodium().sodium_init() >= 0);
        char hash[crypto_pwhash_STRBYTES];
        QCOMPARE(sodium().crypto_pwhash_str(hash, "rahasia", 7, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN),
                 0);
        QCOMPARE(sodium().crypto_pwhash_str_verify(hash, "rahasia", 7), 0);
        QVERIFY(sodium().crypto_pwhash_str_verify(hash, "Rahasia", 7) != 0);
    }

    void failureNamesWhatIsMissing_data()
    {
        QTest::addColumn<QByteArray>("soname");
        QTest::addColumn<QByteArrayList>("nama");
        QTest::addColumn<QStringList>("disebut");
        QTest::newRow("library not installed")
            << QByteArray("libkliniva-tiada.so.0") << QByteArrayList{"kliniva_fungsi_tiada"}
            << QStringList{QStringLiteral("libkliniva-tiada.so.0")};
        QTest::newRow("path that does not exist")
            << QByteArray("/nonexistent/libsodium.so.23") << QByteArrayList{"sodium_init"}
            << QStringList{QStringLiteral("/nonexistent/libsodium.so.23")};
        // The functions found before the missing one are dropped as well.
        QTest::newRow("function missing after found ones")
            << QByteArray("libsodium.so.23")
            << QByteArrayList{"sodium_init", "crypto_pwhash_str", "sodium_fungsi_tiada"}
            << QStringList{QStringLiteral("libsodium.so.23"), QStringLiteral("sodium_fungsi_tiada")};
        QTest::newRow("first function missing")
            << QByteArray("libzip.so.4") << QByteArrayList{"zip_tiada", "zip_open"}
            << QStringList{QStringLiteral("libzip.so.4"), QStringLiteral("zip_tiada")};
    }
    void failureNamesWhatIsMissing()
    {
        QFETCH(QByteArray, soname);
        QFETCH(QByteArrayList, nama);
        QFETCH(QStringList, disebut);
        std::vector<const char*> n;
        for (const QByteArray& s : nama)
            n.push_back(s.constData());
        std::vector<void*> fungsi(n.size(), reinterpret_cast<void*>(1));
        QString galat;
        QVERIFY(!muatPustaka(soname.constData(), n.data(), n.size(), fungsi.data(), &galat));
        for (const QString& s : disebut)
            QVERIFY2(galat.contains(s), qPrintable(galat));
        for (void* f : fungsi)
            QCOMPARE(f, nullptr);
    }

    // A table whose library is missing stays empty and says so every time it is asked for.
    void missingTableStaysEmpty()
    {
        for (int i = 0; i < 2; ++i) {
            const Hasil h = hasil<TiadaFungsi>();
            QVERIFY(!h.ada);
            QVERIFY2(h.galat.contains(QStringLiteral("libkliniva-tiada.so.0")), qPrintable(h.galat));
            QCOMPARE(h.fungsi, std::vector<void*>{nullptr});
        }
    }
};

QTEST_GUILESS_MAIN(TestPustaka)
#include "test_pustaka.moc"
