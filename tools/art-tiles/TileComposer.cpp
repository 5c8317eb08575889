/*
 * Loads every picture of a tile set into a map keyed by file name, then stacks them to draw one
 * tile: its bone, its face and at most one overlay, each centred on the same point at the same
 * scale. A picture absent from the map is skipped silently when drawing, so Load must succeed
 * before DrawTile draws anything.
 */
#include "TileComposer.h"

#include "TileSetFiles.h"

namespace ZEP::arttiles {

using namespace picgen;

// Clearing first means a second Load never mixes pictures from two folders; one unreadable file
// makes the result false, but the others still load.
bool TileComposer::Load(const std::string& folder) {
  Pictures.clear();
  bool ok = true;
  for (const std::string& file : TileSetFiles()) {
    Canvas picture = Canvas::ReadPng(folder + file);
    if (!picture.Valid()) {
      ok = false;
      continue;
    }
    Pictures.emplace(file, std::move(picture));
  }
  return ok;
}

const Canvas* TileComposer::Picture(const std::string& file) const {
  auto found = Pictures.find(file);
  return found == Pictures.end() ? nullptr : &found->second;
}

// Translating, scaling, then drawing at minus half the size lands the picture's centre on (x, y):
// an 81-wide bone at 0.75 spans x − 30.4 to x + 30.4.
void TileComposer::DrawCentred(Canvas& target, const Canvas& picture, float x, float y, float scale, float opacity,
                               Blend blend) const {
  target.Save();
  target.Translate(x, y);
  target.Scale(scale, scale);
  target.Draw(picture, -static_cast<float>(picture.Width()) / 2, -static_cast<float>(picture.Height()) / 2, opacity,
              blend);
  target.Restore();
}

void TileComposer::DrawTile(Canvas& target, float x, float y, float scale, int suit, bool gold,
                            Overlay overlay) const {
  // Suits above 43 (the marks) always get the normal bone, whatever gold says.
  const char* bone = suit > 43 ? "bone_normal.png" : gold ? "bone_gold.png" : "bone_silver.png";
  const std::string layers[2] = {bone, FaceFile(suit)};
  for (const std::string& file : layers) {
    if (const Canvas* picture = Picture(file)) DrawCentred(target, *picture, x, y, scale);
  }
  const Canvas* extra = nullptr;
  float opacity = 1;
  Blend blend = Blend::Over;
  switch (overlay) {
    case Overlay::None: break;
    case Overlay::Shadow: extra = Picture("shadow.png"); break;
    case Overlay::Selected: extra = Picture("active_light.png"); break;
    case Overlay::Hinted: extra = Picture("hint.png"); break;
    case Overlay::Hover:
      // The game lays the plain bone over a hovered tile, added at alpha 50 of 255.
      extra = Picture("bone_normal.png");
      opacity = 50.0f / 255.0f;
      blend = Blend::Add;
      break;
  }
  if (extra != nullptr) DrawCentred(target, *extra, x, y, scale, opacity, blend);
}

}  // namespace ZEP::arttiles
