#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Device.h"

namespace ZEP::platform {

// The drawing state a device holds, as set through the calls of IDevice.
struct DeviceState {
  float ScaleX = 0.0f;
  float ScaleY = 0.0f;
  int Width = 0;
  int Height = 0;
  // Blending is off until the 2D state set or SetBlendEnabled switches it on; the factors below
  // are kept either way.
  bool Blending = false;
  BlendFactor Source = BlendFactor::One;
  BlendFactor Destination = BlendFactor::One;
  bool Wrap = false;
  bool StencilEnabled = false;
  StencilCompare Compare = StencilCompare::Always;
  int Reference = 0;
  StencilOperation OnFail = StencilOperation::Keep;
  StencilOperation OnPass = StencilOperation::Keep;
};

// The calls that change what is drawn, in the order they were made.
enum class DeviceCall : uint8_t {
  Create,
  Reset,
  Clear,
  Present,
  Projection,
  Preset,
  Blend,
  BlendEnabled,
  SamplerWrap,
  StencilEnabled,
  ClearStencil,
  Stencil,
  Draw,
};

// One vertex as the device receives it (24 bytes).
struct RecordedVertex {
  float x, y, z;
  uint32_t color;
  float u, v;
};
static_assert(sizeof(RecordedVertex) == 24, "vertices are 24-byte records");

struct RecordedDraw {
  int VertexCount = 0;
  int IndexCount = 0;
  const ITexture* Texture = nullptr;
  // The state the draw was made with.
  DeviceState State;
  // Where its vertices and indices start in the kept geometry (when kept).
  size_t FirstVertex = 0;
  size_t FirstIndex = 0;
};

// A device without a screen that records draws, state changes and clears, for tests and
// benchmarks. Its textures keep their pixels on the CPU only. Once its arrays have grown to a
// frame's worth, recording a draw allocates nothing (ClearRecords keeps their room).
class CRecordingDevice : public IDevice {
 public:
  class Texture : public ITexture {
   public:
    Texture(int width, int height);
    int GetWidth() const override { return Width; }
    int GetHeight() const override { return Height; }
    uint8_t* Lock() override { return Pixels.data(); }
    void Unlock() override { ++Unlocks; }
    const uint8_t* GetPixels() const override { return Pixels.data(); }

    int Width;
    int Height;
    std::vector<uint8_t> Pixels;
    int Unlocks = 0;
  };

  CRecordingDevice();

  bool Create(int width, int height) override;
  bool Reset(int width, int height) override;
  bool IsLost() override { return false; }
  void Clear(uint32_t color) override;
  void Present() override;
  bool ReadPixels(int /*x*/, int /*y*/, int /*width*/, int /*height*/, std::vector<uint8_t>& /*outRgba*/) override { return false; }

  void SetProjection(float scaleX, float scaleY, int width, int height) override;
  void Apply2DPreset() override;
  void SetBlend(BlendFactor source, BlendFactor destination) override;
  void SetBlendEnabled(bool enabled) override;
  void SetSamplerWrap(bool wrap) override;
  void SetStencilEnabled(bool enabled) override;
  void ClearStencil() override;
  void SetStencil(StencilCompare compare, int reference, StencilOperation onFail,
                  StencilOperation onPass) override;
  void DrawIndexed(const void* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                   ITexture* texture) override;
  // Any thread; null for sizes outside 1 .. MaxTextureSize.
  ITexture* CreateTexture(int width, int height) override;
  void ReleaseTexture(ITexture* texture) override;
  int GetMaxTextureSize() override { return MaxTextureSize; }

  // Forgets the recorded calls, draws and geometry; the state stays.
  void ClearRecords();
  int CountCalls(DeviceCall call) const;
  // Textures made and not released.
  int GetLiveTextureCount() const;

  // Create answers this; false plays a machine without a usable context.
  bool Creatable = true;
  int MaxTextureSize = 2048;
  // Copies the vertices and indices of every draw into Vertices and Indices.
  bool KeepGeometry = false;

  DeviceState State;
  std::vector<DeviceCall> Calls;
  std::vector<RecordedDraw> Draws;
  std::vector<RecordedVertex> Vertices;
  std::vector<uint16_t> Indices;
  uint32_t LastClearColor = 0;
  int StencilClears = 0;

 private:
  mutable std::mutex TextureLock;
  std::vector<std::unique_ptr<Texture>> Textures;
};

}  // namespace ZEP::platform
