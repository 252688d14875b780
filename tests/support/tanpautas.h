#pragma once
// A process that cannot make a thread, as under a process limit its user has reached
// (RLIMIT_NPROC): creating a thread fails with EAGAIN; starting a program still works.

#include <QGuiApplication>
#include <QProcess>
#include <QString>
#include <QTest>

#include <optional>
#include <type_traits>

namespace kliniva::testing {

// Makes the process `p` starts (after this call) one that cannot make a thread. The limit
// does not hold root, so for root the same refusal comes from a system-call filter. False
// where this system has no such filter for root; the process is then started as usual.
bool tanpaUtas(QProcess& p);

// Whether this process can make a thread.
bool utasBisaDibuat();

// A test program with a part that runs where no thread can be made has as its main()
// mainTanpaUtas<App, Uji>(argc, argv, bagian): run by ulangiTanpaUtas() (with the mark below
// in its environment), it runs `bagian` once it has made sure that no thread can be made;
// otherwise it runs the tests of `Uji` as QTEST_MAIN does. `bagian` gives 0 when all went
// well, else what gagalTanpaUtas gives.
inline constexpr char kTandaTanpaUtas[] = "KLINIVA_UJI_TANPA_UTAS";

// Prints `apa` on the standard error and gives 1: a failure of the part without threads.
int gagalTanpaUtas(const QString& apa);

// What this program came to, run again as a process that cannot make a thread (its part for
// that, see above): empty when it ended well, else its standard error; nothing where threads
// cannot be refused to a process here.
std::optional<QString> ulangiTanpaUtas();

template <typename App, typename Uji>
int mainTanpaUtas(int argc, char** argv, int (*bagian)())
{
    App app(argc, argv);
    if (qEnvironmentVariableIsSet(kTandaTanpaUtas))
        return utasBisaDibuat() ? gagalTanpaUtas(QStringLiteral("a thread could be made")) : bagian();
    if constexpr (std::is_base_of_v<QGuiApplication, App>)
        app.setAttribute(Qt::AA_Use96Dpi, true);
    Uji uji;
    return QTest::qExec(&uji, argc, argv);
}

} // namespace kliniva::testing
