/*
 * Draws a dealt board into a picture. TileImages reads each tile picture from its folder on first
 * request and keeps it. Draw sizes the canvas from the cell geometry plus the margin and caption
 * band, then paints the background, frame and caption. It then works out one offset that puts the
 * tiles' middle cell at the container's centre. Each tile goes, in board order, to DrawTile, which
 * stacks bone, face and shadow at the game's scale around the tile's position.
 */
#include "LevelPicture.h"

#include <algorithm>

#include "ZEP/Diagnostics.h"
#include "mahjong/TileSuit.h"

namespace ZEP::levels {

using namespace picgen;

namespace {

// The game draws tiles at three quarters of their pictures' size.
constexpr float kTileScale = 0.75f;
// The tiles container holds 16 by 10 cells; tiles sit 20 units below the centred board.
constexpr int kContainerColumns = 16;
constexpr int kContainerRows = 10;
constexpr float kBoardDrop = 20.0f;

std::string FaceFile(int suit) {
  if (IsMarkSuit(suit)) return "mark_" + std::to_string(suit - TileSuit_Single) + ".png";
  return std::to_string(suit) + ".png";
}

}  // namespace

const Canvas* TileImages::Get(const std::string& file) {
  auto found = Images.find(file);
  if (found == Images.end()) {
    // Failed reads are kept in the map too, so an unreadable file is reported once and afterwards
    // simply gives null.
    found = Images.emplace(file, Canvas::ReadPng(Folder + "/" + file)).first;
    if (!found->second.Valid()) PrintError("%s/%s: the tile picture cannot be read", Folder.c_str(), file.c_str());
  }
  return found->second.Valid() ? &found->second : nullptr;
}

void LevelPicture::DrawTile(Canvas& canvas, const BoardTile& tile, float x, float y) {
  std::string boneFile = tile.IsGold() ? "bone_gold.png" : "bone_silver.png";
  // Mark tiles take the normal bone even when they are gold.
  if (IsMarkSuit(tile.Suit)) boneFile = "bone_normal.png";
  const Canvas* bone = Tiles.Get(boneFile);
  if (!bone) return;
  canvas.Save();
  // The tile's position is its centre.
  canvas.Translate(x - bone->Width() * kTileScale / 2, y - bone->Height() * kTileScale / 2);
  canvas.Scale(kTileScale, kTileScale);
  canvas.Draw(*bone, 0, 0);
  if (tile.Suit != TileSuit_None) {
    if (const Canvas* face = Tiles.Get(FaceFile(tile.Suit))) canvas.Draw(*face, 0, 0);
  }
  if (tile.Blocked) {
    if (const Canvas* shadow = Tiles.Get("shadow.png")) canvas.Draw(*shadow, 0, 0);
  }
  // Restore undoes the translate and scale, so the next tile starts from the canvas's own
  // coordinates.
  canvas.Restore();
}

Canvas LevelPicture::Draw(const MahjongBoard& board, const PictureCaption& caption) {
  const float width = static_cast<float>(Geometry.CellWidth * kContainerColumns);
  const float height = static_cast<float>(Geometry.CellHeight * kContainerRows);
  Canvas canvas(static_cast<int>(width) + 2 * Margin, static_cast<int>(height) + 2 * Margin + CaptionHeight);
  canvas.FillAll(Paint::Linear(0, 0, 0, static_cast<float>(canvas.Height()),
                               {{0, Color::Hex(0x2F6E5A)}, {1, Color::Hex(0x173D33)}}));
  const float left = Margin, top = Margin + CaptionHeight;
  canvas.StrokePath(Path::Rect(left, top, width, height), Color::Hex(0xFFFFFF, 0.18f), Stroke{1});

  static const Font bold = Font::Load("DejaVuSans-Bold");
  static const Font plain = Font::Load("DejaVuSans");
  if (bold.Valid()) canvas.Text(bold, 24, caption.Title, left, Margin + 20, Color::Hex(0xF4ECD8));
  if (plain.Valid()) canvas.Text(plain, 16, caption.Details, left, Margin + 48, Color::Hex(0xD8E8DF));

  // The board centre is the middle cell of the anchors' extent, on floor 0.
  int lowX = BoardGrid::Columns, highX = -1, lowY = BoardGrid::Rows, highY = -1;
  for (const BoardTile& tile : board.Tiles) {
    lowX = std::min(lowX, tile.Cell.X);
    highX = std::max(highX, tile.Cell.X);
    lowY = std::min(lowY, tile.Cell.Y);
    highY = std::max(highY, tile.Cell.Y);
  }
  // An empty board still gets its background, frame and caption.
  if (board.Tiles.empty()) return canvas;
  // Integer division takes the lower middle: columns 2 to 27 give 14.
  const Vector centre = Geometry.CellToPosition((lowX + highX) / 2, (lowY + highY) / 2, 0);
  const float offsetX = width / 2 - centre.x, offsetY = height / 2 - centre.y + kBoardDrop;
  for (const BoardTile& tile : board.Tiles) {
    const Vector home = Geometry.CellToPosition(tile.Cell);
    DrawTile(canvas, tile, left + home.x + offsetX, top + home.y + offsetY);
  }
  return canvas;
}

}  // namespace ZEP::levels
