#pragma once
// The smallest design rectangle around the world quads of the widgets added: a widget's box on
// the screen, or that of a group of widgets (a board of tiles, a window and its pieces).
#include <algorithm>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/TextWidget.h"

namespace zeptest {

struct QuadBounds {
  float Left = 1e9f, Top = 1e9f, Right = -1e9f, Bottom = -1e9f;

  static QuadBounds Of(const ZEP::veldra::ui::CBaseWidget* widget) {
    QuadBounds bounds;
    bounds.Add(widget);
    return bounds;
  }
  // The world quads of a widget and of the visible parts it draws inside itself (a text: its own
  // box); empty when the widget is hidden.
  static QuadBounds OfParts(const ZEP::veldra::ui::CBaseWidget* widget) {
    QuadBounds bounds;
    std::vector<const ZEP::veldra::ui::CBaseWidget*> pending{widget};
    while (!pending.empty()) {
      const ZEP::veldra::ui::CBaseWidget* part = pending.back();
      pending.pop_back();
      if (!part->IsVisible()) continue;
      bounds.Add(part);
      if (dynamic_cast<const ZEP::veldra::ui::CTextWidget*>(part) != nullptr) continue;
      for (const ZEP::veldra::ui::CBaseWidget* child : part->GetChildren()) pending.push_back(child);
    }
    return bounds;
  }
  void Add(const ZEP::veldra::ui::CBaseWidget* widget) {
    for (const ZEP::Vector& corner : widget->GetWorldQuad()) {
      Left = std::min(Left, corner.x);
      Right = std::max(Right, corner.x);
      Top = std::min(Top, corner.y);
      Bottom = std::max(Bottom, corner.y);
    }
  }
  bool Empty() const { return Right < Left; }
  // Whether the two rectangles share more than an edge.
  bool Meets(const QuadBounds& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
  bool Contains(const QuadBounds& other) const {
    return other.Left >= Left && other.Top >= Top && other.Right <= Right && other.Bottom <= Bottom;
  }
  // The point at the fractions of the box across and down from its upper-left corner.
  ZEP::Vector PointAt(float across, float down) const {
    return ZEP::Vector(Left + across * (Right - Left), Top + down * (Bottom - Top), 0.0f);
  }
  std::string Describe() const {
    return "(" + std::to_string(Left) + ", " + std::to_string(Top) + ")-(" + std::to_string(Right) + ", " +
           std::to_string(Bottom) + ")";
  }
};

}  // namespace zeptest
