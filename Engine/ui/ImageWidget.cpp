#include "ZEP/ui/ImageWidget.h"

#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

CImageWidget::~CImageWidget() { ReleaseTexture(); }

void CImageWidget::Init() {
  MeshDirty = false;
  Mesh.Allocate(4, 6);
  VisibleX = 1.0f;
  VisibleY = 1.0f;
  UV = UVRect{0.0f, 0.0f, 1.0f, 1.0f};
  Texture = nullptr;
  Frame = nullptr;
  Effect = nullptr;
  Tiled = false;
  WrapTexture = false;
  AlphaTestReady = false;
}

CBaseWidget* CImageWidget::EnsureNineSliceHolder() {
  if (CBaseWidget* holder = GetNineSliceHolder()) return holder;
  CBaseWidget* holder = CreateWidget<CBaseWidget>();
  if (holder == nullptr) return nullptr;
  holder->SetLayer(kNineSliceHolderLayer);
  AddChild(holder);
  NineSliceHolder = holder;
  NineSliceHolderSerial = holder->GetSerial();
  return holder;
}

CBaseWidget* CImageWidget::GetNineSliceHolder() const {
  // The holder is an ordinary child: code that empties this widget's children destroys it.
  if (NineSliceHolder == nullptr || !CBaseWidget::Exists(NineSliceHolder, NineSliceHolderSerial)) return nullptr;
  if (NineSliceHolder->IsDestroyed()) return nullptr;
  return NineSliceHolder;
}

Vector CImageWidget::GetContentSize() const {
  if (Frame == nullptr) return Size;
  const Vector whole = IsScale9() ? Size : Frame->FullSize;
  return Vector(whole.x * VisibleX, whole.y * VisibleY, 0.0f);
}

void CImageWidget::OnPositionChanged() { FlagMeshDirty(); }
void CImageWidget::OnRotationChanged() { FlagMeshDirty(); }
void CImageWidget::OnScaleChanged() { FlagMeshDirty(); }
void CImageWidget::OnColorChanged() { FlagMeshDirty(); }
void CImageWidget::OnParentTransformChanged() { FlagMeshDirty(); }

void CImageWidget::OnSizeChanged() {
  FlagMeshDirty();
  QuadSize = Size;
  RebuildNineSlice();
}

void CImageWidget::OnHotSpotChanged() {
  FlagMeshDirty();
  if (Frame != nullptr) TrimOffset = Vector(Frame->Offset.x, Frame->Offset.y, 0.0f);
}

void CImageWidget::SetScale9(bool value) {
  CBaseWidget::SetScale9(value);
  if (value) {
    EnsureNineSliceHolder();
    RebuildNineSlice();
  }
  // The holder is shown exactly while nine-slice scaling is on.
  if (CBaseWidget* holder = GetNineSliceHolder()) holder->SetVisible(value);
  FlagMeshDirty();
}

CImageEffect* CImageWidget::GetEffect() const { return Effect; }
void CImageWidget::SetEffect(CImageEffect* effect) { Effect = effect; }
bool CImageWidget::IsMeshDirty() const { return MeshDirty; }

void CImageWidget::SetMeshDirty(bool dirty) {
  if (dirty) {
    FlagMeshDirty();
  } else {
    MeshDirty = false;
  }
}

bool CImageWidget::PictureState::operator==(const PictureState& other) const {
  for (int k = 0; k < 4; ++k)
    if (!(Corners[k] == other.Corners[k])) return false;
  return Resource == other.Resource && Record == other.Record && UV.Left == other.UV.Left && UV.Top == other.UV.Top &&
         UV.Right == other.UV.Right && UV.Bottom == other.UV.Bottom && QuadSize == other.QuadSize &&
         TrimOffset == other.TrimOffset && Tiled == other.Tiled && Wrap == other.Wrap && Scale9 == other.Scale9;
}

CImageWidget::PictureState CImageWidget::CurrentPicture() const {
  PictureState state;
  state.Resource = Texture;
  state.Record = Texture != nullptr ? Texture->Texture : nullptr;
  state.UV = UV;
  state.QuadSize = QuadSize;
  state.TrimOffset = TrimOffset;
  for (int k = 0; k < 4; ++k) state.Corners[k] = Mesh.CornerOffsets[k];
  state.Tiled = Tiled;
  state.Wrap = WrapTexture;
  state.Scale9 = IsScale9();
  return state;
}

void CImageWidget::FlagMeshDirty() {
  MeshDirty = true;
  if (PictureEdits > 0) return;
  const PictureState now = CurrentPicture();
  if (now == NotedPicture) return;
  NotedPicture = now;
  if (CanShow()) MarkFrameChanged();
}

void CImageWidget::SetUVRect(const UVRect& uv) {
  UV = uv;
  FlagMeshDirty();
}

void CImageWidget::SetCornerOffset(int corner, const Vector& offset) {
  if (corner < 0 || corner > 3) return;
  Mesh.CornerOffsets[corner] = offset;
  FlagMeshDirty();
}

Vector CImageWidget::GetCornerOffset(int corner) const {
  if (corner < 0 || corner > 3) return Vector();
  return Mesh.CornerOffsets[corner];
}

void CImageWidget::ReleaseTexture() {
  if (Texture != nullptr) {
    Texture->Release();
    Texture = nullptr;
  }
  // The mask belongs to the picture that goes; a hit test builds the next picture's anew.
  Mask.reset();
  MaskWidth = 0;
  MaskHeight = 0;
}

Vector CImageWidget::GetTextureSize() const {
  if (Texture == nullptr) return Vector();
  if (Texture->Texture != nullptr) return Vector(Texture->Texture->Size.x, Texture->Texture->Size.y, 0.0f);
  return Vector(static_cast<float>(Texture->Width), static_cast<float>(Texture->Height), 0.0f);
}

void CImageWidget::SetTexture(const std::string& name) {
  PictureEdit edit(*this);
  // Copied first: the name may be this widget's own stored name.
  if (&name != &TextureName) TextureName = name;
  const std::string requested = TextureName;
  ReleaseTexture();
  if (g_Application == nullptr) return;
  CGameApplication& app = *g_Application;

  const std::string path = app.ResourcesMap.GetRealPath(app.Localization.ApplyLocale(requested));
  auto found = app.Atlases.find(path);
  if (found != app.Atlases.end() && found->second != nullptr) {
    const AtlasImage* frame = found->second;
    Frame = frame;
    Texture = app.Resources.GetTexture(app.ResourcesMap.GetRealPath(frame->TexturePath));
    UV = frame->UV;
    FromAtlas = true;
    TrimOffset = Vector(frame->Offset.x, frame->Offset.y, 0.0f);
    // The widget has the untrimmed size; the quad covers the packed pixels only.
    SetSize(Vector(frame->FullSize.x, frame->FullSize.y, Size.z));
    QuadSize = Vector(frame->Size.x, frame->Size.y, 0.0f);
  } else {
    Frame = nullptr;
    TrimOffset = Vector();
    CTextureResource* texture = nullptr;
    if (CResourceManager::GetResourceType(path) == ResourceType_Texture) {
      texture = app.Resources.GetTexture(path);
    } else if (CResourceManager::GetResourceType(path) == ResourceType_Unknown) {
      // The cache reports the unregistered extension itself and keeps nothing.
      app.Resources.GetResource(path);
    } else {
      PrintError("%s is not a picture", path.c_str());
    }
    if (texture != nullptr) {
      Texture = texture;
      FromAtlas = false;
      const Vector resourceSize(static_cast<float>(texture->Width), static_cast<float>(texture->Height), 0.0f);
      const Vector textureSize = GetTextureSize();
      Vector size = resourceSize;
      if (textureSize.x == resourceSize.x && textureSize.y == resourceSize.y) {
        UV = UVRect{0.0f, 0.0f, 1.0f, 1.0f};
      } else {
        // A device texture padded beyond the picture (never made by this device layer).
        UV = UVRect{0.0f, 0.0f, textureSize.x / resourceSize.x, textureSize.y / resourceSize.y};
        size = textureSize;
      }
      SetSize(Vector(size.x, size.y, Size.z));
    } else {
      SetTextureResource(GetDefaultTextureResource());
    }
  }
  RebuildNineSlice();
  FlagMeshDirty();
}

void CImageWidget::SetTextureResource(CTextureResource* texture) {
  // The reference held so far is given back first, so that repeated calls (every nine-slice
  // layout, every glyph set-up) leave exactly one reference held.
  PictureEdit edit(*this);
  CTextureResource* keep = texture;
  if (keep != nullptr) ++keep->RefCount;  // taken before the release: it may be the same resource
  ReleaseTexture();
  FlagMeshDirty();
  if (keep == nullptr) return;
  Texture = keep;
  TextureName = keep->Path;
  FromAtlas = false;
  Frame = nullptr;
  TrimOffset = Vector();
  SetSize(Vector(static_cast<float>(keep->Width), static_cast<float>(keep->Height), Size.z));
  QuadSize = Size;
  RebuildNineSlice();
}

void CImageWidget::SetVisiblePart(float fx, float fy, bool fromBottom) {
  PictureEdit edit(*this);
  VisibleX = fx;
  VisibleY = fy;
  FlagMeshDirty();
  if (Frame != nullptr) {
    const UVRect& frame = Frame->UV;
    UV.Left = frame.Left;
    UV.Right = frame.Left + (frame.Right - frame.Left) * fx;
    const float h = (frame.Bottom - frame.Top) * fy;
    UV.Top = fromBottom ? frame.Bottom - h : frame.Top;
    UV.Bottom = fromBottom ? frame.Bottom : frame.Top + h;
    // The packed size, so that the quad matches the cut of the uv rect.
    SetSize(Vector(Frame->Size.x * fx, Frame->Size.y * fy, Size.z));
    return;
  }
  if (Texture == nullptr || Texture->Width <= 0 || Texture->Height <= 0) return;
  const float w = static_cast<float>(Texture->Width);
  const float h = static_cast<float>(Texture->Height);
  // Half a texel in from the cut edges, so that the neighbouring texels do not bleed in.
  UV.Left = 0.5f / w;
  UV.Right = fx - 0.5f / w;
  UV.Top = fromBottom ? 1.0f - fy + 0.5f / h : 0.5f / h;
  UV.Bottom = fromBottom ? 1.0f - 0.5f / h : fy - 0.5f / h;
  const Vector textureSize = GetTextureSize();
  SetSize(Vector(textureSize.x * fx, textureSize.y * fy, Size.z));
  QuadSize = Size;
}

void CImageWidget::ReadXmlAttributes(pugi::xml_node node) {
  const Vector layoutSize = Size;
  if (pugi::xml_attribute texture = node.attribute("texture")) {
    SetTexture(texture.value());
  } else if (!IsScale9() && Texture != nullptr) {
    // A node read over a template names no picture but has just had its placement, size
    // included, applied again: the template's picture keeps its own size, as a picture named
    // by the node would.
    if (Frame != nullptr) {
      SetSize(Vector(Frame->FullSize.x, Frame->FullSize.y, Size.z));
      QuadSize = Vector(Frame->Size.x, Frame->Size.y, 0.0f);
    } else {
      const Vector textureSize = GetTextureSize();
      SetSize(Vector(textureSize.x, textureSize.y, Size.z));
    }
  }
  if (IsScale9()) {
    SetSize(layoutSize);
    QuadSize = Size;
  }
  if (pugi::xml_attribute warp = node.attribute("mesh_warp")) {
    const std::vector<std::string> corners = SplitString(warp.value(), ';');
    for (size_t corner = 0; corner < corners.size() && corner < 4; ++corner) {
      const std::vector<std::string> values = SplitString(corners[corner], ',');
      // A piece that is not a pair leaves its corner as it was; a value that is no number is 0.
      if (values.size() != 2) continue;
      SetCornerOffset(static_cast<int>(corner),
                      Vector(ParseLayoutFloat(values[0].c_str()), ParseLayoutFloat(values[1].c_str()), 0.0f));
    }
  }
}

void CImageWidget::BuildQuad() {
  const float uv[4] = {UV.Left, UV.Top, UV.Right, UV.Bottom};
  const Vector textureSize = GetTextureSize();
  // Repeating needs a texture to divide by.
  const bool repeat = Tiled && textureSize.x > 0.0f && textureSize.y > 0.0f;
  Mesh.BuildSpriteQuad(uv, GetWorldTransform(), QuadSize.x, QuadSize.y, DisplayedColor, textureSize, repeat,
                       TrimOffset.x, TrimOffset.y);
}

ReturnCodes CImageWidget::Draw() {
  if (g_Application == nullptr) return ReturnCodes_Ok;
  CRender& renderer = g_Application->Renderer;
  renderer.SetBlendMode(static_cast<BlendMode>(GetBlendMode()));
  // The renderer draws what it gathered before it changes the addressing.
  if (WrapTexture != renderer.GetWrap()) renderer.SetWrap(WrapTexture);
  if (IsScale9()) return ReturnCodes_Ok;
  if (MeshDirty) {
    BuildQuad();
    MeshDirty = false;
  }
  // Without a texture the renderer draws the vertex colour alone. An effect, when one is set, is
  // not applied: the device has no shaders to bind it to.
  renderer.AddMesh(Texture != nullptr ? Texture->Texture : nullptr, Mesh);
  return ReturnCodes_Ok;
}

}  // namespace ZEP::veldra::ui
