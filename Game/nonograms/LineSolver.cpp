/*
 * Solves coloured nonograms by line logic alone. Each cell holds a bit mask of what it may still
 * be: bit 0 for empty and bit c+1 for colour c. CluesOf turns a finished row or column into its
 * clues. SolveLine narrows one line's masks to what some arrangement of its clues allows, and
 * Solve repeats SolveLine over all rows and columns until nothing changes. Solve succeeds only
 * when each cell is left with a single option, so a grid that needs guessing is refused.
 */
#include "nonograms/LineSolver.h"

#include <cstddef>



namespace {

constexpr CellOptions kEmpty = 1u;
// Colour 0 is bit 1 and colour 2 is bit 3, leaving bit 0 for empty.
CellOptions ColourBit(int colour) { return 1u << (colour + 1); }

}  // namespace

std::vector<NonogramClue> CLineSolver::CluesOf(const std::vector<int>& line) {
  std::vector<NonogramClue> clues;
  for (size_t i = 0; i < line.size(); ++i) {
    // Negative values are empty cells and end a run.
    if (line[i] < 0) continue;
    // A colour change starts a new clue with no gap: [0,0,1,-1,0] gives lengths 2, 1 and 1 in
    // colours 0, 1 and 0, each with the index where it starts.
    if (i > 0 && line[i - 1] == line[i]) {
      ++clues.back().Length;
    } else {
      clues.push_back({1, line[i], static_cast<int>(i)});
    }
  }
  return clues;
}

bool CLineSolver::SolveLine(const std::vector<NonogramClue>& clues, std::vector<CellOptions>& cells) {
  const int n = static_cast<int>(cells.size());
  const int k = static_cast<int>(clues.size());
  auto canEmpty = [&](int i) { return (cells[static_cast<size_t>(i)] & kEmpty) != 0; };
  auto fits = [&](int j, int start) {
    const CellOptions bit = ColourBit(clues[static_cast<size_t>(j)].Colour);
    for (int i = start; i < start + clues[static_cast<size_t>(j)].Length; ++i) {
      if ((cells[static_cast<size_t>(i)] & bit) == 0) return false;
    }
    return true;
  };
  // Neighbouring clues of one colour need an empty cell between them; clues of different colours
  // may touch.
  auto sameAsNext = [&](int j) { return j + 1 < k && clues[static_cast<size_t>(j + 1)].Colour == clues[static_cast<size_t>(j)].Colour; };
  // before[j][i]: clues 0..j-1 fit in cells [0, i); after[j][i]: clues j..k-1 fit in [i, n).
  std::vector<std::vector<char>> before(static_cast<size_t>(k + 1), std::vector<char>(static_cast<size_t>(n + 1), 0));
  std::vector<std::vector<char>> after(static_cast<size_t>(k + 1), std::vector<char>(static_cast<size_t>(n + 2), 0));
  // Whether clue j may start at p with clues 0..j-1 before it, and end at e with clues j+1.. after.
  auto leftOk = [&](int j, int p) {
    if (j > 0 && sameAsNext(j - 1)) return p >= 1 && canEmpty(p - 1) && before[static_cast<size_t>(j)][static_cast<size_t>(p - 1)];
    return before[static_cast<size_t>(j)][static_cast<size_t>(p)] != 0;
  };
  auto rightOk = [&](int j, int e) {
    if (sameAsNext(j)) return e < n && canEmpty(e) && after[static_cast<size_t>(j + 1)][static_cast<size_t>(e + 1)];
    return after[static_cast<size_t>(j + 1)][static_cast<size_t>(e)] != 0;
  };

  // No clues fit in [0,i) only while every cell before i may be empty.
  before[0][0] = 1;
  for (int i = 1; i <= n; ++i) before[0][static_cast<size_t>(i)] = before[0][static_cast<size_t>(i - 1)] && canEmpty(i - 1);
  for (int j = 0; j < k; ++j) {
    const int len = clues[static_cast<size_t>(j)].Length;
    for (int i = 0; i <= n; ++i) {
      // Either cell i-1 is empty after clues 0..j fit before it, or clue j ends exactly at i.
      bool ok = i > 0 && before[static_cast<size_t>(j + 1)][static_cast<size_t>(i - 1)] && canEmpty(i - 1);
      const int p = i - len;
      if (!ok && p >= 0 && fits(j, p) && leftOk(j, p)) ok = true;
      before[static_cast<size_t>(j + 1)][static_cast<size_t>(i)] = ok;
    }
  }
  // No arrangement of all the clues fits the current masks.
  if (!before[static_cast<size_t>(k)][static_cast<size_t>(n)]) return false;

  after[static_cast<size_t>(k)][static_cast<size_t>(n)] = 1;
  after[static_cast<size_t>(k)][static_cast<size_t>(n + 1)] = 1;
  for (int i = n - 1; i >= 0; --i) after[static_cast<size_t>(k)][static_cast<size_t>(i)] = after[static_cast<size_t>(k)][static_cast<size_t>(i + 1)] && canEmpty(i);
  for (int j = k - 1; j >= 0; --j) {
    const int len = clues[static_cast<size_t>(j)].Length;
    for (int i = n; i >= 0; --i) {
      // The mirror of the forward pass: cell i is empty with clues j.. after it, or clue j starts
      // at i.
      bool ok = i < n && canEmpty(i) && after[static_cast<size_t>(j)][static_cast<size_t>(i + 1)];
      if (!ok && i + len <= n && fits(j, i) && rightOk(j, i + len)) ok = true;
      after[static_cast<size_t>(j)][static_cast<size_t>(i)] = ok;
    }
  }

  std::vector<CellOptions> possible(static_cast<size_t>(n), 0);
  for (int x = 0; x < n; ++x) {
    if (!canEmpty(x)) continue;
    for (int j = 0; j <= k; ++j) {
      // Cell x may be empty if some split puts clues 0..j-1 before it and the rest after it.
      if (before[static_cast<size_t>(j)][static_cast<size_t>(x)] && after[static_cast<size_t>(j)][static_cast<size_t>(x + 1)]) {
        possible[static_cast<size_t>(x)] |= kEmpty;
        break;
      }
    }
  }
  for (int j = 0; j < k; ++j) {
    const int len = clues[static_cast<size_t>(j)].Length;
    const CellOptions bit = ColourBit(clues[static_cast<size_t>(j)].Colour);
    for (int p = 0; p + len <= n; ++p) {
      // Each placement of clue j that fits and leaves room for the other clues marks its cells.
      // With one clue of length 3 in 4 open cells it fits at 0 and at 1. Cells 1 and 2 then lose
      // the empty bit and keep only that colour.
      if (!fits(j, p) || !leftOk(j, p) || !rightOk(j, p + len)) continue;
      for (int i = p; i < p + len; ++i) possible[static_cast<size_t>(i)] |= bit;
    }
  }
  for (int i = 0; i < n; ++i) {
    cells[static_cast<size_t>(i)] &= possible[static_cast<size_t>(i)];
    // A cell with no option left means no arrangement matches the line.
    if (cells[static_cast<size_t>(i)] == 0) return false;
  }
  return true;
}

bool CLineSolver::Solve(const std::vector<std::vector<int>>& grid, int colours,
                        std::vector<std::vector<int>>* solution) {
  const int height = static_cast<int>(grid.size());
  const int width = height > 0 ? static_cast<int>(grid[0].size()) : 0;
  // Colours above 30 would shift past the 32 bits of 1u << (colours + 1); a grid with no columns
  // is refused.
  if (width == 0 || colours < 0 || colours > 30) return false;
  std::vector<std::vector<NonogramClue>> rowClues, columnClues;
  for (int y = 0; y < height; ++y) rowClues.push_back(CluesOf(grid[static_cast<size_t>(y)]));
  for (int x = 0; x < width; ++x) {
    std::vector<int> column;
    for (int y = 0; y < height; ++y) column.push_back(grid[static_cast<size_t>(y)][static_cast<size_t>(x)]);
    columnClues.push_back(CluesOf(column));
  }
  // Bits 0..colours: with 2 colours this is 0b111, meaning empty or either colour.
  const CellOptions all = (1u << (colours + 1)) - 1u;
  std::vector<std::vector<CellOptions>> cells(static_cast<size_t>(height), std::vector<CellOptions>(static_cast<size_t>(width), all));
  std::vector<CellOptions> line;
  // SolveLine only clears bits, so repeating rows and then columns ends once a full pass changes
  // nothing.
  for (bool changed = true; changed;) {
    changed = false;
    for (int y = 0; y < height; ++y) {
      line = cells[static_cast<size_t>(y)];
      if (!SolveLine(rowClues[static_cast<size_t>(y)], line)) return false;
      if (line != cells[static_cast<size_t>(y)]) {
        cells[static_cast<size_t>(y)] = line;
        changed = true;
      }
    }
    for (int x = 0; x < width; ++x) {
      line.clear();
      for (int y = 0; y < height; ++y) line.push_back(cells[static_cast<size_t>(y)][static_cast<size_t>(x)]);
      if (!SolveLine(columnClues[static_cast<size_t>(x)], line)) return false;
      for (int y = 0; y < height; ++y) {
        if (line[static_cast<size_t>(y)] != cells[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
          cells[static_cast<size_t>(y)][static_cast<size_t>(x)] = line[static_cast<size_t>(y)];
          changed = true;
        }
      }
    }
  }
  std::vector<std::vector<int>> found(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), -1));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const CellOptions options = cells[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // More than one option left means line logic could not settle this cell.
      if (__builtin_popcount(options) != 1) return false;
      // The lowest set bit gives the colour: bit 3 is colour 2.
      found[static_cast<size_t>(y)][static_cast<size_t>(x)] = options == kEmpty ? -1 : __builtin_ctz(options) - 1;
    }
  }
  if (solution) *solution = found;
  return true;
}
