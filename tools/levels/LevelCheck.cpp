/*
 * Deals the level once per seed from 1 to seeds, first in normal and then in relaxed mode,
 * reloading the board before each deal so that no deal sees another deal's suits. For each mode it
 * counts random fallbacks and lowered distances, and in relaxed mode it counts whole-board
 * rebuilds. It keeps each normal deal's pairs to the gold for the summary at the end.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <vector>

#include "ZEP/Random.h"
#include "mahjong/PathBuilder.h"

namespace ZEP::levels {

LevelStats LevelCheck::Run(const MahjongLevel& level, const BoardGeometry& geometry, unsigned seeds) {
  LevelStats stats;
  stats.Tiles = static_cast<int>(level.Objects.size());
  stats.Gold = level.CountGold();
  stats.Floors = level.GetHighestFloor() + 1;
  stats.Seeds = seeds;

  MahjongBoard board;
  board.Load(level, geometry);
  board.UpdateFreeTiles();
  // Counted once on the freshly loaded board, before any deal.
  for (const BoardTile& tile : board.Tiles) stats.FreeAtStart += tile.Blocked ? 0 : 1;

  std::vector<int> pairsToWin;
  pairsToWin.reserve(seeds);
  CPathBuilder builder;
  {
    for (int mode = 0; mode < 2; ++mode) {
      const bool relaxed = mode == 1;
      for (unsigned seed = 1; seed <= seeds; ++seed) {
        SeedRandom(seed);
        board.Load(level, geometry);
        // As the game deals at load (designer suits kept), with the notices of each deal left out.
        builder.Build(static_cast<float>(level.Distance), relaxed, board, true, true);
        const BuildReport& report = builder.GetReport();
        stats.Fallbacks[mode] += report.RandomFallbackRan ? 1 : 0;
        stats.Lowered[mode] += report.TargetDistance < level.Distance ? 1 : 0;
        if (relaxed) stats.Rebuilds += report.RelaxedRebuildRan ? 1 : 0;
        if (!relaxed) pairsToWin.push_back(report.PairsToWin);
      }
    }
  }
  // With zero seeds the list is empty and the four pair numbers stay 0.
  if (!pairsToWin.empty()) {
    std::sort(pairsToWin.begin(), pairsToWin.end());
    stats.PairsToWinLeast = pairsToWin.front();
    stats.PairsToWinMost = pairsToWin.back();
    long sum = 0;
    for (int p : pairsToWin) sum += p;
    stats.PairsToWinMean = static_cast<float>(sum) / static_cast<float>(pairsToWin.size());
    // For 200 deals the index is 180 - 1 = 179. Under ten deals, for example 5, it is 4, which is
    // the largest.
    stats.PairsToWinDecile9 = pairsToWin[(pairsToWin.size() * 9) / 10 - (pairsToWin.size() >= 10 ? 1 : 0)];
  }
  return stats;
}

}  // namespace ZEP::levels
