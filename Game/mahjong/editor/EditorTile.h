#pragma once
// A tile of the level editor: the base tile's pictures with a tint on its bone that tells what
// it is: opaque white for a placed tile, translucent light blue for a tile of a line preview (and
// the cursor), translucent red for a cursor where nothing can be placed. It knows its cell.
#include "mahjong/BaseTile.h"
#include "mahjong/BoardGrid.h"

class CEditorTile : public CBaseTile {
 public:
  static constexpr uint32_t kNormalColor = 0xFFFFFFFF;
  static constexpr uint32_t kPreviewColor = 0xC843BAF8;
  static constexpr uint32_t kInvalidColor = 0x96ED0A0A;
  static constexpr float kScale = 0.75f;

  // The base parts of the set, no cell, both flags clear; three-quarter scale unless the set is
  // 1 (the panel's large preview).
  void Setup(int tileSet);

  // The flags and the tint that follows from them: invalid before preview before normal.
  void SetPreview(bool preview);
  void SetInvalid(bool invalid);
  bool IsPreview() const { return Preview; }
  bool IsInvalid() const { return Invalid; }

  const BoardCell& GetCell() const { return Cell; }
  void SetCell(const BoardCell& cell) { Cell = cell; }

 private:
  void ApplyTint();

  bool Preview = false;
  bool Invalid = false;
  BoardCell Cell;
};

CEditorTile* CreateEditorTile();
