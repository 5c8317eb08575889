#pragma once
// The layout audit: what a player would see as a fault in the arrangement of one screen, found
// from the widget tree as it stands and the frames it draws, with no knowledge of the particular
// window. The tree's drawn widgets are sorted into
//   - art: the pictures as large as the window or screen they belong to (its panel, a backdrop)
//     and everything that draws nothing of its own;
//   - texts: every text widget that shows glyphs;
//   - controls: buttons, boxes, sliders, fields and lists, each with what it draws inside itself;
//   - pictures: every other picture (a plate, a well, a star, a lock, a badge, a tile).
// Only the window itself is drawn while it is audited: the scene and the windows beneath it are no
// art of its layout. A subject (a text, a control or a picture) sits on its backers: the subjects it is a child of,
// and for a text those drawn before it that hold its middle. The screen is drawn with each subject over
// only the art and its backers, and again without it; the difference is its ink, and what lies
// beneath it is the frame without it. Then:
//   - no line of what lies beneath a text (a frame line, the rim of its button, plate or band, a
//     corner ornament) comes within four pixels of its ink, nor crosses it;
//   - no line of the art beneath a control or a picture that stands on the art touches or crosses
//     it, unless it is set on the window's edge: it reaches out to the window's rim (a close
//     button on the corner, page arrows on the sides);
//   - no text touches another text or a subject beside it that it does not sit on.
// A window opened over another is checked apart (CheckStack): none of its buttons stands in one
// row with a button of the window beneath it that still shows.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/ListViewWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/SpriteAnimationWidget.h"
#include "ZEP/ui/TextButtonWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ui/PixelRig.h"

namespace zeptest {

// Design pixels between a text's ink and any line beneath it.
constexpr int kTextClearance = 4;
// Design pixels within which a line beneath a control or a picture, or a subject beside a text,
// counts as touching it.
constexpr int kTouch = 1;
// A control or a picture that reaches this close to the window's outer rim is set in the band of
// the window's frame, between its rim and its inner frame line, as the close buttons and the page
// arrows are: it belongs to the frame.
constexpr int kEdgeZone = 30;
// How far a colour channel must change for a pixel to count as a subject's ink: faint glows and
// the last steps of a soft shadow do not.
constexpr int kInkContrast = 24;

// A set of design pixels inside a box.
struct PixelMask {
  PixelBox Box;
  std::vector<uint8_t> Bits;  // row by row over the box

  bool Empty() const { return std::find(Bits.begin(), Bits.end(), 1) == Bits.end(); }
  bool Has(int x, int y) const {
    if (x < Box.Left || y < Box.Top || x >= Box.Right() || y >= Box.Bottom()) return false;
    return Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] != 0;
  }
  // Whether some pixel of the mask lies within that many pixels (across or down) of the point.
  bool Near(int x, int y, int reach) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx)
        if (Has(x + dx, y + dy)) return true;
    return false;
  }
  // The smallest box around the mask's pixels.
  PixelBox Ink() const {
    int l = Box.Right(), t = Box.Bottom(), r = Box.Left - 1, b = Box.Top - 1;
    for (int y = Box.Top; y < Box.Bottom(); ++y)
      for (int x = Box.Left; x < Box.Right(); ++x)
        if (Has(x, y)) {
          l = std::min(l, x);
          r = std::max(r, x);
          t = std::min(t, y);
          b = std::max(b, y);
        }
    if (r < l) return PixelBox();
    return PixelBox{l, t, r - l + 1, b - t + 1};
  }
};

// The pixels of a frame read in one box of it.
struct PixelPatch {
  PixelBox Box;
  std::vector<uint32_t> Pixels;  // row by row over the box, 0xRRGGBB

  uint32_t At(int x, int y) const {
    return Pixels[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)];
  }
};

inline PixelBox Grow(const PixelBox& box, int by) {
  if (box.Width == 0 || box.Width + 2 * by <= 0 || box.Height + 2 * by <= 0) return PixelBox();
  return PixelBox{box.Left - by, box.Top - by, box.Width + 2 * by, box.Height + 2 * by};
}
inline bool Meets(const PixelBox& a, const PixelBox& b) {
  return a.Width > 0 && b.Width > 0 && a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() &&
         b.Top < a.Bottom();
}
// The box clipped to the canvas, a line's half width inside its edges.
inline PixelBox OnCanvas(const PixelBox& box) {
  const int x0 = std::max(box.Left, -kCanvasWidth / 2 + kLineHalfWidth);
  const int y0 = std::max(box.Top, -kCanvasHeight / 2 + kLineHalfWidth);
  const int x1 = std::min(box.Right(), kCanvasWidth / 2 - kLineHalfWidth);
  const int y1 = std::min(box.Bottom(), kCanvasHeight / 2 - kLineHalfWidth);
  if (x1 <= x0 || y1 <= y0) return PixelBox();
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

// The smallest design rectangle around the world quads of the widgets added.
struct QuadBounds {
  float Left = 1e9f, Top = 1e9f, Right = -1e9f, Bottom = -1e9f;

  void Add(const ZEP::veldra::ui::CBaseWidget* widget) {
    for (const ZEP::Vector& corner : widget->GetWorldQuad()) {
      Left = std::min(Left, corner.x);
      Right = std::max(Right, corner.x);
      Top = std::min(Top, corner.y);
      Bottom = std::max(Bottom, corner.y);
    }
  }
  bool Empty() const { return Right < Left; }
};

class CLayoutAudit {
 public:
  enum class Kind { Text, Control, Picture };
  // Draws the whole screen as it stands and reads the box of it.
  using DrawScreen = std::function<PixelPatch(const PixelBox&)>;

  // The subjects of the tree under the root; art is what is as large as the root's own size.
  // The screen is the whole tree drawn: its scenery (every picture as large as the canvas, a
  // scene's background, a backdrop) is painted plain black while the subjects are measured, so
  // that the lines of a landscape count for nothing and what it covers stays covered.
  CLayoutAudit(ZEP::veldra::ui::CBaseWidget* root, ZEP::veldra::ui::CBaseWidget* screen, DrawScreen draw)
      : Root(root), Draw(std::move(draw)) {
    // Quads as the next frame draws them (a scrolling column moves its lines between frames).
    screen->UpdateTransform();
    FindScenery(screen);
    const ZEP::Vector size = root->GetSize();
    ArtWidth = size.x > 0 ? size.x : static_cast<float>(kCanvasWidth);
    ArtHeight = size.y > 0 ? size.y : static_cast<float>(kCanvasHeight);
    RootBox = PixelBox{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};
    QuadBounds bounds;
    bounds.Add(root);
    if (size.x > 0 && size.y > 0 && !bounds.Empty())
      RootBox = PixelBox{static_cast<int>(std::lround(bounds.Left)), static_cast<int>(std::lround(bounds.Top)),
                         static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
    for (ZEP::veldra::ui::CBaseWidget* child : root->GetChildren()) Collect(child, {}, false);
    for (Subject& subject : Subjects) subject.Extent = ExtentOf(subject.Widget);
    FindBackers();
  }

  // The faults of the screen as it stands, each on a line of its own that begins with the view.
  std::vector<std::string> Run(const std::string& view) {
    std::vector<std::string> found;
    if (Subjects.empty()) return found;
    MeasureInk();
    if (const char* trace = getenv("ZEP_AUDIT_DUMP"); trace != nullptr && view.find(trace) != std::string::npos)
      for (size_t i = 0; i < Subjects.size(); ++i) {
        std::string backers;
        for (size_t b : Subjects[i].Backers) backers += " " + std::to_string(b);
        fprintf(stderr, "%zu %s ink %s on%s%s\n", i, Describe(Subjects[i]).c_str(),
                zeptest::Describe(Subjects[i].Ink.Ink()).c_str(), backers.c_str(),
                Subjects[i].Type != Kind::Text && IsSetOnEdge(i) ? " (on edge)" : "");
      }
    for (size_t i = 0; i < Subjects.size(); ++i) {
      const Subject& subject = Subjects[i];
      // A control or a picture answers for the lines of the art it stands on, not for those of a
      // picture it is laid on.
      if (subject.Ink.Empty() || (subject.Type != Kind::Text && (!subject.Backers.empty() || IsSetOnEdge(i))))
        continue;
      const int margin = subject.Type == Kind::Text ? kTextClearance : kTouch;
      const std::string line = LineNear(Beneath[i], subject.Ink, margin);
      if (!line.empty())
        found.push_back(view + ": " + Describe(subject) + " has " + line + " of what lies beneath it within " +
                        std::to_string(margin) + " px");
    }
    for (size_t i = 0; i < Subjects.size(); ++i) {
      if (Subjects[i].Type != Kind::Text || Subjects[i].Ink.Empty()) continue;
      for (size_t j = 0; j < Subjects.size(); ++j) {
        if (i == j || Subjects[j].Ink.Empty() || SitsOn(i, j) || SitsOn(j, i)) continue;
        if (Subjects[j].Type == Kind::Text && j < i) continue;  // each pair of texts once
        if (Touch(Subjects[i].Ink, Subjects[j].Ink, kTouch))
          found.push_back(view + ": " + Describe(Subjects[i]) + " runs into " + Describe(Subjects[j]));
      }
    }
    return found;
  }

  // The buttons of a window opened over another that stand in one row with a button of the
  // window beneath that still shows around it: dimmed, yet read as one row of choices.
  static std::vector<std::string> CheckStack(ZEP::veldra::ui::CBaseWidget* lower,
                                             ZEP::veldra::ui::CBaseWidget* upper, const DrawScreen& draw,
                                             const std::string& view) {
    std::vector<std::string> found;
    const std::vector<ZEP::veldra::ui::CBaseWidget*> above = ShownButtons(upper);
    const std::vector<ZEP::veldra::ui::CBaseWidget*> below = ShownButtons(lower, upper);
    if (above.empty() || below.empty()) return found;
    for (ZEP::veldra::ui::CBaseWidget* button : below) {
      const PixelBox box = OnCanvas(ExtentOf(button));
      if (box.Width == 0) continue;
      const PixelPatch whole = draw(box);
      button->SetVisible(false);
      const PixelPatch without = draw(box);
      button->SetVisible(true);
      // What of the lower button still shows: the pixels it changes.
      int shown = 0;
      for (size_t k = 0; k < whole.Pixels.size(); ++k) shown += whole.Pixels[k] != without.Pixels[k] ? 1 : 0;
      if (shown * 5 < box.Width * box.Height) continue;
      for (ZEP::veldra::ui::CBaseWidget* top : above) {
        const PixelBox other = ExtentOf(top);
        const int overlap = std::min(box.Bottom(), other.Bottom()) - std::max(box.Top, other.Top);
        const int gap = std::max(other.Left - box.Right(), box.Left - other.Right());
        if (overlap * 2 >= std::min(box.Height, other.Height) && gap < std::max(box.Width, other.Width))
          found.push_back(view + ": " + Describe(top) + " stands in one row with " + Describe(button) +
                          " of the window beneath, " + std::to_string(std::max(gap, 0)) + " px apart");
      }
    }
    return found;
  }

  size_t SubjectCount() const { return Subjects.size(); }
  int FramesDrawn() const { return Frames; }

  // The design pixels a widget's drawing may cover: its own quad and those of what it draws
  // inside itself (a text: its own box), grown by a few pixels for outlines, shadows and glyphs
  // that reach past their line.
  static PixelBox ExtentOf(const ZEP::veldra::ui::CBaseWidget* widget) {
    QuadBounds bounds;
    const bool isText = dynamic_cast<const ZEP::veldra::ui::CTextWidget*>(widget) != nullptr;
    if (isText) {
      bounds.Add(widget);
    } else {
      std::vector<const ZEP::veldra::ui::CBaseWidget*> pending{widget};
      while (!pending.empty()) {
        const ZEP::veldra::ui::CBaseWidget* part = pending.back();
        pending.pop_back();
        if (!part->IsVisible()) continue;
        bounds.Add(part);
        if (dynamic_cast<const ZEP::veldra::ui::CTextWidget*>(part) != nullptr) continue;
        for (const ZEP::veldra::ui::CBaseWidget* child : part->GetChildren()) pending.push_back(child);
      }
    }
    if (bounds.Empty()) return PixelBox();
    const float left = bounds.Left, top = bounds.Top, right = bounds.Right, bottom = bounds.Bottom;
    // A text's lines are placed from its font's metrics within its box, and may sit up to half
    // a line lower or higher than the box says.
    constexpr int kReach = 4;
    const int down = isText ? std::max(kReach, static_cast<int>(std::ceil((bottom - top) * 0.5f))) : kReach;
    const int x0 = static_cast<int>(std::floor(left)) - kReach, y0 = static_cast<int>(std::floor(top)) - down;
    return PixelBox{x0, y0, static_cast<int>(std::ceil(right)) + kReach - x0,
                    static_cast<int>(std::ceil(bottom)) + down - y0};
  }

 private:
  struct Subject {
    ZEP::veldra::ui::CBaseWidget* Widget = nullptr;
    Kind Type = Kind::Picture;
    std::vector<size_t> Ancestors;  // subjects it lies inside in the tree
    std::set<size_t> Backers;
    PixelBox Extent;
    PixelMask Ink;
  };

  static bool IsControl(const ZEP::veldra::ui::CBaseWidget* widget) {
    using namespace ZEP::veldra::ui;
    return dynamic_cast<const CButtonWidget*>(widget) || dynamic_cast<const CCheckboxWidget*>(widget) ||
           dynamic_cast<const CSliderWidget*>(widget) || dynamic_cast<const CInputTextWidget*>(widget) ||
           dynamic_cast<const CListViewWidget*>(widget) || dynamic_cast<const CTextButtonWidget*>(widget);
  }
  static bool IsPicture(const ZEP::veldra::ui::CBaseWidget* widget) {
    using namespace ZEP::veldra::ui;
    return dynamic_cast<const CImageWidget*>(widget) || dynamic_cast<const CClipWidget*>(widget) ||
           dynamic_cast<const CSpriteAnimationWidget*>(widget);
  }

  // The buttons shown under the root, but for those of the window left out (the one above).
  static std::vector<ZEP::veldra::ui::CBaseWidget*> ShownButtons(ZEP::veldra::ui::CBaseWidget* root,
                                                                 const ZEP::veldra::ui::CBaseWidget* leftOut = nullptr) {
    std::vector<ZEP::veldra::ui::CBaseWidget*> buttons;
    std::vector<ZEP::veldra::ui::CBaseWidget*> pending{root};
    while (!pending.empty()) {
      ZEP::veldra::ui::CBaseWidget* widget = pending.back();
      pending.pop_back();
      if (widget == leftOut || !widget->IsVisible() || widget->GetColor().GetA() == 0) continue;
      if (widget != root && (dynamic_cast<ZEP::veldra::ui::CButtonWidget*>(widget) ||
                             dynamic_cast<ZEP::veldra::ui::CTextButtonWidget*>(widget))) {
        buttons.push_back(widget);
        continue;
      }
      if (dynamic_cast<ZEP::veldra::ui::CTextWidget*>(widget) != nullptr) continue;
      for (ZEP::veldra::ui::CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
    }
    return buttons;
  }

  void FindScenery(ZEP::veldra::ui::CBaseWidget* screen) {
    std::vector<ZEP::veldra::ui::CBaseWidget*> pending{screen};
    while (!pending.empty()) {
      ZEP::veldra::ui::CBaseWidget* widget = pending.back();
      pending.pop_back();
      if (!widget->IsVisible() || dynamic_cast<ZEP::veldra::ui::CTextWidget*>(widget) != nullptr) continue;
      if (IsPicture(widget)) {
        const PixelBox box = ExtentOf(widget);
        if (box.Width >= kCanvasWidth && box.Height >= kCanvasHeight) {
          Scenery.push_back(widget);
          continue;
        }
      }
      for (ZEP::veldra::ui::CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
    }
  }

  // Sorts the shown part of the tree into subjects and art. Inside a control only texts are
  // subjects of their own: the rest is the control's drawing.
  void Collect(ZEP::veldra::ui::CBaseWidget* widget, std::vector<size_t> ancestors, bool insideControl) {
    using namespace ZEP::veldra::ui;
    if (!widget->IsVisible()) return;
    // Effects come and go with time; they are no part of the arrangement.
    if (dynamic_cast<ZEP::veldra::particles::CEmmiterWidget*>(widget) != nullptr) return;
    if (auto* text = dynamic_cast<CTextWidget*>(widget)) {
      if (text->GetUsedGlyphs() > 0) Add(widget, Kind::Text, ancestors);
      return;
    }
    bool subject = false;
    if (!insideControl && IsControl(widget)) {
      Add(widget, Kind::Control, ancestors);
      subject = true;
      insideControl = true;
    } else if (!insideControl && IsPicture(widget) && !IsArt(widget)) {
      Add(widget, Kind::Picture, ancestors);
      subject = true;
    }
    if (subject) ancestors.push_back(Subjects.size() - 1);
    const auto* image = dynamic_cast<const CImageWidget*>(widget);
    const CBaseWidget* pieces = image != nullptr ? image->GetNineSliceHolder() : nullptr;
    for (CBaseWidget* child : widget->GetChildren())
      if (child != pieces) Collect(child, ancestors, insideControl);
  }

  void Add(ZEP::veldra::ui::CBaseWidget* widget, Kind type, const std::vector<size_t>& ancestors) {
    Subject subject;
    subject.Widget = widget;
    subject.Type = type;
    subject.Ancestors = ancestors;
    Subjects.push_back(subject);
  }

  bool IsArt(const ZEP::veldra::ui::CBaseWidget* widget) const {
    const PixelBox box = ExtentOf(widget);
    return box.Width >= ArtWidth * 0.9f && box.Height >= ArtHeight * 0.9f;
  }

  // A subject sits on its ancestors among the subjects; a text also on the pictures and controls
  // drawn before it that hold its middle and are larger (a label laid over a plate beside it in
  // the layout), with what those sit on.
  void FindBackers() {
    for (size_t i = 0; i < Subjects.size(); ++i) {
      Subject& subject = Subjects[i];
      for (size_t a : subject.Ancestors) subject.Backers.insert(a);
      if (subject.Type != Kind::Text) continue;
      const PixelBox& box = subject.Extent;
      const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
      for (size_t j = 0; j < i; ++j) {
        const Subject& under = Subjects[j];
        if (under.Type == Kind::Text || subject.Backers.count(j) != 0) continue;
        const PixelBox& other = under.Extent;
        const bool holds = midX >= other.Left && midX < other.Right() && midY >= other.Top && midY < other.Bottom();
        if (holds && other.Width * other.Height > box.Width * box.Height) subject.Backers.insert(j);
      }
      std::set<size_t> more;
      for (size_t b : subject.Backers) more.insert(Subjects[b].Backers.begin(), Subjects[b].Backers.end());
      subject.Backers.insert(more.begin(), more.end());
    }
  }

  // Whether a control or a picture reaches out to the window's rim.
  bool IsSetOnEdge(size_t index) const {
    const PixelBox inner = Grow(RootBox, -kEdgeZone);
    const PixelBox& own = Subjects[index].Extent;
    return own.Left < inner.Left || own.Top < inner.Top || own.Right() > inner.Right() || own.Bottom() > inner.Bottom();
  }

  bool SitsOn(size_t upper, size_t lower) const { return Subjects[upper].Backers.count(lower) != 0; }

  // The region whose pixels a subject's checks read.
  static PixelBox Region(const Subject& subject) {
    return OnCanvas(Grow(subject.Extent, kTextClearance + kLineHalfWidth + 1));
  }

  // The pixels read for a subject: its region and the reach of the line test around it.
  static PixelBox Readable(const Subject& subject) {
    const PixelBox region = Region(subject);
    if (region.Width == 0) return region;
    return PixelBox{region.Left - kLineHalfWidth, region.Top - kLineHalfWidth, region.Width + 2 * kLineHalfWidth,
                    region.Height + 2 * kLineHalfWidth};
  }
  static PixelBox Union(const PixelBox& a, const PixelBox& b) {
    if (a.Width == 0) return b;
    if (b.Width == 0) return a;
    const int x0 = std::min(a.Left, b.Left), y0 = std::min(a.Top, b.Top);
    return PixelBox{x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
  }
  static PixelPatch Crop(const PixelPatch& frame, const PixelBox& box) {
    PixelPatch patch;
    patch.Box = box;
    patch.Pixels.reserve(static_cast<size_t>(box.Width) * box.Height);
    for (int y = box.Top; y < box.Bottom(); ++y)
      for (int x = box.Left; x < box.Right(); ++x) patch.Pixels.push_back(frame.At(x, y));
    return patch;
  }

  // Draws the fewest frames in which each subject shows over just the art and its backers, and
  // again without itself, so that nothing else drawn reaches where it is read; keeps the frame
  // beneath each subject and the subject's ink.
  void MeasureInk() {
    struct Plan {
      std::set<size_t> Shown;
      std::vector<std::pair<size_t, bool>> Reads;  // subject, with it (true) or beneath it
    };
    std::vector<Plan> plans;
    auto fits = [&](const Plan& plan, size_t subject, bool with) {
      std::set<size_t> needed = Subjects[subject].Backers;
      if (with) needed.insert(subject);
      const PixelBox region = Region(Subjects[subject]);
      for (size_t shown : plan.Shown)
        if (needed.count(shown) == 0 && Meets(Subjects[shown].Extent, region)) return false;
      if (!with && plan.Shown.count(subject) != 0) return false;
      for (const auto& [other, otherWith] : plan.Reads) {
        std::set<size_t> otherNeeded = Subjects[other].Backers;
        if (otherWith) otherNeeded.insert(other);
        const PixelBox otherRegion = Region(Subjects[other]);
        for (size_t add : needed)
          if (plan.Shown.count(add) == 0 && otherNeeded.count(add) == 0 &&
              Meets(Subjects[add].Extent, otherRegion))
            return false;
      }
      return true;
    };
    for (size_t i = 0; i < Subjects.size(); ++i)
      for (bool with : {true, false}) {
        auto plan = std::find_if(plans.begin(), plans.end(), [&](const Plan& p) { return fits(p, i, with); });
        if (plan == plans.end()) plan = plans.insert(plans.end(), Plan());
        plan->Shown.insert(Subjects[i].Backers.begin(), Subjects[i].Backers.end());
        if (with) plan->Shown.insert(i);
        plan->Reads.emplace_back(i, with);
      }

    // Only the window's own drawing: what lies outside it (the scene and the windows beneath) is
    // no art of its layout.
    std::vector<ZEP::veldra::ui::CBaseWidget*> outside;
    for (ZEP::veldra::ui::CBaseWidget* node = Root; node->GetParent() != nullptr; node = node->GetParent())
      for (ZEP::veldra::ui::CBaseWidget* sibling : node->GetParent()->GetChildren())
        if (sibling != node && sibling->IsVisible()) outside.push_back(sibling);
    for (ZEP::veldra::ui::CBaseWidget* widget : outside) widget->SetVisible(false);
    std::vector<ZEP::Color> sceneryColors;
    for (ZEP::veldra::ui::CBaseWidget* picture : Scenery) {
      sceneryColors.push_back(picture->GetOwnColor());
      // Black at the picture's own opacity: a faded cover stays unseen.
      picture->SetColor(ZEP::Color(picture->GetOwnColor().Value & 0xFF000000u));
    }
    std::vector<PixelPatch> withPatches(Subjects.size());
    Beneath.assign(Subjects.size(), PixelPatch());
    for (const Plan& plan : plans) {
      for (size_t i = 0; i < Subjects.size(); ++i) Subjects[i].Widget->SetVisible(plan.Shown.count(i) != 0);
      // One read of the box around all that the plan reads.
      PixelBox area;
      for (const auto& read : plan.Reads) area = Union(area, Readable(Subjects[read.first]));
      const PixelPatch frame = Draw(area);
      ++Frames;
      for (const auto& [subject, with] : plan.Reads)
        (with ? withPatches : Beneath)[subject] = Crop(frame, Readable(Subjects[subject]));
    }
    for (Subject& subject : Subjects) subject.Widget->SetVisible(true);
    for (size_t k = 0; k < Scenery.size(); ++k) Scenery[k]->SetColor(sceneryColors[k]);
    for (ZEP::veldra::ui::CBaseWidget* widget : outside) widget->SetVisible(true);

    for (size_t i = 0; i < Subjects.size(); ++i) {
      PixelMask& ink = Subjects[i].Ink;
      ink.Box = Region(Subjects[i]);
      ink.Bits.assign(static_cast<size_t>(ink.Box.Width) * ink.Box.Height, 0);
      for (int y = ink.Box.Top; y < ink.Box.Bottom(); ++y)
        for (int x = ink.Box.Left; x < ink.Box.Right(); ++x)
          if (Differs(withPatches[i].At(x, y), Beneath[i].At(x, y)))
            ink.Bits[static_cast<size_t>(y - ink.Box.Top) * ink.Box.Width + (x - ink.Box.Left)] = 1;
      withPatches[i] = PixelPatch();
    }
  }

  static bool Differs(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kInkContrast)
        return true;
    return false;
  }

  // "a line at x,y" where the frame has a line within the margin of the ink, "" where none.
  static std::string LineNear(const PixelPatch& beneath, const PixelMask& ink, int margin) {
    const PixelBox grown = Grow(ink.Ink(), margin);
    const int x0 = std::max(grown.Left, ink.Box.Left), y0 = std::max(grown.Top, ink.Box.Top);
    const PixelBox area{x0, y0, std::min(grown.Right(), ink.Box.Right()) - x0,
                        std::min(grown.Bottom(), ink.Box.Bottom()) - y0};
    for (int y = area.Top; y < area.Bottom(); ++y)
      for (int x = area.Left; x < area.Right(); ++x)
        if (ink.Near(x, y, margin) && IsLineAt(beneath, x, y))
          return "a line at " + std::to_string(x) + "," + std::to_string(y);
    return "";
  }

  static bool Touch(const PixelMask& a, const PixelMask& b, int reach) {
    const PixelBox ab = a.Ink(), bb = b.Ink();
    if (!Meets(Grow(ab, reach), bb)) return false;
    for (int y = bb.Top; y < bb.Bottom(); ++y)
      for (int x = bb.Left; x < bb.Right(); ++x)
        if (b.Has(x, y) && a.Near(x, y, reach)) return true;
    return false;
  }

  static std::string Describe(const ZEP::veldra::ui::CBaseWidget* widget) {
    std::string name = widget->GetName().empty() ? "(unnamed)" : widget->GetName();
    for (const auto* parent = widget->GetParent(); parent != nullptr && parent->GetParent() != nullptr;
         parent = parent->GetParent())
      if (!parent->GetName().empty() && dynamic_cast<const ZEP::veldra::ui::CTextWidget*>(widget) != nullptr) {
        name = parent->GetName() + "/" + name;
        break;
      }
    if (const auto* text = dynamic_cast<const ZEP::veldra::ui::CTextWidget*>(widget))
      name += " \"" + pugi::as_utf8(text->GetShownText()) + "\"";
    return name + " at " + zeptest::Describe(ExtentOf(widget));
  }
  std::string Describe(const Subject& subject) const {
    const char* kind = subject.Type == Kind::Text ? "text " : subject.Type == Kind::Control ? "control " : "picture ";
    return kind + Describe(subject.Widget);
  }

  ZEP::veldra::ui::CBaseWidget* Root;
  DrawScreen Draw;
  float ArtWidth = 0, ArtHeight = 0;
  PixelBox RootBox;
  std::vector<Subject> Subjects;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Scenery;
  std::vector<PixelPatch> Beneath;
  int Frames = 0;
};

}  // namespace zeptest
