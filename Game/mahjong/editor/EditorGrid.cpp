/*
 * Keeps every tile widget of the editor in a flat array indexed by floor, column and row, and
 * mirrors the anchors in a BoardGrid so the game's free-tile rules decide where the cursor rests
 * and which tiles are dimmed. Tiles are children of one layer widget per floor, each layer shifted
 * by the floor offset; the cursor tile is a direct child placed with the same shift. PlaceTile and
 * RemoveTile keep the array, the BoardGrid and the counters in step and notify the listener. After
 * PlaceTile its callers refresh the shading themselves, while RemoveTile does so on its own. Mouse
 * moves arrive through OnMouseMove, and buttons and keys through the event callback set in Init.
 */
#include "mahjong/editor/EditorGrid.h"

#include <algorithm>
#include <cmath>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/HotSpot.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/FreeTileRule.h"
#include "mahjong/LevelFile.h"
#include "mahjong/TileSuit.h"
#include "mahjong/editor/EditorTile.h"

using namespace ZEP::veldra::ui;

CEditorGrid* CreateEditorGrid() { return CreateWidget<CEditorGrid>(); }

void CEditorGrid::Init() {
  // Init can run again: children, cells, occupancy, previews, held buttons and counters are all
  // reset before the widgets are rebuilt.
  RemoveAllChildren();
  SetSizeF(kWidth, kHeight, 0.0f);
  SetChildrenSortMode(1);
  Cells.fill(nullptr);
  Occupancy.Clear();
  PreviewTiles.clear();
  ShiftHeld = LeftHeld = RightHeld = false;
  DragFloor = -1;
  TileCount = GoldCount = ShownFloors = UsedFloors = 0;

  Background = CreateWidget<CImageWidget>();
  if (Background) {
    Background->SetTexture(kBackgroundPicture);
    AddChild(Background);
    // The background is given layer -1, below every floor layer's number.
    Background->SetLayer(-1);
  }
  for (int floor = 0; floor < kFloors; ++floor) {
    CBaseWidget* layer = CreateWidget<CBaseWidget>();
    Layers[static_cast<size_t>(floor)] = layer;
    if (!layer) continue;
    layer->SetSizeF(kWidth, kHeight, 0.0f);
    layer->SetHotSpot(ZEP::HS_UL);
    layer->SetAnchor(ZEP::HS_UL);
    // Floor f is offset by (3f, -3f): floor 2 sits at (6, -6), right of and above floor 0.
    layer->SetPositionF(kFloorShift * static_cast<float>(floor), -kFloorShift * static_cast<float>(floor), 0.0f);
    layer->SetUpdatable(true);
    AddChild(layer);
    layer->SetLayer(floor);
  }
  // Starts with no floor shown; only the cursor-only floor's layer stays visible.
  SetShownFloors(0);

  Cursor = CreateEditorTile();
  if (Cursor) {
    Cursor->Setup(kTileSet);
    Cursor->SetPreview(true);
    Cursor->SetVisible(false);
    AddChild(Cursor);
  }
  LastPlaced = nullptr;
  // Until a move reports the pointer inside, this hides the cursor.
  UpdateCursor();
  SetUpdatable(true);
  SetCatchTouch(true);
  SetCatchKeys(true);
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
    return OnEvent(type, data);
  });
}

ZEP::Vector CEditorGrid::CellToLocal(int x, int y) {
  // This is the middle of the two half-cells the tile covers: (0, 0) gives (25, 35) and (4, 2)
  // gives (125, 105).
  return ZEP::Vector(static_cast<float>(x + 1) * kHalfCellWidth, static_cast<float>(y + 1) * kHalfCellHeight, 0.0f);
}

CEditorTile*& CEditorGrid::Slot(int x, int y, int floor) {
  // The layout is floor-major, then column, then row, so walking Cells goes floor by floor. There
  // is no bounds check, so callers must pass in-range cells.
  return Cells[(static_cast<size_t>(floor) * BoardGrid::Columns + static_cast<size_t>(x)) * BoardGrid::Rows +
               static_cast<size_t>(y)];
}

CEditorTile* CEditorGrid::GetTile(int x, int y, int floor) const {
  // Out-of-range cells give nullptr, so callers may probe neighbours and negative floors without
  // checks.
  if (x < 0 || x >= BoardGrid::Columns || y < 0 || y >= BoardGrid::Rows || floor < 0 || floor >= kFloors) return nullptr;
  return const_cast<CEditorGrid*>(this)->Slot(x, y, floor);
}

bool CEditorGrid::IsAreaEmpty(int x, int y, int floor) const {
  // Below floor 0 counts as occupied, so floor 0 always has something to rest on. Floors past the
  // board, such as the cursor-only floor, count as empty.
  if (floor < 0) return false;
  if (floor >= BoardGrid::Floors) return true;
  return IsFreeAbove(Occupancy, x, y, floor);
}

bool CEditorGrid::IsBlockedSidewaysAt(int x, int y, int floor) const {
  // Floors past the board are never blocked sideways.
  return floor < BoardGrid::Floors && IsBlockedSideways(Occupancy, x, y, floor);
}

bool CEditorGrid::IsBlockedFloor(int floor) const {
  // Besides the cursor-only floor, the floor just above the shown ones is blocked while hidden
  // floors hold tiles. With 3 used and 1 shown, floor 1 is blocked, since a tile there would land
  // among hidden ones.
  return floor == kCursorOnlyFloor || (ShownFloors < UsedFloors && floor == ShownFloors);
}

int CEditorGrid::FindCursorFloor(int x, int y) const {
  // Scans down from the top shown floor, capped at the cursor-only floor. A floor with nothing
  // under the area is skipped, and the first floor that is either the top one or free at the area
  // wins. With 2 floors shown and a tile under the pointer only on floor 0, floor 2 is skipped
  // (floor 1 is empty) and floor 1, resting on floor 0 and free, is returned.
  for (int floor = std::min(ShownFloors, kCursorOnlyFloor); floor >= 0; --floor) {
    if (IsAreaEmpty(x, y, floor - 1)) continue;
    if (floor == ShownFloors || IsAreaEmpty(x, y, floor)) return floor;
  }
  return -1;
}

BoardCell CEditorGrid::MouseToCell(const ZEP::Vector& pointer) {
  const ZEP::Vector d = WorldToLocal(pointer);
  // Rounds to the nearest anchor: (x + 12.5) / 25 is truncated, clamped to 1..Columns, then
  // lowered by 1. An x of 60 gives 2.9, column 1 (centre 50); an x of 37 gives 1.98, column 0;
  // positions left of the grid clamp to column 0.
  const int column = std::clamp(static_cast<int>(std::trunc((d.x + kHalfCellWidth / 2) / kHalfCellWidth)), 1,
                                BoardGrid::Columns) - 1;
  const int row = std::clamp(static_cast<int>(std::trunc((d.y + kHalfCellHeight / 2) / kHalfCellHeight)), 1,
                             BoardGrid::Rows) - 1;
  return BoardCell{column, row, FindCursorFloor(column, row)};
}

void CEditorGrid::UpdateCursor() {
  if (!Cursor) return;
  if (PointerInside) {
    const BoardCell cell = MouseToCell(Pointer);
    // When the cell has no floor, the cursor keeps its previous cell.
    if (cell.Floor < 0) return;
    const bool moved = cell != Cursor->GetCell();
    MoveCursor(cell.X, cell.Y, cell.Floor);
    Cursor->SetVisible(true);
    // The preview is rebuilt only when the cell changed, since rebuilding removes and re-places
    // its tiles.
    if (moved && ShiftHeld) {
      ClearLinePreview();
      ShowLinePreview();
    }
    return;
  }
  HideCursor();
}

void CEditorGrid::HideCursor() {
  // When the cursor is already hidden there is nothing to do, and the preview is left alone.
  if (!Cursor || Cursor->GetCell().Floor < 0) return;
  if (ShiftHeld) ClearLinePreview();
  Cursor->SetCell(BoardCell());
  Cursor->SetVisible(false);
}

void CEditorGrid::MoveCursor(int x, int y, int floor) {
  // A blocked floor marks the cursor invalid. While the right button is held the mark stays, as
  // the erase mark set on the press.
  if (IsBlockedFloor(floor)) {
    Cursor->SetInvalid(true);
  } else if (Cursor->IsInvalid() && !RightHeld) {
    Cursor->SetInvalid(false);
  }
  Cursor->SetCell(BoardCell{x, y, floor});
  // The cursor is not inside a floor layer, so the floor's shift is added here; tiles get theirs
  // from their layer.
  const float shift = kFloorShift * static_cast<float>(floor);
  Cursor->SetPosition(CellToLocal(x, y) + ZEP::Vector(shift, -shift, 0.0f));
  Cursor->SetLayer(floor);
}

CEditorTile* CEditorGrid::PlaceTile(int x, int y, int floor, int type, int suit, bool preview) {
  // Only floors that have a layer (0 up to the cursor-only floor) can take a tile; otherwise
  // nothing changes and nullptr is returned.
  CBaseWidget* layer = floor >= 0 && floor < kFloors ? Layers[static_cast<size_t>(floor)] : nullptr;
  CEditorTile* tile = layer ? CreateEditorTile() : nullptr;
  if (!tile) return nullptr;
  tile->Setup(kTileSet);
  tile->SetPreview(preview);
  tile->SetSuit(suit);
  tile->SetType(type, false);
  tile->SetPosition(CellToLocal(x, y));
  tile->SetCell(BoardCell{x, y, floor});
  // Previews are tracked for removal and commit, and they count in TileCount and GoldCount until
  // removed.
  if (preview) {
    PreviewTiles.push_back(tile);
  } else {
    LastPlaced = tile;
  }
  Slot(x, y, floor) = tile;
  Occupancy.Set(x, y, floor, 1);
  layer->AddChild(tile);
  ++TileCount;
  if (IsGoldType(type)) ++GoldCount;
  // A tile at or above the shown floors raises the used floors and shows up to it: with 2 shown,
  // placing on floor 2 gives 3 used and 3 shown.
  if (floor >= ShownFloors) {
    UsedFloors = std::max(UsedFloors, floor + 1);
    SetShownFloors(floor + 1);
  }
  NotifyCounters();
  return tile;
}

void CEditorGrid::PlaceAtCursor() {
  const BoardCell cell = Cursor->GetCell();
  // A DragFloor of 0 or more is what lets a left drag keep painting in OnMouseMove.
  DragFloor = cell.Floor;
  PlaceTile(cell.X, cell.Y, cell.Floor, Cursor->GetType(), Cursor->GetSuit(), false);
  // The new tile may cover or side-block others, so the shading is redone.
  RefreshShading();
}

void CEditorGrid::RemoveTile(int x, int y, int floor) {
  CEditorTile* tile = GetTile(x, y, floor);
  if (!tile) return;
  // Dropping the tile from LastPlaced and from the preview list keeps neither pointing at a
  // destroyed widget.
  if (LastPlaced == tile) LastPlaced = nullptr;
  PreviewTiles.erase(std::remove(PreviewTiles.begin(), PreviewTiles.end(), tile), PreviewTiles.end());
  if (IsGoldType(tile->GetType())) --GoldCount;
  tile->Destroy();
  Slot(x, y, floor) = nullptr;
  Occupancy.Set(x, y, floor, BoardGrid::Empty);
  RefreshShading();
  --TileCount;
  // Only removing from the top used floor can lower it: the scan goes down from that floor to the
  // highest floor still holding a tile. With 3 used, emptying floor 2 while floor 1 has tiles
  // gives 2 used and 2 shown; an empty board gives 0; tiles left on floor 2 change nothing.
  if (floor == UsedFloors - 1) {
    int highest = -1;
    for (int f = floor; f >= 0 && highest < 0; --f) {
      for (int cx = 0; cx < BoardGrid::Columns && highest < 0; ++cx) {
        for (int cy = 0; cy < BoardGrid::Rows; ++cy) {
          if (Slot(cx, cy, f)) {
            highest = f;
            // This breaks only the row loop; the outer loops stop on their highest < 0 test.
            break;
          }
        }
      }
    }
    if (highest < 0) {
      UsedFloors = 0;
      SetShownFloors(0);
    } else if (highest < floor) {
      UsedFloors = highest + 1;
      SetShownFloors(highest + 1);
    }
  }
  NotifyCounters();
}

void CEditorGrid::Clear() {
  LastPlaced = nullptr;
  // The preview tiles are destroyed with the other cells below.
  PreviewTiles.clear();
  for (CEditorTile*& tile : Cells) {
    if (tile) tile->Destroy();
    tile = nullptr;
  }
  Occupancy.Clear();
  GoldCount = TileCount = UsedFloors = 0;
  SetShownFloors(0);
  // The cursor is kept and moved to its floor over the emptied board.
  UpdateCursor();
  NotifyCounters();
}

void CEditorGrid::SetShownFloors(int floors) {
  ShownFloors = floors;
  for (int floor = 0; floor < kFloors; ++floor) {
    CBaseWidget* layer = Layers[static_cast<size_t>(floor)];
    // The cursor-only floor's layer is always visible, and floors below the count are shown: 2
    // shows floors 0 and 1.
    if (layer) layer->SetVisible(floor == kCursorOnlyFloor || floor < floors);
  }
  NotifyCounters();
}

void CEditorGrid::ShowMoreFloors() {
  // Never shows beyond the used floors. Shading and cursor are refreshed because the top shown
  // floor counts as uncovered and bounds the cursor's floor.
  if (ShownFloors < UsedFloors) SetShownFloors(ShownFloors + 1);
  RefreshShading();
  UpdateCursor();
}

void CEditorGrid::ShowFewerFloors() {
  // At 0 or 1 shown floors nothing changes.
  if (ShownFloors > 1) SetShownFloors(ShownFloors - 1);
  RefreshShading();
  UpdateCursor();
}

void CEditorGrid::RefreshShading() {
  // Starts at the top shown floor, capped at the board's last floor.
  for (int floor = std::min(ShownFloors, BoardGrid::Floors - 1); floor >= 0; --floor) {
    for (int x = 0; x < BoardGrid::Columns; ++x) {
      for (int y = 0; y < BoardGrid::Rows; ++y) {
        CEditorTile* tile = Slot(x, y, floor);
        if (!tile) continue;
        // The highest shown floor counts as uncovered: what lies above it is hidden.
        const bool covered = floor != ShownFloors - 1 && floor < UsedFloors - 1 && !IsAreaEmpty(x, y, floor + 1);
        // Covered tiles are also marked blocked, which stops a right drag from erasing them;
        // side-blocked tiles are only dimmed.
        tile->SetBlocked(covered);
        tile->SetDarker(covered || IsBlockedSidewaysAt(x, y, floor));
      }
    }
  }
}

void CEditorGrid::NotifyCounters() {
  // The listener is optional.
  if (CountersListener) CountersListener();
}

int CEditorGrid::ArrowKeyToDirection(int key) {
  switch (key) {
    case kUpKey:
      return Direction_Up;
    case kDownKey:
      return Direction_Down;
    case kLeftKey:
      return Direction_Left;
    case kRightKey:
      return Direction_Right;
    default:
      // Any other key gives -1, which ShiftBoard ignores.
      return -1;
  }
}

bool CEditorGrid::CanShift(int direction) const {
  // Only anchors are tested: any tile in the first row refuses Up, in the last row Down, in the
  // first column Left, and in the last column Right.
  for (int floor = 0; floor < UsedFloors; ++floor) {
    for (int x = 0; x < BoardGrid::Columns; ++x) {
      for (int y = 0; y < BoardGrid::Rows; ++y) {
        if (!GetTile(x, y, floor)) continue;
        if ((direction == Direction_Up && y == 0) || (direction == Direction_Down && y == BoardGrid::Rows - 1) ||
            (direction == Direction_Left && x == 0) || (direction == Direction_Right && x == BoardGrid::Columns - 1)) {
          return false;
        }
      }
    }
  }
  return true;
}

void CEditorGrid::ShiftBoard(int direction) {
  // Nothing moves without a direction, on an empty board, or when a tile would leave the board.
  if (direction < 0 || TileCount == 0 || !CanShift(direction)) return;
  const int dx = direction == Direction_Left ? -1 : direction == Direction_Right ? 1 : 0;
  const int dy = direction == Direction_Up ? -1 : direction == Direction_Down ? 1 : 0;
  std::vector<CEditorTile*> tiles;
  // Every tile is lifted out first and then re-slotted, so a tile moving into a cell that another
  // tile is still leaving is not overwritten. Previews move with the rest.
  for (CEditorTile*& tile : Cells) {
    if (tile) tiles.push_back(tile);
    tile = nullptr;
  }
  Occupancy.Clear();
  for (CEditorTile* tile : tiles) {
    const BoardCell old = tile->GetCell();
    const BoardCell cell{old.X + dx, old.Y + dy, old.Floor};
    tile->SetCell(cell);
    // Positions are inside the floor layer, so each tile keeps its floor's shift.
    tile->SetPosition(CellToLocal(cell.X, cell.Y));
    Slot(cell.X, cell.Y, cell.Floor) = tile;
    Occupancy.Set(cell, 1);
  }
  // Sideways blocking depends on the board's edges, so the shading can change.
  RefreshShading();
}

void CEditorGrid::OnShift(bool down) {
  // The flag is kept even with the pointer outside, so the preview appears once the pointer comes
  // back and moves. Releasing Shift removes the preview without committing it.
  ShiftHeld = down;
  if (!PointerInside) return;
  ClearLinePreview();
  if (down) ShowLinePreview();
}

void CEditorGrid::ShowLinePreview() {
  if (!LastPlaced || !Cursor) return;
  // The line runs from the last placed tile to the cursor, on the last placed tile's floor
  // whatever the cursor's floor is.
  const BoardCell from = LastPlaced->GetCell();
  const BoardCell to = Cursor->GetCell();
  if (to.Floor < 0 || (to.X == from.X && to.Y == from.Y)) return;
  const int floor = from.Floor;
  int dx = std::abs(to.X - from.X);
  int dy = std::abs(to.Y - from.Y);
  const int sx = to.X < from.X ? -1 : 1;
  const int sy = to.Y < from.Y ? -1 : 1;
  std::vector<BoardCell> candidates;
  // Slanted lines are filled only at 1 across per 1 down or 2 across per 1 down, with candidates
  // stepping 2 half-cells, one tile's width. From (4, 4) to (10, 10) this gives (6, 6) and (8, 8);
  // from (0, 0) to (8, 4) it gives (2, 1), (4, 2) and (6, 3).
  if (dx != 0 && dy != 0) {
    const bool diagonal = dx == dy;
    if (!diagonal && dx != 2 * dy) return;
    for (int i = 2; i < dx - 1; i += 2) {
      candidates.push_back({from.X + i * sx, from.Y + (diagonal ? i : i / 2) * sy, floor});
    }
  } else {
    // An odd distance is first rounded down to even. From (2, 5) to (10, 5), n is 7, giving (4,
    // 5), (6, 5) and (8, 5); the cursor's own cell is left for the click.
    dx -= dx % 2;
    dy -= dy % 2;
    const int n = (dx != 0 ? dx : dy) - 1;
    for (int i = 2; i < n; i += 2) {
      candidates.push_back(dx != 0 ? BoardCell{from.X + i * sx, from.Y, floor} : BoardCell{from.X, from.Y + i * sy, floor});
    }
  }
  for (const BoardCell& cell : candidates) {
    // Candidates off the board, overlapping a tile on the floor, or with nothing under them are
    // skipped.
    if (!BoardGrid::Contains(cell) || !IsAreaEmpty(cell.X, cell.Y, floor)) continue;
    if (floor > 0 && IsAreaEmpty(cell.X, cell.Y, floor - 1)) continue;
    PlaceTile(cell.X, cell.Y, floor, Cursor->GetType(), Cursor->GetSuit(), true);
  }
  RefreshShading();
}

void CEditorGrid::ClearLinePreview() {
  // Works on a copy, since RemoveTile erases from PreviewTiles while this loop runs.
  const std::vector<CEditorTile*> previews = PreviewTiles;
  for (CEditorTile* tile : previews) {
    const BoardCell cell = tile->GetCell();
    RemoveTile(cell.X, cell.Y, cell.Floor);
  }
  PreviewTiles.clear();
}

void CEditorGrid::CommitLinePreview() {
  std::vector<CEditorTile*> previews = PreviewTiles;
  // Ordered by column, then row, so the last tile in that order becomes LastPlaced.
  std::sort(previews.begin(), previews.end(), [](const CEditorTile* a, const CEditorTile* b) {
    return a->GetCell().X != b->GetCell().X ? a->GetCell().X < b->GetCell().X : a->GetCell().Y < b->GetCell().Y;
  });
  for (CEditorTile* tile : previews) {
    // The tiles stay where they are and only lose their preview flag, so ToLevel and CheckPairs
    // count them from now on.
    tile->SetPreview(false);
    LastPlaced = tile;
  }
  PreviewTiles.clear();
}

void CEditorGrid::SetCursorType(int type) {
  if (!Cursor) return;
  Cursor->SetType(type, false);
}

void CEditorGrid::SetCursorSuit(int suit) {
  if (!Cursor) return;
  Cursor->SetSuit(suit);
  Cursor->SetType(Cursor->GetType(), false);
}

bool CEditorGrid::CheckPairs() const {
  // Indexed by suit, so only suits that pass IsValidSuit are counted; previews are left out.
  int counts[TileSuit_LastMark + 1] = {};
  for (const CEditorTile* tile : Cells) {
    if (tile && !tile->IsPreview() && IsValidSuit(tile->GetSuit())) ++counts[tile->GetSuit()];
  }
  // Each picture suit pairs only with itself, so its count must be even.
  for (int suit = TileSuit_FirstPicture; suit <= TileSuit_LastPicture; ++suit) {
    if (counts[suit] % 2 != 0) {
      ZEP::PrintError("tile with suit %i haven't pair", suit);
      // True means a problem, and only the first one is reported.
      return true;
    }
  }
  auto total = [&counts](int first, int last) {
    int sum = 0;
    for (int suit = first; suit <= last; ++suit) sum += counts[suit];
    return sum;
  };
  // Any flower pairs with any flower and any season with any season, so only each group's total
  // must be even: two different flowers pass, a lone one fails.
  if (total(TileSuit_FirstFlower, TileSuit_LastFlower) % 2 != 0) {
    ZEP::PrintError("one of flower haven't pair");
    return true;
  }
  if (total(TileSuit_FirstSeason, TileSuit_LastSeason) % 2 != 0) {
    ZEP::PrintError("one of season haven't pair");
    return true;
  }
  // Each of the first three marks pairs with the mark three places up, so their counts must match:
  // two of the first mark need two of the fourth.
  for (int mark = TileSuit_FirstMark; mark < TileSuit_FirstMark + 3; ++mark) {
    if (counts[mark] != counts[mark + 3]) {
      ZEP::PrintError("tile with suit %i haven't pair", mark);
      return true;
    }
  }
  return false;
}

MahjongLevel CEditorGrid::ToLevel(int pack, int level, int distance, int minStepTask, int maxStepTask) const {
  MahjongLevel file;
  file.Pack = pack;
  file.Level = level;
  file.Distance = distance;
  file.MinStepTask = minStepTask;
  file.MaxStepTask = maxStepTask;
  // Cells are walked floor by floor, then by column and row, and the objects are written in that
  // order.
  for (const CEditorTile* tile : Cells) {
    if (!tile || tile->IsPreview()) continue;
    const BoardCell& cell = tile->GetCell();
    file.Objects.push_back({cell.X, cell.Y, cell.Floor, tile->GetType(), tile->GetSuit()});
  }
  return file;
}

bool CEditorGrid::SaveLevel(int pack, int level, int distance, int minStepTask, int maxStepTask) const {
  return SaveMahjongLevel(GetLevelPath(pack, level), ToLevel(pack, level, distance, minStepTask, maxStepTask));
}

MahjongLevel CEditorGrid::LoadLevel(int pack, int level) {
  Clear();
  // Unused resources are released once Clear has destroyed the old tiles.
  if (ZEP::g_Application) ZEP::g_Application->Resources.ReleaseUnused();
  const std::string path = GetLevelPath(pack, level);
  // A step task the file lacks shows as -1, as an empty step field reads.
  MahjongLevel file = ReadMahjongLevel(path, -1);
  PlaceLevel(file);
  return file;
}

void CEditorGrid::PlaceLevel(const MahjongLevel& level) {
  for (const LevelObject& object : level.Objects) {
    // The reader has refused cells outside the board and taken anchors; a tile overlapping
    // another of its floor would corrupt the counters and the shading.
    if (!IsAreaEmpty(object.X, object.Y, object.Floor)) {
      ZEP::PrintError("Tile at %d, %d, floor %d overlaps another tile - skipped", object.X, object.Y, object.Floor);
      continue;
    }
    PlaceTile(object.X, object.Y, object.Floor, object.Type, object.Suit, false);
  }
  // Shading and cursor are refreshed once, after every tile is in.
  RefreshShading();
  UpdateCursor();
}

ReturnCodes CEditorGrid::OnMouseMove(const ZEP::Vector& position) {
  const ReturnCodes result = CBaseWidget::OnMouseMove(position);
  // The base handling runs first, then the pointer is stored for UpdateCursor.
  Pointer = position;
  PointerInside = IsPointInside(position);
  UpdateCursor();
  if (!Cursor) return result;
  const BoardCell cursor = Cursor->GetCell();
  // With the cursor hidden, held buttons are dropped, so a drag does not resume when the pointer
  // comes back.
  if (cursor.Floor < 0) {
    LeftHeld = RightHeld = false;
    return result;
  }
  // A left drag paints only on the last placed tile's floor, on a floor that is not blocked and
  // where the tile would not overlap. Each tile placed becomes the new last one, so the row goes
  // on.
  if (LeftHeld && DragFloor >= 0 && LastPlaced && cursor.Floor == LastPlaced->GetCell().Floor &&
      !IsBlockedFloor(cursor.Floor) && IsAreaEmpty(cursor.X, cursor.Y, cursor.Floor)) {
    PlaceAtCursor();
    UpdateCursor();
  } else if (RightHeld && DragFloor >= 0) {
    // A right drag erases only on the floor chosen by the press, and only tiles not covered from
    // above.
    CEditorTile* tile = GetTile(cursor.X, cursor.Y, DragFloor);
    if (tile && !tile->IsBlocked()) {
      RemoveTile(cursor.X, cursor.Y, DragFloor);
      UpdateCursor();
    }
  }
  return result;
}

ReturnCodes CEditorGrid::OnMouseDownInside(int button) {
  const BoardCell cursor = Cursor ? Cursor->GetCell() : BoardCell();
  // When the cursor has no floor, the press is not handled.
  if (cursor.Floor < 0) return ReturnCodes_Ok;
  if (button == 0) {
    LeftHeld = true;
    // LeftHeld is set even on a blocked floor, but DragFloor is not set, so dragging paints
    // nothing.
    if (IsBlockedFloor(cursor.Floor)) return ReturnCodes_Ok;
    // With Shift held, the previewed tiles become real before the clicked tile is placed.
    if (ShiftHeld) CommitLinePreview();
    PlaceAtCursor();
    // The cursor moves up onto the new tile.
    UpdateCursor();
  } else if (button == 2) {
    RightHeld = true;
    // The cursor sits on top of the tile under it, so the tile to erase is on the floor below. If
    // no tile is anchored exactly there, DragFloor stays unset and the drag erases nothing.
    Cursor->SetInvalid(true);
    if (cursor.Floor > 0 && GetTile(cursor.X, cursor.Y, cursor.Floor - 1)) {
      DragFloor = cursor.Floor - 1;
      RemoveTile(cursor.X, cursor.Y, DragFloor);
      UpdateCursor();
    }
  }
  return ReturnCodes_Handled;
}

void CEditorGrid::OnMouseUpInside() {
  LeftHeld = RightHeld = false;
  DragFloor = -1;
  // The invalid mark from a right press is lifted unless the cursor's floor is itself blocked.
  if (Cursor && Cursor->IsInvalid() && !IsBlockedFloor(Cursor->GetCell().Floor)) Cursor->SetInvalid(false);
}

ReturnCodes CEditorGrid::OnEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
  switch (type) {
    case CBaseWidget_EventType_MouseDown:
      return OnMouseDownInside(data.button);
    case CBaseWidget_EventType_MouseUpInside:
    case CBaseWidget_EventType_MouseUpOutside:
      // A release outside ends a drag as well, so that no button stays held.
      OnMouseUpInside();
      return ReturnCodes_Ok;
    case CBaseWidget_EventType_KeyDown:
      // Only Shift acts on press; the other keys act on release.
      if (data.key != kShiftKey) return ReturnCodes_Ok;
      OnShift(true);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_KeyUp:
      if (data.key == kShiftKey) {
        OnShift(false);
      } else if (ArrowKeyToDirection(data.key) >= 0) {
        // The arrows leave the layout alone while a text field is being edited.
        if (IsTyping && IsTyping()) return ReturnCodes_Ok;
        ShiftBoard(ArrowKeyToDirection(data.key));
      } else if (data.key == kPageUpKey) {
        ShowMoreFloors();
      } else if (data.key == kPageDownKey) {
        ShowFewerFloors();
      } else {
        return ReturnCodes_Ok;
      }
      return ReturnCodes_Handled;
    default:
      return ReturnCodes_Ok;
  }
}
