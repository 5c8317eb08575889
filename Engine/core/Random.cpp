/*
 * Keeps one linear congruential state for all callers, starting at 1; Random steps it and returns
 * 15 bits, 0 to 32767.
 */
#include "ZEP/Random.h"

#include <atomic>

namespace ZEP {

namespace {
std::atomic<unsigned int> g_Seed{1};
}

void SeedRandom(unsigned int seed) { g_Seed.store(seed, std::memory_order_relaxed); }

int Random() {
  unsigned int next = g_Seed.load(std::memory_order_relaxed) * 214013u + 2531011u;
  g_Seed.store(next, std::memory_order_relaxed);
  return static_cast<int>((next >> 16) & 0x7FFF);
}

}  // namespace ZEP
