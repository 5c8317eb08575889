#pragma once
// The groups of pictures the tool draws; each adds its pictures to the kit and answers false when
// one could not be drawn.
#include "Kit.h"

namespace ZEP::artui {

bool AddButtons(Kit& kit);       // images/ui/buttons/...: text buttons, round icon buttons, tabs, page dots
bool AddArrows(Kit& kit);        // images/ui/arrows/previous/, next/
bool AddCheckboxes(Kit& kit);    // images/ui/checkboxes/large/, small/
bool AddBars(Kit& kit);          // images/ui/slider/, progress/, hud/bar_*
bool AddPanels(Kit& kit);        // images/ui/panels/...
bool AddBadges(Kit& kit);        // stars, lock, trophies, HUD icons and counter plate
bool AddBackgrounds(Kit& kit);   // images/game/backgrounds/1.jpg to 6.jpg
bool AddPointer(Kit& kit);
bool AddTitle(Kit& kit);         // images/title/background.jpg and logo.png
bool AddSelection(Kit& kit);     // images/ui/packs/, images/ui/levels/: pack cards and plates, level tiles (after the backgrounds)       // images/cursor.png and the particle picture images/effects/spark.png

}  // namespace ZEP::artui
