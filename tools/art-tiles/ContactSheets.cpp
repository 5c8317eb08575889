/*
 * Draws the two review sheets of one tile set from a TileComposer loaded from that set's folder.
 * The first lays the pictures listed by TileSetFiles, in that order, into a single contact sheet.
 * The second, in WriteGameSheet, gathers every tile as a Placed entry in back-to-front order.
 * DrawBoard then paints the entries in list order, so each later entry overlaps the ones before
 * it.
 */
#include "ContactSheets.h"

#include <vector>

#include "TileComposer.h"
#include "TileGeometry.h"
#include "TileSetFiles.h"

namespace ZEP::arttiles {

using namespace picgen;

namespace {

// The board's cell step and floor offset in design units, which the sheet shows 1:1.
constexpr float kStepX = 56;
// With these steps the tiles sit 56 apart across and 72 apart down, which is the board's cell
// step.
constexpr float kStepY = 72;
constexpr float kFloorX = 4;
constexpr float kFloorY = -5;
constexpr int kColumns = 10;

// One tile to paint: its position, suit, gold bone flag and overlay.
struct Placed {
  float X, Y;
  int Suit;
  bool Gold;
  TileComposer::Overlay Overlay;
};

// Tiles further right and further up lie behind: the viewer looks from the lower left.
void DrawBoard(Canvas& c, const TileComposer& tiles, std::vector<Placed> placed) {
  for (const Placed& p : placed) tiles.DrawTile(c, p.X, p.Y, kGameScale, p.Suit, p.Gold, p.Overlay);
}

bool WriteGameSheet(const TileComposer& tiles, const std::string& output) {
  // Rounds up: (49 + 9) / 10 = 5 rows, with suits 41-49 in the last row.
  const int rows = (49 + kColumns - 1) / kColumns;
  const float left = 48, top = 56;
  // For example, 96 + 56 * 9 = 600 wide, and 56 + 72 * 6 + 90 = 578 high.
  const int width = static_cast<int>(left * 2 + kStepX * (kColumns - 1));
  const int height = static_cast<int>(top + kStepY * (rows + 1) + 90);
  Canvas c(width, height);
  c.FillAll(Paint::Linear(0, 0, 0, static_cast<float>(height), {{0, Color::Hex(0x2F6E5A)}, {1, Color::Hex(0x173D33)}}));
  std::vector<Placed> placed;
  for (int row = 0; row < rows; ++row) {
    // Columns run right to left, so each tile is painted over its right neighbour, as the viewing
    // angle needs.
    for (int col = kColumns - 1; col >= 0; --col) {
      int suit = row * kColumns + col + 1;
      // The tenth cell of the last row would be suit 50, which has no face.
      if (suit > 49) continue;
      placed.push_back({left + col * kStepX, top + row * kStepY, suit, false, TileComposer::Overlay::None});
    }
  }
  // The looks, a gap below the suits: gold, blocked, hovered, selected, hinted, then a stack of
  // three floors.
  using O = TileComposer::Overlay;
  // For example, 56 + 72 * 5 + 30 = 446.
  const float y = top + kStepY * rows + 30;
  const std::vector<std::pair<bool, O>> looks = {
      {true, O::None}, {false, O::Shadow}, {false, O::Hover}, {false, O::Selected}, {false, O::Hinted}};
  // Counts down from 4 to 0 so the looks are also painted right to left. They are 70 apart, and
  // all show suit 5.
  for (size_t i = looks.size(); i-- > 0;) {
    placed.push_back({left + static_cast<float>(i) * (kStepX + 14), y, 5, looks[i].first, looks[i].second});
  }
  // Column 6 of the looks row, which leaves column 5 empty: 48 + 6 * 70 = 468.
  const float stackX = left + 6 * (kStepX + 14);
  // Floors are painted bottom up, each one 4 right and 5 up from the one below, so higher floors
  // overlap lower ones. Only the bottom floor gets the blocked shadow, and only the top floor is
  // gold.
  for (int floor = 0; floor < 3; ++floor) {
    for (int col = 1; col >= 0; --col) {
      placed.push_back({stackX + col * kStepX + floor * kFloorX, y + floor * kFloorY, 28 + floor, floor == 2,
                        floor == 0 ? O::Shadow : O::None});
    }
  }
  DrawBoard(c, tiles, placed);
  return c.WritePng(output);
}

}  // namespace

bool ContactSheets::Write(const std::string& resources, int set, const std::string& sheetsFolder) {
  TileComposer tiles;
  // If the set cannot be loaded, nothing is written.
  if (!tiles.Load(TileSetFolder(resources, set))) return false;
  std::vector<const Canvas*> pictures;
  for (const std::string& file : TileSetFiles()) pictures.push_back(tiles.Picture(file));
  const std::string stem = sheetsFolder + "/tiles-" + std::to_string(set);
  Canvas sheet = ContactSheet(pictures, 11, 8);
  bool ok = sheet.Valid() && sheet.WritePng(stem + ".png");
  // WriteGameSheet is called before ok is tested, so the game sheet is written even when the first
  // sheet failed.
  return WriteGameSheet(tiles, stem + "-game.png") && ok;
}

}  // namespace ZEP::arttiles
