#include "mahjong/SceneMahjong.h"

#include <algorithm>
#include <string>

#include "ZEP/Diagnostics.h"
#include "ZEP/Environment.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/FreeTileRule.h"
#include "mahjong/GameTile.h"
#include "mahjong/HintMarker.h"
#include "mahjong/LevelFile.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TilesAnimator.h"
#include "shell/MahjongPlayer.h"

using namespace ZEP::veldra;

CSceneMahjong* CSceneMahjong::Current = nullptr;

namespace {

// The tiles container spans a board of 16 tiles by 10.
constexpr int kContainerColumns = 16;
constexpr int kContainerRows = 10;

}  // namespace

CSceneMahjong::CSceneMahjong() { Current = this; }

CSceneMahjong::~CSceneMahjong() {
  if (Current == this) Current = nullptr;
}

int CSceneMahjong::GetCurrentPlayerTileSet() {
  if (!ZEP::g_Application) return 1;
  const auto* player = dynamic_cast<const CMahjongPlayer*>(ZEP::g_Application->Players.GetCurrentPlayer());
  return player ? player->GetCurrentSet() : 1;
}

void CSceneMahjong::Init() {
  RemoveAllChildren();
  Tiles.clear();
  Board.Clear();
  LoadFromXmlFile(kLayoutPath);

  if (ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  SetHotSpot(GetHotSpot(), GetCustomHotSpot());
  UpdateTransform();
  UpdateAnchor();

  Geometry = ZEP::g_Application ? BoardGeometry::FromConfig(ZEP::g_Application->Config) : BoardGeometry();
  HighestFloor = 0;

  TilesContainer = GetChildByTag(SceneMahjongTag_TilesContainer);
  if (TilesContainer) {
    TilesContainer->SetSizeF(static_cast<float>(Geometry.CellWidth * kContainerColumns),
                             static_cast<float>(Geometry.CellHeight * kContainerRows), 0.0f);
    TilesContainer->SetCatchTouch(true);
  } else {
    ZEP::PrintError("Warning ! Scene mahjong game, tiles container can't find");
  }
  Background = dynamic_cast<ui::CImageWidget*>(GetChildByTag(SceneMahjongTag_Background));
  HintMarker = nullptr;
  HoverTile = nullptr;
  ClickedTile = nullptr;
  DarkerMode = true;
}

void CSceneMahjong::OnRenderChange(ZEP::RenderChangeType type) {
  if (type == ZEP::RenderChangeType_Restored && ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  CBaseWidget::OnRenderChange(type);
}

void CSceneMahjong::ClearBoard() {
  if (TilesContainer) TilesContainer->RemoveAllChildren();
  Tiles.clear();
  Board.Clear();
  HintMarker = nullptr;
  HoverTile = nullptr;
  ClickedTile = nullptr;
}

void CSceneMahjong::LoadLevel(int pack, int level, bool relaxed) {
  ClearBoard();
  if (ZEP::g_Application) ZEP::g_Application->Resources.ReleaseUnused();

  Pack = pack;
  Level = level;
  Relaxed = relaxed;
  // The editor's unsaved level (pack -1) has no background of its own and keeps the layout's.
  if (Background && pack >= 1) Background->SetTexture("images/game/backgrounds/" + std::to_string(pack) + ".jpg");
  TileSet = GetCurrentPlayerTileSet();

  const MahjongLevel file = ReadMahjongLevel(GetLevelPath(pack, level));
  Distance = file.Distance;
  MinStepTask = file.MinStepTask;
  MaxStepTask = file.MaxStepTask;
  GoldTotal = 0;
  GoldTaken = 0;
  HighestFloor = 0;
  // Without a container there is no board to fill.
  if (!TilesContainer) return;

  const size_t count = file.Objects.size();
  Tiles.assign(count, nullptr);
  Board.Tiles.assign(count, BoardTile());
  // A record stays out of play until its tile is placed.
  for (BoardTile& record : Board.Tiles) record.Removed = true;

  int lowestX = BoardGrid::Columns, highestX = -1, lowestY = BoardGrid::Rows, highestY = -1;
  for (size_t id = 0; id < count; ++id) {
    const LevelObject& object = file.Objects[id];
    if (!AddTile(object.X, object.Y, object.Floor, object.Type, object.Suit, static_cast<int>(id), TileSet)) continue;
    HighestFloor = std::max(HighestFloor, object.Floor);
    if (IsGoldType(object.Type)) ++GoldTotal;
    lowestX = std::min(lowestX, object.X);
    highestX = std::max(highestX, object.X);
    lowestY = std::min(lowestY, object.Y);
    highestY = std::max(highestY, object.Y);
  }
  if (highestX < 0) return;

  HintMarker = CreateHintMarker();
  if (HintMarker) {
    HintMarker->SetTileSet(TileSet);
    TilesContainer->AddChild(HintMarker);
    HintMarker->SetLayer(CHintMarker::kLayer);
  }
  LayoutTiles(lowestX, highestX, lowestY, highestY);
  GetPathBuilder()->Build(static_cast<float>(Distance), Relaxed, Board, true, false);
  ShowDealtSuits();
  UpdateFreeTiles(true, false);
  GetTilesAnimator()->Reset();
  RevealTiles();
  if (Relaxed) {
    if (CBaseWidget* steps = GetChildByTag(SceneMahjongTag_StepsCounter)) steps->SetVisible(false);
    if (CBaseWidget* gold = GetChildByTag(SceneMahjongTag_GoldCounter)) gold->SetVisible(false);
  }
  OnRenderChange(ZEP::RenderChangeType_Restored);
}

CGameTile* CSceneMahjong::AddTile(int x, int y, int floor, int type, int suit, int id, int tileSet) {
  const BoardCell cell{x, y, floor};
  if (id < 0 || id >= static_cast<int>(Tiles.size()) || !BoardGrid::Contains(cell) ||
      Board.Grid.Get(cell) != BoardGrid::Empty || !TilesContainer) {
    ZEP::PrintError("Tile %d at %d, %d, floor %d can't be placed on the board", id, x, y, floor);
    return nullptr;
  }
  CGameTile* tile = CreateGameTile();
  if (!tile) return nullptr;
  tile->Setup(tileSet);
  tile->SetSuit(suit);
  tile->SetType(type, false);
  tile->SetCell(cell);
  tile->SetId(id);
  tile->SetVisible(false);
  Tiles[static_cast<size_t>(id)] = tile;

  BoardTile& record = Board.Tiles[static_cast<size_t>(id)];
  record = BoardTile();
  record.Cell = cell;
  record.Type = type;
  record.Suit = tile->GetSuit();
  Board.Grid.Set(cell, id);
  TilesContainer->AddChild(tile);
  return tile;
}

void CSceneMahjong::LayoutTiles(int lowestX, int highestX, int lowestY, int highestY) {
  BoardCentre = CellToPosition((lowestX + highestX) / 2, (lowestY + highestY) / 2, 0);
  const ZEP::Vector containerSize = TilesContainer ? TilesContainer->GetSize() : ZEP::Vector();
  const ZEP::Vector offset = containerSize * 0.5f - BoardCentre + ZEP::Vector(0.0f, kBoardDrop, 0.0f);
  for (size_t id = 0; id < Tiles.size(); ++id) {
    CGameTile* tile = Tiles[id];
    if (!tile) continue;
    const ZEP::Vector home = Geometry.CellToPosition(tile->GetCell()) + offset;
    tile->SetHomePosition(home);
    tile->SetPosition(home);
    Board.Tiles[id].HomePosition = home;
  }
}

bool CSceneMahjong::IsFreeAbove(int x, int y, int floor) const { return ::IsFreeAbove(Board.Grid, x, y, floor); }

bool CSceneMahjong::IsBlockedSideways(int x, int y, int floor) const {
  return ::IsBlockedSideways(Board.Grid, x, y, floor);
}

void CSceneMahjong::UpdateFreeTiles(bool dim, bool noVisual) {
  const bool dimming = dim && DarkerMode;
  Board.UpdateFreeTiles();
  float lowestX = 9999.0f, highestX = -9999.0f, lowestY = 9999.0f, highestY = -9999.0f;
  for (size_t id = 0; id < Board.Tiles.size() && id < Tiles.size(); ++id) {
    const BoardTile& record = Board.Tiles[id];
    CGameTile* tile = Tiles[id];
    if (!record.IsInPlay() || !tile) continue;
    lowestX = std::min(lowestX, record.HomePosition.x);
    highestX = std::max(highestX, record.HomePosition.x);
    lowestY = std::min(lowestY, record.HomePosition.y);
    highestY = std::max(highestY, record.HomePosition.y);
    tile->SetBlocked(record.Blocked);
    if (!noVisual) tile->SetDarker(record.Blocked && dimming);
  }
  // An empty board cannot be dragged.
  if (highestX < lowestX) {
    Box = BoardBox();
    return;
  }
  const float width = highestX - lowestX;
  const float height = highestY - lowestY;
  Box = BoardBox{-width, width, -height, height};
}

CGameTile* CSceneMahjong::FindTileAt(int x, int y, int floor) const {
  const BoardCell cell{x, y, floor};
  for (CGameTile* tile : Tiles) {
    if (tile && tile->GetCell() == cell) return tile;
  }
  return nullptr;
}

void CSceneMahjong::RedealSuits() {
  GetPathBuilder()->Build(static_cast<float>(Distance), Relaxed, Board, false, false);
  ShowDealtSuits();
}

void CSceneMahjong::ShowDealtSuits() {
  for (size_t id = 0; id < Tiles.size(); ++id) {
    CGameTile* tile = Tiles[id];
    if (!tile) continue;
    const BoardTile& record = Board.Tiles[id];
    tile->SetOutOfPlay(record.OutOfPlay);
    tile->SetRemoved(record.Removed);
    if (!record.IsInPlay()) continue;
    tile->SetSuit(record.Suit);
    tile->SetType(record.Type, Relaxed);
  }
}

void CSceneMahjong::RevealTiles() {
  for (CGameTile* tile : Tiles) {
    if (tile && tile->IsInPlay()) tile->SetVisible(true);
  }
}

void CSceneMahjong::OnTileClick(CGameTile* tile) { ClickedTile = tile; }

void CSceneMahjong::OnBlockedTileClick(CGameTile* tile) {
  if (!tile) return;
  CTilesAnimator* animator = GetTilesAnimator();
  animator->Shake(tile);
  const BoardCell cell = tile->GetCell();
  auto tileAt = [this](int x, int y, int floor) -> CGameTile* {
    const int id = Board.Grid.Get(x, y, floor);
    return id >= 0 && id < static_cast<int>(Tiles.size()) ? Tiles[static_cast<size_t>(id)] : nullptr;
  };

  if (cell.Floor != BoardGrid::Floors - 1) {
    for (int x = cell.X - 1; x <= cell.X + 1; ++x) {
      for (int y = cell.Y - 1; y <= cell.Y + 1; ++y) {
        CGameTile* above = tileAt(x, y, cell.Floor + 1);
        if (above && !above->IsShaking()) animator->Shake(above);
      }
    }
  }

  // Neighbours count only when both sides hold one: then they are what blocks the tile.
  CGameTile* left[3] = {};
  CGameTile* right[3] = {};
  bool anyLeft = false, anyRight = false;
  for (int row = 0; row < 3; ++row) {
    const int y = cell.Y - 1 + row;
    if (cell.X - 2 >= 0) left[row] = tileAt(cell.X - 2, y, cell.Floor);
    if (cell.X + 2 <= BoardGrid::Columns - 1) right[row] = tileAt(cell.X + 2, y, cell.Floor);
    anyLeft = anyLeft || left[row];
    anyRight = anyRight || right[row];
  }
  if (!anyLeft || !anyRight) return;
  for (CGameTile* side : {left[0], left[1], left[2], right[0], right[1], right[2]}) {
    if (side && !side->IsShaking()) animator->Shake(side);
  }
}
