// zep-art-ui: draws the game's interface kit (button, checkbox and slider folders, panels, stars,
// lock, arrows, HUD pieces, trophies), the cursor, the particle picture and the six pack
// backgrounds, writes them below a Resources folder and puts contact sheets of them in
// a sheets folder.
#include <cstdio>
#include <string>

#include "Parts.h"
#include "Sheets.h"
#include "ZEP/Diagnostics.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zep-art-ui <Resources folder> <sheets folder>\n"
               "Draws the interface pictures into <Resources folder>/images/ui/, the cursor\n"
               "images/cursor.png, the particle images/effects/spark.png and the pack backgrounds\n"
               "images/game/backgrounds/1.jpg to 6.jpg, the title pictures images/title/, and writes contact sheets of them\n"
               "(ui-<group>.png, ui-kit.png and the mock screen ui-screen.png) into <sheets folder>.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || argv[1][0] == '\0' || argv[2][0] == '\0' || argv[1][0] == '-') return Usage();
  const std::string resources = argv[1], sheets = argv[2];

  using namespace ZEP::artui;
  Kit kit;
  bool ok = AddButtons(kit);
  ok = AddArrows(kit) && ok;
  ok = AddCheckboxes(kit) && ok;
  ok = AddBars(kit) && ok;
  ok = AddPanels(kit) && ok;
  ok = AddBadges(kit) && ok;
  ok = AddBackgrounds(kit) && ok;
  ok = AddPointer(kit) && ok;
  ok = AddSelection(kit) && ok;
  ok = AddTitle(kit) && ok;
  if (!ok) {
    ZEP::PrintError("zep-art-ui: some pictures could not be drawn; nothing was written");
    return 1;
  }
  if (!kit.WriteAll(resources)) return 1;
  if (!WriteSheets(kit, sheets) || !WriteScreenSheet(kit, resources, sheets)) return 1;
  std::printf("zep-art-ui: %zu pictures -> %s, sheets -> %s\n", kit.Pictures().size(), resources.c_str(), sheets.c_str());
  return 0;
}
