// The nonograms edition's final comics: the last square painted, every picture back in the book,
// the painter's own brush for the apprentice, and a festival of lanterns painted with pictures.
#include <cmath>

#include "Pages.h"
#include "Pictures.h"
#include "Scenery.h"

namespace ZEP::artcomics {

namespace {

using artui::Random;

std::vector<SquarePicture> EveryPicture() {
  return {HeartPicture(), FoxPicture(), BoatPicture(), FlowerPicture(), FishPicture(), HousePicture()};
}

SquareStyle Shining(float glow) {
  SquareStyle style;
  style.Glow = glow;
  return style;
}

// The fox's right eye, the last square of the book, in the fox picture drawn unturned at (x, y).
Point LastSquare(float x, float y, float cell, const SquareStyle& style) {
  return SquareCentre(FoxPicture(), x, y, cell, style, 7, 3);
}

// ---------------------------------------------------------------------------------------------
// Page 1, "The last square".
// An autumn evening on the pavilion's terrace, the sun going down behind the peaks. The fox
// picture, the last one of the book, stands on its easel; the apprentice stands beside it and
// paints its last square, the fox's eye, and the picture bursts into golden light. Maple leaves
// drift down. Top right, close up: the brush's black tip on the fox's eye, with sparkles. Bottom right: the book open on the table, every page full of colour.
Canvas TheLastSquare() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 880, 720}, [](Canvas& c) {
    Random random(211);
    artui::Sky(c, Stops{{0, Hex(0x6A3A5A)}, {0.4f, Hex(0xD8784A)}, {0.75f, Hex(0xF6C070)}, {1, Hex(0xF6D896)}});
    artui::Orb(c, 620, 420, 48, Hex(0xFFF2C8), Hex(0xF6A850));
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), 470, 6, 80, 210, 70, 150, random), H(c)),
                 Hex(0xA8687A), Hex(0xC8907A), Hex(0xF0C8A0), 2);
    artui::Mist(c, 450, 26, Hex(0xFBE6C8, 0.7f), 10, random);
    DrawRailing(c, 0, W(c), 530, 70);
    DrawFloor(c, 530, Hex(0x8A5A36));
    Rays(c, 330, 300, 16, Hex(0xFFF6D8, 0.25f));
    DrawEasel(c, 330, 300, 330, 300, 680);
    const SquareStyle done = Shining(0.9f);
    DrawSquarePicture(c, FoxPicture(), 330, 300, 30, 0, done);
    Sparkles(c, 160, 120, 340, 360, 14, 212, 14);
    const Pose apprentice = Pose().At(640, 690, 420).Left().Arms(110, 10, -20, 10).Tilt(-4);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point last = LastSquare(330, 300, 30, done);
    BrushInHand(c, ApprenticeLook(), apprentice, last.X, last.Y, SquareColour('k'));
    artui::BlossomBranch(c, W(c) + 20, 10, 150, 460, 26, Hex(0x3A2214), Hex(0xC0301E), random, artui::Bloom::Maple);
    artui::Petals(c, 0, 0, W(c), H(c), 40, Hex(0xD86A2E), random);
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {928, 24, 414, 340}, [](Canvas& c) {
    c.FillAll(Paint::Radial(W(c) / 2, H(c) / 2, 0, W(c) / 2, H(c) / 2, W(c) * 0.7f, {{0, Hex(0xFFF0C0)}, {1, Hex(0xC0782E)}}));
    Rays(c, W(c) / 2, H(c) / 2, 20, Hex(0xFFFFFF, 0.2f));
    DrawSquarePicture(c, FoxPicture(), W(c) / 2, 150, 40, 0, Shining(0.5f));
    const Point last = LastSquare(W(c) / 2, 150, 40, Shining(0.5f));
    DrawBrush(c, last.X, last.Y, 200, 140, SquareColour('k'));
    Sparkles(c, 40, 160, W(c) - 80, H(c) - 180, 12, 213, 14);
  });
  DrawPanel(page, {928, 388, 414, 356}, [](Canvas& c) {
    WoodenTableTop(c, 214);
    DrawOpenBook(c, W(c) / 2, 250, 350, FoxPicture(), BoatPicture(), Shining(0.7f));
    Sparkles(c, 30, 40, W(c) - 60, 240, 12, 215, 12);
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 2, "Every picture shines again".
// Night in the pavilion's lamp-lit room, the moon in the round lattice window. The book lies open
// on the low table and every picture rises out of it in a ribbon of light, to hang itself on a
// cord across the room. The old painter stands on the left with both arms raised in wonder; the
// apprentice kneels on the right with her hands held out to the book. Top right, close up: the
// painter's amazed face.
Canvas EveryPictureShines() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 720}, [](Canvas& c) {
    LampLitRoom(c, 520);
    DrawFloor(c, 520, Hex(0x8A5A36));
    DrawColumn(c, 60, 0, 540, 56);
    DrawColumn(c, W(c) - 60, 0, 540, 56);
    PicturesOnACord(c, 88, 60, W(c) - 88, 60, 50, {HeartPicture(), FishPicture(), FlowerPicture(), HousePicture()}, 10, 221);
    DrawTable(c, W(c) / 2, 560, 400, 90);
    DrawOpenBook(c, W(c) / 2, 548, 300, FoxPicture(), BoatPicture(), Shining(0.8f));
    // The ribbon of pictures rising from the book towards the cord.
    const std::vector<SquarePicture> pictures = EveryPicture();
    for (int i = 0; i < 8; ++i) {
      const float t = i / 7.0f;
      const float x = W(c) / 2 + std::sin(t * 5.0f) * 150 * (1 - t * 0.4f) + t * 200;
      const float y = 470 - t * 290;
      DrawSquarePicture(c, pictures[static_cast<size_t>(i) % pictures.size()], x, y, 5 + t * 3, std::sin(t * 9) * 20, Shining(0.4f));
    }
    Sparkles(c, 420, 150, 560, 330, 24, 222, 12);
    const Pose master = Pose().At(300, 700, 420).Arms(150, -10, 140, -10).Tilt(-8).Amazed();
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(1010, 700, 400).Left().Kneel().Arms(85, 10, 70, 20).Tilt(-6);
    DrawPerson(c, ApprenticeLook(), apprentice);
    artui::Vignette(c, 0.35f);
  });
  DrawPanel(page, {1018, 48, 300, 220}, [](Canvas& c) { AmazedMasterCloseUp(c, 150); });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 3, "A brush of her own".
// A clear morning. Every picture of the book hangs along the terrace on two long cords. The old
// painter holds out his own brush to the apprentice, who kneels and takes it with both hands.
// Below, left: the painter close up, smiling. Below, right: on the table a fresh page with only
// its numbers, a new brush and bowls of paint: the apprentice's first picture of her own.
Canvas ABrushOfHerOwn() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 460}, [](Canvas& c) {
    DawnPeaks(c, 340, 231);
    DrawRailing(c, 0, W(c), 390, 60);
    DrawFloor(c, 390, Hex(0x8A5A36));
    const std::vector<SquarePicture> pictures = EveryPicture();
    PicturesOnACord(c, -10, 20, W(c) / 2 - 40, 30, 40, pictures, 7, 232);
    PicturesOnACord(c, W(c) / 2 + 40, 30, W(c) + 10, 20, 40, {pictures[3], pictures[4], pictures[5], pictures[0], pictures[1], pictures[2]}, 7, 233);
    const Pose master = Pose().At(560, 450, 300).Arms(80, 10, 10, 10);
    DrawPerson(c, MasterLook(), master);
    const Point hand = FrontHand(master);
    BrushInHand(c, MasterLook(), master, hand.X + 90, hand.Y - 6, SquareColour('r'));
    const Pose apprentice = Pose().At(820, 450, 280).Left().Kneel().Arms(80, 10, 70, 20).Tilt(-10);
    DrawPerson(c, ApprenticeLook(), apprentice);
    Sparkles(c, hand.X, hand.Y - 60, 160, 80, 6, 234, 12);
    artui::Vignette(c, 0.3f);
  });
  DrawPanel(page, {24, 508, 646, 236}, [](Canvas& c) {
    c.FillAll(Paint::Linear(0, 0, W(c), H(c), {{0, Hex(0xF7DC8C)}, {1, Hex(0xE8A860)}}));
    Rays(c, 260, 120, 20, Hex(0xFFFFFF, 0.25f));
    const Pose face = Pose().At(260, 760, 700).Arms(10, 10, -10, 10).Tilt(-4);
    DrawPerson(c, MasterLook(), face);
  });
  DrawPanel(page, {694, 508, 648, 236}, [](Canvas& c) {
    WoodenTableTop(c, 235);
    SquareStyle fresh;
    fresh.Painted = 0;
    fresh.Clues = true;
    DrawSquarePicture(c, HousePicture(), 230, 118, 14, -3, fresh);
    const char paints[] = {'r', 'y', 'n', 'g'};
    for (int i = 0; i < 4; ++i) DrawPaintBowl(c, 430 + (i % 2) * 80.0f, 110 + (i / 2) * 90.0f, 60, SquareColour(paints[i]));
    DrawBrush(c, 590, 200, 170, -20, SquareColour('y'));
  });
  return page;
}

// ---------------------------------------------------------------------------------------------
// Page 4, "The festival of pictures".
// One great panel: night on the jade peak. Fireworks burst over the mountains and sky lanterns
// rise all around, every lantern painted with a picture of squares. On the terrace in the
// foreground, under the red lanterns of the eave, the pictures of the book glow on a cord along
// the railing; the old painter (left) points up at the sky, laughing, and the apprentice (right)
// lets go a great lantern painted with a heart.
Canvas TheFestivalOfPictures() {
  Canvas page = Paper();
  DrawPanel(page, {24, 24, 1318, 720}, [](Canvas& c) {
    Random random(241);
    artui::Sky(c, Stops{{0, Hex(0x0A0A24)}, {0.55f, Hex(0x24204E)}, {1, Hex(0x4A2E56)}});
    artui::StarField(c, 420, 170, random);
    Firework(c, 300, 140, 120, Hex(0x86C8E6));
    Firework(c, 1000, 110, 120, Hex(0xF0C040));
    Firework(c, 660, 70, 70, Hex(0xEE8FA8));
    artui::Hills(c, artui::AreaUnder(artui::PeakHeights(c.Width(), 580, 7, 100, 280, 120, 220, random), H(c)),
                 Hex(0x1A1838), Hex(0x221E44), Hex(0x2E2850), 0.8f);
    const std::vector<SquarePicture> pictures = EveryPicture();
    for (int i = 0; i < 30; ++i) {
      const float depth = random.Next();
      const float x = random.Range(20, W(c) - 20), y = 80 + depth * 400, size = 12 + depth * 22;
      DrawSkyLantern(c, x, y, size, 0.5f + depth * 0.5f);
      if (size > 22) DrawBareSquares(c, pictures[static_cast<size_t>(i) % pictures.size()], x, y, size * 0.08f);
    }
    DrawEave(c, 0, W(c), 36, 18);
    DrawFloor(c, 610, Hex(0x4A3428));
    DrawRailing(c, 0, W(c), 610, 60);
    PicturesOnACord(c, 40, 500, W(c) - 40, 500, 30, pictures, 6, 242);
    for (int i = 0; i < 7; ++i) DrawLantern(c, 120 + i * 180.0f, 20 + (i % 2) * 16.0f, 22, Hex(0xC0473A), 0.8f);
    const Pose master = Pose().At(400, 710, 330).Arms(150, 0, 20, 10).Tilt(-12);
    DrawPerson(c, MasterLook(), master);
    const Pose apprentice = Pose().At(920, 710, 310).Left().Arms(145, 20, -145, -20).Tilt(-16);
    DrawPerson(c, ApprenticeLook(), apprentice);
    const Point front = FrontHand(apprentice), back = BackHand(apprentice);
    const float lx = (front.X + back.X) / 2, ly = (front.Y + back.Y) / 2 - 44;
    DrawSkyLantern(c, lx, ly, 48, 1);
    DrawBareSquares(c, HeartPicture(), lx, ly - 2, 4.2f);
    artui::Vignette(c, 0.35f);
  });
  return page;
}

}  // namespace

std::vector<ComicPage> NonogramsFinalPages() {
  return {
      {"images/nonograms/comics/final_1.jpg", "The last square", TheLastSquare},
      {"images/nonograms/comics/final_2.jpg", "Every picture shines again", EveryPictureShines},
      {"images/nonograms/comics/final_3.jpg", "A brush of her own", ABrushOfHerOwn},
      {"images/nonograms/comics/final_4.jpg", "The festival of pictures", TheFestivalOfPictures},
  };
}

}  // namespace ZEP::artcomics
