#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ZEP::platform {

// A texture of 32-bit pixels, B, G, R, A in memory (a packed 0xAARRGGBB per pixel), rows
// width * 4 bytes apart. The pixels are written on the CPU side; the device uploads them on the
// main thread before the texture is first drawn after a change, so textures may be made and filled
// on any thread. A device may free the CPU pixels of a texture once they are uploaded (see
// CGLTexture); what an alpha hit test needs of them stays readable through IsOpaque.
class ITexture {
 public:
  virtual ~ITexture() = default;
  virtual int GetWidth() const = 0;
  virtual int GetHeight() const = 0;
  // The CPU pixels for writing, the whole texture to be filled; Unlock marks them for upload.
  virtual uint8_t* Lock() = 0;
  virtual void Unlock() = 0;
  // The CPU pixels for reading (tests); null once the device has freed them.
  virtual const uint8_t* GetPixels() const = 0;
  // Whether the pixel (x, y) has a non-zero alpha; false outside the texture.
  virtual bool IsOpaque(int x, int y) const {
    const uint8_t* pixels = GetPixels();
    if (pixels == nullptr || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return false;
    return pixels[(static_cast<size_t>(y) * static_cast<size_t>(GetWidth()) + static_cast<size_t>(x)) * 4 + 3] != 0;
  }
  // Writes 1 (opaque) or 0 for every pixel of [fromX, toX) x [fromY, toY), which lies on the
  // texture, column by column: the flag of (x, y) goes to first[(x - fromX) * columnStride +
  // (y - fromY)]. One call for a whole rectangle, so a device guarding its pixels does so once.
  virtual void ReadOpacity(int fromX, int fromY, int toX, int toY, uint8_t* first, size_t columnStride) const {
    for (int x = fromX; x < toX; ++x) {
      uint8_t* column = first + static_cast<size_t>(x - fromX) * columnStride;
      for (int y = fromY; y < toY; ++y) column[y - fromY] = IsOpaque(x, y) ? 1 : 0;
    }
  }
  // Whether every pixel of [fromX, toX) x [fromY, toY), a rectangle on the texture, has alpha 255,
  // so that drawing it at full colour alpha blends nothing in. False whenever the texture cannot
  // tell (a device may not know before its first upload).
  virtual bool IsFullyOpaque(int fromX, int fromY, int toX, int toY) const {
    const uint8_t* pixels = GetPixels();
    if (pixels == nullptr || fromX < 0 || fromY < 0 || toX > GetWidth() || toY > GetHeight() || fromX >= toX ||
        fromY >= toY)
      return false;
    for (int y = fromY; y < toY; ++y) {
      const uint8_t* pixel = pixels + (static_cast<size_t>(y) * static_cast<size_t>(GetWidth()) + static_cast<size_t>(fromX)) * 4;
      for (int x = fromX; x < toX; ++x, pixel += 4)
        if (pixel[3] != 255) return false;
    }
    return true;
  }
  // Said between Lock and Unlock by a filler that wrote alpha 255 into every pixel, so that the
  // texture knows without looking (a refilled video picture); Lock forgets it again.
  virtual void MarkFullyOpaque() {}
  // Bytes the texture keeps on the CPU side, beside what the device itself holds.
  virtual size_t GetHeldBytes() const {
    return GetPixels() ? static_cast<size_t>(GetWidth()) * static_cast<size_t>(GetHeight()) * 4 : 0;
  }
};

// Blend factors of the four blend modes; the operation is always add.
enum class BlendFactor { One, SourceAlpha, InverseSourceAlpha, DestinationColor, InverseDestinationColor };
// Stencil comparisons: the test passes when (reference compare stored value) holds.
enum class StencilCompare { Never, Less, Always };
enum class StencilOperation { Keep, Replace };

// The drawing device the renderer talks to, in place of a Direct3D 9 device. The OpenGL
// implementation draws into the main window's context; tests use a recording fake. Every call
// except texture creation, filling and release is made on the main thread.
class IDevice {
 public:
  virtual ~IDevice() = default;
  // Prepares the device for a back buffer of that size; false when there is no usable context.
  virtual bool Create(int width, int height) = 0;
  // Adapts an existing device to a new back buffer size.
  virtual bool Reset(int width, int height) = 0;
  // True when the device cannot draw now (no context).
  virtual bool IsLost() = 0;
  // Clears the colour buffer to a packed 0xAARRGGBB colour and the stencil to 0.
  virtual void Clear(uint32_t color) = 0;
  // Shows the back buffer without waiting for the vertical retrace.
  virtual void Present() = 0;
  // Reads a rectangle of the back buffer, top-down rows of R, G, B, A bytes.
  virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& outRgba) = 0;

  // The projection: design units (origin at the centre, y down) scaled per axis onto a back
  // buffer of width x height, with pixel centres where Direct3D 9 puts them.
  virtual void SetProjection(float /*scaleX*/, float /*scaleY*/, int /*width*/, int /*height*/) {}
  // The 2D state set: blending on (source alpha, inverse source alpha), clamped linear sampling,
  // depth and culling off, texel times vertex colour.
  virtual void Apply2DPreset() {}
  // The blend factors, whether or not blending is on.
  virtual void SetBlend(BlendFactor /*source*/, BlendFactor /*destination*/) {}
  // Blending on or off; off writes the texel x colour as it is. The 2D state set switches it on.
  virtual void SetBlendEnabled(bool /*enabled*/) {}
  // Sampler addressing of texture stage 0: wrap or clamp.
  virtual void SetSamplerWrap(bool /*wrap*/) {}
  virtual void SetStencilEnabled(bool /*enabled*/) {}
  // Limits clearing and drawing to a rectangle of the back buffer (x, y from its top-left corner),
  // or with a zero width or height lets them reach the whole buffer again; the 2D state set lifts it. A reader of one part of
  // a frame draws only that part.
  virtual void SetScissor(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
  virtual void ClearStencil() {}
  virtual void SetStencil(StencilCompare /*compare*/, int /*reference*/, StencilOperation /*onFail*/,
                          StencilOperation /*onPass*/) {}
  // One indexed triangle list: `vertices` are 24-byte records {x, y, z floats; colour 0xAARRGGBB;
  // u, v floats}, `indices` 16-bit. No texture draws the vertex colours alone.
  virtual void DrawIndexed(const void* /*vertices*/, int /*vertexCount*/, const uint16_t* /*indices*/,
                           int /*indexCount*/, ITexture* /*texture*/) {}
  // A texture of that size with zeroed pixels; null when the size is not possible.
  virtual ITexture* CreateTexture(int /*width*/, int /*height*/) { return nullptr; }
  // Frees the texture; from another thread the GL object is freed on the main thread later.
  virtual void ReleaseTexture(ITexture* /*texture*/) {}
  virtual int GetMaxTextureSize() { return 2048; }
};

// The OpenGL 3.3 device of the main window's context.
std::unique_ptr<IDevice> CreateGLDevice();

}  // namespace ZEP::platform
