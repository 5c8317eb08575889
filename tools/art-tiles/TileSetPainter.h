#pragma once
// Draws every picture of one tile set and writes them into its folder.
#include <string>

#include "BonePainter.h"
#include "FacePainter.h"
#include "TileLook.h"
#include "picgen.h"

namespace ZEP::arttiles {

class TileSetPainter {
 public:
  explicit TileSetPainter(const TileLook& look) : Bones(look), Faces(look), Look(look) {}

  bool Ready() const { return Faces.Ready(); }
  // The picture of one of the set's file names (see TileSetFiles); an invalid canvas and an
  // error for a name that is not one of them.
  picgen::Canvas Draw(const std::string& file) const;
  // Writes all 55 pictures into the set's folder below `resources`.
  bool WriteAll(const std::string& resources, int set) const;

 private:
  BonePainter Bones;
  FacePainter Faces;
  const TileLook& Look;
};

}  // namespace ZEP::arttiles
