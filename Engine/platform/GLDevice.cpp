#include "platform/GLDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <new>

#include "ZEP/Diagnostics.h"
#include "platform/GLTexture.h"

namespace ZEP::platform {

namespace {

// Used until a context tells the real limit; every OpenGL 3.3 implementation offers at least 1024,
// and the game's pictures and atlases stay within 2048.
constexpr int kDefaultMaxTextureSize = 2048;

// One vertex as the renderer lays it out: position, packed 0xAARRGGBB colour, texture coordinates.
constexpr GLsizei kVertexStride = 24;
constexpr uintptr_t kColorOffset = 12;
constexpr uintptr_t kTexCoordOffset = 16;

// How far, in pixels, the quads that mark the stencil move up and to the left: one step of the
// four bits of sub-pixel precision that GL asks of every implementation.
constexpr float kMarkingNudge = 1.0f / 16.0f;

GLenum ToGL(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::InverseSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestinationColor: return GL_DST_COLOR;
    case BlendFactor::InverseDestinationColor: return GL_ONE_MINUS_DST_COLOR;
  }
  return GL_ONE;
}

// GL compares (reference & mask) with (stored & mask) in the same order.
GLenum ToGL(StencilCompare compare) {
  switch (compare) {
    case StencilCompare::Never: return GL_NEVER;
    case StencilCompare::Less: return GL_LESS;
    case StencilCompare::Always: return GL_ALWAYS;
  }
  return GL_ALWAYS;
}

GLenum ToGL(StencilOperation operation) {
  return operation == StencilOperation::Replace ? GL_REPLACE : GL_KEEP;
}

void Switch(GLenum capability, bool on) {
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
}

// The size of the current window's drawable, or false when no window is current.
bool CurrentDrawableSize(int& width, int& height) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr) return false;
  SDL_GL_GetDrawableSize(window, &width, &height);
  return true;
}

}  // namespace

CGLDevice::CGLDevice() = default;

CGLDevice::~CGLDevice() {
  // A context made at the address of a destroyed one does not hold our objects.
  if (OnContextThread() && VertexArray != 0 && glIsVertexArray(VertexArray) == GL_TRUE)
    DeletePendingTextures();
  else
    Context.store(nullptr, std::memory_order_release);
  ReleaseResources();
}

bool CGLDevice::OnContextThread() const {
  void* context = Context.load(std::memory_order_acquire);
  return context != nullptr && SDL_GL_GetCurrentContext() == context;
}

bool CGLDevice::Ready() {
  if (!OnContextThread()) return false;
  if (HasPending.load(std::memory_order_acquire)) DeletePendingTextures();
  return true;
}

bool CGLDevice::Create(int width, int height) { return Reset(width, height); }

bool CGLDevice::Reset(int width, int height) {
  SDL_GLContext current = SDL_GL_GetCurrentContext();
  if (current == nullptr) return false;
  if (epoxy_gl_version() < 33) {
    PrintError("The drawing device needs OpenGL 3.3; the context offers %d.%d", epoxy_gl_version() / 10,
               epoxy_gl_version() % 10);
    return false;
  }

  // A context made at the address of a destroyed one is a new context: our vertex array is not in it.
  const bool sameContext = Context.load(std::memory_order_acquire) == current && VertexArray != 0 &&
                           glIsVertexArray(VertexArray) == GL_TRUE;
  if (!sameContext) {
    // The objects of the old context went with it (or are out of reach); none is deleted here.
    Context.store(nullptr, std::memory_order_release);
    ReleaseResources();
    {
      std::lock_guard<std::mutex> lock(PendingMutex);
      Pending.clear();
      HasPending.store(false, std::memory_order_release);
    }
    ++Generation;
    TextureObjects = 0;
    if (!BuildResources()) {
      ReleaseResources();
      return false;
    }
    Context.store(current, std::memory_order_release);
  } else if (HasPending.load(std::memory_order_acquire)) {
    DeletePendingTextures();
  }

  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  MaxTextureSize.store(maxSize > 0 ? maxSize : kDefaultMaxTextureSize, std::memory_order_release);
  SetViewport(width, height);
  return true;
}

bool CGLDevice::BuildResources() {
  if (!Program.Build()) return false;

  glGenVertexArrays(1, &VertexArray);
  glBindVertexArray(VertexArray);
  glGenBuffers(1, &VertexBuffer);
  glGenBuffers(1, &IndexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(uintptr_t{0}));
  // The colour's bytes are B, G, R, A in memory; the GL_BGRA size swizzles them to RGBA.
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                        reinterpret_cast<const void*>(kColorOffset));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kVertexStride, reinterpret_cast<const void*>(kTexCoordOffset));

  // Linear filtering of level 0 only: the textures have no mipmaps.
  glGenSamplers(1, &Sampler);
  glSamplerParameteri(Sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glSamplerParameteri(Sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindSampler(0, Sampler);

  // Untextured meshes sample this, so that texel x colour is the colour alone.
  const uint32_t white = 0xFFFFFFFFu;
  glActiveTexture(GL_TEXTURE0);
  glGenTextures(1, &WhiteTexture);
  glBindTexture(GL_TEXTURE_2D, WhiteTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);

  Program.Use();
  WorldViewProjChanged = true;

  // The state every 2D frame starts from; the stencil test stays off until asked for.
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glSamplerParameteri(Sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(Sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void CGLDevice::ReleaseResources() {
  if (OnContextThread()) {
    Program.Release();
    if (WhiteTexture != 0) glDeleteTextures(1, &WhiteTexture);
    if (Sampler != 0) glDeleteSamplers(1, &Sampler);
    if (IndexBuffer != 0) glDeleteBuffers(1, &IndexBuffer);
    if (VertexBuffer != 0) glDeleteBuffers(1, &VertexBuffer);
    if (VertexArray != 0) glDeleteVertexArrays(1, &VertexArray);
  } else {
    Program.Forget();
  }
  WhiteTexture = 0;
  Sampler = 0;
  IndexBuffer = 0;
  VertexBuffer = 0;
  VertexArray = 0;
}

void CGLDevice::DeletePendingTextures() {
  std::vector<PendingDeletion> pending;
  {
    std::lock_guard<std::mutex> lock(PendingMutex);
    pending.swap(Pending);
    HasPending.store(false, std::memory_order_release);
  }
  for (const PendingDeletion& entry : pending) {
    // Names of an earlier context went with it.
    if (entry.Generation != Generation) continue;
    glDeleteTextures(1, &entry.Name);
    --TextureObjects;
  }
}

void CGLDevice::SetViewport(int width, int height) {
  ViewportWidth = width;
  ViewportHeight = height;
  ViewportPending = true;
  DrawableHeight = height;
}

void CGLDevice::ApplyViewport() {
  if (!ViewportPending) return;
  ViewportPending = false;
  glViewport(0, 0, ViewportWidth, ViewportHeight);
}

bool CGLDevice::IsLost() {
  return !OnContextThread() || VertexArray == 0 || glIsVertexArray(VertexArray) != GL_TRUE;
}

void CGLDevice::Clear(uint32_t color) {
  ClearBuffers(color, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void CGLDevice::ClearBuffers(uint32_t color, unsigned buffers) {
  if (!Ready()) return;
  ApplyViewport();
  // The write masks limit what a clear reaches; what is cleared is cleared whole.
  if (buffers & GL_COLOR_BUFFER_BIT) {
    glClearColor(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f, (color & 0xFF) / 255.0f,
                 ((color >> 24) & 0xFF) / 255.0f);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  if (buffers & GL_DEPTH_BUFFER_BIT) {
    glClearDepth(0.0);
    glDepthMask(GL_TRUE);
  }
  if (buffers & GL_STENCIL_BUFFER_BIT) {
    glClearStencil(0);
    glStencilMask(0xFF);
  }
  glClear(buffers);
}

void CGLDevice::Present() {
  if (!Ready()) return;
  if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GL_SwapWindow(window);
}

bool CGLDevice::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& outRgba) {
  if (!Ready() || width <= 0 || height <= 0 || x < 0 || y < 0) return false;
  int drawableWidth = 0, drawableHeight = DrawableHeight;
  if (!CurrentDrawableSize(drawableWidth, drawableHeight)) drawableWidth = x + width;
  // Only a rectangle inside the drawable can be read.
  if (int64_t{x} + width > drawableWidth || int64_t{y} + height > drawableHeight) return false;

  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
  while (glGetError() != GL_NO_ERROR) {
  }
  // The buffer being drawn into: the back buffer, or the only one of a single-buffered surface.
  GLint drawBuffer = GL_BACK;
  glGetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
  glReadBuffer(static_cast<GLenum>(drawBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL rows run bottom-up; callers expect the window's top-down order.
  glReadPixels(x, drawableHeight - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  outRgba.resize(bottomUp.size());
  for (int r = 0; r < height; ++r)
    std::copy_n(bottomUp.data() + static_cast<size_t>(height - 1 - r) * row, row,
                outRgba.data() + static_cast<size_t>(r) * row);
  return true;
}

void CGLDevice::SetProjection(float scaleX, float scaleY, int width, int height) {
  if (!Ready() || width <= 0 || height <= 0) return;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  std::fill(std::begin(WorldViewProj), std::end(WorldViewProj), 0.0f);
  WorldViewProj[0] = 2.0f * scaleX / w;
  WorldViewProj[5] = -2.0f * scaleY / h;
  WorldViewProj[10] = 1.0f;
  // Half a pixel right and down: GL samples pixel centres where the renderer's coordinates put
  // pixel corners.
  WorldViewProj[12] = 1.0f / w;
  WorldViewProj[13] = -1.0f / h;
  WorldViewProj[15] = 1.0f;
  std::copy(std::begin(WorldViewProj), std::end(WorldViewProj), std::begin(MarkingWorldViewProj));
  MarkingWorldViewProj[12] -= 2.0f * kMarkingNudge / w;
  MarkingWorldViewProj[13] += 2.0f * kMarkingNudge / h;
  WorldViewProjChanged = true;
}

void CGLDevice::Apply2DPreset() {
  if (!Ready()) return;
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glSamplerParameteri(Sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(Sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void CGLDevice::SetBlend(BlendFactor source, BlendFactor destination) {
  if (!Ready()) return;
  glBlendEquation(GL_FUNC_ADD);
  glBlendFunc(ToGL(source), ToGL(destination));
}

void CGLDevice::SetBlendEnabled(bool enabled) {
  if (Ready()) Switch(GL_BLEND, enabled);
}

void CGLDevice::SetSamplerWrap(bool wrap) {
  if (!Ready()) return;
  const GLint mode = wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glSamplerParameteri(Sampler, GL_TEXTURE_WRAP_S, mode);
  glSamplerParameteri(Sampler, GL_TEXTURE_WRAP_T, mode);
}

void CGLDevice::SetStencilEnabled(bool enabled) {
  if (Ready()) Switch(GL_STENCIL_TEST, enabled);
}

void CGLDevice::SetScissor(int x, int y, int width, int height) {
  if (!Ready()) return;
  if (width <= 0 || height <= 0) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // GL counts rows from the bottom of the drawable.
  glScissor(x, DrawableHeight - y - height, width, height);
  glEnable(GL_SCISSOR_TEST);
}

void CGLDevice::ClearStencil() { ClearBuffers(0, GL_STENCIL_BUFFER_BIT); }

void CGLDevice::SetStencil(StencilCompare compare, int reference, StencilOperation onFail,
                           StencilOperation onPass) {
  if (!Ready()) return;
  glStencilFunc(ToGL(compare), reference, 0xFF);
  // Depth testing is off, so the depth-fail case never arises.
  glStencilOp(ToGL(onFail), GL_KEEP, ToGL(onPass));
  glStencilMask(0xFF);
  // A test that never passes marks the stencil (the screen's area, a list's clip) with quads whose
  // edges lie on pixel centres. Direct3D 9 counts a centre on a quad's top or left edge as inside
  // and one on its bottom or right edge as outside; GL, whose rows count from the bottom, takes
  // the bottom edge instead, which would leave the screen's first row unmarked. Moved a little up
  // and to the left, such edges fall just past the centres that Direct3D 9 takes. Nothing is drawn
  // while marking, so no picture moves.
  const bool marking = compare == StencilCompare::Never;
  if (marking != Marking) {
    Marking = marking;
    WorldViewProjChanged = true;
  }
}

void CGLDevice::DrawIndexed(const void* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                            ITexture* texture) {
  if (!Ready() || vertices == nullptr || indices == nullptr || vertexCount <= 0 || indexCount <= 0) return;
  ApplyViewport();
  Program.Use();
  if (WorldViewProjChanged) {
    Program.SetWorldViewProj(Marking ? MarkingWorldViewProj : WorldViewProj);
    WorldViewProjChanged = false;
  }

  glBindVertexArray(VertexArray);
  // A fresh store for each draw, so the driver need not wait for the previous draw to finish.
  glBindBuffer(GL_ARRAY_BUFFER, VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * kVertexStride, vertices, GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * sizeof(uint16_t), indices,
               GL_STREAM_DRAW);

  glActiveTexture(GL_TEXTURE0);
  glBindSampler(0, Sampler);
  if (auto* glTexture = dynamic_cast<CGLTexture*>(texture)) {
    if (glTexture->Bind(Generation)) ++TextureObjects;
  } else {
    glBindTexture(GL_TEXTURE_2D, WhiteTexture);
  }

  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

ITexture* CGLDevice::CreateTexture(int width, int height) {
  const int maxSize = GetMaxTextureSize();
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return nullptr;
  try {
    return new CGLTexture(width, height);
  } catch (const std::bad_alloc&) {
    PrintError("Not enough memory for a texture of %d x %d pixels", width, height);
    return nullptr;
  }
}

void CGLDevice::ReleaseTexture(ITexture* texture) {
  // Only textures of this device are ours to free.
  auto* glTexture = dynamic_cast<CGLTexture*>(texture);
  if (glTexture == nullptr) return;
  const GLuint name = glTexture->GetName();
  const unsigned generation = glTexture->GetGeneration();
  delete glTexture;
  if (name == 0) return;
  if (Ready()) {
    if (generation != Generation) return;
    glDeleteTextures(1, &name);
    --TextureObjects;
    return;
  }
  // Another thread: the main thread deletes the object at its next call. A name of an earlier
  // context is dropped there too.
  std::lock_guard<std::mutex> lock(PendingMutex);
  Pending.push_back(PendingDeletion{name, generation});
  HasPending.store(true, std::memory_order_release);
}

int CGLDevice::GetMaxTextureSize() {
  const int size = MaxTextureSize.load(std::memory_order_acquire);
  return size > 0 ? size : kDefaultMaxTextureSize;
}

std::unique_ptr<IDevice> CreateGLDevice() { return std::make_unique<CGLDevice>(); }

}  // namespace ZEP::platform
