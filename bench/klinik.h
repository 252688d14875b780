#pragma once
// The clinic database of the benchmarks: ten years of a busy practice, built through the
// program's own schema routines into an encrypted database file.
//
// Steps by the number of visits: "10k", "100k" and "1m" (also called "klinik": 200,000
// patients, 1,000,000 visits, 2,000,000 cash-book rows, 20,000 diagnoses). Each step keeps
// the same proportions: a patient for every five visits, a cash-book row for every visit,
// every registration and 0.8 more per visit typed in the cash book, a queue row per visit.

#include "core/database.h"

#include <QDate>
#include <QString>

namespace kliniva::bench {

struct UkuranKlinik {
    QString nama;       // "10k", "100k", "1m"
    int pasien = 0;
    int kunjungan = 0;
    int kasLain = 0;    // cash-book rows typed in the cash book
    int diagnosis = 0;
    int fisik = 50;
    int tindakan = 300;
    int layanan = 100;

    int barisKas() const { return pasien + kunjungan + kasLain; }
};

// The step by name; an unknown name gives the "10k" step with its name left empty.
UkuranKlinik ukuranKlinik(const QString& nama);

// The seeded period: the first and the last day that holds visits.
QDate hariPertama();
QDate hariTerakhir();

// The operators of the seeded file (every right granted) and their password.
QStringList operatorKlinik();
QString sandiKlinik();

// Fills a database that has the program's empty tables, in one transaction; `cerita`
// prints the time of each step.
void isiKlinik(core::Database& db, const UkuranKlinik& u, bool cerita = false);

// Makes a new encrypted file at `path` with the program's tables and fills it; the file
// is keyed with the configured database password.
void buatBerkasKlinik(const QString& path, const UkuranKlinik& u, bool cerita = false);

// The seeded file of a step, kept between runs in $KLINIVA_BENCH_DATA (default
// /tmp/kliniva-bench); seeded first when missing or made by another version of the seed.
// `detik` receives the seconds spent seeding (0 when the kept file was used).
QString berkasKlinik(const UkuranKlinik& u, double* detik = nullptr, bool cerita = false);

} // namespace kliniva::bench
