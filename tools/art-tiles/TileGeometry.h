#pragma once
// The measures every picture of a tile set shares.
//
// A bone is 81 x 103 pixels: the face, 75 x 96 with rounded corners, sits in the upper right, and
// the bone's body shows as an edge of 6 pixels to the left and 7 below it. The game draws tiles
// at scale 0.75, so the faces step 56 x 72 on screen and the edge matches the shift of a higher
// floor (4 right, 5 up). Face pictures have the bone's size and are drawn centred on it, their
// symbols inside the face area, so bone and face line up without any offset. The selection and
// hint highlights glow beyond the bone, so they are larger by the same margin on every side and
// stay centred on it too.
#include "picgen.h"

namespace ZEP::arttiles {

constexpr int kBoneWidth = 81;
constexpr int kBoneHeight = 103;
constexpr float kFaceX = 6;
constexpr float kFaceY = 0;
constexpr float kFaceWidth = 75;
constexpr float kFaceHeight = 96;
constexpr float kFaceRadius = 9;
constexpr float kEdgeX = 6;  // how far the body reaches left of the face
constexpr float kEdgeY = 7;  // and below it
constexpr float kFaceCentreX = kFaceX + kFaceWidth / 2;
constexpr float kFaceCentreY = kFaceY + kFaceHeight / 2;
// Margin of the highlight pictures on every side of the bone.
constexpr int kGlowMargin = 8;
constexpr int kGlowWidth = kBoneWidth + 2 * kGlowMargin;
constexpr int kGlowHeight = kBoneHeight + 2 * kGlowMargin;
// The scale the game draws tiles at.
constexpr float kGameScale = 0.75f;

// The face outline, inset by `inset` pixels.
picgen::Path FaceShape(float inset = 0);
// One slice of the body: the face outline moved `depth` (0 = the face, 1 = the back) of the
// way towards the lower left, inset by `inset` pixels.
picgen::Path BodySlice(float depth, float inset = 0);
// Fills the whole silhouette of the bone (face and body) with one paint; the highlights and
// the shadow are built from it.
void FillSilhouette(picgen::Canvas& canvas, const picgen::Paint& paint, float inset = 0,
                    picgen::Blend blend = picgen::Blend::Over);

}  // namespace ZEP::arttiles
