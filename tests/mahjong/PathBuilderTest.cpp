// The level builder's steps: partner choice, the suit pool, the retry ladder, the random
// fallback, and the hint search.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Random.h"
#include "support/FakeServices.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

MahjongBoard MakeBoard(const std::vector<LevelObject>& objects) {
  MahjongLevel level;
  level.Objects = objects;
  MahjongBoard board;
  board.Load(level, BoardGeometry());
  board.UpdateFreeTiles();
  return board;
}

// A tile at the origin and candidates on the x axis at the given distances; every tile free.
struct PartnerCase {
  const char* What;
  int Target;
  bool SelfGold;
  std::vector<float> Distances;
  std::vector<int> Suits;  // of the candidates; 0 when empty
  std::vector<bool> Gold;  // of the candidates; none when empty
  int Expected;            // index into Distances, or -1
};

TEST(ChoosePartner, ClosestToTheTargetFromAboveButNeverTheNearest) {
  const PartnerCase cases[] = {
      {"target 0 takes the second nearest", 0, false, {300, 50, 120}, {}, {}, 2},
      {"target 100", 100, false, {500, 300, 150, 80}, {}, {}, 2},
      {"target 600: all nearer, the farthest", 600, false, {500, 300, 150, 80}, {}, {}, 0},
      {"a single candidate however near", 600, false, {10}, {}, {}, 0},
      {"the nearest is passed over even at the target", 100, false, {100, 400}, {}, {}, 1},
      {"the first at or beyond the target", 120, false, {400, 100, 150}, {}, {}, 2},
      {"all at or beyond the target: the second nearest", 100, false, {200, 300, 250}, {}, {}, 2},
      {"equal distances: the earlier in the free list", 0, false, {50, 120, 120}, {}, {}, 1},
      {"two at the nearest distance: the later one", 0, false, {120, 120}, {}, {}, 1},
      {"all nearer, tied farthest: the later one", 600, false, {500, 80, 500}, {}, {}, 2},
      {"only the wanted suit counts", 0, false, {50, 120, 300}, {0, 7, 0}, {}, 2},
      {"no candidate of the wanted suit", 0, false, {50, 120}, {7, 8}, {}, -1},
      {"a gold tile takes a far gold partner", 0, true, {50, 120, 900}, {}, {false, false, true}, 2},
      {"a gold tile without gold candidates takes an ordinary one", 0, true, {50, 120}, {}, {}, 1},
      {"gold of another suit does not count", 0, true, {50, 120, 900}, {0, 0, 7}, {false, false, true}, 1},
      {"an ordinary tile never takes a gold partner", 0, false, {50, 120}, {}, {true, true}, -1},
  };
  for (const PartnerCase& c : cases) {
    MahjongBoard board;
    board.Tiles.resize(c.Distances.size() + 1);
    board.Tiles[0].Type = c.SelfGold ? TileType_Gold : TileType_Ordinary;
    std::vector<int> free = {0};
    for (size_t i = 0; i < c.Distances.size(); ++i) {
      BoardTile& tile = board.Tiles[i + 1];
      tile.HomePosition = ZEP::Vector(c.Distances[i], 0.0f);
      if (!c.Suits.empty()) tile.Suit = c.Suits[i];
      if (!c.Gold.empty() && c.Gold[i]) tile.Type = TileType_Gold;
      free.push_back(static_cast<int>(i) + 1);
    }
    CPathBuilder builder;
    const int chosen = builder.ChoosePartner(board, free, 0, c.Target);
    EXPECT_EQ(chosen, c.Expected < 0 ? -1 : c.Expected + 1) << c.What;
  }
}

TEST(ChoosePartner, MarksLookForTheirComplement) {
  MahjongBoard board;
  board.Tiles.resize(4);
  board.Tiles[0].Suit = 44;
  board.Tiles[1].Suit = 44;
  board.Tiles[2].Suit = 47;
  board.Tiles[3].Suit = 0;
  CPathBuilder builder;
  EXPECT_EQ(builder.ChoosePartner(board, {0, 1, 2, 3}, 0, 0), 2);
  EXPECT_EQ(builder.ChoosePartner(board, {0, 1, 2, 3}, 2, 0), 1) << "the second-nearest 44";
}

// Ten free tiles in a row on two floors so that every deal succeeds at once.
std::vector<LevelObject> Row(int count, int suit = 0) {
  std::vector<LevelObject> objects;
  for (int i = 0; i < count; ++i) objects.push_back({(i % 8) * 4, (i / 8) * 4, 0, 1, suit});
  return objects;
}

TEST(SuitPool, OnePairEntryPerTwoTilesFromAShuffledBatch) {
  ZEP::SeedRandom(11);
  MahjongBoard board = MakeBoard(Row(10));
  CPathBuilder builder;
  testing::internal::CaptureStderr();
  builder.Build(0, false, board, true, true);
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(builder.GetSuitPool().size(), 5u);
  for (int suit : builder.GetSuitPool()) EXPECT_TRUE(suit >= 1 && suit <= 42) << suit;
  // Every tile got a suit, two of each pool entry.
  std::vector<int> dealt;
  for (const BoardTile& tile : board.Tiles) dealt.push_back(tile.Suit);
  std::vector<int> expected;
  for (int suit : builder.GetSuitPool()) expected.insert(expected.end(), 2, suit);
  std::sort(dealt.begin(), dealt.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dealt, expected);
}

TEST(SuitPool, RememberedSuitsGiveWholePairsOnly) {
  // Without keep the designer suits are taken back and re-dealt: three 5s give one pair of 5,
  // the seasons 36 and 37 count by exact number and give none.
  std::vector<LevelObject> objects = Row(10);
  const int suits[] = {5, 5, 5, 36, 37};
  for (int i = 0; i < 5; ++i) objects[static_cast<size_t>(i)].Suit = suits[i];
  for (unsigned seed = 1; seed <= 30; ++seed) {
    ZEP::SeedRandom(seed);
    MahjongBoard board = MakeBoard(objects);
    CPathBuilder builder;
    builder.Build(0, false, board, false, true);
    const std::vector<int>& pool = builder.GetSuitPool();
    ASSERT_EQ(pool.size(), 5u);
    EXPECT_GE(std::count(pool.begin(), pool.end(), 5), 1);
    EXPECT_FALSE(builder.GetReport().RandomFallbackRan);
  }
  // When the remembered suits give every pair, nothing comes from a batch: two 36s and two 37s
  // are one pair of each, not two pairs of "a season".
  std::vector<LevelObject> seasons = Row(6);
  const int seasonSuits[] = {5, 36, 37, 5, 37, 36};
  for (int i = 0; i < 6; ++i) seasons[static_cast<size_t>(i)].Suit = seasonSuits[i];
  for (unsigned seed = 1; seed <= 10; ++seed) {
    ZEP::SeedRandom(seed);
    MahjongBoard board = MakeBoard(seasons);
    CPathBuilder builder;
    builder.Build(0, false, board, false, true);
    std::vector<int> pool = builder.GetSuitPool();
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, (std::vector<int>{5, 36, 37})) << "seed " << seed;
  }
}

// Shuffles are uniform permutations: each order of three free tiles comes up a sixth of the time
// (a swap with any position, or only with earlier ones, would not).
TEST(SuitPool, ShufflesGiveEveryOrderEquallyOften) {
  ZEP::SeedRandom(5);
  MahjongBoard board = MakeBoard(Row(3));
  CPathBuilder builder;
  std::map<std::vector<int>, int> seen;
  const int draws = 12000;
  for (int i = 0; i < draws; ++i) ++seen[builder.CollectFreeTiles(board, true)];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, times] : seen) EXPECT_NEAR(times, draws / 6, 150) << order[0] << order[1] << order[2];
}

MahjongLevel LoadFixture(const std::string& name) {
  pugi::xml_document document;
  document.load_file((std::string(ZEP_FIXTURES_DIR) + "/levels/" + name).c_str());
  return ParseMahjongLevel(document, name);
}

TEST(PathBuilder, EverySuitKeptLeavesNothingToDeal) {
  const MahjongLevel level = LoadFixture("designer_suits.xml");
  for (bool relaxed : {false, true}) {
    MahjongBoard board;
    board.Load(level, BoardGeometry());
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(300, relaxed, board, true, false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no notices when nothing is dealt";
    EXPECT_TRUE(builder.GetReport().NothingToDeal);
    for (size_t id = 0; id < board.Tiles.size(); ++id) {
      EXPECT_EQ(board.Tiles[id].Suit, level.Objects[id].Suit);
      EXPECT_TRUE(board.Tiles[id].IsInPlay());
    }
  }
}

struct LadderCase {
  const char* What;
  std::vector<LevelObject> Objects;
  bool Relaxed;
  float Distance;
  int Attempts;
  int FinalDistance;
  std::vector<std::pair<std::string, size_t>> Messages;
};

// Two tiles stacked on one cell can never both be free: every pass fails.
TEST(PathBuilder, RetryLadderEndsInTheRandomFallback) {
  const std::vector<LevelObject> goldStack = {{10, 8, 0, 3, 0}, {10, 8, 1, 3, 0}};
  const std::vector<LevelObject> stack = {{10, 8, 0, 1, 0}, {10, 8, 1, 1, 0}};
  const LadderCase cases[] = {
      {"golden pass fails from 250 down to 0", goldStack, false, 250.9f, 4, 0,
       {{"ERROR: Can't build path to golden tiles", 4}, {"ERROR: Build with random!", 1},
        {"Level builded with distance : 0", 1}, {"Random tiles count : 2", 1}, {"Pair to win : 0", 1}}},
      {"a huge target starts just above the board's span", goldStack, false, 2.0e9f, 12, 0,
       {{"ERROR: Can't build path to golden tiles", 12}, {"ERROR: Build with random!", 1}}},
      {"remaining pass fails in normal mode: at once", stack, false, 250, 1, 250,
       {{"ERROR: Can't build remaining tiles", 1}, {"ERROR: Build with random!", 1},
        {"Level builded with distance : 250", 1}}},
      {"relaxed mode rebuilds at every distance", stack, true, 150, 3, 0,
       {{"ERROR: Can't build remaining tiles", 3}, {"ERROR: Build for relax faild !", 3},
        {"ERROR: Build with random!", 1}, {"Level builded", 0}}},
  };
  for (const LadderCase& c : cases) {
    MahjongBoard board = MakeBoard(c.Objects);
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(c.Distance, c.Relaxed, board, true, false);
    const std::string printed = testing::internal::GetCapturedStderr();
    const BuildReport& report = builder.GetReport();
    EXPECT_EQ(report.Attempts, c.Attempts) << c.What;
    EXPECT_EQ(report.TargetDistance, c.FinalDistance) << c.What;
    EXPECT_TRUE(report.RandomFallbackRan) << c.What;
    EXPECT_EQ(report.RelaxedRebuildRan, c.Relaxed) << c.What;
    for (const auto& [message, times] : c.Messages) {
      EXPECT_EQ(Count(printed, message), times) << c.What << ": " << message << "\n" << printed;
    }
    // The fallback pairs the two tiles all the same, in play and on the grid again.
    EXPECT_NE(board.Tiles[0].Suit, 0) << c.What;
    EXPECT_EQ(board.Tiles[0].Suit, board.Tiles[1].Suit) << c.What;
    EXPECT_TRUE(board.Tiles[0].IsInPlay() && board.Tiles[1].IsInPlay()) << c.What;
    EXPECT_EQ(board.Grid.Get(10, 8, 0), 0);
    EXPECT_EQ(board.Grid.Get(10, 8, 1), 1);
    EXPECT_TRUE(board.Tiles[0].Blocked) << "the lower tile is covered again";
  }
}

// A mark without its complement can be paired by nobody; the random deal still pairs the rest,
// and never pairs a tile with itself.
TEST(PathBuilder, RandomFallbackSkipsUnpairableTilesAndGoesOn) {
  std::vector<LevelObject> objects = Row(5);
  objects[2].Suit = 44;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    ZEP::SeedRandom(seed);
    MahjongBoard board = MakeBoard(objects);
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(0, false, board, true, true);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(builder.GetReport().RandomFallbackRan);
    EXPECT_EQ(Count(printed, "ERROR: Can't build path to marked tiles"), 1u);
    EXPECT_EQ(Count(printed, "ERROR: CAN'T BUILD RANDOM PAIR"), 1u) << printed;
    EXPECT_EQ(board.Tiles[2].Suit, 44);
    std::vector<int> dealt;
    for (size_t id : {0u, 1u, 3u, 4u}) dealt.push_back(board.Tiles[id].Suit);
    std::sort(dealt.begin(), dealt.end());
    EXPECT_NE(dealt[0], 0) << "seed " << seed << ": every ordinary tile is dealt";
    EXPECT_EQ(dealt[0], dealt[1]);
    EXPECT_EQ(dealt[2], dealt[3]);
    for (const auto& pair : builder.GetRemovalLog()) EXPECT_NE(pair.first, pair.second);
  }
}

TEST(PathBuilder, AnOddTileStaysUndealtInsteadOfPairingWithItself) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    ZEP::SeedRandom(seed);
    MahjongBoard board = MakeBoard(Row(3));
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(0, false, board, true, true);
    const std::string printed = testing::internal::GetCapturedStderr();
    std::vector<int> dealt;
    for (const BoardTile& tile : board.Tiles) dealt.push_back(tile.Suit);
    std::sort(dealt.begin(), dealt.end());
    EXPECT_EQ(dealt[0], 0);
    EXPECT_NE(dealt[1], 0);
    EXPECT_EQ(dealt[1], dealt[2]);
    EXPECT_EQ(Count(printed, "CAN'T BUILD RANDOM PAIR"), 1u) << printed;
    for (const auto& pair : builder.GetRemovalLog()) EXPECT_NE(pair.first, pair.second);
  }
}

// A shuffle re-deals what is left: tiles already taken are neither dealt nor partnered.
TEST(PathBuilder, TakenTilesStayOutOfTheDeal) {
  std::vector<LevelObject> objects = Row(10);
  for (LevelObject& object : objects) object.Suit = 9;
  MahjongBoard board = MakeBoard(objects);
  for (int id : {0, 5}) {
    board.Tiles[static_cast<size_t>(id)].Removed = true;
    board.Grid.Set(board.Tiles[static_cast<size_t>(id)].Cell, BoardGrid::Empty);
  }
  ZEP::SeedRandom(3);
  CPathBuilder builder;
  testing::internal::CaptureStderr();
  builder.Build(0, false, board, false, true);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(builder.GetReport().RandomFallbackRan);
  EXPECT_EQ(builder.GetSuitPool().size(), 4u);
  for (int id : {0, 5}) {
    EXPECT_EQ(board.Tiles[static_cast<size_t>(id)].Suit, 9);
    EXPECT_TRUE(board.Tiles[static_cast<size_t>(id)].OutOfPlay);
    EXPECT_EQ(board.Grid.Get(board.Tiles[static_cast<size_t>(id)].Cell), BoardGrid::Empty);
  }
  for (const auto& pair : builder.GetRemovalLog()) {
    for (int id : {pair.first, pair.second}) EXPECT_TRUE(id != 0 && id != 5);
    EXPECT_EQ(board.Tiles[static_cast<size_t>(pair.first)].Suit, board.Tiles[static_cast<size_t>(pair.second)].Suit);
  }
  EXPECT_EQ(builder.GetRemovalLog().size(), 4u);
}

// Even the random fallback, which ignores the free-tile rule, leaves a taken tile alone.
TEST(PathBuilder, RandomFallbackNeverPartnersATakenTile) {
  // 0 lies on 1; 2 was taken (removed, not yet out of play); 3 and 4 are free and undealt.
  const std::vector<LevelObject> objects = {
      {10, 8, 1, 1, 5}, {10, 8, 0, 1, 5}, {0, 0, 0, 1, 5}, {20, 0, 0, 1, 0}, {24, 0, 0, 1, 0}};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    ZEP::SeedRandom(seed);
    MahjongBoard board = MakeBoard(objects);
    board.Tiles[2].Removed = true;
    board.Grid.Set(board.Tiles[2].Cell, BoardGrid::Empty);
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(0, false, board, true, true);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(builder.GetReport().RandomFallbackRan);
    for (const auto& pair : builder.GetRemovalLog()) EXPECT_TRUE(pair.first != 2 && pair.second != 2);
    EXPECT_TRUE(board.Tiles[2].OutOfPlay);
    EXPECT_TRUE(board.Tiles[0].IsInPlay() && board.Tiles[1].IsInPlay());
  }
}

// The marked and golden passes: a blocked target is freed by removing its own group's free tiles
// first, however far; gold targets are taken from the highest floor down; after every pair the
// pass starts over from the first target, so a target that had no partner yet gets one once the
// pair it waited for is free.
TEST(PathBuilder, TargetPassesRankTheirGroupFirstAndStartOverAfterEveryPair) {
  struct Case {
    const char* What;
    std::vector<LevelObject> Objects;
    size_t RecordIndex;
    CPathBuilder::TilePair Pair;
  };
  const Case cases[] = {
      // Gold 0 lies between 1 and 2; gold 3 is free far away and goes first.
      {"a free gold tile before nearer ordinary ones",
       {{12, 8, 0, 3, 0}, {10, 8, 0, 1, 0}, {14, 8, 0, 1, 0}, {26, 0, 0, 3, 0}, {20, 16, 0, 1, 0}, {26, 16, 0, 1, 0}},
       0, {3, -1}},
      // Mark 0 (44) lies between 1 and 2; the free marks 3 (45) and 4 (48) pair first.
      {"free marks before nearer ordinary tiles",
       {{12, 8, 0, 1, 44}, {10, 8, 0, 1, 0}, {14, 8, 0, 1, 0}, {26, 0, 0, 1, 45}, {26, 16, 0, 1, 48}, {20, 16, 0, 1, 47}},
       0, {3, 4}},
      // Gold 2 lies on floor 1 over 1, gold 0 on floor 0: the upper one is the first target.
      {"the highest gold first", {{10, 0, 0, 3, 0}, {20, 0, 0, 1, 0}, {20, 0, 1, 3, 0}, {10, 12, 0, 1, 0}}, 0, {2, 0}},
      // Gold 0 (suit 5) has no free 5 until gold 1 is gone from over tile 2 (suit 5).
      {"the first target again after a pair",
       {{10, 0, 1, 3, 5}, {20, 0, 1, 3, 0}, {20, 0, 0, 1, 5}, {10, 0, 0, 1, 0}, {10, 12, 0, 1, 0}, {20, 12, 0, 1, 0}},
       1, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ZEP::SeedRandom(1);
    MahjongBoard board = MakeBoard(c.Objects);
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(0, false, board, true, true);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(builder.GetReport().Attempts, 1) << printed;
    EXPECT_FALSE(builder.GetReport().RandomFallbackRan) << printed;
    const std::vector<CPathBuilder::TilePair>& record = builder.GetPairRecord();
    ASSERT_GT(record.size(), c.RecordIndex);
    EXPECT_EQ(record[c.RecordIndex].first, c.Pair.first);
    if (c.Pair.second >= 0) {
      EXPECT_EQ(record[c.RecordIndex].second, c.Pair.second);
    }
  }
}

// A relaxed build whose floor-ordered attempt gets stuck: 0 and 1 float on floor 1 and pair
// first, leaving 2 alone on 3. Only a shuffled order that starts with 2 clears the board, so the
// rebuilds after the first must shuffle.
TEST(PathBuilder, RelaxedRebuildsShuffleAfterTheFirstAttempt) {
  const std::vector<LevelObject> objects = {{10, 0, 1, 1, 0}, {26, 0, 1, 1, 0}, {14, 0, 1, 1, 0}, {14, 0, 0, 1, 0}};
  int succeeded = 0;
  for (unsigned seed = 1; seed <= 10; ++seed) {
    ZEP::SeedRandom(seed);
    MahjongBoard board = MakeBoard(objects);
    CPathBuilder builder;
    testing::internal::CaptureStderr();
    builder.Build(0, true, board, true, true);
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(builder.GetReport().RelaxedRebuildRan) << printed;
    EXPECT_EQ(Count(printed, "Build for relax Success in 1 iter"), 0u) << printed;
    if (builder.GetReport().RelaxedRebuildSucceeded) ++succeeded;
  }
  EXPECT_GE(succeeded, 8);
}

TEST(PathBuilder, PairListIsPrintedOnRequest) {
  ZEP::CGameApplication* app = zeptest::MakeTestApplication();
  pugi::xml_document config;
  config.load_string("<elements><element id=\"debug_print_pairs\" type=\"bool\" value=\"true\"/></elements>");
  app->Config.ParseElements(config.child("elements"));
  std::vector<LevelObject> objects = Row(4);
  objects[1].Type = objects[3].Type = TileType_Gold;
  MahjongBoard board = MakeBoard(objects);
  CPathBuilder builder;
  testing::internal::CaptureStderr();
  builder.Build(0, false, board, true, false);
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("Pair to win : 1\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("****Print pairs****\n1  3\n****Print pairs end****\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Random tiles count : 2\n"), std::string::npos) << printed;
  delete ZEP::g_Application;
  ZEP::g_Application = nullptr;
}

// The hint search shuffles each group, so the hints a board offers vary: over a few seeds both
// free pairs of gold tiles, and both of ordinary ones, come up.
TEST(FindPair, HintsVaryWithinEachGroup) {
  for (int type : {TileType_Gold, TileType_Ordinary}) {
    SCOPED_TRACE(type);
    MahjongBoard board = MakeBoard({{0, 0, 0, type, 5}, {4, 0, 0, type, 7}, {8, 0, 0, type, 5}, {12, 0, 0, type, 7}});
    CPathBuilder builder;
    std::set<int> firsts;
    std::set<int> suits;
    for (unsigned seed = 1; seed <= 20; ++seed) {
      ZEP::SeedRandom(seed);
      const CPathBuilder::TilePair pair = builder.FindPair(board);
      ASSERT_GE(pair.first, 0);
      firsts.insert(pair.first);
      suits.insert(board.Tiles[static_cast<size_t>(pair.first)].Suit);
    }
    EXPECT_EQ(suits.size(), 2u);
    EXPECT_GE(firsts.size(), 3u);
  }
}

TEST(FindPair, OnlyFreeMatchingTilesAndGoldFirst) {
  // Free: 0 (suit 5), 1 (suit 6); tile 2 (suit 5) lies under tile 1.
  MahjongBoard board = MakeBoard({{0, 0, 0, 1, 5}, {10, 0, 1, 1, 6}, {10, 0, 0, 1, 5}});
  CPathBuilder builder;
  EXPECT_EQ(builder.FindPair(board), CPathBuilder::TilePair(-1, -1));
  EXPECT_EQ(builder.FindPair(MakeBoard({})), CPathBuilder::TilePair(-1, -1));
  EXPECT_EQ(builder.FindPair(MakeBoard({{0, 0, 0, 3, 5}})), CPathBuilder::TilePair(-1, -1));

  for (unsigned seed = 1; seed <= 10; ++seed) {
    ZEP::SeedRandom(seed);
    // An ordinary 12, a gold 12, an ordinary pair of 7.
    MahjongBoard mixed = MakeBoard({{0, 0, 0, 1, 12}, {4, 0, 0, 1, 7}, {8, 0, 0, 3, 12}, {12, 0, 0, 1, 7}});
    EXPECT_EQ(builder.FindPair(mixed), CPathBuilder::TilePair(2, 0));
    // Two gold seasons match each other before any ordinary tile.
    MahjongBoard golden = MakeBoard({{0, 0, 0, 1, 35}, {4, 0, 0, 3, 36}, {8, 0, 0, 3, 38}});
    CPathBuilder::TilePair pair = builder.FindPair(golden);
    EXPECT_TRUE(pair == CPathBuilder::TilePair(1, 2) || pair == CPathBuilder::TilePair(2, 1));
  }
}

}  // namespace
