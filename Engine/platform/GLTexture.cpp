#include "platform/GLTexture.h"

#include <epoxy/gl.h>

#include <new>

namespace ZEP::platform {

CGLTexture::CGLTexture(int width, int height)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

uint8_t* CGLTexture::Lock() {
  std::lock_guard<std::mutex> hold(CopyMutex);
  ++Fills;
  MarkedOpaque.store(false, std::memory_order_release);
  if (CopyFreed) {
    try {
      Pixels.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4, 0);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    CopyFreed = false;
  }
  return Pixels.data();
}

const uint8_t* CGLTexture::GetPixels() const {
  std::lock_guard<std::mutex> hold(CopyMutex);
  return CopyFreed ? nullptr : Pixels.data();
}

bool CGLTexture::IsOpaque(int x, int y) const {
  {
    std::lock_guard<std::mutex> hold(CopyMutex);
    if (CopyFreed) return Opacity.IsSet(x, y);
  }
  return ITexture::IsOpaque(x, y);
}

void CGLTexture::ReadOpacity(int fromX, int fromY, int toX, int toY, uint8_t* first, size_t columnStride) const {
  std::lock_guard<std::mutex> hold(CopyMutex);
  for (int x = fromX; x < toX; ++x) {
    uint8_t* column = first + static_cast<size_t>(x - fromX) * columnStride;
    for (int y = fromY; y < toY; ++y) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4 + 3;
      column[y - fromY] = (CopyFreed ? Opacity.IsSet(x, y) : Pixels[at] != 0) ? 1 : 0;
    }
  }
}

bool CGLTexture::IsFullyOpaque(int fromX, int fromY, int toX, int toY) const {
  if (fromX < 0 || fromY < 0 || toX > Width || toY > Height || fromX >= toX || fromY >= toY) return false;
  if (MarkedOpaque.load(std::memory_order_acquire)) return true;
  std::lock_guard<std::mutex> hold(CopyMutex);
  // The runs describe the pixels only while no refill has made the copy again.
  return CopyFreed && Opacity.IsFull(fromX, fromY, toX, toY);
}

size_t CGLTexture::GetHeldBytes() const {
  std::lock_guard<std::mutex> hold(CopyMutex);
  return Pixels.capacity() + Opacity.GetHeldBytes();
}

void CGLTexture::ReleaseCopy() {
  std::lock_guard<std::mutex> hold(CopyMutex);
  if (CopyFreed || Fills > 1 || Changed.load(std::memory_order_acquire)) return;
  Opacity.Build(Pixels.data(), Width, Height);
  std::vector<uint8_t>().swap(Pixels);
  CopyFreed = true;
}

bool CGLTexture::Bind(unsigned generation) {
  GLuint name = Name.load(std::memory_order_acquire);
  const bool fresh = name == 0 || Generation.load(std::memory_order_acquire) != generation;
  if (!fresh) {
    glBindTexture(GL_TEXTURE_2D, name);
    // The flag is taken before the pixels are read, so a change made during the upload is sent
    // again at the next bind.
    if (Changed.exchange(false, std::memory_order_acq_rel)) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Width, Height, GL_BGRA, GL_UNSIGNED_BYTE, Pixels.data());
      ReleaseCopy();
    }
    return false;
  }
  // An object of another context generation is not ours to delete here; it went with its context.
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // One level only: the filters must not ask for mipmaps, or the texture samples black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Changed.store(false, std::memory_order_release);
  if (const uint8_t* pixels = GetPixels()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
  } else {
    // The copy went with an earlier context: clear pixels stand in until the texture is filled.
    std::vector<uint8_t> clear;
    try {
      clear.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height) * 4, 0);
    } catch (const std::bad_alloc&) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 clear.empty() ? nullptr : clear.data());
  }
  Generation.store(generation, std::memory_order_release);
  Name.store(name, std::memory_order_release);
  ReleaseCopy();
  return true;
}

}  // namespace ZEP::platform
