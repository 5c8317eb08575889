#pragma once
// The engine-wide pseudo-random generator: 0 to 32767 from the classic linear congruence
// (seed * 214013 + 2531011, bits 16 to 30). Seeded once from the clock at start-up; tests seed it.

namespace ZEP {

constexpr int RandomMax = 32767;

void SeedRandom(unsigned int seed);
int Random();

}  // namespace ZEP
