#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace ZEP::platform {

// The drawing device the renderer talks to, in place of a Direct3D 9 device. The OpenGL
// implementation draws into the main window's context; tests use a recording fake.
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
};

// The OpenGL 3.3 device of the main window's context.
std::unique_ptr<IDevice> CreateGLDevice();

}  // namespace ZEP::platform
