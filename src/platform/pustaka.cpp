#include "platform/pustaka.h"

#include <dlfcn.h>

namespace kliniva::platform {

bool muatPustaka(const char* soname, const char* const* nama, std::size_t jumlah, void** fungsi, QString* galat)
{
    for (std::size_t i = 0; i < jumlah; ++i)
        fungsi[i] = nullptr;
    // Bound now, so that a missing symbol shows here and not as a crash at its first call;
    // kept local, so that its names never stand in for another library's.
    void* h = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* e = ::dlerror();
        *galat =
            QStringLiteral("Pustaka %1 tidak dapat dimuat: %2")
                .arg(QString::fromLatin1(soname), e ? QString::fromLocal8Bit(e) : QStringLiteral("tidak ditemukan"));
        return false;
    }
    for (std::size_t i = 0; i < jumlah; ++i) {
        ::dlerror();
        void* f = ::dlsym(h, nama[i]);
        if (!f) {
            for (std::size_t j = 0; j < i; ++j)
                fungsi[j] = nullptr;
            *galat = QStringLiteral("Pustaka %1 tidak memiliki fungsi %2")
                         .arg(QString::fromLatin1(soname), QString::fromLatin1(nama[i]));
            ::dlclose(h);
            return false;
        }
        fungsi[i] = f;
    }
    galat->clear();
    return true;
}

} // namespace kliniva::platform
