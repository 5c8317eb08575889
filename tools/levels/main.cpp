// zep-levels: writes a pack's level files from its shape descriptions, checks them against the
// game's level builder, and draws them for review.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "DesignReader.h"
#include "DesignRules.h"
#include "LevelCheck.h"
#include "LevelPicture.h"
#include "TutorialCheck.h"
#include "ZEP/Config.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Random.h"
#include "mahjong/PathBuilder.h"

namespace {

using namespace ZEP::levels;
namespace fs = std::filesystem;

// Deals that every level must pass without a random fallback, in each mode.
constexpr unsigned kCheckSeeds = 200;
// The number of levels in a pack.
constexpr int kLevelsInPack = 20;

// Returns 2, apart from the 1 that the commands return when their checks or files fail.
int Usage() {
  std::fprintf(stderr,
               "usage: zep-levels write <designs.txt>... <resources-folder>\n"
               "       zep-levels check <resources-folder> <pack> [seeds]\n"
               "       zep-levels distances <resources-folder> <pack> <level> [seeds]\n"
               "       zep-levels pictures <designs.txt> <resources-folder> <sheets-folder> [tile set]\n"
               "write: reads the shape descriptions of one or more packs, checks every level (its\n"
               "pack's tile range, an even gold count from 2 to 6, marks as often as their\n"
               "complements, no layout twice, no random fallback of the level builder over 200 seeds\n"
               "in either mode, a three-star step task that the builder's route meets) and only then\n"
               "writes xml/levels/<pack>/<n>.xml with the game's level writer. check: deals every level of the pack with the game's level builder\n"
               "(designer suits kept) over 200 seeds in normal and relaxed mode, prints its numbers\n"
               "and fails on any random fallback. distances: the same deals of one level at every\n"
               "distance from 0 to 600 in steps of 25, for choosing one. pictures: draws each level\n"
               "as the game lays it out (tile set 1 when none is named), named as in the\n"
               "descriptions, into <sheets-folder>/pack-<pack>/, with an overview of the pack.\n");
  return 2;
}

// Accepts only text that is wholly a base-10 number within [low, high]. Empty text, "12x", or "0"
// with a low of 1 are refused, and value is left untouched in that case.
bool ReadNumber(const char* text, int low, int high, int& value) {
  char* end = nullptr;
  const long parsed = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || parsed < low || parsed > high) return false;
  value = static_cast<int>(parsed);
  return true;
}

// The board geometry of the game's configuration; the built-in values when a key is missing.
BoardGeometry ReadGeometry(const std::string& resources) {
  pugi::xml_document document;
  const std::string path = resources + "/xml/config.xml";
  // A missing or unreadable config falls back to the default geometry with a warning, rather than
  // stopping the command.
  if (!document.load_file(path.c_str())) {
    ZEP::PrintError("%s: cannot be read; using the built-in board geometry", path.c_str());
    return BoardGeometry();
  }
  ZEP::CConfig config;
  config.ParseElements(document.child("elements"));
  return BoardGeometry::FromConfig(config);
}

std::string LevelFile(const std::string& resources, int pack, int level) {
  return resources + "/" + GetLevelPath(pack, level);
}

// The levels of a pack that exist on disk, read as the game reads them.
std::vector<MahjongLevel> ReadPack(const std::string& resources, int pack) {
  std::vector<MahjongLevel> levels;
  for (int number = 1; number <= kLevelsInPack; ++number) {
    const std::string path = LevelFile(resources, pack, number);
    // Missing files are skipped without a message, so the result may hold fewer than 20 levels, in
    // number order. Unparsable files are reported and skipped.
    if (!fs::exists(path)) continue;
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) {
      ZEP::PrintError("%s: cannot be parsed", path.c_str());
      continue;
    }
    MahjongLevel level = ParseMahjongLevel(document, path);
    // Pack and level numbers come from where the file lies, not from its contents.
    level.Pack = pack;
    level.Level = number;
    levels.push_back(level);
  }
  return levels;
}

// The builder's deals of a design that a player would meet: a random fallback in either mode
// breaks the promise that the level can be cleared, and a three-star step task below the pairs
// the builder's route needs to clear the gold cannot be met by following that route.
// The level is dealt as the game will read it back, since tile ids follow the writer's order
// and the builder walks its tiles by id.
std::vector<std::string> BuildProblems(const LevelDesign& design, const BoardGeometry& geometry) {
  std::vector<std::string> problems;
  pugi::xml_document document;
  // Formatting and then parsing back gives the tiles the ids the written file will give them.
  document.load_string(FormatMahjongLevel(design.Level).c_str());
  const LevelStats s = LevelCheck::Run(ParseMahjongLevel(document, "written level"), geometry, kCheckSeeds);
  // Clean means no fallback in either mode; lowered distances alone do not count.
  if (!s.Clean()) {
    problems.push_back("the level builder falls back to random pairs in " + std::to_string(s.Fallbacks[0]) +
                       " normal and " + std::to_string(s.Fallbacks[1]) + " relaxed deals of " +
                       std::to_string(kCheckSeeds));
  }
  // The worst deal decides: if deals take 14 to 19 pairs, a min_step_task of 18 is reported.
  if (design.Level.MinStepTask < s.PairsToWinMost) {
    problems.push_back("min_step_task " + std::to_string(design.Level.MinStepTask) + " is below the " +
                       std::to_string(s.PairsToWinMost) + " pairs the builder's route takes to the gold");
  }
  return problems;
}

// Reads every design file, checks each level by itself, against the others and against the level
// builder, and only when all of them pass writes the level files.
int Write(const std::vector<std::string>& files, const std::string& resources) {
  // One design list per file, in the order the files were given.
  std::vector<std::vector<LevelDesign>> packs(files.size());
  bool ok = true;
  // Read runs before the && so every file is read and all its errors are printed, even after one
  // file fails.
  for (size_t f = 0; f < files.size(); ++f) ok = DesignReader::Read(files[f], packs[f]) && ok;
  // If any file failed to read, nothing is checked or written.
  if (!ok) {
    ZEP::PrintError("no level written");
    return 1;
  }
  const BoardGeometry geometry = ReadGeometry(resources);
  // These are pointers into packs, which is not resized from here on. fileOf runs parallel to all
  // and gives each design's file for messages.
  std::vector<const LevelDesign*> all;
  std::vector<const std::string*> fileOf;
  for (size_t f = 0; f < files.size(); ++f) {
    for (const LevelDesign& design : packs[f]) {
      all.push_back(&design);
      fileOf.push_back(&files[f]);
    }
  }
  std::set<std::pair<int, int>> numbers;
  for (size_t i = 0; i < all.size(); ++i) {
    const LevelDesign& design = *all[i];
    const char* file = fileOf[i]->c_str();
    // The set holds (pack, level) pairs, so a second design with the same pair fails to insert.
    if (!numbers.emplace(design.Level.Pack, design.Number).second) {
      ZEP::PrintError("%s:%d: pack %d, level %d is drawn in two files", file, design.Line, design.Level.Pack,
                      design.Number);
      ok = false;
    }
    if (design.Number > kLevelsInPack) {
      ZEP::PrintError("%s:%d: a pack has levels 1 to %d", file, design.Line, kLevelsInPack);
      ok = false;
    }
    // Only pack 1, level 1 is the tutorial board.
    if (design.Level.Pack == 1 && design.Number == 1) {
      for (const std::string& problem : TutorialCheck::Check(design.Level, geometry)) {
        ZEP::PrintError("%s:%d: tutorial level: %s", file, design.Line, problem.c_str());
        ok = false;
      }
    }
    // Every design is dealt 200 times in each mode, even after earlier problems, so a single run
    // reports all of them.
    for (const std::string& problem : BuildProblems(design, geometry)) {
      ZEP::PrintError("%s:%d: %s", file, design.Line, problem.c_str());
      ok = false;
    }
  }
  // Twins are looked for across all files at once, so a layout repeated in another pack is caught.
  // The indices point into all and fileOf.
  for (const auto& [later, earlier] : DesignRules::FindTwins(all)) {
    ZEP::PrintError("%s:%d: the layout of pack %d, level %d is that of pack %d, level %d (%s:%d)",
                    fileOf[later]->c_str(), all[later]->Line, all[later]->Level.Pack, all[later]->Number,
                    all[earlier]->Level.Pack, all[earlier]->Number, fileOf[earlier]->c_str(), all[earlier]->Line);
    ok = false;
  }
  // Nothing is written unless every design passed every check.
  if (!ok) {
    ZEP::PrintError("no level written");
    return 1;
  }
  for (const LevelDesign* design : all) {
    const std::string path = LevelFile(resources, design->Level.Pack, design->Number);
    std::error_code error;
    // A failure to create the folder is left to show up as a failed write below.
    fs::create_directories(fs::path(path).parent_path(), error);
    // Binary and truncating, so the file holds exactly the formatted text and replaces any earlier
    // one.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string text = FormatMahjongLevel(design->Level);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // The stream state after close covers failures to open, write or close. The loop goes on with
    // the other levels.
    if (!out) {
      ZEP::PrintError("%s: cannot be written", path.c_str());
      ok = false;
    }
  }
  // The count is of all designs and is printed even when some writes failed; the exit code tells
  // the two cases apart.
  std::printf("zep-levels: wrote %zu levels from %zu design file(s)\n", all.size(), files.size());
  return ok ? 0 : 1;
}

// Reads the pack from disk, deals each level, and prints one row per level. A level fails the
// command only on random fallbacks; a step task below the worst deal gets a note but does not
// change the result.
int Check(const std::string& resources, int pack, unsigned seeds) {
  const BoardGeometry geometry = ReadGeometry(resources);
  const std::vector<MahjongLevel> levels = ReadPack(resources, pack);
  if (levels.empty()) {
    ZEP::PrintError("no level of pack %d in %s", pack, resources.c_str());
    return 1;
  }
  bool ok = true;
  std::printf("level tiles gold floors free distance steps | fallback normal/relaxed, lowered normal/relaxed, "
              "rebuilds | pairs to the gold: least mean 90%% most\n");
  for (const MahjongLevel& level : levels) {
    const LevelStats s = LevelCheck::Run(level, geometry, seeds);
    std::printf("%5d %5d %4d %6d %4d %8d %2d/%-2d | %3d/%-3d %3d/%-3d %3d | %3d %5.1f %3d %3d%s\n", level.Level,
                s.Tiles, s.Gold, s.Floors, s.FreeAtStart, level.Distance, level.MinStepTask, level.MaxStepTask,
                s.Fallbacks[0], s.Fallbacks[1], s.Lowered[0], s.Lowered[1], s.Rebuilds, s.PairsToWinLeast,
                s.PairsToWinMean, s.PairsToWinDecile9, s.PairsToWinMost, s.Clean() ? "" : "  <- random fallback");
    if (!s.Clean()) ok = false;
    // A note only; unlike write, check does not fail on it.
    if (level.MinStepTask < s.PairsToWinMost) {
      std::printf("      note: min_step_task %d is below the %d pairs some deals take to the gold\n", level.MinStepTask,
                  s.PairsToWinMost);
    }
  }
  if (!ok) ZEP::PrintError("some deals of pack %d fell back to random pairs", pack);
  return ok ? 0 : 1;
}

int Distances(const std::string& resources, int pack, int number, unsigned seeds) {
  const BoardGeometry geometry = ReadGeometry(resources);
  // The level is a copy on each iteration, so each distance is set on the copy.
  for (MahjongLevel level : ReadPack(resources, pack)) {
    if (level.Level != number) continue;
    std::printf("distance | fallback normal/relaxed, lowered normal/relaxed | pairs to the gold: least mean most\n");
    // Distances 0, 25, ..., 600: 25 runs of the given seeds in both modes.
    for (int distance = 0; distance <= 600; distance += 25) {
      level.Distance = distance;
      const LevelStats s = LevelCheck::Run(level, geometry, seeds);
      std::printf("%8d | %3d/%-3d %3d/%-3d | %3d %5.1f %3d%s\n", distance, s.Fallbacks[0], s.Fallbacks[1], s.Lowered[0],
                  s.Lowered[1], s.PairsToWinLeast, s.PairsToWinMean, s.PairsToWinMost, s.Clean() ? "  clean" : "");
    }
    // Only the first level with that number is run.
    return 0;
  }
  ZEP::PrintError("no level %d in pack %d", number, pack);
  return 1;
}

// Takes the pack number and level names from the design file, but draws the levels as they are on
// disk.
int Pictures(const std::string& designs, const std::string& resources, const std::string& sheets, int tileSet) {
  std::vector<LevelDesign> named;
  if (!DesignReader::Read(designs, named)) return 1;
  // The pack comes from the file's first design.
  const int pack = named.front().Level.Pack;
  const BoardGeometry geometry = ReadGeometry(resources);
  const std::vector<MahjongLevel> levels = ReadPack(resources, pack);
  if (levels.empty()) {
    ZEP::PrintError("no level of pack %d in %s", pack, resources.c_str());
    return 1;
  }
  const fs::path folder = fs::path(sheets) / ("pack-" + std::to_string(pack));
  std::error_code error;
  // A folder that cannot be made shows up as failed picture writes.
  fs::create_directories(folder, error);
  TileImages tiles(resources + "/images/game/tiles/" + std::to_string(tileSet));
  LevelPicture painter(geometry, tiles);
  CPathBuilder builder;
  std::vector<ZEP::picgen::Canvas> pictures;
  bool ok = true;
  for (const MahjongLevel& level : levels) {
    // A fixed deal per level, so the pictures come out the same every time.
    ZEP::SeedRandom(static_cast<unsigned>(pack * 100 + level.Level));
    MahjongBoard board;
    board.Load(level, geometry);
    std::fflush(stdout);
    // Normal mode, with the same flags that LevelCheck passes.
    builder.Build(static_cast<float>(level.Distance), false, board, true, true);
    // Blocked flags are refreshed after the deal, for the shadows and for the free count in the
    // caption.
    board.UpdateFreeTiles();
    int free = 0;
    for (const BoardTile& tile : board.Tiles) free += tile.Blocked ? 0 : 1;
    PictureCaption caption;
    caption.Title = "Pack " + std::to_string(pack) + ", level " + std::to_string(level.Level);
    for (const LevelDesign& design : named) {
      // Each design with that number and a name adds its name.
      if (design.Number == level.Level && !design.Name.empty()) caption.Title += ": " + design.Name;
    }
    caption.Details = std::to_string(level.Objects.size()) + " tiles, " + std::to_string(level.CountGold()) +
                      " gold, " + std::to_string(level.GetHighestFloor() + 1) + " floors, " + std::to_string(free) +
                      " free at the start; distance " + std::to_string(level.Distance) + ", steps " +
                      std::to_string(level.MinStepTask) + " / " + std::to_string(level.MaxStepTask);
    ZEP::picgen::Canvas picture = painter.Draw(board, caption);
    const fs::path file = folder / ("level-" + std::to_string(level.Level) + ".png");
    // Written before the && so a failed picture does not stop the others.
    ok = picture.WritePng(file.string()) && ok;
    pictures.push_back(std::move(picture));
  }
  // The overview: every level at a third of its size, five to a row.
  const float scale = 1.0f / 3.0f;
  const int columns = 5, gap = 12;
  // Every picture has the first one's size, since Draw's size depends only on the geometry and
  // constants. A 1200 by 920 picture becomes a 400 by 306 cell.
  const int cellW = static_cast<int>(pictures[0].Width() * scale), cellH = static_cast<int>(pictures[0].Height() * scale);
  // Rounds up: 20 pictures make 4 rows, and 7 make 2.
  const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
  // A gap lies before, between and after the cells in both directions.
  ZEP::picgen::Canvas overview(columns * (cellW + gap) + gap, rows * (cellH + gap) + gap);
  overview.FillAll(ZEP::picgen::Color::Hex(0x808080));
  for (size_t i = 0; i < pictures.size(); ++i) {
    overview.Save();
    overview.Translate(static_cast<float>(gap + (i % columns) * (cellW + gap)),
                       static_cast<float>(gap + (i / columns) * (cellH + gap)));
    overview.Scale(scale, scale);
    overview.Draw(pictures[i], 0, 0);
    overview.Restore();
  }
  ok = overview.WritePng((folder / "overview.png").string()) && ok;
  std::printf("zep-levels: %zu pictures of pack %d in %s\n", pictures.size(), pack, folder.string().c_str());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  // Defaults: 200 seeds and tile set 1.
  int pack = 0, seeds = static_cast<int>(kCheckSeeds), tileSet = 1;
  // Every argument between the command and the last one is a design file; the last is the
  // resources folder.
  if (command == "write" && argc >= 4) return Write(std::vector<std::string>(argv + 2, argv + argc - 1), argv[argc - 1]);
  // Pack 1 to 99 and optional seeds 1 to 100000; any failed number falls through to the usage
  // text.
  if (command == "check" && (argc == 4 || argc == 5) && ReadNumber(argv[3], 1, 99, pack) &&
      (argc == 4 || ReadNumber(argv[4], 1, 100000, seeds))) {
    return Check(argv[2], pack, static_cast<unsigned>(seeds));
  }
  int number = 0;
  // Level number 1 to 20, placed after the pack and before the optional seeds.
  if (command == "distances" && (argc == 5 || argc == 6) && ReadNumber(argv[3], 1, 99, pack) &&
      ReadNumber(argv[4], 1, kLevelsInPack, number) && (argc == 5 || ReadNumber(argv[5], 1, 100000, seeds))) {
    return Distances(argv[2], pack, number, static_cast<unsigned>(seeds));
  }
  // Only the tile set is parsed; the three paths are passed on as given.
  if (command == "pictures" && (argc == 5 || argc == 6) && (argc == 5 || ReadNumber(argv[5], 1, 9, tileSet))) {
    return Pictures(argv[2], argv[3], argv[4], tileSet);
  }
  return Usage();
}
