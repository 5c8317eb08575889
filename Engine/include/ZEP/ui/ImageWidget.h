#pragma once
// The textured quad of the widget tree: a picture from an atlas frame or a texture file, whole or
// in part, stretched, nine-sliced or tiled, with optional corner warp and an alpha hit test.
// Layout type "image".
//
// Where the members are defined:
//   ImageWidget.cpp           picture choice, sizes, visible part, layout attributes, drawing
//   ImageWidgetNineSlice.cpp  the nine pieces of a nine-slice frame
//   ImageWidgetHitTest.cpp    the alpha mask and the hit test
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "ZEP/Atlas.h"
#include "ZEP/Mesh.h"
#include "ZEP/Render.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::ui {

// A shader pair a widget may be drawn with. The device has no effect support: nothing makes one,
// and a widget keeps the pointer it is given without using it.
struct CImageEffect;

// Tags of the nine pieces of a nine-slice frame; content must not use them.
enum NineSliceTag {
  NineSliceTag_UpperLeft = -20000,
  NineSliceTag_Top = -19999,
  NineSliceTag_UpperRight = -19998,
  NineSliceTag_Left = -19997,
  NineSliceTag_Centre = -19996,
  NineSliceTag_Right = -19995,
  NineSliceTag_LowerLeft = -19994,
  NineSliceTag_Bottom = -19993,
  NineSliceTag_LowerRight = -19992,
};

// Layer of the holder of the nine pieces, below every ordinary child.
constexpr int kNineSliceHolderLayer = -10000;

class CImageWidget : public CBaseWidget {
 public:
  CImageWidget() = default;
  // Gives back the reference held on the texture.
  ~CImageWidget() override;

  // A 4-vertex quad, the whole texture, nothing tiled or wrapped. The holder of the nine-slice
  // pieces becomes a child the first time nine-slice scaling is switched on: most images (every
  // glyph of a text, every piece of a frame) never use it and so carry no child of their own.
  void Init() override;
  // With an atlas frame: the untrimmed frame size (the widget size with nine-slice on) times the
  // visible fraction. Otherwise the widget size.
  Vector GetContentSize() const override;
  // The quad test; with the alpha test on, also the picture's opaque pixels.
  bool IsPointInside(const Vector& point) override;
  void OnPositionChanged() override;
  void OnRotationChanged() override;
  void OnScaleChanged() override;
  // The picture is stretched to the new size; a nine-slice frame is laid out again.
  void OnSizeChanged() override;
  void OnColorChanged() override;
  void OnHotSpotChanged() override;
  // "texture" (a picture name) and "mesh_warp" ("x,y;x,y;x,y;x,y": upper-left, upper-right,
  // lower-left, lower-right corner offsets). Without nine-slice on, the picture's size replaces
  // the layout's width and height, also when the picture came from a template; with it the
  // layout's size stays. Each attribute acts only when present, so a second reading of the same
  // widget (a node over a template) changes only what the node names.
  void ReadXmlAttributes(pugi::xml_node node) override;
  void OnParentTransformChanged() override;
  // Shows the nine pieces instead of the quad, laid out for the current size.
  void SetScale9(bool value) override;
  // Sets the blend mode and the sampler addressing, then adds the quad to the renderer's batch
  // (in the displayed colour alone without a texture). Nothing of its own with nine-slice on.
  ReturnCodes Draw() override;

  virtual CImageEffect* GetEffect() const;
  virtual void SetEffect(CImageEffect* effect);
  virtual bool IsMeshDirty() const;
  virtual void SetMeshDirty(bool dirty);

  // Takes a picture by name: "%LOCALE%" (the first one) becomes the locale, the edition map is
  // applied, then an atlas frame of that id wins over a file of that path. The widget takes the
  // picture's size. A name the cache cannot load as a picture shows the fallback texture.
  void SetTexture(const std::string& name);
  // Uses a loaded texture resource as a whole picture, taking its size; null clears the picture.
  // The widget holds one reference on it, and gives back the one it held before.
  void SetTextureResource(CTextureResource* texture);
  // Shows the left fx share of the picture and its top (fromBottom: bottom) fy share, each 0 to 1,
  // and sizes the widget to match.
  void SetVisiblePart(float fx, float fy, bool fromBottom);
  // The grid of opaque pixels of the current picture, built now (null without a texture). It is
  // dropped whenever the picture changes.
  const AlphaMask* BuildAlphaMask();

  // The hit test also consults the alpha mask while this is set. The mask is built on first need
  // and again after every change of picture, so the test always follows the current picture.
  void SetAlphaTestReady(bool ready) { AlphaTestReady = ready; }
  bool IsAlphaTestReady() const { return AlphaTestReady; }

  const std::string& GetTextureName() const { return TextureName; }
  CTextureResource* GetTexture() const { return Texture; }
  // The atlas frame the picture comes from, or null for a whole texture.
  const AtlasImage* GetAtlasFrame() const { return Frame; }
  bool IsFromAtlas() const { return FromAtlas; }
  // The part of the texture shown: left, top, right, bottom.
  const UVRect& GetUVRect() const { return UV; }
  void SetUVRect(const UVRect& uv);
  // Width and height of the drawn quad.
  const Vector& GetQuadSize() const { return QuadSize; }
  // Where the packed frame lies inside the untrimmed picture.
  const Vector& GetTrimOffset() const { return TrimOffset; }
  float GetVisibleFractionX() const { return VisibleX; }
  float GetVisibleFractionY() const { return VisibleY; }
  // Offsets added to the screen positions of the upper-left, upper-right, lower-left and
  // lower-right corners.
  void SetCornerOffset(int corner, const Vector& offset);
  Vector GetCornerOffset(int corner) const;
  const CMesh& GetMesh() const { return Mesh; }
  // The plain container (layer -10000) that holds the nine pieces, shown only with nine-slice on;
  // null before nine-slice scaling was first switched on, or when it has been destroyed from
  // outside.
  CBaseWidget* GetNineSliceHolder() const;

  // The texture repeats over the quad instead of being stretched.
  bool Tiled = false;
  // The texture is sampled with wrap addressing instead of clamping.
  bool WrapTexture = false;

 protected:
  // Gives back the texture reference (reporting a count already at 0) and drops the alpha mask
  // made from it.
  void ReleaseTexture();
  // The size of the device texture, or of the resource when it has no record.
  Vector GetTextureSize() const;
  // Builds the quad from the uv rect, the world transform, the quad size and the trim offset.
  void BuildQuad();
  // The quad is built again at the next draw; the frame is marked changed when the picture it is
  // built from (texture, uv rect, quad size, trim, corner offsets, tiling, addressing, nine-slice)
  // differs from the one noted last. Placement and colour are noted by the base widget.
  void FlagMeshDirty();
  // Lays the nine pieces out for the current size (ImageWidgetNineSlice.cpp).
  void RebuildNineSlice();
  // The holder, made and added as a child when there is none.
  CBaseWidget* EnsureNineSliceHolder();
  // The nine pieces made once, in tag order, under the holder.
  void CreateNineSlicePieces(CBaseWidget* holder);

  CImageEffect* Effect = nullptr;
  bool MeshDirty = false;
  bool AlphaTestReady = false;
  Vector QuadSize;
  std::string TextureName;
  CTextureResource* Texture = nullptr;
  const AtlasImage* Frame = nullptr;
  CBaseWidget* NineSliceHolder = nullptr;
  uint64_t NineSliceHolderSerial = 0;
  UVRect UV{0.0f, 0.0f, 1.0f, 1.0f};
  bool FromAtlas = false;
  bool RebuildingNineSlice = false;
  Vector TrimOffset;
  CMesh Mesh;
  std::unique_ptr<AlphaMask> Mask;
  int MaskWidth = 0;
  int MaskHeight = 0;
  float VisibleX = 1.0f;
  float VisibleY = 1.0f;

 private:
  // What the quad is drawn with besides its placement and colour.
  struct PictureState {
    const void* Resource = nullptr;
    const void* Record = nullptr;
    UVRect UV;
    Vector QuadSize;
    Vector TrimOffset;
    Vector Corners[4];
    bool Tiled = false;
    bool Wrap = false;
    bool Scale9 = false;
    bool operator==(const PictureState& other) const;
  };
  PictureState CurrentPicture() const;
  PictureState NotedPicture;
  // While a picture is being replaced its state passes through steps that are never drawn; it is
  // noted once, when the edit ends.
  class PictureEdit {
   public:
    explicit PictureEdit(CImageWidget& widget) : Widget(widget) { ++Widget.PictureEdits; }
    ~PictureEdit() {
      --Widget.PictureEdits;
      Widget.FlagMeshDirty();
    }
    PictureEdit(const PictureEdit&) = delete;
    PictureEdit& operator=(const PictureEdit&) = delete;

   private:
    CImageWidget& Widget;
  };
  int PictureEdits = 0;
};

}  // namespace ZEP::veldra::ui
