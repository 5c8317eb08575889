#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/Device.h"

namespace ZEP::platform {

// A texture of the OpenGL device: the pixels live in a CPU copy (B, G, R, A per pixel) that any
// thread may fill between Lock and Unlock; the GL object is made and refreshed from that copy on
// the thread whose context is current, when the texture is bound.
class CGLTexture : public ITexture {
 public:
  // Zeroed pixels; throws std::bad_alloc when they cannot be held (the device catches it).
  CGLTexture(int width, int height);

  int GetWidth() const override { return Width; }
  int GetHeight() const override { return Height; }
  uint8_t* Lock() override { return Pixels.data(); }
  // Marks the pixels for upload at the next bind.
  void Unlock() override { Changed.store(true, std::memory_order_release); }
  const uint8_t* GetPixels() const override { return Pixels.data(); }

  // Binds the texture to the active unit of the current context, whose objects are known by
  // `generation`. Makes the GL object from the CPU copy when it has none in that generation, or
  // refreshes it when the pixels changed since the last upload. True when a GL object was made.
  bool Bind(unsigned generation);

  // The GL object name (0 before the first upload) and the generation of the context it lives in.
  unsigned GetName() const { return Name.load(std::memory_order_acquire); }
  unsigned GetGeneration() const { return Generation.load(std::memory_order_acquire); }

 private:
  const int Width;
  const int Height;
  std::vector<uint8_t> Pixels;
  std::atomic<bool> Changed{true};
  std::atomic<unsigned> Name{0};
  std::atomic<unsigned> Generation{0};
};

}  // namespace ZEP::platform
