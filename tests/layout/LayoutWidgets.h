#pragma once
// What the layout audit's files share of the widgets and the pixels they draw: the kinds of
// widget a screen is sorted into, how a widget is named in a fault, and the pixel tests the rules
// read ink and lines by (LayoutMeasure.cpp).
#include <string>
#include <vector>

#include "layout/LayoutAudit.h"

namespace zeptest {

bool IsText(const ZEP::veldra::ui::CBaseWidget* widget);
bool IsControl(const ZEP::veldra::ui::CBaseWidget* widget);
bool IsPicture(const ZEP::veldra::ui::CBaseWidget* widget);
bool IsButton(const ZEP::veldra::ui::CBaseWidget* widget);
// Visible and not wholly transparent.
bool Shows(const ZEP::veldra::ui::CBaseWidget* widget);
// Whether the widget or a visible part of it draws a picture (not only texts).
bool DrawsAPicture(const ZEP::veldra::ui::CBaseWidget* widget);
// The buttons shown under the root, but for those of the window left out (the one above).
std::vector<ZEP::veldra::ui::CBaseWidget*> ShownButtons(ZEP::veldra::ui::CBaseWidget* root,
                                                        const ZEP::veldra::ui::CBaseWidget* leftOut = nullptr);
// The box of the widget's quads and those of what it draws inside itself, not grown; empty when
// it draws none.
PixelBox QuadsOf(const ZEP::veldra::ui::CBaseWidget* widget);
// The widget's name (a text's with its container's and what it says) and its extent.
std::string DescribeWidget(const ZEP::veldra::ui::CBaseWidget* widget);

// Whether two colours differ enough for a pixel to count as ink (kInkContrast).
bool Differs(uint32_t a, uint32_t b);
// The gap between two boxes: zero where they meet.
double Gap(const PixelBox& a, const PixelBox& b);
// Whether some pixel of b lies within reach of a pixel of a.
bool Touch(const PixelMask& a, const PixelMask& b, int reach);

// "a line at x,y" where the frame has a line within the margin of the ink that the filter lets
// count, "" where none.
template <typename Counts>
std::string LineNear(const PixelPatch& beneath, const PixelMask& ink, int margin, const Counts& counts) {
  const PixelBox grown = Grow(ink.Ink(), margin);
  const int x0 = std::max(grown.Left, ink.Box.Left), y0 = std::max(grown.Top, ink.Box.Top);
  const int x1 = std::min(grown.Right(), ink.Box.Right()), y1 = std::min(grown.Bottom(), ink.Box.Bottom());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (ink.Near(x, y, margin) && IsLineAt(beneath, x, y) && counts(x, y))
        return "a line at " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

}  // namespace zeptest
