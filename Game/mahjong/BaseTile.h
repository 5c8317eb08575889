#pragma once
// A mahjong tile as a widget: three stacked pictures, the bone (the tile's body), the face (its
// suit symbol) and the shadow that darkens a blocked tile, taken from the folder of a tile set,
// "images/game/tiles/<set>/". The game's tile and the level editor's tile share this class.
//
// The tile's size is its bone picture's size; its hot spot stays in the middle, so its position
// is the centre of the tile, and it is anchored to the upper-left corner of its parent.
#include <string>

#include "ZEP/Vector.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "mahjong/TileSuit.h"

class CBaseTile : public ZEP::veldra::ui::CBaseWidget {
 public:
  // The pictures are children and belong to the widget registry like every widget.
  ~CBaseTile() override;

  // Builds the three pictures: the suit offset from "mahjong_suit_offset_x" and
  // "mahjong_suit_offset_y", the bone, the face at the suit offset (hidden) and the shadow
  // (hidden), kind 1 and suit 0, then the pictures of the tile set; the tile takes the bone's
  // size.
  void CreateParts(int tileSet);

  // Suit 0 hides the face; 1-43 show "<suit>.png", 44-49 "mark_<suit - 43>.png". A suit outside
  // 0-49 is refused with "WRONG SUIT !" and changes nothing.
  void SetSuit(int suit);
  // Stores the kind and picks the bone: "bone_gold.png" for a gold tile unless `silver` is set,
  // "bone_silver.png" otherwise, and "bone_normal.png" whatever the kind while the suit is a mark.
  // The bone follows the suit held now: set the suit first, or the kind again after a suit change.
  void SetType(int type, bool silver);
  // Fades the shadow in (on) or out over 0.35 s from the alpha it has now. Asking for the state
  // already asked for does nothing; a change during a fade drops that fade where it stands.
  void SetDarker(bool on);
  // Takes every picture from another set's folder: the shadow, then the bone (as for a kind
  // without the silver flag) and the face. -1 and the set already held do nothing.
  void SetTileSet(int tileSet);

  int GetSuit() const { return Suit; }
  int GetType() const { return Type; }
  int GetTileSet() const { return TileSet; }
  bool IsBlocked() const { return Blocked; }
  void SetBlocked(bool blocked) { Blocked = blocked; }
  bool IsDarker() const { return Dimmed; }

  ZEP::veldra::ui::CImageWidget* GetBone() const { return Bone; }
  ZEP::veldra::ui::CImageWidget* GetFace() const { return Face; }
  ZEP::veldra::ui::CImageWidget* GetShadow() const { return Shadow; }
  // The running shadow fade, or null.
  ZEP::veldra::helpers::CActionQueue* GetDimQueue() const { return DimQueue; }
  const ZEP::Vector& GetSuitOffset() const { return SuitOffset; }

  // "images/game/tiles/<set>/<file>".
  static std::string GetPicturePath(int tileSet, const std::string& file);
  // The face picture's file name of a suit 1-49: "<suit>.png" or "mark_<suit - 43>.png".
  static std::string GetFaceFile(int suit);

 protected:
  ZEP::Vector SuitOffset;
  ZEP::veldra::ui::CImageWidget* Bone = nullptr;
  ZEP::veldra::ui::CImageWidget* Face = nullptr;
  ZEP::veldra::ui::CImageWidget* Shadow = nullptr;
  int Type = TileType_Ordinary;
  int Suit = TileSuit_None;
  int TileSet = -1;
  bool Blocked = false;
  bool Dimmed = false;
  ZEP::veldra::helpers::CActionQueue* DimQueue = nullptr;
};
