#pragma once
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/Device.h"
#include "platform/GLShaderProgram.h"

namespace ZEP::platform {

// The drawing device on the OpenGL 3.3 core context that is current on the main thread (the main
// window's). GL objects belong to the context the device was created or last reset in; on any
// thread where that context is not current, every call is a no-op, except texture creation,
// filling and release, which touch only the CPU side and the queue of objects to delete.
class CGLDevice : public IDevice {
 public:
  CGLDevice();
  ~CGLDevice() override;

  bool Create(int width, int height) override;
  bool Reset(int width, int height) override;
  bool IsLost() override;
  void Clear(uint32_t color) override;
  void Present() override;
  bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& outRgba) override;

  void SetProjection(float scaleX, float scaleY, int width, int height) override;
  void Apply2DPreset() override;
  void SetBlend(BlendFactor source, BlendFactor destination) override;
  void SetBlendEnabled(bool enabled) override;
  void SetSamplerWrap(bool wrap) override;
  void SetStencilEnabled(bool enabled) override;
  void SetScissor(int x, int y, int width, int height) override;
  void ClearStencil() override;
  void SetStencil(StencilCompare compare, int reference, StencilOperation onFail,
                  StencilOperation onPass) override;
  void DrawIndexed(const void* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                   ITexture* texture) override;
  ITexture* CreateTexture(int width, int height) override;
  void ReleaseTexture(ITexture* texture) override;
  // GL_MAX_TEXTURE_SIZE of the context, read when the device was created or reset (so any thread
  // may ask); 2048 before that.
  int GetMaxTextureSize() override;

  // The GL texture objects of this device's textures that exist in its context now, released
  // ones still waiting in the queue included. Main thread.
  int GetTextureObjectCount() const { return TextureObjects; }

 private:
  struct PendingDeletion {
    unsigned Name;
    unsigned Generation;
  };

  // True when the device's context is current on the calling thread.
  bool OnContextThread() const;
  // OnContextThread, and then the queued texture deletions are carried out.
  bool Ready();
  bool BuildResources();
  // glClear of those buffers, each written whole whatever the write masks were.
  void ClearBuffers(uint32_t color, unsigned buffers);
  // Deletes the GL objects when their context is current, else only forgets them.
  void ReleaseResources();
  void DeletePendingTextures();
  // The viewport is the back buffer's size as the renderer asked for it, not the drawable's size
  // as the window system reported it last: after a mode switch that report lags behind. It is
  // set at the next clear or draw, after the window itself has been resized, so that the driver
  // takes the window's new size for the frame's buffers.
  void SetViewport(int width, int height);
  void ApplyViewport();

  // The context the GL objects belong to; read by any thread to tell whether it is current there.
  std::atomic<void*> Context{nullptr};
  unsigned Generation = 0;
  CGLShaderProgram Program;
  unsigned VertexArray = 0;
  unsigned VertexBuffer = 0;
  unsigned IndexBuffer = 0;
  unsigned Sampler = 0;
  unsigned WhiteTexture = 0;
  float WorldViewProj[16] = {};
  // The same transform moved a sixteenth of a pixel up and to the left, for the quads that mark
  // the stencil (see SetStencil).
  float MarkingWorldViewProj[16] = {};
  bool Marking = false;
  bool WorldViewProjChanged = true;
  int DrawableHeight = 0;
  int ViewportWidth = 0;
  int ViewportHeight = 0;
  bool ViewportPending = false;
  int TextureObjects = 0;
  std::atomic<int> MaxTextureSize{0};

  // The device lock: guards the queue of texture objects released on other threads. Taken after
  // g_RenderMutex when both are held; nothing is called while it is held.
  std::mutex PendingMutex;
  std::vector<PendingDeletion> Pending;
  std::atomic<bool> HasPending{false};
};

}  // namespace ZEP::platform
