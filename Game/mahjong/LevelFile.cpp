/*
 * Reads, writes and locates mahjong level files. The parser walks the "object" elements in
 * document order and uses a scratch BoardGrid to drop objects that lie off the board or on an
 * anchor cell already claimed. The formatter claims cells the same way, storing indices into
 * Objects. It then writes by cell, floor by floor, so the output order does not depend on the
 * order of Objects. Saving writes a temporary file and renames it over the level.
 */
#include "mahjong/LevelFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "mahjong/BoardGrid.h"
#include "mahjong/TileSuit.h"

namespace {
constexpr const char* kLevelsFolder = "xml/levels/";

// Reports and refuses an object the board cannot hold; otherwise claims its anchor cell.
bool ClaimCell(BoardGrid& taken, const LevelObject& object, int position, const std::string& source) {
  // The grid keeps the index of the first object to claim an anchor, so a later object on the same
  // cell and floor is refused and the earlier one kept.
  const BoardCell cell{object.X, object.Y, object.Floor};
  if (!BoardGrid::Contains(cell)) {
    ZEP::PrintError("%s: tile %d at %d, %d, floor %d lies outside the board - skipped", source.c_str(),
                    position, object.X, object.Y, object.Floor);
    return false;
  }
  if (taken.Get(cell) != BoardGrid::Empty) {
    ZEP::PrintError("%s: tile %d at %d, %d, floor %d lies on a taken cell - skipped", source.c_str(), position,
                    object.X, object.Y, object.Floor);
    return false;
  }
  taken.Set(cell, position);
  return true;
}

// Calls visit(x, y) for every cell of a floor in the writer's order: diagonals running down and
// to the right, starting at (30, 0), (29, 0) ... (0, 0), then (0, 1) ... (0, 18).
template <typename Visit>
void VisitDiagonals(Visit visit) {
  // Each diagonal stops at whichever edge it reaches first. If Columns is 31, the diagonal from
  // (28, 0) visits (28, 0), (29, 1) and (30, 2), then stops.
  auto diagonal = [&](int x, int y) {
    for (; x < BoardGrid::Columns && y < BoardGrid::Rows; ++x, ++y) visit(x, y);
  };
  for (int x = BoardGrid::Columns - 1; x >= 0; --x) diagonal(x, 0);
  // (0, 0) was visited by the first loop, so this loop starts at row 1. The two loops together
  // visit every cell of the floor exactly once.
  for (int y = 1; y < BoardGrid::Rows; ++y) diagonal(0, y);
}
}  // namespace

int MahjongLevel::GetHighestFloor() const {
  int highest = -1;
  for (const LevelObject& object : Objects) highest = std::max(highest, object.Floor);
  return highest;
}

int MahjongLevel::CountGold() const {
  return static_cast<int>(std::count_if(Objects.begin(), Objects.end(),
                                        [](const LevelObject& o) { return IsGoldType(o.Type); }));
}

std::string GetLevelPath(int pack, int level) {
  if (pack == -1 || level == -1) return "xml/levels/temp.xml";
  return "xml/levels/" + std::to_string(pack) + "/" + std::to_string(level) + ".xml";
}

MahjongLevel ParseMahjongLevel(const pugi::xml_document& document, const std::string& source,
                               int missingStepTask) {
  MahjongLevel level;
  pugi::xml_node root = document.child("tiles");
  if (!root) {
    level.Problem = "has no \"tiles\" element";
    return level;
  }
  level.Pack = root.attribute("pack").as_int(0);
  level.Level = root.attribute("level").as_int(0);
  level.Distance = root.attribute("distance").as_int(0);
  // Only the step tasks take the caller's default. Every other missing attribute reads 0.
  level.MinStepTask = root.attribute("min_step_task").as_int(missingStepTask);
  level.MaxStepTask = root.attribute("max_step_task").as_int(missingStepTask);

  BoardGrid taken;
  int position = 0;
  // The position advances in the loop header, so skipped objects count too. Messages therefore
  // name an element's place in the document, while Objects stays dense. If the third element is
  // dropped, the fourth is reported as position 3 but becomes id 2.
  for (pugi::xml_node node = root.child("object"); node; node = node.next_sibling("object"), ++position) {
    LevelObject object;
    object.X = node.attribute("x").as_int(0);
    object.Y = node.attribute("y").as_int(0);
    object.Floor = node.attribute("floor").as_int(0);
    object.Type = node.attribute("type").as_int(0);
    object.Suit = node.attribute("suit").as_int(0);
    // The cell is checked before the suit, so a dropped object never reports a wrong suit.
    if (!ClaimCell(taken, object, position, source)) continue;
    if (!IsValidSuit(object.Suit)) {
      ZEP::PrintError("WRONG SUIT !");
      // The object keeps its claimed cell; only its suit is reset.
      object.Suit = TileSuit_None;
    }
    level.Objects.push_back(object);
  }
  return level;
}

MahjongLevel ReadMahjongLevel(const std::string& path, int missingStepTask) {
  // Without an application or a cache entry the level comes back with an empty Problem. A failed
  // load instead copies the cache's LoadProblem.
  if (!ZEP::g_Application) return MahjongLevel();
  ZEP::CXMLResource* xml = ZEP::g_Application->Resources.GetXML(path);
  if (!xml) return MahjongLevel();
  MahjongLevel level = xml->Loaded ? ParseMahjongLevel(xml->Document, path, missingStepTask) : MahjongLevel();
  if (!xml->Loaded) level.Problem = xml->LoadProblem;
  // The parsed level holds only copied integers, so the cache entry can be released at once.
  xml->Release();
  return level;
}

std::string FormatMahjongLevel(const MahjongLevel& level) {
  // Object positions by floor and anchor cell; refused objects are left out.
  BoardGrid cells;
  // Only claimed objects raise the floor count, so a dropped object on a high floor adds no empty
  // floor passes.
  int highestFloor = -1;
  for (size_t i = 0; i < level.Objects.size(); ++i) {
    const LevelObject& object = level.Objects[i];
    if (!ClaimCell(cells, object, static_cast<int>(i), "level writer")) continue;
    highestFloor = std::max(highestFloor, object.Floor);
  }

  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  pugi::xml_node root = document.append_child("tiles");
  root.append_attribute("pack") = level.Pack;
  root.append_attribute("level") = level.Level;
  root.append_attribute("distance") = level.Distance;
  root.append_attribute("min_step_task") = level.MinStepTask;
  root.append_attribute("max_step_task") = level.MaxStepTask;
  for (int floor = 0; floor <= highestFloor; ++floor) {
    VisitDiagonals([&](int x, int y) {
      // The grid holds the index into Objects that was stored by ClaimCell. Each claimed object
      // has one cell, and each cell is visited once, so every object is written exactly once.
      const int index = cells.Get(x, y, floor);
      if (index == BoardGrid::Empty) return;
      const LevelObject& object = level.Objects[static_cast<size_t>(index)];
      pugi::xml_node node = root.append_child("object");
      node.append_attribute("x") = object.X;
      node.append_attribute("y") = object.Y;
      node.append_attribute("floor") = object.Floor;
      node.append_attribute("type") = object.Type;
      node.append_attribute("suit") = object.Suit;
    });
  }
  std::ostringstream text;
  document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

bool SaveMahjongLevel(const std::string& path, const MahjongLevel& level) {
  if (!ZEP::g_Application || !ZEP::g_Application->FileSystem) return false;
  // Level files only: the editor must not write anywhere else in the Resources folder.
  if (path.rfind(kLevelsFolder, 0) != 0 || path.find("..") != std::string::npos) {
    ZEP::PrintError("Level file %s lies outside %s - not written", path.c_str(), kLevelsFolder);
    return false;
  }
  const std::string disk = ZEP::g_Application->Environment.GetResourcesPath() + path;
  std::error_code error;
  // The error_code overload does not throw. A folder that could not be made shows up as the failed
  // write below.
  std::filesystem::create_directories(std::filesystem::path(disk).parent_path(), error);
  // The text goes to a temporary file first, so that a write that fails half-way leaves the old
  // level as it was.
  const std::string text = FormatMahjongLevel(level);
  // The temporary file is named by its content path for the file system's write, and by its disk
  // path for rename and remove.
  const std::string temporary = path + ".tmp";
  if (!ZEP::g_Application->FileSystem->WriteResourceFile(temporary, text.data(), text.size()) ||
      std::rename((disk + ".tmp").c_str(), disk.c_str()) != 0) {
    // Whichever step failed, any leftover temporary file is removed, and the old level file is not
    // touched.
    std::remove((disk + ".tmp").c_str());
    ZEP::PrintError("Can't write level file %s", disk.c_str());
    return false;
  }
  return true;
}
