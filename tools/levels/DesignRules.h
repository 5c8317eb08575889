#pragma once
// What a level of ours must be before it is written: an even number of tiles within its pack's
// range, no two tiles of a floor on one cell, every upper tile resting on the floor below, an
// even number of gold tiles from 2 to 6, designer suits that the level builder can pair (pictures,
// seasons and flowers each an even number of times, marks as often as their complements), and
// step tasks that a player can reach (0 < min_step_task <= max_step_task <= pairs). Across all
// the levels of the game no two may share a layout: the same tile cells, wherever on the board
// they are drawn.
#include <string>
#include <vector>

#include "DesignReader.h"

namespace ZEP::levels {

// The sizes a pack's levels may have, so that every pack is larger than the one before.
struct PackTiles {
  int Least = 0;
  int Most = 0;
};

class DesignRules {
 public:
  // The tile range of a pack; {0, 0} for a pack the game does not have.
  static PackTiles TilesOfPack(int pack);
  // The problems of a level, one message each; empty when it is sound.
  static std::vector<std::string> Check(const LevelDesign& design);
  // Every level whose layout an earlier level already has, as indices into `designs`: {later,
  // earlier}.
  static std::vector<std::pair<size_t, size_t>> FindTwins(const std::vector<const LevelDesign*>& designs);
};

}  // namespace ZEP::levels
