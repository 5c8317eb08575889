// The nine pieces of a nine-slice frame: four corners shown at the picture's own scale, four
// edges stretched along the frame's sides and the centre stretched over the rest. A frame is
// never smaller than its picture.
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

struct PieceKind {
  int Tag;
  int HotSpot;  // also the anchor: each piece is placed from the matching point of the holder
};

// In the order the pieces are added to the holder.
const PieceKind kPieces[9] = {
    {NineSliceTag_UpperLeft, HS_UL}, {NineSliceTag_Top, HS_UL},    {NineSliceTag_UpperRight, HS_UR},
    {NineSliceTag_Left, HS_UL},      {NineSliceTag_Centre, HS_UL}, {NineSliceTag_Right, HS_UR},
    {NineSliceTag_LowerLeft, HS_DL}, {NineSliceTag_Bottom, HS_DL}, {NineSliceTag_LowerRight, HS_DR},
};

enum PieceIndex { UpperLeft, Top, UpperRight, Left, Centre, Right, LowerLeft, Bottom, LowerRight };

void Place(CImageWidget* piece, const UVRect& uv, float width, float height, float x, float y) {
  if (piece == nullptr) return;
  piece->SetUVRect(uv);
  piece->SetSize(Vector(width, height, 0.0f));
  piece->SetPosition(Vector(x, y, 0.0f));
}

void Show(CImageWidget* piece, bool shown) {
  if (piece != nullptr) piece->SetVisible(shown);
}

}  // namespace

void CImageWidget::CreateNineSlicePieces(CBaseWidget* holder) {
  for (const PieceKind& kind : kPieces) {
    CImageWidget* piece = CreateWidget<CImageWidget>();
    if (piece == nullptr) continue;
    piece->SetTag(kind.Tag);
    piece->SetAnchor(kind.HotSpot);
    piece->SetHotSpot(kind.HotSpot);
    holder->AddChild(piece);
  }
}

void CImageWidget::RebuildNineSlice() {
  if (RebuildingNineSlice || !IsScale9() || Texture == nullptr) return;
  CBaseWidget* holder = EnsureNineSliceHolder();
  if (holder == nullptr) return;
  const Vector textureSize = GetTextureSize();
  const float tw = textureSize.x;
  const float th = textureSize.y;
  if (tw <= 0.0f || th <= 0.0f) return;
  RebuildingNineSlice = true;

  // Made once per image; later layouts only move and resize them.
  if (holder->GetChildren().empty() && holder->GetPendingChildren().empty()) {
    holder->SetSize(Size);
    CreateNineSlicePieces(holder);
  }
  CImageWidget* pieces[9];
  for (int k = 0; k < 9; ++k) {
    pieces[k] = dynamic_cast<CImageWidget*>(holder->GetChildByTag(kPieces[k].Tag, false));
    if (pieces[k] != nullptr) pieces[k]->SetTextureResource(Texture);
  }

  // The source rect and the picture's size in pixels.
  float left, top, right, bottom, pw, ph;
  if (Frame != nullptr) {
    left = Frame->UV.Left;
    top = Frame->UV.Top;
    right = Frame->UV.Right;
    bottom = Frame->UV.Bottom;
    pw = (right - left) * tw;
    ph = (bottom - top) * th;
  } else {
    left = 0.5f / tw;
    top = 0.5f / th;
    right = 1.0f - 0.5f / tw;
    bottom = 1.0f - 0.5f / th;
    pw = tw;
    ph = th;
  }
  const float um = left + (right - left) / 2.0f;
  const float vm = top + (bottom - top) / 2.0f;
  const float texelU = 1.0f / tw;
  const float texelV = 1.0f / th;

  // Edges are shown only along a side longer than the picture; a shorter side grows back.
  float width = Size.x;
  float height = Size.y;
  const bool across = pw < width;
  const bool down = ph < height;
  if (!across) width = pw;
  if (!down) height = ph;
  if (width != Size.x || height != Size.y) SetSize(Vector(width, height, Size.z));

  const float cw = across ? pw / 2.0f - 1.0f : pw / 2.0f;
  const float ch = down ? ph / 2.0f - 1.0f : ph / 2.0f;
  const float edgeWidth = width - pw + 1.0f;
  const float edgeHeight = height - ph + 1.0f;

  Place(pieces[UpperLeft], UVRect{left, top, um - texelU, vm - texelV}, cw, ch, 0.0f, 0.0f);
  Place(pieces[UpperRight], UVRect{um, top, right, vm - texelV}, pw / 2.0f, ch, 0.0f, 0.0f);
  Place(pieces[LowerLeft], UVRect{left, vm, um - texelU, bottom}, cw, ph / 2.0f, 0.0f, 0.0f);
  Place(pieces[LowerRight], UVRect{um, vm, right, bottom}, pw / 2.0f, ph / 2.0f, 0.0f, 0.0f);

  Show(pieces[Top], across);
  Show(pieces[Bottom], across);
  if (across) {
    Place(pieces[Top], UVRect{um - texelU, top, um, vm - texelV}, edgeWidth, ph / 2.0f - 1.0f, pw / 2.0f - 1.0f,
          0.0f);
    Place(pieces[Bottom], UVRect{um - texelU, vm, um, bottom}, edgeWidth, ph / 2.0f, pw / 2.0f - 1.0f, 0.0f);
  }
  Show(pieces[Left], down);
  Show(pieces[Right], down);
  if (down) {
    Place(pieces[Left], UVRect{left, vm - texelV, um - texelU, vm}, cw, edgeHeight, 0.0f, ph / 2.0f - 1.0f);
    Place(pieces[Right], UVRect{um, vm - texelV, right, vm}, pw / 2.0f, edgeHeight, 0.0f, ph / 2.0f - 1.0f);
  }
  Show(pieces[Centre], across || down);
  if (across || down) {
    // Across a side no longer than the picture the centre still bridges the two corners.
    const float centreWidth = across ? edgeWidth : edgeWidth + 1.0f;
    Place(pieces[Centre], UVRect{um - texelU, vm - texelV, um, vm}, centreWidth, edgeHeight, pw / 2.0f - 1.0f,
          ph / 2.0f - 1.0f);
  }

  holder->SetSize(Size);
  RebuildingNineSlice = false;
}

}  // namespace ZEP::veldra::ui
