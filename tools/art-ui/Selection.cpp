// The pictures of the pack and level selection windows. Each pack has a card, a framed miniature
// of its own background (misty lake, bamboo grove, spring blossom, sunset lake, moonlit night,
// autumn maples), and a name plate in its scene's colour; a locked pack shows the same card
// veiled in grey and a drained plate. A level is an ivory tile to put its number
// on, and a drained one with a small lock while it is closed. The hit areas light an item up: a
// soft warm halo around a card or a tile.
#include <algorithm>
#include <string>

#include "Parts.h"
#include "Sheets.h"
#include "Style.h"

namespace ZEP::artui {

namespace {

using picgen::Shadow;
using picgen::Stroke;

constexpr int kPackCount = 6;
constexpr int kCardWidth = 200, kCardHeight = 136;
constexpr float kCardX = 8, kCardY = 6, kCardW = 184, kCardH = 114, kCardRadius = 12;
constexpr float kFrame = 6;
constexpr int kPlateWidth = 200, kPlateHeight = 52;
// A tile leaves room around its face for its shadow and for the halo that lights it, which is
// laid over it on a picture of the tile's own size.
constexpr int kTileWidth = 84, kTileHeight = 88;
constexpr picgen::Box kCardOutline{kCardX, kCardY, kCardW, kCardH};
constexpr picgen::Box kTileOutline{10, 6, 64, 70};
constexpr float kTileRadius = 10;
// A card's halo rings the whole card picture (a card may fill its picture to the edge), so its
// picture is larger than the card's by this much on every side.
constexpr int kCardHaloRoom = 8;

// The colour each pack's plate takes from its scene.
const Color kPackColours[kPackCount] = {Color::Hex(0x2E7A62), Color::Hex(0x4D7A3A), Color::Hex(0xB8566E),
                                        Color::Hex(0xA63A24), Color::Hex(0x1E4A66), Color::Hex(0xB0662A)};

Path CardBody() { return Path::RoundedRect(kCardOutline.X, kCardOutline.Y, kCardOutline.W, kCardOutline.H, kCardRadius); }
Path CardWindow() {
  return Path::RoundedRect(kCardX + kFrame, kCardY + kFrame, kCardW - 2 * kFrame, kCardH - 2 * kFrame, kCardRadius - 4);
}

// The background shrunk to cover the card's window, centred.
void DrawMiniature(Canvas& c, const Canvas& background) {
  const float w = kCardW - 2 * kFrame, h = kCardH - 2 * kFrame;
  const float scale = std::max(w / background.Width(), h / background.Height());
  const Canvas small = Shrunk(background, scale);
  c.Save();
  c.Clip(CardWindow());
  c.Draw(small, kCardX + kFrame + (w - small.Width()) / 2, kCardY + kFrame + (h - small.Height()) / 2);
  c.Restore();
}

// A frame of gold (or of drained gold) around the window, with the window sunk into it.
void DrawCardFrame(Canvas& c, bool open) {
  const Path body = CardBody();
  Path frame = body;
  frame.Append(CardWindow()).SetEvenOdd();
  const Color light = open ? palette::kGoldLight : Drained(palette::kGoldLight);
  const Color dark = open ? palette::kGoldDark : Drained(palette::kGoldDark);
  c.Fill(frame, Paint::Linear(0, kCardY, 0, kCardY + kCardH, {{0, light}, {0.5f, light.Mix(dark, 0.5f)}, {1, dark}}));
  c.Bevel(frame, 1.5f, Color{1, 1, 1, 0.55f}, Color{0.3f, 0.15f, 0, 0.5f});
  c.InnerShadow(CardWindow(), Shadow{0, 2, 3, Color{0, 0, 0, 0.55f}});
  c.StrokePath(CardWindow(), dark.Shade(-0.4f), Stroke{1});
  c.StrokePath(body, Color::Hex(0x5C3E10), Stroke{1.5f});
}

Canvas PackCard(const Canvas& background, bool open) {
  Canvas c(kCardWidth, kCardHeight);
  c.DropShadow(CardBody(), Shadow{0, 4, 4, Color{0.08f, 0.04f, 0, 0.5f}});
  c.Fill(CardBody(), palette::kInk);
  DrawMiniature(c, background);
  if (open) {
    c.Gloss(CardWindow(), 0.22f);
  } else {
    // Veiled in warm grey and dimmed: the scene is still there, but out of reach.
    c.Save();
    c.Clip(CardWindow());
    c.FillAll(Drained(palette::kIvoryShade).WithAlpha(0.72f));
    c.FillAll(Color{0.1f, 0.08f, 0.06f, 0.35f});
    c.Restore();
  }
  DrawCardFrame(c, open);
  return c;
}

// The plate under a card that carries the pack's name.
Canvas NamePlate(const Color& colour, bool open) {
  Canvas c(kPlateWidth, kPlateHeight);
  const Color body = open ? colour : Drained(colour, 0.9f);
  const Material material = CaptionFace(Material{body.Shade(0.25f), body.Shade(-0.3f), body.Shade(-0.6f),
                                                 (open ? palette::kGoldLight : Drained(palette::kGoldLight)).WithAlpha(0.8f)});
  PaintPiece(c, Path::RoundedRect(10, 6, kPlateWidth - 20.0f, kPlateHeight - 16.0f, 12), material, State::Normal);
  return c;
}

// A warm halo around an outline, on a picture laid centred over the piece it lights: soft
// outwards, and held a gap clear of the outline, so that it lights the piece without covering
// what is on it and without drawing a line along its rim.
Canvas Highlight(int width, int height, const picgen::Box& outline, float radius) {
  constexpr float kGap = 3.5f, kReach = 2.5f;
  const float out = kGap + kReach / 2;
  Canvas glow(width, height);
  glow.StrokePath(Path::RoundedRect(outline.X - out, outline.Y - out, outline.W + 2 * out, outline.H + 2 * out, radius + out),
                  palette::kGoldLight, Stroke{kReach});
  glow.Blur(1);
  // Everything but the piece grown by the gap.
  Path around = Path::Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
  around.Append(Path::RoundedRect(outline.X - kGap, outline.Y - kGap, outline.W + 2 * kGap, outline.H + 2 * kGap, radius + kGap))
      .SetEvenOdd();
  Canvas c(width, height);
  c.Save();
  c.Clip(around);
  c.Draw(glow, 0, 0);
  c.Restore();
  return c;
}

// The ivory tile a level's number stands on; a closed level's tile is drained (the layouts put
// the kit's padlock on it, as on a closed pack's card).
Canvas LevelTile(bool open) {
  Canvas c(kTileWidth, kTileHeight);
  const Path shape = Path::RoundedRect(kTileOutline.X, kTileOutline.Y, kTileOutline.W, kTileOutline.H, kTileRadius);
  // A closed tile is old bone: greyed and darker, so it reads as closed at a glance.
  const Material closed{Drained(palette::kIvoryShade).Shade(-0.2f), Drained(palette::kIvoryDeep).Shade(-0.25f),
                        Drained(palette::kWood), Color{1, 1, 1, 0.25f}};
  const Material material = open ? IvoryMaterial() : closed;
  PaintPiece(c, shape, material, State::Normal, [&](Canvas& layer, State) {
    // A thin jade inlay around the face, as on the game's tiles.
    const Color inlay = open ? palette::kJade.WithAlpha(0.7f) : Drained(palette::kJade).WithAlpha(0.5f);
    layer.StrokePath(Path::RoundedRect(kTileOutline.X + 6, kTileOutline.Y + 6, kTileOutline.W - 12, kTileOutline.H - 12, 6),
                     inlay, Stroke{1.5f});
  });
  return c;
}

}  // namespace

bool AddSelection(Kit& kit) {
  bool ok = true;
  for (int pack = 1; pack <= kPackCount; ++pack) {
    const std::string number = std::to_string(pack);
    const Canvas* background = kit.Find("images/game/backgrounds/" + number + ".jpg");
    if (background == nullptr) return false;
    const std::string folder = "images/ui/packs/" + number + "/";
    ok = kit.Add(folder + "open.png", "selection", PackCard(*background, true)) && ok;
    ok = kit.Add(folder + "locked.png", "selection", PackCard(*background, false)) && ok;
    ok = kit.Add(folder + "plate.png", "selection", NamePlate(kPackColours[pack - 1], true)) && ok;
  }
  ok = kit.Add("images/ui/packs/plate_locked.png", "selection", NamePlate(palette::kWood, false)) && ok;
  ok = kit.Add("images/ui/packs/highlight.png", "selection", Highlight(kCardWidth + 2 * kCardHaloRoom, kCardHeight + 2 * kCardHaloRoom,
                         picgen::Box{kCardHaloRoom, kCardHaloRoom, kCardWidth, kCardHeight}, kCardRadius)) && ok;
  ok = kit.Add("images/ui/levels/open.png", "selection", LevelTile(true)) && ok;
  ok = kit.Add("images/ui/levels/locked.png", "selection", LevelTile(false)) && ok;
  ok = kit.Add("images/ui/levels/highlight.png", "selection", Highlight(kTileWidth, kTileHeight, kTileOutline, kTileRadius)) && ok;
  return ok;
}

}  // namespace ZEP::artui
