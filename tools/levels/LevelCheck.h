#pragma once
// Runs the game's level builder over a level with many seeds, in normal and in relaxed mode, the
// way the game deals it at load (designer suits kept), and gathers what a designer needs: whether
// any deal fell back to random pairs or lowered the distance, and how many pairs the builder's
// way to the gold took (the basis of fitting step tasks).
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"

namespace ZEP::levels {

struct LevelStats {
  int Tiles = 0;
  int Gold = 0;
  int Floors = 0;
  // Free tiles on the full board.
  int FreeAtStart = 0;
  unsigned Seeds = 0;
  // Per mode (0 normal, 1 relaxed): deals that used the random fallback, and deals that ended
  // below the level's distance.
  int Fallbacks[2] = {0, 0};
  int Lowered[2] = {0, 0};
  // Relaxed deals that needed the whole-board rebuild.
  int Rebuilds = 0;
  // Pairs the normal-mode deals took to clear the gold: least, most, mean and the ninth decile.
  int PairsToWinLeast = 0;
  int PairsToWinMost = 0;
  float PairsToWinMean = 0;
  int PairsToWinDecile9 = 0;

  bool Clean() const { return Fallbacks[0] == 0 && Fallbacks[1] == 0; }
};

class LevelCheck {
 public:
  static LevelStats Run(const MahjongLevel& level, const BoardGeometry& geometry, unsigned seeds);
};

}  // namespace ZEP::levels
