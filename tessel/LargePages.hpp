#pragma once
// A hint to the system about large blocks of memory the add-on writes once.

#include <cstddef>

namespace tessel {

// Blocks from this size on are worth the hint.
inline constexpr std::size_t largePagesFrom = std::size_t(4) << 20;

// Asks the system to back the whole 2 MiB stretches of block with large pages where
// it gives them on request (transparent huge pages set to "madvise"): a block of many
// megabytes written from start to end then costs a few page faults instead of one
// for every 4 KiB. Only a hint: no byte of the block changes, a block smaller than
// largePagesFrom is left alone, and where the system has no such pages nothing happens.
void AdviseLargePages(void* block, std::size_t bytes);

}  // namespace tessel
