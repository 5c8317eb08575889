#pragma once
// The mahjong level file: where level files lie, the reader that turns a document into a checked
// list of tile objects, and the canonical writer the level editor saves with.
//
//   <?xml version="1.0"?>
//   <tiles pack="2" level="7" distance="200" min_step_task="30" max_step_task="38">
//   	<object x="30" y="8" floor="0" type="1" suit="0" />
//   </tiles>
//
// Integers read as the XML library reads them (leading blanks, decimal or "0x" hexadecimal,
// trailing junk ignored); a missing attribute reads 0.
#include <string>
#include <vector>

namespace pugi { class xml_document; }

// One tile of a level: its anchor cell, kind and suit (0 lets the level builder deal it).
struct LevelObject {
  int X = 0;
  int Y = 0;
  int Floor = 0;
  int Type = 0;
  int Suit = 0;

  bool operator==(const LevelObject& o) const {
    return X == o.X && Y == o.Y && Floor == o.Floor && Type == o.Type && Suit == o.Suit;
  }
};

struct MahjongLevel {
  // Informative only: written by the editor, not used by play.
  int Pack = 0;
  int Level = 0;
  // Target screen distance between the two tiles of a dealt pair, in design units.
  int Distance = 0;
  // Most steps for three stars and for two stars (0: only one star is possible).
  int MinStepTask = 0;
  int MaxStepTask = 0;
  // The tiles; a tile's id is its position here.
  std::vector<LevelObject> Objects;
  // Why the file gave no level, to follow its path ("is missing or cannot be read", "does not
  // parse: ...", "has no \"tiles\" element"); empty when it was read.
  std::string Problem;

  // The highest floor that holds a tile, or -1 without tiles.
  int GetHighestFloor() const;
  int CountGold() const;
};

// "xml/levels/<pack>/<level>.xml", or the editor's scratch level "xml/levels/temp.xml" when the
// pack or the level is -1.
std::string GetLevelPath(int pack, int level);

// Reads a level document. An object whose anchor lies outside the board, or on an anchor cell
// another object of its floor already holds, is reported and dropped, so the ids stay dense. A
// suit outside 0-49 is refused with "WRONG SUIT !" and read as 0. A document without the root
// "tiles" gives an empty level. `source` names the file in the messages. A missing
// "min_step_task" or "max_step_task" reads `missingStepTask`: play counts it as 0, the level
// editor shows it as -1 (no task given).
MahjongLevel ParseMahjongLevel(const pugi::xml_document& document, const std::string& source,
                               int missingStepTask = 0);

// The level at a content path, taken from the resource cache (so the game pack and the edition
// map apply) and released again. A missing or unparsable file gives an empty level with its
// Problem; the cache reports it. A missing step task reads as in ParseMahjongLevel.
MahjongLevel ReadMahjongLevel(const std::string& path, int missingStepTask = 0);

// The canonical text of a level: the XML declaration, the root attributes pack, level, distance,
// min_step_task, max_step_task, then one tab-indented object per tile (x, y, floor, type, suit),
// floor by floor from 0 up, within a floor along the diagonals running down and to the right
// that start at (30, 0), (29, 0) ... (0, 0), then (0, 1) ... (0, 18). Objects the reader would
// drop are reported and left out.
std::string FormatMahjongLevel(const MahjongLevel& level);

// Writes the canonical text into the Resources folder on disk (not through the pack or the
// edition map): missing folders are made, the text goes to "<path>.tmp" and is renamed over the
// file. Only paths under "xml/levels/" are written. False (reported) when the file could not be
// written; an existing file is then left as it was.
bool SaveMahjongLevel(const std::string& path, const MahjongLevel& level);
