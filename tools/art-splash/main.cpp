// zep-art-splash: draws the studio logo that the splash scene fades in and out,
// <Resources folder>/Branch/1.png, on a transparent ground (the scene shows it over black).
#include <cstdio>
#include <string>

#include "ZEP/Diagnostics.h"
#include "Palette.h"
#include "picgen.h"

namespace {

using namespace ZEP::picgen;

constexpr int kWidth = 600;
constexpr int kHeight = 350;

using namespace ZEP::picgen::palette;

// A glossy jade tile with a gold letter on it: the studio's emblem, centred on (cx, cy).
void DrawEmblem(Canvas& c, const Font& font, float cx, float cy, float size) {
  const float half = size / 2;
  Path tile = Path::RoundedRect(cx - half, cy - half, size, size, size * 0.22f);
  c.DropShadow(tile, Shadow{0, 6, 8, Color{0, 0, 0, 0.6f}});
  c.Fill(tile, Paint::Linear(cx, cy - half, cx, cy + half, {{0, kJadeLight}, {0.55f, kJade}, {1, kJadeDeep}}));
  c.InnerGlow(tile, 10, kJadeLight.WithAlpha(0.5f));
  c.Bevel(tile, 4, Color{1, 1, 1, 0.5f}, Color{0, 0, 0, 0.45f});
  c.Gloss(tile, 0.45f);
  c.StrokePath(tile, kGold, Stroke{3});

  Path letter = Path::Text(font, size * 0.72f, "Z", cx, cy, Anchor::Center);
  c.DropShadow(letter, Shadow{0, 3, 3, Color{0, 0, 0, 0.55f}});
  const Box box = letter.Bounds();
  c.Fill(letter, Paint::Linear(0, box.Y, 0, box.Y + box.H, {{0, kGoldLight}, {0.6f, kGold}, {1, kGoldDark}}));
  c.Bevel(letter, 2, Color{1, 1, 1, 0.55f}, Color{0, 0, 0, 0.4f});
}

// The studio's name under the emblem, with a short gold rule and the word "games" below it.
void DrawWordmark(Canvas& c, const Font& bold, const Font& light, float cx, float baseline) {
  Path name = Path::Text(bold, 78, "Zepland", cx, baseline, Anchor::BaselineCenter);
  Canvas glow = c.NewLayer();
  glow.Fill(name, kJadeLight.WithAlpha(0.8f));
  glow.Blur(9);
  c.Draw(glow, 0, 0, 0.55f, Blend::Screen);
  c.DropShadow(name, Shadow{0, 3, 3, Color{0, 0, 0, 0.6f}});
  c.Fill(name, Paint::Linear(0, baseline - 60, 0, baseline + 10, {{0, Color::Hex(0xFFFFFF)}, {1, kIvory}}));

  const float rule = 150;
  c.Fill(Path::RoundedRect(cx - rule / 2, baseline + 28, rule, 3, 1.5f),
         Paint::Linear(cx - rule / 2, 0, cx + rule / 2, 0,
                       {{0, kGold.WithAlpha(0)}, {0.5f, kGold}, {1, kGold.WithAlpha(0)}}));
  c.Text(light, 26, "games", cx, baseline + 62, kGoldLight, Anchor::BaselineCenter);
}

bool DrawStudioLogo(const std::string& path) {
  Font bold = Font::Load("Comfortaa-Bold");
  Font light = Font::Load("Comfortaa-Regular");
  if (!bold.Valid() || !light.Valid()) return false;
  Canvas c(kWidth, kHeight);
  if (!c.Valid()) return false;
  DrawEmblem(c, bold, kWidth / 2.0f, 82, 128);
  DrawWordmark(c, bold, light, kWidth / 2.0f, 250);
  return c.WritePng(path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    std::fprintf(stderr,
                 "usage: zep-art-splash <Resources folder>\n"
                 "Draws the splash logo <Resources folder>/Branch/1.png.\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/Branch/1.png";
  if (!DrawStudioLogo(path)) {
    ZEP::PrintError("zep-art-splash: the logo could not be drawn");
    return 1;
  }
  std::printf("zep-art-splash: %s\n", path.c_str());
  return 0;
}
