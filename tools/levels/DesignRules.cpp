#include "DesignRules.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "mahjong/TileSuit.h"

namespace ZEP::levels {

namespace {

// Whether two anchors of one floor share a cell, or an upper anchor lies over a lower one.
bool Overlap(const LevelObject& a, const LevelObject& b) { return std::abs(a.X - b.X) <= 1 && std::abs(a.Y - b.Y) <= 1; }

std::string Where(const LevelObject& o) {
  return std::to_string(o.X) + ", " + std::to_string(o.Y) + " floor " + std::to_string(o.Floor);
}

// The tile ranges of the packs, by pack number from 1: each pack starts a little above where
// the one before it started and ends above where it ended.
constexpr PackTiles kPackTiles[] = {{36, 144}, {72, 124}, {84, 136}, {96, 152}, {108, 176}, {144, 200}};
constexpr int kPacks = static_cast<int>(sizeof kPackTiles / sizeof kPackTiles[0]);

// Gold tiles a level has for normal mode: an even number in this range.
constexpr int kLeastGold = 2;
constexpr int kMostGold = 6;

// A layout as the player sees it: the tile cells moved so that the lowest anchor column and row
// are 0 (the board is centred on its tiles), sorted.
using Layout = std::vector<std::tuple<int, int, int>>;

Layout LayoutOf(const MahjongLevel& level) {
  Layout cells;
  if (level.Objects.empty()) return cells;
  int left = level.Objects.front().X, top = level.Objects.front().Y;
  for (const LevelObject& o : level.Objects) {
    left = std::min(left, o.X);
    top = std::min(top, o.Y);
  }
  for (const LevelObject& o : level.Objects) cells.emplace_back(o.X - left, o.Y - top, o.Floor);
  std::sort(cells.begin(), cells.end());
  return cells;
}

}  // namespace

PackTiles DesignRules::TilesOfPack(int pack) { return pack >= 1 && pack <= kPacks ? kPackTiles[pack - 1] : PackTiles{}; }

std::vector<std::string> DesignRules::Check(const LevelDesign& design) {
  std::vector<std::string> problems;
  const std::vector<LevelObject>& tiles = design.Level.Objects;
  if (tiles.empty()) problems.push_back("the level has no tile");
  if (tiles.size() % 2 != 0) problems.push_back("an odd number of tiles: " + std::to_string(tiles.size()));
  const PackTiles range = TilesOfPack(design.Level.Pack);
  const int count = static_cast<int>(tiles.size());
  if (range.Most == 0) {
    problems.push_back("the game has no pack " + std::to_string(design.Level.Pack));
  } else if (count < range.Least || count > range.Most) {
    problems.push_back(std::to_string(count) + " tiles lie outside the " + std::to_string(range.Least) + " to " +
                       std::to_string(range.Most) + " tiles of pack " + std::to_string(design.Level.Pack));
  }
  const int gold = design.Level.CountGold();
  if (gold < kLeastGold || gold > kMostGold || gold % 2 != 0) {
    problems.push_back(std::to_string(gold) + " gold tiles, not an even number from " + std::to_string(kLeastGold) +
                       " to " + std::to_string(kMostGold));
  }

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
      if ((tile.Suit < TileSuit_FirstPicture || tile.Suit > TileSuit_LastFlower) && !IsMarkSuit(tile.Suit)) {
        problems.push_back("the designer suit " + std::to_string(tile.Suit) + " at " + Where(tile) +
                           " is no picture, season, flower or mark");
      }
      ++designerSuits[tile.Suit];
    }
  }
  // The builder pairs a designer suit only with exactly the same suit, and a mark only with its
  // complement (44 with 47, 45 with 48, 46 with 49).
  for (const auto& [suit, count] : designerSuits) {
    if (!IsMarkSuit(suit) && count % 2 != 0) {
      problems.push_back("the designer suit " + std::to_string(suit) + " is used an odd number of times");
    }
  }
  for (int mark = TileSuit_FirstMark; mark < WantedPartnerSuit(TileSuit_FirstMark); ++mark) {
    const int partner = WantedPartnerSuit(mark);
    if (designerSuits[mark] != designerSuits[partner]) {
      problems.push_back("the marks " + std::to_string(mark) + " and " + std::to_string(partner) +
                         " are not used equally often: " + std::to_string(designerSuits[mark]) + " and " +
                         std::to_string(designerSuits[partner]));
    }
  }

  const int pairs = static_cast<int>(tiles.size() / 2);
  const int low = design.Level.MinStepTask, high = design.Level.MaxStepTask;
  if (low < 1 || low > high || high > pairs) {
    problems.push_back("the steps " + std::to_string(low) + " and " + std::to_string(high) +
                       " do not fit 0 < min <= max <= " + std::to_string(pairs) + " pairs");
  }
  return problems;
}

std::vector<std::pair<size_t, size_t>> DesignRules::FindTwins(const std::vector<const LevelDesign*>& designs) {
  std::vector<std::pair<size_t, size_t>> twins;
  std::map<Layout, size_t> first;
  for (size_t i = 0; i < designs.size(); ++i) {
    const auto [found, added] = first.emplace(LayoutOf(designs[i]->Level), i);
    if (!added) twins.emplace_back(i, found->second);
  }
  return twins;
}

}  // namespace ZEP::levels
