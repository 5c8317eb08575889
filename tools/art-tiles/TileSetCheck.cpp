/*
 * Reads a tile set back through TileComposer and checks each picture in turn, printing every fault
 * instead of stopping at the first. Sizes are checked first. Bones and the shadow must then be
 * opaque at the face centre and clear in the top-left and bottom-right corners, and faces must
 * have ink only inside the face less a 2-pixel margin. Finally every suit is rendered at game
 * scale and each pair is compared over the face, failing any pair below kMinimumDistance.
 */
#include "TileSetCheck.h"

#include <cmath>
#include <map>
#include <vector>

#include "TileComposer.h"
#include "TileGeometry.h"
#include "TileSetFiles.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::arttiles {

using namespace picgen;

namespace {

// The tile at the game's scale, on a canvas just large enough for it.
constexpr int kSmallWidth = 62;
// At 0.75 the bone measures 60.75 x 77.25, so it fits on this canvas with little to spare.
constexpr int kSmallHeight = 78;

Canvas SmallTile(const TileComposer& tiles, int suit) {
  Canvas c(kSmallWidth, kSmallHeight);
  tiles.DrawTile(c, kSmallWidth / 2.0f, kSmallHeight / 2.0f, kGameScale, suit, false);
  return c;
}

// The window is the face less 4 pixels on each side, mapped from bone to canvas coordinates: x
// runs from 8 to 58 and y from 3 to 69 (x0 = 31 + (10 − 40.5) × 0.75 = 8.1, truncated to 8). Alpha
// is not compared, and the channels are taken as 0 to 1, hence the × 255.
float Distance(const Canvas& a, const Canvas& b) {
  // Over the face area only (the bones of marks differ from the others).
  const float scale = kGameScale;
  const int x0 = static_cast<int>(kSmallWidth / 2.0f + (kFaceX + 4 - kBoneWidth / 2.0f) * scale);
  const int x1 = static_cast<int>(kSmallWidth / 2.0f + (kFaceX + kFaceWidth - 4 - kBoneWidth / 2.0f) * scale);
  const int y0 = static_cast<int>(kSmallHeight / 2.0f + (kFaceY + 4 - kBoneHeight / 2.0f) * scale);
  const int y1 = static_cast<int>(kSmallHeight / 2.0f + (kFaceY + kFaceHeight - 4 - kBoneHeight / 2.0f) * scale);
  double sum = 0;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Color p = a.Pixel(x, y), q = b.Pixel(x, y);
      sum += std::fabs(p.R - q.R) + std::fabs(p.G - q.G) + std::fabs(p.B - q.B);
      count += 3;
    }
  }
  return count == 0 ? 0 : static_cast<float>(sum / count * 255);
}

bool IsGlow(const std::string& file) { return file == "active_light.png" || file == "hint.png"; }
bool IsBone(const std::string& file) { return file.rfind("bone_", 0) == 0; }

}  // namespace

float TileSetCheck::FaceDistance(const TileComposer& tiles, int suitA, int suitB) {
  return Distance(SmallTile(tiles, suitA), SmallTile(tiles, suitB));
}

bool TileSetCheck::Run(const std::string& resources, int set) {
  const std::string folder = TileSetFolder(resources, set);
  TileComposer tiles;
  if (!tiles.Load(folder)) {
    ZEP::PrintError("zep-art-tiles: tile set %d in %s is incomplete", set, folder.c_str());
    return false;
  }
  bool ok = true;
  auto fault = [&](const std::string& file, const char* what) {
    ZEP::PrintError("zep-art-tiles: %s%s %s", folder.c_str(), file.c_str(), what);
    ok = false;
  };
  const int centreX = static_cast<int>(kFaceCentreX), centreY = static_cast<int>(kFaceCentreY);
  for (const std::string& file : TileSetFiles()) {
    // Load returned true, so every listed file has a picture and this pointer is non-null.
    const Canvas& p = *tiles.Picture(file);
    const bool glow = IsGlow(file);
    if (p.Width() != (glow ? kGlowWidth : kBoneWidth) || p.Height() != (glow ? kGlowHeight : kBoneHeight)) {
      fault(file, glow ? "is not 97 x 119 pixels" : "is not 81 x 103 pixels");
      continue;
    }
    if (IsBone(file) || file == "shadow.png") {
      // Solid on the face, clear in the two corners the bone's outline leaves free.
      if (p.Pixel(centreX, centreY).A < (IsBone(file) ? 0.99f : 0.2f)) fault(file, "is not solid over the face");
      if (p.Pixel(0, 0).A > 0 || p.Pixel(kBoneWidth - 1, kBoneHeight - 1).A > 0)
        fault(file, "reaches beyond the bone's outline");
    } else if (!glow) {
      // A face: some ink, and all of it inside the face area.
      bool inked = false, outside = false;
      for (int y = 0; y < kBoneHeight; ++y) {
        for (int x = 0; x < kBoneWidth; ++x) {
          // Alpha under 0.03 counts as clear, so such pixels are neither ink nor outside.
          if (p.Pixel(x, y).A < 0.03f) continue;
          inked = true;
          // Ink must stay within x 8 to 78 and y 2 to 93.
          if (x < kFaceX + 2 || x >= kFaceX + kFaceWidth - 2 || y < kFaceY + 2 || y >= kFaceY + kFaceHeight - 2)
            outside = true;
        }
      }
      if (!inked) fault(file, "is empty");
      if (outside) fault(file, "draws outside the face area");
    }
  }
  // Every face against every other, at the game's scale.
  std::vector<Canvas> small;
  for (int suit = 1; suit <= 49; ++suit) small.push_back(SmallTile(tiles, suit));
  float closest = 1e9f;
  int closestA = 0, closestB = 0;
  for (int a = 1; a <= 49; ++a) {
    // Each unordered pair is compared once: 1176 comparisons for 49 suits.
    for (int b = a + 1; b <= 49; ++b) {
      float d = Distance(small[a - 1], small[b - 1]);
      if (d < closest) {
        closest = d;
        closestA = a;
        closestB = b;
      }
      // Every pair below the threshold is reported, not only the closest one.
      if (d < kMinimumDistance) {
        ZEP::PrintError("zep-art-tiles: tile set %d: the faces %s and %s look alike at the game's scale (%.2f)", set,
                        FaceFile(a).c_str(), FaceFile(b).c_str(), d);
        ok = false;
      }
    }
  }
  ZEP::PrintNotice("zep-art-tiles: tile set %d: closest faces %s and %s (%.2f)", set, FaceFile(closestA).c_str(),
                   FaceFile(closestB).c_str(), closest);
  return ok;
}

}  // namespace ZEP::arttiles
