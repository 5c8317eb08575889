#include "Covers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "picgen.h"

namespace nonotool {
namespace {

namespace fs = std::filesystem;
namespace picgen = ZEP::picgen;
using picgen::Canvas;
using picgen::Color;
using picgen::Paint;
using picgen::Path;

// The interface kit's colours, so that the covers sit with its panels and buttons.
const Color kGoldLight = Color::Hex(0xF7DC8C);
const Color kGold = Color::Hex(0xE8B64A);
const Color kGoldDark = Color::Hex(0xA97A22);
const Color kLacquerDark = Color::Hex(0x5A1712);
const Color kIvoryLight = Color::Hex(0xFFFBF0);
const Color kIvoryShade = Color::Hex(0xD9CBA6);
const Color kIvoryDeep = Color::Hex(0xA8946A);
const Color kStone = Color::Hex(0xD8D0C0);
const Color kStoneDark = Color::Hex(0x9A9283);
// The squared paper the pictures are solved on, and its rules.
const Color kPaper = Color::Hex(0xF2EDE2);
const Color kRule = Color::Hex(0x9FB4C0);

constexpr int kCardWidth = 200, kCardHeight = 136;
constexpr int kLogoWidth = 720, kLogoHeight = 300;
constexpr int kScreenWidth = 1366, kScreenHeight = 768;

// The picture each pack card shows, by subject; a pack without it shows its first puzzle.
const std::map<int, std::string> kPackPictures = {{1, "cat-face"}, {2, "lighthouse"}, {3, "fox"},
                                                  {4, "submarine"}, {5, "tiger"}, {6, "tropical-island"}};
// The small pictures over the logo's word, left to right.
const char* const kLogoPictures[] = {"heart", "cat-face", "sun"};
// The pictures along the sides of the title background: subject, centre, card side, turn.
struct Placed {
  const char* Subject;
  float X, Y, Side, Degrees;
};
const Placed kBackgroundPictures[] = {{"sailing-ship", 190, 330, 210, -8}, {"windmill", 210, 590, 190, 6},
                                      {"hot-air-balloon", 1170, 320, 200, 7}, {"whale", 1160, 590, 210, -5}};

const Puzzle* Find(const std::vector<Puzzle>& puzzles, const std::string& subject) {
  for (const Puzzle& p : puzzles) {
    if (p.Subject == subject) return &p;
  }
  return nullptr;
}

Color CellColour(const Puzzle& p, int x, int y) {
  const int c = p.Grid[static_cast<size_t>(y)][static_cast<size_t>(x)];
  return c < 0 ? Color::Transparent() : Color::Hex(p.Colours[static_cast<size_t>(c)]);
}

// A greyed colour for a locked card: desaturated and faded towards the card's stone.
Color Locked(const Color& c) {
  const float grey = 0.3f * c.R + 0.59f * c.G + 0.11f * c.B;
  return Color{grey, grey, grey, c.A}.Mix(kStone, 0.3f);
}

// The solved picture centred in a box, on squared paper: the cells filled in, then the paper's
// rules over them, thin between the cells and stronger after every five. The box is filled with paper.
void DrawPuzzle(Canvas& c, const Puzzle& p, float x, float y, float w, float h, bool locked) {
  const float cell = std::floor(std::min(w / p.Width, h / p.Height));
  const float pw = cell * p.Width, ph = cell * p.Height;
  const float ox = std::round(x + (w - pw) / 2), oy = std::round(y + (h - ph) / 2);
  auto shade = [&](const Color& colour) { return locked ? Locked(colour) : colour; };
  c.Fill(Path::Rect(x, y, w, h), shade(kPaper));
  for (int j = 0; j < p.Height; ++j) {
    for (int i = 0; i < p.Width; ++i) {
      const Color colour = CellColour(p, i, j);
      if (colour.A > 0) c.Fill(Path::Rect(ox + i * cell, oy + j * cell, cell, cell), shade(colour));
    }
  }
  auto rule = [&](int index) { return shade(kRule.Shade(-0.35f).WithAlpha(index % 5 == 0 ? 0.85f : 0.3f)); };
  auto width = [&](int index) { return index % 5 == 0 ? 1.5f : 1.0f; };
  for (int i = 0; i <= p.Width; ++i) c.Fill(Path::Rect(ox + i * cell - width(i) / 2, oy, width(i), ph), rule(i));
  for (int j = 0; j <= p.Height; ++j) c.Fill(Path::Rect(ox, oy + j * cell - width(j) / 2, pw, width(j)), rule(j));
}

// A framed card: the frame's gradient, the picture inside its rounded window, a soft bevel.
Canvas Card(const Puzzle& p, bool locked) {
  Canvas c(kCardWidth, kCardHeight);
  if (!c.Valid()) return c;
  const float frame = 7, radius = 16;
  const Path outer = Path::RoundedRect(1, 1, kCardWidth - 2, kCardHeight - 2, radius);
  const Color light = locked ? kStone : kGoldLight, mid = locked ? kStoneDark.Mix(kStone, 0.5f) : kGold,
              dark = locked ? kStoneDark : kGoldDark;
  c.Fill(outer, Paint::Linear(0, 0, 0, kCardHeight, {{0, light}, {0.5f, mid}, {1, dark}}));
  c.StrokePath(outer, dark.Shade(-0.3f), picgen::Stroke{1.5f});
  const Path window = Path::RoundedRect(frame, frame, kCardWidth - 2 * frame, kCardHeight - 2 * frame, radius - frame / 2);
  c.Save();
  c.Clip(window);
  DrawPuzzle(c, p, frame, frame, kCardWidth - 2 * frame, kCardHeight - 2 * frame, locked);
  c.Restore();
  c.InnerShadow(window, picgen::Shadow{0, 2, 4, Color{0, 0, 0, 0.35f}});
  c.StrokePath(window, dark.Shade(-0.2f), picgen::Stroke{1.5f});
  c.Bevel(outer, 2, Color{1, 1, 1, 0.5f}, Color{0, 0, 0, 0.25f});
  return c;
}

// A square paper card holding a picture, turned about its centre, with a shadow under it.
void PaperCard(Canvas& c, const Puzzle& p, float cx, float cy, float side, float degrees) {
  c.Save();
  c.Translate(cx, cy);
  c.Rotate(degrees);
  const float w = side, h = side * std::max(0.75f, std::min(1.0f, static_cast<float>(p.Height) / p.Width + 0.1f));
  const Path card = Path::RoundedRect(-w / 2, -h / 2, w, h, side / 14);
  c.DropShadow(card, picgen::Shadow{0, side / 24, side / 16, Color{0, 0, 0, 0.4f}});
  c.Fill(card, Paint::Linear(0, -h / 2, 0, h / 2, {{0, kIvoryLight}, {1, kIvoryShade}}));
  c.StrokePath(card, kIvoryDeep, picgen::Stroke{2});
  const float margin = side / 10;
  DrawPuzzle(c, p, -w / 2 + margin, -h / 2 + margin, w - 2 * margin, h - 2 * margin, false);
  c.Restore();
}

bool Write(const Canvas& c, const fs::path& path) {
  fs::create_directories(path.parent_path());
  // The background is a soft picture: a little below the writer's default quality keeps it small.
  if (c.Valid() && c.Write(path.string(), 86)) return true;
  std::fprintf(stderr, "ERROR: %s cannot be drawn or written\n", path.string().c_str());
  return false;
}

bool Logo(Canvas& c, const std::vector<Puzzle>& puzzles) {
  const picgen::Font bold = picgen::Font::Load("Comfortaa-Bold");
  if (!c.Valid() || !bold.Valid()) {
    std::fprintf(stderr, "ERROR: the logo cannot be drawn (is the font Comfortaa-Bold there?)\n");
    return false;
  }
  const float cx = kLogoWidth / 2.0f;
  const float turns[] = {-12, 0, 12}, xs[] = {cx - 120, cx, cx + 120}, ys[] = {96, 80, 96};
  for (int i = 0; i < 3; ++i) {
    const Puzzle* p = Find(puzzles, kLogoPictures[i]);
    if (p == nullptr) p = &puzzles[static_cast<size_t>(i) % puzzles.size()];
    PaperCard(c, *p, xs[i], ys[i], 112, turns[i]);
  }
  const float baseline = 262;
  const Path word = Path::Text(bold, 100, "Nonograms", cx, baseline, picgen::Anchor::BaselineCenter);
  c.Lettering(word, kLacquerDark, kGoldLight, kGold, kGoldDark);
  return true;
}

Canvas Background(const std::vector<Puzzle>& puzzles) {
  Canvas c(kScreenWidth, kScreenHeight);
  if (!c.Valid()) return c;
  // A teal desk under a large sheet of squared paper, lit from the middle.
  c.FillAll(Paint::Linear(0, 0, 0, kScreenHeight, {{0, Color::Hex(0x2F6F66)}, {1, Color::Hex(0x1C4A44)}}));
  const float margin = 36, cell = 24;
  const Path sheet = Path::RoundedRect(margin, margin, kScreenWidth - 2 * margin, kScreenHeight - 2 * margin, 10);
  c.DropShadow(sheet, picgen::Shadow{0, 8, 18, Color{0, 0, 0, 0.5f}});
  c.Fill(sheet, Paint::Radial(kScreenWidth / 2.0f, kScreenHeight * 0.45f, kScreenWidth * 0.65f,
                              {{0, Color::Hex(0xFBF7EE)}, {1, Color::Hex(0xE6DAC0)}}));
  c.Save();
  c.Clip(sheet);
  int line = 0;
  for (float x = margin + cell; x < kScreenWidth - margin; x += cell, ++line) {
    const bool major = (line + 1) % 5 == 0;
    c.Fill(Path::Rect(x, margin, major ? 2 : 1, kScreenHeight - 2 * margin), kRule.WithAlpha(major ? 0.45f : 0.22f));
  }
  line = 0;
  for (float y = margin + cell; y < kScreenHeight - margin; y += cell, ++line) {
    const bool major = (line + 1) % 5 == 0;
    c.Fill(Path::Rect(margin, y, kScreenWidth - 2 * margin, major ? 2 : 1), kRule.WithAlpha(major ? 0.45f : 0.22f));
  }
  c.Restore();
  c.StrokePath(sheet, Color::Hex(0xC9B88F), picgen::Stroke{2});
  size_t fallback = 0;
  for (const Placed& placed : kBackgroundPictures) {
    const Puzzle* p = Find(puzzles, placed.Subject);
    if (p == nullptr) p = &puzzles[fallback++ % puzzles.size()];
    PaperCard(c, *p, placed.X, placed.Y, placed.Side, placed.Degrees);
  }
  return c;
}

}  // namespace

bool WritePackCards(const std::vector<Puzzle>& puzzles, const std::string& resources) {
  std::map<int, const Puzzle*> shown;
  for (const Puzzle& p : puzzles) {
    auto wanted = kPackPictures.find(p.Pack);
    if (!shown.count(p.Pack) || (wanted != kPackPictures.end() && p.Subject == wanted->second)) shown[p.Pack] = &p;
  }
  bool ok = true;
  for (const auto& [pack, puzzle] : shown) {
    const fs::path folder = fs::path(resources) / "images/nonograms/packs" / std::to_string(pack);
    ok = Write(Card(*puzzle, false), folder / "open.png") && ok;
    ok = Write(Card(*puzzle, true), folder / "locked.png") && ok;
  }
  return ok;
}

bool WriteTitleArt(const std::vector<Puzzle>& puzzles, const std::string& resources) {
  if (puzzles.empty()) return false;
  const fs::path folder = fs::path(resources) / "images/nonograms/title";
  Canvas logo(kLogoWidth, kLogoHeight);
  bool ok = Logo(logo, puzzles) && Write(logo, folder / "logo.png");
  return Write(Background(puzzles), folder / "background.jpg") && ok;
}

}  // namespace nonotool
