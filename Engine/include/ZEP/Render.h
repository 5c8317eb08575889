#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ZEP/Mesh.h"

namespace ZEP {
namespace platform { class IDevice; class ITexture; }
struct TextureRecord;
struct Transform;
struct Vector;

// Widget blending as named in layouts. The names do not describe the formulas: content is made
// against these factor pairs (operation add):
//   Add     source alpha               one
//   Mod     inverse destination colour one
//   Screen  destination colour         one
//   Normal  source alpha               inverse source alpha
enum BlendMode : int { BlendMode_Add = 0, BlendMode_Mod = 1, BlendMode_Screen = 2, BlendMode_Normal = 3 };

// "add", "mod" and "screen" (exact, lower case); any other name is Normal.
BlendMode ParseBlendMode(const std::string& name);

// A 4 x 4 matrix of rows, points multiplied as rows on the left.
struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
};

// A decoded video picture: rows `Stride` bytes apart, `BytesPerPixel` bytes per pixel in the order
// red, green, blue (alpha), and `Size` bytes readable at `Data`. Its own width and height decide
// the texture's size, whatever size the widget showing it has.
struct FramePixels {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
  int Width = 0;
  int Height = 0;
  int Stride = 0;
  int BytesPerPixel = 3;
};

// Opaque flags of a rectangle of a texture, Columns x Rows, kept column by column.
struct AlphaMask {
  int Columns = 0;
  int Rows = 0;
  std::vector<uint8_t> Flags;

  // Flag of column x, row y; false outside the grid.
  bool IsOpaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= Columns || y >= Rows) return false;
    return Flags[static_cast<size_t>(x) * Rows + y] != 0;
  }
};

// The grid of (x2 - x1 + 1) columns by (y2 - y1 + 1) rows whose flag [x - x1][y - y1] is set for x
// from x1 below x2 and y from y1 below y2 where the texture's pixel (x, y) has a non-zero alpha.
// Pixels outside the texture (also at negative coordinates) count as transparent, so the last
// column and row are always clear. Asks the texture (ITexture::IsOpaque), which answers after its
// CPU pixels are gone too; an empty grid when x2 < x1 or y2 < y1, and all clear without a texture.
AlphaMask GetAlphaMask(const platform::ITexture* texture, int x1, int y1, int x2, int y2);

// The engine's only drawing path. Meshes are appended to one batch that is drawn with a single
// indexed draw whenever the texture, the blend mode or the stencil operation changes, a line
// needs normal blending, the arrays would overflow, or the frame ends.
//
// What is drawn costs no more than it must. A batch of normal blending whose meshes are all
// opaque (every vertex colour at alpha 255, every texel they sample at alpha 255) is drawn with
// blending off, which gives the same pixels; that never splits a batch. After a frame whose first
// batch to show opened with an opaque rectangle over the whole back buffer, the clear to black
// waits for the first batch that shows and is left out when that batch opens with such a
// rectangle again, which then hides whatever was there.
class CRender {
 public:
  // A batch holds fewer than this many vertices and fewer than this many indices.
  static constexpr int MaxBatchVertices = 60000;
  static constexpr int MaxBatchIndices = 60000;

  CRender();
  virtual ~CRender();

  // Kind 0 is the 2D state set; -1 only forgets the cached kind so that the next flush sets it
  // again. Setting another kind than the cached one first draws the gathered batch.
  virtual void SetRenderMode(int kind);
  // Draws the gathered batch, unless the developer batch limit hides it. `relock` says that more
  // meshes follow in this frame.
  virtual void Flush(bool relock);

  // Creates the device object (the OpenGL device unless one was installed) and the device.
  void CreateDirect3D();
  // Creates the device or resets it, announced by the render-change hook with 0 before and 1 after.
  // Sets the projection and the 2D state set, so that the first batch after it is drawn with them.
  void CreateDevice();
  // Recreates a lost device when it can be used again.
  void CheckDevice();
  // Clears the depth and stencil, starts the frame's counters and clears to opaque black, at once
  // or, after a frame covered by an opaque picture, before the first batch that shows.
  void BeginFrame();
  // Flushes and presents.
  void EndFrame();

  // Appends a mesh drawn with the record's texture (none for a null record or a record without a
  // texture: the vertex colours alone). Holds g_RenderMutex. A mesh of MaxBatchVertices vertices or
  // MaxBatchIndices indices or more never fits a batch and is refused with an error.
  void AddMesh(TextureRecord* record, CMesh& mesh);
  void SetBlendMode(BlendMode mode);
  BlendMode GetBlendMode() const { return CurrentBlend; }
  // Normal blending set at once, whatever the current mode, after drawing the gathered batch.
  void SetNormalBlend();
  // Sampler addressing of the batch texture: wrap (true) or clamp. A change draws the gathered
  // batch first. The 2D state set goes back to clamp.
  void SetWrap(bool wrap);
  bool GetWrap() const { return SamplerWrap; }
  // Draws the gathered batch and forgets its texture, so the next mesh starts a new batch.
  void ForgetTexture();
  // A segment drawn as an untextured quad twice `width` thick, with normal blending.
  void DrawLine(float width, float x1, float y1, float x2, float y2, uint32_t color);

  // Fill a texture from a video picture, (re)creating the record's texture when it has none or its
  // size differs. UpdateTextureFromPixels takes the picture as it is (3 or 4 bytes per pixel, alpha
  // 255 with 3); UpdateTextureFromVideoFrame takes a picture whose left half is the colour and right
  // half a grey alpha, so the texture is half the picture's width. A picture whose rows do not fit
  // in its bytes is refused with an error.
  void UpdateTextureFromPixels(const FramePixels& frame, TextureRecord* record);
  void UpdateTextureFromVideoFrame(const FramePixels& frame, TextureRecord* record);
  // Gives a video texture back to the device (the gathered batch is drawn first when it uses it)
  // and empties the record.
  void ReleaseVideoTexture(TextureRecord* record);
  // The alpha mask of the record's texture, made first when its picture waits for its first draw.
  AlphaMask GetAlphaMask(TextureRecord* record, int x1, int y1, int x2, int y2) const;

  // world x view x projection in design units, as a shader would take it (the device adds the
  // pixel-centre shift itself).
  const Matrix4& GetTransformMatrix() const { return WorldViewProjection; }
  // Batches drawn and triangles added in the current (or last) frame, for the statistics overlay.
  int GetDrawCallCount() const { return FrameBatches; }
  int GetTriangleCount() const { return FrameTriangles; }

  // The stencil mask (see the free functions of that name below).
  void BeginStencilMask();
  void ApplyStencilMask();
  void EndStencilMask();

  // Tests install a fake device before CreateDirect3D.
  void SetDevice(std::unique_ptr<platform::IDevice> device);
  platform::IDevice* GetDevice() const { return Device.get(); }
  bool HasDevice() const { return DeviceCreated; }
  // The configuration flag "cheats" as read at the end of the last device creation or reset.
  bool DeveloperFlag = false;

 private:
  // What the stencil does to the batches drawn now: nothing, marking the mask's area (nothing is
  // shown), or keeping what is drawn inside that area.
  enum class MaskPhase { Off, Marking, Masking };

  void ApplyPreset();
  void SetProjection();
  bool PrepareVideoTexture(TextureRecord* record, int width, int height);
  // Empties the batch.
  void ResetBatch();
  // Whether the mesh, drawn with that texture in the current blend mode and addressing, hides
  // what lies beneath it: normal blending, alpha 255 in every vertex colour and in every texel
  // that the linear filter reads for it.
  bool IsOpaqueMesh(const platform::ITexture* texture, const CMesh& mesh) const;

  std::unique_ptr<platform::IDevice> Device;
  bool DeviceCreated = false;
  int BackBufferWidth = 0;
  int BackBufferHeight = 0;

  // The batch arrays grow to the largest batch drawn so far (never past MaxBatchVertices and
  // MaxBatchIndices) and are kept for the renderer's life: most screens fill a small part of them.
  std::vector<Vertex> BatchVertices;
  std::vector<uint16_t> BatchIndices;
  CMesh LineMesh;
  Matrix4 WorldViewProjection;

  platform::ITexture* CurrentTexture = nullptr;
  BlendMode CurrentBlend = BlendMode_Normal;
  int RenderModeCache = -1;
  bool SamplerWrap = false;
  // Whether the device blends now: the 2D state set switches it on.
  bool DeviceBlending = true;
  MaskPhase Mask = MaskPhase::Off;
  // Every mesh of the batch is opaque, so the batch draws without blending.
  bool BatchOpaque = true;

  int VertexCount = 0;
  int IndexCount = 0;
  int TriangleCount = 0;
  uint16_t VertexBase = 0;
  int FrameBatches = 0;
  int FrameTriangles = 0;
};

// Stencil mask on the application's renderer, used around every frame and by list views.
// Begin: what is drawn next stays invisible and marks the stencil. Apply: from then on only
// pixels inside the marked area are drawn. End: no more masking.
void BeginStencilMask();
void ApplyStencilMask();
void EndStencilMask();
// Starts the frame's mask over the logical screen (the window in design units, its height capped
// at the base design height): Begin, the application's screen quad, Apply. The frame loop draws
// the widget tree inside it; a list view marks it again after its own clipping.
void MarkScreenMask();
// Draws the mesh's four vertices as a rectangle of that size centred on the transform's world
// position (its scale and rotation are not used), with the fallback texture.
void DrawTransformedQuad(CMesh& mesh, const Transform& transform, const Vector& size);

}  // namespace ZEP
