#pragma once
// Reads a pack's shape descriptions: a text file in which every level is drawn floor by floor.
//
//   pack 1
//   level 2 Little pyramid        number and the name shown on the review picture
//   distance 100                  target distance of the level builder
//   steps 14 20                   min_step_task and max_step_task
//   tile a suit 39                a designer tile: its letter, suit and, optionally, "gold"
//   tile 1 suit 44                a marked tile (44 to 49; 44 pairs with 47, 45 with 48, 46 with
//                                 49); our packs name the marks 1 to 6 by their pictures
//   floor 0                       a floor's picture follows, its first row at board row 0 ...
//   |..oooo..
//   |..oooo..
//   floor 1 at 2 0                ... or at a cell offset (column, row)
//   |oo
//   |oo
//
// A picture row starts with "|". Every character stands for one half-tile cell, so a tile is a
// 2 x 2 block of one letter: "o" an ordinary tile, "g" a gold tile, a declared letter a designer
// tile; "." or a blank is an empty cell. Tiles of one floor never share a cell, so the blocks are
// found by reading the cells row by row: the first cell not yet used is a block's top-left.
// "#" starts a comment line.
#include <string>
#include <vector>

#include "mahjong/LevelFile.h"

namespace ZEP::levels {

struct LevelDesign {
  int Number = 0;
  std::string Name;
  // The level as the game will read it: pack, level, distance, step tasks and the tiles.
  MahjongLevel Level;
  // Where the level starts in the description, for messages.
  int Line = 0;
};

class DesignReader {
 public:
  // Reads and checks every level of the file. On any error (each printed with the file and line)
  // false; `levels` then holds what was read.
  static bool Read(const std::string& path, std::vector<LevelDesign>& levels);
};

}  // namespace ZEP::levels
