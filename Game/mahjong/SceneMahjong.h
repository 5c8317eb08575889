#pragma once
// The scene of one mahjong level: the board of tile widgets laid out from a level file over the
// half-tile grid, the free-tile update that blocks and dims tiles, and the entry points that the
// tiles call on clicks and hovering.
//
// The board model (grid, tile records, blocked flags) is the plain MahjongBoard that the level
// builder deals on; each tile widget shows the record of its id. The scene that was constructed
// last is the current one, which the tiles reach through GetCurrent.
//
// Layout "xml/screens/mahjong/mahjong.xml", tags found by recursive search: 300 the tiles
// container, 200 the background picture, 303 the layer that runs tile animations, 202 and 203
// the steps and gold counters (hidden in relaxed mode).
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Vector.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "mahjong/BoardGeometry.h"
#include "mahjong/MahjongBoard.h"
#include "mahjong/MahjongPlay.h"

class CGameTile;
class CHintMarker;

enum SceneMahjongTag {
  SceneMahjongTag_Background = 200,
  SceneMahjongTag_StepsCounter = 202,
  SceneMahjongTag_GoldCounter = 203,
  SceneMahjongTag_TilesContainer = 300,
  SceneMahjongTag_AnimationLayer = 303,
};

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

  // Loads the layout, sizes the scene to the screen, reads the board geometry from the
  // configuration, and prepares the tiles container (cell width x 16 by cell
  // height x 10, catching touch). A layout without the container is reported; the scene then
  // stays empty.
  void Init() override;
  // A restored device: the scene takes the screen size again.
  void OnRenderChange(ZEP::RenderChangeType type) override;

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

  // A click on a free tile. Play is not in this scene yet: the tile is only recorded.
  virtual void OnTileClick(CGameTile* tile);
  // A click on a blocked tile whose shaking flag the tile has just set: the tiles animator shakes
  // it, and with it the tiles that block it: those overlapping it from the floor above, and those
  // beside it when both sides hold one.
  virtual void OnBlockedTileClick(CGameTile* tile);

  bool IsShuffling() const override { return Shuffling; }
  void SetShuffling(bool shuffling) override { Shuffling = shuffling; }
  // Deals the tiles in play again with the level's distance and mode (designer suits not kept)
  // and shows the new suits.
  void RedealSuits() override;
  // The end of a move belongs to the play rules, which this scene does not have yet: nothing.
  void CheckEndOfMove(bool /*force*/) override {}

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
  // The last tile a free click reached, or null.
  CGameTile* GetClickedTile() const { return ClickedTile; }

  // The scene constructed last and not yet destroyed, or null.
  static CSceneMahjong* GetCurrent() { return Current; }

 private:
  // The tile set of the current player; 1 when the player record has none.
  static int GetCurrentPlayerTileSet();
  // Empties the container, the tile list and the grid and forgets every tile pointer.
  void ClearBoard();
  // Every tile widget takes what its record says after a deal: the suit, the bone for the mode
  // and whether it is out of play.
  void ShowDealtSuits();
  // Until the tiles fly in by animation, they appear at their home positions at once.
  void RevealTiles();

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
  CGameTile* ClickedTile = nullptr;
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

  static CSceneMahjong* Current;
};
