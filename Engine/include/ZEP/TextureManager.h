#pragma once
#include "ZEP/Render.h"
#include "ZEP/Vector.h"

namespace ZEP {
namespace platform { class ITexture; }
class CTextureResource;

// A texture's size in pixels and the device texture (none until made).
struct TextureRecord {
  Vector Size;
  platform::ITexture* Texture = nullptr;
};

// Textures made from pictures, and the fallback texture.
class ITextureManager {
 public:
  virtual ~ITextureManager() = default;
  // Makes the resource's texture from its bytes, sets its width and height, frees the bytes.
  virtual bool LoadTexture(CTextureResource* resource) = 0;
  // Creates the fallback texture.
  virtual void Init() = 0;
  // Releases the record's device texture when there is one.
  virtual void ReleaseTexture(TextureRecord* record) = 0;
  // The renderer's grid of opaque pixels of the record's texture (ZEP::GetAlphaMask): (x2 - x1 + 1)
  // columns by (y2 - y1 + 1) rows, set for x1 <= x < x2 and y1 <= y < y2 where the alpha is not 0.
  virtual AlphaMask GetAlphaMask(TextureRecord* record, int x1, int y1, int x2, int y2);
  // Does nothing; widgets call it after taking a texture.
  virtual void NotifyTextureUsed() {}
  // The 32 x 32 record that stands in for every missing picture.
  virtual TextureRecord* GetFallbackTexture() = 0;
};

// Decodes PNG (which must carry alpha), JPEG and BMP pictures into device textures of B, G, R, A
// pixels. Without a device the records get the picture's size and no texture. Nothing is locked:
// the device may be asked for textures from any thread.
class CTextureManager : public ITextureManager {
 public:
  bool LoadTexture(CTextureResource* resource) override;
  // Makes the 32 x 32 fallback: a red stripe over columns 12 to 20, yellow beside it in rows 0
  // to 15, blue in rows 16 to 31. A second call remakes it.
  void Init() override;
  void ReleaseTexture(TextureRecord* record) override;
  TextureRecord* GetFallbackTexture() override { return &Fallback; }

  // The side limit used when no device exists to ask.
  static constexpr int MaxTextureSizeWithoutDevice = 16384;

 private:
  TextureRecord Fallback;
};

}  // namespace ZEP
