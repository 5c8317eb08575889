#pragma once
// Draws the face picture of a suit: 1-9 circles, 10-18 bamboo, 19-27 characters, 28-31 winds
// (east, south, west, north), 32-34 dragons (red, green, white), 35-38 seasons, 39-42 flowers,
// 43 the fortune tile, 44-49 the marks 1 to 6. A face picture has the bone's size, transparent
// but for its symbols, which lie on the bone's face area.
#include "TileLook.h"
#include "picgen.h"

namespace ZEP::arttiles {

class FacePainter {
 public:
  explicit FacePainter(const TileLook& look);

  // False when a font could not be loaded (an error has been printed).
  bool Ready() const { return Brush.Valid() && Latin.Valid(); }
  // The face of a suit from 1 to 49; an invalid canvas for any other.
  picgen::Canvas Face(int suit) const;

 private:
  const TileLook& Look;
  picgen::Font Brush;
  picgen::Font Latin;
};

}  // namespace ZEP::arttiles
