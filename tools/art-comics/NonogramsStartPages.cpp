// The nonograms edition's start comics: the old painter's book of square pictures, the rain that
// washed their colours away, the numbers that were left, and the apprentice's first square.
#include <cmath>

#include "Pages.h"
#include "Pictures.h"
#include "Scenery.h"

namespace ZEP::artcomics {

namespace {

using artui::Random;

SquareStyle Glowing(float glow) {
  SquareStyle style;
  style.Glow = glow;
  return style;
}

// The blank picture with the numbers of its lines, part of it painted.
SquareStyle Numbered(float painted) {
  SquareStyle style;
  style.Painted = painted;
  style.Clues = true;
  return style;
}

// Soft morning light through rain-washed air: pale sky, grey-green hills and low mist.
void MorningAfterRain(Canvas& c, float horizon, uint32_t seed) {
  Random random(seed);
  artui::Sky(c, Stops{{0, Hex(0x7E95A0)}, {0.5f, Hex(0xBFCCC4)}, {1, Hex(0xE6E2CC)}});
  artui::Clouds(c, 20, horizon - 200, Hex(0xF4F2E8, 0.5f), 7, random);
  artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), horizon, 6, 80, 200, 70, 150, random), H(c)),
               Hex(0x8CA8A0), Hex(0xAFC2B8), Hex(0xDAD8C8), 2);
  artui::Mist(c, horizon - 20, 30, Hex(0xF2F0E4, 0.8f), 10, random);
}

// ---------------------------------------------------------------------------------------------
// Page 1, "The painter's book".
// Dawn on the jade peak. In the open pavilion the old painter (blue robe, white beard, black cap)
// kneels on the left of the low table, where his great book lies open with pictures made of little
// coloured squares, a house and a fox; pictures of a heart, a fish, a boat and a flower hang to dry
// on a cord between the red columns. The young apprentice (red jacket, dark hair in a bun) kneels
// on the right and holds a loose picture up to the light. Top right, close up: she admires the fox
// picture glowing in her hand. Bottom right: the open book on the table with a brush and bowls of
// paint beside it.
Canvas ThePaintersBook() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 880, 720}, [](Canvas& c) {
    DawnPeaks(c, 470, 111);
    DrawRailing(c, 0, W(c), 520, 70);
    DrawFloor(c, 520, Hex(0x8A5A36));
    DrawColumn(c, 70, 0, 540, 54);
    DrawColumn(c, W(c) - 70, 0, 540, 54);
    DrawEave(c, 0, W(c), 120, 44);
    PicturesOnACord(c, 97, 150, W(c) - 97, 150, 60, {HeartPicture(), FishPicture(), BoatPicture(), FlowerPicture()}, 9, 112);
    DrawTable(c, W(c) / 2, 580, 320, 80);
    DrawOpenBook(c, W(c) / 2, 568, 250, HousePicture(), FoxPicture(), Glowing(0.3f));
    const Pose master = Pose().At(W(c) / 2 - 250, 700, 360).Kneel().Arms(75, 15, 20, 10);
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(W(c) / 2 + 250, 700, 330).Left().Kneel().Arms(140, 10, 30, 10).Tilt(-12);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point hand = FrontHand(apprentice);
    DrawSquarePicture(c, HeartPicture(), hand.X - 6, hand.Y - 40, 8, -10, Glowing(0.6f));
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {928, 24, 414, 340}, [](Canvas& c) {
    c.FillAll(Paint::Radial(W(c) * 0.6f, H(c) * 0.4f, 0, W(c) * 0.6f, H(c) * 0.4f, W(c) * 0.8f,
                            {{0, Hex(0xFFF0C8)}, {1, Hex(0xE0A860)}}));
    const Pose closeUp = Pose().At(110, 1020, 1000).Arms(95, 55, 0, 10).Tilt(-6);
    DrawPerson(c, ApprenticeLook(), closeUp);
    DrawSquarePicture(c, FoxPicture(), W(c) - 128, 112, 11, 8, Glowing(0.8f));
    DrawFrontHand(c, ApprenticeLook(), closeUp);
    Sparkles(c, 200, 10, 200, 200, 9, 113, 12);
  });
  DrawPanel(page, {928, 388, 414, 356}, [](Canvas& c) {
    WoodenTableTop(c, 114);
    DrawOpenBook(c, W(c) / 2, 230, 340, HeartPicture(), FlowerPicture(), Glowing(0.25f));
    const char paints[] = {'r', 'y', 'g', 'b'};
    for (int i = 0; i < 4; ++i) DrawPaintBowl(c, 60 + i * 70.0f, 330, 56, SquareColour(paints[i]));
    DrawBrush(c, 330, 300, 150, 40, SquareColour('r'));
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 2, "The night rain".
// A stormy night. Wind and rain burst into the pavilion from the left; the book's pages are torn
// out and whirl away, and as they fly the colours run off them and stream out into the dark as
// glowing squares. The painter, on the left, hugs the empty book to his chest; the apprentice
// leaps after the flying pages on the right. Below, left: one soaked page on the wet floor, its
// colours running down in drips, a bowl of paint tipped over. Below, right: far off over the
// black peaks, the squares of colour streak away like falling stars in every direction.
Canvas TheNightRain() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 440}, [](Canvas& c) {
    Random random(121);
    StormyNight(c, random, {Stops{{0, Hex(0x10142A)}, {0.6f, Hex(0x28304E)}, {1, Hex(0x3A3E5E)}}, Hex(0x6A7090, 0.45f), 10, 190,
                            Hex(0x1A1E36), Hex(0x242A46), Hex(0x343A58)});
    Lightning(c, {230, 50, 205, 120, 228, 128, 190, 210, 212, 216, 176, 300}, {205, 170, 160}, Hex(0xC8D0FF), 0.5f,
              Hex(0xB8C0FF, 0.6f));
    Rain(c, 0, 0, W(c), 360, 260, 122, Hex(0xC8D4F0, 0.55f));
    DrawFloor(c, 360, Hex(0x3E3028));
    DrawColumn(c, 40, 0, 380, 50);
    DrawColumn(c, W(c) - 40, 0, 380, 50);
    DrawEave(c, 0, W(c), 70, 30);
    WindLines(c, 0, 60, W(c), 300, 20, 123, Hex(0xD0D8FF, 0.55f));
    DrawTable(c, 640, 390, 280, 60);
    // The pages whirl out of the pavilion on a spiral, their colours running off them.
    const SquarePicture pictures[] = {HeartPicture(), FoxPicture(), BoatPicture(), FlowerPicture(), FishPicture(), HousePicture()};
    for (int i = 0; i < 12; ++i) {
      const float t = i / 11.0f;
      const float a = t * 3.6f + 0.8f, r = 40 + t * 400;
      const float x = 660 + std::cos(a) * r * 1.3f, y = 290 - t * 190 + std::sin(a) * r * 0.3f;
      SquareStyle washed;
      washed.Washed = 0.3f + t * 0.6f;
      DrawSquarePicture(c, pictures[i % 6], x, y, 6.5f - t * 2.5f, t * 300 + i * 41, washed);
    }
    LooseSquares(c, 820, 40, 480, 200, 26, 124, 14, 0.5f);
    const Pose master = Pose().At(330, 430, 290).Arms(50, 70, 40, 80).Walking(0.5f).Tilt(10).Amazed();
    DrawPerson(c, MasterLook(), master);
    // He hugs the emptied book, shut, to his chest.
    const Point hug = FrontHand(master);
    c.Save();
    c.Translate(hug.X - 8, hug.Y + 6);
    c.Rotate(-12);
    const Path book = Path::RoundedRect(-26, -34, 52, 64, 4);
    c.Fill(book, Paint::Linear(0, -34, 0, 30, {{0, Hex(0x9A3024)}, {1, Hex(0x6A1E16)}}));
    c.StrokePath(book, kInk, picgen::Stroke{3});
    c.Fill(Path::Rect(20, -30, 5, 56), Hex(0xF2E4C4));
    c.Restore();
    DrawFrontHand(c, MasterLook(), master);
    const Pose apprentice = Pose().At(950, 430, 270).Left().Arms(160, -5, -40, 10).Walking(1).Tilt(-20).Amazed();
    DrawPerson(c, ApprenticeLook(), apprentice);
    Rain(c, 0, 0, W(c), 420, 120, 125, Hex(0xDDE4F8, 0.45f));
    artui::Vignette(c, 0.45f);
  });
  DrawPanel(page, {24, 488, 560, 256}, [](Canvas& c) {
    c.FillAll(Paint::Linear(0, 0, 0, H(c), {{0, Hex(0x2A2A40)}, {1, Hex(0x3E3028)}}));
    DrawFloor(c, 60, Hex(0x3E3028));
    // Puddles shining on the planks.
    for (float px : {90.0f, 470.0f})
      c.Fill(Path::Ellipse(px, 200, 70, 14), Hex(0x8A96C0, 0.35f));
    SquareStyle soaked;
    soaked.Washed = 0.85f;
    DrawSquarePicture(c, HeartPicture(), 270, 120, 20, -6, soaked);
    // The tipped bowl and its spilled paint.
    c.Fill(Path::Ellipse(450, 214, 70, 13), SquareColour('b').WithAlpha(0.8f));
    c.Save();
    c.Translate(500, 196);
    c.Rotate(-80);
    DrawPaintBowl(c, 0, 20, 52, SquareColour('b'));
    c.Restore();
    Rain(c, 0, 0, W(c), H(c), 60, 126, Hex(0xC8D4F0, 0.5f));
  });
  DrawPanel(page, {608, 488, 734, 256}, [](Canvas& c) {
    Random random(127);
    artui::Sky(c, Stops{{0, Hex(0x0B0C20)}, {1, Hex(0x262A48)}});
    artui::StarField(c, 200, 70, random);
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), H(c), 6, 40, 120, 80, 160, random), H(c) + 2),
                 Hex(0x101224), Hex(0x141630), Hex(0x1A1C3A), 0);
    const char letters[] = {'r', 'o', 'y', 'g', 'b', 'p', 'l', 's', 'r', 'y'};
    for (int i = 0; i < 10; ++i) {
      const float a = -2.7f + i * 0.6f;
      const float x0 = 370, y0 = 160;
      const float x1 = x0 + std::cos(a) * random.Range(190, 330), y1 = y0 + std::sin(a) * random.Range(70, 140);
      Path trail;
      trail.MoveTo(x0 + (x1 - x0) * 0.3f, y0 + (y1 - y0) * 0.3f).LineTo(x1, y1);
      const Color colour = SquareColour(letters[i]).Shade(0.3f);
      c.StrokePath(trail, Paint::Linear(x0, y0, x1, y1, {{0.3f, colour.WithAlpha(0)}, {1, colour.WithAlpha(0.8f)}}), picgen::Stroke{3});
      DrawLooseSquare(c, x1, y1, 14, a * 50, letters[i], 0.7f);
    }
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 3, "Only the numbers".
// The grey morning after the rain. The painter stands in the wet pavilion and holds up a blank
// page: its squares are empty, but along its top and its left edge the numbers he wrote there are
// still to be read, each in its colour. The apprentice kneels before him with a brush and listens.
// Right, top: the page close up, a grid of empty squares with the coloured numbers of every row
// and column. Right, below: the apprentice close up, counting on her fingers, a thought of three
// orange squares over her head.
Canvas OnlyTheNumbers() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 640, 720}, [](Canvas& c) {
    MorningAfterRain(c, 440, 131);
    DrawRailing(c, 0, W(c), 500, 70);
    DrawFloor(c, 500, Hex(0x7A5238));
    for (float px : {160.0f, 470.0f}) c.Fill(Path::Ellipse(px, 640, 90, 14), Hex(0xC8D4E0, 0.45f));
    DrawColumn(c, 40, 0, 520, 50);
    DrawEave(c, -200, W(c) + 200, 80, 30);
    const Pose master = Pose().At(210, 690, 400).Arms(120, 20, 100, 30).Solemn();
    DrawPerson(c, MasterLook(), master);
    const Point hand = FrontHand(master);
    DrawSquarePicture(c, FoxPicture(), hand.X + 54, hand.Y - 62, 9, 4, Numbered(0));
    DrawFrontHand(c, MasterLook(), master);
    const Pose apprentice = Pose().At(500, 700, 320).Left().Kneel().Arms(100, 40, 20, 10).Tilt(-14);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point brushHand = FrontHand(apprentice);
    BrushInHand(c, ApprenticeLook(), apprentice, brushHand.X + 14, brushHand.Y - 46, SquareColour('o'));
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {688, 24, 654, 400}, [](Canvas& c) {
    c.FillAll(Paint::Radial(W(c) / 2, H(c) / 2, 0, W(c) / 2, H(c) / 2, W(c) * 0.7f, {{0, Hex(0xF2E6C8)}, {1, Hex(0xB8A888)}}));
    DrawSquarePicture(c, FoxPicture(), W(c) / 2, H(c) / 2 + 4, 28, -2, Numbered(0));
  });
  DrawPanel(page, {688, 448, 654, 296}, [](Canvas& c) {
    c.FillAll(Paint::Linear(0, 0, W(c), H(c), {{0, Hex(0xD8E2DC)}, {1, Hex(0x9AB0B0)}}));
    const Pose face = Pose().At(190, 900, 860).Arms(25, 125, -10, 10).Tilt(-10).Solemn();
    DrawPerson(c, ApprenticeLook(), face);
    // Her thought: a bubble with a row of three orange squares and their number.
    for (int i = 0; i < 3; ++i) c.Fill(Path::Circle(390 + i * 22.0f, 200 - i * 26.0f, 6.0f + i * 3), Hex(0xFFFFFF));
    const Path bubble = Path::Ellipse(520, 100, 130, 70);
    c.Fill(bubble, Hex(0xFFFFFF));
    c.StrokePath(bubble, kInk, picgen::Stroke{3});
    DrawBareSquares(c, SquarePicture{{"ooo"}}, 545, 100, 40);
    static const picgen::Font font = picgen::Font::Load("Comfortaa-Bold");
    if (font.Valid()) c.Text(font, 44, "3", 450, 100, SquareColour('o').Shade(-0.2f), picgen::Anchor::Center);
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 4, "Square by square".
// A bright morning on the pavilion's terrace above the peaks. The first picture stands on an
// easel, a grid with its numbers, its top rows already painted back in red: a heart is coming.
// The apprentice stands on its left and puts her brush to the next square, bowls of paint on the
// floor behind her; the painter stands on the right, smiling, his hand raised to cheer her on.
// Top right, close up: the brush's red tip on the next square, beside the row's number.
Canvas SquareBySquare() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 720}, [](Canvas& c) {
    Random random(141);
    DawnPeaks(c, 430, 142);
    artui::Birds(c, 520, 70, 7, Hex(0x2A3A32, 0.8f), random);
    DrawRailing(c, 0, W(c), 520, 70);
    DrawFloor(c, 520, Hex(0x8A5A36));
    artui::BlossomBranch(c, -20, 10, 25, 420, 26, Hex(0x4A2C22), Hex(0xF2A7B8), random);
    const SquareStyle begun = Numbered(0.45f);
    DrawEasel(c, 700, 320, 380, 340, 640);
    DrawSquarePicture(c, HeartPicture(), 700, 320, 34, 0, begun);
    int column = 0, row = 0;
    NextSquare(HeartPicture(), begun, column, row);
    const Point next = SquareCentre(HeartPicture(), 700, 320, 34, begun, column, row);
    const char paints[] = {'r', 'w', 'r'};
    for (int i = 0; i < 3; ++i) DrawPaintBowl(c, 190 + i * 76.0f, 706, 60, SquareColour(paints[i]));
    const Pose master = Pose().At(1060, 700, 400).Left().Arms(115, 35, 10, 10).Tilt(-6);
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(470, 700, 380).Arms(120, 10, -20, 10).Tilt(-10);
    DrawPerson(c, ApprenticeLook(), apprentice);
    BrushInHand(c, ApprenticeLook(), apprentice, next.X, next.Y, SquareColour('r'));
    artui::Petals(c, 0, 0, W(c) * 0.4f, H(c) * 0.6f, 18, Hex(0xF6B9C6), random);
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {1000, 48, 318, 260}, [](Canvas& c) {
    c.FillAll(Paint::Linear(0, 0, 0, H(c), {{0, Hex(0xF7DC8C)}, {1, Hex(0xE8A860)}}));
    const SquareStyle begun = Numbered(0.45f);
    DrawSquarePicture(c, HeartPicture(), W(c) / 2, H(c) / 2, 25, 0, begun);
    int column = 0, row = 0;
    NextSquare(HeartPicture(), begun, column, row);
    const Point next = SquareCentre(HeartPicture(), W(c) / 2, H(c) / 2, 25, begun, column, row);
    DrawBrush(c, next.X, next.Y, 200, 150, SquareColour('r'));
    Sparkles(c, next.X - 30, next.Y - 30, 60, 60, 4, 143, 10);
  });
  return page;
}

}  // namespace

std::vector<ComicPage> NonogramsStartPages() {
  return {
      {"images/nonograms/comics/start_1.jpg", "The painter's book", ThePaintersBook},
      {"images/nonograms/comics/start_2.jpg", "The night rain", TheNightRain},
      {"images/nonograms/comics/start_3.jpg", "Only the numbers", OnlyTheNumbers},
      {"images/nonograms/comics/start_4.jpg", "Square by square", SquareBySquare},
  };
}

}  // namespace ZEP::artcomics
