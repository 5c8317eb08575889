#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/Device.h"
#include "platform/OpacityBits.h"

namespace ZEP::platform {

// A texture of the OpenGL device. Its pixels are written into a CPU copy (B, G, R, A per pixel)
// that any thread may fill between Lock and Unlock; the GL object is made and refreshed from that
// copy on the thread whose context is current, when the texture is bound.
//
// A texture filled once (a picture) keeps no copy after its upload: the copy is freed and only its
// opacity bits stay, for alpha hit tests and for drawing without blending where it is fully opaque
// (which is not known before that upload). A texture filled again (a video picture) keeps its copy
// from then on, so that refills allocate nothing; a Lock after the copy was freed gives zeroed
// pixels to be filled whole. The GL object lives as long as its context: a texture whose copy was
// freed is drawn transparent in a later context until it is filled again.
class CGLTexture : public ITexture {
 public:
  // Zeroed pixels; throws std::bad_alloc when they cannot be held (the device catches it).
  CGLTexture(int width, int height);

  int GetWidth() const override { return Width; }
  int GetHeight() const override { return Height; }
  // Null when the zeroed pixels of a freed copy cannot be held again.
  uint8_t* Lock() override;
  // Marks the pixels for upload at the next bind.
  void Unlock() override { Changed.store(true, std::memory_order_release); }
  const uint8_t* GetPixels() const override;
  bool IsOpaque(int x, int y) const override;
  void ReadOpacity(int fromX, int fromY, int toX, int toY, uint8_t* first, size_t columnStride) const override;
  bool IsFullyOpaque(int fromX, int fromY, int toX, int toY) const override;
  void MarkFullyOpaque() override { MarkedOpaque.store(true, std::memory_order_release); }
  size_t GetHeldBytes() const override;

  // Binds the texture to the active unit of the current context, whose objects are known by
  // `generation`. Makes the GL object from the CPU copy when it has none in that generation, or
  // refreshes it when the pixels changed since the last upload. True when a GL object was made.
  bool Bind(unsigned generation);

  // The GL object name (0 before the first upload) and the generation of the context it lives in.
  unsigned GetName() const { return Name.load(std::memory_order_acquire); }
  unsigned GetGeneration() const { return Generation.load(std::memory_order_acquire); }

 private:
  // After an upload: frees the copy of a texture filled at most once that has not changed since.
  void ReleaseCopy();

  const int Width;
  const int Height;
  // Guards the copy's storage (not its bytes): Lock making it again against ReleaseCopy freeing it.
  mutable std::mutex CopyMutex;
  std::vector<uint8_t> Pixels;
  bool CopyFreed = false;
  int Fills = 0;
  COpacityBits Opacity;
  // Set by the filler of the pixels now in the copy; forgotten at the next Lock.
  std::atomic<bool> MarkedOpaque{false};
  std::atomic<bool> Changed{true};
  std::atomic<unsigned> Name{0};
  std::atomic<unsigned> Generation{0};
};

}  // namespace ZEP::platform
