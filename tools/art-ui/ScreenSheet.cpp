// A mock game screen at 1366 x 768 built from the kit: a pack background, a few tiles of the
// first tile set, the game-screen buttons and counter, an options dialog with its checkbox,
// slider and buttons, and the cursor. It shows the pieces together at the size the game shows
// them, for judging the style; it is a sheet only and never shipped.
#include <cstdio>
#include <string>

#include "Sheets.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Anchor;
using picgen::Font;
using picgen::Path;

// Draws a kit picture at (x, y) and a scale; false when the kit lacks it.
bool Put(Canvas& screen, const Kit& kit, const std::string& path, float x, float y, float scale = 1) {
  const Canvas* picture = kit.Find(path);
  if (picture == nullptr) return false;
  screen.Save();
  screen.Translate(x, y);
  screen.Scale(scale, scale);
  screen.Draw(*picture, 0, 0);
  screen.Restore();
  return true;
}

// A caption in the style of the baked button font: warm light letters with a dark brown rim.
void Caption(Canvas& screen, const Font& font, float size, const std::string& text, float x, float y) {
  if (!font.Valid()) return;
  const Path letters = Path::Text(font, size, text, x, y, Anchor::BaselineCenter);
  screen.StrokePath(letters, Color::Hex(0x402008, 0.85f), picgen::Stroke{size * 0.12f});
  screen.Fill(letters, Color::Hex(0xFFF1D6));
}

void Label(Canvas& screen, const Font& font, float size, const std::string& text, float x, float y) {
  if (font.Valid()) screen.Text(font, size, text, x, y, palette::kInk);
}

// A small board: two floors of tiles in the middle of the screen, one tile dimmed.
void Tiles(Canvas& screen, const std::string& resources) {
  const std::string folder = resources + "/images/game/tiles/1/";
  Canvas bone = Canvas::ReadPng(folder + "bone_normal.png");
  Canvas shadow = Canvas::ReadPng(folder + "shadow.png");
  if (!bone.Valid()) return;
  const float scale = 0.75f, stepX = 56, stepY = 72;
  int suit = 1;
  auto tile = [&](float x, float y, bool dimmed) {
    Canvas face = Canvas::ReadPng(folder + std::to_string(suit) + ".png");
    suit = suit % 42 + 1;
    screen.Save();
    screen.Translate(x, y);
    screen.Scale(scale, scale);
    screen.Draw(bone, 0, 0);
    if (face.Valid()) screen.Draw(face, 0, 0);
    if (dimmed && shadow.Valid()) screen.Draw(shadow, 0, 0);
    screen.Restore();
  };
  const float left = 380, top = 250;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) tile(left + column * stepX, top + row * stepY, column > 0 && column < 5);
  }
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 4; ++column)
      tile(left + (column + 1) * stepX + 4, top + (row + 1) * stepY - 5, false);
  }
}

}  // namespace

bool WriteScreenSheet(const Kit& kit, const std::string& resources, const std::string& folder) {
  Canvas screen(1366, 768);
  if (!Put(screen, kit, "images/game/backgrounds/1.jpg", 0, 0)) return true;  // nothing to show
  const Font bold = Font::Load("Comfortaa-Bold");
  const Font body = Font::Load("Cantarell-Regular");

  Tiles(screen, resources);

  // The game screen's corner: round buttons and the counter plate.
  Put(screen, kit, "images/ui/buttons/round/pause/normal.png", 16, 12);
  Put(screen, kit, "images/ui/buttons/round/hint/over.png", 96, 12);
  Put(screen, kit, "images/ui/buttons/round/shuffle/disabled.png", 176, 12);
  Put(screen, kit, "images/ui/hud/counter.png", 1140, 18);
  Put(screen, kit, "images/ui/icons/gold.png", 1158, 32);
  Caption(screen, bold, 26, "128", 1270, 58);
  Put(screen, kit, "images/ui/hud/bar_base.png", 260, 30);
  Put(screen, kit, "images/ui/hud/bar_fill.png", 270, 40);

  // An options dialog.
  const float dx = 780, dy = 170;
  Put(screen, kit, "images/ui/panels/dialog.png", dx, dy);
  Caption(screen, bold, 30, "Options", dx + 280, dy + 68);
  Put(screen, kit, "images/ui/checkboxes/large/clicked.png", dx + 50, dy + 96);
  Label(screen, body, 24, "Full screen", dx + 118, dy + 130);
  Put(screen, kit, "images/ui/checkboxes/large/normal.png", dx + 300, dy + 96);
  Label(screen, body, 24, "Cursor", dx + 368, dy + 130);
  Label(screen, body, 22, "Music", dx + 56, dy + 184);
  Put(screen, kit, "images/ui/slider/base.png", dx + 140, dy + 160);
  if (const Canvas* fill = kit.Find("images/ui/slider/fill.png")) {
    screen.Save();
    screen.Clip(Path::Rect(dx + 154, dy + 174, fill->Width() * 0.6f, static_cast<float>(fill->Height())));
    screen.Draw(*fill, dx + 154, dy + 174);
    screen.Restore();
    Put(screen, kit, "images/ui/slider/knob/normal.png", dx + 154 + fill->Width() * 0.6f - 24, dy + 158);
  }
  Put(screen, kit, "images/ui/stars/earned.png", dx + 170, dy + 200, 0.8f);
  Put(screen, kit, "images/ui/stars/earned.png", dx + 242, dy + 200, 0.8f);
  Put(screen, kit, "images/ui/stars/empty.png", dx + 314, dy + 200, 0.8f);
  Put(screen, kit, "images/ui/buttons/medium_jade/over.png", dx + 40, dy + 256);
  Caption(screen, bold, 26, "OK", dx + 155, dy + 305);
  Put(screen, kit, "images/ui/buttons/medium_lacquer/normal.png", dx + 290, dy + 256);
  Caption(screen, bold, 26, "Cancel", dx + 405, dy + 305);
  Put(screen, kit, "images/ui/buttons/round_small/close/normal.png", dx + 500, dy + 2);

  // Page arrows and a locked level below the board.
  Put(screen, kit, "images/ui/arrows/previous/normal.png", 380, 620);
  Put(screen, kit, "images/ui/arrows/next/over.png", 620, 620);
  Put(screen, kit, "images/ui/icons/lock.png", 526, 632);

  // The cursor over the OK button, at the game's cursor scale.
  Put(screen, kit, "images/cursor.png", dx + 150, dy + 290, 0.75f);

  const bool ok = screen.Write(folder + "/ui-screen.png");
  if (!bold.Valid() || !body.Valid())
    std::fprintf(stderr, "zep-art-ui: the screen sheet has no text (fonts missing)\n");
  return ok;
}

}  // namespace ZEP::artui
