#pragma once

namespace ZEP {

// Textures made from pictures, and the fallback texture.
class ITextureManager {
 public:
  virtual ~ITextureManager() = default;
  // Creates the fallback texture.
  virtual void Init() = 0;
};

// Filled in when the renderer's textures exist; until then nothing is created.
class CTextureManager : public ITextureManager {
 public:
  void Init() override {}
};

}  // namespace ZEP
