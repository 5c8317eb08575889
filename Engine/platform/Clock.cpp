/*
 * Reads a monotonic millisecond count and sleeps the calling thread, both through the standard
 * chrono library.
 */
#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace ZEP::platform {

uint64_t MonotonicMilliseconds() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  // The cast truncates, dropping any partial millisecond.
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SleepMilliseconds(unsigned int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace ZEP::platform
