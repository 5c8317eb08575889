// The line solver: agreement with brute force on every small grid, and every shipped puzzle
// solved by line logic to its own picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "nonograms/LineSolver.h"

namespace {

using Grid = std::vector<std::vector<int>>;

std::string Signature(const Grid& grid) {
  std::string text;
  auto add = [&text](const std::vector<int>& line) {
    for (const NonogramClue& clue : CLineSolver::CluesOf(line)) text += std::to_string(clue.Length) + char('a' + clue.Colour);
    text += '|';
  };
  for (const auto& row : grid) add(row);
  for (size_t x = 0; x < grid[0].size(); ++x) {
    std::vector<int> column;
    for (const auto& row : grid) column.push_back(row[x]);
    add(column);
  }
  return text;
}

// The one finder of a line's runs, in line order, each with its colour and first index.
TEST(LineSolver, CluesOfALineAreItsRunsInLineOrder) {
  struct Case {
    std::vector<int> line;
    std::string clues;  // length:colour@start
  } cases[] = {
      {{0, 0, -1, 1, 1, 1, -1, 0}, "2:0@0 3:1@3 1:0@7 "},  // runs of two colours with gaps
      {{-1, 0, 0, -1, 0}, "2:0@1 1:0@4 "},
      {{0, 0, 1}, "2:0@0 1:1@2 "},  // different colours side by side are two runs
      {{-1, -1, -1, -1, -1}, ""},   // an empty line has no clue
      {{2, 2, 2, 2, 2}, "5:2@0 "},  // a full line is one run
      {{3}, "1:3@0 "},
      {{0, -1}, "1:0@0 "},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const NonogramClue& clue : CLineSolver::CluesOf(c.line))
      text += std::to_string(clue.Length) + ":" + std::to_string(clue.Colour) + "@" + std::to_string(clue.Start) + " ";
    EXPECT_EQ(text, c.clues);
  }
}

// Every 3 x 4 grid of two colours: whenever line logic solves one, no other grid has its clues,
// and what it found is that grid; a grid that shares its clues is never claimed solved.
TEST(LineSolver, AgreesWithBruteForceOnEverySmallGrid) {
  const int width = 4, height = 3, cells = width * height;
  std::map<std::string, int> share;
  std::vector<Grid> grids;
  int total = 1;
  for (int i = 0; i < cells; ++i) total *= 3;
  for (int code = 0; code < total; ++code) {
    Grid grid(height, std::vector<int>(width));
    int rest = code;
    for (int i = 0; i < cells; ++i, rest /= 3) grid[i / width][i % width] = rest % 3 - 1;
    ++share[Signature(grid)];
    grids.push_back(grid);
  }
  int solved = 0;
  for (const Grid& grid : grids) {
    Grid found;
    if (!CLineSolver::Solve(grid, 2, &found)) continue;
    ++solved;
    EXPECT_EQ(share[Signature(grid)], 1);
    EXPECT_EQ(found, grid);
  }
  EXPECT_GT(solved, total / 10);
}

TEST(LineSolver, ALineOfTwoSameColouredRunsKeepsAGap) {
  std::vector<CellOptions> line(3, 0x7u);
  ASSERT_TRUE(CLineSolver::SolveLine({{1, 0}, {1, 0}}, line));
  EXPECT_EQ(line, (std::vector<CellOptions>{0x2u, 0x1u, 0x2u}));
  std::vector<CellOptions> adjacent(2, 0x7u);
  ASSERT_TRUE(CLineSolver::SolveLine({{1, 0}, {1, 1}}, adjacent));
  EXPECT_EQ(adjacent, (std::vector<CellOptions>{0x2u, 0x4u}));
  std::vector<CellOptions> tooShort(2, 0x7u);
  EXPECT_FALSE(CLineSolver::SolveLine({{1, 0}, {1, 0}}, tooShort));
}

TEST(LineSolver, EveryShippedPuzzleIsSolvedByLineLogicAlone) {
  const std::filesystem::path root = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources/xml/levels_nonograms";
  int puzzles = 0;
  for (int pack = 1; pack <= 6; ++pack) {
    for (int level = 1; level <= 20; ++level) {
      const std::filesystem::path file = root / std::to_string(pack) / (std::to_string(level) + ".xml");
      if (!std::filesystem::exists(file)) continue;
      pugi::xml_document document;
      ASSERT_TRUE(document.load_file(file.c_str())) << file;
      const pugi::xml_node cells = document.child("cells");
      const int width = cells.attribute("width").as_int(), height = cells.attribute("height").as_int();
      ASSERT_GT(width, 0);
      ASSERT_EQ(width % 5, 0) << file;
      ASSERT_EQ(height % 5, 0) << file;
      std::vector<int> palette;
      for (pugi::xml_node colour : document.child("colors").children("color")) palette.push_back(colour.attribute("color_id").as_int());
      // Colours as palette indices renumbered 0.., as the game's clues see them.
      std::map<int, int> local;
      Grid grid(height, std::vector<int>(width, -1));
      for (pugi::xml_node cell : cells.children("cell")) {
        const int id = palette.at(cell.attribute("color").as_int());
        if (!local.count(id)) local[id] = static_cast<int>(local.size());
        grid[cell.attribute("y").as_int()][cell.attribute("x").as_int()] = local[id];
      }
      Grid found;
      EXPECT_TRUE(CLineSolver::Solve(grid, static_cast<int>(local.size()), &found)) << file;
      EXPECT_EQ(found, grid) << file;
      ++puzzles;
    }
  }
  EXPECT_GE(puzzles, 20);
}

}  // namespace
