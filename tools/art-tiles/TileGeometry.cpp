#include "TileGeometry.h"

namespace ZEP::arttiles {

using namespace picgen;

namespace {
// Slices per pixel of depth: enough that the stacked outlines read as one smooth body.
constexpr int kSlicesPerPixel = 3;
}  // namespace

Path FaceShape(float inset) {
  return Path::RoundedRect(kFaceX + inset, kFaceY + inset, kFaceWidth - 2 * inset, kFaceHeight - 2 * inset,
                           kFaceRadius - inset);
}

Path BodySlice(float depth, float inset) {
  return FaceShape(inset).Translated(-kEdgeX * depth, kEdgeY * depth);
}

void FillSilhouette(Canvas& canvas, const Paint& paint, float inset, Blend blend) {
  // The union of every slice, as one compound path: filled once, its edges stay crisp.
  Path all;
  const int slices = static_cast<int>(kEdgeY) * kSlicesPerPixel;
  for (int i = 0; i <= slices; ++i) all.Append(BodySlice(static_cast<float>(i) / slices, inset));
  canvas.Fill(all, paint, blend);
}

}  // namespace ZEP::arttiles
