#pragma once
// The people and things of the story, inked and coloured like comic panels: the old tile master
// and his apprentice in any pose, the tiles, lanterns, the low table and the pavilion's timber.
//
// A person is drawn in a figure space 100 units tall with the feet at (0, 0) and the head at the
// top (y = -100), facing to the right, then placed by the pose: feet at (X, Y), Height pixels
// tall, mirrored when facing left. Ink lines scale with the figure.
#include <cstdint>

#include "Style.h"
#include "picgen.h"

namespace ZEP::artcomics {

using picgen::Canvas;
using picgen::Color;
using picgen::Paint;
using picgen::Path;

// The ink every outline is drawn in.
const Color kInk = Color::Hex(0x22160F);

struct Look {
  Color Robe;
  Color Trim;      // collar, cuffs and sash
  Color Trousers;
  Color Skin;
  Color Hair;
  bool Elder = false;    // white beard and brows, a scholar's cap
  bool Satchel = false;  // a travelling bag on a strap across the chest
};

Look MasterLook();
Look ApprenticeLook();
// The apprentice on the road: her travelling bag across her chest.
Look TravellerLook();

struct Pose {
  float X = 0, Y = 0;   // the feet, in canvas pixels
  float Height = 300;   // pixels from the feet to the top of the head (standing)
  bool FaceLeft = false;
  // Arms: the upper arm's angle from hanging straight down, degrees, positive swinging forward
  // (90 points ahead, 180 straight up); the elbow bends the forearm further forward.
  float FrontArm = 10, FrontElbow = 10;
  float BackArm = -10, BackElbow = 10;
  float Stride = 0;      // 0 standing, 1 a long walking step
  bool Kneeling = false; // sitting on the heels: the body lower, the robe spread on the floor
  float HeadTilt = 0;    // degrees; negative looks up
  bool Smile = true;
  bool Surprised = false;  // round eyes and an open mouth

  // Chained settings, so that a scene reads as a short stage direction:
  //   Pose().At(440, 630, 420).Arms(155, 5, -155, -5).Tilt(-14)
  Pose& At(float x, float y, float height) {
    X = x, Y = y, Height = height;
    return *this;
  }
  Pose& Left() {
    FaceLeft = true;
    return *this;
  }
  Pose& Arms(float front, float frontElbow, float back, float backElbow) {
    FrontArm = front, FrontElbow = frontElbow, BackArm = back, BackElbow = backElbow;
    return *this;
  }
  Pose& Walking(float stride) {
    Stride = stride;
    return *this;
  }
  Pose& Kneel() {
    Kneeling = true;
    return *this;
  }
  Pose& Tilt(float degrees) {
    HeadTilt = degrees;
    return *this;
  }
  Pose& Amazed() {
    Surprised = true;
    return *this;
  }
  Pose& Solemn() {
    Smile = false;
    return *this;
  }
};

// Where the front and back hands end, in canvas pixels.
struct Point {
  float X = 0, Y = 0;
};
Point FrontHand(const Pose& pose);
Point BackHand(const Pose& pose);

void DrawPerson(Canvas& c, const Look& look, const Pose& pose);
// The front hand again, over something it holds that was drawn after the person.
void DrawFrontHand(Canvas& c, const Look& look, const Pose& pose);

// A mahjong tile standing up, centred at (x, y), `height` pixels tall, turned by `degrees`.
// Its face shows one of a few marks (0 circles, 1 bamboo, 2 character stroke, 3 flower). A glow
// of gold light around it when `glow` > 0.
void DrawTile(Canvas& c, float x, float y, float height, float degrees, int mark, float glow = 0);
// A stack of tiles in layers like a small board, its base centred at (x, y).
void DrawTilePile(Canvas& c, float x, float y, float tileHeight, int rows, float glow = 0);
// A round paper lantern hanging from (x, y) on its string, its body `radius` pixels.
void DrawLantern(Canvas& c, float x, float y, float radius, const Color& paper, float glow = 1);
// A sky lantern: a glowing paper box rising, its middle at (x, y).
void DrawSkyLantern(Canvas& c, float x, float y, float size, float glow = 1);
// A low wooden table, its top centred at (x, y).
void DrawTable(Canvas& c, float x, float y, float width, float height);
// A red lacquered column from y0 down to y1, `width` wide.
void DrawColumn(Canvas& c, float x, float y0, float y1, float width);
// The sweep of a pavilion roof's eave across the top of a panel, lowest at `y`.
void DrawEave(Canvas& c, float left, float right, float y, float depth);
// A railing of posts and two rails from left to right at the base y.
void DrawRailing(Canvas& c, float left, float right, float y, float height);
// A wooden floor of planks from y to the bottom of the canvas, its far edge at y.
void DrawFloor(Canvas& c, float y, const Color& wood);
// A pavilion on a summit seen from afar: red columns under a sweeping green roof, its floor at
// (x, y), `size` pixels wide.
void DrawSummitPavilion(Canvas& c, float x, float y, float size);
// Soft gold sparkles (four-pointed stars) scattered over an area.
void Sparkles(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, float size = 10);
// Curved wind strokes across an area.
void WindLines(Canvas& c, float x, float y, float w, float h, int count, uint32_t seed, const Color& colour);
// A firework burst: rays of little lights around (x, y).
void Firework(Canvas& c, float x, float y, float radius, const Color& colour);

}  // namespace ZEP::artcomics
