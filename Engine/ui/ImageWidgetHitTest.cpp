// Pixel-exact hit tests: the grid of the picture's opaque pixels, built on first need and dropped
// with the picture.
#include <memory>

#include "ZEP/Application.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP::veldra::ui {

namespace {

// A pixel coordinate from a product of a texture coordinate and a size, which lands a hair
// below the whole number it stands for as often as on it.
int ToPixel(float value) { return static_cast<int>(value + 1.0f / 1024.0f); }

}  // namespace

const AlphaMask* CImageWidget::BuildAlphaMask() {
  Mask.reset();
  MaskWidth = 0;
  MaskHeight = 0;
  if (Texture == nullptr || g_Application == nullptr || !g_Application->TextureManager) return nullptr;

  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (Frame != nullptr) {
    const float w = static_cast<float>(Texture->Width);
    const float h = static_cast<float>(Texture->Height);
    x1 = ToPixel(Frame->UV.Left * w);
    y1 = ToPixel(Frame->UV.Top * h);
    x2 = ToPixel(Frame->UV.Right * w);
    y2 = ToPixel(Frame->UV.Bottom * h);
  } else {
    x2 = ToPixel(Size.x);
    y2 = ToPixel(Size.y);
  }
  MaskWidth = x2 - x1;
  MaskHeight = y2 - y1;
  Mask = std::make_unique<AlphaMask>(g_Application->TextureManager->GetAlphaMask(Texture->Texture, x1, y1, x2, y2));
  return Mask.get();
}

bool CImageWidget::IsPointInside(const Vector& point) {
  const bool inQuad = CBaseWidget::IsPointInside(point);
  if (!AlphaTestReady || !inQuad) return inQuad;
  if (!Mask && !BuildAlphaMask()) return inQuad;

  Vector local = WorldToLocal(point);
  if (FromAtlas) local = local - TrimOffset;
  // Compared before any truncation, so that a point just left of or above the picture (between
  // -1 and 0) is not taken for the first column or row.
  if (!(local.x >= 0.0f && local.y >= 0.0f)) return false;
  if (!(local.x < static_cast<float>(MaskWidth) && local.y < static_cast<float>(MaskHeight))) return false;
  return Mask->IsOpaque(static_cast<int>(local.x), static_cast<int>(local.y));
}

}  // namespace ZEP::veldra::ui
