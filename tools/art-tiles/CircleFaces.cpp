/*
 * Draws the circles suit. Count 1 is one large ornate coin, 2 to 8 are smaller coins at fixed
 * places, and any other count is a 3 x 3 grid. Each coin is a stack of filled discs from the
 * largest to the smallest, each covering the middle of the one before, so the order of the fills
 * makes the rings. The lambda in Draw gives each coin a red heart, or a blue one when the coin
 * itself is red.
 */
#include "CircleFaces.h"

#include <cmath>

namespace ZEP::arttiles {

using namespace picgen;

void CircleFaces::Coin(Canvas& c, const FaceContext& ctx, float x, float y, float r, const Color& colour,
                       const Color& heart) {
  const FaceInks& k = ctx.Inks;
  // Outer ring, a thin gap of the face's colour, an inner ring, a ring of beads and a heart.
  c.Fill(Path::Circle(x, y, r), colour);
  c.Fill(Path::Circle(x, y, r * 0.80f), k.Paper);
  c.Fill(Path::Circle(x, y, r * 0.66f), colour);
  c.Fill(Path::Circle(x, y, r * 0.50f), k.Paper);
  // Every radius Draw passes (9 to 15) meets this, so all its coins get beads.
  if (r >= 9) {
    for (int i = 0; i < 8; ++i) {
      // Eight beads 45° apart at 0.58 r with radius 0.07 r span 0.51 r to 0.65 r. That fits them
      // inside the coloured band between 0.50 r and 0.66 r.
      float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
      c.Fill(Path::Circle(x + std::cos(a) * r * 0.58f, y + std::sin(a) * r * 0.58f, r * 0.07f), k.Paper);
    }
  }
  c.Fill(Path::Circle(x, y, r * 0.34f), heart);
  c.Fill(Path::Circle(x, y, r * 0.12f), k.Paper);
}

void CircleFaces::GreatCoin(Canvas& c, const FaceContext& ctx) {
  const FaceInks& k = ctx.Inks;
  const float r = 29;
  // A large ornate coin: a green rim with a ring of beads, a blue band, a red flower heart.
  c.Fill(Path::Circle(0, 0, r), k.Green);
  c.Fill(Path::Circle(0, 0, r * 0.88f), k.Paper);
  for (int i = 0; i < 16; ++i) {
    // Sixteen beads 22.5° apart, offset by half a step.
    float a = (static_cast<float>(i) * 22.5f + 11.25f) * 3.14159265f / 180.0f;
    c.Fill(Path::Circle(std::cos(a) * r * 0.78f, std::sin(a) * r * 0.78f, 2.6f), k.Green);
  }
  c.Fill(Path::Circle(0, 0, r * 0.64f), k.Blue);
  c.Fill(Path::Circle(0, 0, r * 0.54f), k.Paper);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 45.0f * 3.14159265f / 180.0f;
    // Eight round petals at 0.30 r ≈ 8.7 from the centre, around the red heart.
    c.Fill(Path::Ellipse(std::cos(a) * r * 0.30f, std::sin(a) * r * 0.30f, 4.4f, 4.4f), k.Red);
  }
  c.Fill(Path::Circle(0, 0, r * 0.22f), k.Red);
  c.Fill(Path::Circle(0, 0, r * 0.10f), k.Paper);
}

void CircleFaces::Draw(Canvas& c, const FaceContext& ctx, int count) {
  const FaceInks& k = ctx.Inks;
  // All coins are drawn by this lambda, so the heart colour rule applies everywhere except
  // GreatCoin.
  auto coin = [&](float x, float y, float r, const Color& colour) {
    Coin(c, ctx, x, y, r, colour, SameColour(colour, k.Red) ? k.Blue : k.Red);
  };
  switch (count) {
    case 1:
      GreatCoin(c, ctx);
      break;
    case 2:
      coin(0, -20, 15, k.Green);
      coin(0, 20, 15, k.Blue);
      break;
    case 3:
      coin(-18, -27, 12, k.Blue);
      coin(0, 0, 12, k.Red);
      coin(18, 27, 12, k.Green);
      break;
    case 4:
      coin(-14, -19, 12, k.Blue);
      coin(14, -19, 12, k.Green);
      coin(-14, 19, 12, k.Green);
      coin(14, 19, 12, k.Blue);
      break;
    case 5:
      coin(-17, -25, 11, k.Blue);
      coin(17, -25, 11, k.Green);
      coin(0, 0, 11, k.Red);
      coin(-17, 25, 11, k.Green);
      coin(17, 25, 11, k.Blue);
      break;
    case 6:
      coin(-14, -27, 10.5f, k.Green);
      coin(14, -27, 10.5f, k.Green);
      for (float y : {3.0f, 28.0f}) {
        coin(-14, y, 10.5f, k.Red);
        coin(14, y, 10.5f, k.Red);
      }
      break;
    case 7:
      coin(-19, -32, 9, k.Green);
      coin(0, -23, 9, k.Green);
      coin(19, -14, 9, k.Green);
      for (float y : {8.0f, 29.0f}) {
        coin(-12, y, 10, k.Red);
        coin(12, y, 10, k.Red);
      }
      break;
    case 8:
      for (float y : {-31.5f, -10.5f, 10.5f, 31.5f}) {
        coin(-13, y, 10, k.Blue);
        coin(13, y, 10, k.Blue);
      }
      break;
    default: {
      const Color rows[3] = {k.Blue, k.Red, k.Green};
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
          // Columns are 20.5 apart and rows 28 apart, coloured blue, red and green from the top.
          coin(static_cast<float>(col - 1) * 20.5f, static_cast<float>(row - 1) * 28.0f, 9.6f, rows[row]);
        }
      }
      break;
    }
  }
}

}  // namespace ZEP::arttiles
