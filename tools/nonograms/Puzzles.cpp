/*
 * Reads puzzle text files into Puzzle values, checks each one against what the game and its art
 * need, and tells whether two puzzles show the same picture. ReadPuzzle takes the level and
 * subject from the file name and the legend and grid from its lines; the grid holds indices into
 * Colours. CheckPuzzle then checks the size, the colour count, the isolated cells, the colour
 * distances, whether the clues fit the panel sizes from Art.h, and whether the line solver
 * rebuilds the grid. Every problem is printed to stderr.
 */
#include "Puzzles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "Art.h"
#include "ClueColours.h"
#include "ColourDistance.h"
#include "nonograms/ClueLayout.h"
#include "nonograms/LineSolver.h"

namespace nonotool {
namespace {

// Inclusive bounds for the number of distinct colours a picture may use.
constexpr int kMinColours = 2;
constexpr int kMaxColours = 6;
constexpr int kMaxSide = 30;
// A picture with more isolated cells than this share is noise, not a picture.
constexpr double kMaxIsolated = 0.4;

// Strips spaces, tabs and carriage returns, so CRLF files read like LF files; a blank line becomes
// "".
std::string Trim(const std::string& text) {
  const size_t a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

// The width the game's label of a clue takes at most.
float LabelWidth(const NonogramClue& clue) {
  // Digit width times digit count, e.g. a run of 12 takes two digits, so 2 * kDigitWidth.
  return static_cast<float>(clue_layout::kDigitWidth * static_cast<int>(std::to_string(clue.Length).size()));
}

// How far the clues of a column reach above the board: the top label, scaled as the game
// scales a label wider than a cell, stands highest.
int ColumnCluesHeight(const std::vector<NonogramClue>& clues) {
  using namespace clue_layout;
  // A column with no filled cells has no clues and takes no height.
  if (clues.empty()) return 0;
  const float scale = ColumnLabelScale(LabelWidth(clues.front()), static_cast<float>(kCell));
  // Each clue after the first adds kColumnStep, e.g. three clues give kColumnFirst + 2 *
  // kColumnStep plus the top label's scaled reach.
  return kColumnFirst + kColumnStep * (static_cast<int>(clues.size()) - 1) + static_cast<int>(scale * kLabelReach);
}

// Starts at kRowFirst and adds each clue's step, which depends on its label width; the sum is
// truncated.
int RowCluesWidth(const std::vector<NonogramClue>& clues) {
  float width = clue_layout::kRowFirst;
  for (const NonogramClue& clue : clues) width += clue_layout::RowStep(LabelWidth(clue));
  return static_cast<int>(width);
}

// The picture in colours (0xRRGGBB, or -1 empty), optionally mirrored.
std::vector<std::vector<long>> Colours(const Puzzle& p, bool flipX, bool flipY) {
  // Holds real RGB values rather than indices, so two puzzles whose legends number the same
  // colours differently still compare equal.
  std::vector<std::vector<long>> out(static_cast<size_t>(p.Height), std::vector<long>(static_cast<size_t>(p.Width), -1));
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      const int c = p.Grid[static_cast<size_t>(flipY ? p.Height - 1 - y : y)][static_cast<size_t>(flipX ? p.Width - 1 - x : x)];
      out[static_cast<size_t>(y)][static_cast<size_t>(x)] = c < 0 ? -1 : static_cast<long>(p.Colours[static_cast<size_t>(c)]);
    }
  }
  return out;
}

}  // namespace

bool ReadPuzzle(const std::string& path, int pack, Puzzle& puzzle) {
  // Takes the part after the last '/'; with no '/', npos + 1 wraps to 0 and the whole path is
  // kept.
  const std::string file = path.substr(path.find_last_of('/') + 1);
  int level = 0;
  char subject[128] = {0};
  // For example, "3-fox.txt" gives level 3 and subject "fox"; the subject allows only lowercase
  // letters, digits and hyphens, up to 127 characters.
  if (std::sscanf(file.c_str(), "%d-%127[a-z0-9-].txt", &level, subject) != 2) {
    std::fprintf(stderr, "ERROR: %s: the name is not <level>-<subject>.txt\n", path.c_str());
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "ERROR: %s: cannot be read\n", path.c_str());
    return false;
  }
  // Resets the output, so nothing from an earlier puzzle carries over.
  puzzle = Puzzle();
  puzzle.Pack = pack;
  puzzle.Level = level;
  puzzle.Subject = subject;
  puzzle.Source = path;
  // legend maps a key to its colour; used maps a key to its index in Colours, in order of first
  // use in the grid.
  std::map<char, uint32_t> legend;
  std::map<char, int> used;
  std::vector<std::string> rows;
  std::string line;
  bool ok = true;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    unsigned rgb = 0;
    char key = 0;
    // A legend line has the form "k = #RRGGBB"; any other non-comment line is a grid row.
    if (line.size() > 4 && line[1] == ' ' && line[2] == '=' && std::sscanf(line.c_str(), "%c = #%6x", &key, &rgb) == 2) {
      // A repeated key is reported and reading goes on, so later errors are also found; the last
      // value wins.
      if (legend.count(key)) {
        std::fprintf(stderr, "ERROR: %s: '%c' is in the legend twice\n", path.c_str(), key);
        ok = false;
      }
      legend[key] = rgb;
      continue;
    }
    rows.push_back(line);
  }
  puzzle.Height = static_cast<int>(rows.size());
  // The first row sets the width, and every row must match it.
  puzzle.Width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    if (static_cast<int>(row.size()) != puzzle.Width) {
      std::fprintf(stderr, "ERROR: %s: rows of different lengths\n", path.c_str());
      return false;
    }
    std::vector<int> cells;
    for (char c : row) {
      if (c == '.') {
        cells.push_back(-1);
        continue;
      }
      auto it = legend.find(c);
      if (it == legend.end()) {
        std::fprintf(stderr, "ERROR: %s: '%c' is not in the legend\n", path.c_str(), c);
        return false;
      }
      // Indices follow first use, e.g. keys a, b, c with a grid using only c and then a give
      // Colours {c, a}; unused legend entries never enter Colours.
      if (!used.count(c)) {
        used[c] = static_cast<int>(puzzle.Colours.size());
        puzzle.Colours.push_back(it->second);
      }
      cells.push_back(used[c]);
    }
    puzzle.Grid.push_back(cells);
  }
  // Two keys with one colour would look alike on screen but be different runs to the solver.
  for (size_t i = 0; i < puzzle.Colours.size(); ++i) {
    for (size_t j = i + 1; j < puzzle.Colours.size(); ++j) {
      if (puzzle.Colours[i] == puzzle.Colours[j]) {
        std::fprintf(stderr, "ERROR: %s: two legend entries share the colour #%06X\n", path.c_str(), puzzle.Colours[i]);
        ok = false;
      }
    }
  }
  // The puzzle stays filled even when false is returned for legend errors.
  return ok;
}

// Counts filled cells with no filled neighbour in the four directions, whatever the colours, e.g.
// 1 isolated out of 4 filled gives 0.25.
double IsolatedShare(const Puzzle& p) {
  int filled = 0, isolated = 0;
  auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < p.Width && y < p.Height && p.Grid[static_cast<size_t>(y)][static_cast<size_t>(x)] >= 0;
  };
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      if (!at(x, y)) continue;
      ++filled;
      if (!at(x - 1, y) && !at(x + 1, y) && !at(x, y - 1) && !at(x, y + 1)) ++isolated;
    }
  }
  // An empty picture gives 1.0, so it fails the kMaxIsolated check.
  return filled ? static_cast<double>(isolated) / filled : 1.0;
}

bool CheckPuzzle(const Puzzle& p) {
  bool ok = true;
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "ERROR: %s: %s\n", p.Source.c_str(), what);
    ok = false;
  };
  // fail only records the error, so one file can report several problems.
  if (p.Level < 1 || p.Level > 20) fail("the level is not 1 to 20");
  if (p.Width < 5 || p.Height < 5 || p.Width % 5 || p.Height % 5 || p.Width > kMaxSide || p.Height > kMaxSide)
    fail("the sides must be multiples of 5 from 5 to 30");
  const int colours = static_cast<int>(p.Colours.size());
  if (colours < kMinColours || colours > kMaxColours) fail("a picture has two to six colours");
  // The later checks run only once the size and the colour count are valid.
  if (!ok) return false;
  if (IsolatedShare(p) > kMaxIsolated) fail("the picture is mostly isolated cells");
  // Each unordered pair of colours is checked once.
  for (size_t i = 0; i < p.Colours.size(); ++i) {
    for (size_t j = i + 1; j < p.Colours.size(); ++j) {
      const double distance = ColourDistance(p.Colours[i], p.Colours[j]);
      if (distance < kMinColourDistance) {
        std::fprintf(stderr, "ERROR: %s: the colours #%06X and #%06X are too close to tell apart (CIEDE2000 %.1f, at least %.0f)\n",
                     p.Source.c_str(), p.Colours[i], p.Colours[j], distance, kMinColourDistance);
        ok = false;
      }
    }
  }
  // Ordered pairs, since only the finished clue is dimmed over the stripe, so i against j differs
  // from j against i.
  for (size_t i = 0; i < p.Colours.size(); ++i) {
    for (size_t j = 0; j < p.Colours.size(); ++j) {
      if (i == j) continue;
      const double distance = FinishedClueDistance(p.Colours[i], p.Colours[j]);
      if (distance < kMinColourDistance) {
        std::fprintf(stderr, "ERROR: %s: a finished #%06X clue passes for an active #%06X one (CIEDE2000 %.1f, at least %.0f)\n",
                     p.Source.c_str(), p.Colours[i], p.Colours[j], distance, kMinColourDistance);
        ok = false;
      }
    }
  }
  for (int y = 0; y < p.Height; ++y) {
    if (RowCluesWidth(CLineSolver::CluesOf(p.Grid[static_cast<size_t>(y)])) > kRowPanelWidth) {
      std::fprintf(stderr, "ERROR: %s: the clues of row %d do not fit their panel\n", p.Source.c_str(), y + 1);
      ok = false;
    }
  }
  for (int x = 0; x < p.Width; ++x) {
    std::vector<int> column;
    // Gathers the x-th cell of each row into one column.
    for (const std::vector<int>& row : p.Grid) column.push_back(row[static_cast<size_t>(x)]);
    if (ColumnCluesHeight(CLineSolver::CluesOf(column)) > kColumnPanelHeight) {
      std::fprintf(stderr, "ERROR: %s: the clues of column %d do not fit their panel\n", p.Source.c_str(), x + 1);
      ok = false;
    }
  }
  std::vector<std::vector<int>> solution;
  // Solve must succeed and its solution must equal the grid exactly.
  if (!CLineSolver::Solve(p.Grid, colours, &solution)) {
    fail("line logic alone does not solve it (it needs a guess or has several solutions)");
  } else if (solution != p.Grid) {
    fail("line logic found another picture");
  }
  return ok;
}

bool SamePicture(const Puzzle& a, const Puzzle& b) {
  // Sizes must match, so only mirrors count: bit 0 of flip mirrors x, bit 1 mirrors y, and 3
  // mirrors both, a half turn.
  if (a.Width != b.Width || a.Height != b.Height) return false;
  const auto base = Colours(a, false, false);
  for (int flip = 0; flip < 4; ++flip) {
    if (Colours(b, flip & 1, flip & 2) == base) return true;
  }
  return false;
}

}  // namespace nonotool
