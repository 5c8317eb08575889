/*
 * Builds a tile's three child pictures, loads them from its tile set's folder and fades its
 * shadow. CreateParts must come first: it makes the bone, face and shadow widgets, then SetTileSet
 * loads their pictures, and the tile takes the bone's size. SetTileSet reloads the shadow, then
 * reapplies the kind and the suit, so every picture follows the set held. SetDarker runs its fade
 * in a child action queue kept in DimQueue until the fade's closing callback clears it.
 */
#include "mahjong/BaseTile.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/HotSpot.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/ui/WidgetRegistry.h"

using namespace ZEP::veldra;

namespace {

constexpr float kDimFadeTime = 0.35f;

}  // namespace

CBaseTile::~CBaseTile() = default;

std::string CBaseTile::GetPicturePath(int tileSet, const std::string& file) {
  return "images/game/tiles/" + std::to_string(tileSet) + "/" + file;
}

std::string CBaseTile::GetFaceFile(int suit) {
  if (IsMarkSuit(suit)) return "mark_" + std::to_string(suit - TileSuit_Single) + ".png";
  return std::to_string(suit) + ".png";
}

void CBaseTile::CreateParts(int tileSet) {
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  if (ZEP::g_Application) {
    ZEP::g_Application->Config.GetFloat("mahjong_suit_offset_x", &offsetX);
    ZEP::g_Application->Config.GetFloat("mahjong_suit_offset_y", &offsetY);
  }
  SuitOffset = ZEP::Vector(offsetX, offsetY, 0.0f);
  // Reset to -1 so that SetTileSet below never takes the set as already held and skips loading,
  // even when CreateParts runs again.
  TileSet = -1;
  SetAnchor(ZEP::HS_UL);

  Bone = ui::CreateWidget<ui::CImageWidget>();
  Face = ui::CreateWidget<ui::CImageWidget>();
  Shadow = ui::CreateWidget<ui::CImageWidget>();
  if (Bone) AddChild(Bone);
  if (Face) {
    Face->SetPosition(SuitOffset);
    Face->SetVisible(false);
    AddChild(Face);
  }
  if (Shadow) {
    Shadow->SetVisible(false);
    AddChild(Shadow);
  }

  Type = TileType_Ordinary;
  Suit = TileSuit_None;
  SetTileSet(tileSet);
  // Taken after SetTileSet has given the bone its picture.
  if (Bone) SetSize(Bone->GetSize());
  SetHotSpot(GetHotSpot(), GetCustomHotSpot());
  UpdateTransform();
  DimQueue = nullptr;
}

void CBaseTile::SetSuit(int suit) {
  if (!IsValidSuit(suit)) {
    ZEP::PrintError("WRONG SUIT !");
    return;
  }
  Suit = suit;
  if (!Face) return;
  if (suit == TileSuit_None) {
    Face->SetVisible(false);
    return;
  }
  Face->SetTexture(GetPicturePath(TileSet, GetFaceFile(suit)));
  Face->SetVisible(true);
}

void CBaseTile::SetType(int type, bool silver) {
  Type = type;
  if (!Bone) return;
  const char* bone = IsGoldType(type) && !silver ? "bone_gold.png" : "bone_silver.png";
  // Checked after the gold or silver choice, so a mark suit overrides both.
  if (IsMarkSuit(Suit)) bone = "bone_normal.png";
  Bone->SetTexture(GetPicturePath(TileSet, bone));
}

void CBaseTile::SetTileSet(int tileSet) {
  if (tileSet == -1 || tileSet == TileSet) return;
  if (Shadow) Shadow->SetTexture(GetPicturePath(tileSet, "shadow.png"));
  TileSet = tileSet;
  // The silver flag is not stored, so a set change always passes false.
  SetType(Type, false);
  SetSuit(Suit);
}

void CBaseTile::SetDarker(bool on) {
  // Asking for the same state again returns before touching the shadow, so a repeated call does
  // not restart the fade.
  if (on == Dimmed) return;
  Dimmed = on;
  if (!Shadow) return;
  // Shown before either fade; the end callback hides it again once the tile is no longer dimmed.
  Shadow->SetVisible(true);
  // A fade still running is dropped as it stands: finishing it would first jump the shadow to
  // that fade's end, and the new fade must start from the alpha reached.
  if (DimQueue) {
    DimQueue->Destroy();
    DimQueue = nullptr;
  }

  helpers::CActionQueue* queue = ui::CreateWidget<helpers::CActionQueue>();
  if (!queue) return;
  helpers::CBaseAction* fade = nullptr;
  if (on) {
    fade = ui::CreateAction<helpers::CShowAction>(Shadow, kDimFadeTime, helpers::EasingType_Linear, helpers::kHoldForDuration);
  } else {
    fade = ui::CreateAction<helpers::CHideAction>(Shadow, kDimFadeTime, helpers::EasingType_Linear, helpers::kHoldForDuration);
  }
  if (fade) {
    queue->AddAction(fade);
  } else {
    ZEP::PrintError("Action is nullptr!");
  }
  // The ended fade's queue goes away with it, so that idle queues do not pile up on a tile that
  // is dimmed and undimmed all level long. A shadow faded out entirely is no longer drawn.
  helpers::CCallbackAction* end = ui::CreateAction<helpers::CCallbackAction>([this, queue] {
    // Returns when a later SetDarker has replaced this queue, so a stale callback neither clears
    // the newer queue nor hides the shadow.
    if (DimQueue != queue) return;
    DimQueue = nullptr;
    if (!Dimmed && Shadow) Shadow->SetVisible(false);
    queue->Destroy();
  });
  if (end) {
    queue->AddAction(end);
  } else {
    ZEP::PrintError("Action is nullptr!");
  }
  DimQueue = queue;
  AddChild(queue);
}
