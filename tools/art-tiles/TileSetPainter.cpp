/*
 * Routes each file name from TileSetFiles to the bone or face painter that draws it, and WriteAll
 * draws every name and writes it into the set's folder.
 */
#include "TileSetPainter.h"

#include "TileSetFiles.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::arttiles {

using namespace picgen;

Canvas TileSetPainter::Draw(const std::string& file) const {
  if (file == "bone_gold.png") return Bones.Bone(Look.Gold);
  if (file == "bone_silver.png") return Bones.Bone(Look.Silver);
  if (file == "bone_normal.png") return Bones.Bone(Look.Normal);
  if (file == "shadow.png") return Bones.Shadow();
  if (file == "active_light.png") return Bones.SelectionLight();
  if (file == "hint.png") return Bones.HintLight();
  for (int suit = 1; suit <= 49; ++suit) {
    if (file == FaceFile(suit)) return Faces.Face(suit);
  }
  ZEP::PrintError("zep-art-tiles: \"%s\" is not a picture of a tile set", file.c_str());
  return Canvas(0, 0);
}

bool TileSetPainter::WriteAll(const std::string& resources, int set) const {
  if (!Ready()) return false;
  const std::string folder = TileSetFolder(resources, set);
  bool ok = true;
  for (const std::string& file : TileSetFiles()) {
    Canvas picture = Draw(file);
    // With ok on the right, every file is still drawn and written after a failure; an invalid
    // picture skips WritePng.
    ok = picture.Valid() && picture.WritePng(folder + file) && ok;
  }
  return ok;
}

}  // namespace ZEP::arttiles
