// zep-art-tiles: draws the game's three tile sets, checks them and makes their contact sheets.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContactSheets.h"
#include "EditorPictures.h"
#include "TileLook.h"
#include "TileSetCheck.h"
#include "TileSetPainter.h"
#include "ZEP/Diagnostics.h"

namespace {

using namespace ZEP::arttiles;

// Exit code 2 marks bad usage, apart from 1 for a failed run.
int Usage() {
  std::fprintf(stderr,
               "usage: zep-art-tiles draw <resources-folder> [set...]\n"
               "       zep-art-tiles check <resources-folder> [set...]\n"
               "       zep-art-tiles sheets <resources-folder> <sheets-folder> [set...]\n"
               "       zep-art-tiles editor <resources-folder>\n"
               "draw: writes the 55 pictures of each tile set (1 classic ivory, 2 jade, 3 dark lacquer;\n"
               "all three when none is named) into <resources-folder>/images/game/tiles/<set>/.\n"
               "check: reads them back and checks their sizes, alpha and placement, and that every\n"
               "face differs from every other at the game's scale. sheets: writes tiles-<set>.png and\n"
               "tiles-<set>-game.png into <sheets-folder>. editor: draws the level editor's grid\n"
               "background and its two pickers (from set 1) into <resources-folder>/images/mahjong/editor/.\n");
  return 2;
}

// The sets named on the command line from index `first` on; all three when none is named.
bool ParseSets(int argc, char** argv, int first, std::vector<int>& sets) {
  for (int i = first; i < argc; ++i) {
    std::string text = argv[i];
    // Only a single digit naming a known look is taken: "2" passes, while "0", "4" or "12" reject
    // the whole command line. Repeats are kept, so "1 1" runs set 1 twice.
    if (text.size() != 1 || LookForSet(text[0] - '0') == nullptr) return false;
    sets.push_back(text[0] - '0');
  }
  // An empty list means all three, so "draw res" draws sets 1, 2 and 3.
  if (sets.empty()) sets = {1, 2, 3};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Every command needs at least the command itself and the resources folder.
  if (argc < 3) return Usage();
  const std::string command = argv[1];
  const std::string resources = argv[2];
  std::vector<int> sets;
  if (command == "editor") {
    // editor takes no set list.
    if (argc != 3) return Usage();
    const bool drawn = EditorPictures::WriteAll(resources);
    if (!drawn) ZEP::PrintError("zep-art-tiles: editor failed");
    return drawn ? 0 : 1;
  }
  if (command == "draw" || command == "check") {
    if (!ParseSets(argc, argv, 3, sets)) return Usage();
  } else if (command == "sheets") {
    // Here argv[3] is the sheets folder, so the sets start at index 4.
    if (argc < 4 || !ParseSets(argc, argv, 4, sets)) return Usage();
  } else {
    return Usage();
  }
  bool ok = true;
  for (int set : sets) {
    if (command == "draw") {
      // ParseSets accepted only sets that have a look, so this dereference always has one.
      TileSetPainter painter(*LookForSet(set));
      // With ok on the right, later sets still run after one fails.
      ok = painter.WriteAll(resources, set) && ok;
    } else if (command == "check") {
      ok = TileSetCheck::Run(resources, set) && ok;
    } else {
      ok = ContactSheets::Write(resources, set, argv[3]) && ok;
    }
  }
  if (!ok) ZEP::PrintError("zep-art-tiles: %s failed", command.c_str());
  return ok ? 0 : 1;
}
