#pragma once
// Contact sheets of a written tile set, for looking the art over (they are not shipped):
//   tiles-<set>.png       every picture of the set at 1:1, in file order;
//   tiles-<set>-game.png  every suit on its bone at the game's scale, packed at the board's cell
//                         step, then a gold tile, the blocked, hovered, selected and hinted looks
//                         and a small stack that shows the floor offset.
#include <string>

namespace ZEP::arttiles {

class ContactSheets {
 public:
  static bool Write(const std::string& resources, int set, const std::string& sheetsFolder);
};

}  // namespace ZEP::arttiles
