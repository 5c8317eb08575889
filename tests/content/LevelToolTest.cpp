// The level design tool run for real on small design files: it writes levels that the game
// reads back, and refuses the whole lot, writing nothing, when a level is outside its pack's tile
// range, has an odd or missing gold count, repeats another level's layout (also one drawn
// elsewhere on the board or in another pack's file), or would need the level builder's random
// fallback.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ToolRun.h"
#include "support/TempFolder.h"
#include "support/LayoutGenerator.h"
#include "mahjong/LevelFile.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using zeptest::ToolRun;

// A block of `rows` x `columns` tiles on floor 0 with two gold tiles in its first row, as picture
// rows of the design notation, at `indent` half cells from the left.
std::string Block(int rows, int columns, int indent = 0, int gold = 2) {
  std::string picture;
  for (int r = 0; r < rows; ++r) {
    std::string row(static_cast<size_t>(indent), '.');
    for (int c = 0; c < columns; ++c) row += (r == 0 && c < gold) ? "gg" : "oo";
    picture += "|" + row + "\n|" + row + "\n";
  }
  return picture;
}

// A level's floors in the design notation: one picture per floor over the whole board.
std::string Notation(const MahjongLevel& level) {
  std::string text;
  for (int floor = 0; floor <= level.GetHighestFloor(); ++floor) {
    std::vector<std::string> rows(20, std::string(32, '.'));
    for (const LevelObject& o : level.Objects) {
      if (o.Floor != floor) continue;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) rows[o.Y + dy][o.X + dx] = o.Type == 3 ? 'g' : 'o';
      }
    }
    text += "floor " + std::to_string(floor) + "\n";
    for (const std::string& row : rows) text += "|" + row + "\n";
  }
  return text;
}

std::string Level(int number, const std::string& floors, int steps, int distance = 0) {
  return "level " + std::to_string(number) + " Test block\ndistance " + std::to_string(distance) + "\nsteps " + std::to_string(steps) + " " +
         std::to_string(steps) + "\n" + floors;
}

class LevelTool : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Resources() + "/xml");
    fs::copy_file(std::string(ZEP_SOURCE_DIR) + "/Resources/xml/config.xml", Resources() + "/xml/config.xml");
  }
  std::string Resources() const { return Temp / "Resources"; }

  ToolRun Write(const std::vector<std::string>& designs) {
    std::vector<std::string> args = {"write"};
    for (size_t i = 0; i < designs.size(); ++i) {
      args.push_back(Temp / ("pack" + std::to_string(i) + ".txt"));
      zeptest::WriteText(args.back(), designs[i]);
    }
    args.push_back(Resources());
    return zeptest::RunBuiltTool("zep-levels", Temp, args);
  }
  bool Written(int pack, int level) const { return fs::exists(Resources() + "/" + GetLevelPath(pack, level)); }

  zeptest::TempFolder Temp;
};

TEST_F(LevelTool, WritesLevelsTheGameReadsBack) {
  // 6 x 12 = 72 tiles in pack 2, and 88 tiles drawn as 8 x 11 in a second level.
  const ToolRun run = Write({"pack 2\n" + Level(1, "floor 0\n" + Block(6, 12), 36) + Level(2, "floor 0\n" + Block(8, 11), 44)});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((Resources() + "/" + GetLevelPath(2, 1)).c_str()));
  const MahjongLevel level = ParseMahjongLevel(document, "written");
  EXPECT_EQ(level.Objects.size(), 72u);
  EXPECT_EQ(level.CountGold(), 2);
  EXPECT_EQ(level.MinStepTask, 36);
  EXPECT_TRUE(Written(2, 2));
}

TEST_F(LevelTool, RefusesLevelsOutsideTheirPacksTileRange) {
  const struct {
    const char* Pack;
    int Rows, Columns;
    const char* Message;
  } cases[] = {
      {"pack 2", 5, 14, "70 tiles lie outside the 72 to 124 tiles of pack 2"},
      {"pack 6", 9, 14, "126 tiles lie outside the 144 to 200 tiles of pack 6"},
      {"pack 7", 6, 12, "the game has no pack 7"},
  };
  for (const auto& c : cases) {
    const int pairs = c.Rows * c.Columns / 2;
    const ToolRun run = Write({std::string(c.Pack) + "\n" + Level(1, "floor 0\n" + Block(c.Rows, c.Columns), pairs)});
    EXPECT_EQ(run.ExitCode, 1) << c.Pack;
    EXPECT_THAT(run.Errors, HasSubstr(c.Message));
    EXPECT_THAT(run.Errors, HasSubstr("no level written"));
  }
  EXPECT_FALSE(Written(2, 1));
  EXPECT_FALSE(Written(6, 1));
}

TEST_F(LevelTool, RefusesAnOddOrMissingGoldCount) {
  for (int gold : {0, 3}) {
    const ToolRun run = Write({"pack 2\n" + Level(1, "floor 0\n" + Block(6, 12, 0, gold), 36)});
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_THAT(run.Errors, HasSubstr(std::to_string(gold) + " gold tiles, not an even number from 2 to 6"));
  }
}

TEST_F(LevelTool, RefusesALayoutTwiceEvenMovedOrInAnotherPack) {
  const std::string block = Block(6, 12);
  // The same tiles two half cells to the right and one down are the same board to a player.
  const ToolRun moved = Write({"pack 2\n" + Level(1, "floor 0\n" + block, 36) + Level(2, "floor 0 at 2 1\n" + block, 36)});
  EXPECT_EQ(moved.ExitCode, 1);
  EXPECT_THAT(moved.Errors, HasSubstr("the layout of pack 2, level 2 is that of pack 2, level 1"));
  EXPECT_FALSE(Written(2, 1));

  const ToolRun across = Write({"pack 2\n" + Level(1, "floor 0\n" + block, 36),
                                "pack 3\n" + Level(4, "floor 0\n" + Block(7, 12), 42) + Level(5, "floor 0\n" + Block(7, 12) + Block(1, 6), 45)});
  EXPECT_EQ(across.ExitCode, 0) << across.Errors;  // a row more is another layout

  const ToolRun twin = Write({"pack 2\n" + Level(1, "floor 0\n" + Block(7, 12), 42),
                              "pack 3\n" + Level(4, "floor 0 at 0 2\n" + Block(7, 12), 42)});
  EXPECT_EQ(twin.ExitCode, 1);
  EXPECT_THAT(twin.Errors, HasSubstr("the layout of pack 3, level 4 is that of pack 2, level 1"));
}

TEST_F(LevelTool, TakesMarksOnlyAsOftenAsTheirComplements) {
  // Two marked tiles on top of a block of 72: a key (44) with its lock (47) pairs, two keys do not.
  const std::string keys = "tile 1 suit 44\ntile 4 suit 47\n";
  const std::string block = "floor 0\n" + Block(6, 12);
  const ToolRun paired = Write({"pack 2\n" + Level(1, keys + block + "floor 1 at 4 2\n|11..44\n|11..44\n", 37)});
  ASSERT_EQ(paired.ExitCode, 0) << paired.Errors;
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file((Resources() + "/" + GetLevelPath(2, 1)).c_str()));
  std::vector<int> marks;
  for (const LevelObject& o : ParseMahjongLevel(document, "written").Objects) {
    if (o.Suit != 0) marks.push_back(o.Suit);
  }
  EXPECT_THAT(marks, testing::UnorderedElementsAre(44, 47));

  const ToolRun unpaired = Write({"pack 2\n" + Level(2, keys + block + "floor 1 at 4 2\n|11..11\n|11..11\n", 37)});
  EXPECT_EQ(unpaired.ExitCode, 1);
  EXPECT_THAT(unpaired.Errors, HasSubstr("the marks 44 and 47 are not used equally often: 2 and 0"));
  EXPECT_FALSE(Written(2, 2));
}

TEST_F(LevelTool, RefusesADesignTheBuilderCannotDealWithoutAFallback) {
  // A random pile on which the builder's remaining pass strands a lone free tile in normal mode.
  const MahjongLevel pile = zeptest::GenerateLayout(5, 144, 4, 300);
  ASSERT_EQ(pile.Objects.size(), 144u);
  const ToolRun run = Write({"pack 6\n" + Level(1, Notation(pile), 72, pile.Distance)});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_THAT(run.Errors, HasSubstr("the level builder falls back to random pairs in 200 normal"));
  EXPECT_FALSE(Written(6, 1));
}

}  // namespace
