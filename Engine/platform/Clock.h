#pragma once
#include <cstdint>

namespace ZEP::platform {

// Whole milliseconds of a 64-bit monotonic clock: it never wraps and never runs backwards.
uint64_t MonotonicMilliseconds();
// Blocks the calling thread for about that many milliseconds.
void SleepMilliseconds(unsigned int milliseconds);

}  // namespace ZEP::platform
