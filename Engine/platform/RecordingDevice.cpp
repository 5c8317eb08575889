/*
 * Each IDevice call appends its DeviceCall to Calls and writes what it sets into State. A draw
 * copies the whole State into its RecordedDraw, so a test can check the state that any draw was
 * made with. Textures live in a list guarded by a mutex; the call records take no lock.
 */
#include "platform/RecordingDevice.h"

#include <algorithm>

namespace ZEP::platform {

namespace {
// Room for a few frames of calls before the first one grows the arrays.
constexpr size_t InitialCalls = 1024;
constexpr size_t InitialDraws = 256;
}  // namespace

CRecordingDevice::Texture::Texture(int width, int height)
    : Width(width), Height(height), Pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

CRecordingDevice::CRecordingDevice() {
  Calls.reserve(InitialCalls);
  Draws.reserve(InitialDraws);
}

bool CRecordingDevice::Create(int width, int height) {
  // The call is recorded before Creatable is checked, so a failed create still shows in Calls
  // while State stays untouched.
  Calls.push_back(DeviceCall::Create);
  if (!Creatable) return false;
  State.Width = width;
  State.Height = height;
  return true;
}

bool CRecordingDevice::Reset(int width, int height) {
  Calls.push_back(DeviceCall::Reset);
  State.Width = width;
  State.Height = height;
  return true;
}

void CRecordingDevice::Clear(uint32_t color) {
  Calls.push_back(DeviceCall::Clear);
  LastClearColor = color;
}

void CRecordingDevice::Present() { Calls.push_back(DeviceCall::Present); }

void CRecordingDevice::SetProjection(float scaleX, float scaleY, int width, int height) {
  Calls.push_back(DeviceCall::Projection);
  State.ScaleX = scaleX;
  State.ScaleY = scaleY;
  // Width and Height follow whichever of Create, Reset and SetProjection ran last.
  State.Width = width;
  State.Height = height;
}

void CRecordingDevice::Apply2DPreset() {
  Calls.push_back(DeviceCall::Preset);
  State.Blending = true;
  State.Source = BlendFactor::SourceAlpha;
  State.Destination = BlendFactor::InverseSourceAlpha;
  // The preset leaves the stencil fields alone.
  State.Wrap = false;
}

void CRecordingDevice::SetBlend(BlendFactor source, BlendFactor destination) {
  Calls.push_back(DeviceCall::Blend);
  State.Source = source;
  State.Destination = destination;
}

void CRecordingDevice::SetBlendEnabled(bool enabled) {
  Calls.push_back(DeviceCall::BlendEnabled);
  State.Blending = enabled;
}

void CRecordingDevice::SetSamplerWrap(bool wrap) {
  Calls.push_back(DeviceCall::SamplerWrap);
  State.Wrap = wrap;
}

void CRecordingDevice::SetStencilEnabled(bool enabled) {
  Calls.push_back(DeviceCall::StencilEnabled);
  State.StencilEnabled = enabled;
}

void CRecordingDevice::ClearStencil() {
  Calls.push_back(DeviceCall::ClearStencil);
  ++StencilClears;
}

void CRecordingDevice::SetStencil(StencilCompare compare, int reference, StencilOperation onFail,
                                  StencilOperation onPass) {
  Calls.push_back(DeviceCall::Stencil);
  State.Compare = compare;
  State.Reference = reference;
  State.OnFail = onFail;
  State.OnPass = onPass;
}

void CRecordingDevice::DrawIndexed(const void* vertices, int vertexCount, const uint16_t* indices,
                                   int indexCount, ITexture* texture) {
  Calls.push_back(DeviceCall::Draw);
  RecordedDraw draw;
  draw.VertexCount = vertexCount;
  draw.IndexCount = indexCount;
  draw.Texture = texture;
  draw.State = State;
  // The offsets are the geometry sizes before this draw's own geometry is appended. With
  // KeepGeometry off they never grow, so every draw points at the same place.
  draw.FirstVertex = Vertices.size();
  draw.FirstIndex = Indices.size();
  Draws.push_back(draw);
  if (KeepGeometry) {
    const auto* first = static_cast<const RecordedVertex*>(vertices);
    // The vertex data is read as RecordedVertex records; a negative count copies nothing.
    Vertices.insert(Vertices.end(), first, first + std::max(vertexCount, 0));
    Indices.insert(Indices.end(), indices, indices + std::max(indexCount, 0));
  }
}

ITexture* CRecordingDevice::CreateTexture(int width, int height) {
  if (width <= 0 || height <= 0 || width > MaxTextureSize || height > MaxTextureSize) return nullptr;
  // The texture is made before the lock is taken, so only the list update waits on other threads.
  auto texture = std::make_unique<Texture>(width, height);
  Texture* made = texture.get();
  std::lock_guard<std::mutex> guard(TextureLock);
  Textures.push_back(std::move(texture));
  return made;
}

void CRecordingDevice::ReleaseTexture(ITexture* texture) {
  if (texture == nullptr) return;
  std::lock_guard<std::mutex> guard(TextureLock);
  auto found = std::find_if(Textures.begin(), Textures.end(),
                            [texture](const std::unique_ptr<Texture>& t) { return t.get() == texture; });
  // A pointer that is not in the list, including one already released, is ignored. Erasing
  // destroys the texture, so the caller's pointer must not be used again.
  if (found != Textures.end()) Textures.erase(found);
}

void CRecordingDevice::ClearRecords() {
  // clear keeps each vector's capacity, so the next frame records without growing them; State and
  // LastClearColor stay as they are.
  Calls.clear();
  Draws.clear();
  Vertices.clear();
  Indices.clear();
  StencilClears = 0;
}

int CRecordingDevice::CountCalls(DeviceCall call) const {
  // A linear count over every call recorded since the last ClearRecords.
  return static_cast<int>(std::count(Calls.begin(), Calls.end(), call));
}

int CRecordingDevice::GetLiveTextureCount() const {
  std::lock_guard<std::mutex> guard(TextureLock);
  return static_cast<int>(Textures.size());
}

}  // namespace ZEP::platform
