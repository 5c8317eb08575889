// The effect helpers: soft shadows, inner shadows and glows, bevels and gloss, built from layers.
#include <algorithm>
#include <cmath>

#include "CairoSupport.h"

namespace ZEP::picgen {

namespace {
// Room around an effect layer for the blur's reach (about three standard deviations) and the offset.
int PaddingFor(const Shadow& shadow) {
  // Blur reach plus the larger offset, rounded up, plus two pixels; e.g. Blur 2, DX 0, DY 4 gives
  // reach 6 + 4 = 10 and a pad of 12.
  float reach = 3 * std::max(0.0f, shadow.Blur) + std::max(std::fabs(shadow.DX), std::fabs(shadow.DY));
  return static_cast<int>(std::ceil(reach)) + 2;
}
}  // namespace

// The layer is pad pixels larger on every side and copies this canvas's current transform shifted
// by pad, so a shape given in this canvas's coordinates lands pad pixels in from the layer's edge.
// An invalid source gives an empty canvas.
Canvas Canvas::PaddedLayer(int pad) const {
  if (!Valid()) return Canvas();
  Canvas layer(W + 2 * pad, H + 2 * pad);
  if (!layer.Valid()) return layer;
  cairo_matrix_t matrix;
  cairo_get_matrix(Context, &matrix);
  matrix.x0 += pad;
  matrix.y0 += pad;
  cairo_set_matrix(layer.Context, &matrix);
  return layer;
}

void Canvas::DropShadow(const Path& shape, const Shadow& shadow) {
  if (!Valid() || shape.Empty()) return;
  int pad = PaddingFor(shadow);
  Canvas layer = PaddedLayer(pad);
  layer.Fill(shape, shadow.Colour);
  layer.Blur(shadow.Blur);
  // Compositing at -pad puts the layer's padding back outside this canvas's origin, and DX/DY then
  // moves the shadow; with pad 12, DX 0, DY 4 the layer goes to (-12, -8).
  CompositeDeviceLayer(layer, shadow.DX - pad, shadow.DY - pad, Blend::Over);
}

void Canvas::DrawWithShadow(const Canvas& picture, float x, float y, const Shadow& shadow) {
  if (!Valid() || !picture.Valid()) return;
  int pad = PaddingFor(shadow);
  Canvas placed = PaddedLayer(pad);
  // The picture is placed through the padded transform so its silhouette keeps the same position
  // and padding as a filled shape would.
  placed.Draw(picture, x, y);
  Canvas shade = placed.Silhouette(shadow.Colour);
  shade.Blur(shadow.Blur);
  CompositeDeviceLayer(shade, shadow.DX - pad, shadow.DY - pad, Blend::Over);
  // The picture is drawn last, over its own shadow.
  Draw(picture, x, y);
}

void Canvas::InnerShadow(const Path& shape, const Shadow& shadow) {
  if (!Valid() || shape.Empty()) return;
  int pad = PaddingFor(shadow);
  Canvas layer = PaddedLayer(pad);
  // This method calls Cairo on layer.Context directly, so a layer that failed to allocate must
  // stop here.
  if (!layer.Valid()) return;
  // Colour everywhere except the shape moved by the offset; blurred, then kept inside the shape.
  layer.Clear(shadow.Colour);
  // The save and restore keep the offset to the erase alone; the later mask fill must use the
  // unshifted shape.
  cairo_save(layer.Context);
  cairo_matrix_t matrix;
  cairo_get_matrix(layer.Context, &matrix);
  matrix.x0 += shadow.DX;
  matrix.y0 += shadow.DY;
  cairo_set_matrix(layer.Context, &matrix);
  layer.Fill(shape, Color{0, 0, 0, 1}, Blend::Erase);
  cairo_restore(layer.Context);
  layer.Blur(shadow.Blur);
  layer.Fill(shape, Color{0, 0, 0, 1}, Blend::Mask);
  // No DX/DY here: the offset was already applied inside the layer.
  CompositeDeviceLayer(layer, static_cast<float>(-pad), static_cast<float>(-pad), Blend::Over);
}

void Canvas::InnerGlow(const Path& shape, float radius, const Color& colour) {
  // With no offset the erased shape matches the shape exactly, so the blur spreads the colour
  // inward evenly from every edge.
  InnerShadow(shape, Shadow{0, 0, radius, colour});
}

void Canvas::Bevel(const Path& shape, float depth, const Color& light, const Color& dark) {
  // Depth 3 gives a blur of 1.8. The light copy's erase is shifted down-right, leaving colour
  // along the inner top and left edges; the dark one, shifted up-left, marks the bottom and right.
  float soft = depth * 0.6f;
  InnerShadow(shape, Shadow{depth, depth, soft, light});
  InnerShadow(shape, Shadow{-depth, -depth, soft, dark});
}

void Canvas::Gloss(const Path& shape, float strength) {
  if (!Valid() || shape.Empty()) return;
  Box b = shape.Bounds();
  Save();
  // The clip is scoped by Save and Restore so it does not outlast the highlight.
  Clip(shape);
  // A wide ellipse over the top edge, brightest at the top and fading towards its lower rim.
  Path highlight = Path::Ellipse(b.X + b.W / 2, b.Y, b.W * 0.62f, b.H * 0.56f);
  // The gradient ends where the ellipse's lower rim lies; strength 0.5 gives alpha 0.5 at the top
  // and 0.06 at the rim.
  Fill(highlight, Paint::Linear(0, b.Y, 0, b.Y + b.H * 0.56f,
                                {{0, Color{1, 1, 1, strength}}, {1, Color{1, 1, 1, strength * 0.12f}}}));
  Restore();
}

void Canvas::Lettering(const Path& word, const Color& outline, const Color& top, const Color& middle, const Color& bottom) {
  if (!Valid() || word.Empty()) return;
  Canvas glow = NewLayer();
  // The layers are built back to front: a blurred glow screened at half opacity, a drop shadow,
  // the outline, the gradient fill, then the bevel on top.
  glow.Fill(word, top.WithAlpha(0.9f));
  glow.Blur(12);
  Draw(glow, 0, 0, 0.5f, Blend::Screen);
  DropShadow(word, Shadow{0, 5, 6, Color{0, 0, 0, 0.6f}});
  // Stroked before the fill, so the fill covers the stroke's inner side and only the outer part
  // shows as an outline.
  StrokePath(word, outline, Stroke{10});
  const Box box = word.Bounds();
  // The gradient spans the word's own bounds: top colour at its top edge, middle at 55 % of its
  // height, bottom colour at its bottom edge.
  Fill(word, Paint::Linear(0, box.Y, 0, box.Y + box.H, {{0, top}, {0.55f, middle}, {1, bottom}}));
  Bevel(word, 3, Color{1, 1, 1, 0.55f}, Color{0, 0, 0, 0.35f});
}

}  // namespace ZEP::picgen
