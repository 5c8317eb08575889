#pragma once
// The puzzle sources and what the tool makes of them.
//
// A source is tools/nonograms/puzzles/<pack>/<NN>-<subject>.txt: NN is the level (01 to 20) and
// the subject names the picture. Lines starting with "#" are comments; a legend line
// "<char> = #RRGGBB <words>" gives a character its colour; every other non-empty line is a row
// of the picture, "." for an empty cell.
#include <cstdint>
#include <string>
#include <vector>

namespace nonotool {

struct Puzzle {
  int Pack = 0;
  int Level = 0;
  std::string Subject;
  std::string Source;
  int Width = 0;
  int Height = 0;
  // Grid[y][x]: index into Colours, -1 empty.
  std::vector<std::vector<int>> Grid;
  // 0xRRGGBB of each colour, in legend order of first use.
  std::vector<uint32_t> Colours;
};

// Reads one source; false with the reasons printed.
bool ReadPuzzle(const std::string& path, int pack, Puzzle& puzzle);

// Every rule a single puzzle must keep (its colours among them: no two closer than
// kMinColourDistance, ColourDistance.h, and no finished clue passing for an active clue of another
// colour, ClueColours.h); false with the reasons printed.
bool CheckPuzzle(const Puzzle& puzzle);

// Whether two pictures are equal or mirror images of each other (left-right or top-bottom).
bool SamePicture(const Puzzle& a, const Puzzle& b);

// Filled cells with no filled neighbour (up, down, left, right), as a share of the filled cells.
double IsolatedShare(const Puzzle& puzzle);

}  // namespace nonotool
