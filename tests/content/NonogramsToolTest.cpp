// The nonograms content tool run for real on small puzzle sources: it writes the levels of a
// sound set, and refuses the whole lot, writing no level, when a picture equals or mirrors
// another, is mostly isolated cells, has a side that is not a multiple of 5, needs a guess (or
// has several solutions), has clues longer than the game's clue panels hold, or has two colours
// a player cannot tell apart. The tool's colour difference is checked against published
// reference values, and the shipped puzzles against it: their colours, and their finished clues as
// drawn dimmed beside the active ones.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "../../tools/nonograms/Art.h"
#include "../../tools/nonograms/ClueColours.h"
#include "../../tools/nonograms/ColourDistance.h"
#include "support/PngPicture.h"
#include "ToolRun.h"
#include "ZEP/Color.h"
#include "nonograms/NonogramsNumbers.h"
#include "support/TempFolder.h"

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
      // A second red a player takes for the first.
      {"02-two-reds.txt",
       "S = #E04A3C light red\n"
       "RRRRR\n"
       "R....\n"
       "RSSS.\n"
       "R....\n"
       "RBBBB\n",
       "02-two-reds.txt: the colours #D83A34 and #E04A3C are too close to tell apart"},
      // Apart as active clues, but a red clue once finished reads as the active pink.
      {"02-red-and-pink.txt",
       "P = #F08CA8 pink\n"
       "RRRRR\n"
       "R....\n"
       "RPPP.\n"
       "R....\n"
       "RBBBB\n",
       "02-red-and-pink.txt: a finished #D83A34 clue passes for an active #F08CA8 one"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Levels({{"01-flag.txt", kFlag}, {c.Name, c.Rows}});
    EXPECT_EQ(run.ExitCode, 1) << c.Name;
    EXPECT_THAT(run.Errors, HasSubstr(c.Message)) << c.Name;
    EXPECT_THAT(run.Errors, HasSubstr("no level was written")) << c.Name;
    EXPECT_FALSE(Written(1)) << c.Name;
  }
}

// Sharma, Wu and Dalal's test data for CIEDE2000 (2005): pairs in CIELAB and the difference to
// four decimals. The rows near a hue of 0 or 180 degrees between the two colours test the hue
// mean and difference taken round the circle.
TEST(NonogramsColourDistance, MatchesThePublishedReferencePairs) {
  const struct {
    nonotool::LabColour First, Second;
    double Distance;
  } rows[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
      {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
      {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
      {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
      {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(nonotool::Ciede2000(row.First, row.Second), row.Distance, 5e-5) << row.Distance;
    EXPECT_NEAR(nonotool::Ciede2000(row.Second, row.First), row.Distance, 5e-5) << row.Distance;
  }
  // sRGB under D65: white, and the primaries' published CIELAB values.
  const struct {
    uint32_t Rgb;
    nonotool::LabColour Lab;
  } colours[] = {{0xFFFFFF, {100.0, 0.0, 0.0}}, {0xFF0000, {53.2408, 80.0925, 67.2032}},
                 {0x00FF00, {87.7347, -86.1827, 83.1793}}, {0x0000FF, {32.2970, 79.1875, -107.8602}}};
  for (const auto& c : colours) {
    const nonotool::LabColour lab = nonotool::LabOfRgb(c.Rgb);
    EXPECT_NEAR(lab.L, c.Lab.L, 0.01) << std::hex << c.Rgb;
    EXPECT_NEAR(lab.A, c.Lab.A, 0.01) << std::hex << c.Rgb;
    EXPECT_NEAR(lab.B, c.Lab.B, 0.01) << std::hex << c.Rgb;
  }
  EXPECT_EQ(nonotool::ColourDistance(0x3A3A48, 0x3A3A48), 0.0);
}

std::string Hex(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb);
  return text;
}

// Every shipped level's colours (0xRRGGBB) as the game reads them from the palette, in level order.
struct ShippedLevel {
  int Pack = 0, Level = 0;
  std::vector<uint32_t> Colours;
};
std::vector<ShippedLevel> ShippedLevels() {
  const fs::path levels = fs::path(ZEP_SOURCE_DIR) / "Resources/xml/levels_nonograms";
  std::vector<ShippedLevel> shipped;
  pugi::xml_document paletteFile;
  EXPECT_TRUE(paletteFile.load_file((levels / "colors.xml").c_str()));
  std::vector<uint32_t> palette;
  for (pugi::xml_node node : paletteFile.first_child().children("color")) {
    ZEP::Color colour(0xFFFFFFFFu);
    colour.FromString(node.attribute("color").as_string());
    palette.push_back(colour.GetPackedColor() & 0xFFFFFF);
  }
  EXPECT_FALSE(palette.empty());
  for (int pack = 1; fs::is_directory(levels / std::to_string(pack)); ++pack) {
    for (int level = 1;; ++level) {
      const fs::path file = levels / std::to_string(pack) / (std::to_string(level) + ".xml");
      if (!fs::exists(file)) break;
      pugi::xml_document document;
      EXPECT_TRUE(document.load_file(file.c_str())) << file;
      ShippedLevel entry{pack, level, {}};
      for (pugi::xml_node node : document.child("colors").children("color")) {
        const int id = node.attribute("color_id").as_int(-1);
        EXPECT_TRUE(id >= 0 && id < static_cast<int>(palette.size())) << file;
        if (id >= 0 && id < static_cast<int>(palette.size())) entry.Colours.push_back(palette[static_cast<size_t>(id)]);
      }
      shipped.push_back(entry);
    }
  }
  EXPECT_FALSE(shipped.empty());
  return shipped;
}

// Every shipped level's colours stand far enough apart.
TEST(NonogramsColourDistance, NoTwoColoursOfAShippedPuzzleStandTooClose) {
  for (const ShippedLevel& shipped : ShippedLevels()) {
    const std::vector<uint32_t>& colours = shipped.Colours;
    for (size_t i = 0; i < colours.size(); ++i) {
      for (size_t j = i + 1; j < colours.size(); ++j) {
        EXPECT_GE(nonotool::ColourDistance(colours[i], colours[j]), nonotool::kMinColourDistance)
            << "pack " << shipped.Pack << " level " << shipped.Level << ": " << Hex(colours[i]) << " and " << Hex(colours[j]);
      }
    }
  }
}

uint32_t RgbAt(const zeptest::PngPicture& picture, uint32_t x, uint32_t y) {
  const uint8_t* p = picture.At(x, y);
  return (static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2];
}

// The fill of the clue font's letters: the commonest colour of its page's opaque pixels.
uint32_t ClueGlyphFill() {
  const fs::path resources = fs::path(ZEP_SOURCE_DIR) / "Resources";
  pugi::xml_document label, fonts;
  EXPECT_TRUE(label.load_file((resources / "xml/templates/nonogram_label_side.xml").c_str()));
  EXPECT_TRUE(fonts.load_file((resources / "xml/fonts.xml").c_str()));
  const std::string font = label.first_child().attribute("font").as_string();
  const pugi::xml_node entry = fonts.first_child().find_child_by_attribute("font", "name", font.c_str());
  const zeptest::PngPicture page = zeptest::ReadPng((resources / entry.attribute("texturePath").as_string()).string());
  EXPECT_TRUE(page.Read) << font;
  std::map<uint32_t, int> counts;
  for (uint32_t y = 0; y < page.Height; ++y) {
    for (uint32_t x = 0; x < page.Width; ++x) {
      if (page.Alpha(x, y) == 255) ++counts[RgbAt(page, x, y)];
    }
  }
  uint32_t fill = 0;
  int most = 0;
  for (const auto& [rgb, count] : counts) {
    if (count > most) std::tie(fill, most) = std::tie(rgb, count);
  }
  return fill;
}

// A finished clue is drawn dimmed over its panel's stripe: in every shipped puzzle it stands
// clearly apart from each active clue of another colour. The stripes, the letters' fill and the
// alpha are taken from the shipped panels, font and game, and must be the ones the puzzle tool
// checks its sources with.
TEST(NonogramsColourDistance, NoFinishedClueOfAShippedPuzzlePassesForAnActiveOne) {
  const fs::path game = fs::path(ZEP_SOURCE_DIR) / "Resources/images/nonograms/game";
  const zeptest::PngPicture rows = zeptest::ReadPng((game / "rows_panel.png").string());
  const zeptest::PngPicture columns = zeptest::ReadPng((game / "columns_panel.png").string());
  ASSERT_TRUE(rows.Read && columns.Read);
  // A clue stands at the middle of its line's cell: the first cell's stripe, then the second's.
  const uint32_t middle = static_cast<uint32_t>(nonotool::kCell) / 2;
  const uint32_t stripes[2] = {RgbAt(rows, rows.Width / 2, middle), RgbAt(rows, rows.Width / 2, middle + nonotool::kCell)};
  for (int cell = 0; cell < 2; ++cell) {
    EXPECT_EQ(Hex(stripes[cell]), Hex(nonotool::kPanelStripes[cell]));
    EXPECT_EQ(Hex(RgbAt(columns, middle + cell * nonotool::kCell, columns.Height / 2)), Hex(stripes[cell]));
  }
  const uint32_t fill = ClueGlyphFill();
  EXPECT_EQ(Hex(fill), Hex(nonotool::kClueGlyphFill));
  EXPECT_EQ(CNonogramsNumbers::kDimmedAlpha, nonotool::kFinishedClueAlpha);

  // The rule tells the reported fault: a finished red clue next to an active pink one.
  EXPECT_LT(nonotool::FinishedClueDistance(0xD83A34, 0xF08CA8), nonotool::kMinColourDistance);

  double smallest = INFINITY;
  for (const ShippedLevel& shipped : ShippedLevels()) {
    const std::vector<uint32_t>& colours = shipped.Colours;
    for (size_t i = 0; i < colours.size(); ++i) {
      for (size_t j = 0; j < colours.size(); ++j) {
        if (i == j) continue;
        for (uint32_t stripe : stripes) {
          const double distance =
              nonotool::FinishedClueDistance(colours[i], colours[j], stripe, fill, CNonogramsNumbers::kDimmedAlpha);
          smallest = std::min(smallest, distance);
          EXPECT_GE(distance, nonotool::kMinColourDistance)
              << "pack " << shipped.Pack << " level " << shipped.Level << ": finished " << Hex(colours[i])
              << " and active " << Hex(colours[j]) << " on " << Hex(stripe);
        }
      }
    }
  }
  std::printf("smallest CIEDE2000 of a finished clue to an active one: %.2f\n", smallest);
}

}  // namespace
