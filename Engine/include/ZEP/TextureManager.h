#pragma once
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
  // Does nothing; widgets call it after taking a texture.
  virtual void NotifyTextureUsed() {}
  // The 32 x 32 record that stands in for every missing picture.
  virtual TextureRecord* GetFallbackTexture() = 0;
};

// Filled in when the renderer's textures exist; until then no picture becomes a texture.
class CTextureManager : public ITextureManager {
 public:
  bool LoadTexture(CTextureResource* resource) override { return false; }
  void Init() override { Fallback.Size = Vector(32, 32, 0); }
  void ReleaseTexture(TextureRecord* record) override {}
  TextureRecord* GetFallbackTexture() override { return &Fallback; }

 private:
  TextureRecord Fallback;
};

}  // namespace ZEP
