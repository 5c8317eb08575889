#pragma once
// Draws the bones of a tile set and the pictures laid over whole tiles: the shadow of blocked
// tiles, the selection glow and the hint glow.
#include "TileLook.h"
#include "picgen.h"

namespace ZEP::arttiles {

class BonePainter {
 public:
  explicit BonePainter(const TileLook& look) : Look(look) {}

  // A bone of 81 x 103 in the given colours.
  picgen::Canvas Bone(const BoneColours& colours) const;
  // The darkening laid over a blocked tile: the bone's silhouette, translucent.
  picgen::Canvas Shadow() const;
  // The selected tile's glow, larger than the bone by the glow margin on every side.
  picgen::Canvas SelectionLight() const;
  // The hint marker's glow, the same size as the selection glow.
  picgen::Canvas HintLight() const;

 private:
  void Marble(picgen::Canvas& c, const picgen::Path& face, const BoneColours& colours) const;
  picgen::Canvas Glow(const picgen::Color& colour, float spread, float rimWidth, float tint) const;

  const TileLook& Look;
};

}  // namespace ZEP::arttiles
