/*
 * Reader reads the file line by line and keeps the level being built (Current, a pointer into
 * Levels), its tile letters and its floor pictures. A "level" line or the end of the file finishes
 * the previous level: its pictures become tiles, and DesignRules checks the result. Each error is
 * printed and clears Ok, but reading goes on, so one run reports every problem. Pictures are
 * turned into tiles only when the level is finished, so a "tile" line written after a floor still
 * applies to it.
 */
#include "DesignReader.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "DesignRules.h"
#include "ZEP/Diagnostics.h"
#include "mahjong/BoardGrid.h"
#include "mahjong/TileSuit.h"

namespace ZEP::levels {

namespace {

// The defaults describe an ordinary tile with no suit, which is what "o" means.
struct TileKey {
  int Suit = TileSuit_None;
  int Type = TileType_Ordinary;
};

// One floor's picture while it is being read.
struct FloorPicture {
  // Floor holds the floor number, Column and Row the cell offset of the picture, and Line the line
  // of the "floor" word; the picture rows follow on the next lines.
  int Floor = 0;
  int Column = 0;
  int Row = 0;
  int Line = 0;
  std::vector<std::string> Rows;
};

class Reader {
 public:
  Reader(const std::string& path, std::vector<LevelDesign>& levels) : Path(path), Levels(levels) {}

  bool Run() {
    std::ifstream in(Path);
    if (!in) {
      PrintError("%s: cannot be read", Path.c_str());
      return false;
    }
    std::string text;
    while (std::getline(in, text)) {
      ++Line;
      // A trailing carriage return is removed, so files with Windows line ends read the same.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      ReadLine(text);
    }
    FinishLevel();
    // This is reported only when no error came before; for example, a lone "level" line without a
    // valid number has already failed and is not reported twice.
    if (Levels.empty() && Ok) Fail("no level in the file");
    return Ok;
  }

 private:
  void Fail(const std::string& message) { Fail(Line, message); }
  void Fail(int line, const std::string& message) {
    PrintError("%s:%d: %s", Path.c_str(), line, message.c_str());
    Ok = false;
  }

  void ReadLine(const std::string& text) {
    // A picture row is recognised only when "|" is its very first character, before any splitting
    // into words.
    if (!text.empty() && text[0] == '|') {
      if (!Current || Floors.empty()) return Fail("a picture row outside a floor");
      Floors.back().Rows.push_back(text.substr(1));
      return;
    }
    std::istringstream words(text);
    std::string word;
    // The first word is never empty once extraction succeeds, so word[0] exists; "#" makes a
    // comment only at the start of the first word.
    if (!(words >> word) || word[0] == '#') return;
    if (word == "pack") {
      // "pack" may appear again between levels, and each level takes the value in force at its
      // "level" line.
      if (!(words >> Pack) || Pack < 1) Fail("\"pack\" wants a number from 1");
    } else if (word == "level") {
      // The previous level must be finished first: FinishLevel clears Current, and the push_back
      // below may move every element of Levels, which would leave an old pointer dangling.
      FinishLevel();
      LevelDesign design;
      design.Line = Line;
      // A bad number leaves the level out and Current null, so the level's following lines fail as
      // lines before the first level.
      if (!(words >> design.Number) || design.Number < 1) return Fail("\"level\" wants a number from 1");
      for (const LevelDesign& earlier : Levels) {
        // A duplicate number is reported, but the level is still added and read.
        if (earlier.Number == design.Number) Fail("level " + std::to_string(design.Number) + " is drawn twice");
      }
      // The name is the rest of the line after the blanks, and it may be empty.
      std::getline(words >> std::ws, design.Name);
      if (Pack < 1) Fail("\"pack\" must come before the first level");
      design.Level.Pack = Pack;
      design.Level.Level = design.Number;
      Levels.push_back(design);
      Current = &Levels.back();
      Keys.clear();
      // Only "o" and "g" are predefined; declared tile letters do not carry over to the next
      // level.
      Keys['o'] = TileKey{};
      Keys['g'] = TileKey{TileSuit_None, TileType_Gold};
      Floors.clear();
    } else if (!Current) {
      Fail("\"" + word + "\" before the first level");
    } else if (word == "distance") {
      if (!(words >> Current->Level.Distance) || Current->Level.Distance < 0) Fail("\"distance\" wants a number from 0");
    } else if (word == "steps") {
      if (!(words >> Current->Level.MinStepTask >> Current->Level.MaxStepTask)) Fail("\"steps\" wants two numbers");
    } else if (word == "tile") {
      ReadTileKey(words);
    } else if (word == "floor") {
      FloorPicture floor;
      floor.Line = Line;
      std::string at;
      if (!(words >> floor.Floor)) return Fail("\"floor\" wants a number");
      // The "at" part is optional, and without it the offset stays 0, 0; any other word, or a
      // missing number, fails.
      if (words >> at && (at != "at" || !(words >> floor.Column >> floor.Row))) {
        return Fail("\"floor\" takes \"at <column> <row>\" after its number");
      }
      Floors.push_back(floor);
    } else {
      Fail("unknown word \"" + word + "\"");
    }
  }

  void ReadTileKey(std::istringstream& words) {
    std::string letter, suitWord, gold;
    TileKey key;
    if (!(words >> letter >> suitWord >> key.Suit) || letter.size() != 1 || suitWord != "suit") {
      return Fail("\"tile\" wants \"tile <letter> suit <number> [gold]\"");
    }
    if (words >> gold) {
      if (gold != "gold") return Fail("\"tile\" ends with \"gold\" or nothing");
      key.Type = TileType_Gold;
    }
    const char c = letter[0];
    // "." and " " mean empty, "|" starts a picture row and "#" starts a comment, so none of them
    // can name a tile; nor can a letter already in Keys, including "o" and "g".
    if (c == '.' || c == ' ' || c == '|' || c == '#' || Keys.count(c) != 0) {
      return Fail(std::string("the letter \"") + c + "\" is taken");
    }
    Keys[c] = key;
  }

  // Turns the floor pictures of the current level into its tiles and checks the level.
  void FinishLevel() {
    if (!Current) return;
    std::set<int> seen;
    for (const FloorPicture& floor : Floors) {
      // A floor drawn twice is reported and still read, so its tiles are added as well.
      if (!seen.insert(floor.Floor).second) Fail(floor.Line, "floor " + std::to_string(floor.Floor) + " drawn twice");
      ReadFloor(floor);
    }
    // Problems that DesignRules finds are reported at the level's own "level" line.
    for (const std::string& problem : DesignRules::Check(*Current)) Fail(Current->Line, problem);
    Current = nullptr;
  }

  void ReadFloor(const FloorPicture& floor) {
    const int height = static_cast<int>(floor.Rows.size());
    std::vector<std::string> used(floor.Rows.size());
    // A nonzero entry marks a cell already taken by a tile or already reported.
    for (int r = 0; r < height; ++r) used[r].assign(floor.Rows[r].size(), 0);
    auto at = [&](int r, int c) -> char {
      // Cells outside the picture read as empty, and a blank reads as ".".
      if (r < 0 || r >= height || c < 0 || c >= static_cast<int>(floor.Rows[r].size())) return '.';
      return floor.Rows[r][c] == ' ' ? '.' : floor.Rows[r][c];
    };
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < static_cast<int>(floor.Rows[r].size()); ++c) {
        const char letter = at(r, c);
        // Cells inside an earlier block are skipped, so each block is met only once, at its
        // top-left cell.
        if (letter == '.' || used[r][c]) continue;
        const int line = floor.Line + 1 + r;
        const auto key = Keys.find(letter);
        if (key == Keys.end()) {
          Fail(line, std::string("\"") + letter + "\" is no tile letter");
          continue;
        }
        bool whole = true;
        for (int dr = 0; dr < 2; ++dr) {
          for (int dc = 0; dc < 2; ++dc) {
            // All four cells must hold the letter and be free. With the rows "ooo" and "ooo", the
            // block at column 0 takes columns 0 and 1; column 2 has no partner to its right, so
            // column 3 is reported on the first row and again on the second.
            const bool free = r + dr < height && c + dc < static_cast<int>(used[r + dr].size()) && !used[r + dr][c + dc];
            if (at(r + dr, c + dc) != letter || !free) whole = false;
          }
        }
        if (!whole) {
          Fail(line, "column " + std::to_string(c + 1) + ": the \"" + std::string(1, letter) +
                         "\" there is not a whole 2 x 2 tile");
          // Only this one cell is marked, so the cells around it are checked, and reported, on
          // their own.
          used[r][c] = 1;
          continue;
        }
        for (int dr = 0; dr < 2; ++dr) {
          for (int dc = 0; dc < 2; ++dc) used[r + dr][c + dc] = 1;
        }
        // The picture cell plus the floor's offset gives the board cell; the letter's key gives
        // the type and the suit.
        LevelObject object{floor.Column + c, floor.Row + r, floor.Floor, key->second.Type, key->second.Suit};
        // A tile outside the board is reported and left out, but its four cells stay taken.
        if (!BoardGrid::Contains(object.X, object.Y, object.Floor)) {
          Fail(line, "a tile at " + std::to_string(object.X) + ", " + std::to_string(object.Y) + " floor " +
                         std::to_string(object.Floor) + " lies outside the board");
          continue;
        }
        Current->Level.Objects.push_back(object);
      }
    }
  }

  // This refers to the caller's string, which must outlive the Reader; Read keeps both within one
  // call.
  const std::string& Path;
  std::vector<LevelDesign>& Levels;
  LevelDesign* Current = nullptr;
  std::map<char, TileKey> Keys;
  std::vector<FloorPicture> Floors;
  int Pack = 0;
  int Line = 0;
  bool Ok = true;
};

}  // namespace

bool DesignReader::Read(const std::string& path, std::vector<LevelDesign>& levels) {
  // The vector is emptied first, so it only ever holds levels read from this file, including after
  // a failure.
  levels.clear();
  return Reader(path, levels).Run();
}

}  // namespace ZEP::levels
