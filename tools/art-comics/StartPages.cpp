// The start comics: how the tiles of the jade pavilion were lost and the apprentice set out.
#include <cmath>

#include "Pages.h"
#include "Scenery.h"

namespace ZEP::artcomics {

namespace {

using artui::Random;

// ---------------------------------------------------------------------------------------------
// Page 1, "The pavilion on the jade peak".
// Dawn on the summit of the jade peak. Inside the open pavilion, under its green eaves and between
// its red columns, the old tile master (blue robe, white beard, black cap) kneels on the left of a
// low table and the young apprentice (red jacket, dark hair in a bun) kneels on the right; between
// them the ancient tiles stand stacked on the table, and the apprentice lifts one towards the
// light. Behind them the peaks rise out of the morning mist. Top right, close up: the apprentice
// admires the glowing tile in her hand. Bottom right: the pavilion seen from afar, alone on the
// highest peak, as the sun comes up and birds fly past.
Canvas PavilionOnThePeak() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 880, 720}, [](Canvas& c) {
    DawnPeaks(c, 470, 11);
    DrawRailing(c, 0, W(c), 520, 70);
    DrawFloor(c, 520, Hex(0x8A5A36));
    DrawColumn(c, 70, 0, 540, 54);
    DrawColumn(c, W(c) - 70, 0, 540, 54);
    DrawEave(c, 0, W(c), 120, 44);
    DrawTable(c, W(c) / 2, 580, 320, 80);
    DrawTilePile(c, W(c) / 2, 572, 44, 3, 0.25f);
    const Pose master = Pose().At(W(c) / 2 - 250, 700, 360).Kneel().Arms(75, 15, 20, 10);
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(W(c) / 2 + 250, 700, 330).Left().Kneel().Arms(140, 10, 30, 10).Tilt(-12);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point hand = FrontHand(apprentice);
    DrawTile(c, hand.X, hand.Y - 26, 50, -12, 0, 0.7f);
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {928, 24, 414, 340}, [](Canvas& c) {
    c.FillAll(Paint::Radial(W(c) * 0.6f, H(c) * 0.4f, 0, W(c) * 0.6f, H(c) * 0.4f, W(c) * 0.8f,
                            {{0, Hex(0xFFF0C8)}, {1, Hex(0xE0A860)}}));
    const Pose closeUp = Pose().At(110, 1020, 1000).Arms(95, 55, 0, 10).Tilt(-6);
    DrawPerson(c, ApprenticeLook(), closeUp);
    const Point hand = FrontHand(closeUp);
    DrawTile(c, hand.X - 40, hand.Y - 40, 100, 8, 0, 0.9f);
    Sparkles(c, 220, 20, 180, 200, 9, 12, 12);
  });
  DrawPanel(page, {928, 388, 414, 356}, [](Canvas& c) {
    Random random(13);
    artui::Sky(c, Stops{{0, Hex(0x3A6E78)}, {0.5f, Hex(0xE8B88A)}, {1, Hex(0xF6DCA8)}});
    artui::Orb(c, 300, 250, 40, Hex(0xFFF6DA), Hex(0xF7B860));
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), 300, 5, 60, 140, 60, 110, random), H(c)),
                 Hex(0x8FB8A4), Hex(0xB8D0B4), Hex(0xE8D8B0), 1.5f);
    artui::Mist(c, 280, 20, Hex(0xF4EBD0, 0.8f), 8, random);
    // The highest peak, with the pavilion on its top.
    Path peak;
    peak.MoveTo(60, H(c)).CurveTo(110, 200, 130, 110, 170, 100).CurveTo(210, 110, 230, 200, 290, H(c)).Close();
    c.Fill(peak, Paint::Linear(0, 100, 0, H(c), {{0, Hex(0x2E7A62)}, {1, Hex(0x1F5E4C)}}));
    c.StrokePath(peak, kInk, picgen::Stroke{3});
    DrawSummitPavilion(c, 170, 104, 90);
    artui::Mist(c, 320, 24, Hex(0xF4EBD0, 0.75f), 10, random);
    artui::Birds(c, 300, 90, 6, Hex(0x2A3A32, 0.8f), random);
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 2, "The night wind".
// Night in the pavilion. A howling wind bursts in from the left under a stormy violet sky; the
// tiles are torn from the table and whirl up and out into the dark in a spiral. The master, on the
// left, holds his cap on with one hand and shields his face with the other; the apprentice leaps
// up on the right and reaches after the flying tiles. Below, left: the empty table, a tea cup
// rolling, wind everywhere. Below, right: far off over the black peaks, the tiles streak away
// like falling stars in every direction.
Canvas TheNightWind() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 440}, [](Canvas& c) {
    Random random(21);
    StormyNight(c, random, {Stops{{0, Hex(0x140E2A)}, {0.6f, Hex(0x3A2A5A)}, {1, Hex(0x5A3A6A)}}, Hex(0x7A6A9A, 0.4f), 20, 200,
                            Hex(0x1E1A3A), Hex(0x2A2448), Hex(0x3A3058)});
    // Lightning far away.
    Lightning(c, {1170, 60, 1140, 130, 1165, 140, 1120, 230, 1145, 238, 1100, 330}, {1140, 190, 170}, Hex(0xC8C0FF), 0.55f,
              Hex(0xB8B0FF, 0.6f));
    DrawFloor(c, 360, Hex(0x4A3428));
    DrawColumn(c, 40, 0, 380, 50);
    DrawColumn(c, W(c) - 40, 0, 380, 50);
    DrawEave(c, 0, W(c), 70, 30);
    WindLines(c, 0, 60, W(c), 300, 26, 22, Hex(0xD8D0FF, 0.6f));
    DrawTable(c, 640, 390, 280, 60);
    // The tiles whirl out of the pavilion on a spiral.
    for (int i = 0; i < 22; ++i) {
      const float t = i / 21.0f;
      const float a = t * 4.2f + 0.5f, r = 30 + t * 420;
      const float x = 660 + std::cos(a) * r * 1.3f, y = 300 - t * 200 + std::sin(a) * r * 0.35f;
      DrawTile(c, x, y, 40 - t * 16, t * 400 + i * 37, i % 4, 0.25f);
    }
    const Pose master = Pose().At(330, 430, 290).Arms(160, 60, 150, 40).Walking(0.6f).Tilt(8).Amazed();
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(950, 430, 270).Left().Arms(160, -5, -40, 10).Walking(1).Tilt(-20).Amazed();
    DrawPerson(c, ApprenticeLook(), apprentice);
    artui::Vignette(c, 0.45f);
  });
  DrawPanel(page, {24, 488, 560, 256}, [](Canvas& c) {
    c.FillAll(Paint::Linear(0, 0, 0, H(c), {{0, Hex(0x2A2040)}, {1, Hex(0x4A3428)}}));
    DrawFloor(c, 170, Hex(0x4A3428));
    DrawTable(c, 280, 170, 380, 70);
    WindLines(c, 0, 20, W(c), 150, 14, 23, Hex(0xD8D0FF, 0.7f));
    // A tea cup rolling off the edge.
    c.Save();
    c.Translate(470, 140);
    c.Rotate(70);
    const Path cup = Path::RoundedRect(-20, -16, 40, 32, 8);
    c.Fill(cup, Paint::Linear(0, -16, 0, 16, {{0, Hex(0xF6EFDC)}, {1, Hex(0xC8B890)}}));
    c.StrokePath(cup, kInk, picgen::Stroke{3});
    c.Fill(Path::Rect(-20, -4, 40, 6), Hex(0x2E9E7A));
    c.Restore();
    DrawTile(c, 120, 80, 40, -40, 2, 0);
    DrawTile(c, 60, 40, 30, 20, 3, 0);
  });
  DrawPanel(page, {608, 488, 734, 256}, [](Canvas& c) {
    Random random(24);
    artui::Sky(c, Stops{{0, Hex(0x0B0A20)}, {1, Hex(0x2A2448)}});
    artui::StarField(c, 200, 80, random);
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), H(c), 6, 40, 120, 80, 160, random), H(c) + 2),
                 Hex(0x101024), Hex(0x141430), Hex(0x1A1A3A), 0);
    // Tiles streaking away from the peak like falling stars.
    for (int i = 0; i < 9; ++i) {
      const float a = -2.6f + i * 0.65f;
      const float x0 = 370, y0 = 150;
      const float x1 = x0 + std::cos(a) * random.Range(200, 330), y1 = y0 + std::sin(a) * random.Range(80, 140);
      Path trail;
      trail.MoveTo(x0 + (x1 - x0) * 0.35f, y0 + (y1 - y0) * 0.35f).LineTo(x1, y1);
      c.StrokePath(trail, Paint::Linear(x0, y0, x1, y1, {{0.35f, Hex(0xFFE8A0, 0)}, {1, Hex(0xFFE8A0, 0.7f)}}), picgen::Stroke{3});
      DrawTile(c, x1, y1, 18, a * 60, i % 4, 0.6f);
    }
  });
  return page;
}

// Tiles falling from the sky on glowing trails towards a point of the panel.
void FallingTiles(Canvas& c, int count, uint32_t seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const float x = random.Range(60, W(c) - 60), y = random.Range(60, H(c) * 0.45f);
    Path trail;
    trail.MoveTo(x - 90, y - 170).LineTo(x, y);
    c.StrokePath(trail, Paint::Linear(x - 90, y - 170, x, y, {{0, Hex(0xFFE8A0, 0)}, {1, Hex(0xFFE8A0, 0.8f)}}),
                 picgen::Stroke{5});
    DrawTile(c, x, y, random.Range(26, 38), random.Range(-30, 30), i % 4, 0.7f);
  }
}

// ---------------------------------------------------------------------------------------------
// Page 3, "Scattered across the lands".
// Three lands side by side, far from the peak, with no one in them: on the left a bamboo grove in
// green morning light, where glowing tiles fall between the stalks; in the middle spring hills with
// blossom branches, where tiles drift down among the petals; on the right a lake under a
// lacquer-red sunset with a pagoda on the far shore, where the last tiles fall and splash into the
// water. Each tile trails light like a shooting star.
Canvas ScatteredAcrossTheLands() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 424, 720}, [](Canvas& c) {
    Random random(31);
    artui::Sky(c, Stops{{0, Hex(0xCFE0A8)}, {0.5f, Hex(0x9CC28A)}, {1, Hex(0x4D7A4E)}});
    for (int i = 0; i < 12; ++i)
      artui::Bamboo(c, random.Range(-20, W(c) + 20), random.Range(10, 16), random.Range(-30, 30), Hex(0x8AB070), 2, random);
    artui::Mist(c, 420, 80, Hex(0xEFF2D0, 0.7f), 12, random);
    FallingTiles(c, 4, 32);
    for (float x : {40.0f, W(c) - 40})
      artui::Bamboo(c, x + random.Range(-10, 10), random.Range(26, 32), random.Range(-20, 20), Hex(0x3F6E34), 4, random);
    c.Fill(Path::Rect(0, H(c) - 80, W(c), 80), Paint::Linear(0, H(c) - 80, 0, H(c), {{0, Hex(0x2D4A26, 0)}, {1, Hex(0x2D4A26, 0.9f)}}));
    DrawTile(c, 200, H(c) - 60, 40, 12, 1, 0.6f);
  });
  DrawPanel(page, {472, 24, 424, 720}, [](Canvas& c) {
    Random random(33);
    artui::Sky(c, Stops{{0, Hex(0xD88F8A)}, {0.45f, Hex(0xEDC1AE)}, {1, Hex(0xF4DEC4)}});
    artui::Hills(c, artui::Ridge(c, artui::RidgeShape{430, 50, 5, 500}, random), Hex(0xC9A9B4), Hex(0xDCC3BE), Hex(0xEBD8C6), 2);
    artui::Mist(c, 440, 30, Hex(0xFAEDE0, 0.8f), 10, random);
    const std::vector<float> ridge = artui::RidgeHeights(c.Width(), artui::RidgeShape{560, 40, 4, 600}, random);
    artui::Hills(c, artui::AreaUnder(ridge, H(c)), Hex(0x7FA28C), Hex(0x9CB89C), Hex(0xD3D2B8), 0.6f);
    artui::BlossomBranch(c, -20, 40, 25, 360, 22, Hex(0x4A2C22), Hex(0xF2A7B8), random);
    artui::BlossomBranch(c, W(c) + 20, 240, 160, 260, 18, Hex(0x4A2C22), Hex(0xF5B8C4), random);
    FallingTiles(c, 4, 34);
    artui::Petals(c, 0, 0, W(c), H(c), 40, Hex(0xF6B9C6), random);
    DrawTile(c, 240, 640, 40, -20, 3, 0.6f);
  });
  DrawPanel(page, {920, 24, 422, 720}, [](Canvas& c) {
    Random random(35);
    artui::Sky(c, Stops{{0, Hex(0x4A1410)}, {0.35f, Hex(0x8C2A23)}, {0.6f, Hex(0xD0643C)}, {0.72f, Hex(0xF2A85A)}, {1, Hex(0xF2A85A)}});
    const float horizon = 470;
    artui::Orb(c, 160, horizon - 40, 56, Hex(0xFFE9A8), Hex(0xF6A24A));
    const std::vector<float> ridge = artui::RidgeHeights(c.Width(), artui::RidgeShape{horizon - 10, 40, 3, 400}, random);
    artui::Hills(c, artui::AreaUnder(ridge, horizon + 2), Hex(0x2E0E0A), Hex(0x3A140E), Hex(0x4A1E14), 0);
    artui::Pagoda(c, 320, ridge[320] + 4, 130, Hex(0x2A0C08));
    FallingTiles(c, 3, 36);
    artui::Water(c, horizon, Hex(0x3A1410), Hex(0xB0583A), 0.6f, random);
    // A splash where a tile hits the water.
    for (int k = 0; k < 3; ++k)
      c.StrokePath(Path::Ellipse(220, 600, 30.0f + k * 26, 8.0f + k * 7), Hex(0xFFE0B0, 0.7f - k * 0.2f), picgen::Stroke{3});
    DrawTile(c, 220, 570, 34, 25, 0, 0.7f);
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 4, "The journey begins".
// Sunrise the next morning. A stone path winds down from the pavilion on the peak (top left, where
// the master stands at the gate and waves goodbye) through green slopes to the foreground, where
// the apprentice strides out to the right with a travelling bag on her shoulder and a walking staff
// hung with a small red lantern. Top right, close up: her face, smiling and determined, looking
// ahead to the long road.
Canvas TheJourneyBegins() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 720}, [](Canvas& c) {
    Random random(41);
    artui::Sky(c, Stops{{0, Hex(0x5A9AB0)}, {0.5f, Hex(0xBFD8C8)}, {1, Hex(0xF6E2B4)}});
    artui::Orb(c, 700, 300, 40, Hex(0xFFF6DA), Hex(0xF7D48A));
    artui::Clouds(c, 40, 240, Hex(0xFFFFF0, 0.5f), 8, random);
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), 460, 8, 80, 220, 100, 180, random), H(c)),
                 Hex(0x9FC8B4), Hex(0xC6DCC0), Hex(0xE8E0BE), 2);
    artui::Mist(c, 430, 30, Hex(0xF4EBD0, 0.8f), 12, random);
    // The home peak on the left with the pavilion and the master at its gate.
    Path peak;
    peak.MoveTo(-40, H(c)).CurveTo(40, 300, 120, 140, 250, 130).CurveTo(380, 140, 430, 360, 560, H(c)).Close();
    c.Fill(peak, Paint::Linear(0, 130, 0, H(c), {{0, Hex(0x4E9A80)}, {1, Hex(0x2E7A62)}}));
    c.StrokePath(peak, kInk, picgen::Stroke{3});
    DrawSummitPavilion(c, 250, 140, 130);
    const Pose master = Pose().At(330, 150, 60).Arms(170, -20, -10, 10);
    DrawPerson(c, MasterLook(), master);
    // Green slopes in front, and the path winding down to the foreground.
    const std::vector<float> slope = artui::RidgeHeights(c.Width(), artui::RidgeShape{560, 50, 4, 900}, random);
    artui::Hills(c, artui::AreaUnder(slope, H(c)), Hex(0x6FAE72), Hex(0x4E8A50), Hex(0x3E7040), 0);
    Path road;
    road.MoveTo(330, 170)
        .CurveTo(420, 300, 240, 380, 420, 470)
        .CurveTo(600, 560, 500, 640, 760, H(c) + 10)
        .LineTo(1060, H(c) + 10)
        .CurveTo(760, 640, 700, 560, 470, 470)
        .CurveTo(290, 390, 440, 300, 340, 170)
        .Close();
    c.Fill(road, Paint::Linear(0, 170, 0, H(c), {{0, Hex(0xE0D0A8)}, {1, Hex(0xC8B088)}}));
    c.StrokePath(road, Hex(0x7A6040, 0.8f), picgen::Stroke{2.5f});
    for (int i = 0; i < 30; ++i) {
      const float t = random.Next();
      const float x = 760 + (1060 - 760) * random.Next() - (1 - t) * 200, y = H(c) - t * 160;
      c.Fill(Path::Ellipse(x, y, 10 + t * 6, 4 + t * 2), Hex(0x9A8060, 0.5f));
    }
    artui::BlossomBranch(c, W(c) + 20, 10, 155, 420, 26, Hex(0x4A2C22), Hex(0xF2A7B8), random);
    // The apprentice on the road, striding to the right.
    const Pose apprentice = Pose().At(880, 720, 400).Arms(50, 40, -30, 10).Walking(1);
    Look traveller = ApprenticeLook();
    traveller.Satchel = true;
    // The staff with its lantern, held in the front hand.
    const Point hand = FrontHand(apprentice);
    DrawPerson(c, traveller, apprentice);
    Path staff;
    staff.MoveTo(hand.X - 30, hand.Y + 170).LineTo(hand.X + 40, hand.Y - 170);
    c.StrokePath(staff, kInk, picgen::Stroke{11});
    c.StrokePath(staff, Hex(0x8A5A30), picgen::Stroke{7});
    c.Fill(Path::Circle(hand.X, hand.Y, 12), ApprenticeLook().Skin);
    c.StrokePath(Path::Circle(hand.X, hand.Y, 12), kInk, picgen::Stroke{4});
    DrawLantern(c, hand.X + 40, hand.Y - 170, 24, Hex(0xC0473A), 0.6f);
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {1000, 48, 318, 260}, [](Canvas& c) {
    c.FillAll(Paint::Linear(0, 0, 0, H(c), {{0, Hex(0xF7DC8C)}, {1, Hex(0xE8A860)}}));
    // Speed lines of resolve behind her.
    for (int i = 0; i < 24; ++i) {
      const float a = i * 2 * 3.14159f / 24;
      Path ray;
      ray.MoveTo(160 + std::cos(a) * 60, 150 + std::sin(a) * 60).LineTo(160 + std::cos(a) * 400, 150 + std::sin(a) * 400);
      c.StrokePath(ray, Hex(0xFFF6D8, 0.5f), picgen::Stroke{6});
    }
    const Pose face = Pose().At(140, 760, 700).Arms(20, 10, -10, 10);
    Look traveller = ApprenticeLook();
    traveller.Satchel = true;
    DrawPerson(c, traveller, face);
  });
  return page;
}

}  // namespace

std::vector<ComicPage> StartPages() {
  return {
      {"images/comics/start_1.jpg", "The pavilion on the jade peak", PavilionOnThePeak},
      {"images/comics/start_2.jpg", "The night wind", TheNightWind},
      {"images/comics/start_3.jpg", "Scattered across the lands", ScatteredAcrossTheLands},
      {"images/comics/start_4.jpg", "The journey begins", TheJourneyBegins},
  };
}

}  // namespace ZEP::artcomics
