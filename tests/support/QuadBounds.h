#pragma once
// The smallest design rectangle around the world quads of the widgets added: a widget's box on
// the screen, or that of a group of widgets (a board of tiles, a window and its pieces).
#include <algorithm>
#include <string>

#include "ZEP/ui/BaseWidget.h"

namespace zeptest {

struct QuadBounds {
  float Left = 1e9f, Top = 1e9f, Right = -1e9f, Bottom = -1e9f;

  static QuadBounds Of(const ZEP::veldra::ui::CBaseWidget* widget) {
    QuadBounds bounds;
    bounds.Add(widget);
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
  std::string Describe() const {
    return "(" + std::to_string(Left) + ", " + std::to_string(Top) + ")-(" + std::to_string(Right) + ", " +
           std::to_string(Bottom) + ")";
  }
};

}  // namespace zeptest
