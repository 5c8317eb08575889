#pragma once
#include <cstddef>
#include <memory>

#include "ZEP/Render.h"
#include "ZEP/Vector.h"

namespace ZEP {
namespace platform { class ITexture; }
class CTextureResource;

// A texture's size in pixels and the device texture (none until made). A picture whose device
// texture waits for its first draw keeps its file's bytes here until then.
struct TextureRecord {
  Vector Size;
  platform::ITexture* Texture = nullptr;
  std::unique_ptr<unsigned char[]> PendingFile;
  size_t PendingSize = 0;
  bool PendingPng = false;

  bool IsPending() const { return Texture == nullptr && PendingFile != nullptr; }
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
  // Makes the device texture of a record whose picture waits for its first draw (the renderer
  // asks before it draws the record, the alpha mask before it reads it). False when there was
  // nothing to make or it could not be made.
  virtual bool MakePendingTexture(TextureRecord* /*record*/) { return false; }
  // The 32 x 32 record that stands in for every missing picture.
  virtual TextureRecord* GetFallbackTexture() = 0;
};

// Decodes PNG (which must carry alpha), JPEG and BMP pictures into device textures of B, G, R, A
// pixels. Without a device the records get the picture's size and no texture. Nothing is locked:
// the device may be asked for textures from any thread.
//
// Loading decodes the picture, so that a bad file is found (and the fallback given) at once. With
// uploads on first draw, the decoded pixels are then dropped and the record keeps the file's
// bytes, a fraction of the pixels' size; the first draw decodes them again into the device
// texture. A picture that a screen holds but never shows (a window not opened yet) so costs its
// file's bytes only.
class CTextureManager : public ITextureManager {
 public:
  bool LoadTexture(CTextureResource* resource) override;
  bool MakePendingTexture(TextureRecord* record) override;
  // Off until asked for: textures are then made when their picture is loaded.
  void SetUploadOnFirstDraw(bool on) { UploadOnFirstDraw = on; }
  // Makes the 32 x 32 fallback: a red stripe over columns 12 to 20, yellow beside it in rows 0
  // to 15, blue in rows 16 to 31. A second call remakes it.
  void Init() override;
  void ReleaseTexture(TextureRecord* record) override;
  TextureRecord* GetFallbackTexture() override { return &Fallback; }

  // The side limit used when no device exists to ask.
  static constexpr int MaxTextureSizeWithoutDevice = 16384;

 private:
  TextureRecord Fallback;
  bool UploadOnFirstDraw = false;
};

}  // namespace ZEP
