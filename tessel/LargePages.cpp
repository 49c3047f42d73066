#include "tessel/LargePages.hpp"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tessel {

void AdviseLargePages(void* block, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (block == nullptr || bytes < largePagesFrom) return;
    constexpr std::uintptr_t stretch = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + stretch - 1) & ~(stretch - 1);
    const std::uintptr_t end = (start + bytes) & ~(stretch - 1);
    // A refusal (a system without the pages, a kernel that does not know the hint)
    // changes nothing, so its result is not looked at.
    if (end > first) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)bytes;
#endif
}

}  // namespace tessel
