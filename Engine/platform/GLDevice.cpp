#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/Device.h"

namespace ZEP::platform {

namespace {

// Draws into the OpenGL context that is current on the main thread (the main window's).
class GLDevice : public IDevice {
 public:
  bool Create(int width, int height) override {
    if (SDL_GL_GetCurrentContext() == nullptr) return false;
    if (epoxy_gl_version() < 33) return false;
    return Reset(width, height);
  }

  bool Reset(int width, int height) override {
    Width = width;
    Height = height;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return true;
  }

  bool IsLost() override { return SDL_GL_GetCurrentContext() == nullptr; }

  void Clear(uint32_t color) override {
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                 (color & 0xFF) / 255.0f, ((color >> 24) & 0xFF) / 255.0f);
    glClearStencil(0);
    glClearDepth(0.0);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }

  void Present() override {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (window != nullptr) SDL_GL_SwapWindow(window);
  }

  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& outRgba) override {
    if (width <= 0 || height <= 0 || SDL_GL_GetCurrentContext() == nullptr) return false;
    outRgba.assign(static_cast<size_t>(width) * height * 4, 0);
    std::vector<uint8_t> bottomUp(outRgba.size());
    // The buffer being drawn into: the back buffer, or the only one of a single-buffered surface.
    GLint drawBuffer = GL_BACK;
    glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    glReadBuffer(static_cast<GLenum>(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows run bottom-up; callers expect the window's top-down order.
    glReadPixels(x, Height - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int r = 0; r < height; ++r)
      std::copy_n(bottomUp.data() + (height - 1 - r) * row, row, outRgba.data() + r * row);
    return glGetError() == GL_NO_ERROR;
  }

 private:
  int Width = 0;
  int Height = 0;
};

}  // namespace

std::unique_ptr<IDevice> CreateGLDevice() { return std::make_unique<GLDevice>(); }

}  // namespace ZEP::platform
