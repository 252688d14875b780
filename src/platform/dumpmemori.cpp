/*
 * Keeps the process out of core dumps with a zero core-size limit and no dumpable flag; true only
 * when both calls succeed.
 */
#include "platform/dumpmemori.h"

#include <sys/prctl.h>
#include <sys/resource.h>

namespace kliniva::platform {

bool matikanDumpMemori()
{
    const struct rlimit nol {0, 0};
    const bool batas = ::setrlimit(RLIMIT_CORE, &nol) == 0;
    const bool tandai = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return batas && tandai;
}

} // namespace kliniva::platform
