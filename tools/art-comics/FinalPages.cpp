// The final comics: the last pair found, the way home and the festival at the pavilion.
#include <cmath>

#include "Pages.h"
#include "Scenery.h"

namespace ZEP::artcomics {

namespace {

using artui::Random;

// A small wooden boat on the water, its middle at (x, y).
void DrawBoat(Canvas& c, float x, float y, float length) {
  Path hull;
  hull.MoveTo(x - length / 2, y - length * 0.1f)
      .CurveTo(x - length * 0.3f, y + length * 0.12f, x + length * 0.3f, y + length * 0.12f, x + length / 2, y - length * 0.14f)
      .CurveTo(x + length * 0.2f, y - length * 0.03f, x - length * 0.2f, y - length * 0.03f, x - length / 2, y - length * 0.1f)
      .Close();
  c.Fill(hull, Paint::Linear(0, y - length * 0.1f, 0, y + length * 0.1f, {{0, Hex(0x7A4A2A)}, {1, Hex(0x3A2214)}}));
  c.StrokePath(hull, kInk, picgen::Stroke{3});
  Path rim;
  rim.MoveTo(x - length / 2, y - length * 0.1f).CurveTo(x - length * 0.2f, y - length * 0.03f, x + length * 0.2f, y - length * 0.03f,
                                                    x + length / 2, y - length * 0.14f);
  c.StrokePath(rim, Hex(0xE8B64A), picgen::Stroke{3});
}

// An open travelling bag on the ground, full of glowing tiles, its base centred at (x, y).
void FullSatchel(Canvas& c, float x, float y, float size) {
  artui::Glow(c, x, y - size * 0.6f, size * 1.4f, Hex(0xFFD870), 0.6f);
  for (int i = 0; i < 5; ++i)
    DrawTile(c, x - size * 0.36f + i * size * 0.18f, y - size * 0.72f - (i % 2) * size * 0.08f, size * 0.34f, (i - 2) * 12.0f, i % 4);
  const Path bag = Path::RoundedRect(x - size / 2, y - size * 0.62f, size, size * 0.62f, size * 0.12f);
  c.Fill(bag, Paint::Linear(0, y - size * 0.62f, 0, y, {{0, Hex(0x9A6A3E)}, {1, Hex(0x5A3A1E)}}));
  c.StrokePath(bag, kInk, picgen::Stroke{4});
  Path flap;
  flap.MoveTo(x - size / 2, y - size * 0.6f).CurveTo(x - size * 0.6f, y - size * 0.3f, x - size * 0.62f, y - size * 0.12f, x - size * 0.7f, y - size * 0.02f)
      .LineTo(x - size * 0.4f, y - size * 0.02f)
      .CurveTo(x - size * 0.4f, y - size * 0.2f, x - size * 0.38f, y - size * 0.4f, x - size * 0.3f, y - size * 0.6f)
      .Close();
  c.Fill(flap, Hex(0x86582F));
  c.StrokePath(flap, kInk, picgen::Stroke{3});
  c.Fill(Path::Circle(x - size * 0.55f, y - size * 0.1f, size * 0.04f), Hex(0xE8B64A));
}

// ---------------------------------------------------------------------------------------------
// Page 1, "The last pair".
// The golden autumn hills, the last land of the journey. The apprentice, her bag across her chest,
// stands on a hilltop under maple boughs with falling red leaves and holds up the two last tiles,
// one in each hand, glowing gold, while rays of light fan out behind her. Top right, close up: the
// two tiles side by side, a matching pair of flowers, sparkling. Bottom right: her travelling bag
// on the grass, open and full of every tile she has gathered.
Canvas TheLastPair() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 880, 720}, [](Canvas& c) {
    Random random(51);
    artui::Sky(c, Stops{{0, Hex(0xB8742E)}, {0.4f, Hex(0xE8B64A)}, {0.75f, Hex(0xF7DC9C)}, {1, Hex(0xF2D496)}});
    Rays(c, 440, 230, 16, Hex(0xFFF6D8, 0.28f));
    artui::Hills(c, artui::Ridge(c, artui::RidgeShape{420, 60, 6, 700}, random), Hex(0xC9A46A), Hex(0xD8BC84), Hex(0xEAD6A4), 2);
    artui::Mist(c, 440, 30, Hex(0xFBF0D0, 0.75f), 10, random);
    artui::Hills(c, artui::Ridge(c, artui::RidgeShape{520, 50, 5, 600}, random), Hex(0xB0782E), Hex(0xA06A28), Hex(0xC89A50), 1);
    // The hilltop she stands on.
    Path hill;
    hill.MoveTo(0, H(c)).CurveTo(150, 620, 300, 600, 440, 605).CurveTo(600, 610, 760, 640, W(c), 700).LineTo(W(c), H(c)).Close();
    c.Fill(hill, Paint::Linear(0, 600, 0, H(c), {{0, Hex(0x8C5A22)}, {1, Hex(0x5E3814)}}));
    c.StrokePath(hill, kInk, picgen::Stroke{3});
    artui::BlossomBranch(c, W(c) + 20, 10, 150, 520, 28, Hex(0x3A2214), Hex(0xC0301E), random, artui::Bloom::Maple);
    artui::BlossomBranch(c, -20, 0, 35, 330, 22, Hex(0x3A2214), Hex(0xD0481E), random, artui::Bloom::Maple);
    const Pose apprentice = Pose().At(440, 630, 420).Arms(155, 5, -155, -5).Tilt(-14);
    DrawPerson(c, TravellerLook(), apprentice);
    const Point front = FrontHand(apprentice), back = BackHand(apprentice);
    DrawTile(c, front.X + 4, front.Y - 34, 60, 10, 3, 0.9f);
    DrawTile(c, back.X - 4, back.Y - 34, 60, -10, 3, 0.9f);
    artui::Petals(c, 0, 0, W(c), H(c), 45, Hex(0xD86A2E), random);
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {928, 24, 414, 340}, [](Canvas& c) {
    c.FillAll(Paint::Radial(W(c) / 2, H(c) / 2, 0, W(c) / 2, H(c) / 2, W(c) * 0.7f, {{0, Hex(0xFFF0C0)}, {1, Hex(0xC0782E)}}));
    Rays(c, W(c) / 2, H(c) / 2, 20, Hex(0xFFFFFF, 0.2f));
    DrawTile(c, W(c) / 2 - 72, H(c) / 2 + 6, 190, -6, 3, 0.6f);
    DrawTile(c, W(c) / 2 + 72, H(c) / 2 - 6, 190, 6, 3, 0.6f);
    Sparkles(c, 20, 20, W(c) - 40, H(c) - 40, 14, 52, 14);
  });
  DrawPanel(page, {928, 388, 414, 356}, [](Canvas& c) {
    Random random(53);
    c.FillAll(Paint::Linear(0, 0, 0, H(c), {{0, Hex(0xE8B64A)}, {1, Hex(0xB0782E)}}));
    Path grass;
    grass.MoveTo(0, 240).CurveTo(140, 220, 280, 230, W(c), 250).LineTo(W(c), H(c)).LineTo(0, H(c)).Close();
    c.Fill(grass, Paint::Linear(0, 220, 0, H(c), {{0, Hex(0x9A7A2A)}, {1, Hex(0x5E4A18)}}));
    FullSatchel(c, W(c) / 2 + 20, 300, 230);
    artui::Petals(c, 0, 0, W(c), H(c), 18, Hex(0xC0301E), random);
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 2, "The way home".
// Night under a full moon. The apprentice kneels in a small boat in the middle of the still lake and
// rows towards the jade peak on the right, where the pavilion on the summit glows with a warm
// light; her bag of tiles glows beside her and the moon shines in the water. Below, left: the old
// master stands at the pavilion's railing with a lantern, looking out over the lake, waiting.
// Below, right: close up, the apprentice smiles up at the lit peak in the moonlight.
Canvas TheWayHome() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 460}, [](Canvas& c) {
    Random random(61);
    artui::Sky(c, Stops{{0, Hex(0x0B1E2A)}, {0.5f, Hex(0x17424A)}, {0.75f, Hex(0x2E6A62)}, {1, Hex(0x2E6A62)}});
    artui::StarField(c, 260, 150, random);
    artui::Orb(c, 300, 110, 46, Hex(0xFFFBEA), Hex(0xE6DCB6));
    const float horizon = 300;
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), horizon, 7, 60, 140, 90, 180, random), horizon + 2),
                 Hex(0x2A5A58), Hex(0x37706A), Hex(0x5A8C80), 2);
    // The home peak on the right with the lit pavilion.
    Path peak;
    peak.MoveTo(900, horizon + 2).CurveTo(960, 160, 1020, 70, 1080, 66).CurveTo(1140, 70, 1200, 160, 1260, horizon + 2).Close();
    c.Fill(peak, Paint::Linear(0, 66, 0, horizon, {{0, Hex(0x1F4A44)}, {1, Hex(0x0E2C2C)}}));
    c.StrokePath(peak, kInk, picgen::Stroke{2});
    artui::Glow(c, 1080, 40, 110, Hex(0xFFC870), 0.8f);
    DrawSummitPavilion(c, 1080, 70, 80);
    artui::Water(c, horizon, Hex(0x0A2226), Hex(0x2E6460), 0.6f, random);
    // The moon's path on the water.
    for (int i = 0; i < 16; ++i)
      c.Fill(Path::Ellipse(300 + random.Range(-30, 30), horizon + 12 + i * 9.5f, 30 + i * 3.0f, 1.6f), Hex(0xFFFBEA, 0.5f));
    // The boat and the rower.
    const Pose apprentice = Pose().At(640, 392, 210).Kneel().Arms(60, 20, 40, 30);
    DrawPerson(c, TravellerLook(), apprentice);
    const Point hand = FrontHand(apprentice);
    Path oar;
    oar.MoveTo(hand.X - 40, hand.Y - 30).LineTo(hand.X + 90, hand.Y + 90);
    c.StrokePath(oar, kInk, picgen::Stroke{9});
    c.StrokePath(oar, Hex(0x8A5A30), picgen::Stroke{5});
    DrawBoat(c, 640, 400, 300);
    for (int k = 0; k < 3; ++k)
      c.StrokePath(Path::Ellipse(hand.X + 92, hand.Y + 96, 20.0f + k * 18, 5.0f + k * 4), Hex(0xCFEAE0, 0.5f - k * 0.15f), picgen::Stroke{2});
    artui::Glow(c, 560, 370, 60, Hex(0xFFD870), 0.6f);
    artui::Vignette(c, 0.4f);
  });
  DrawPanel(page, {24, 508, 646, 236}, [](Canvas& c) {
    Random random(62);
    artui::Sky(c, Stops{{0, Hex(0x0B1E2A)}, {1, Hex(0x2E5A5A)}});
    artui::StarField(c, 160, 50, random);
    DrawEave(c, 0, W(c), 40, 20);
    DrawFloor(c, 200, Hex(0x4A3428));
    DrawRailing(c, 0, W(c), 200, 50);
    const Pose master = Pose().At(380, 225, 190).Arms(80, -20, 10, 10).Solemn();
    DrawPerson(c, MasterLook(), master);
    const Point hand = FrontHand(master);
    Path pole;
    pole.MoveTo(hand.X, hand.Y).LineTo(hand.X + 40, hand.Y - 40);
    c.StrokePath(pole, kInk, picgen::Stroke{5});
    DrawLantern(c, hand.X + 40, hand.Y - 40, 18, Hex(0xC0473A), 1);
    DrawColumn(c, 40, 0, 200, 36);
    DrawColumn(c, W(c) - 40, 0, 200, 36);
  });
  DrawPanel(page, {694, 508, 648, 236}, [](Canvas& c) {
    c.FillAll(Paint::Radial(500, 60, 0, 500, 60, 520, {{0, Hex(0x6A9A94)}, {1, Hex(0x0B1E2A)}}));
    artui::Orb(c, 520, 70, 40, Hex(0xFFFBEA), Hex(0xE6DCB6));
    Look moonlit = TravellerLook();
    moonlit.Robe = moonlit.Robe.Shade(-0.25f);
    moonlit.Skin = moonlit.Skin.Mix(Hex(0xC8DCE8), 0.25f);
    const Pose face = Pose().At(240, 700, 640).Arms(10, 10, -10, 10).Tilt(-12);
    DrawPerson(c, moonlit, face);
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 3, "The tiles come home".
// Evening inside the pavilion, lit by lamps, a round lattice window showing the moon. The
// apprentice kneels on the right and holds out her open bag: a ribbon of tiles streams out of it
// through the air and settles on the low table in the middle, where they stand stacked again and
// shine. The old master stands on the left with both arms raised in wonder. Bottom left, close up:
// the master's amazed face.
Canvas TheTilesComeHome() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 720}, [](Canvas& c) {
    LampLitRoom(c, 520);
    DrawFloor(c, 520, Hex(0x8A5A36));
    DrawColumn(c, 60, 0, 540, 56);
    DrawColumn(c, W(c) - 60, 0, 540, 56);
    DrawLantern(c, 260, 0, 34, Hex(0xC0473A), 1);
    DrawLantern(c, W(c) - 260, 0, 34, Hex(0xC0473A), 1);
    DrawTable(c, W(c) / 2, 560, 400, 90);
    DrawTilePile(c, W(c) / 2, 552, 48, 4, 0.8f);
    // The ribbon of tiles from the bag to the table.
    const float bx = 930, by = 470;
    for (int i = 0; i < 12; ++i) {
      const float t = i / 11.0f;
      const float x = bx + (W(c) / 2 + 60 - bx) * t, y = by - std::sin(t * 3.14159f) * 200 + (380 - by) * t;
      DrawTile(c, x, y, 34, i * 31.0f, i % 4, 0.35f);
    }
    Sparkles(c, 420, 180, 560, 300, 24, 71, 12);
    const Pose master = Pose().At(300, 700, 420).Arms(150, -10, 140, -10).Tilt(-8).Amazed();
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(1010, 700, 400).Left().Kneel().Arms(85, 10, 70, 20);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point hand = FrontHand(apprentice);
    FullSatchel(c, hand.X - 10, hand.Y + 30, 110);
    artui::Vignette(c, 0.35f);
  });
  DrawPanel(page, {48, 500, 300, 220}, [](Canvas& c) { AmazedMasterCloseUp(c, 130); });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 4, "The lantern festival".
// One great panel: night on the jade peak. Fireworks burst in the sky and many paper sky lanterns
// rise from the mountains around. On the pavilion's terrace in the foreground, strung with red
// lanterns, the old master (left) points up at the sky, laughing, and the apprentice (right) lets
// a glowing sky lantern go from her raised hands. Below them the mountainside twinkles with
// lights.
Canvas TheLanternFestival() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 720}, [](Canvas& c) {
    Random random(81);
    artui::Sky(c, Stops{{0, Hex(0x0A0A24)}, {0.55f, Hex(0x2A2050)}, {1, Hex(0x5A3050)}});
    artui::StarField(c, 400, 160, random);
    Firework(c, 260, 150, 110, Hex(0xF2A7B8));
    Firework(c, 1060, 120, 130, Hex(0xF7DC8C));
    Firework(c, 700, 80, 70, Hex(0x8ED0B0));
    // Distant peaks with little lights on their slopes.
    const std::vector<float> peaks = artui::PeakHeights(c.Width(), 560, 7, 120, 300, 120, 220, random);
    artui::Hills(c, artui::AreaUnder(peaks, H(c)), Hex(0x1A1838), Hex(0x221E44), Hex(0x2E2850), 0.8f);
    for (int i = 0; i < 70; ++i) {
      const float x = random.Range(0, W(c));
      const float y = peaks[static_cast<size_t>(x)] + random.Range(10, 200);
      c.Fill(Path::Circle(x, y, random.Range(1.2f, 2.6f)), Hex(0xFFD890, random.Range(0.5f, 0.9f)));
    }
    // The sky lanterns, smaller and fainter the higher and further they are.
    for (int i = 0; i < 46; ++i) {
      const float depth = random.Next();
      const float x = random.Range(20, W(c) - 20), y = 60 + depth * 420;
      DrawSkyLantern(c, x, y, 8 + depth * 18, 0.5f + depth * 0.5f);
    }
    DrawEave(c, 0, W(c), 36, 18);
    DrawFloor(c, 600, Hex(0x4A3428));
    DrawRailing(c, 0, W(c), 600, 60);
    for (int i = 0; i < 7; ++i) DrawLantern(c, 120 + i * 180.0f, 20 + (i % 2) * 16.0f, 22, Hex(0xC0473A), 0.8f);
    const Pose master = Pose().At(420, 700, 330).Arms(150, 0, 20, 10).Tilt(-12);
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(900, 700, 310).Left().Arms(145, 20, -145, -20).Tilt(-16);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point front = FrontHand(apprentice), back = BackHand(apprentice);
    DrawSkyLantern(c, (front.X + back.X) / 2, (front.Y + back.Y) / 2 - 40, 44, 1);
    artui::Vignette(c, 0.35f);
  });
  return page;
}

}  // namespace

std::vector<ComicPage> FinalPages() {
  return {
      {"images/comics/final_1.jpg", "The last pair", TheLastPair},
      {"images/comics/final_2.jpg", "The way home", TheWayHome},
      {"images/comics/final_3.jpg", "The tiles come home", TheTilesComeHome},
      {"images/comics/final_4.jpg", "The lantern festival", TheLanternFestival},
  };
}

}  // namespace ZEP::artcomics
