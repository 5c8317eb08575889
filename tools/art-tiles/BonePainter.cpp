#include "BonePainter.h"

#include "TileGeometry.h"

namespace ZEP::arttiles {

using namespace picgen;

namespace {

// Slices of the body, back to front; the front share of them is the band behind the face.
constexpr int kBodySlices = 28;
constexpr float kBandShare = 0.38f;

}  // namespace

void BonePainter::Marble(Canvas& c, const Path& face, const BoneColours& colours) const {
  // Soft clouds and a few faint veins, from a fixed list so that every run draws the same stone.
  struct Cloud {
    float X, Y, RX, RY, Angle;
    bool Light;
  };
  const Cloud clouds[] = {{22, 18, 16, 9, 25, true},  {60, 30, 14, 7, -30, false}, {35, 58, 20, 8, 40, true},
                          {70, 72, 12, 9, 10, false}, {20, 84, 15, 6, -20, false}, {55, 90, 18, 6, 15, true},
                          {48, 8, 12, 5, 0, false}};
  Canvas layer = c.NewLayer();
  layer.Clip(face);
  for (const Cloud& cloud : clouds) {
    layer.Save();
    layer.Translate(cloud.X, cloud.Y);
    layer.Rotate(cloud.Angle);
    Color tone = cloud.Light ? colours.FaceLight.Shade(0.5f) : colours.FaceDark.Shade(-0.12f);
    layer.Fill(Path::Ellipse(0, 0, cloud.RX, cloud.RY), tone.WithAlpha(colours.Marble));
    layer.Restore();
  }
  Path vein;
  vein.MoveTo(8, 40).CurveTo(24, 34, 30, 52, 50, 46).CurveTo(62, 42, 70, 56, 82, 50);
  layer.StrokePath(vein, colours.FaceDark.Shade(-0.2f).WithAlpha(colours.Marble * 0.8f), Stroke{1.2f});
  layer.Blur(3.5f);
  layer.Fill(face, Color{0, 0, 0, 1}, Blend::Mask);
  c.Draw(layer, 0, 0);
}

Canvas BonePainter::Bone(const BoneColours& colours) const {
  Canvas c(kBoneWidth, kBoneHeight);
  // The outline first: the silhouette in the outline colour; every slice then covers it but for
  // a thin line along the outer edge.
  FillSilhouette(c, colours.Outline);
  for (int i = kBodySlices; i >= 1; --i) {
    float depth = static_cast<float>(i) / kBodySlices;
    Color colour;
    if (depth > kBandShare) {
      float t = (depth - kBandShare) / (1 - kBandShare);
      colour = colours.BackLight.Mix(colours.BackDark, t);
    } else {
      colour = colours.Band.Mix(colours.Band.Shade(-0.18f), depth / kBandShare);
    }
    // A darker seam where the band meets the back layer.
    if (depth > kBandShare && depth - 1.0f / kBodySlices <= kBandShare) colour = colour.Shade(-0.25f);
    Path slice = BodySlice(depth, 0.8f);
    // Light from the upper left: each slice a little brighter towards its left side.
    c.Fill(slice, Paint::Linear(kFaceX - kEdgeX, 0, kFaceX + kFaceWidth, 0,
                                {{0, colour.Shade(0.12f)}, {0.5f, colour}, {1, colour.Shade(-0.1f)}}));
  }
  // The face: a soft gradient, a raised rim and a hint of gloss at the top.
  Path face = FaceShape(0.8f);
  c.Fill(face, Paint::Linear(kFaceX, kFaceY, kFaceX + kFaceWidth * 0.6f, kFaceY + kFaceHeight,
                             {{0, colours.FaceLight}, {1, colours.FaceDark}}));
  if (colours.Marble > 0) Marble(c, face, colours);
  c.Bevel(face, 2.6f, Color{1, 1, 1, 0.75f}, colours.FaceDark.Shade(-0.45f).WithAlpha(0.55f));
  c.InnerGlow(face, 1.2f, colours.FaceDark.Shade(-0.3f).WithAlpha(0.35f));
  // A soft sheen over the top of the face, fading out before the middle.
  c.Fill(face, Paint::Linear(0, kFaceY, 0, kFaceY + kFaceHeight * 0.55f,
                             {{0, Color{1, 1, 1, colours.Gloss}}, {1, Color{1, 1, 1, 0}}}));
  if (colours.Rim.A > 0) {
    c.StrokePath(FaceShape(4.2f), Paint::Linear(kFaceX, kFaceY, kFaceX + kFaceWidth, kFaceY + kFaceHeight,
                                                {{0, colours.Rim.Shade(0.45f)}, {0.5f, colours.Rim},
                                                 {1, colours.Rim.Shade(-0.3f)}}),
                 Stroke{1.4f});
  }
  c.StrokePath(face, colours.Outline.WithAlpha(colours.Outline.A * 0.55f), Stroke{0.8f});
  return c;
}

Canvas BonePainter::Shadow() const {
  Canvas c(kBoneWidth, kBoneHeight);
  FillSilhouette(c, Color{0.02f, 0.02f, 0.05f, Look.ShadowAlpha});
  return c;
}

Canvas BonePainter::Glow(const Color& colour, float spread, float ringWidth, float tint) const {
  Canvas c(kGlowWidth, kGlowHeight);
  const float m = static_cast<float>(kGlowMargin);
  // A soft halo and a crisp ring around the whole bone, both kept outside it.
  Canvas halo = c.NewLayer();
  halo.Translate(m, m);
  FillSilhouette(halo, colour);
  halo.Blur(spread);
  FillSilhouette(halo, colour, -ringWidth);
  FillSilhouette(halo, Color{0, 0, 0, 1}, 0.6f, Blend::Erase);
  c.Draw(halo, 0, 0);
  // A light over the bone and a bright line just inside the face's edge.
  c.Translate(m, m);
  FillSilhouette(c, colour.WithAlpha(tint), 0.6f);
  c.StrokePath(FaceShape(1.6f), Color{1, 1, 1, 0.5f}, Stroke{1.2f});
  return c;
}

Canvas BonePainter::SelectionLight() const { return Glow(Look.Select, 3.0f, 2.6f, 0.2f); }

Canvas BonePainter::HintLight() const {
  Canvas c = Glow(Look.Hint, 4.0f, 3.0f, 0.14f);
  // Two small sparkles at the face's corners tell the hint from a selection.
  const float m = static_cast<float>(kGlowMargin);
  c.Translate(m, m);
  const float points[2][2] = {{kFaceX + kFaceWidth - 4, kFaceY + 4}, {kFaceX + 4, kFaceY + kFaceHeight - 4}};
  for (const auto& p : points) {
    Path star = Path::Star(p[0], p[1], 4, 8.5f, 2.2f, -90);
    c.Fill(star, Look.Hint.Shade(0.35f));
    c.Fill(Path::Circle(p[0], p[1], 2.2f), Color{1, 1, 1, 1});
  }
  return c;
}

}  // namespace ZEP::arttiles
