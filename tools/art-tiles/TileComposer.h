#pragma once
// Lays the pictures of a tile set on top of each other as the game does: bone, face, then the
// shadow or a highlight, all centred on the tile's position and drawn at the game's scale.
#include <map>
#include <string>

#include "picgen.h"

namespace ZEP::arttiles {

class TileComposer {
 public:
  // Reads every picture of the set from its folder; false (with an error) when one is missing.
  bool Load(const std::string& folder);
  const picgen::Canvas* Picture(const std::string& file) const;

  // What is laid over a tile besides its bone and face.
  enum class Overlay { None, Shadow, Selected, Hover, Hinted };
  // Draws a tile of the given suit (1 to 49) centred on (x, y) at `scale`; a gold bone when
  // `gold` is set and the suit is not a mark.
  void DrawTile(picgen::Canvas& target, float x, float y, float scale, int suit, bool gold,
                Overlay overlay = Overlay::None) const;

 private:
  void DrawCentred(picgen::Canvas& target, const picgen::Canvas& picture, float x, float y, float scale,
                   float opacity = 1, picgen::Blend blend = picgen::Blend::Over) const;

  std::map<std::string, picgen::Canvas> Pictures;
};

}  // namespace ZEP::arttiles
