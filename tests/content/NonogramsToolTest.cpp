// The nonograms content tool run for real on small puzzle sources: it writes the levels of a
// sound set, and refuses the whole lot, writing no level, when a picture equals or mirrors
// another, is mostly isolated cells, has a side that is not a multiple of 5, needs a guess (or
// has several solutions), or has clues longer than the game's clue panels hold.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ToolRun.h"
#include "engine/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using zeptest::ToolRun;

const char* const kLegend = "R = #D83A34 red\nB = #3C78D8 blue\n";

// An asymmetric picture that line logic solves alone.
const char* const kFlag =
    "RRRRR\n"
    "R....\n"
    "RRRR.\n"
    "R....\n"
    "RBBBB\n";

class NonogramsTool : public testing::Test {
 protected:
  // Writes the sources (file name in pack 1, picture rows) and runs the tool's levels command.
  ToolRun Levels(const std::vector<std::pair<std::string, std::string>>& sources) {
    fs::remove_all(Temp / "puzzles");
    for (const auto& [name, rows] : sources) {
      zeptest::WriteText(Temp / ("puzzles/1/" + name), std::string("# ") + name + "\n" + kLegend + rows);
    }
    return zeptest::RunBuiltTool("zep-nonograms", Temp, {"levels", Temp / "puzzles", Temp / "Resources", Temp / "sheets"});
  }
  bool Written(int level) const { return fs::exists(Temp / ("Resources/xml/levels_nonograms/1/" + std::to_string(level) + ".xml")); }

  zeptest::TempFolder Temp;
};

TEST_F(NonogramsTool, WritesTheLevelsAndPaletteOfASoundSet) {
  const ToolRun run = Levels({{"01-flag.txt", kFlag}});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_TRUE(Written(1));
  EXPECT_TRUE(fs::exists(Temp / "Resources/xml/levels_nonograms/colors.xml"));
  EXPECT_TRUE(fs::exists(Temp / "Resources/images/nonograms/packs/1/open.png"));
}

TEST_F(NonogramsTool, RefusesBadPicturesAndWritesNoLevel) {
  const struct {
    const char* Name;
    const char* Rows;
    const char* Message;
  } cases[] = {
      {"02-same.txt", kFlag, "equals or mirrors"},
      {"02-mirror.txt",
       "RRRRR\n"
       "....R\n"
       ".RRRR\n"
       "....R\n"
       "BBBBR\n",
       "equals or mirrors"},
      {"02-upside-down.txt",
       "RBBBB\n"
       "R....\n"
       "RRRR.\n"
       "R....\n"
       "RRRRR\n",
       "equals or mirrors"},
      {"02-noise.txt",
       "R.B.R\n"
       ".R.B.\n"
       "B.R.B\n"
       ".B.R.\n"
       "R.B.R\n",
       "mostly isolated cells"},
      {"02-six-wide.txt",
       "RRRRRR\n"
       "R.....\n"
       "RRRRBB\n"
       "R.....\n"
       "RRRRRR\n",
       "multiples of 5"},
      // The two red cells may stand on either diagonal: two solutions, so a guess is needed.
      {"02-guess.txt",
       "R....\n"
       ".R...\n"
       ".....\n"
       ".....\n"
       "BBBBB\n",
       "line logic alone does not solve it"},
      // Thirty clues in one row: far more than the row clue panel holds.
      {"02-long-clues.txt",
       "RBRBRBRBRBRBRBRBRBRBRBRBRBRBRB\n"
       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR\n"
       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR\n"
       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR\n"
       "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRR\n",
       "the clues of row 1 do not fit their panel"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Levels({{"01-flag.txt", kFlag}, {c.Name, c.Rows}});
    EXPECT_EQ(run.ExitCode, 1) << c.Name;
    EXPECT_THAT(run.Errors, HasSubstr(c.Message)) << c.Name;
    EXPECT_THAT(run.Errors, HasSubstr("no level was written")) << c.Name;
    EXPECT_FALSE(Written(1)) << c.Name;
  }
}

}  // namespace
