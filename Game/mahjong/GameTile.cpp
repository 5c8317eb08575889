/*
 * Builds the game tile's highlights and flags, and turns its mouse events into calls on the
 * current mahjong scene. Setup has to run first: it makes the parts and installs OnClick as the
 * event callback. A click goes through OnClick to the scene's tile click, or to its blocked-tile
 * click. OnMouseMove keeps the scene's hover tile and each tile's hover highlight in step, so only
 * one tile shows it. Shaking is written only by OnClick, Setup and SetShaking.
 */
#include "mahjong/GameTile.h"

#include "ZEP/Color.h"
#include "ZEP/HotSpot.h"
#include "ZEP/Render.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"

using namespace ZEP::veldra;

CGameTile* CreateGameTile() { return ui::CreateWidget<CGameTile>(); }

void CGameTile::Setup(int tileSet) {
  CreateParts(tileSet);
  HomePosition = ZEP::Vector();
  // The lambda captures this, so the callback acts on the widget it was installed on.
  SetEventCallback([this](ui::CBaseWidget* widget, ui::CBaseWidget_EventType type, ui::CBaseWidget_EventData data) {
    return OnClick(widget, type, data);
  });
  SetAnchor(ZEP::HS_UL);

  // The highlights are added after CreateParts, so they draw over the base parts. A highlight that
  // could not be made is left null, and every later use checks for that.
  SelectionHighlight = ui::CreateWidget<ui::CImageWidget>();
  if (SelectionHighlight) {
    SelectionHighlight->SetTexture(GetPicturePath(tileSet, "active_light.png"));
    SelectionHighlight->SetVisible(false);
    AddChild(SelectionHighlight);
  }
  HoverHighlight = ui::CreateWidget<ui::CImageWidget>();
  if (HoverHighlight) {
    HoverHighlight->SetTexture(GetPicturePath(tileSet, "bone_normal.png"));
    HoverHighlight->SetBlendMode(ZEP::BlendMode_Add);
    HoverHighlight->OnBlendChanged();
    // The colour is read back after the blend change and only its alpha is replaced, so the other
    // channels stay as the widget has them.
    ZEP::Color color = HoverHighlight->GetOwnColor();
    color.SetA(kHoverAlpha);
    HoverHighlight->SetColor(color);
    HoverHighlight->SetVisible(false);
    AddChild(HoverHighlight);
  }

  OutOfPlay = false;
  Removed = false;
  Selected = false;
  Shaking = false;
  Id = -1;
  Cell = BoardCell();
  SetCatchTouch(true);
  SetScaleF(kScale, kScale, kScale);
}

void CGameTile::SetSelected(bool selected) {
  Selected = selected;
  if (SelectionHighlight) SelectionHighlight->SetVisible(selected);
}

void CGameTile::ShowHover(bool shown) {
  if (HoverHighlight) HoverHighlight->SetVisible(shown);
}

bool CGameTile::IsHoverShown() const { return HoverHighlight && HoverHighlight->IsVisible(); }

ui::ReturnCodes CGameTile::OnClick(ui::CBaseWidget*, ui::CBaseWidget_EventType type, ui::CBaseWidget_EventData) {
  // Only a release inside the tile counts as a click. Other events return Ok so that dispatch goes
  // on.
  if (type != ui::CBaseWidget_EventType_MouseUpInside) return ui::ReturnCodes_Ok;
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (scene == nullptr) return ui::ReturnCodes_Handled;
  if (IsBlocked()) {
    // A second click while the shake runs is swallowed, so the scene is not asked to start another
    // shake on the same tile.
    if (!Shaking) {
      Shaking = true;
      scene->OnBlockedTileClick(this);
    }
  } else {
    scene->OnTileClick(this);
  }
  return ui::ReturnCodes_Handled;
}

ui::ReturnCodes CGameTile::OnMouseMove(const ZEP::Vector& position) {
  const ui::ReturnCodes result = CBaseTile::OnMouseMove(position);
  // A result above Skipped from the base tile ends the move here. So does a blocked tile, which
  // never takes the hover.
  if (result > ui::ReturnCodes_Skipped || IsBlocked()) return result;
  CSceneMahjong* scene = CSceneMahjong::GetCurrent();
  if (IsPointInside(position)) {
    if (scene) {
      // The old hover tile's highlight is hidden before this tile takes its place.
      CGameTile* previous = scene->GetHoverTile();
      if (previous && previous != this) previous->ShowHover(false);
      scene->SetHoverTile(this);
    }
    ShowHover(true);
    return ui::ReturnCodes_Handled;
  }
  if (IsHoverShown()) ShowHover(false);
  // The scene's hover tile is cleared only while it is still this tile, so a tile the pointer has
  // already moved onto keeps it.
  if (scene && scene->GetHoverTile() == this) scene->SetHoverTile(nullptr);
  return result;
}
