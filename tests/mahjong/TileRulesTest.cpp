// The match rule, the free-tile rule over the grid, and cell positions.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/LayoutGenerator.h"
#include "support/FakeServices.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/FreeTileRule.h"
#include "mahjong/MahjongBoard.h"
#include "mahjong/TileSuit.h"

namespace {

struct MatchCase {
  int A, B;
  bool Match;
};

// Each pair is checked in both orders where the table lists both; the pairs show matching need not
// be symmetric in value. For example, 44 goes with 47 but not with itself, while 43 goes only with
// itself.
TEST(SuitsMatch, PairsByGroupAndMarkComplement) {
  const MatchCase cases[] = {
      {44, 47, true}, {47, 44, true}, {45, 48, true}, {48, 45, true}, {46, 49, true}, {49, 46, true},
      {43, 43, true}, {35, 38, true}, {38, 35, true}, {36, 36, true}, {40, 42, true}, {39, 41, true},
      {12, 12, true}, {1, 1, true},   {34, 34, true},
      {44, 44, false}, {47, 47, false}, {44, 45, false}, {44, 48, false}, {43, 46, false}, {46, 43, false},
      {43, 44, false}, {38, 39, false}, {42, 35, false}, {34, 35, false}, {0, 0, false}, {0, 5, false},
      {5, 0, false},   {0, 47, false}, {12, 13, false}, {12, 47, false}, {1, 35, false},
  };
  // The streamed operands name the failing pair, since one loop holds every expectation.
  for (const MatchCase& c : cases) {
    EXPECT_EQ(SuitsMatch(c.A, c.B), c.Match) << c.A << " with " << c.B;
  }
}

TEST(SuitsMatch, WantedPartnerIsTheComplementAboveFlowers) {
  const int wanted[][2] = {{0, 0}, {12, 12}, {36, 36}, {42, 42}, {43, 46}, {44, 47},
                           {45, 48}, {46, 49}, {47, 44}, {48, 45}, {49, 46}};
  // Values up to 42 map to themselves, and 43 to 49 map to the listed partner. Zero is its own
  // wanted partner even though SuitsMatch(0, 0) is false.
  for (const auto& w : wanted) EXPECT_EQ(WantedPartnerSuit(w[0]), w[1]) << w[0];
  // The valid range runs from 0 to 49 inclusive; both ends and one step past each are checked.
  EXPECT_TRUE(IsValidSuit(0));
  EXPECT_TRUE(IsValidSuit(49));
  EXPECT_FALSE(IsValidSuit(50));
  EXPECT_FALSE(IsValidSuit(-1));
}

struct FreeCase {
  const char* What;
  BoardCell Tile;
  std::vector<BoardCell> Others;
  bool Blocked;
};

// The cases show the rule. A tile is blocked when any tile on the next floor up sits within one
// column and one row of it. It is also blocked when it has neighbours two columns away on both
// sides, on its own floor and within one row.
TEST(FreeTileRule, CoverAndNeighbourTable) {
  const FreeCase cases[] = {
      {"alone", {10, 8, 0}, {}, false},
      {"covered straight above", {10, 8, 0}, {{10, 8, 1}}, true},
      {"half overlap above, down right", {10, 8, 0}, {{11, 9, 1}}, true},
      {"half overlap above, up left", {10, 8, 0}, {{9, 7, 1}}, true},
      {"half overlap above, up right", {10, 8, 0}, {{11, 7, 1}}, true},
      {"above but two columns away", {10, 8, 0}, {{12, 8, 1}}, false},
      {"above but two rows away", {10, 8, 0}, {{10, 10, 1}}, false},
      {"two floors up with a gap between", {10, 8, 0}, {{10, 8, 2}}, false},
      {"same cell on the floor below", {10, 8, 1}, {{10, 8, 0}}, false},
      {"neighbours on both sides", {10, 8, 0}, {{8, 8, 0}, {12, 8, 0}}, true},
      {"x = 2 between 0 and 4", {2, 8, 0}, {{0, 8, 0}, {4, 8, 0}}, true},
      {"neighbour on the left only", {10, 8, 0}, {{8, 8, 0}}, false},
      {"neighbour on the right only", {10, 8, 0}, {{12, 8, 0}}, false},
      {"left one three columns away", {10, 8, 0}, {{7, 8, 0}, {12, 8, 0}}, false},
      {"neighbours one row up and one row down", {10, 8, 0}, {{8, 7, 0}, {12, 9, 0}}, true},
      {"a neighbour two rows away", {10, 8, 0}, {{8, 6, 0}, {12, 8, 0}}, false},
      {"neighbours on another floor", {10, 8, 1}, {{8, 8, 0}, {12, 8, 0}}, false},
      {"column 0", {0, 8, 0}, {{2, 8, 0}}, false},
      {"column 1 with a right neighbour", {1, 8, 0}, {{3, 8, 0}}, false},
      {"column 29 with a left neighbour", {29, 8, 0}, {{27, 8, 0}}, false},
      {"column 30 with a left neighbour", {30, 8, 0}, {{28, 8, 0}}, false},
      {"column 28 between 26 and 30", {28, 8, 0}, {{26, 8, 0}, {30, 8, 0}}, true},
      {"top row between neighbours", {10, 0, 0}, {{8, 0, 0}, {12, 1, 0}}, true},
      {"bottom row covered from the row above", {10, 18, 0}, {{11, 17, 1}}, true},
      {"column 0 covered half from the right", {0, 5, 0}, {{1, 6, 1}}, true},
      {"top floor beside nobody", {10, 8, 19}, {}, false},
      {"top floor between neighbours", {10, 8, 19}, {{8, 8, 19}, {12, 8, 19}}, true},
  };
  for (const FreeCase& c : cases) {
    BoardGrid grid;
    grid.Set(c.Tile, 0);
    // The tested tile takes value 0 and the others take 1, 2 and so on, so every cell holds a
    // distinct occupant.
    for (size_t i = 0; i < c.Others.size(); ++i) grid.Set(c.Others[i], static_cast<int>(i) + 1);
    // The case text names the failure, as the loop shares one expectation.
    EXPECT_EQ(IsTileBlocked(grid, c.Tile), c.Blocked) << c.What;
  }
}

TEST(FreeTileRule, AboveTheTopFloorAndOutsideTheGridIsFree) {
  BoardGrid grid;
  grid.Set({0, 0, 0}, 7);
  // Asking about the floor past the top counts as free.
  EXPECT_TRUE(IsFreeAbove(grid, 0, 0, BoardGrid::Floors));
  // Asking about a cell far outside the grid also counts as free.
  EXPECT_TRUE(IsFreeAbove(grid, -5, -5, 0));
  // (-1, -1) still counts as covered, because the tile at (0, 0) lies within one column and row of
  // it.
  EXPECT_FALSE(IsFreeAbove(grid, -1, -1, 0));
  // These three Set calls show the grid is 31 columns, 19 rows and 20 floors; one past each limit
  // is refused.
  EXPECT_FALSE(grid.Set({31, 0, 0}, 1));
  EXPECT_FALSE(grid.Set({0, 19, 0}, 1));
  EXPECT_FALSE(grid.Set({0, 0, 20}, 1));
  EXPECT_EQ(grid.Get(-1, 0, 0), BoardGrid::Empty);
  // The index is x * 380 + y * 20 + floor, where 380 = 19 rows × 20 floors. Here it gives 760 + 60
  // + 4 = 824.
  EXPECT_EQ(BoardGrid::Index(2, 3, 4), 2 * 380 + 3 * 20 + 4);
}

TEST(BoardGeometry, HalfCellsTruncateAndFloorsShift) {
  BoardGeometry geometry;
  geometry.CellWidth = 75;
  geometry.CellHeight = 73;
  geometry.FloorOffsetX = 4.0f;
  geometry.FloorOffsetY = -5.0f;
  // Half-cells use integer division, so 75 / 2 = 37 and 73 / 2 = 36. Then x = 2·37 + 37 + 4 = 115
  // and y = 3·36 + 36 − 5 = 139.
  const ZEP::Vector position = geometry.CellToPosition(2, 3, 1);
  EXPECT_FLOAT_EQ(position.x, 2 * 37 + 37 + 4);
  EXPECT_FLOAT_EQ(position.y, 3 * 36 + 36 - 5);
  EXPECT_FLOAT_EQ(position.z, 0.0f);
}

// The game's configuration carries the board keys with the types the board reads.
TEST(BoardGeometry, ConfigurationMatchesTheTilePictures) {
  ZEP::CGameApplication* app = zeptest::MakeTestApplication();
  // The resources path must be set before loading, because the config path is relative to it.
  app->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  ASSERT_TRUE(app->Config.LoadFromXML("xml/config.xml"));
  int width = 0, height = 0;
  float offsetX = 0, offsetY = 0;
  app->Config.GetInt("cell_width", &width);
  app->Config.GetInt("cell_height", &height);
  app->Config.GetFloat("cell_floor_offset_x", &offsetX);
  app->Config.GetFloat("cell_floor_offset_y", &offsetY);
  EXPECT_EQ(width, 56);
  EXPECT_EQ(height, 72);
  EXPECT_FLOAT_EQ(offsetX, 4.0f);
  EXPECT_FLOAT_EQ(offsetY, -5.0f);
  const BoardGeometry geometry = BoardGeometry::FromConfig(app->Config);
  // With 56 / 2 = 28 and 72 / 2 = 36, cell (1, 1, 1) lands at 28 + 28 + 4 = 60 and 36 + 36 − 5 =
  // 67.
  EXPECT_EQ(geometry.CellToPosition(1, 1, 1), ZEP::Vector(28 + 28 + 4, 36 + 36 - 5, 0));
}

// The incremental update after a removal must leave every flag as a full update would.
TEST(MahjongBoard, UpdateAfterRemovalAgreesWithAFullUpdate) {
  // Twenty seeded 144-tile layouts are each cleared one random free tile at a time. The board is
  // compared after every removal.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    MahjongBoard board;
    board.Load(zeptest::GenerateLayout(seed, 144, 0, 0), BoardGeometry());
    board.UpdateFreeTiles();
    std::mt19937 rng(seed);
    while (board.CountInPlay() > 0) {
      std::vector<int> free;
      for (size_t id = 0; id < board.Tiles.size(); ++id) {
        if (board.Tiles[id].IsInPlay() && !board.Tiles[id].Blocked) free.push_back(static_cast<int>(id));
      }
      ASSERT_FALSE(free.empty()) << "a board with tiles always has a free one";
      // A seeded generator per layout makes any failing removal order repeatable.
      const int id = free[std::uniform_int_distribution<size_t>(0, free.size() - 1)(rng)];
      board.TakeOut(id);
      board.UpdateAfterRemoval(board.Tiles[static_cast<size_t>(id)].Cell);
      // The full update runs on a copy, so the incrementally updated board goes on unchanged.
      MahjongBoard full = board;
      full.UpdateFreeTiles();
      for (size_t i = 0; i < board.Tiles.size(); ++i) {
        // Tiles already taken out are skipped; only tiles in play must agree.
        if (!board.Tiles[i].IsInPlay()) continue;
        ASSERT_EQ(board.Tiles[i].Blocked, full.Tiles[i].Blocked) << "seed " << seed;
      }
    }
  }
}

}  // namespace
