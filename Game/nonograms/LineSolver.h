#pragma once
// Line logic for colour nonograms: what the clues of one line force, and the whole puzzle solved
// by nothing else, line after line, until nothing changes. A puzzle this solves completely has
// exactly one solution and never needs a guess. The content tool proves every shipped puzzle
// with it, and the tests prove them again.
#include <cstddef>
#include <cstdint>
#include <vector>

// One clue of a line: a run of `Length` cells of colour `Colour` (0-based) whose first (lowest)
// index in the line is `Start`.
struct NonogramClue {
  int Length = 0;
  int Colour = 0;
  int Start = 0;
};

// What a cell may still be: bit 0 empty, bit c + 1 colour c.
using CellOptions = uint32_t;

class CLineSolver {
 public:
  // Narrows the options of one line to those some placement of the clues (in line order, two
  // runs of one colour at least one empty cell apart) allows. False when none fits.
  static bool SolveLine(const std::vector<NonogramClue>& clues, std::vector<CellOptions>& cells);

  // The clues of a line of colours (-1 empty), in line order: the one finder of a line's runs,
  // for the proof of the puzzles and for the numbers the player sees.
  static std::vector<NonogramClue> CluesOf(const std::vector<int>& line);

  // Solves a width x height grid (grid[y][x], -1 empty) from its clues alone. Returns true when
  // line logic determines every cell, and `solution` is then the grid it found.
  static bool Solve(const std::vector<std::vector<int>>& grid, int colours, std::vector<std::vector<int>>* solution);
};
