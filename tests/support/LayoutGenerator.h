#pragma once
// Random level layouts for the builder's tests and benchmark: tiles on half-tile steps, never
// overlapping on a floor, every upper tile resting on a tile of the floor below, an even number
// of gold tiles, half of them among the highest tiles and half anywhere below.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "mahjong/LevelFile.h"

namespace zeptest {

inline bool Overlaps(const LevelObject& a, int x, int y, int floor) {
  return a.Floor == floor && std::abs(a.X - x) <= 1 && std::abs(a.Y - y) <= 1;
}

// A layout of `tiles` tiles (even) with `gold` gold tiles (even), or fewer tiles when the
// generator cannot place them all.
inline MahjongLevel GenerateLayout(unsigned seed, int tiles, int gold, int distance) {
  std::mt19937 rng(seed);
  MahjongLevel level;
  level.Distance = distance;
  std::vector<int> perFloor(20, 0);
  int highest = 0;
  for (int tries = 0; static_cast<int>(level.Objects.size()) < tiles && tries < 200000; ++tries) {
    // Lower floors are tried more often, so the board grows as a pile.
    const int floor = std::min<int>(19, static_cast<int>(std::uniform_int_distribution<int>(0, highest + 1)(rng) *
                                                         std::uniform_real_distribution<float>(0.f, 1.f)(rng) + 0.5f));
    const int x = std::uniform_int_distribution<int>(0, 30)(rng);
    const int y = std::uniform_int_distribution<int>(0, 18)(rng);
    bool overlap = false, resting = floor == 0;
    for (const LevelObject& o : level.Objects) {
      if (Overlaps(o, x, y, floor)) overlap = true;
      if (floor > 0 && Overlaps(o, x, y, floor - 1)) resting = true;
    }
    if (overlap || !resting) continue;
    level.Objects.push_back(LevelObject{x, y, floor, 1, 0});
    highest = std::max(highest, floor);
  }
  if (level.Objects.size() % 2 != 0) level.Objects.pop_back();
  std::vector<size_t> order(level.Objects.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return level.Objects[a].Floor > level.Objects[b].Floor; });
  const size_t top = std::min(order.size(), static_cast<size_t>(gold / 2));
  std::shuffle(order.begin() + static_cast<std::ptrdiff_t>(top), order.end(), rng);
  for (int i = 0; i < gold && i < static_cast<int>(order.size()); ++i) level.Objects[order[i]].Type = 3;
  return level;
}

}  // namespace zeptest
