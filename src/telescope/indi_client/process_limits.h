#pragma once

#include <cstdint>

namespace lumivex::telescope {

// The most address space the INDI client process may take: a server that
// never ends an attribute makes INDI's parser grow without end.
inline constexpr std::uint64_t kClientAddressSpaceBytes = 512ull * 1024 * 1024;
// The most CPU time it may use in all: hours of ordinary traffic take
// seconds, a server flooding it a core for as long as it floods.
inline constexpr std::uint64_t kClientCpuSeconds = 3600;

// Sets the limits above for this process, no core files, and its end with
// the viewer's; false when the kernel refused one.
bool limitThisClientProcess();

}  // namespace lumivex::telescope
