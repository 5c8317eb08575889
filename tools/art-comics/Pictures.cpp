/*
 * Draws pictures made of coloured squares for the comic pages, each given as rows of letters with
 * '.' for an empty square. They can be drawn as puzzle sheets with run-length clues, bare grids,
 * two pages of an open book or sheets pegged on a cord, along with props such as brushes, paint
 * bowls, an easel, rain and flying squares. LayOut sizes a sheet from its longest clue lists, and
 * DrawSquares paints coloured squares in row-major order up to the share that style.Painted
 * allows. SquareCentre and NextSquare repeat that same layout and order, so a caller can find the
 * spot where painting stops. Random scatters come from seeded generators.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>

#include "Scenery.h"

namespace ZEP::artcomics {

namespace {

using artui::Random;
using picgen::Stroke;

// The colour of the puzzle paper: the light end of sheet and book-page gradients, and what washed
// squares are mixed with.
const Color kSheet = Color::Hex(0xFFF8E6);

// The runs of one line of squares: the letter and the length of every stretch of one colour.
struct Run {
  char Letter;
  int Length;
};

// Only neighbouring equal letters merge, and '.' squares are skipped but still break a run:
// "rr.rwr" gives r2, r1, w1, r1. An empty or all-'.' line gives no runs.
std::vector<Run> RunsOf(const std::string& line) {
  std::vector<Run> runs;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '.') continue;
    if (i > 0 && line[i - 1] == line[i]) ++runs.back().Length;
    else runs.push_back(Run{line[i], 1});
  }
  return runs;
}

// Reads one character from every row, top to bottom, so every row must be longer than column.
std::string ColumnOf(const SquarePicture& picture, int column) {
  std::string line;
  for (const std::string& row : picture.Rows) line += row[static_cast<size_t>(column)];
  return line;
}

// The squares of the picture with its grid, its top left at (x, y), under the canvas' transform.
// How many of the picture's coloured squares the style paints, and how many it has.
int PaintedSquares(const SquarePicture& picture, const SquareStyle& style, int& filled) {
  filled = 0;
  for (const std::string& row : picture.Rows) filled += static_cast<int>(std::count_if(row.begin(), row.end(), [](char l) { return l != '.'; }));
  return static_cast<int>(std::lround(filled * std::clamp(style.Painted, 0.0f, 1.0f)));
}

void DrawSquares(Canvas& c, const SquarePicture& picture, float x, float y, float cell, const SquareStyle& style) {
  const int columns = picture.Columns(), lines = picture.Lines();
  int filled = 0;
  const int painted = PaintedSquares(picture, style, filled);
  // The seed comes only from the picture's size and coloured count, so the same picture gets the
  // same drips on every call.
  Random random(static_cast<uint32_t>(columns * 31 + lines * 7 + filled));
  int index = 0;
  for (int row = 0; row < lines; ++row) {
    for (int column = 0; column < columns; ++column) {
      const char letter = picture.Rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
      // index counts only coloured squares, because the '.' test short-circuits first, so exactly
      // the first `painted` coloured squares in row-major order get drawn.
      if (letter == '.' || index++ >= painted) continue;
      const Color colour = SquareColour(letter);
      const float sx = x + column * cell, sy = y + row * cell;
      c.Fill(Path::Rect(sx, sy, cell, cell), colour.Mix(kSheet, style.Washed * 0.8f));
      if (style.Washed > 0) {
        // The colour runs down the sheet in a drip below the square.
        const float length = cell * random.Range(0.6f, 2.4f);
        c.Fill(Path::RoundedRect(sx + cell * random.Range(0.2f, 0.55f), sy + cell * 0.5f, cell * 0.3f, length, cell * 0.15f),
               colour.WithAlpha(0.55f * style.Washed));
      }
    }
  }
  const Color gridInk = kInk.WithAlpha(0.35f);
  Path grid;
  // Only the interior lines go in the grid path; the outer edge is stroked separately below,
  // darker and thicker.
  for (int column = 1; column < columns; ++column) grid.MoveTo(x + column * cell, y).LineTo(x + column * cell, y + lines * cell);
  for (int row = 1; row < lines; ++row) grid.MoveTo(x, y + row * cell).LineTo(x + columns * cell, y + row * cell);
  // Widths have a floor so tiny cells keep a visible grid: at cell 8, 8 * 0.05 = 0.4 is raised to
  // 0.6.
  c.StrokePath(grid, gridInk, Stroke{std::max(0.6f, cell * 0.05f)});
  c.StrokePath(Path::Rect(x, y, columns * cell, lines * cell), kInk.WithAlpha(0.8f), Stroke{std::max(1.0f, cell * 0.09f)});
}

// One clue: a chip in the run's colour with its length on it (large enough to read) or without.
void DrawClue(Canvas& c, const Run& run, float cx, float cy, float cell) {
  // Loaded once, on the first call. If loading fails, Valid() is false and every clue is drawn as
  // a bare chip.
  static const picgen::Font font = picgen::Font::Load("Comfortaa-Bold");
  const Color colour = SquareColour(run.Letter);
  const float r = cell * 0.4f;
  const Path chip = Path::RoundedRect(cx - r, cy - r, r * 2, r * 2, r * 0.35f);
  c.Fill(chip, colour);
  c.StrokePath(chip, kInk.WithAlpha(0.6f), Stroke{std::max(0.6f, cell * 0.05f)});
  // Below 14 pixels a cell is too small for a readable digit, so only the chip is drawn.
  if (cell < 14 || !font.Valid()) return;
  // Weighted brightness picks the text colour. Yellow F0C040 scores about 0.75 and gets ink; blue
  // 3A6EA8 scores about 0.39 and gets near-white.
  const bool light = colour.R * 0.3f + colour.G * 0.59f + colour.B * 0.11f > 0.62f;
  c.Text(font, cell * 0.56f, std::to_string(run.Length), cx, cy, light ? kInk : Color::Hex(0xFFFBF0), picgen::Anchor::Center);
}

// The sheet of a picture: its size and where its grid starts, relative to the sheet's middle.
struct SheetLayout {
  // W and H are the sheet's size; GridX and GridY are the grid's top left, measured from the
  // sheet's centre; Slot is the spacing between clue chips.
  float W, H, GridX, GridY, Slot;
};

// Heart, cell 20, with clues: the longest row has 3 runs and the longest column 3, so pad 10, slot
// 19 and left = top = 57. That gives w 217, h 197, and the grid at (-41.5, -31.5). Without clues,
// left and top are 0 and the grid sits centred with a half-cell margin.
SheetLayout LayOut(const SquarePicture& picture, float cell, const SquareStyle& style) {
  const int columns = picture.Columns(), lines = picture.Lines();
  size_t rowClues = 0, columnClues = 0;
  if (style.Clues) {
    for (const std::string& row : picture.Rows) rowClues = std::max(rowClues, RunsOf(row).size());
    for (int column = 0; column < columns; ++column) columnClues = std::max(columnClues, RunsOf(ColumnOf(picture, column)).size());
  }
  const float pad = cell * 0.5f, slot = cell * 0.95f;
  const float left = rowClues * slot, top = columnClues * slot;
  const float w = pad * 2 + left + columns * cell, h = pad * 2 + top + lines * cell;
  return SheetLayout{w, h, -w / 2 + pad + left, -h / 2 + pad + top, slot};
}

}  // namespace

// Any other letter, '.' included, falls through to a neutral grey.
Color SquareColour(char letter) {
  switch (letter) {
    case 'r': return Color::Hex(0xC8412F);
    case 'p': return Color::Hex(0xEE8FA8);
    case 'o': return Color::Hex(0xE8822A);
    case 'y': return Color::Hex(0xF0C040);
    case 'g': return Color::Hex(0x2E9E7A);
    case 'l': return Color::Hex(0x7DBA4A);
    case 'b': return Color::Hex(0x3A6EA8);
    case 's': return Color::Hex(0x86C8E6);
    case 'w': return Color::Hex(0xFFFFFF);
    case 'k': return Color::Hex(0x2A2026);
    case 'n': return Color::Hex(0x8A5A36);
    default: return Color::Hex(0x9A9088);
  }
}

// Rows run top to bottom, one letter per square in SquareColour's code and '.' for an empty
// square. Callers index every row by column, so each picture keeps its rows the same length.
SquarePicture HeartPicture() {
  return {{".rr.rr.", "rwrrrrr", "rrrrrrr", ".rrrrr.", "..rrr..", "...r..."}};
}

SquarePicture FoxPicture() {
  return {{"o.......o", "oo.....oo", "ooooooooo", "okoooooko", "ooooooooo", ".wwokoww.", "..wwwww..", "...www..."}};
}

SquarePicture BoatPicture() {
  return {{"....r....", "....rr...", "....rrr..", "....rrrr.", "....n....", "nnnnnnnnn", ".nnnnnnn.", "bbbbbbbbb"}};
}

SquarePicture FlowerPicture() {
  return {{"..ppp..", ".pyyyp.", ".pyyyp.", "..ppp..", "l..l..l", ".l.l.l.", "..lll.."}};
}

SquarePicture FishPicture() {
  return {{"...bbb...", ".bbbbbb.b", "bkbbbbbbb", "bbbbbbbbb", ".bbbbbb.b", "...bbb..."}};
}

SquarePicture HousePicture() {
  return {{"...rr...", "..rrrr..", ".rrrrrr.", "rrrrrrrr", ".yynnyy.", ".yynnyy.", ".wwnnww.", "gggggggg"}};
}

// Recomputes the layout DrawSquarePicture uses for the same picture, cell and style, but it
// applies no rotation. The result matches the drawing only when it is drawn at 0 degrees.
Point SquareCentre(const SquarePicture& picture, float x, float y, float cell, const SquareStyle& style, int column, int row) {
  const SheetLayout sheet = LayOut(picture, cell, style);
  return Point{x + sheet.GridX + (column + 0.5f) * cell, y + sheet.GridY + (row + 0.5f) * cell};
}

// Walks coloured squares in DrawSquares' order and stops on the one at index `painted`, the first
// square left unpainted. If all are painted, it ends on the last coloured square. With no coloured
// squares, column and row are left unchanged.
void NextSquare(const SquarePicture& picture, const SquareStyle& style, int& column, int& row) {
  int filled = 0;
  const int painted = PaintedSquares(picture, style, filled);
  int index = 0;
  for (int r = 0; r < picture.Lines(); ++r) {
    for (int k = 0; k < picture.Columns(); ++k) {
      if (picture.Rows[static_cast<size_t>(r)][static_cast<size_t>(k)] == '.') continue;
      column = k, row = r;
      if (index++ >= painted) return;
    }
  }
}

void DrawSquarePicture(Canvas& c, const SquarePicture& picture, float x, float y, float cell, float degrees,
                       const SquareStyle& style) {
  const int columns = picture.Columns(), lines = picture.Lines();
  const SheetLayout layout = LayOut(picture, cell, style);
  const float w = layout.W, h = layout.H, slot = layout.Slot;
  // The glow is drawn before the transform, so it stays centred on (x, y) and does not turn with
  // the sheet.
  if (style.Glow > 0) artui::Glow(c, x, y, std::max(w, h) * 1.1f, Color::Hex(0xFFD870), style.Glow);
  c.Save();
  c.Translate(x, y);
  c.Rotate(degrees);
  const Path sheet = Path::RoundedRect(-w / 2, -h / 2, w, h, cell * 0.2f);
  // The same rounded sheet, offset slightly down and right, serves as its drop shadow.
  c.Fill(sheet.Translated(cell * 0.12f, cell * 0.16f), Color{0.15f, 0.08f, 0.02f, 0.3f});
  c.Fill(sheet, Paint::Linear(0, -h / 2, 0, h / 2, {{0, kSheet}, {1, Color::Hex(0xF0E2C0)}}));
  c.StrokePath(sheet, kInk, Stroke{std::max(1.2f, cell * 0.12f)});
  const float gx = layout.GridX, gy = layout.GridY;
  DrawSquares(c, picture, gx, gy, cell, style);
  if (style.Clues) {
    for (int row = 0; row < lines; ++row) {
      const std::vector<Run> runs = RunsOf(picture.Rows[static_cast<size_t>(row)]);
      for (size_t i = 0; i < runs.size(); ++i)
        DrawClue(c, runs[i], gx - (runs.size() - i - 0.5f) * slot, gy + (row + 0.5f) * cell, cell);
    }
    for (int column = 0; column < columns; ++column) {
      const std::vector<Run> runs = RunsOf(ColumnOf(picture, column));
      for (size_t i = 0; i < runs.size(); ++i)
        DrawClue(c, runs[i], gx + (column + 0.5f) * cell, gy - (runs.size() - i - 0.5f) * slot, cell);
    }
  }
  c.Restore();
}

void DrawBareSquares(Canvas& c, const SquarePicture& picture, float x, float y, float cell) {
  // Centres the bare grid on (x, y) by shifting its top left by half the grid's size.
  DrawSquares(c, picture, x - picture.Columns() * cell / 2, y - picture.Lines() * cell / 2, cell, SquareStyle());
}

void DrawLooseSquare(Canvas& c, float x, float y, float size, float degrees, char letter, float glow) {
  const Color colour = SquareColour(letter);
  if (glow > 0) artui::Glow(c, x, y, size * 2.2f, colour.Shade(0.3f), glow);
  c.Save();
  c.Translate(x, y);
  c.Rotate(degrees);
  const Path square = Path::RoundedRect(-size / 2, -size / 2, size, size, size * 0.12f);
  c.Fill(square, colour);
  c.StrokePath(square, kInk, Stroke{std::max(1.0f, size * 0.1f)});
  // A pale strip at the top left gives the square a glint.
  c.Fill(Path::Rect(-size * 0.35f, -size * 0.35f, size * 0.4f, size * 0.12f), Color{1, 1, 1, 0.5f});
  c.Restore();
}

void DrawOpenBook(Canvas& c, float x, float y, float width, const SquarePicture& left, const SquarePicture& right,
                  const SquareStyle& style) {
  // y is the bottom of the book; the pages stand h = 0.36 of the width above it.
  const float page = width / 2, h = width * 0.36f;
  if (style.Glow > 0) artui::Glow(c, x, y - h / 2, width * 0.9f, Color::Hex(0xFFD870), style.Glow);
  // The red cloth cover shows round the pages.
  const Path cover = Path::RoundedRect(x - page - width * 0.03f, y - h - width * 0.01f, width * 1.06f, h + width * 0.05f, width * 0.02f);
  c.Fill(cover, Paint::Linear(0, y - h, 0, y, {{0, Color::Hex(0x9A3024)}, {1, Color::Hex(0x6A1E16)}}));
  c.StrokePath(cover, kInk, Stroke{std::max(1.5f, width * 0.006f)});
  // side is -1 for the left page and +1 for the right, mirroring every x offset about the spine at
  // x.
  for (int side = -1; side <= 1; side += 2) {
    // Each page bows up towards the spine.
    const float outer = x + side * page;
    Path leaf;
    leaf.MoveTo(x, y - h * 0.94f)
        .CurveTo(x + side * page * 0.3f, y - h * 1.04f, outer - side * page * 0.2f, y - h, outer, y - h * 0.98f)
        .LineTo(outer, y - h * 0.02f)
        .CurveTo(outer - side * page * 0.2f, y, x + side * page * 0.3f, y - h * 0.04f, x, y + h * 0.03f)
        .Close();
    // Both gradients end darkest at the spine: the left page shades from its outer edge inwards,
    // the right from the spine outwards.
    const float shadeFrom = side < 0 ? outer : x, shadeTo = side < 0 ? x : outer;
    c.Fill(leaf, Paint::Linear(shadeFrom, 0, shadeTo, 0,
                               side < 0 ? std::vector<picgen::GradientStop>{{0, kSheet}, {0.85f, Color::Hex(0xF2E4C4)}, {1, Color::Hex(0xD8C49C)}}
                                        : std::vector<picgen::GradientStop>{{0, Color::Hex(0xD8C49C)}, {0.15f, Color::Hex(0xF2E4C4)}, {1, kSheet}}));
    c.StrokePath(leaf, kInk, Stroke{std::max(1.2f, width * 0.005f)});
    const SquarePicture& picture = side < 0 ? left : right;
    // Fits the picture in 66% of the page's width and 72% of its height; the max(1, …) stops an
    // empty picture from dividing by zero. With width 300, a 7 x 7 picture gets min(14.1, 11.1) =
    // 11.1.
    const float cell = std::min(page * 0.66f / std::max(1, picture.Columns()), h * 0.72f / std::max(1, picture.Lines()));
    DrawSquares(c, picture, x + side * page / 2 - picture.Columns() * cell / 2, y - h / 2 - picture.Lines() * cell / 2, cell, style);
  }
}

void DrawBrush(Canvas& c, float x, float y, float length, float degrees, const Color& paint) {
  c.Save();
  c.Translate(x, y);
  c.Rotate(degrees);
  // The origin is the tuft's tip and the handle runs up along negative y before rotation, so (x,
  // y) is where the brush touches.
  const float w = length * 0.06f, tuft = length * 0.22f;
  const Path handle = Path::RoundedRect(-w / 2, -length, w, length - tuft * 0.8f, w / 2);
  c.Fill(handle, Paint::Linear(-w / 2, 0, w / 2, 0, {{0, Color::Hex(0x6A3A1E)}, {0.4f, Color::Hex(0xB07A44)}, {1, Color::Hex(0x5A3018)}}));
  c.StrokePath(handle, kInk, Stroke{std::max(1.0f, w * 0.25f)});
  const Path ferrule = Path::Rect(-w * 0.65f, -tuft * 1.15f, w * 1.3f, tuft * 0.35f);
  c.Fill(ferrule, Color::Hex(0xE8B64A));
  c.StrokePath(ferrule, kInk, Stroke{std::max(1.0f, w * 0.2f)});
  // The tuft: pale hair, its tip dipped in the paint.
  Path hair;
  hair.MoveTo(-w * 0.65f, -tuft * 0.8f).CurveTo(-w * 0.9f, -tuft * 0.3f, -w * 0.3f, -tuft * 0.1f, 0, 0)
      .CurveTo(w * 0.3f, -tuft * 0.1f, w * 0.9f, -tuft * 0.3f, w * 0.65f, -tuft * 0.8f).Close();
  c.Fill(hair, Paint::Linear(0, -tuft * 0.8f, 0, 0, {{0, Color::Hex(0xF0E4C8)}, {0.45f, Color::Hex(0xE8D8B0)}, {0.55f, paint}, {1, paint}}));
  c.StrokePath(hair, kInk, Stroke{std::max(1.0f, w * 0.22f)});
  c.Restore();
}

void BrushInHand(Canvas& c, const Look& look, const Pose& pose, float x, float y, const Color& paint) {
  const Point hand = FrontHand(pose);
  const float dx = hand.X - x, dy = hand.Y - y;
  const float reach = std::sqrt(dx * dx + dy * dy);
  // atan2(dx, -dy) measures the angle from straight up, which turns the handle towards the hand.
  // The length of 1.7 times the reach (at least 60) carries the handle past the hand, and the hand
  // is drawn afterwards so it sits over the handle.
  DrawBrush(c, x, y, std::max(60.0f, reach * 1.7f), std::atan2(dx, -dy) * 180 / 3.14159265f, paint);
  DrawFrontHand(c, look, pose);
}

void DrawPaintBowl(Canvas& c, float x, float y, float size, const Color& paint) {
  // y is the bowl's bottom, and the rim ellipse sits 0.36 of size above it.
  const float r = size / 2, rim = y - size * 0.36f;
  Path body;
  body.MoveTo(x - r, rim).CurveTo(x - r, y - size * 0.05f, x - r * 0.5f, y, x, y).CurveTo(x + r * 0.5f, y, x + r, y - size * 0.05f, x + r, rim).Close();
  c.Fill(body, Paint::Linear(x - r, 0, x + r, 0, {{0, Color::Hex(0xC8B890)}, {0.4f, Color::Hex(0xF6EFDC)}, {1, Color::Hex(0xB0A078)}}));
  c.StrokePath(body, kInk, Stroke{std::max(1.2f, size * 0.05f)});
  const Path top = Path::Ellipse(x, rim, r, size * 0.12f);
  c.Fill(top, Color::Hex(0xF6EFDC));
  c.Fill(Path::Ellipse(x, rim + size * 0.01f, r * 0.82f, size * 0.085f), paint);
  c.Fill(Path::Ellipse(x - r * 0.3f, rim - size * 0.02f, r * 0.22f, size * 0.03f), Color{1, 1, 1, 0.45f});
  c.StrokePath(top, kInk, Stroke{std::max(1.2f, size * 0.05f)});
}

void PicturesOnACord(Canvas& c, float x0, float y0, float x1, float y1, float sag, const std::vector<SquarePicture>& pictures,
                     float cell, uint32_t seed) {
  Random random(seed);
  Path cord;
  cord.MoveTo(x0, y0);
  for (int i = 1; i <= 24; ++i) {
    const float t = i / 24.0f;
    // The sag term 4 t (1 - t) is 0 at both ends and 1 at t = 0.5, so the cord's middle drops by
    // exactly sag.
    cord.LineTo(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag * 4 * t * (1 - t));
  }
  c.StrokePath(cord, kInk, Stroke{std::max(1.5f, cell * 0.18f)});
  const float count = static_cast<float>(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Each picture hangs at the middle of an equal share of the cord: with three pictures, t =
    // 1/6, 1/2 and 5/6.
    const float t = (i + 0.5f) / count;
    const float px = x0 + (x1 - x0) * t, py = y0 + (y1 - y0) * t + sag * 4 * t * (1 - t);
    // A sheet without clues is (Lines + 1) * cell tall, so this centre puts its top edge 0.1 cell
    // above the cord, under the peg.
    const float half = (pictures[i].Lines() + 1) * cell / 2;
    DrawSquarePicture(c, pictures[i], px, py + half - cell * 0.1f, cell, random.Range(-5, 5));
    // The wooden peg that holds it.
    const Path peg = Path::RoundedRect(px - cell * 0.25f, py - cell * 0.45f, cell * 0.5f, cell * 1.1f, cell * 0.15f);
    c.Fill(peg, Color::Hex(0xB07A44));
    c.StrokePath(peg, kInk, Stroke{std::max(1.0f, cell * 0.1f)});
  }
}

void Rain(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, const Color& colour) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // Streaks slant right by 0.35 of their length, so start points begin 0.1 w left of the box to
    // keep its left edge covered.
    const float sx = x + random.Range(-0.1f, 1.0f) * w, sy = y + random.Range(0, h);
    const float length = random.Range(18, 46);
    Path streak;
    streak.MoveTo(sx, sy).LineTo(sx + length * 0.35f, sy + length);
    // Each streak's opacity is a random share of the given colour's own alpha.
    c.StrokePath(streak, colour.WithAlpha(colour.A * random.Range(0.35f, 1.0f)), Stroke{random.Range(1.2f, 2.6f)});
  }
}

void LooseSquares(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, float size, float glow) {
  static const char kLetters[] = {'r', 'o', 'y', 'g', 'b', 'p', 'l', 's'};
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const float sx = x + random.Range(0, w), sy = y + random.Range(0, h), s = size * random.Range(0.5f, 1.0f);
    // Colours follow the index, not the generator, so they repeat every 8 squares in the order of
    // kLetters.
    const Color colour = SquareColour(kLetters[i % 8]);
    Path trail;
    trail.MoveTo(sx - s * 2.4f, sy - s * 3.6f).LineTo(sx, sy);
    c.StrokePath(trail, Paint::Linear(sx - s * 2.4f, sy - s * 3.6f, sx, sy, {{0, colour.WithAlpha(0)}, {1, colour.Shade(0.4f).WithAlpha(0.7f)}}),
                 Stroke{s * 0.3f});
    DrawLooseSquare(c, sx, sy, s, random.Range(-40, 40), kLetters[i % 8], glow);
  }
}

void DrawEasel(Canvas& c, float x, float y, float w, float h, float floorY) {
  const Color wood = Color::Hex(0x8A5A30);
  // Two outer legs and a middle back leg, the back one shaded darker; all meet just under the top
  // at 0.62 h above y.
  for (float foot : {x - w * 0.45f, x + w * 0.45f, x}) {
    Path leg;
    leg.MoveTo(x + (foot - x) * 0.2f, y - h * 0.62f).LineTo(foot, floorY);
    // A wide ink stroke under a narrower wood one gives each leg its outline.
    c.StrokePath(leg, kInk, Stroke{13});
    c.StrokePath(leg, foot == x ? wood.Shade(-0.25f) : wood, Stroke{8});
  }
  const Path ledge = Path::Rect(x - w * 0.55f, y + h * 0.5f, w * 1.1f, 14);
  c.Fill(ledge, wood);
  c.StrokePath(ledge, kInk, Stroke{3});
}

}  // namespace ZEP::artcomics
