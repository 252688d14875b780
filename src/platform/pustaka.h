#pragma once

// Shared libraries the program loads when first used instead of at start: the MariaDB
// client, libxlsxwriter, libzip and libsodium. Most sessions never touch them, and
// every library linked to the program is loaded and relocated before main().
//
// Each library has a table of its functions (pustaka_<name>.h), filled on first use from
// whichever thread comes first and kept for the life of the process. The libraries' own
// headers give the functions' types and constants; nothing of them is linked.
//
//   if (!platform::pustaka<platform::MariaDbFungsi>().ada)
//       ... the feature's failure, with pustaka<platform::MariaDbFungsi>().galat ...
//   platform::mariadb().mysql_init(nullptr);

#include <QString>

#include <cstddef>
#include <iterator>

namespace kliniva::platform {

// Loads `soname` and resolves `jumlah` functions named in `nama` into `fungsi`, in order.
// On failure returns false, leaves `fungsi` cleared and tells why in `galat` (the library
// and, for a missing function, its name); the library is then not kept loaded.
bool muatPustaka(const char* soname, const char* const* nama, std::size_t jumlah, void** fungsi, QString* galat);

// A library's table, loaded once. `Tabel` has `soname`, `nama[]` (its functions' names in
// the order of its members) and members that are function pointers only.
template <class Tabel>
struct PustakaTermuat {
    Tabel fungsi{};
    bool ada = false;
    QString galat;
};

template <class Tabel>
const PustakaTermuat<Tabel>& pustaka()
{
    // A function-local static is initialised exactly once, also when worker threads come first.
    static const PustakaTermuat<Tabel> termuat = [] {
        static_assert(sizeof(Tabel) == std::size(Tabel::nama) * sizeof(void*),
                      "a library's table holds one function pointer per name");
        PustakaTermuat<Tabel> t;
        void* p[std::size(Tabel::nama)] = {};
        t.ada = muatPustaka(Tabel::soname, Tabel::nama, std::size(p), p, &t.galat);
        if (t.ada)
            t.fungsi.isi(p);
        return t;
    }();
    return termuat;
}

} // namespace kliniva::platform

// The members of a library's table, from a list macro `DAFTAR(X)` naming its functions:
//   struct NamaFungsi { KLINIVA_TABEL_PUSTAKA(DAFTAR, "libx.so.1") };
#define KLINIVA_PUSTAKA_ANGGOTA_(f) decltype(&::f) f = nullptr;
#define KLINIVA_PUSTAKA_NAMA_(f) #f,
#define KLINIVA_PUSTAKA_ISI_(f) f = reinterpret_cast<decltype(&::f)>(p[i++]);
#define KLINIVA_TABEL_PUSTAKA(DAFTAR, SONAME)                                                                          \
    DAFTAR(KLINIVA_PUSTAKA_ANGGOTA_)                                                                                   \
    static constexpr const char* soname = SONAME;                                                                      \
    static constexpr const char* nama[] = {DAFTAR(KLINIVA_PUSTAKA_NAMA_)};                                             \
    void isi(void* const* p)                                                                                           \
    {                                                                                                                  \
        std::size_t i = 0;                                                                                             \
        DAFTAR(KLINIVA_PUSTAKA_ISI_)                                                                                   \
    }

// Inside namespace kliniva::platform: the table `Tabel` and `akses()`, the table once loaded
// (its pointers null when pustaka<Tabel>().ada is false).
#define KLINIVA_PUSTAKA(Tabel, akses, DAFTAR, SONAME)                                                                  \
    struct Tabel {                                                                                                     \
        KLINIVA_TABEL_PUSTAKA(DAFTAR, SONAME)                                                                          \
    };                                                                                                                 \
    inline const Tabel& akses()                                                                                        \
    {                                                                                                                  \
        return pustaka<Tabel>().fungsi;                                                                                \
    }
