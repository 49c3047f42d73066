#pragma once
// The allocations of the test program: its global operator new counts them (it is
// replaced once, for the whole program, where allocations are also made to fail).

namespace testing_support {

// How many allocations operator new has made so far; -1 under AddressSanitizer,
// whose own allocation functions stay and count nothing.
long AllocationsMade();

}  // namespace testing_support
