#include "ZEP/Render.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/TextureManager.h"
#include "ZEP/Transform.h"
#include "platform/Device.h"

namespace ZEP {

using platform::BlendFactor;
using platform::StencilCompare;
using platform::StencilOperation;

namespace {

constexpr uint32_t FrameClearColor = 0xFF000000u;
// How far the texture coordinates that the rasteriser interpolates may stray from the vertices'.
constexpr float SampleSlack = 1.0f / 256.0f;
const uint16_t LineIndices[6] = {0, 1, 2, 3, 2, 1};

// Makes room for `needed` elements in a batch array (needed <= limit), doubling it from 1024 so
// that a batch grows in few steps and the array holds only what the largest batch used.
template <typename T>
void GrowBatch(std::vector<T>& batch, int needed, int limit) {
  const size_t want = static_cast<size_t>(needed);
  if (want <= batch.size()) return;
  const size_t doubled = std::max<size_t>(batch.size() * 2, 1024);
  batch.resize(std::min(std::max(want, doubled), static_cast<size_t>(limit)));
}

// The renderer the stencil operations work on: the application's, once it has a device.
CRender* ActiveRenderer() {
  if (g_Application == nullptr || !g_Application->Renderer.HasDevice()) return nullptr;
  return &g_Application->Renderer;
}

// True when the picture has at least red, green and blue per pixel and all its rows lie within
// its bytes.
bool FrameFits(const FramePixels& frame) {
  if (frame.Data == nullptr || frame.Width <= 0 || frame.Height <= 0) return false;
  if (frame.BytesPerPixel < 3 || frame.Stride <= 0) return false;
  const size_t rowBytes = static_cast<size_t>(frame.Width) * static_cast<size_t>(frame.BytesPerPixel);
  if (static_cast<size_t>(frame.Stride) < rowBytes) return false;
  const size_t needed = static_cast<size_t>(frame.Stride) * static_cast<size_t>(frame.Height - 1) + rowBytes;
  return needed <= frame.Size;
}

// The texels [from, to) of one axis of a texture of `size` texels that the linear filter reads for
// texture coordinates from `low` to `high`: a sample at texel position s reads the texels
// floor(s - 0.5) and the one after, clamped to the edges. False for coordinates that are no numbers.
bool FilterReach(float low, float high, int size, int& from, int& to) {
  const float first = std::floor(low * static_cast<float>(size) - 0.5f - SampleSlack);
  const float last = std::floor(high * static_cast<float>(size) + 0.5f + SampleSlack);
  if (!std::isfinite(first) || !std::isfinite(last)) return false;
  const float edge = static_cast<float>(size - 1);
  from = static_cast<int>(std::clamp(first, 0.0f, edge));
  to = static_cast<int>(std::clamp(last, 0.0f, edge)) + 1;
  return true;
}

// A picture that waits for its first draw gets its texture from the texture manager.
void MakeTextureIfPending(TextureRecord* record) {
  if (record != nullptr && record->IsPending() && g_Application != nullptr && g_Application->TextureManager)
    g_Application->TextureManager->MakePendingTexture(record);
}

}  // namespace

BlendMode ParseBlendMode(const std::string& name) {
  if (name == "add") return BlendMode_Add;
  if (name == "mod") return BlendMode_Mod;
  if (name == "screen") return BlendMode_Screen;
  return BlendMode_Normal;
}

AlphaMask GetAlphaMask(const platform::ITexture* texture, int x1, int y1, int x2, int y2) {
  AlphaMask mask;
  const long long columns = static_cast<long long>(x2) - x1 + 1;
  const long long rows = static_cast<long long>(y2) - y1 + 1;
  if (columns <= 0 || rows <= 0) return mask;
  mask.Columns = static_cast<int>(columns);
  mask.Rows = static_cast<int>(rows);
  mask.Flags.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);

  if (texture == nullptr) return mask;
  const int width = texture->GetWidth();
  const int height = texture->GetHeight();
  // Only the part of the rectangle that lies on the texture is read.
  const int fromX = std::max(x1, 0);
  const int toX = std::min(x2, width);
  const int fromY = std::max(y1, 0);
  const int toY = std::min(y2, height);
  if (fromX < toX && fromY < toY) {
    uint8_t* first = mask.Flags.data() + static_cast<size_t>(fromX - x1) * mask.Rows + static_cast<size_t>(fromY - y1);
    texture->ReadOpacity(fromX, fromY, toX, toY, first, static_cast<size_t>(mask.Rows));
  }
  return mask;
}

CRender::CRender() {
  LineMesh.Allocate(4, 6);
  std::copy(LineIndices, LineIndices + 6, LineMesh.Indices.begin());
  LineMesh.IndicesBuilt = true;
}

CRender::~CRender() = default;

void CRender::SetDevice(std::unique_ptr<platform::IDevice> device) { Device = std::move(device); }

void CRender::CreateDirect3D() {
  if (!Device) Device = platform::CreateGLDevice();
  if (!Device) {
    PrintNotice("Could not create Direct3D Object");
    return;
  }
  CreateDevice();
}

void CRender::CreateDevice() {
  CGameApplication* app = g_Application;
  if (app->RenderChangeHandler) app->RenderChangeHandler(RenderChangeType_Lost);
  // A new or reset device holds no picture.
  app->FrameChanges.Mark();
  if (!Device) return;

  // The back buffer is the window's client area as the viewport was last computed for it: the
  // display's size after a switch to full screen, the framed size after a switch back, and the
  // size the window system gave when it gave another one. Projection and buffer thus always agree.
  const int width = static_cast<int>(app->Environment.WindowSize.x);
  const int height = static_cast<int>(app->Environment.WindowSize.y);

  if (DeviceCreated) {
    Device->Reset(width, height);
  } else if (Device->Create(width, height)) {
    DeviceCreated = true;
  } else {
    PrintError("Cannot create any type of device!");
    return;
  }
  BackBufferWidth = width;
  BackBufferHeight = height;

  // A reset only drops what was gathered for the old device; the arrays stay.
  ResetBatch();
  CurrentTexture = nullptr;

  // world (identity) x view (scale by sx, -sy, 1) x left-handed orthographic projection of
  // W x H with depth 0 to 1.
  WorldViewProjection = Matrix4();
  if (width > 0 && height > 0) {
    WorldViewProjection.m[0][0] = 2.0f * app->Environment.Scale.x / static_cast<float>(width);
    WorldViewProjection.m[1][1] = -2.0f * app->Environment.Scale.y / static_cast<float>(height);
  }

  // The 2D state set is in place before anything is drawn on the new device.
  SetRenderMode(-1);
  SetRenderMode(0);
  if (app->RenderChangeHandler) app->RenderChangeHandler(RenderChangeType_Restored);
  bool cheats = false;
  app->Config.GetBool("cheats", &cheats);
  DeveloperFlag = cheats;
}

void CRender::CheckDevice() {
  if (!DeviceCreated) return;
  if (Device->IsLost()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void CRender::SetProjection() {
  if (!Device || g_Application == nullptr) return;
  const Vector& scale = g_Application->Environment.Scale;
  Device->SetProjection(scale.x, scale.y, BackBufferWidth, BackBufferHeight);
}

void CRender::ApplyPreset() {
  if (!DeviceCreated) return;
  Device->Apply2DPreset();
  DeviceBlending = true;
  SetProjection();
  // The preset blends normally and clamps; the remembered values follow, so that the next
  // request for another mode or for wrapping is not taken as already in place.
  CurrentBlend = BlendMode_Normal;
  SamplerWrap = false;
}

void CRender::SetRenderMode(int kind) {
  if (kind == -1) {
    RenderModeCache = -1;
    return;
  }
  if (kind == RenderModeCache) return;
  RenderModeCache = kind;
  Flush(true);
  if (kind == 0) ApplyPreset();
}

void CRender::ResetBatch() {
  VertexCount = 0;
  IndexCount = 0;
  TriangleCount = 0;
  VertexBase = 0;
  BatchOpaque = true;
}

void CRender::BeginFrame() {
  if (!DeviceCreated) return;
  // Black, and no mask of the last frame left: the letterbox bars are painted by this clear alone.
  Device->Clear(FrameClearColor);
  ResetBatch();
  FrameBatches = 0;
  FrameTriangles = 0;
}

void CRender::EndFrame() {
  if (!DeviceCreated) return;
  Flush(false);
  CurrentTexture = nullptr;
  Device->Present();
  if (g_Application != nullptr) g_Application->FrameChanges.Presented();
}

void CRender::Flush(bool /*relock*/) {
  if (TriangleCount == 0) {
    // Vertices without a triangle are never drawn; dropping them keeps the arrays from filling
    // up with them.
    ResetBatch();
    return;
  }
  ++FrameBatches;
  // After a forgotten render mode the mode change draws this batch itself.
  SetRenderMode(0);
  if (TriangleCount == 0) return;

  bool hidden = false;
  if (DeveloperFlag && g_Application != nullptr) {
    const int limit = g_Application->GetBatchLimit();
    hidden = limit != -1 && FrameBatches - 1 >= limit;
  }
  if (!hidden && Device) {
    // While the mask is marked nothing shows, so neither the clear nor the blending matters yet.
    if (Mask != MaskPhase::Marking) {
      const bool blend = !BatchOpaque;
      if (blend != DeviceBlending) {
        Device->SetBlendEnabled(blend);
        DeviceBlending = blend;
      }
    }
    Device->DrawIndexed(BatchVertices.data(), VertexCount, BatchIndices.data(), TriangleCount * 3,
                        CurrentTexture);
  }
  ResetBatch();
}

bool CRender::IsOpaqueMesh(const platform::ITexture* texture, const CMesh& mesh) const {
  if (CurrentBlend != BlendMode_Normal || mesh.Vertices.empty()) return false;
  float uLow = mesh.Vertices[0].u, uHigh = uLow, vLow = mesh.Vertices[0].v, vHigh = vLow;
  for (const Vertex& vertex : mesh.Vertices) {
    if ((vertex.color >> 24) != 0xFFu) return false;
    uLow = std::min(uLow, vertex.u);
    uHigh = std::max(uHigh, vertex.u);
    vLow = std::min(vLow, vertex.v);
    vHigh = std::max(vHigh, vertex.v);
  }
  // Without a texture the device samples opaque white.
  if (texture == nullptr) return true;
  const int width = texture->GetWidth();
  const int height = texture->GetHeight();
  if (width <= 0 || height <= 0) return false;
  // Wrapped coordinates may read any texel.
  if (SamplerWrap) return texture->IsFullyOpaque(0, 0, width, height);
  int fromX = 0, toX = 0, fromY = 0, toY = 0;
  return FilterReach(uLow, uHigh, width, fromX, toX) && FilterReach(vLow, vHigh, height, fromY, toY) &&
         texture->IsFullyOpaque(fromX, fromY, toX, toY);
}

void CRender::AddMesh(TextureRecord* record, CMesh& mesh) {
  if (!DeviceCreated) return;
  const size_t vertices = mesh.Vertices.size();
  const size_t indices = mesh.Indices.size();
  if (vertices >= static_cast<size_t>(MaxBatchVertices) || indices >= static_cast<size_t>(MaxBatchIndices)) {
    PrintError("A mesh of %zu vertices and %zu indices does not fit a batch (fewer than %d of each)",
               vertices, indices, MaxBatchVertices);
    return;
  }
  const int v = static_cast<int>(vertices);
  const int i = static_cast<int>(indices);
  // Before the batch is locked: decoding a picture takes a while.
  MakeTextureIfPending(record);

  std::unique_lock<std::mutex> lock;
  if (g_RenderMutex != nullptr) lock = std::unique_lock<std::mutex>(*g_RenderMutex);

  if (VertexCount + v >= MaxBatchVertices || IndexCount + i >= MaxBatchIndices) Flush(true);
  platform::ITexture* texture = record != nullptr ? record->Texture : nullptr;
  if (texture != CurrentTexture) {
    Flush(true);
    CurrentTexture = texture;
  }

  if (Mask != MaskPhase::Marking && BatchOpaque) BatchOpaque = IsOpaqueMesh(texture, mesh);

  GrowBatch(BatchVertices, VertexCount + v, MaxBatchVertices);
  GrowBatch(BatchIndices, IndexCount + i, MaxBatchIndices);
  if (v > 0) std::memcpy(BatchVertices.data() + VertexCount, mesh.Vertices.data(), vertices * sizeof(Vertex));
  uint16_t* out = BatchIndices.data() + IndexCount;
  const uint16_t* in = mesh.Indices.data();
  for (int k = 0; k < i; ++k) out[k] = static_cast<uint16_t>(in[k] + VertexBase);
  VertexCount += v;
  VertexBase = static_cast<uint16_t>(VertexBase + v);
  IndexCount += i;
  TriangleCount += i / 3;
  FrameTriangles += i / 3;
}

void CRender::SetBlendMode(BlendMode mode) {
  if (mode == CurrentBlend) return;
  CurrentBlend = mode;
  Flush(true);
  if (!DeviceCreated) return;
  switch (mode) {
    case BlendMode_Add:
      Device->SetBlend(BlendFactor::SourceAlpha, BlendFactor::One);
      break;
    case BlendMode_Mod:
      Device->SetBlend(BlendFactor::InverseDestinationColor, BlendFactor::One);
      break;
    case BlendMode_Screen:
      Device->SetBlend(BlendFactor::DestinationColor, BlendFactor::One);
      break;
    case BlendMode_Normal:
      Device->SetBlend(BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha);
      break;
    default:
      // An unknown mode keeps the factors in place.
      break;
  }
}

void CRender::SetNormalBlend() {
  Flush(true);
  CurrentBlend = BlendMode_Normal;
  if (DeviceCreated) Device->SetBlend(BlendFactor::SourceAlpha, BlendFactor::InverseSourceAlpha);
}

void CRender::SetWrap(bool wrap) {
  if (wrap == SamplerWrap) return;
  Flush(true);
  SamplerWrap = wrap;
  if (DeviceCreated) Device->SetSamplerWrap(wrap);
}

void CRender::ForgetTexture() {
  Flush(true);
  CurrentTexture = nullptr;
}

void CRender::DrawLine(float width, float x1, float y1, float x2, float y2, uint32_t color) {
  if (!DeviceCreated) return;
  SetRenderMode(0);
  if (CurrentBlend != BlendMode_Normal) SetBlendMode(BlendMode_Normal);

  const float dx = x2 - x1;
  const float dy = y2 - y1;
  Vector side;
  if (dx == 0.0f) {
    side = Vector(dy > 0.0f ? 1.0f : -1.0f, 0.0f, 0.0f);
  } else if (dy == 0.0f) {
    side = Vector(0.0f, dx > 0.0f ? -1.0f : 1.0f, 0.0f);
  } else if (dy < 0.0f) {
    side = Vector(-1.0f, dx / dy, 0.0f);
  } else {
    side = Vector(1.0f, -dx / dy, 0.0f);
  }
  side.Normalize();
  side = side * width;

  const Vector corners[4] = {Vector(x1 - side.x, y1 - side.y), Vector(x1 + side.x, y1 + side.y),
                             Vector(x2 - side.x, y2 - side.y), Vector(x2 + side.x, y2 + side.y)};
  const float uvs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int k = 0; k < 4; ++k) {
    Vertex& vertex = LineMesh.Vertices[k];
    vertex.x = corners[k].x;
    vertex.y = corners[k].y;
    vertex.z = 0.0f;
    vertex.color = color;
    vertex.u = uvs[k][0];
    vertex.v = uvs[k][1];
  }
  LineMesh.Changed = true;
  AddMesh(nullptr, LineMesh);
}

bool CRender::PrepareVideoTexture(TextureRecord* record, int width, int height) {
  if (!DeviceCreated || record == nullptr) return false;
  platform::ITexture* texture = record->Texture;
  if (texture != nullptr && texture->GetWidth() == width && texture->GetHeight() == height) return true;
  if (texture != nullptr) {
    // The gathered batch may still draw the old texture.
    if (texture == CurrentTexture) ForgetTexture();
    Device->ReleaseTexture(texture);
    record->Texture = nullptr;
  }
  record->Texture = Device->CreateTexture(width, height);
  if (record->Texture == nullptr) {
    PrintError("Cannot create a video texture of %d x %d", width, height);
    return false;
  }
  record->Size = Vector(static_cast<float>(width), static_cast<float>(height), 0.0f);
  return true;
}

void CRender::UpdateTextureFromPixels(const FramePixels& frame, TextureRecord* record) {
  if (!DeviceCreated || record == nullptr) return;
  if (!FrameFits(frame)) {
    PrintError("A video picture of %d x %d at %d bytes per pixel does not fit its %zu bytes", frame.Width,
               frame.Height, frame.BytesPerPixel, frame.Size);
    return;
  }
  if (!PrepareVideoTexture(record, frame.Width, frame.Height)) return;
  uint8_t* out = record->Texture->Lock();
  if (out == nullptr) return;
  const int bpp = frame.BytesPerPixel;
  // Every alpha ANDed together: 255 when the picture is wholly opaque.
  uint8_t alphas = 255;
  for (int y = 0; y < frame.Height; ++y) {
    const uint8_t* in = frame.Data + static_cast<size_t>(y) * frame.Stride;
    for (int x = 0; x < frame.Width; ++x, in += bpp, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = bpp == 4 ? in[3] : 255;
      alphas &= out[3];
    }
  }
  if (alphas == 255) record->Texture->MarkFullyOpaque();
  record->Texture->Unlock();
}

void CRender::UpdateTextureFromVideoFrame(const FramePixels& frame, TextureRecord* record) {
  if (!DeviceCreated || record == nullptr) return;
  // The colour is the left half, the alpha the right half: the texture is half as wide.
  const int width = frame.Width / 2;
  if (width <= 0 || !FrameFits(frame)) {
    PrintError("A video picture of %d x %d at %d bytes per pixel does not fit its %zu bytes", frame.Width,
               frame.Height, frame.BytesPerPixel, frame.Size);
    return;
  }
  if (!PrepareVideoTexture(record, width, frame.Height)) return;
  uint8_t* out = record->Texture->Lock();
  if (out == nullptr) return;
  const int bpp = frame.BytesPerPixel;
  const size_t alphaOffset = static_cast<size_t>(width) * bpp;
  uint8_t alphas = 255;
  for (int y = 0; y < frame.Height; ++y) {
    const uint8_t* in = frame.Data + static_cast<size_t>(y) * frame.Stride;
    for (int x = 0; x < width; ++x, in += bpp, out += 4) {
      out[0] = in[2];
      out[1] = in[1];
      out[2] = in[0];
      out[3] = in[alphaOffset];
      alphas &= out[3];
    }
  }
  if (alphas == 255) record->Texture->MarkFullyOpaque();
  record->Texture->Unlock();
}

void CRender::ReleaseVideoTexture(TextureRecord* record) {
  if (record == nullptr || record->Texture == nullptr) return;
  if (record->Texture == CurrentTexture) ForgetTexture();
  if (Device) Device->ReleaseTexture(record->Texture);
  record->Texture = nullptr;
  record->Size = Vector();
}

AlphaMask CRender::GetAlphaMask(TextureRecord* record, int x1, int y1, int x2, int y2) const {
  MakeTextureIfPending(record);
  return ZEP::GetAlphaMask(record != nullptr ? record->Texture : nullptr, x1, y1, x2, y2);
}

void CRender::BeginStencilMask() {
  if (!DeviceCreated) return;
  ForgetTexture();
  Mask = MaskPhase::Marking;
  Device->SetStencilEnabled(true);
  Device->ClearStencil();
  Device->SetStencil(StencilCompare::Never, 2, StencilOperation::Replace, StencilOperation::Keep);
}

void CRender::ApplyStencilMask() {
  if (!DeviceCreated) return;
  ForgetTexture();
  Mask = MaskPhase::Masking;
  Device->SetStencil(StencilCompare::Less, 1, StencilOperation::Replace, StencilOperation::Keep);
}

void CRender::EndStencilMask() {
  if (!DeviceCreated) return;
  ForgetTexture();
  Mask = MaskPhase::Off;
  Device->SetStencilEnabled(false);
}

void BeginStencilMask() {
  if (CRender* renderer = ActiveRenderer()) renderer->BeginStencilMask();
}

void ApplyStencilMask() {
  if (CRender* renderer = ActiveRenderer()) renderer->ApplyStencilMask();
}

void EndStencilMask() {
  if (CRender* renderer = ActiveRenderer()) renderer->EndStencilMask();
}

void MarkScreenMask() {
  if (g_Application == nullptr) return;
  BeginStencilMask();
  DrawTransformedQuad(g_Application->ScreenQuad, Transform(), GetScreenSize());
  ApplyStencilMask();
}

void DrawTransformedQuad(CMesh& mesh, const Transform& transform, const Vector& size) {
  CRender* renderer = ActiveRenderer();
  if (renderer == nullptr || mesh.Vertices.size() < 4) return;
  const Vector p = transform.GetWorldTransform().Position;
  const float halfW = size.x / 2.0f;
  const float halfH = size.y / 2.0f;
  const float xs[4] = {p.x - halfW, p.x + halfW, p.x - halfW, p.x + halfW};
  const float ys[4] = {p.y - halfH, p.y - halfH, p.y + halfH, p.y + halfH};
  for (int k = 0; k < 4; ++k) {
    mesh.Vertices[k].x = xs[k];
    mesh.Vertices[k].y = ys[k];
  }
  mesh.Changed = true;
  TextureRecord* fallback = g_Application->TextureManager ? g_Application->TextureManager->GetFallbackTexture() : nullptr;
  renderer->AddMesh(fallback, mesh);
}

}  // namespace ZEP
