#include "telescope/indi_client/process_limits.h"

#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include <csignal>

namespace lumivex::telescope {
namespace {

bool setLimit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit limit{soft, hard};
    return setrlimit(resource, &limit) == 0;
}

// AddressSanitizer reserves terabytes of address space for its shadow memory.
constexpr bool kAddressSpaceLimited =
#if defined(__SANITIZE_ADDRESS__)
    false;
#else
    true;
#endif

}  // namespace

bool limitThisClientProcess()
{
    // Killed with the viewer, whatever ends it.
    bool ok = prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
    // Each thread's malloc arena reserves 64 MB of address space.
    mallopt(M_ARENA_MAX, 2);
    if (kAddressSpaceLimited)
        ok = setLimit(RLIMIT_AS, kClientAddressSpaceBytes, kClientAddressSpaceBytes) && ok;
    // SIGXCPU at the limit, SIGKILL a little after if it is ignored.
    ok = setLimit(RLIMIT_CPU, kClientCpuSeconds, kClientCpuSeconds + 5) && ok;
    ok = setLimit(RLIMIT_CORE, 0, 0) && ok;
    return ok;
}

}  // namespace lumivex::telescope
