#pragma once
// The tile on a mahjong board: the base tile's pictures plus the board's bookkeeping (its anchor
// cell, its id, its laid-out home position, the play flags), a selection highlight, a hover
// highlight, and the mouse hooks that hand clicks and hovering to the current mahjong scene.
//
// Children in drawing order: bone, face, shadow, selection highlight, hover highlight (and a
// shadow fade while one runs). Drawn at three-quarter scale; catches touch.
#include "ZEP/Vector.h"
#include "ZEP/ui/BaseWidget.h"
#include "mahjong/BaseTile.h"
#include "mahjong/BoardGrid.h"

class CGameTile : public CBaseTile {
 public:
  // Alpha of the hover highlight, drawn additively over the tile.
  static constexpr int kHoverAlpha = 50;
  static constexpr float kScale = 0.75f;

  // The base parts with that tile set, the click hook as the event callback, the selection
  // highlight ("active_light.png") and the hover highlight ("bone_normal.png", additive, alpha
  // 50), both hidden; every flag false, id and cell -1, home position 0.
  void Setup(int tileSet);

  // While the pointer is inside a free tile, that tile is the scene's hover tile and shows its
  // highlight (the previous hover tile's is hidden) and the move counts as handled. Leaving the
  // tile hides it again. A blocked tile never lights up.
  ZEP::veldra::ui::ReturnCodes OnMouseMove(const ZEP::Vector& position) override;

  // The event callback: a click on a free tile goes to the scene's tile click; a click on a
  // blocked tile starts its shake through the scene unless it is shaking already, which swallows
  // the click. Every click is handled; other events let dispatch go on.
  ZEP::veldra::ui::ReturnCodes OnClick(ZEP::veldra::ui::CBaseWidget* widget,
                                       ZEP::veldra::ui::CBaseWidget_EventType type,
                                       ZEP::veldra::ui::CBaseWidget_EventData data);

  // Whether tiles of two suits form a pair (the one match rule of TileSuit.h).
  static bool SuitsMatch(int a, int b) { return ::SuitsMatch(a, b); }

  const BoardCell& GetCell() const { return Cell; }
  void SetCell(const BoardCell& cell) { Cell = cell; }
  int GetId() const { return Id; }
  void SetId(int id) { Id = id; }
  // The laid-out home position on the board, where animations bring the tile back. (The
  // widget's own position is CBaseWidget::GetPosition.)
  const ZEP::Vector& GetPosition() const { return HomePosition; }
  void SetHomePosition(const ZEP::Vector& position) { HomePosition = position; }

  bool IsOutOfPlay() const { return OutOfPlay; }
  void SetOutOfPlay(bool value) { OutOfPlay = value; }
  bool IsRemoved() const { return Removed; }
  void SetRemoved(bool value) { Removed = value; }
  // Neither out of play nor removed.
  bool IsInPlay() const { return !OutOfPlay && !Removed; }
  bool IsShaking() const { return Shaking; }
  void SetShaking(bool value) { Shaking = value; }
  bool IsSelected() const { return Selected; }
  // The selected flag and the selection highlight together.
  void SetSelected(bool selected);
  // Shows or hides the hover highlight.
  void ShowHover(bool shown);
  bool IsHoverShown() const;

  ZEP::veldra::ui::CImageWidget* GetSelectionHighlight() const { return SelectionHighlight; }
  ZEP::veldra::ui::CImageWidget* GetHoverHighlight() const { return HoverHighlight; }

 private:
  ZEP::veldra::ui::CImageWidget* HoverHighlight = nullptr;
  ZEP::veldra::ui::CImageWidget* SelectionHighlight = nullptr;
  bool OutOfPlay = false;
  bool Removed = false;
  bool Selected = false;
  bool Shaking = false;
  int Id = -1;
  BoardCell Cell;
  ZEP::Vector HomePosition;
};

// A new game tile, built and registered; call Setup before use.
CGameTile* CreateGameTile();
