/*
 * Runs a mahjong level. Init builds the scene from its layout, finds its controls and attaches the
 * shared windows; LoadLevel then reads a level file into two arrays indexed by the same id, the
 * tile widgets in Tiles and the board records in Board.Tiles, with Board.Grid mapping each cell to
 * an id. Clicks select and match tiles through OnTileClick, which takes the pair off the grid,
 * recomputes free tiles and charges the shuffle, while CheckEndOfMove picks between a win window,
 * a shuffle offer and a dead-end dialog. Update performs deferred scene changes and shows the idle
 * hint. The static Current lets windows reach the live scene, and callbacks that can outlive it
 * check its serial first.
 */
#include "mahjong/SceneMahjong.h"

#include <algorithm>
#include <string>

#include "ZEP/Diagnostics.h"
#include "ZEP/Environment.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextFormat.h"
#include "mahjong/FreeTileRule.h"
#include "mahjong/GameTile.h"
#include "mahjong/HintMarker.h"
#include "mahjong/LevelFile.h"
#include "mahjong/LevelScore.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/PauseWindow.h"
#include "mahjong/RelaxedWinWindow.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TilesAnimator.h"
#include "shell/ConfirmWindow.h"
#include "shell/GameHooks.h"
#include "shell/InGameMusic.h"
#include "shell/MahjongPlayer.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra;

CSceneMahjong* CSceneMahjong::Current = nullptr;

namespace {

// The tiles container spans a board of 16 tiles by 10.
constexpr int kContainerColumns = 16;
constexpr int kContainerRows = 10;
// A tile being taken flies above every other tile.
constexpr int kTakenTileLayer = 9999999;

// The child of a tag, as a widget of that class, or null.
template <typename Widget>
Widget* ChildAs(ui::CBaseWidget* parent, int tag) {
  // A null parent yields null, so a lookup chained through a missing counter widget just leaves
  // the result null.
  return parent ? dynamic_cast<Widget*>(parent->GetChildByTag(tag)) : nullptr;
}

}  // namespace

// Each new scene makes itself current; the destructor clears Current only while it still points
// here, so a scene built before the old one is destroyed keeps the slot.
CSceneMahjong::CSceneMahjong() { Current = this; }

CSceneMahjong::~CSceneMahjong() {
  if (Current == this) Current = nullptr;
}

int CSceneMahjong::GetCurrentPlayerTileSet() {
  const CMahjongPlayer* player = CurrentGamePlayer();
  // Tile set 1 is used when no player is loaded.
  return player ? player->GetCurrentSet() : 1;
}

void CSceneMahjong::Init() {
  // Tiles holds pointers to children that RemoveAllChildren discards, so the tile array and the
  // board must be emptied together with them.
  RemoveAllChildren();
  Tiles.clear();
  Board.Clear();
  LoadFromXmlFile(kLayoutPath);

  if (ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  SetHotSpot(GetHotSpot(), GetCustomHotSpot());
  UpdateTransform();
  UpdateAnchor();

  // Cell sizes come from the application's config, or from the defaults when there is no
  // application.
  Geometry = ZEP::g_Application ? BoardGeometry::FromConfig(ZEP::g_Application->Config) : BoardGeometry();
  HighestFloor = 0;
  Replaced = false;
  LoadPending = false;
  TitlePending = false;
  Pressed = false;
  Dragging = false;

  TilesContainer = GetChildByTag(SceneMahjongTag_TilesContainer);
  if (TilesContainer) {
    // The container is sized in cells; for example 40 by 50 pixel cells give a 640 by 500
    // container.
    TilesContainer->SetSizeF(static_cast<float>(Geometry.CellWidth * kContainerColumns),
                             static_cast<float>(Geometry.CellHeight * kContainerRows), 0.0f);
    TilesContainer->SetCatchTouch(true);
  } else {
    ZEP::PrintError("Warning ! Scene mahjong game, tiles container can't find");
  }
  Background = dynamic_cast<ui::CImageWidget*>(GetChildByTag(SceneMahjongTag_Background));
  HintMarker = nullptr;
  HoverTile = nullptr;
  // Blocked tiles start dimmed; ToggleDarkerMode switches this.
  DarkerMode = true;
  Shuffling = false;
  Animator = GetTilesAnimator();
  ResetPlayState();
  // FindControls must run before AttachWindows, which adds windows to WindowLayer and PauseParent;
  // FindControls is what sets them, falling back to this scene.
  FindControls();
  StartOpening();
  AttachWindows();
}

void CSceneMahjong::ResetPlayState() {
  Finished = false;
  NoPairDialogOpen = false;
  HintIdleTime = 0.0f;
  HintDelay = kHintDelay;
  Steps = 0;
  Stars = 0;
  SelectedTileId = -1;
  GoldTaken = 0;
  // The shuffle starts fully charged: charge equal to the requirement is not charging, so the
  // shuffle button is usable at once.
  ShuffleCharge = kShuffleCharge;
  ChargeRequired = kShuffleCharge;
}

void CSceneMahjong::FindControls() {
  // Reading the layout file again is a cache hit: the layout loader has just taken it.
  SceneStore.LoadFromXML(kLayoutPath);
  // A missing window layer falls back to the scene and a missing pause parent to the window layer,
  // so neither is null after this.
  WindowLayer = GetChildByTag(SceneMahjongTag_WindowLayer);
  if (!WindowLayer) WindowLayer = this;
  PauseParent = GetChildByTag(SceneMahjongTag_PauseParent);
  if (!PauseParent) PauseParent = WindowLayer;
  Overlay = GetChildByTag(SceneMahjongTag_Overlay);
  Tutorial.SetArea(GetChildByTag(SceneMahjongTag_TutorialArea));

  StepsCounter = ChildAs<ui::CImageWidget>(this, SceneMahjongTag_StepsCounter);
  StepsText = ChildAs<ui::CTextWidget>(StepsCounter, kSceneMahjongCounterTextTag);
  // Cleared so that the first UpdateStepsCounter always loads the picture, whatever key was stored
  // before.
  StepsCounterKey.clear();
  GoldText = ChildAs<ui::CTextWidget>(GetChildByTag(SceneMahjongTag_GoldCounter), kSceneMahjongCounterTextTag);
  ShuffleBarBack = ChildAs<ui::CImageWidget>(this, SceneMahjongTag_ShuffleBarBack);
  ShuffleBar = ChildAs<ui::CImageWidget>(this, SceneMahjongTag_ShuffleBar);
  // Bar hidden and button shown to match the full charge ResetPlayState set.
  if (ShuffleBarBack) ShuffleBarBack->SetVisible(false);
  if (ShuffleBar) ShuffleBar->SetVisible(false);
  ShuffleButton = ChildAs<ui::CButtonWidget>(this, SceneMahjongTag_ShuffleButton);
  if (ShuffleButton) {
    ShuffleButton->SetVisible(true);
    ShuffleButton->SetCatchTouch(true);
    ShuffleButton->SetDisabled(false);
  }
  OnClick(ShuffleButton, [this] { OnShuffleButton(); });
  DarkerButton = ChildAs<ui::CButtonWidget>(this, SceneMahjongTag_DarkerButton);
  if (DarkerButton) DarkerButton->SetDisabled(false);
  OnClick(DarkerButton, [this] { ToggleDarkerMode(); });
  OnClick(ChildAs<ui::CButtonWidget>(this, SceneMahjongTag_PauseButton), [this] { ShowPauseWindow(); });
}

void CSceneMahjong::AttachWindows() {
  // The selection windows belong to no scene until a window of the level opens them.
  for (ui::CBaseWidget* window : {static_cast<ui::CBaseWidget*>(GetSelectLevelWindow()),
                                  static_cast<ui::CBaseWidget*>(GetSelectPackWindow())}) {
    if (window) window->DetachFromParent();
  }
  if (CSelectLevelWindow* levels = GetSelectLevelWindow()) {
    // The starter captures nothing and looks up the current scene when called, so it still reaches
    // whichever scene is live; the level windows are hidden even when there is none.
    levels->SetGameStarter([](int pack, int level) {
      if (CSceneMahjong* scene = GetCurrent()) scene->StartLevel(pack, level);
      HideLevelWindows();
    });
  }
  for (CWinWindow* win : {static_cast<CWinWindow*>(GetNormalWinWindow()), static_cast<CWinWindow*>(GetRelaxedWinWindow())}) {
    if (win == nullptr) continue;
    // Each win window starts this scene without the choice left from its last use.
    win->SetChoice(CWinWindow::Choice_None);
    WindowLayer->AddChild(win);
  }
  if (CPauseWindow* pause = GetPauseWindow()) PauseParent->AddChild(pause);
}

void CSceneMahjong::OnRenderChange(ZEP::RenderChangeType type) {
  if (type == ZEP::RenderChangeType_Restored && ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  CBaseWidget::OnRenderChange(type);
}

void CSceneMahjong::Reload() {
  GetTilesAnimator()->Init();
  LoadLevel(Pack, Level, Relaxed);
  // Init has started the opening again; the board flies in at its end.
  if (CNormalGoalsWindow* goals = GetNormalGoalsWindow()) goals->Init();
}

// Widgets, records, grid and the cached marker, hover and selection are all dropped together,
// since the ids they refer to no longer exist.
void CSceneMahjong::ClearBoard() {
  if (TilesContainer) TilesContainer->RemoveAllChildren();
  Tiles.clear();
  Board.Clear();
  HintMarker = nullptr;
  HoverTile = nullptr;
  SelectedTileId = -1;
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

  const std::string path = GetLevelPath(pack, level);
  const MahjongLevel file = ReadMahjongLevel(path);
  // Per-level flags and totals are reset before the container check, so an early return still
  // leaves them consistent with an empty board.
  LevelUnreadable = false;
  SelectionOffered = false;
  Distance = file.Distance;
  MinStepTask = file.MinStepTask;
  MaxStepTask = file.MaxStepTask;
  GoldTotal = 0;
  GoldTaken = 0;
  HighestFloor = 0;
  // Without a container there is no board to fill.
  if (!TilesContainer) return;

  const size_t count = file.Objects.size();
  // Both arrays are sized to the object count, so an object's index in the file is its id in each.
  Tiles.assign(count, nullptr);
  Board.Tiles.assign(count, BoardTile());
  // A record stays out of play until its tile is placed.
  for (BoardTile& record : Board.Tiles) record.Removed = true;

  // The bounds start inverted, lowest at the grid size and highest at -1, so the first placed tile
  // sets them; highestX still below 0 afterwards means no tile was placed.
  int lowestX = BoardGrid::Columns, highestX = -1, lowestY = BoardGrid::Rows, highestY = -1;
  for (size_t id = 0; id < count; ++id) {
    const LevelObject& object = file.Objects[id];
    // A rejected object keeps a null widget and a removed record and adds nothing to the bounds,
    // floor or gold count.
    if (!AddTile(object.X, object.Y, object.Floor, object.Type, object.Suit, static_cast<int>(id), TileSet)) continue;
    HighestFloor = std::max(HighestFloor, object.Floor);
    if (IsGoldType(object.Type)) ++GoldTotal;
    lowestX = std::min(lowestX, object.X);
    highestX = std::max(highestX, object.X);
    lowestY = std::min(lowestY, object.Y);
    highestY = std::max(highestY, object.Y);
  }
  // A level of the packs without a board (its file missing, unreadable, broken or without a tile
  // that could be placed) is not played: the player is told once the scene has faded in, and no
  // result can be recorded. The editor's own level may be empty.
  if (pack >= 1 && highestX < 0) {
    LevelUnreadable = true;
    ZEP::PrintError("Level %d of pack %d cannot be played: %s %s", level, pack, path.c_str(),
                    file.Problem.empty() ? "places no tile" : file.Problem.c_str());
    for (int tag : {SceneMahjongTag_StepsCounter, SceneMahjongTag_GoldCounter})
      if (CBaseWidget* counter = GetChildByTag(tag)) counter->SetVisible(false);
    return;
  }
  // The editor's empty level stops here with no hint marker, layout or counter update.
  if (highestX < 0) return;

  HintMarker = CreateHintMarker();
  if (HintMarker) {
    HintMarker->SetTileSet(TileSet);
    TilesContainer->AddChild(HintMarker);
    HintMarker->SetLayer(CHintMarker::kLayer);
  }
  // LayoutTiles must set home positions first, since UpdateFreeTiles computes the drag box from
  // the records' home positions.
  LayoutTiles(lowestX, highestX, lowestY, highestY);
  GetPathBuilder()->Build(static_cast<float>(Distance), Relaxed, Board, true, false);
  ShowDealtSuits();
  UpdateFreeTiles(true, false);
  GetTilesAnimator()->Reset();
  if (Relaxed) {
    if (CBaseWidget* steps = GetChildByTag(SceneMahjongTag_StepsCounter)) steps->SetVisible(false);
    if (CBaseWidget* gold = GetChildByTag(SceneMahjongTag_GoldCounter)) gold->SetVisible(false);
  }
  UpdateStepsCounter();
  UpdateGoldCounter();
  // A relaxed level earns no charge: with 0 of 0, each ChargeShuffle raises the charge to at least
  // 1, which is never below 0, so the button stays available and the ready sound never plays.
  if (Relaxed) {
    ShuffleCharge = 0;
    ChargeRequired = 0;
  }
  // Reuses the restore path to fit the scene to the current screen after loading.
  OnRenderChange(ZEP::RenderChangeType_Restored);
}

// Rejects an id outside Tiles, a cell off the grid or already occupied, or a missing container; on
// success the widget, its record and the grid cell all refer to the same id.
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
  // Tiles start hidden; RevealTiles later shows those still in play.
  tile->SetVisible(false);
  Tiles[static_cast<size_t>(id)] = tile;

  BoardTile& record = Board.Tiles[static_cast<size_t>(id)];
  record = BoardTile();
  record.Cell = cell;
  record.Type = type;
  // The record takes the suit as the widget holds it after SetSuit, not the raw file value.
  record.Suit = tile->GetSuit();
  Board.Grid.Set(cell, id);
  TilesContainer->AddChild(tile);
  return tile;
}

void CSceneMahjong::LayoutTiles(int lowestX, int highestX, int lowestY, int highestY) {
  // The cell midway between the extreme columns and rows becomes the centre; columns 2 to 12 and
  // rows 1 to 7 give cell 7, 4, and an odd span rounds down.
  BoardCentre = CellToPosition((lowestX + highestX) / 2, (lowestY + highestY) / 2, 0);
  const ZEP::Vector containerSize = TilesContainer ? TilesContainer->GetSize() : ZEP::Vector();
  // Shifting by half the container minus that centre puts the board's middle at the container's
  // middle, lowered by kBoardDrop.
  const ZEP::Vector offset = containerSize * 0.5f - BoardCentre + ZEP::Vector(0.0f, kBoardDrop, 0.0f);
  for (size_t id = 0; id < Tiles.size(); ++id) {
    CGameTile* tile = Tiles[id];
    if (!tile) continue;
    const ZEP::Vector home = Geometry.CellToPosition(tile->GetCell()) + offset;
    tile->SetHomePosition(home);
    tile->SetPosition(home);
    // The home position is stored on both the widget and the record; the hint and drag box read it
    // from the record.
    Board.Tiles[id].HomePosition = home;
  }
}

bool CSceneMahjong::IsFreeAbove(int x, int y, int floor) const { return ::IsFreeAbove(Board.Grid, x, y, floor); }

bool CSceneMahjong::IsBlockedSideways(int x, int y, int floor) const {
  return ::IsBlockedSideways(Board.Grid, x, y, floor);
}

void CSceneMahjong::UpdateFreeTiles(bool dim, bool noVisual) {
  // Dimming needs both the caller's request and DarkerMode; with noVisual only the blocked flags
  // change.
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
  // The tutorial checks tiles after their blocked flags have been set.
  if (IsTutorialLevel()) Tutorial.CheckTiles();
  // An empty board cannot be dragged.
  if (highestX < lowestX) {
    Box = BoardBox();
    return;
  }
  const float width = highestX - lowestX;
  const float height = highestY - lowestY;
  // The drag box is symmetric around the start: home positions spanning x 100 to 500 and y 50 to
  // 250 allow the container to move between -400 and 400 across and -200 and 200 down.
  Box = BoardBox{-width, width, -height, height};
}

CGameTile* CSceneMahjong::FindTileAt(int x, int y, int floor) const {
  const BoardCell cell{x, y, floor};
  // Scans the widgets rather than the grid, returning the first whose cell matches.
  for (CGameTile* tile : Tiles) {
    if (tile && tile->GetCell() == cell) return tile;
  }
  return nullptr;
}

void CSceneMahjong::RedealSuits() {
  // Re-deals suits over the current board through the path builder, then pushes them to the
  // widgets.
  GetPathBuilder()->Build(static_cast<float>(Distance), Relaxed, Board, false, false);
  ShowDealtSuits();
}

void CSceneMahjong::ShowDealtSuits() {
  for (size_t id = 0; id < Tiles.size(); ++id) {
    CGameTile* tile = Tiles[id];
    if (!tile) continue;
    const BoardTile& record = Board.Tiles[id];
    // Out-of-play and removed flags are copied for every tile, suit and type only for tiles still
    // in play.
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

void CSceneMahjong::OnBlockedTileClick(CGameTile* tile) {
  // Shakes the clicked tile, then the tiles on the floor above within the 3 by 3 cells around it,
  // then its side neighbours.
  HideHint();
  if (!tile) return;
  CTilesAnimator* animator = GetTilesAnimator();
  animator->Shake(tile);
  const BoardCell cell = tile->GetCell();
  auto tileAt = [this](int x, int y, int floor) { return TileById(Board.Grid.Get(x, y, floor)); };

  // The top floor has nothing above to shake.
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
    // Side columns outside the grid are skipped and stay null.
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

// ---- play ------------------------------------------------------------------------------------

void CSceneMahjong::PlaySound(const char* name) {
  if (ZEP::g_Application) ZEP::g_Application->SoundManager.Play(name);
}

CGameTile* CSceneMahjong::TileById(int id) const {
  // Any id outside Tiles, including -1 for no selection, gives null.
  return id >= 0 && id < static_cast<int>(Tiles.size()) ? Tiles[static_cast<size_t>(id)] : nullptr;
}

void CSceneMahjong::HideHint() {
  if (HintMarker) HintMarker->Hide();
  // The idle timer restarts too, so every click delays the next hint by a full HintDelay.
  HintIdleTime = 0.0f;
}

BoardTile* CSceneMahjong::RecordOf(const CGameTile* tile) {
  // A null tile or an id outside the records gives null.
  const int id = tile ? tile->GetId() : -1;
  return id >= 0 && id < static_cast<int>(Board.Tiles.size()) ? &Board.Tiles[static_cast<size_t>(id)] : nullptr;
}

void CSceneMahjong::SetTileBlocked(CGameTile* tile, bool blocked) {
  if (tile == nullptr) return;
  tile->SetBlocked(blocked);
  // Keeps the record's blocked flag in step with the widget's.
  if (BoardTile* record = RecordOf(tile)) record->Blocked = blocked;
}

void CSceneMahjong::AdvanceTrophies(std::initializer_list<const char*> ids) {
  CMahjongPlayer* player = CurrentGamePlayer();
  if (player == nullptr) return;
  for (const char* id : ids) player->AddTrophyProgress(id, 1);
}

void CSceneMahjong::OnTileClick(CGameTile* tile) {
  HideHint();
  CGameTile* selected = TileById(SelectedTileId);
  // A null tile, such as a click on empty board from OnMouseUp, clears the selection.
  if (tile == nullptr) {
    if (selected) selected->SetSelected(false);
    SelectedTileId = -1;
    return;
  }
  if (selected == nullptr) {
    tile->SetSelected(true);
    SelectedTileId = tile->GetId();
    PlaySound("tile_select");
    return;
  }
  // Clicking the selected tile again keeps it selected.
  if (selected == tile) return;

  selected->SetSelected(false);
  // A mismatch moves the selection to the new tile instead of clearing it.
  if (!CGameTile::SuitsMatch(selected->GetSuit(), tile->GetSuit())) {
    tile->SetSelected(true);
    SelectedTileId = tile->GetId();
    PlaySound("tile_select");
    return;
  }
  // Steps counts matched pairs, not clicks.
  ++Steps;
  UpdateStepsCounter();
  TakePair(selected, tile);
  // Gold is counted from the pair's types; one gold and one plain tile add 1.
  GoldTaken += (IsGoldType(selected->GetType()) ? 1 : 0) + (IsGoldType(tile->GetType()) ? 1 : 0);
  UpdateGoldCounter();
  AdvanceTrophies({"trophy_10", "trophy_11", "trophy_12"});
  if (IsMarkSuit(selected->GetSuit()) || IsMarkSuit(tile->GetSuit())) {
    AdvanceTrophies({"trophy_16", "trophy_17", "trophy_18"});
  }
  ChargeShuffle();
  PlaySound("tile_take");
}

void CSceneMahjong::TakePair(CGameTile* a, CGameTile* b) {
  // Each tile leaves the grid and its record is marked removed before its flight, so free-tile
  // checks and CheckWin already see the board without it; while flying it stays removed but not
  // out of play, which IsPairInFlight detects.
  for (CGameTile* tile : {a, b}) {
    tile->SetSelected(false);
    tile->SetRemoved(true);
    tile->SetCatchTouch(false);
    tile->SetLayer(kTakenTileLayer);
    Board.Grid.Set(tile->GetCell(), BoardGrid::Empty);
    if (BoardTile* record = RecordOf(tile)) record->Removed = true;
  }
  GetTilesAnimator()->FlyPair(a, b);
  SelectedTileId = -1;

  if (!IsTutorialLevel()) {
    UpdateFreeTiles(true, false);
    return;
  }
  switch (Tutorial.GetStep()) {
    case 0:
    case 1:
      // The tutorial's next step decides what is free.
      Tutorial.CompleteStep();
      break;
    case 3:
    case 4:
    case 6:
    case 8:
      // Free tiles are refreshed for the taken pair, then again once the tutorial's step has
      // advanced.
      UpdateFreeTiles(true, false);
      Tutorial.CompleteStep();
      UpdateFreeTiles(true, false);
      break;
    default:
      UpdateFreeTiles(true, false);
      break;
  }
}

void CSceneMahjong::UpdateStepsCounter() {
  // The text is steps, or steps and task when the look has one; 12 steps with task 30 shows
  // "12/30".
  const StepsCounterLook look = GetStepsCounterLook(Steps, MinStepTask, MaxStepTask);
  if (StepsText) {
    std::wstring text = ZEP::ToWString<int>(look.Steps);
    if (look.Task >= 0) text += L"/" + ZEP::ToWString<int>(look.Task);
    StepsText->SetText(text);
  }
  // The picture is looked up in the scene store only when its key changes, and an empty lookup
  // leaves the current texture.
  if (StepsCounter && StepsCounterKey != look.PictureKey) {
    StepsCounterKey = look.PictureKey;
    std::string picture;
    SceneStore.GetString(StepsCounterKey, &picture);
    if (!picture.empty()) StepsCounter->SetTexture(picture);
  }
}

void CSceneMahjong::UpdateGoldCounter() {
  // For example 3 of 8 gold tiles taken shows "3/8".
  if (GoldText) GoldText->SetText(ZEP::ToWString<int>(GoldTaken) + L"/" + ZEP::ToWString<int>(GoldTotal));
}

void CSceneMahjong::ChargeShuffle() {
  // Only reaching the requirement exactly plays the ready sound. Below it the back bar shows, the
  // fill shows when its fraction is positive, and the button is hidden and ignores touches; with
  // requirement 5, charges 1 to 4 show the bar and 5 brings the button back.
  ++ShuffleCharge;
  if (ShuffleCharge == ChargeRequired) PlaySound("shuffle_ready");
  const bool charging = ShuffleCharge < ChargeRequired;
  const float fraction = GetShuffleBarFraction(ShuffleCharge, ChargeRequired);
  if (ShuffleBar) {
    if (fraction > 0.0f) ShuffleBar->SetVisiblePart(1.0f, fraction, true);
    ShuffleBar->SetVisible(charging && fraction > 0.0f);
  }
  if (ShuffleBarBack) ShuffleBarBack->SetVisible(charging);
  if (ShuffleButton) {
    ShuffleButton->SetVisible(!charging);
    ShuffleButton->SetCatchTouch(!charging);
  }
}

void CSceneMahjong::ShuffleTiles(ShuffleOrder order) {
  GetTilesAnimator()->Shuffle(Tiles);
  HideHint();
  auto advanceTrophies = [] { AdvanceTrophies({"trophy_13", "trophy_14", "trophy_15"}); };
  // The order only decides whether the trophy progress lands before or after the charge is
  // emptied.
  if (order == ShuffleOrder::TrophiesThenCharge) advanceTrophies();
  // Emptied to -1, the charge comes back to 0 through the recharge step, which shows the bar and,
  // when nothing is required, plays the ready sound.
  ShuffleCharge = -1;
  ChargeShuffle();
  if (order == ShuffleOrder::ChargeThenTrophies) advanceTrophies();
}

void CSceneMahjong::OnShuffleButton() {
  ShuffleTiles(ShuffleOrder::ChargeThenTrophies);
  // Only the button's shuffle completes tutorial step 5, not the dialog's.
  if (IsTutorialLevel() && Tutorial.GetStep() == 5) Tutorial.CompleteStep();
}

void CSceneMahjong::ShuffleFromDialog() { ShuffleTiles(ShuffleOrder::TrophiesThenCharge); }

void CSceneMahjong::ToggleDarkerMode() {
  DarkerMode = !DarkerMode;
  // The new mode is passed as the dim request, so switching off clears the dimming of every
  // in-play tile.
  UpdateFreeTiles(DarkerMode, false);
  if (IsTutorialLevel() && Tutorial.GetStep() == 2) {
    Tutorial.CompleteStep();
    // The darker step hands the board to the continue step without a pair landing; a board left
    // with no free pair then gets the same check as after a landing, or the player is stuck with
    // the shuffle button off.
    CheckEndOfMove(false);
  }
}

bool CSceneMahjong::CheckWin() {
  for (const BoardTile& record : Board.Tiles) {
    // A normal level is won once no gold tile is in play, a relaxed one only when no tile is; a
    // normal board with plain tiles left but all gold taken counts as won.
    if (record.IsInPlay() && (Relaxed || record.IsGold())) return false;
  }
  if (TilesContainer) {
    // A won board stops taking touches.
    TilesContainer->SetCatchTouch(false);
    TilesContainer->SetDisabled(true);
  }
  Stars = GetLevelStarsFor(Relaxed, Steps, MinStepTask, MaxStepTask);
  // Levels outside the packs (the editor's, numbered -1) record nothing.
  const int index = CMahjongPlayer::GetLevelIndex(Pack, Level);
  CMahjongPlayer* player = CurrentGamePlayer();
  if (player && index > 0) player->SetLevelStars(index, Stars);
  return true;
}

bool CSceneMahjong::IsPairInFlight() const {
  // True while any taken tile has not yet been marked out of play.
  return std::any_of(Tiles.begin(), Tiles.end(),
                     [](const CGameTile* tile) { return tile && tile->IsRemoved() && !tile->IsOutOfPlay(); });
}

void CSceneMahjong::CheckEndOfMove(bool force) {
  // Two pairs in flight at the winning moment end the level once; a level that was not loaded
  // never ends.
  if (Finished || LevelUnreadable) return;
  if (!force && IsPairInFlight()) return;
  // CheckWin is evaluated first even when forced; with force the level ends as won and Stars
  // becomes 3 whatever the board holds.
  if (CheckWin() || force) {
    Finished = true;
    if (force) Stars = 3;
    if (Relaxed) {
      ShowRelaxedWinWindow();
    } else {
      const uint64_t serial = GetSerial();
      // The captured serial lets the fly-out callback open the win window only if this same scene
      // still exists.
      GetTilesAnimator()->FlyTilesOut(Tiles, [this, serial] {
        if (Exists(this, serial)) ShowNormalWinWindow();
      });
    }
    return;
  }
  // Where the tutorial locks tiles a board without a pair is its doing; once it has shown its last
  // note (or was declined) a dead end is real and gets its dialog.
  const bool tutorial = IsTutorialLevel() && Tutorial.IsRunning();
  if (tutorial && Tutorial.LocksTiles()) return;
  // Only one no-pair dialog at a time; its answer clears the flag.
  if (NoPairDialogOpen) return;
  // A free pair left means play goes on.
  if (GetPathBuilder()->FindPair(Board).first >= 0) return;

  // At least two free tiles can be shuffled into a pair; fewer is a real deadlock.
  const bool canShuffle = GetPathBuilder()->CollectFreeTiles(Board, false).size() >= 2;
  if (tutorial && canShuffle) {
    Tutorial.OfferShuffle();
    return;
  }
  if (canShuffle) {
    // With a full charge the dialog's OK shuffles; otherwise OK restarts the level.
    if (ShuffleCharge >= ChargeRequired) {
      ShowNoPairDialog("dialog_shuffle_title", "dialog_shuffle_text", &CSceneMahjong::ShuffleFromDialog);
    } else {
      ShowNoPairDialog("dialog_shuffle_no_title", "dialog_shuffle_no_text", &CSceneMahjong::RestartLevel);
    }
  } else {
    ShowNoPairDialog("dialog_deadlock_title", "dialog_deadlock_text", &CSceneMahjong::RestartLevel);
  }
}

bool CSceneMahjong::ShowDialog(int mode, const char* titleKey, const char* textKey,
                              const std::function<void(bool)>& answer) {
  CConfirmWindow* dialog = GetConfirmWindow();
  // Returning false without a confirm window lets the caller skip its bookkeeping.
  if (dialog == nullptr) return false;
  const uint64_t serial = GetSerial();
  // The dialog outlives scenes; its answer reaches this scene only while the scene exists.
  auto reply = [this, serial, answer](bool yes) {
    if (Exists(this, serial)) answer(yes);
  };
  // Both yes and no pass through reply, so each answer gets the serial check.
  dialog->Setup(mode, [reply] { reply(true); }, [reply] { reply(false); });
  dialog->SetLocalizedTexts(titleKey, textKey);
  OpenOnWindowLayer(dialog);
  return true;
}

void CSceneMahjong::OpenOnWindowLayer(ZEP::veldra::ui::CWindowWidget* window) {
  GetTilesAnimator()->ClearTrails();
  WindowLayer->AddChild(window);
  window->BringToFront();
  window->Show();
}

void CSceneMahjong::ShowNoPairDialog(const char* titleKey, const char* textKey, void (CSceneMahjong::*ok)()) {
  const bool shown = ShowDialog(ConfirmWindowMode_Ok, titleKey, textKey, [this, ok](bool accepted) {
    // The flag is cleared before the action runs, so an action that leads back into CheckEndOfMove
    // can open a new dialog.
    NoPairDialogOpen = false;
    if (accepted) (this->*ok)();
  });
  if (!shown) return;
  // Set only once the dialog is actually shown.
  NoPairDialogOpen = true;
  PlaySound("error");
}

// ---- dragging and the frame ------------------------------------------------------------------

ui::ReturnCodes CSceneMahjong::OnMouseDown(const ZEP::Vector& position, int button) {
  // The press point and the container's position then are the base for a drag; every press starts
  // as a non-drag.
  PressPoint = position;
  ContainerStart = TilesContainer ? TilesContainer->GetPosition() : ZEP::Vector();
  Pressed = true;
  Dragging = false;
  return CBaseWidget::OnMouseDown(position, button);
}

ui::ReturnCodes CSceneMahjong::OnMouseMove(const ZEP::Vector& position) {
  const float scale = TilesContainer ? TilesContainer->GetScale().x : 1.0f;
  if (!Dragging) {
    const ZEP::Vector moved = position - PressPoint;
    // A drag begins only with the button held, the board scaled above 1 and the pointer past
    // kDragThreshold from the press; at scale 1 moves always pass to children.
    if (Pressed && scale > 1.0f && moved.GetLength() > kDragThreshold) {
      Dragging = true;
    } else {
      return CBaseWidget::OnMouseMove(position);
    }
  }
  // If the scale has returned to 1 mid-drag, dragging ends.
  if (scale == 1.0f) {
    Dragging = false;
    return CBaseWidget::OnMouseMove(position);
  }
  // The container follows the pointer's offset from the press, clamped to the box UpdateFreeTiles
  // set.
  ZEP::Vector target = ContainerStart + (position - PressPoint);
  target.x = std::clamp(target.x, Box.MinX, Box.MaxX);
  target.y = std::clamp(target.y, Box.MinY, Box.MaxY);
  TilesContainer->SetPosition(target);
  return ui::ReturnCodes_Handled;
}

ui::ReturnCodes CSceneMahjong::Update(float seconds) {
  GetInGameMusic()->Update();
  // The base update runs first; after it at most one of a pending load, a pending title switch or
  // the selection watch runs, each ending the frame.
  const ui::ReturnCodes result = CBaseWidget::Update(seconds);
  if (LoadPending) {
    LoadPending = false;
    LoadPendingLevel();
    return result;
  }
  if (TitlePending) {
    TitlePending = false;
    GetScenesManager()->SetSceneByName("title");
    return result;
  }
  if (SelectionOffered) {
    const ui::CWindowWidget* levels = GetSelectLevelWindow();
    const ui::CWindowWidget* packs = GetSelectPackWindow();
    // Closed without a choice: there is no board to go back to.
    if (!(levels && levels->IsShown()) && !(packs && packs->IsShown())) {
      SelectionOffered = false;
      LeaveToTitle();
    }
    return result;
  }
  // Idle time counts toward the hint only while the level is unfinished.
  if (Finished) return result;
  HintIdleTime += seconds;
  // The hint needs HintDelay seconds without a HideHint and no hint already shown; the timer
  // restarts even when FindPair finds no pair.
  if (HintIdleTime >= HintDelay && HintMarker && !HintMarker->IsShown()) {
    HintIdleTime = 0.0f;
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(Board);
    if (pair.first >= 0 && pair.second >= 0) {
      HintMarker->ShowOver(Board.Tiles[static_cast<size_t>(pair.first)].HomePosition,
                           Board.Tiles[static_cast<size_t>(pair.second)].HomePosition);
    }
  }
  return result;
}

ui::ReturnCodes CSceneMahjong::OnMouseUp(const ZEP::Vector& position, int button) {
  const bool dragged = Dragging;
  Pressed = false;
  Dragging = false;
  // The release that ends a drag is not a click on the tile under it.
  if (dragged) return ui::ReturnCodes_Handled;
  const ui::ReturnCodes result = CBaseWidget::OnMouseUp(position, button);
  // Only a release no child handled reaches the board, as a click on empty space that clears the
  // selection.
  if (result != ui::ReturnCodes_Ok) return result;
  OnTileClick(nullptr);
  return ui::ReturnCodes_Ok;
}
