#include "ZEP/TimeManager.h"

#include <cstdint>

#include "ZEP/Random.h"
#include "platform/Clock.h"

namespace ZEP {

double MillisecondsToSeconds(double milliseconds) {
  float seconds = static_cast<float>(milliseconds) * 0.001f;
  return static_cast<double>(seconds);
}

void CTimeManager::Init() {
  // The clock needs no resolution change: it already counts whole milliseconds precisely.
  LastTime = GetTime();
  // Truncated through 64 bits, so a clock beyond 32 bits keeps its low bits as the seed.
  SeedRandom(static_cast<unsigned int>(static_cast<uint64_t>(LastTime)));
}

double CTimeManager::GetDeltaTime() {
  double elapsed = GetTime() - LastTime;
  LastTime = GetTime();
  return MillisecondsToSeconds(elapsed);
}

double CTimeManager::GetTime() { return static_cast<double>(platform::MonotonicMilliseconds()); }

double CTimeManager::GetElapsedTime() { return GetTime() - LastTime; }

}  // namespace ZEP
