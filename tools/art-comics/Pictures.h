#pragma once
// The painter's things of the nonograms story: pictures made of coloured squares (whole, half
// painted, washed out, or blank with the numbers of every row and column along their edges),
// the open book that holds them, brushes, bowls of paint, pictures hung on a cord, rain and the
// loose squares of colour that the rain carried away.
#include <cstdint>
#include <string>
#include <vector>

#include "Figures.h"

namespace ZEP::artcomics {

// A picture of squares: one letter a square, '.' an empty one; every row equally long. The
// letters name the colours of SquareColour.
struct SquarePicture {
  std::vector<std::string> Rows;

  int Columns() const { return Rows.empty() ? 0 : static_cast<int>(Rows.front().size()); }
  int Lines() const { return static_cast<int>(Rows.size()); }
};

// The colour of a square's letter: r red, p pink, o orange, y gold, g jade, l leaf green, b blue,
// s sky, w white, k ink, n brown; any other letter is a grey.
Color SquareColour(char letter);

// The pictures of the painter's book.
SquarePicture HeartPicture();
SquarePicture FoxPicture();
SquarePicture BoatPicture();
SquarePicture FlowerPicture();
SquarePicture FishPicture();
SquarePicture HousePicture();

struct SquareStyle {
  float Painted = 1;   // the share of the squares painted, in reading order from the top row
  float Washed = 0;    // 0 the colours at full strength, 1 washed away to the paper
  bool Clues = false;  // the numbers of every row (left) and column (top) in their colours
  float Glow = 0;      // gold light around the sheet
};

// The picture on its sheet of paper, the sheet's middle at (x, y), every square `cell` pixels,
// turned by `degrees`. With clues the sheet grows a margin for them on the left and at the top.
void DrawSquarePicture(Canvas& c, const SquarePicture& picture, float x, float y, float cell, float degrees,
                       const SquareStyle& style = SquareStyle());

// Where the middle of a square lies in a picture that DrawSquarePicture drew unturned at (x, y).
Point SquareCentre(const SquarePicture& picture, float x, float y, float cell, const SquareStyle& style, int column, int row);
// The first coloured square in reading order that the style leaves unpainted; the last coloured
// square when the style paints them all.
void NextSquare(const SquarePicture& picture, const SquareStyle& style, int& column, int& row);

// The squares alone, without a sheet, centred at (x, y): a picture painted on something else.
void DrawBareSquares(Canvas& c, const SquarePicture& picture, float x, float y, float cell);

// A glowing square of colour, the letter's, at (x, y), `size` pixels, turned by `degrees`.
void DrawLooseSquare(Canvas& c, float x, float y, float size, float degrees, char letter, float glow);

// An open book seen from the front, a picture on each page, its spine's foot at (x, y),
// `width` pixels across both pages.
void DrawOpenBook(Canvas& c, float x, float y, float width, const SquarePicture& left, const SquarePicture& right,
                  const SquareStyle& style = SquareStyle());

// A painter's brush whose tip, wet with `paint`, is at (x, y); its handle runs `length` pixels
// towards `degrees` (0 straight up, positive turning to the right).
void DrawBrush(Canvas& c, float x, float y, float length, float degrees, const Color& paint);

// A brush held in the person's front hand with its tip at (x, y): the handle runs from the tip
// through the hand and on; the hand is drawn again over it.
void BrushInHand(Canvas& c, const Look& look, const Pose& pose, float x, float y, const Color& paint);

// A small round bowl of paint, its foot centred at (x, y), `size` pixels wide.
void DrawPaintBowl(Canvas& c, float x, float y, float size, const Color& paint);

// Pictures hung on a cord that sags between (x0, y0) and (x1, y1), evenly spaced, each swaying
// a little; squares of `cell` pixels.
void PicturesOnACord(Canvas& c, float x0, float y0, float x1, float y1, float sag, const std::vector<SquarePicture>& pictures,
                     float cell, uint32_t seed);

// A painter's easel of three legs standing on `floorY`, its board's middle at (x, y), the board
// `w` x `h` (the picture is drawn on it afterwards).
void DrawEasel(Canvas& c, float x, float y, float w, float h, float floorY);

// Slanting streaks of rain over an area.
void Rain(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, const Color& colour);

// Glowing squares of colour drifting over an area, `size` pixels at the most, on short trails
// that come from the upper left.
void LooseSquares(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, float size, float glow = 0.5f);

}  // namespace ZEP::artcomics
