#include "Samples.h"

#include <cmath>

namespace ZEP::picgen {

namespace {

// The palette of the samples: jade, ivory, lacquer and gold.
const Color kJade = Color::Hex(0x2E9E7A);
const Color kJadeDark = Color::Hex(0x1B6B52);
const Color kIvory = Color::Hex(0xF6EFDC);
const Color kIvoryShade = Color::Hex(0xD9CBA6);
const Color kLacquer = Color::Hex(0x8C2A23);
const Color kGold = Color::Hex(0xE8B64A);
const Color kInk = Color::Hex(0x3A2A1E);

// A glossy jade button with a label: drop shadow, gradient body, bevel, gloss, outlined text.
bool DrawButton(Canvas& c) {
  Font font = Font::Load("Comfortaa-Bold");
  Path body = Path::RoundedRect(6, 4, 208, 58, 22);
  c.DropShadow(body, Shadow{0, 4, 3.5f, Color{0, 0, 0, 0.4f}});
  c.Fill(body, Paint::Linear(0, 4, 0, 62, {{0, kJade.Shade(0.25f)}, {1, kJadeDark}}));
  c.Bevel(body, 3, Color{1, 1, 1, 0.45f}, Color{0, 0, 0, 0.35f});
  c.Gloss(body, 0.5f);
  c.StrokePath(body, kJadeDark.Shade(-0.3f), Stroke{2});
  Path label = Path::Text(font, 28, "Play", 110, 33, Anchor::Center);
  c.DropShadow(label, Shadow{0, 2, 1.5f, Color{0, 0, 0, 0.5f}});
  c.Fill(label, Paint::Linear(0, 20, 0, 46, {{0, Color{1, 1, 1, 1}}, {1, kIvory}}));
  return font.Valid();
}

// An ivory checkbox with a jade tick drawn as a stroked path.
bool DrawCheckbox(Canvas& c) {
  Path box = Path::RoundedRect(4, 3, 36, 36, 8);
  c.DropShadow(box, Shadow{0, 2, 2, Color{0, 0, 0, 0.35f}});
  c.Fill(box, Paint::Linear(0, 3, 0, 39, {{0, kIvory}, {1, kIvoryShade}}));
  c.InnerShadow(box, Shadow{0, 2, 2, Color{0, 0, 0, 0.3f}});
  c.StrokePath(box, kIvoryShade.Shade(-0.35f), Stroke{1.5f});
  Path tick;
  tick.MoveTo(12, 21).LineTo(19, 29).CurveTo(23, 20, 28, 14, 35, 9);
  c.StrokePath(tick, kJadeDark.WithAlpha(0.5f), Stroke{6}, Blend::Multiply);
  c.StrokePath(tick, kJade, Stroke{4.5f, Join::Round, Cap::Round});
  return true;
}

// A slider: sunken base, gradient fill to 60 %, and a round knob with a radial highlight.
bool DrawSlider(Canvas& c) {
  Path base = Path::RoundedRect(12, 14, 216, 12, 6);
  c.Fill(base, Color::Hex(0x5A4636));
  c.InnerShadow(base, Shadow{0, 2, 2, Color{0, 0, 0, 0.6f}});
  Path fill = Path::RoundedRect(12, 14, 130, 12, 6);
  c.Fill(fill, Paint::Linear(0, 14, 0, 26, {{0, kGold.Shade(0.3f)}, {1, kGold.Shade(-0.2f)}}));
  c.Gloss(fill, 0.4f);
  Path knob = Path::Circle(142, 20, 14);
  c.DropShadow(knob, Shadow{1, 3, 2.5f, Color{0, 0, 0, 0.45f}});
  c.Fill(knob, Paint::Radial(137, 14, 1, 142, 20, 15, {{0, Color{1, 1, 1, 1}}, {1, kIvoryShade}}));
  c.StrokePath(knob, kIvoryShade.Shade(-0.4f), Stroke{1.5f});
  return true;
}

// A window panel: soft shadow, lacquer title band clipped to the body, an inner rim, a title.
bool DrawPanel(Canvas& c) {
  Font font = Font::Load("Cantarell-Bold");
  Path body = Path::RoundedRect(14, 10, 332, 232, 18);
  c.DropShadow(body, Shadow{0, 6, 7, Color{0, 0, 0, 0.45f}});
  c.Fill(body, Paint::Linear(0, 10, 0, 242, {{0, kIvory}, {1, kIvoryShade}}));
  c.Save();
  c.Clip(body);
  c.Fill(Path::Rect(14, 10, 332, 46), Paint::Linear(0, 10, 0, 56, {{0, kLacquer.Shade(0.2f)}, {1, kLacquer}}));
  c.Gloss(Path::Rect(14, 10, 332, 46), 0.3f);
  c.Restore();
  c.InnerGlow(body, 4, Color{1, 1, 1, 0.6f});
  c.StrokePath(body, kLacquer.Shade(-0.3f), Stroke{2.5f});
  c.Text(font, 22, "Options", 180, 41, Color{1, 1, 1, 1}, Anchor::BaselineCenter);
  return font.Valid();
}

// A tile: an ivory bone of 75 x 96 with a 6 px edge towards the lower left, and a face of three
// circles drawn as shapes. The edge is the face's outline stacked pixel by pixel.
bool DrawTile(Canvas& c) {
  const float faceX = 6, faceW = 75, faceH = 96, radius = 9;
  const int depth = 6;
  for (int i = depth; i >= 1; --i) {
    float t = static_cast<float>(i) / depth;
    Path layer = Path::RoundedRect(faceX - i, static_cast<float>(i) + t, faceW, faceH, radius);
    c.Fill(layer, kJade.Mix(kJadeDark, t));
  }
  Path face = Path::RoundedRect(faceX, 0, faceW, faceH, radius);
  c.Fill(face, Paint::Linear(0, 0, faceW, faceH, {{0, kIvory.Shade(0.4f)}, {1, kIvoryShade}}));
  c.Bevel(face, 2.5f, Color{1, 1, 1, 0.7f}, Color{0.4f, 0.3f, 0.1f, 0.35f});
  const float centres[3][2] = {{26, 24}, {43.5f, 48}, {61, 72}};
  for (const auto& p : centres) {
    Path ring = Path::Circle(p[0], p[1], 11);
    ring.Append(Path::Circle(p[0], p[1], 6)).SetEvenOdd();
    c.Fill(ring, kLacquer);
    c.Fill(Path::Circle(p[0], p[1], 3.5f), kJade);
    c.Fill(Path::Circle(p[0] - 3, p[1] - 3, 3), Color{1, 1, 1, 0.35f}, Blend::Screen);
  }
  return true;
}

// A gold star, bevelled and glossed, for earned trophies.
bool DrawStar(Canvas& c) {
  Path star = Path::Star(32, 34, 5, 29, 13);
  c.DropShadow(star, Shadow{0, 2, 2, Color{0, 0, 0, 0.4f}});
  c.Fill(star, Paint::Radial(26, 22, 2, 32, 34, 30, {{0, kGold.Shade(0.5f)}, {1, kGold.Shade(-0.25f)}}));
  c.Bevel(star, 2, Color{1, 1, 1, 0.5f}, Color{0.4f, 0.2f, 0, 0.4f});
  c.StrokePath(star, kGold.Shade(-0.5f), Stroke{1.5f, Join::Round});
  return true;
}

// The mouse pointer: an arrow with its hot spot at the top-left pixel.
bool DrawCursor(Canvas& c) {
  Path arrow = Path::Polygon({1, 1, 1, 24, 7, 18.5f, 11, 28, 15, 26.5f, 11, 17, 19, 17});
  c.DropShadow(arrow, Shadow{1.5f, 1.5f, 1.2f, Color{0, 0, 0, 0.5f}});
  c.Fill(arrow, Paint::Linear(0, 0, 0, 28, {{0, Color{1, 1, 1, 1}}, {1, kIvory}}));
  c.StrokePath(arrow, kInk, Stroke{1.5f, Join::Miter, Cap::Butt});
  return true;
}

// A particle for the pair flights: a white glow with a bright core, to be tinted by the game.
bool DrawParticle(Canvas& c) {
  c.Fill(Path::Circle(16, 16, 16), Paint::Radial(16, 16, 16, {{0, Color{1, 1, 1, 1}},
                                                                {0.25f, Color{1, 1, 1, 0.8f}},
                                                                {1, Color{1, 1, 1, 0}}}));
  return true;
}

// The three font families the content tools use, with an outline and a shadow on the first.
bool DrawText(Canvas& c) {
  Font title = Font::Load("Comfortaa-Bold");
  Font sans = Font::Load("DejaVuSans");
  Font body = Font::Load("Cantarell-Regular");
  Path heading = Path::Text(title, 34, "Mahjong 123", 12, 42);
  c.DropShadow(heading, Shadow{0, 3, 2, Color{0, 0, 0, 0.5f}});
  c.StrokePath(heading, kJadeDark, Stroke{4});
  c.Fill(heading, Paint::Linear(0, 14, 0, 44, {{0, kGold.Shade(0.4f)}, {1, kGold}}));
  c.Text(sans, 20, "DejaVu Sans: Ёлка, «1:2» — 50% | Жёлтый", 12, 78, kInk);
  c.Text(body, 20, "Cantarell: East, South, West and North", 12, 106, kInk);
  return title.Valid() && sans.Valid() && body.Valid();
}

// An opaque pack background (1366 x 768): a warm gradient with soft blurred blossoms and a vignette.
bool DrawBackground(Canvas& c) {
  const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
  c.FillAll(Paint::Linear(0, 0, 0, h, {{0, Color::Hex(0x2F7D66)}, {1, Color::Hex(0x123D33)}}));
  Canvas blossoms = c.NewLayer();
  for (int i = 0; i < 24; ++i) {
    // Positions from a fixed formula: the same picture every run.
    float x = std::fmod(i * 211.0f + 57.0f, w);
    float y = std::fmod(i * 137.0f + 91.0f, h);
    float r = 18.0f + static_cast<float>((i * 7) % 5) * 9.0f;
    blossoms.Fill(Path::Star(x, y, 5, r, r * 0.55f, static_cast<float>(i * 23)), Color{1, 0.9f, 0.8f, 0.16f});
  }
  blossoms.Blur(4);
  c.Draw(blossoms, 0, 0);
  c.FillAll(Paint::Radial(w / 2, h / 2, h * 0.35f, w / 2, h / 2, w * 0.75f,
                          {{0, Color{0, 0, 0, 0}}, {1, Color{0, 0, 0, 0.55f}}}));
  return true;
}

}  // namespace

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      {"button", 220, 72, ".png", "glossy jade button with a label", DrawButton},
      {"checkbox", 44, 44, ".png", "ivory checkbox with a tick", DrawCheckbox},
      {"slider", 240, 40, ".png", "slider base, fill and knob", DrawSlider},
      {"panel", 360, 260, ".png", "window panel with a title band", DrawPanel},
      {"tile", 81, 103, ".png", "ivory bone with a three-circles face", DrawTile},
      {"star", 64, 64, ".png", "gold star", DrawStar},
      {"cursor", 32, 32, ".png", "mouse pointer", DrawCursor},
      {"particle", 32, 32, ".png", "soft white particle", DrawParticle},
      {"text", 480, 120, ".png", "the three font families", DrawText},
      {"background", 1366, 768, ".jpg", "opaque pack background", DrawBackground},
  };
  return samples;
}

const Sample* FindSample(const std::string& name) {
  for (const Sample& sample : Samples()) {
    if (name == sample.Name) return &sample;
  }
  return nullptr;
}

}  // namespace ZEP::picgen
