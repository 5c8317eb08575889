#include "DesignRules.h"

#include <cstdlib>
#include <map>

#include "mahjong/TileSuit.h"

namespace ZEP::levels {

namespace {

// Whether two anchors of one floor share a cell, or an upper anchor lies over a lower one.
bool Overlap(const LevelObject& a, const LevelObject& b) { return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1; }

std::string Where(const LevelObject& o) {
  return std::to_string(o.X) + ", " + std::to_string(o.Y) + " floor " + std::to_string(o.Floor);
}

}  // namespace

std::vector<std::string> DesignRules::Check(const LevelDesign& design) {
  std::vector<std::string> problems;
  const std::vector<LevelObject>& tiles = design.Level.Objects;
  if (tiles.empty()) problems.push_back("the level has no tile");
  if (tiles.size() % 2 != 0) problems.push_back("an odd number of tiles: " + std::to_string(tiles.size()));

  std::map<int, int> designerSuits;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const LevelObject& tile = tiles[i];
    bool resting = tile.Floor == 0;
    for (size_t j = 0; j < tiles.size(); ++j) {
      if (j == i || !Overlap(tile, tiles[j])) continue;
      if (tiles[j].Floor == tile.Floor && j < i) problems.push_back("tiles overlap at " + Where(tile));
      if (tiles[j].Floor == tile.Floor - 1) resting = true;
    }
    if (!resting) problems.push_back("the tile at " + Where(tile) + " rests on nothing");
    if (tile.Suit != TileSuit_None) {
      if (tile.Suit < TileSuit_FirstPicture || tile.Suit > TileSuit_LastFlower) {
        problems.push_back("the designer suit " + std::to_string(tile.Suit) + " at " + Where(tile) +
                           " is no picture, season or flower");
      }
      ++designerSuits[tile.Suit];
    }
  }
  // The builder pairs a designer suit only with exactly the same suit.
  for (const auto& [suit, count] : designerSuits) {
    if (count % 2 != 0) problems.push_back("the designer suit " + std::to_string(suit) + " is used an odd number of times");
  }

  const int pairs = static_cast<int>(tiles.size() / 2);
  const int low = design.Level.MinStepTask, high = design.Level.MaxStepTask;
  if (low < 1 || low > high || high > pairs) {
    problems.push_back("the steps " + std::to_string(low) + " and " + std::to_string(high) +
                       " do not fit 0 < min <= max <= " + std::to_string(pairs) + " pairs");
  }
  return problems;
}

}  // namespace ZEP::levels
