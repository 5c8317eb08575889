// zep-nonograms: the nonograms content tool (see CMakeLists.txt and make.sh).
//   zep-nonograms art <Resources>                      the board, panel and cell pictures
//   zep-nonograms levels <puzzles> <Resources> <sheets> the palette, the levels, the contact sheets,
//                                                      the pack cards and the title art
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Art.h"
#include "Covers.h"
#include "PngFile.h"
#include "Puzzles.h"

namespace fs = std::filesystem;
using nonotool::Puzzle;

namespace {

// Only source folders named 1 to kPacks are read. A missing folder is skipped, so packs may have
// gaps.
constexpr int kPacks = 6;
// Each puzzle cell is a kSheetCell-pixel square on a sheet. Each picture also gets an 8-pixel
// margin on every side, which is the +16 in WriteSheet.
constexpr int kSheetCell = 8;
constexpr int kSheetColumns = 5;

// Creates any missing parent folders, then writes the text byte for byte in binary mode. A stream
// failure is printed and returns false.
bool WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) std::fprintf(stderr, "ERROR: %s cannot be written\n", path.string().c_str());
  return static_cast<bool>(out);
}

// Prefixes an opaque alpha byte, so 0x1A2B3C becomes "#FF1A2B3C".
std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "#FF%06X", rgb);
  return text;
}

// The level in the game's format: the filled cells, then the level's colours as palette indices.
std::string LevelText(const Puzzle& p, const std::map<uint32_t, int>& palette) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- " + p.Subject + " -->\n";
  text += "<cells width=\"" + std::to_string(p.Width) + "\" height=\"" + std::to_string(p.Height) + "\">\n";
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      // A cell of -1 is empty and is left out, so only filled cells are listed. Their color is the
      // puzzle's own colour index.
      const int c = p.Grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
      if (c < 0) continue;
      text += "  <cell x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" color=\"" + std::to_string(c) + "\"/>\n";
    }
  }
  text += "</cells>\n<colors>\n";
  // The c-th color element carries the global palette index of the puzzle's c-th colour. at()
  // always finds it, because Levels builds the palette from every puzzle's colours first.
  for (uint32_t rgb : p.Colours) text += "  <color color_id=\"" + std::to_string(palette.at(rgb)) + "\"/>\n";
  return text + "</colors>\n";
}

// The solved pictures of a pack side by side, for looking them over.
bool WriteSheet(const fs::path& path, const std::vector<const Puzzle*>& puzzles) {
  // Every sheet cell takes the size of the largest puzzle plus its margins. A 15×10 puzzle alone
  // gives 136×96.
  int cellW = 0, cellH = 0;
  for (const Puzzle* p : puzzles) {
    cellW = std::max(cellW, p->Width * kSheetCell + 16);
    cellH = std::max(cellH, p->Height * kSheetCell + 16);
  }
  // Rounds up, so 12 puzzles in 5 columns take 3 rows.
  const int rows = (static_cast<int>(puzzles.size()) + kSheetColumns - 1) / kSheetColumns;
  ZEP::tools::RgbaImage sheet;
  sheet.Width = cellW * kSheetColumns;
  // The height stays at least one pixel even for an empty list.
  sheet.Height = std::max(1, cellH * rows);
  // Opaque white. Only RGB is written below, so alpha stays at 255 everywhere.
  sheet.Pixels.assign(static_cast<size_t>(sheet.Width) * sheet.Height * 4, 255);
  for (size_t i = 0; i < puzzles.size(); ++i) {
    const Puzzle& p = *puzzles[i];
    // Puzzle i = 7 lands in column 2, row 1, inset by the 8-pixel margin.
    const int ox = static_cast<int>(i % kSheetColumns) * cellW + 8, oy = static_cast<int>(i / kSheetColumns) * cellH + 8;
    for (int y = 0; y < p.Height * kSheetCell; ++y) {
      for (int x = 0; x < p.Width * kSheetCell; ++x) {
        const int c = p.Grid[static_cast<size_t>(y / kSheetCell)][static_cast<size_t>(x / kSheetCell)];
        // Empty cells get a light tint, so the picture's bounds stand apart from the white
        // margins.
        const uint32_t rgb = c < 0 ? 0xF2EDE2 : p.Colours[static_cast<size_t>(c)];
        uint8_t* px = &sheet.Pixels[(static_cast<size_t>(oy + y) * sheet.Width + ox + x) * 4];
        px[0] = (rgb >> 16) & 0xFF;
        px[1] = (rgb >> 8) & 0xFF;
        px[2] = rgb & 0xFF;
      }
    }
  }
  std::string error;
  fs::create_directories(path.parent_path());
  if (!ZEP::tools::WritePng(path.string(), sheet, error)) {
    std::fprintf(stderr, "ERROR: %s: %s\n", path.string().c_str(), error.c_str());
    return false;
  }
  return true;
}

// Nothing is written unless every puzzle reads, passes its checks and follows the level order, and
// no two pictures match. Returns 0 on success and 1 on any error.
int Levels(const fs::path& sources, const fs::path& resources, const fs::path& sheets) {
  std::vector<Puzzle> puzzles;
  bool ok = true;
  for (int pack = 1; pack <= kPacks; ++pack) {
    const fs::path folder = sources / std::to_string(pack);
    if (!fs::is_directory(folder)) continue;
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.push_back(entry.path().string());
    // Sorting by path puts the files in level order only because NN has two digits.
    std::sort(files.begin(), files.end());
    // Within each pack, levels must run consecutively from 1.
    int expected = 1;
    for (const std::string& file : files) {
      Puzzle puzzle;
      if (!nonotool::ReadPuzzle(file, pack, puzzle) || !nonotool::CheckPuzzle(puzzle)) {
        ok = false;
        // A refused puzzle still takes its level, so that the next one is not blamed for it.
        if (puzzle.Level > 0) expected = puzzle.Level + 1;
        continue;
      }
      // A gap or a repeat is reported but the puzzle is kept, so the picture comparison still
      // covers it. ok already blocks all writing.
      if (puzzle.Level != expected) {
        std::fprintf(stderr, "ERROR: %s: level %d was expected\n", file.c_str(), expected);
        ok = false;
      }
      // Resyncing means one gap gives one error: files 01, 03, 04 report only 03.
      expected = puzzle.Level + 1;
      puzzles.push_back(puzzle);
    }
  }
  // Compares every pair across all packs once, and names the later source first.
  for (size_t i = 0; i < puzzles.size(); ++i) {
    for (size_t j = i + 1; j < puzzles.size(); ++j) {
      if (nonotool::SamePicture(puzzles[i], puzzles[j])) {
        std::fprintf(stderr, "ERROR: %s equals or mirrors %s\n", puzzles[j].Source.c_str(), puzzles[i].Source.c_str());
        ok = false;
      }
    }
  }
  if (!ok || puzzles.empty()) {
    std::fprintf(stderr, "ERROR: no level was written\n");
    return 1;
  }
  // One palette for every level, in order of first use.
  std::map<uint32_t, int> palette;
  std::string colours = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<palette>\n";
  for (const Puzzle& p : puzzles) {
    for (uint32_t rgb : p.Colours) {
      if (palette.count(rgb)) continue;
      // Since C++17 the right side is evaluated before the map inserts the key, so the first
      // colour gets 0. Each index matches the position of its color element.
      palette[rgb] = static_cast<int>(palette.size());
      colours += "  <color color=\"" + Hex(rgb) + "\"/>\n";
    }
  }
  colours += "</palette>\n";
  const fs::path levels = resources / "xml/levels_nonograms";
  if (!WriteText(levels / "colors.xml", colours)) return 1;
  std::map<int, std::vector<const Puzzle*>> packs;
  for (const Puzzle& p : puzzles) {
    const fs::path file = levels / std::to_string(p.Pack) / (std::to_string(p.Level) + ".xml");
    if (!WriteText(file, LevelText(p, palette))) return 1;
    // The pointers stay valid because puzzles is not changed after this.
    packs[p.Pack].push_back(&p);
  }
  // The map iterates packs in ascending order, and each pack gets its own sheet.
  for (const auto& [pack, list] : packs) {
    std::printf("nonograms: pack %d, %zu puzzles, all unique and solved by line logic\n", pack, list.size());
    if (!WriteSheet(sheets / ("nonograms-" + std::to_string(pack) + ".png"), list)) return 1;
  }
  // If the pack cards fail, the title art is not attempted.
  if (!nonotool::WritePackCards(puzzles, resources.string()) || !nonotool::WriteTitleArt(puzzles, resources.string())) return 1;
  std::printf("nonograms: %zu levels, %zu palette colours; contact sheets in %s\n", puzzles.size(), palette.size(),
              sheets.string().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // No arguments give an empty command, which falls through to the usage message and exit code 2.
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "art" && argc == 3) return nonotool::WriteArt(argv[2]) ? 0 : 1;
  if (command == "levels" && argc == 5) return Levels(argv[2], argv[3], argv[4]);
  std::fprintf(stderr,
               "usage: zep-nonograms art <Resources>\n"
               "       zep-nonograms levels <puzzles folder> <Resources> <sheets folder>\n");
  return 2;
}
