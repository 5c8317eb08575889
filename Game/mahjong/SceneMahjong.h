#pragma once
// The scene of one mahjong level: the board of tile widgets laid out from a level file over the
// half-tile grid, the free-tile update that blocks and dims tiles, and the rules of play: clicks
// select and take pairs, steps, gold and the shuffle charge are counted and shown, the end of each
// move decides between the win, a shuffle offer and a dead end, stars are recorded, trophies
// advance, and a hint appears after ten idle seconds. On the first level of the first pack the
// tutorial steers which tiles and buttons may be used.
//
// The level flow around play: the opening (the overlay fades out, the tiles fly in, then the
// goals window, on the tutorial level after the tutorial question), the win window, the pause
// window (pause button, Esc, or the window losing focus), and the leaving fade (the overlay fades
// in) that ends in the next level or the same one in a fresh scene, the final comics and credits
// after the last level, or the title. A board scaled up by the layout can be dragged. With
// "cheats" on, U wins the level with three stars, S shuffles and F3 opens the level editor on this level.
//
// The board model (grid, tile records, blocked flags) is the plain MahjongBoard that the level
// builder deals on; each tile widget shows the record of its id. The scene that was constructed
// last is the current one, which the tiles reach through GetCurrent.
//
// SceneMahjong.cpp holds the board, the rules of play, dragging and the update; SceneMahjongFlow.cpp
// the level flow, the pause and the keys.
//
// Layout "xml/screens/mahjong/mahjong.xml", tags found by recursive search: 300 the tiles
// container, 200 the background picture, 303 the layer that runs tile animations, 301 the layer
// of the dialogs, 202 the steps counter picture and 203 the gold counter (each with its text as
// child 1; hidden in relaxed mode), 204 and 205 the shuffle bar's background and fill, 101 the
// shuffle button, 102 the darker button, 100 the pause button, 206 the tutorial panel with its
// text as child 1, 210 and 211 the tutorial's highlights over the darker and shuffle buttons. The
// same file carries typed elements: the steps counter's gold, silver and bronze pictures. Also
// 201 the overlay that covers the screen for the fades (opaque, catching touch), 302 the parent of
// the pause window, above the window layer. Every lookup is done before the persistent windows
// are attached, so that their buttons' tags are never taken for the scene's.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Config.h"
#include "ZEP/Vector.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WindowWidget.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/MahjongBoard.h"
#include "mahjong/MahjongPlay.h"
#include "mahjong/TutorialHelper.h"

class CGameTile;
class CHintMarker;
class CTilesAnimator;

enum SceneMahjongTag {
  SceneMahjongTag_PauseButton = 100,
  SceneMahjongTag_ShuffleButton = 101,
  SceneMahjongTag_DarkerButton = 102,
  SceneMahjongTag_Background = 200,
  SceneMahjongTag_Overlay = 201,
  SceneMahjongTag_StepsCounter = 202,
  SceneMahjongTag_GoldCounter = 203,
  SceneMahjongTag_ShuffleBarBack = 204,
  SceneMahjongTag_ShuffleBar = 205,
  SceneMahjongTag_TutorialArea = 206,
  SceneMahjongTag_TilesContainer = 300,
  SceneMahjongTag_WindowLayer = 301,
  SceneMahjongTag_PauseParent = 302,
  SceneMahjongTag_AnimationLayer = 303,
};

// The counters' texts are the child of this tag of their counter.
constexpr int kSceneMahjongCounterTextTag = 1;

// The limits within which the board may be dragged: x from MinX to MaxX, y from MinY to MaxY.
struct BoardBox {
  float MinX = 0.0f;
  float MaxX = 0.0f;
  float MinY = 0.0f;
  float MaxY = 0.0f;
};

class CSceneMahjong : public ZEP::veldra::ui::CBaseWidget, public IMahjongPlay {
 public:
  static constexpr const char* kLayoutPath = "xml/screens/mahjong/mahjong.xml";
  // The tiles are laid out this far below the board's centre.
  static constexpr float kBoardDrop = 20.0f;

  // Becomes the current mahjong scene.
  CSceneMahjong();
  // Stops being the current scene unless a newer scene has taken its place.
  ~CSceneMahjong() override;

  // ---- board, dragging and the frame -------------------------------------------------------

  // Loads the layout, sizes the scene to the screen, reads the board geometry from the
  // configuration, and prepares the tiles container (cell width x 16 by cell
  // height x 10, catching touch). A layout without the container is reported; the scene then
  // stays empty.
  void Init() override;
  // A restored device: the scene takes the screen size again.
  void OnRenderChange(ZEP::RenderChangeType type) override;
  // The layout and the level again, with the tiles flying in; the goals window reads its layout
  // again.
  void Reload() override;
  // Replaces the board by the level of that pack and level ("xml/levels/temp.xml" when either is
  // -1): a tile per object in the current player's tile set, laid out on the screen, suits dealt
  // by the level builder (designer suits kept), blocked tiles dimmed, a hidden hint marker in the
  // tiles container and the tiles animator's trails moved there. A missing or empty level leaves
  // an empty board without a marker.
  void LoadLevel(int pack, int level, bool relaxed);
  // Creates the tile of one level object with that id and places it in the grid and in the tiles
  // container, hidden. Null (and nothing placed) for an id outside the tile list, a cell outside
  // the grid or a cell already taken.
  CGameTile* AddTile(int x, int y, int floor, int type, int suit, int id, int tileSet);
  // The screen position of a cell in the tiles container, before centring.
  ZEP::Vector CellToPosition(int x, int y, int floor) const { return Geometry.CellToPosition(x, y, floor); }
  // Centres the board of those anchor extents in the tiles container and places every tile at
  // its home position.
  void LayoutTiles(int lowestX, int highestX, int lowestY, int highestY);
  // The free-tile rule on this board's grid.
  bool IsFreeAbove(int x, int y, int floor) const;
  bool IsBlockedSideways(int x, int y, int floor) const;
  // Sets every tile's blocked flag from the grid and computes the drag limits. Unless noVisual
  // is set, free tiles are undimmed and blocked ones dimmed when dim is set and darker mode on.
  void UpdateFreeTiles(bool dim, bool noVisual);
  // The tile whose anchor cell is exactly that one, or null.
  CGameTile* FindTileAt(int x, int y, int floor) const;
  // Sets the blocked flag of a tile and of its board record together.
  void SetTileBlocked(CGameTile* tile, bool blocked);
  // The hint marker hidden and the idle count restarted: wherever a hint must go, also when the
  // tutorial changes which tiles may be taken, so that the next hint is found among those.
  void HideHint();
  // Deals the tiles in play again with the level's distance and mode (designer suits not kept)
  // and shows the new suits.
  void RedealSuits() override;
  // Board dragging: a press remembers where it started; with the tiles container scaled above 1
  // a move of more than 30 units drags the board, within the box of the free-tile update.
  ZEP::veldra::ui::ReturnCodes OnMouseDown(const ZEP::Vector& position, int button) override;
  ZEP::veldra::ui::ReturnCodes OnMouseMove(const ZEP::Vector& position) override;
  // The drag ends; a release that no child of the scene handled clears the selection.
  ZEP::veldra::ui::ReturnCodes OnMouseUp(const ZEP::Vector& position, int button) override;
  // The in-game music's next track, the base update, then a pending load (the next scene, or the
  // final comics past the last level) or a pending return to the title; otherwise the hint
  // timer: ten seconds without a click show the hint marker over a free pair, unless the level
  // is finished.
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override;

  // ---- play rules --------------------------------------------------------------------------

  // Any click first hides the hint and restarts its count. A free tile: selected when nothing
  // is; nothing when it is the selected one; otherwise the selection moves to it, unless the two
  // match, which takes the pair (a step, the gold taken, the trophies, the shuffle charge). Null
  // (a release on the board away from every tile): the selection is cleared.
  virtual void OnTileClick(CGameTile* tile);
  // A click on a blocked tile whose shaking flag the tile has just set: the tiles animator shakes
  // it, and with it the tiles that block it: those overlapping it from the floor above, and those
  // beside it when both sides hold one.
  virtual void OnBlockedTileClick(CGameTile* tile);
  // Both tiles leave the board (removed, untouchable, above every tile, out of the grid) and fly
  // away; the free tiles are updated (on the tutorial level as its step asks).
  void TakePair(CGameTile* a, CGameTile* b);
  // The steps counter's text and picture: "steps/min" in gold, "steps/max" in silver, "steps"
  // in bronze.
  void UpdateStepsCounter();
  // "taken/total".
  void UpdateGoldCounter();
  // One more pair of charge: the bar shows the charge below the requirement, the button from it.
  void ChargeShuffle();
  // After a pair has flown away (force: the level is won anyway). A won level flies its tiles
  // off and shows the win window; a board without a free pair offers a shuffle when charged and
  // a restart when not, and a dead end with fewer than two free tiles a restart. Nothing once
  // the level is finished, nor while a no-pair dialog is up, nor on the tutorial level at a step
  // that locks tiles (at its step 7 a board without a pair brings its shuffle step instead of a
  // dialog), nor (unless forced) while another taken pair is still in flight: its landing checks
  // again, so no window opens over a tile still on its way.
  void CheckEndOfMove(bool force) override;
  // A taken tile has not landed yet.
  bool IsPairInFlight() const;
  // Whether no tile that must go is left (gold in normal mode, any tile in relaxed mode); a win
  // freezes the board, computes the stars and records them for the current player.
  bool CheckWin();
  // The shuffle button: shuffles, hides the hint, empties the charge, advances the shuffle
  // trophies and completes the tutorial's shuffle step.
  void OnShuffleButton();
  // The OK of the shuffle dialog: the same without the tutorial, the trophies advancing before
  // the charge empties.
  void ShuffleFromDialog();
  bool IsShuffling() const override { return Shuffling; }
  void SetShuffling(bool shuffling) override { Shuffling = shuffling; }
  // Darker mode flips and the free tiles are updated with it as the dim flag.
  void ToggleDarkerMode();
  // The first level of the first pack, where the tutorial lives.
  bool IsTutorialLevel() const { return Pack == 1 && Level == 1; }

  // ---- level flow --------------------------------------------------------------------------

  // The question whether to take the tutorial on the tutorial level (yes starts it), then the
  // level's goals; for a level that could not be loaded, the dialog that says so instead.
  void ShowGoals();
  // Whether the level of the packs that LoadLevel was given could not be read or placed no tile:
  // nothing is played or recorded then. The scene says so in a dialog whose OK opens the level
  // selection; closing the selection without a choice goes to the title.
  bool IsLevelUnreadable() const { return LevelUnreadable; }
  // The tutorial panel fades in and the tutorial starts at its first step.
  void StartTutorial();
  // The win windows and the goals window of the level's mode, over the board in the window layer.
  virtual void ShowNormalWinWindow();
  virtual void ShowRelaxedWinWindow();
  virtual void ShowGoalsWindow();
  // The opening ends at once: the overlay gone, the tiles at their home positions, no goals (for
  // callers that drive a board directly).
  void FinishOpeningAtOnce();
  // The overlay fades in (0.2 s), and 0.1 s later the next frame loads that level (pack and level
  // from 1) in a fresh scene.
  void StartLevel(int pack, int level);
  // The next level of the pack, or the first of the next pack after the pack's last.
  void NextLevel();
  // The win and selection windows close and the same level loads again in a fresh scene.
  virtual void RestartLevel();
  // As a restart, but the title follows.
  void LeaveToTitle();
  // The end of the final comics: the credits, and the title once they close.
  void ShowCredits();
  // The pause window in front of everything.
  void ShowPauseWindow();
  // After a pause: a tile set changed in the options makes the tiles fly out, take the new
  // pictures and fly back in; resources nobody holds are released.
  void OnPauseClosed();
  // Every tile in play takes the scene's tile set, the free tiles are shown again and the tiles
  // fly in.
  void ApplyTileSet();
  // Losing the focus opens the pause window when the game may pause (see CanPause).
  void OnFocusChange(ZEP::FocusChangeType type) override;
  // Esc opens the pause window unless a window took the key or the game may not pause (see
  // CanPause); with "cheats", U, S and F3 (see the file comment).
  ZEP::veldra::ui::ReturnCodes OnKeyUp(int key) override;

  // ---- state -------------------------------------------------------------------------------

  virtual CGameTile* GetHoverTile() const { return HoverTile; }
  virtual void SetHoverTile(CGameTile* tile) { HoverTile = tile; }
  virtual bool IsRelaxed() const { return Relaxed; }
  virtual void SetRelaxed(bool relaxed) { Relaxed = relaxed; }
  virtual bool IsDarkerMode() const { return DarkerMode; }
  virtual void SetDarkerMode(bool on) { DarkerMode = on; }
  virtual int GetPack() const { return Pack; }
  virtual void SetPack(int pack) { Pack = pack; }
  virtual int GetLevel() const { return Level; }
  virtual void SetLevel(int level) { Level = level; }
  virtual ZEP::veldra::ui::CBaseWidget* GetTilesContainer() const { return TilesContainer; }
  virtual void SetTilesContainer(ZEP::veldra::ui::CBaseWidget* container) { TilesContainer = container; }
  virtual CTilesAnimator* GetAnimator() const { return Animator; }
  virtual void SetAnimator(CTilesAnimator* animator) { Animator = animator; }

  const std::vector<CGameTile*>& GetTiles() const { return Tiles; }
  const MahjongBoard& GetBoard() const { return Board; }
  const BoardGeometry& GetGeometry() const { return Geometry; }
  const ZEP::Vector& GetBoardCentre() const { return BoardCentre; }
  const BoardBox& GetBoardBox() const { return Box; }
  int GetHighestFloor() const { return HighestFloor; }
  int GetTileSet() const { return TileSet; }
  int GetDistance() const { return Distance; }
  int GetMinStepTask() const { return MinStepTask; }
  int GetMaxStepTask() const { return MaxStepTask; }
  int GetGoldTotal() const { return GoldTotal; }
  int GetGoldTaken() const { return GoldTaken; }
  // The hint marker of the level, or null while the board is empty.
  CHintMarker* GetHintMarker() const { return HintMarker; }
  int GetSteps() const { return Steps; }
  int GetStars() const { return Stars; }
  bool IsFinished() const { return Finished; }
  int GetSelectedTileId() const { return SelectedTileId; }
  int GetShuffleCharge() const { return ShuffleCharge; }
  int GetChargeRequired() const { return ChargeRequired; }
  float GetHintIdleTime() const { return HintIdleTime; }
  CTutorialHelper& GetTutorial() { return Tutorial; }
  const ZEP::CConfig& GetSceneStore() const { return SceneStore; }
  ZEP::veldra::ui::CBaseWidget* GetWindowLayer() const { return WindowLayer; }
  ZEP::veldra::ui::CBaseWidget* GetPauseParent() const { return PauseParent; }
  ZEP::veldra::ui::CBaseWidget* GetOverlay() const { return Overlay; }
  bool IsLoadPending() const { return LoadPending; }
  bool IsTitlePending() const { return TitlePending; }
  bool IsReplaced() const { return Replaced; }
  bool IsDragging() const { return Dragging; }
  // The last level there is: "levels_count", or the number of level files shipped when the
  // configuration has none.
  static int GetLevelsCount();
  ZEP::veldra::ui::CButtonWidget* GetShuffleButton() const { return ShuffleButton; }
  ZEP::veldra::ui::CButtonWidget* GetDarkerButton() const { return DarkerButton; }
  ZEP::veldra::ui::CImageWidget* GetStepsCounter() const { return StepsCounter; }
  ZEP::veldra::ui::CTextWidget* GetStepsText() const { return StepsText; }
  ZEP::veldra::ui::CTextWidget* GetGoldText() const { return GoldText; }
  ZEP::veldra::ui::CImageWidget* GetShuffleBarBack() const { return ShuffleBarBack; }
  ZEP::veldra::ui::CImageWidget* GetShuffleBar() const { return ShuffleBar; }

  // The scene constructed last and not yet destroyed, or null.
  static CSceneMahjong* GetCurrent() { return Current; }

 protected:
  // Plays a sound of the sound list by name.
  virtual void PlaySound(const char* name);

 private:
  // ---- board, dragging and the frame -------------------------------------------------------

  // A press has to move this far, in design units, before the board is dragged.
  static constexpr float kDragThreshold = 30.0f;
  // The tile set of the current player; 1 when the player record has none.
  static int GetCurrentPlayerTileSet();
  // Finds the controls of the layout and gives the buttons their clicks.
  void FindControls();
  // The persistent windows join this scene's layers (each leaves the layer of the scene before).
  void AttachWindows();
  // Empties the container, the tile list and the grid and forgets every tile pointer.
  void ClearBoard();
  // Every tile widget takes what its record says after a deal: the suit, the bone for the mode
  // and whether it is out of play.
  void ShowDealtSuits();
  // Until the tiles fly in by animation, they appear at their home positions at once.
  void RevealTiles();
  // The tile of an id, or null.
  CGameTile* TileById(int id) const;
  // The board record of a tile, or null.
  BoardTile* RecordOf(const CGameTile* tile);

  // ---- play rules --------------------------------------------------------------------------

  static constexpr float kHintDelay = 10.0f;
  // Start value and requirement of the shuffle charge in normal mode (both 0 in relaxed mode).
  static constexpr int kShuffleCharge = 10;
  // The counters, the selection, the charge and the hint back to a level's start.
  void ResetPlayState();
  // Advances a trophy of the current player's current mode by one.
  static void AdvanceTrophies(std::initializer_list<const char*> ids);
  // Whether a shuffle advances the shuffle trophies after emptying the charge or before.
  enum class ShuffleOrder { ChargeThenTrophies, TrophiesThenCharge };
  // The tiles shuffle, the hint hides, and in that order the charge empties and the shuffle
  // trophies advance.
  void ShuffleTiles(ShuffleOrder order);
  // Shows the one dialog in the window layer with the localized title and text; its answer (true
  // for OK or yes) reaches `answer` while this scene exists. False when there is no dialog.
  bool ShowDialog(int mode, const char* titleKey, const char* textKey, const std::function<void(bool)>& answer);
  // A window of the level (goals, win, dialog) onto the window layer, in front, and opened. The
  // pairs' spark trails end at once: the modal window stops the board's updates, so sparks left
  // alive would stand frozen under it.
  void OpenOnWindowLayer(ZEP::veldra::ui::CWindowWidget* window);
  // The dialog in OK mode with OK running `ok`; closing it otherwise runs nothing. Both clear the
  // open no-pair dialog mark.
  void ShowNoPairDialog(const char* titleKey, const char* textKey, void (CSceneMahjong::*ok)());

  // ---- level flow --------------------------------------------------------------------------

  static constexpr float kOpeningFadeSeconds = 0.3f;
  static constexpr float kLeavingFadeSeconds = 0.2f;
  static constexpr float kLeavingPauseSeconds = 0.1f;
  static constexpr int kPauseLayer = 999999;
  static constexpr int kEscapeKey = 27;
  static constexpr int kEditorKey = 0x72;
  static constexpr int kWinKey = 0x55;
  static constexpr int kShuffleKey = 0x53;
  // The opening fade, then the fly-in, then the goals.
  void StartOpening();
  // The dialog for a level that could not be loaded; its OK opens the level selection.
  void ShowUnreadableLevelDialog();
  // The overlay fades in, then `pending` is set for the next update.
  void FadeOut(bool CSceneMahjong::*pending);
  // The win and selection windows close.
  static void HideLevelWindows();
  // Whether a modal window is up over the board (the pause is not counted).
  bool IsModalWindowShown() const;
  // Whether Esc or a lost focus may open the pause window: there is one, it is not up, and no
  // modal window is.
  bool CanPause() const;
  // The pending load: the next scene replaces this one, or past the last level the final comics.
  void LoadPendingLevel();

  // ---- state -------------------------------------------------------------------------------

  std::vector<CGameTile*> Tiles;
  MahjongBoard Board;
  BoardGeometry Geometry;
  ZEP::Vector BoardCentre;
  int HighestFloor = 0;
  BoardBox Box;
  ZEP::veldra::ui::CBaseWidget* TilesContainer = nullptr;
  ZEP::veldra::ui::CImageWidget* Background = nullptr;
  CHintMarker* HintMarker = nullptr;
  CGameTile* HoverTile = nullptr;
  ZEP::veldra::ui::CBaseWidget* WindowLayer = nullptr;
  ZEP::veldra::ui::CBaseWidget* PauseParent = nullptr;
  ZEP::veldra::ui::CBaseWidget* Overlay = nullptr;
  ZEP::veldra::ui::CBaseWidget* OpeningQueue = nullptr;
  uint64_t OpeningQueueSerial = 0;
  CTilesAnimator* Animator = nullptr;
  ZEP::veldra::ui::CImageWidget* StepsCounter = nullptr;
  ZEP::veldra::ui::CTextWidget* StepsText = nullptr;
  ZEP::veldra::ui::CTextWidget* GoldText = nullptr;
  ZEP::veldra::ui::CImageWidget* ShuffleBarBack = nullptr;
  ZEP::veldra::ui::CImageWidget* ShuffleBar = nullptr;
  ZEP::veldra::ui::CButtonWidget* ShuffleButton = nullptr;
  ZEP::veldra::ui::CButtonWidget* DarkerButton = nullptr;
  ZEP::CConfig SceneStore;
  // The picture key the steps counter shows, so that it is set only when it changes.
  std::string StepsCounterKey;
  CTutorialHelper Tutorial{this};
  bool Relaxed = false;
  bool Shuffling = false;
  bool DarkerMode = true;
  int Pack = 0;
  int Level = 0;
  int TileSet = 1;
  int Distance = 0;
  int MinStepTask = 0;
  int MaxStepTask = 0;
  int GoldTotal = 0;
  int GoldTaken = 0;
  int Steps = 0;
  int SelectedTileId = -1;
  int ShuffleCharge = kShuffleCharge;
  int ChargeRequired = kShuffleCharge;
  int Stars = 0;
  bool Finished = false;
  // A shuffle, no-shuffle or dead-end dialog is up.
  bool NoPairDialogOpen = false;
  bool LevelUnreadable = false;
  // The level selection was opened for another level than the unreadable one, and none was chosen
  // yet.
  bool SelectionOffered = false;
  float HintIdleTime = 0.0f;
  float HintDelay = kHintDelay;
  // Level flow: set by the end of a leaving fade, acted on by the next update.
  bool LoadPending = false;
  bool TitlePending = false;
  // A newer scene has taken this one's place.
  bool Replaced = false;
  // Board dragging.
  bool Pressed = false;
  bool Dragging = false;
  ZEP::Vector PressPoint;
  ZEP::Vector ContainerStart;

  static CSceneMahjong* Current;
};
