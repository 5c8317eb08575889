/*
 * Draws the four level editor pictures. The grid background and the toolbar are plain shapes and
 * gradients. The two pickers come from WritePicker, which draws a tray of cells and calls a lambda
 * for each cell. The lambdas draw tiles, or bone pictures, taken from a TileComposer loaded with
 * set 1, so that set has to be loaded before anything is written. Each picture is tried even when
 * an earlier one failed, and the results are joined into one flag.
 */
#include "EditorPictures.h"

#include <filesystem>

#include "TileComposer.h"
#include "TileSetFiles.h"
#include "ZEP/Diagnostics.h"
#include "picgen.h"

namespace ZEP::arttiles {

using namespace picgen;

namespace {

// The grid's felt and its lines.
const Color kFeltTop = Color::Hex(0x1F5A48);
const Color kFeltBottom = Color::Hex(0x0F3629);
const Color kHalfLine = Color::Hex(0xFFFFFF, 0.07f);
const Color kTileLine = Color::Hex(0xF7DC8C, 0.22f);
const Color kFrame = Color::Hex(0xA97A22);
// The pickers' tray.
const Color kTrayTop = Color::Hex(0x5A4636);
const Color kTrayBottom = Color::Hex(0x3A2A1E);
const Color kCellLine = Color::Hex(0xF7DC8C, 0.35f);

// The toolbar's board.
const Color kBoardTop = Color::Hex(0xFFFBF0);
const Color kBoardBottom = Color::Hex(0xD9CBA6);
const Color kBoardEdge = Color::Hex(0x5A4636);

constexpr float kPickerTileScale = 0.6f;

bool WriteToolbar(const std::string& path) {
  constexpr int kWidth = 152, kHeight = 768;
  Canvas canvas(kWidth, kHeight);
  canvas.Fill(Path::Rect(0, 0, kWidth, kHeight), Paint::Linear(0, 0, 0, kHeight, {{0, kBoardTop}, {1, kBoardBottom}}));
  Stroke edge;
  edge.Width = 3;
  edge.LineCap = Cap::Butt;
  // A 3-wide stroke centred at x 150.5 covers 149 to 152, so it lies flush with the right edge.
  canvas.StrokePath(Path().MoveTo(kWidth - 1.5f, 0).LineTo(kWidth - 1.5f, kHeight), kBoardEdge, edge);
  Stroke rule;
  rule.Width = 1;
  rule.LineCap = Cap::Butt;
  for (float y : {128.0f, 360.0f, 560.0f}) {
    // The half-pixel offset puts each 1-wide rule exactly on one pixel row.
    canvas.StrokePath(Path().MoveTo(12, y + 0.5f).LineTo(kWidth - 14, y + 0.5f), kFrame.WithAlpha(0.6f), rule);
  }
  return canvas.WritePng(path);
}

bool WriteBack(const std::string& path) {
  constexpr int kWidth = 800, kHeight = 700, kHalfW = 25, kHalfH = 35;
  Canvas canvas(kWidth, kHeight);
  canvas.FillAll(Paint::Linear(0, 0, 0, kHeight, {{0, kFeltTop}, {1, kFeltBottom}}));
  Stroke thin;
  thin.Width = 1;
  thin.LineCap = Cap::Butt;
  for (int x = kHalfW; x < kWidth; x += kHalfW) {
    // Every second line is a whole-tile step: x 50, 100 and so on use the stronger colour, while x
    // 25, 75 and so on are half lines.
    const bool tile = (x / kHalfW) % 2 == 0;
    canvas.StrokePath(Path().MoveTo(x + 0.5f, 0).LineTo(x + 0.5f, kHeight), tile ? kTileLine : kHalfLine, thin);
  }
  for (int y = kHalfH; y < kHeight; y += kHalfH) {
    const bool tile = (y / kHalfH) % 2 == 0;
    canvas.StrokePath(Path().MoveTo(0, y + 0.5f).LineTo(kWidth, y + 0.5f), tile ? kTileLine : kHalfLine, thin);
  }
  Stroke frame;
  frame.Width = 4;
  // A 4-wide stroke on a rectangle inset by 2 covers 0 to 4 from each edge, so the frame touches
  // the border.
  canvas.StrokePath(Path::Rect(2, 2, kWidth - 4, kHeight - 4), kFrame, frame);
  return canvas.WritePng(path);
}

// A tray of cells, each holding what draw(cell, x, y) puts at its centre.
template <typename DrawCell>
bool WritePicker(const std::string& path, int columns, int rows, int cellWidth, int cellHeight, DrawCell draw) {
  const int width = columns * cellWidth, height = rows * cellHeight;
  Canvas canvas(width, height);
  canvas.Fill(Path::RoundedRect(0, 0, width, height, 6), Paint::Linear(0, 0, 0, height, {{0, kTrayTop}, {1, kTrayBottom}}));
  Stroke line;
  line.Width = 1;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float x = static_cast<float>(column * cellWidth), y = static_cast<float>(row * cellHeight);
      // Each outline is inset by 1.5 and shrunk by 3, so neighbouring cells' outlines never
      // overlap.
      canvas.StrokePath(Path::RoundedRect(x + 1.5f, y + 1.5f, cellWidth - 3, cellHeight - 3, 4), kCellLine, line);
      // Codes count from 1, left to right and then top to bottom. For example, in the 9-column
      // tray, row 4, column 0 gets 1 + 0 + 36 = 37. The point passed is the cell's centre.
      draw(canvas, column + 1 + columns * row, x + cellWidth / 2.0f, y + cellHeight / 2.0f);
    }
  }
  return canvas.WritePng(path);
}

}  // namespace

bool EditorPictures::WriteAll(const std::string& resources) {
  TileComposer tiles;
  // The pickers' tiles come from set 1, so there is nothing to draw without it.
  if (!tiles.Load(TileSetFolder(resources, 1))) {
    ZEP::PrintError("zep-art-tiles: tile set 1 must be drawn before the editor pictures");
    return false;
  }
  const std::string folder = resources + "/images/mahjong/editor/";
  std::error_code error;
  // This overload reports failure through error rather than throwing, and the error is not checked
  // here.
  std::filesystem::create_directories(folder, error);
  bool ok = WriteBack(folder + "tile_back.png");
  // Each call comes before the `&& ok`, so every picture is attempted whatever happened before.
  ok = WriteToolbar(folder + "toolbar.png") && ok;

  // Codes 1-42 are suits; 43, 44 and 45 the kinds 1 (ordinary), 2 (alternate) and 3 (gold).
  ok = WritePicker(folder + "tile_choose_window.png", 9, 5, 51, 70,
                   [&tiles](Canvas& canvas, int code, float x, float y) {
                     // The tray has 9 * 5 = 45 cells. Codes 1-42 are whole tiles at 0.6 scale.
                     if (code <= 42) {
                       tiles.DrawTile(canvas, x, y, kPickerTileScale, code, false);
                       return;
                     }
                     // Codes 43, 44 and 45 index these three entries in order.
                     const char* bones[] = {"bone_silver.png", "bone_normal.png", "bone_gold.png"};
                     // If the composer has no such picture, the cell is left empty.
                     if (const Canvas* bone = tiles.Picture(bones[code - 43])) {
                       canvas.Save();
                       canvas.Translate(x, y);
                       canvas.Scale(kPickerTileScale, kPickerTileScale);
                       // In the scaled, translated space, offsetting by half the picture's size
                       // centres the bone on the cell.
                       canvas.Draw(*bone, -bone->Width() / 2.0f, -bone->Height() / 2.0f);
                       canvas.Restore();
                     }
                   }) &&
       ok;
  ok = WritePicker(folder + "mark_choose_window.png", 3, 2, 50, 70,
                   [&tiles](Canvas& canvas, int cell, float x, float y) {
                     // Cells 1-6 become suits 44-49, the marks, in two rows of three.
                     tiles.DrawTile(canvas, x, y, kPickerTileScale, 43 + cell, false);
                   }) &&
       ok;
  return ok;
}

}  // namespace ZEP::arttiles
