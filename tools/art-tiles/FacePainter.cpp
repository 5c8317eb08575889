#include "FacePainter.h"

#include "BambooFaces.h"
#include "CharacterFaces.h"
#include "CircleFaces.h"
#include "FaceContext.h"
#include "FlowerFaces.h"
#include "MarkFaces.h"
#include "TileGeometry.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::arttiles {

using namespace picgen;

namespace {
// A Kai (brush) font with the traditional characters the faces use, and a rounded Latin font
// for the corner indices.
const char* const kBrushFont = "bkai00mp";
const char* const kLatinFont = "Comfortaa-Bold";
}  // namespace

FacePainter::FacePainter(const TileLook& look)
    : Look(look), Brush(Font::Load(kBrushFont)), Latin(Font::Load(kLatinFont)) {}

Canvas FacePainter::Face(int suit) const {
  if (suit < 1 || suit > 49) {
    ZEP::PrintError("zep-art-tiles: no face for suit %d", suit);
    return Canvas(0, 0);
  }
  Canvas symbols(kBoneWidth, kBoneHeight);
  symbols.Translate(kFaceCentreX, kFaceCentreY);
  FaceContext ctx{Look.Inks, Brush, Latin};
  if (suit <= 9) {
    CircleFaces::Draw(symbols, ctx, suit);
  } else if (suit <= 18) {
    BambooFaces::Draw(symbols, ctx, suit - 9);
  } else if (suit <= 27) {
    CharacterFaces::DrawNumber(symbols, ctx, suit - 18);
  } else if (suit <= 31) {
    CharacterFaces::DrawWind(symbols, ctx, suit - 28);
  } else if (suit <= 34) {
    CharacterFaces::DrawDragon(symbols, ctx, suit - 32);
  } else if (suit <= 38) {
    FlowerFaces::DrawSeason(symbols, ctx, suit - 35);
  } else if (suit <= 42) {
    FlowerFaces::DrawFlower(symbols, ctx, suit - 39);
  } else if (suit == 43) {
    CharacterFaces::DrawFortune(symbols, ctx);
  } else {
    MarkFaces::Draw(symbols, ctx, suit - 43);
  }
  // Engraved into the face: a thin light (or dark) copy of the symbols just below and right.
  Canvas face(kBoneWidth, kBoneHeight);
  const FaceInks& k = Look.Inks;
  face.DrawWithShadow(symbols, 0, 0, picgen::Shadow{k.EngraveX, k.EngraveY, 0.45f, k.Engrave});
  return face;
}

}  // namespace ZEP::arttiles
