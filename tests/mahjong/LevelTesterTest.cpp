// The level tester's runs on small boards whose outcome the rules fix, its bounds, and the
// summary the test window shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEP/Random.h"
#include "mahjong/LevelFile.h"
#include "mahjong/LevelTestSummary.h"
#include "mahjong/SceneMahjongLevelTester.h"
#include "mahjong/TestLevelWindow.h"

namespace {

// Objects are (x, y, floor, type, suit).
MahjongLevel Level(const std::vector<LevelObject>& objects) {
  MahjongLevel level;
  level.Objects = objects;
  return level;
}

constexpr int N = TileType_Ordinary;
constexpr int G = TileType_Gold;

// The growth the game's configuration gives: ten pairs recharge a shuffle.
constexpr float kTenPairs = 0.1f;

std::vector<LevelTestResult> Play(const MahjongLevel& level, int count, bool noShuffle, bool relaxed,
                                  float growth = kTenPairs) {
  CSceneMahjongLevelTester tester;
  tester.Configure(growth, 56, 72);
  tester.LoadLevel(level);
  return tester.RunLoaded(count, noShuffle, relaxed);
}

TEST(LevelTester, RequiredChargeFollowsTheGrowthAndGuardsZero) {
  struct Case {
    float growth;
    int required;
  } cases[] = {{0.1f, 10}, {0.5f, 2}, {1.0f, 1}, {10.0f, 0}, {0.0f, 0}, {-3.0f, 0},
               {1e-9f, CSceneMahjongLevelTester::kMaxRequiredCharge}};  // a tiny growth stays in range
  for (const Case& c : cases) {
    CSceneMahjongLevelTester tester;
    tester.Configure(c.growth, 56, 72);
    EXPECT_EQ(tester.GetRequiredCharge(), c.required) << c.growth;
  }
}

// A row of four, ends free: (0) 1, (2) 2, (4) 2, (6) 1; the ends pair first, then the middle.
TEST(LevelTester, GoalOfNormalAndRelaxedRules) {
  struct Case {
    const char* name;
    int endType;
    bool relaxed;
    int steps;
  } cases[] = {
      {"normal: the last gold tile ends it", G, false, 1},
      {"relaxed: only an empty board ends it", G, true, 2},
      {"normal without gold: the first pair ends it", N, false, 1},
  };
  for (const Case& c : cases) {
    const MahjongLevel level = Level({{0, 0, 0, c.endType, 1}, {2, 0, 0, N, 2}, {4, 0, 0, N, 2}, {6, 0, 0, c.endType, 1}});
    const std::vector<LevelTestResult> results = Play(level, 3, true, c.relaxed);
    ASSERT_EQ(results.size(), 3u) << c.name;
    for (const LevelTestResult& result : results) {
      EXPECT_TRUE(result.Success) << c.name;
      EXPECT_EQ(result.Steps, c.steps) << c.name;
      EXPECT_EQ(result.Shuffles, 0) << c.name;
    }
  }
}

// Designer suits 1 and 2 at the free ends: the first deal keeps them, so every run starts at a
// dead end. Without shuffles that ends the run; with one, the re-deal deals a clearable board.
TEST(LevelTester, FirstDeadEndOfARunIsReDealtUnlessShufflesAreOff) {
  const MahjongLevel level = Level({{0, 0, 0, G, 1}, {2, 0, 0, G, 0}, {4, 0, 0, G, 0}, {6, 0, 0, G, 2}});
  ZEP::SeedRandom(5);
  // The kept suits defeat the builder's passes; it reports its fallbacks.
  testing::internal::CaptureStderr();
  for (const LevelTestResult& result : Play(level, 4, true, false)) {
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.Steps, 0);
    EXPECT_EQ(result.Shuffles, 0);
  }
  for (const LevelTestResult& result : Play(level, 4, false, true)) {
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.Steps, 2);
    EXPECT_EQ(result.Shuffles, 1);
  }
  testing::internal::GetCapturedStderr();
}

// Row A (gold marks 44, 47, 48, 45) can never be opened: its free ends 44 and 45 do not pair and
// marks keep their suits through every deal. Row B (designer suits 1 and 2) is a dead end until a
// re-deal gives it one suit. After that one pair the board is stuck again.
TEST(LevelTester, SecondDeadEndNeedsTheChargeAndAStuckBoardEndsTheRun) {
  const MahjongLevel level = Level({{0, 0, 0, G, 44},
                                    {2, 0, 0, G, 47},
                                    {4, 0, 0, G, 48},
                                    {6, 0, 0, G, 45},
                                    {0, 4, 0, N, 1},
                                    {2, 4, 0, N, 2}});
  struct Case {
    const char* name;
    float growth;
    int shuffles;
  } cases[] = {
      // The charge is empty after the re-deal: one pair is less than the ten it needs.
      {"ten pairs required", kTenPairs, 1},
      // The preset needs no charge: the second re-deal finds no pair either, which ends the run.
      {"no charge required", 10.0f, 2},
  };
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    for (const LevelTestResult& result : Play(level, 2, false, false, c.growth)) {
      EXPECT_FALSE(result.Success) << c.name;
      EXPECT_EQ(result.Steps, 1) << c.name;
      EXPECT_EQ(result.Shuffles, c.shuffles) << c.name;
    }
  }
  testing::internal::GetCapturedStderr();
}

TEST(LevelTester, BoardsThatCanNeverBePairedEndWithoutLooping) {
  struct Case {
    const char* name;
    MahjongLevel level;
  } cases[] = {
      {"no tiles", Level({})},
      {"two marks that never pair", Level({{0, 0, 0, G, 44}, {4, 0, 0, G, 45}})},
  };
  for (const Case& c : cases) {
    for (bool relaxed : {false, true}) {
      const std::vector<LevelTestResult> results = Play(c.level, 3, false, relaxed, 10.0f);
      ASSERT_EQ(results.size(), 3u) << c.name;
      for (const LevelTestResult& result : results) {
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.Steps, 0) << c.name;
        EXPECT_LE(result.Shuffles, 1) << c.name;
      }
    }
  }
}

TEST(LevelTester, RunCountsAreClamped) {
  const MahjongLevel level = Level({{0, 0, 0, G, 1}, {2, 0, 0, G, 1}});
  EXPECT_TRUE(Play(level, 0, false, false).empty());
  EXPECT_TRUE(Play(level, -7, false, false).empty());
  EXPECT_EQ(CSceneMahjongLevelTester::ClampRunCount(5'000'000'000LL), CSceneMahjongLevelTester::kMaxRuns);

  struct Case {
    const wchar_t* text;
    int count;
  } cases[] = {{L"", 0}, {L"12", 12}, {L"007", 7}, {L"-4", 0}, {L"3x", 0}, {L"99999999999999999999", 100000}};
  for (const Case& c : cases) EXPECT_EQ(CTestLevelWindow::ParseRunCount(c.text), c.count);
}

TEST(LevelTestSummary, TextsOfTheWindow) {
  auto run = [](bool success, int steps) { return LevelTestResult{success, steps, 0}; };
  const LevelTestSummary summary =
      LevelTestSummary::From({run(true, 20), run(false, 3), run(true, 24), run(true, 20)});
  EXPECT_EQ(summary.SuccessText(), L"3/4");
  EXPECT_EQ(summary.Fewest, 20);
  EXPECT_EQ(summary.Most, 24);
  EXPECT_EQ(summary.TopText(), L"steps 20: 2 (66%)\nsteps 24: 1 (33%)");
  EXPECT_EQ(summary.FewestText(), L"20 (66%)");

  // More than three step counts: the three most frequent, ties in order of first appearance.
  const LevelTestSummary many = LevelTestSummary::From(
      {run(true, 30), run(true, 31), run(true, 32), run(true, 33), run(true, 33), run(true, 29)});
  EXPECT_EQ(many.TopText(), L"steps 33: 2 (33%)\nsteps 30: 1 (16%)\nsteps 31: 1 (16%)");
  EXPECT_EQ(many.FewestText(), L"29 (16%)");

  const LevelTestSummary none = LevelTestSummary::From({});
  EXPECT_EQ(none.SuccessText(), L"0/0");
  EXPECT_EQ(none.TopText(), L"");
  EXPECT_EQ(LevelTestSummary::From({run(false, 4)}).SuccessText(), L"0/1");
}

}  // namespace
