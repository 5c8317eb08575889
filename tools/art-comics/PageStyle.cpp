// The look every page shares: warm paper, panels with a soft shadow and a thick ink border.
#include "Pages.h"
#include "Scenery.h"

namespace ZEP::artcomics {

Canvas Paper() {
  Canvas c(kPageWidth, kPageHeight);
  c.FillAll(Paint::Linear(0, 0, kPageWidth, kPageHeight, {{0, Color::Hex(0xF4EAD2)}, {1, Color::Hex(0xE8D8B6)}}));
  // The grain generator always starts from the constant seed 7, so every call scatters the same
  // 900 specks and all pages share an identical sheet of paper.
  artui::Random random(7);
  for (int i = 0; i < 900; ++i) {
    const float x = random.Range(0, kPageWidth), y = random.Range(0, kPageHeight);
    c.Fill(Path::Circle(x, y, random.Range(0.5f, 1.6f)), Color::Hex(0x8A6A40, random.Range(0.04f, 0.12f)));
  }
  return c;
}

void DrawPanel(Canvas& page, const PanelBox& box, const std::function<void(Canvas&)>& scene) {
  Canvas panel(static_cast<int>(box.W), static_cast<int>(box.H));
  scene(panel);
  page.DrawWithShadow(panel, box.X, box.Y, picgen::Shadow{4, 6, 6, Color{0.15f, 0.08f, 0.02f, 0.45f}});
  // The frame uses the panel canvas' integer size, not box.W and box.H, so a box 300.8 wide gets a
  // 300-pixel border that matches the shadowed picture.
  const Path frame = Path::Rect(box.X, box.Y, static_cast<float>(panel.Width()), static_cast<float>(panel.Height()));
  page.StrokePath(frame, kInk, picgen::Stroke{6, picgen::Join::Miter, picgen::Cap::Square});
}

}  // namespace ZEP::artcomics
