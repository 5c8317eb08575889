#pragma once
// The layered board of the level editor. It uses the half-tile cells of the game's board (31
// columns, 19 rows, floors 0-19; a tile anchored at (x, y) covers [x, x+2) x [y, y+2) of its
// floor): a cursor tile follows the pointer and rests on the highest tile under it; a click
// places a tile there, a left drag paints a row on the same floor, a right drag erases uncovered
// tiles of one floor; with Shift held a line preview fills the gap between the last placed tile
// and the cursor. The arrow keys shift the whole layout, Page Up and Page Down show more or
// fewer floors, and tiles the player could not take at the start are dimmed.
//
// The grid is 800 x 700; half-cells are 25 x 35 and each floor is drawn (3, -3) further right
// and up. It reads and writes levels through the game's one level reader and writer.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "mahjong/BoardGrid.h"

namespace ZEP::veldra::ui {
class CImageWidget;
}
class CEditorTile;
struct MahjongLevel;

class CEditorGrid : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kBackgroundPicture = "images/mahjong/editor/tile_back.png";
  static constexpr float kWidth = 800.0f;
  static constexpr float kHeight = 700.0f;
  static constexpr float kHalfCellWidth = 25.0f;
  static constexpr float kHalfCellHeight = 35.0f;
  static constexpr float kFloorShift = 3.0f;
  // Floors 0-19 hold tiles; floor 20 exists only for the cursor, to show it cannot go there.
  static constexpr int kFloors = BoardGrid::Floors + 1;
  static constexpr int kCursorOnlyFloor = BoardGrid::Floors;
  static constexpr int kTileSet = 2;

  // Virtual keys.
  static constexpr int kShiftKey = 16;
  static constexpr int kPageUpKey = 0x21;
  static constexpr int kPageDownKey = 0x22;
  static constexpr int kLeftKey = 0x25;
  static constexpr int kUpKey = 0x26;
  static constexpr int kRightKey = 0x27;
  static constexpr int kDownKey = 0x28;

  enum Direction { Direction_Up = 0, Direction_Down = 1, Direction_Left = 2, Direction_Right = 3 };

  void Init() override;
  // Follows the pointer with the cursor; paints or erases while a button is held.
  ZEP::veldra::ui::ReturnCodes OnMouseMove(const ZEP::Vector& position) override;

  // Places a tile without testing the cell (callers do). A preview tile does not become the last
  // placed tile.
  CEditorTile* PlaceTile(int x, int y, int floor, int type, int suit, bool preview);
  // Removes the tile anchored at the cell, if any.
  void RemoveTile(int x, int y, int floor);
  void Clear();

  // The level as the writer takes it: the tiles that are not previews, with the root values.
  MahjongLevel ToLevel(int pack, int level, int distance, int minStepTask, int maxStepTask) const;
  // Writes the level file of the pack and level (the scratch level when either is -1) through
  // the game's writer; false when it could not be written.
  bool SaveLevel(int pack, int level, int distance, int minStepTask, int maxStepTask) const;
  // Clears the grid and places the level file's tiles. Tiles the board cannot hold, or that
  // overlap one already placed on their floor, are reported and skipped. Gives the level read
  // (its root values for the panel; a step task the file lacks reads -1).
  MahjongLevel LoadLevel(int pack, int level);
  // Places a level's tiles on a cleared grid, with the same checks.
  void PlaceLevel(const MahjongLevel& level);

  // True when some suit cannot be paired; the first problem is printed as an error.
  bool CheckPairs() const;

  // Input, also called by the event callback.
  void OnShift(bool down);
  void ShiftBoard(int direction);
  bool CanShift(int direction) const;
  void ShowMoreFloors();
  void ShowFewerFloors();
  static int ArrowKeyToDirection(int key);

  void ShowLinePreview();
  void ClearLinePreview();
  void CommitLinePreview();

  // Floor the cursor would take over the cell, -1 when none.
  int FindCursorFloor(int x, int y) const;
  // No tile's area on that floor touches columns x-1..x+1, rows y-1..y+1; false below floor 0.
  bool IsAreaEmpty(int x, int y, int floor) const;
  // The pointer (in game coordinates) as a cell with the cursor's floor.
  BoardCell MouseToCell(const ZEP::Vector& pointer);
  // Position of a tile anchored at (x, y) inside its floor layer.
  static ZEP::Vector CellToLocal(int x, int y);

  void SetShownFloors(int floors);
  void RefreshShading();

  CEditorTile* GetTile(int x, int y, int floor) const;
  CEditorTile* GetCursor() const { return Cursor; }
  CEditorTile* GetLastPlaced() const { return LastPlaced; }
  ZEP::veldra::ui::CBaseWidget* GetFloorLayer(int floor) const { return Layers[static_cast<size_t>(floor)]; }
  int GetTileCount() const { return TileCount; }
  int GetGoldCount() const { return GoldCount; }
  int GetShownFloors() const { return ShownFloors; }
  int GetUsedFloors() const { return UsedFloors; }
  bool IsShiftHeld() const { return ShiftHeld; }
  // The preview tiles now shown.
  const std::vector<CEditorTile*>& GetPreviewTiles() const { return PreviewTiles; }

  // Called whenever a counter or the shown floors change.
  void SetCountersListener(const std::function<void()>& listener) { CountersListener = listener; }
  // Asked before the arrow keys shift the layout: while it answers true the arrows belong to a
  // text field being edited (they move its caret) and leave the layout alone.
  void SetTypingQuery(const std::function<bool()>& typing) { IsTyping = typing; }

  void SetCursorType(int type);
  void SetCursorSuit(int suit);

 private:
  ZEP::veldra::ui::ReturnCodes OnEvent(ZEP::veldra::ui::CBaseWidget_EventType type,
                                       const ZEP::veldra::ui::CBaseWidget_EventData& data);
  ZEP::veldra::ui::ReturnCodes OnMouseDownInside(int button);
  void OnMouseUpInside();
  void UpdateCursor();
  void MoveCursor(int x, int y, int floor);
  void HideCursor();
  // The cursor's floor is one where nothing can be placed.
  bool IsBlockedFloor(int floor) const;
  bool IsBlockedSidewaysAt(int x, int y, int floor) const;
  void PlaceAtCursor();
  CEditorTile*& Slot(int x, int y, int floor);
  void NotifyCounters();

  ZEP::veldra::ui::CImageWidget* Background = nullptr;
  std::array<ZEP::veldra::ui::CBaseWidget*, kFloors> Layers{};
  std::array<CEditorTile*, static_cast<size_t>(kFloors) * BoardGrid::Columns * BoardGrid::Rows> Cells{};
  // Anchors of the placed tiles (floors 0-19), for the game's free-tile rule.
  BoardGrid Occupancy;
  CEditorTile* Cursor = nullptr;
  CEditorTile* LastPlaced = nullptr;
  std::vector<CEditorTile*> PreviewTiles;
  ZEP::Vector Pointer;
  bool PointerInside = false;
  bool ShiftHeld = false;
  bool LeftHeld = false;
  bool RightHeld = false;
  int DragFloor = -1;
  int TileCount = 0;
  int GoldCount = 0;
  int ShownFloors = 0;
  int UsedFloors = 0;
  std::function<void()> CountersListener;
  std::function<bool()> IsTyping;
};

CEditorGrid* CreateEditorGrid();
