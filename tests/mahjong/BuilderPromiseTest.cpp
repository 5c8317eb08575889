// The builder's promise, checked by an independent replay: whenever a deal needed no random
// fallback, its removal log is a legal clearance of the dealt board; when only the remaining
// tiles fell back to random in normal mode, the log up to the golden pass still clears the gold.
// Hints found on the way are always free matching pairs.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ClearanceChecker.h"
#include "support/LayoutGenerator.h"
#include "ZEP/Random.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"

namespace {

constexpr unsigned kSeeds = 200;

struct NamedLevel {
  std::string Name;
  MahjongLevel Level;
  // A level the game ships: it must deal without the random fallback on every seed.
  bool Shipped = false;
};

MahjongLevel LoadFile(const std::filesystem::path& path) {
  pugi::xml_document document;
  document.load_file(path.c_str());
  return ParseMahjongLevel(document, path.string());
}

std::vector<NamedLevel> Levels() {
  std::vector<NamedLevel> levels;
  for (const char* name : {"pyramid_144.xml", "bricks_marks.xml"}) {
    levels.push_back({name, LoadFile(std::filesystem::path(ZEP_FIXTURES_DIR) / "levels" / name)});
  }
  // The game's own levels, whatever packs exist.
  const std::filesystem::path packs = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources/xml/levels";
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::recursive_directory_iterator(packs, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() == ".xml" && it->path().filename() != "temp.xml") files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  for (const auto& file : files) levels.push_back({file.lexically_relative(packs).string(), LoadFile(file), true});

  // Piles of 144 tiles and larger with gold on top and below, at several target distances.
  const struct {
    unsigned Seed;
    int Tiles, Gold, Distance;
  } generated[] = {{1, 144, 4, 0},    {2, 144, 8, 200},  {3, 144, 2, 500},  {4, 144, 6, 100},
                   {5, 144, 4, 300},  {6, 144, 10, 0},   {7, 144, 4, 250},  {8, 144, 2, 150},
                   {9, 200, 6, 300},  {10, 200, 8, 0},   {11, 288, 10, 150}, {12, 288, 4, 400}};
  for (const auto& g : generated) {
    levels.push_back({"generated " + std::to_string(g.Tiles) + " #" + std::to_string(g.Seed),
                      zeptest::GenerateLayout(g.Seed, g.Tiles, g.Gold, g.Distance)});
  }
  return levels;
}

std::vector<zeptest::CheckTile> CheckTiles(const MahjongBoard& board) {
  std::vector<zeptest::CheckTile> tiles;
  for (const BoardTile& t : board.Tiles) tiles.push_back({t.Cell.X, t.Cell.Y, t.Cell.Floor, t.Type, t.Suit});
  return tiles;
}

// Every hint along the clearance is a pair of free matching tiles, and none is missed.
void CheckHintsAlong(CPathBuilder& hints, MahjongBoard board, const std::vector<CPathBuilder::TilePair>& log,
                     const std::string& where) {
  zeptest::ClearanceChecker checker(CheckTiles(board));
  for (size_t step = 0; step <= log.size(); ++step) {
    board.UpdateFreeTiles();
    const CPathBuilder::TilePair hint = hints.FindPair(board);
    if (hint.first < 0) {
      ASSERT_EQ(hint.second, -1) << where;
      ASSERT_FALSE(checker.HasFreeMatchingPair()) << where << " step " << step << ": a pair was missed";
    } else {
      ASSERT_NE(hint.first, hint.second) << where;
      ASSERT_TRUE(checker.InPlay[hint.first] && checker.InPlay[hint.second]) << where;
      ASSERT_TRUE(checker.IsFree(hint.first) && checker.IsFree(hint.second)) << where << " step " << step;
      ASSERT_TRUE(zeptest::ClearanceChecker::Match(board.Tiles[hint.first].Suit, board.Tiles[hint.second].Suit));
      if (board.Tiles[hint.second].IsGold()) {
        ASSERT_TRUE(board.Tiles[hint.first].IsGold()) << "gold comes first";
      }
    }
    if (step == log.size()) break;
    for (int id : {log[step].first, log[step].second}) {
      board.TakeOut(id);
      checker.InPlay[id] = 0;
    }
  }
}

TEST(BuilderPromise, LoggedRemovalsClearTheDealtBoard) {
  CPathBuilder builder;
  CPathBuilder hints;
  std::ostringstream summary;
  for (const NamedLevel& named : Levels()) {
    ASSERT_FALSE(named.Level.Objects.empty()) << named.Name;
    if (named.Name.rfind("generated", 0) == 0) {
      ASSERT_GE(named.Level.Objects.size(), 140u) << named.Name;
    }
    for (bool relaxed : {false, true}) {
      int fallbacks = 0, goldenOnly = 0, rebuilds = 0, rebuilt = 0, lowered = 0;
      testing::internal::CaptureStderr();
      for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        const std::string where = named.Name + (relaxed ? " relaxed" : " normal") + " seed " + std::to_string(seed);
        ZEP::SeedRandom(seed);
        MahjongBoard board;
        board.Load(named.Level, BoardGeometry());
        builder.Build(static_cast<float>(named.Level.Distance), relaxed, board, true, false);
        const BuildReport& report = builder.GetReport();
        rebuilds += report.RelaxedRebuildRan ? 1 : 0;
        rebuilt += report.RelaxedRebuildSucceeded ? 1 : 0;
        lowered += report.TargetDistance < named.Level.Distance ? 1 : 0;
        ASSERT_EQ(board.CountInPlay(), static_cast<int>(board.Tiles.size())) << where;

        zeptest::ClearanceChecker checker(CheckTiles(board));
        std::string why;
        if (!report.RandomFallbackRan) {
          ASSERT_TRUE(checker.Replay(builder.GetRemovalLog(), builder.GetRemovalLog().size(), &why))
              << where << ": " << why;
          ASSERT_EQ(checker.CountGoldInPlay(), 0) << where;
          ASSERT_EQ(checker.CountInPlay(), 0) << where;
        } else {
          EXPECT_FALSE(named.Shipped) << where << ": a shipped level fell back to random pairs";
          ++fallbacks;
          if (!relaxed && report.GoldenLogLength >= 0) {
            ++goldenOnly;
            ASSERT_TRUE(checker.Replay(builder.GetRemovalLog(), static_cast<size_t>(report.GoldenLogLength), &why))
                << where << ": " << why;
            ASSERT_EQ(checker.CountGoldInPlay(), 0) << where;
          }
        }
        if (seed == 1) {
          CheckHintsAlong(hints, board, builder.GetRemovalLog(), where);
          if (testing::Test::HasFatalFailure()) {
            testing::internal::GetCapturedStderr();
            return;
          }
        }
      }
      const std::string printed = testing::internal::GetCapturedStderr();
      size_t successes = 0;
      for (size_t at = printed.find("Build for relax Success in "); at != std::string::npos;
           at = printed.find("Build for relax Success in ", at + 1)) {
        ++successes;
      }
      EXPECT_EQ(successes, static_cast<size_t>(rebuilt)) << named.Name;
      // Relaxed mode clears every board without the random fallback (the whole-board rebuilds
      // are its way out); in normal mode a fallback still leaves the gold cleared, and the game's
      // own levels and the fixtures never need one.
      if (relaxed) {
        EXPECT_EQ(fallbacks, 0) << named.Name;
      } else {
        EXPECT_EQ(goldenOnly, fallbacks) << named.Name;
      }
      if (named.Name.rfind("generated", 0) != 0) {
        EXPECT_EQ(fallbacks, 0) << named.Name;
      }
      summary << named.Name << (relaxed ? " relaxed" : " normal") << ": random fallback " << fallbacks << "/"
              << kSeeds << " (gold still cleared " << goldenOnly << "), relaxed rebuild " << rebuilds
              << " (succeeded " << rebuilt << "), distance lowered " << lowered << "\n";
    }
  }
  std::cout << summary.str();
  RecordProperty("fallbacks", summary.str());
}

}  // namespace
