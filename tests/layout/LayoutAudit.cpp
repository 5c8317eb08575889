/*
 * Audits a rendered UI window by drawing it repeatedly with chosen widgets hidden. The constructor
 * sorts the widget tree into subjects (texts, controls, pictures), records each one's extent,
 * frame role and the subjects it stands on, and sets scenery aside. Run must follow: MeasureInk
 * and MeasureStates read each subject's ink as the pixels that change when it is shown, and the
 * rule methods then compare those masks and append messages to Found. Subjects, Beneath and the
 * Draw callback are shared by every step, and widget visibility is toggled during drawing and
 * restored afterwards.
 */
#include "layout/LayoutAudit.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <typeinfo>

#include "ZEP/particles/EmmiterWidget.h"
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
#include "ZEP/ui/WindowWidget.h"
#include "support/QuadBounds.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;
namespace ui = ZEP::veldra::ui;

// ---- pixel sets and boxes

bool PixelMask::Empty() const { return std::find(Bits.begin(), Bits.end(), 1) == Bits.end(); }

// Bits are stored row by row with Box.Width as the stride, so any point outside Box reads as
// unset.
bool PixelMask::Has(int x, int y) const {
  if (x < Box.Left || y < Box.Top || x >= Box.Right() || y >= Box.Bottom()) return false;
  return Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] != 0;
}

// Unlike Has, this does not check the box; callers pass only points inside it.
void PixelMask::Set(int x, int y) { Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] = 1; }

// Looks for a set pixel in the square of side 2 * reach + 1 around the point; with reach 1 that is
// 9 pixels, and with reach 0 only the point itself.
bool PixelMask::Near(int x, int y, int reach) const {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (Has(x + dx, y + dy)) return true;
  return false;
}

PixelBox PixelMask::Ink() const {
  return BoundsWhere(Box, [this](int x, int y) { return Has(x, y); });
}

PixelMask PixelMask::Filled() const {
  // What the outside reaches from the box's border through unset pixels; the rest is inside.
  PixelMask outside = *this;
  // Starts empty and marks each unset pixel the flood reaches, so no pixel is pushed twice.
  std::fill(outside.Bits.begin(), outside.Bits.end(), 0);
  std::vector<std::pair<int, int>> pending;
  auto reach = [&](int x, int y) {
    // Set pixels stop the flood as walls, so a closed outline keeps its interior out of `outside`.
    if (x < Box.Left || y < Box.Top || x >= Box.Right() || y >= Box.Bottom() || Has(x, y) || outside.Has(x, y)) return;
    outside.Set(x, y);
    pending.emplace_back(x, y);
  };
  for (int x = Box.Left; x < Box.Right(); ++x) {
    reach(x, Box.Top);
    reach(x, Box.Bottom() - 1);
  }
  for (int y = Box.Top; y < Box.Bottom(); ++y) {
    reach(Box.Left, y);
    reach(Box.Right() - 1, y);
  }
  // Runs the flood with an explicit stack rather than by recursion, since a large empty box would
  // otherwise recurse once per pixel.
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    reach(x + 1, y);
    reach(x - 1, y);
    reach(x, y + 1);
    reach(x, y - 1);
  }
  PixelMask filled = *this;
  // Everything the flood missed is set: the ink plus any holes it encloses, so a ring outline
  // becomes a solid disc.
  for (size_t k = 0; k < filled.Bits.size(); ++k) filled.Bits[k] = outside.Bits[k] ? 0 : 1;
  return filled;
}

PixelMask PixelMask::Eroded(int by) const {
  // A square neighbourhood taken as rows then columns: a pixel stays when the run of set pixels
  // through it reaches `by` each way.
  PixelMask across = *this, result = *this;
  // The row pass needs 2 * by + 1 set pixels across and the column pass then needs that
  // across-result 2 * by + 1 times down, which together demand the full square; with by 2 a pixel
  // survives only inside a solid 5 x 5 block.
  for (int y = Box.Top; y < Box.Bottom(); ++y)
    for (int x = Box.Left; x < Box.Right(); ++x) {
      bool all = true;
      // Has reports points outside the box as unset, so every pixel closer than `by` to the box's
      // edge is cleared.
      for (int dx = -by; dx <= by && all; ++dx) all = Has(x + dx, y);
      across.Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] = all ? 1 : 0;
    }
  for (int y = Box.Top; y < Box.Bottom(); ++y)
    for (int x = Box.Left; x < Box.Right(); ++x) {
      bool all = true;
      for (int dy = -by; dy <= by && all; ++dy) all = across.Has(x, y + dy);
      result.Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] = all ? 1 : 0;
    }
  return result;
}

PixelBox Grow(const PixelBox& box, int by) {
  // A negative `by` shrinks the box; a box of zero width, or one shrunk to nothing (width 10 with
  // by -5), gives the empty box.
  if (box.Width == 0 || box.Width + 2 * by <= 0 || box.Height + 2 * by <= 0) return PixelBox();
  return PixelBox{box.Left - by, box.Top - by, box.Width + 2 * by, box.Height + 2 * by};
}

bool Meets(const PixelBox& a, const PixelBox& b) {
  // Boxes are half-open, so two that only share an edge do not meet, and a box of zero width meets
  // nothing.
  return a.Width > 0 && b.Width > 0 && a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() &&
         b.Top < a.Bottom();
}

bool Holds(const PixelBox& outer, const PixelBox& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  // An empty box of zero width adds nothing, so an empty box can seed a running union.
  if (a.Width == 0) return b;
  if (b.Width == 0) return a;
  const int x0 = std::min(a.Left, b.Left), y0 = std::min(a.Top, b.Top);
  return PixelBox{x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}

PixelBox OnScreen(const PixelBox& box, const PixelBox& screen) {
  // Clips to the screen inset by kLineHalfWidth on every side, so a line test around the result
  // never reads past the screen.
  const int x0 = std::max(box.Left, screen.Left + kLineHalfWidth);
  const int y0 = std::max(box.Top, screen.Top + kLineHalfWidth);
  const int x1 = std::min(box.Right(), screen.Right() - kLineHalfWidth);
  const int y1 = std::min(box.Bottom(), screen.Bottom() - kLineHalfWidth);
  if (x1 <= x0 || y1 <= y0) return PixelBox();
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

namespace {

bool IsText(const CBaseWidget* widget) { return dynamic_cast<const ui::CTextWidget*>(widget) != nullptr; }

bool IsControl(const CBaseWidget* widget) {
  return dynamic_cast<const ui::CButtonWidget*>(widget) || dynamic_cast<const ui::CCheckboxWidget*>(widget) ||
         dynamic_cast<const ui::CSliderWidget*>(widget) || dynamic_cast<const ui::CInputTextWidget*>(widget) ||
         dynamic_cast<const ui::CListViewWidget*>(widget) || dynamic_cast<const ui::CTextButtonWidget*>(widget);
}

bool IsPicture(const CBaseWidget* widget) {
  return dynamic_cast<const ui::CImageWidget*>(widget) || dynamic_cast<const ui::CClipWidget*>(widget) ||
         dynamic_cast<const ui::CSpriteAnimationWidget*>(widget);
}

bool IsButton(const CBaseWidget* widget) {
  return dynamic_cast<const ui::CButtonWidget*>(widget) || dynamic_cast<const ui::CTextButtonWidget*>(widget);
}

// A visible widget with a fully transparent colour draws nothing and counts as not shown.
bool Shows(const CBaseWidget* widget) { return widget->IsVisible() && widget->GetColor().GetA() != 0; }

bool Differs(uint32_t a, uint32_t b) {
  // Only the three low bytes are compared, so a change of alpha alone is never ink; any one
  // channel moving by more than kInkContrast is.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kInkContrast)
      return true;
  return false;
}

// The relative luminance of a colour, as accessibility guidance defines it.
double Luminance(uint32_t pixel) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    // Channels are taken as red in bits 16 to 23, green in 8 to 15 and blue in the low byte.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) + 0.0722 * linear(pixel & 0xFF);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Always at least 1 and the same whichever colour comes first; black on white gives 1.05 / 0.05
  // = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The gap between two boxes: zero where they meet.
double Gap(const PixelBox& a, const PixelBox& b) {
  // dx is positive only when the boxes are apart horizontally, dy likewise vertically; boxes 3 px
  // apart across and 4 px down are 5 px apart.
  const int dx = std::max({0, b.Left - a.Right(), a.Left - b.Right()});
  const int dy = std::max({0, b.Top - a.Bottom(), a.Top - b.Bottom()});
  return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

// "a line at x,y" where the frame has a line within the margin of the ink that the filter lets
// count, "" where none.
template <typename Counts>
std::string LineNear(const PixelPatch& beneath, const PixelMask& ink, int margin, const Counts& counts) {
  // Only the ink's bounding box grown by the margin and clipped to the mask's box is scanned, and
  // the first hit in row order is reported.
  const PixelBox grown = Grow(ink.Ink(), margin);
  const int x0 = std::max(grown.Left, ink.Box.Left), y0 = std::max(grown.Top, ink.Box.Top);
  const int x1 = std::min(grown.Right(), ink.Box.Right()), y1 = std::min(grown.Bottom(), ink.Box.Bottom());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (ink.Near(x, y, margin) && IsLineAt(beneath, x, y) && counts(x, y))
        return "a line at " + std::to_string(x) + "," + std::to_string(y);
  return "";
}

bool Touch(const PixelMask& a, const PixelMask& b, int reach) {
  const PixelBox ab = a.Ink(), bb = b.Ink();
  // A cheap reject: if the bounding boxes, padded by reach + 1, do not meet, no pixel pair can be
  // within reach.
  if (!Meets(Grow(ab, reach + 1), bb)) return false;
  for (int y = bb.Top; y < bb.Bottom(); ++y)
    for (int x = bb.Left; x < bb.Right(); ++x)
      if (b.Has(x, y) && a.Near(x, y, reach)) return true;
  return false;
}

std::string DescribeWidget(const CBaseWidget* widget) {
  std::string name = widget->GetName().empty() ? "(unnamed)" : widget->GetName();
  // A text is prefixed with its nearest named ancestor, but the top of the tree, which has no
  // parent, is never used.
  if (IsText(widget))
    for (const CBaseWidget* parent = widget->GetParent(); parent != nullptr && parent->GetParent() != nullptr;
         parent = parent->GetParent())
      if (!parent->GetName().empty()) {
        name = parent->GetName() + "/" + name;
        break;
      }
  if (const auto* text = dynamic_cast<const ui::CTextWidget*>(widget))
    name += " \"" + pugi::as_utf8(text->GetShownText()) + "\"";
  return name + " at " + Describe(CLayoutAudit::ExtentOf(widget));
}

std::string ClassName(const CBaseWidget* widget) {
  int status = 0;
  // The demangled buffer is freed with std::free; on failure the mangled type name is returned
  // instead.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*widget).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(*widget).name();
}

// The buttons shown under the root, but for those of the window left out (the one above).
std::vector<CBaseWidget*> ShownButtons(CBaseWidget* root, const CBaseWidget* leftOut = nullptr) {
  std::vector<CBaseWidget*> buttons;
  std::vector<CBaseWidget*> pending{root};
  while (!pending.empty()) {
    CBaseWidget* widget = pending.back();
    pending.pop_back();
    // Skipping the left-out window also skips everything beneath it.
    if (widget == leftOut || !Shows(widget)) continue;
    // A button is taken whole, without looking at its children, and the root itself is never
    // counted.
    if (widget != root && IsButton(widget)) {
      buttons.push_back(widget);
      continue;
    }
    if (IsText(widget)) continue;
    for (CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
  return buttons;
}

// The picture a button or a box shows in a state it takes under the pointer, or null.
CBaseWidget* StatePicture(CBaseWidget* control, bool pressed) {
  if (auto* button = dynamic_cast<ui::CButtonWidget*>(control))
    return pressed ? button->GetClicked() : button->GetOver();
  if (auto* box = dynamic_cast<ui::CCheckboxWidget*>(control)) return pressed ? box->GetClicked() : box->GetOver();
  if (auto* link = dynamic_cast<ui::CTextButtonWidget*>(control)) return pressed ? link->GetClicked() : link->GetOver();
  return nullptr;
}

CBaseWidget* CurrentPicture(CBaseWidget* control) {
  if (auto* button = dynamic_cast<ui::CButtonWidget*>(control)) return button->GetCurrent();
  if (auto* box = dynamic_cast<ui::CCheckboxWidget*>(control)) return box->GetCurrent();
  if (auto* link = dynamic_cast<ui::CTextButtonWidget*>(control)) return link->GetCurrent();
  return nullptr;
}

}  // namespace

// ---- the audit

CLayoutAudit::CLayoutAudit(CBaseWidget* root, CBaseWidget* screen, const PixelBox& screenBox, DrawScreen draw)
    : Root(root), Screen(screenBox), Draw(std::move(draw)) {
  // Quads as the next frame draws them (a scrolling column moves its lines between frames).
  screen->UpdateTransform();
  // Screen is already set by the initialiser list, which FindScenery needs; ArtWidth and ArtHeight
  // are not, so IsArt must not run before the lines below.
  FindScenery(screen);
  const ZEP::Vector size = root->GetSize();
  // A root without a size of its own falls back to the screen's dimensions as its design area.
  ArtWidth = size.x > 0 ? size.x : static_cast<float>(Screen.Width);
  ArtHeight = size.y > 0 ? size.y : static_cast<float>(Screen.Height);
  RootBox = Screen;
  QuadBounds bounds;
  bounds.Add(root);
  // The window's box starts at where its quads are drawn but takes its size from the root's own
  // size; otherwise the whole screen stands in.
  if (size.x > 0 && size.y > 0 && !bounds.Empty())
    RootBox = PixelBox{static_cast<int>(std::lround(bounds.Left)), static_cast<int>(std::lround(bounds.Top)),
                       static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
  // The root is not a subject itself; its children start with no ancestors and outside any
  // control.
  for (CBaseWidget* child : root->GetChildren()) Collect(child, {}, false);
  // Extents must exist before roles and backers, which both read them.
  for (Subject& subject : Subjects) subject.Extent = ExtentOf(subject.Widget);
  for (size_t i = 0; i < Subjects.size(); ++i) Subjects[i].Role = RoleOf(i);
  FindBackers();
}

std::vector<std::string> CLayoutAudit::Run(const std::string& view) {
  CurrentView = view;
  Found.clear();
  // Nothing is drawn when the tree yields no subjects.
  if (Subjects.empty()) return Found;
  // Order matters: ink masks, areas and the first contrast come from MeasureInk, the pointer
  // states add further contrasts, and NoteSeen needs the ink.
  MeasureInk();
  MeasureStates();
  NoteSeen();
  // Setting ZEP_AUDIT_DUMP to part of a view's name prints every subject's ink box, backers, role
  // and contrasts to stderr for that view.
  if (const char* trace = getenv("ZEP_AUDIT_DUMP"); trace != nullptr && view.find(trace) != std::string::npos)
    for (size_t i = 0; i < Subjects.size(); ++i) {
      std::string backers;
      for (size_t b : Subjects[i].Backers) backers += " " + std::to_string(b);
      std::string contrasts;
      for (double ratio : Subjects[i].Contrasts) contrasts += " " + std::to_string(ratio).substr(0, 4);
      // Indexed by the role's integer value.
      static const char* const kRoles[] = {"", " (corner)", " (side)", " (lower edge)"};
      fprintf(stderr, "%zu %s ink %s on%s%s%s%s\n", i, Describe(i).c_str(),
              zeptest::Describe(Subjects[i].Ink.Ink()).c_str(), backers.c_str(),
              kRoles[static_cast<int>(Subjects[i].Role)], contrasts.empty() ? "" : ", contrast", contrasts.c_str());
    }
  // The rules run in this fixed order, which is the order their messages appear in Found.
  TextsShowInk();
  TextsClearOfLines();
  ControlsAndPicturesClearOfLines();
  CaptionsOffTheirButtonsEdges();
  TextsApart();
  ControlsApartPicturesApart();
  InsideTheWindow();
  TextsNearestTheirOwn();
  TextsLegible();
  return Found;
}

// ---- the rules

void CLayoutAudit::TextsShowInk() {
  const PixelBox& canvas = Screen;
  for (size_t i = 0; i < Subjects.size(); ++i) {
    // Only texts that showed no ink are considered here.
    if (Subjects[i].Type != Kind::Text || !Subjects[i].Ink.Empty()) continue;
    // Only a text wholly on the screen must show (a scrolling column brings its lines in later).
    QuadBounds quad;
    quad.Add(Subjects[i].Widget);
    // Floor and ceil widen the quad to whole pixels, so a text only partly on the screen fails
    // Holds and is let off.
    const PixelBox box{static_cast<int>(std::floor(quad.Left)), static_cast<int>(std::floor(quad.Top)),
                       static_cast<int>(std::ceil(quad.Right - quad.Left)),
                       static_cast<int>(std::ceil(quad.Bottom - quad.Top))};
    if (!quad.Empty() && Holds(canvas, box)) Fault(Describe(i) + " shows no ink");
  }
}

void CLayoutAudit::TextsClearOfLines() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (Subjects[i].Type != Kind::Text || Subjects[i].Ink.Empty()) continue;
    const std::string line = LineNear(Beneath[i], Subjects[i].Ink, kTextClearance, [](int, int) { return true; });
    if (!line.empty())
      Fault(Describe(i) + " has " + line + " of what lies beneath it within " + std::to_string(kTextClearance) + " px");
  }
}

void CLayoutAudit::ControlsAndPicturesClearOfLines() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    const Subject& subject = Subjects[i];
    // Buttons that belong on the frame are expected to sit on its lines and are not checked.
    if (subject.Type == Kind::Text || subject.Ink.Empty() || subject.Role != FrameRole::None) continue;
    const std::string line =
        LineNear(Beneath[i], subject.Ink, kTouch, [&](int x, int y) { return !InsideWhatItStandsOn(i, x, y); });
    if (!line.empty())
      Fault(Describe(i) + " has " + line + " of what lies beneath it within " + std::to_string(kTouch) + " px");
  }
}

void CLayoutAudit::CaptionsOffTheirButtonsEdges() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    const Subject& caption = Subjects[i];
    if (caption.Type != Kind::Text || caption.Ink.Empty()) continue;
    const PixelBox box = caption.Ink.Ink();
    // Only a button whose filled area covers the middle of the caption's ink is taken as the
    // caption's own.
    const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
    for (size_t b : caption.Backers) {
      const Subject& button = Subjects[b];
      // A caption laid on a control's face; a link draws nothing of its own beneath its text.
      if (button.Type != Kind::Control || button.Area.Empty() || !button.Area.Has(midX, midY)) continue;
      std::string over;
      for (int y = box.Top; y < box.Bottom() && over.empty(); ++y)
        for (int x = box.Left; x < box.Right() && over.empty(); ++x)
          if (caption.Ink.Has(x, y) && !button.Core.Has(x, y)) over = std::to_string(x) + "," + std::to_string(y);
      if (!over.empty()) Fault(Describe(i) + " lies over the rim of its button " + Describe(b) + " at " + over);
    }
  }
}

void CLayoutAudit::TextsApart() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (Subjects[i].Type != Kind::Text || Subjects[i].Ink.Empty()) continue;
    for (size_t j = 0; j < Subjects.size(); ++j) {
      // Subjects that stand on one another are expected to overlap and are never compared.
      if (i == j || Subjects[j].Ink.Empty() || SitsOn(i, j) || SitsOn(j, i)) continue;
      // A text is also compared with every control and picture here, but only from the text's
      // side, so those pairs are not repeated.
      if (Subjects[j].Type == Kind::Text && j < i) continue;  // each pair of texts once
      if (Touch(Subjects[i].Ink, Subjects[j].Ink, kTouch)) Fault(Describe(i) + " runs into " + Describe(j));
    }
  }
}

void CLayoutAudit::ControlsApartPicturesApart() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (Subjects[i].Type == Kind::Text || Subjects[i].Ink.Empty()) continue;
    for (size_t j = i + 1; j < Subjects.size(); ++j) {
      // Only subjects of the same kind are compared, and they must share a pixel to fail.
      if (Subjects[j].Type != Subjects[i].Type || Subjects[j].Ink.Empty() || SitsOn(i, j) || SitsOn(j, i)) continue;
      if (Touch(Subjects[i].Ink, Subjects[j].Ink, 0)) Fault(Describe(i) + " overlaps " + Describe(j));
    }
  }
}

void CLayoutAudit::InsideTheWindow() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    // Buttons that belong on the frame may reach past the window's box.
    if (Subjects[i].Ink.Empty() || Subjects[i].Role != FrameRole::None) continue;
    const PixelBox ink = Subjects[i].Ink.Ink();
    if (!Holds(RootBox, ink))
      Fault(Describe(i) + " reaches out of its window at " + zeptest::Describe(RootBox) + " to " +
            zeptest::Describe(ink));
  }
}

void CLayoutAudit::TextsNearestTheirOwn() {
  // The texts shown in each container, by the subject index of each: a container holds the texts
  // that are its own children.
  std::map<const CBaseWidget*, std::vector<size_t>> textsOf;
  for (size_t i = 0; i < Subjects.size(); ++i)
    if (Subjects[i].Type == Kind::Text && !Subjects[i].Ink.Empty())
      textsOf[Subjects[i].Widget->GetParent()].push_back(i);
  for (const auto& [own, texts] : textsOf) {
    // A group needs a second text for a nearest own distance, and a container with a parent for
    // any neighbours.
    if (texts.size() < 2 || own == nullptr || own->GetParent() == nullptr) continue;
    // The containers beside it: those of its parent's other children.
    std::vector<size_t> beside;
    for (const CBaseWidget* sibling : own->GetParent()->GetChildren())
      if (sibling != own && textsOf.count(sibling) != 0)
        beside.insert(beside.end(), textsOf.at(sibling).begin(), textsOf.at(sibling).end());
    for (size_t t : texts) {
      const PixelBox ink = Subjects[t].Ink.Ink();
      // 1e9 stands for no text found; with two or more own texts, nearestOwn always drops below
      // it.
      double nearestOwn = 1e9, nearestOther = 1e9;
      size_t other = t;
      for (size_t u : texts)
        if (u != t) nearestOwn = std::min(nearestOwn, Gap(ink, Subjects[u].Ink.Ink()));
      for (size_t u : beside) {
        const double gap = Gap(ink, Subjects[u].Ink.Ink());
        if (gap < nearestOther) {
          nearestOther = gap;
          other = u;
        }
      }
      // A tie counts as a fault: an own nearest text 12 px away against a neighbour's at 8 px, or
      // at 12 px, is reported.
      if (nearestOther <= nearestOwn)
        Fault(Describe(t) + " lies " + std::to_string(static_cast<int>(nearestOther)) + " px from " + Describe(other) +
              " of the container beside its own, whose nearest text is " +
              std::to_string(static_cast<int>(nearestOwn)) + " px away");
    }
  }
}

void CLayoutAudit::TextsLegible() {
  static const char* const kStates[] = {"as it stands", "under the pointer", "pressed"};
  for (size_t i = 0; i < Subjects.size(); ++i)
    for (size_t state = 0; state < Subjects[i].Contrasts.size(); ++state)
      if (Subjects[i].Contrasts[state] < kLegibleRatio) {
        char ratio[32];
        snprintf(ratio, sizeof ratio, "%.2f:1", Subjects[i].Contrasts[state]);
        Fault(Describe(i) + " stands out from what lies beneath it " + kStates[std::min<size_t>(state, 2)] +
              " by only " + ratio);
      }
}

std::vector<std::string> CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(CBaseWidget* lower, CBaseWidget* upper,
                                                                       const PixelBox& screenBox,
                                                                       const DrawScreen& draw,
                                                                       const std::string& view) {
  std::vector<std::string> found;
  // Buttons of the lower window are gathered without the upper window's subtree, so the upper
  // window's buttons are not compared with themselves.
  const std::vector<CBaseWidget*> above = ShownButtons(upper);
  const std::vector<CBaseWidget*> below = ShownButtons(lower, upper);
  if (above.empty() || below.empty()) return found;
  for (CBaseWidget* button : below) {
    const PixelBox box = OnScreen(ExtentOf(button), screenBox);
    if (box.Width == 0) continue;
    // Drawing the box with the button shown and then hidden isolates the pixels the button adds,
    // so a button covered by the upper window shows little or nothing.
    const PixelPatch whole = draw(box);
    button->SetVisible(false);
    const PixelPatch without = draw(box);
    button->SetVisible(true);
    // What of the lower button still shows: the pixels it changes.
    int shown = 0;
    for (size_t k = 0; k < whole.Pixels.size(); ++k) shown += whole.Pixels[k] != without.Pixels[k] ? 1 : 0;
    // Skipped when fewer than one in kShownFraction of the box's pixels change.
    if (shown * kShownFraction < box.Width * box.Height) continue;
    for (CBaseWidget* top : above) {
      const PixelBox other = ExtentOf(top);
      const int overlap = std::min(box.Bottom(), other.Bottom()) - std::max(box.Top, other.Top);
      // Negative when the two boxes overlap horizontally; the reported gap is then clamped to 0.
      const int gap = std::max(other.Left - box.Right(), box.Left - other.Right());
      // The vertical overlap must cover at least kRowShare of the shorter box and the horizontal
      // gap be less than the wider box's width.
      if (overlap >= kRowShare * std::min(box.Height, other.Height) && gap < std::max(box.Width, other.Width))
        found.push_back(view + ": " + DescribeWidget(top) + " stands in one row with " + DescribeWidget(button) +
                        " of the window beneath, " + std::to_string(std::max(gap, 0)) + " px apart");
    }
  }
  return found;
}

std::string CLayoutAudit::Unsettled(const CBaseWidget* screen, const CBaseWidget* root) {
  std::string moving;
  auto note = [&moving](const CBaseWidget* window, const char* what) {
    // Messages are joined with commas; an empty result means every window has settled.
    moving += (moving.empty() ? "" : ", ") + ClassName(window) + what;
  };
  auto open = [](const ui::CWindowWidget* window) {
    // A window counts as open once shown, at least kSettledAlpha opaque and scaled within
    // kSettledScale of 1 across.
    return window->IsShown() && window->GetOwnColor().GetA() >= kSettledAlpha &&
           std::abs(window->GetScale().x - 1.0f) <= kSettledScale;
  };
  if (const auto* window = dynamic_cast<const ui::CWindowWidget*>(root); window != nullptr && !open(window))
    note(window, window->IsShown() ? " still opening" : " not shown");
  std::vector<const CBaseWidget*> pending{screen};
  while (!pending.empty()) {
    const CBaseWidget* widget = pending.back();
    pending.pop_back();
    // What does not show cannot move in sight (a window held back, unseen, by a modal one).
    if (!Shows(widget)) continue;
    const auto* window = dynamic_cast<const ui::CWindowWidget*>(widget);
    if (window != nullptr && window != root && !open(window))
      note(window, window->IsShown() ? " still opening" : " still closing");
    for (const CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
  return moving;
}

PixelBox CLayoutAudit::ExtentOf(const CBaseWidget* widget) {
  QuadBounds bounds;
  const bool isText = IsText(widget);
  if (isText) {
    // A text's extent is its own quads only; any other widget's covers its visible subtree, taking
    // texts in but not looking beneath them.
    bounds.Add(widget);
  } else {
    std::vector<const CBaseWidget*> pending{widget};
    while (!pending.empty()) {
      const CBaseWidget* part = pending.back();
      pending.pop_back();
      if (!part->IsVisible()) continue;
      bounds.Add(part);
      if (IsText(part)) continue;
      for (const CBaseWidget* child : part->GetChildren()) pending.push_back(child);
    }
  }
  if (bounds.Empty()) return PixelBox();
  // A text's lines are placed from its font's metrics within its box, and may sit up to half a
  // line lower or higher than the box says.
  const int down =
      isText ? std::max(kGlyphReach, static_cast<int>(std::ceil((bounds.Bottom - bounds.Top) * 0.5f))) : kGlyphReach;
  const int x0 = static_cast<int>(std::floor(bounds.Left)) - kGlyphReach;
  const int y0 = static_cast<int>(std::floor(bounds.Top)) - down;
  return PixelBox{x0, y0, static_cast<int>(std::ceil(bounds.Right)) + kGlyphReach - x0,
                  static_cast<int>(std::ceil(bounds.Bottom)) + down - y0};
}

// ---- sorting the tree

void CLayoutAudit::FindScenery(CBaseWidget* screen) {
  std::vector<CBaseWidget*> pending{screen};
  while (!pending.empty()) {
    CBaseWidget* widget = pending.back();
    pending.pop_back();
    if (!widget->IsVisible() || IsText(widget)) continue;
    if (IsPicture(widget)) {
      const PixelBox box = ExtentOf(widget);
      // As tall as the screen and at least as wide as the 4:3 design area in its middle: a
      // backdrop of the design area on a wider screen is scenery as well.
      if (box.Height >= Screen.Height && box.Width * 3 >= Screen.Height * 4) {
        Scenery.push_back(widget);
        continue;
      }
    }
    for (CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
}

void CLayoutAudit::Collect(CBaseWidget* widget, std::vector<size_t> ancestors, bool insideControl) {
  // An invisible widget is left out with its whole subtree, as is an emitter.
  if (!widget->IsVisible()) return;
  // Effects come and go with time; they are no part of the arrangement.
  if (dynamic_cast<ZEP::veldra::particles::CEmmiterWidget*>(widget) != nullptr) return;
  auto add = [&](Kind type) {
    Subject subject;
    subject.Widget = widget;
    subject.Type = type;
    // Ancestors is taken by value, so each branch of the walk extends its own copy.
    subject.Ancestors = ancestors;
    Subjects.push_back(subject);
  };
  if (auto* text = dynamic_cast<ui::CTextWidget*>(widget)) {
    // A text never recurses; it is a subject only if it has glyphs and shows.
    if (text->GetUsedGlyphs() > 0 && Shows(text)) add(Kind::Text);
    return;
  }
  bool subject = false;
  // The first control on a path is the subject, and anything beneath it other than text is treated
  // as part of it.
  if (!insideControl && IsControl(widget)) {
    add(Kind::Control);
    subject = true;
    insideControl = true;
  } else if (!insideControl && IsPicture(widget) && !IsArt(widget)) {
    add(Kind::Picture);
    subject = true;
  }
  // The new subject's index becomes an ancestor of everything collected beneath it.
  if (subject) ancestors.push_back(Subjects.size() - 1);
  const auto* image = dynamic_cast<const ui::CImageWidget*>(widget);
  const CBaseWidget* pieces = image != nullptr ? image->GetNineSliceHolder() : nullptr;
  // The nine-slice holder's pieces belong to their image and are not collected separately.
  for (CBaseWidget* child : widget->GetChildren())
    if (child != pieces) Collect(child, ancestors, insideControl);
}

bool CLayoutAudit::IsArt(const CBaseWidget* widget) const {
  const PixelBox box = ExtentOf(widget);
  // Art covers at least kArtShare of the design area both across and down.
  return box.Width >= ArtWidth * kArtShare && box.Height >= ArtHeight * kArtShare;
}

void CLayoutAudit::NoteSeen() {
  Seen.clear();
  for (const Subject& subject : Subjects) {
    if (subject.Ink.Empty()) continue;
    Seen.push_back(subject.Widget);
    if (subject.Type == Kind::Text) continue;
    // What a control or a picture draws inside itself, but the subjects of their own.
    std::vector<const CBaseWidget*> pending(subject.Widget->GetChildren().begin(), subject.Widget->GetChildren().end());
    while (!pending.empty()) {
      const CBaseWidget* part = pending.back();
      pending.pop_back();
      if (!part->IsVisible()) continue;
      const bool own = std::any_of(Subjects.begin(), Subjects.end(), [&](const Subject& s) { return s.Widget == part; });
      if (own) continue;
      Seen.push_back(part);
      for (const CBaseWidget* child : part->GetChildren()) pending.push_back(child);
    }
  }
}

void CLayoutAudit::FindBackers() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    Subject& subject = Subjects[i];
    // A subject stands on every subject it was collected beneath.
    for (size_t a : subject.Ancestors) subject.Backers.insert(a);
    const PixelBox& box = subject.Extent;
    const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
    const long area = static_cast<long>(box.Width) * box.Height;
    // Only earlier subjects are candidates, and never texts.
    for (size_t j = 0; j < i; ++j) {
      const Subject& under = Subjects[j];
      if (under.Type == Kind::Text || subject.Backers.count(j) != 0) continue;
      const PixelBox& other = under.Extent;
      // The earlier subject's extent must contain the middle of this one's extent.
      const bool holds = midX >= other.Left && midX < other.Right() && midY >= other.Top && midY < other.Bottom();
      const long otherArea = static_cast<long>(other.Width) * other.Height;
      // A text stands on what is larger than its box; a picture or a control also on a picture
      // of its own size drawn before it (a tile's face on its bone).
      const bool larger = subject.Type == Kind::Text ? otherArea > area : otherArea >= area;
      if (holds && larger) subject.Backers.insert(j);
    }
    // Every backer has a lower index and so already holds its full set of backers, which makes
    // this single merge a complete transitive closure.
    std::set<size_t> more;
    for (size_t b : subject.Backers) more.insert(Subjects[b].Backers.begin(), Subjects[b].Backers.end());
    subject.Backers.insert(more.begin(), more.end());
  }
}

CLayoutAudit::FrameRole CLayoutAudit::RoleOf(size_t index) const {
  // Only a button belongs on the frame: a box, a slider, a field or a list there is misplaced.
  if (Subjects[index].Type != Kind::Control || !IsButton(Subjects[index].Widget)) return FrameRole::None;
  // Which bands of the frame an extent reaches into: left, top, right, bottom.
  const PixelBox inner = Grow(RootBox, -kFrameBand);
  auto bands = [&](const PixelBox& e) {
    return std::array<bool, 4>{
        e.Left<inner.Left, e.Top<inner.Top, e.Right()> inner.Right(), e.Bottom()> inner.Bottom()};
  };
  const PixelBox& own = Subjects[index].Extent;
  const auto [left, top, right, bottom] = bands(own);
  const int middleX = RootBox.Left + RootBox.Width / 2;
  // A close or back button in a top corner.
  if (top && (left || right) && !bottom) return FrameRole::Corner;
  // Any other position touching the top band, and an extent in no band, has no frame role.
  if (top || (!left && !right && !bottom)) return FrameRole::None;
  // A page arrow: one of a pair on the two sides, each the other's mirror image.
  if ((left || right) && !bottom)
    for (size_t j = 0; j < Subjects.size(); ++j) {
      const PixelBox& other = Subjects[j].Extent;
      const auto [otherLeft, otherTop, otherRight, otherBottom] = bands(other);
      // The partner must reach the opposite side band at the same top and height, and be set as
      // far from its side as this one is from its own, each within kCentred.
      if (j != index && Subjects[j].Type == Kind::Control && IsButton(Subjects[j].Widget) && (left ? otherRight : otherLeft) &&
          std::abs(other.Top - own.Top) <= kCentred && std::abs(other.Height - own.Height) <= kCentred &&
          std::abs((own.Left - RootBox.Left) - (RootBox.Right() - other.Right())) <= kCentred)
        return FrameRole::Side;
    }
  // A round action button set alone on the lower edge, at its middle.
  if (bottom && !left && !right && std::abs(own.Left + own.Width / 2 - middleX) <= kCentred &&
      std::abs(own.Width - own.Height) <= kCentred) {
    for (size_t j = 0; j < Subjects.size(); ++j)
      if (j != index && Subjects[j].Type == Kind::Control && bands(Subjects[j].Extent)[3]) return FrameRole::None;
    return FrameRole::LowerEdge;
  }
  return FrameRole::None;
}

bool CLayoutAudit::InsideWhatItStandsOn(size_t index, int x, int y) const {
  const Subject& subject = Subjects[index];
  bool inside = false;
  // Backers are visited in ascending index, so the first one whose rim holds the point settles a
  // false result.
  for (size_t b : subject.Backers) {
    const Subject& backer = Subjects[b];
    const bool part = std::find(subject.Ancestors.begin(), subject.Ancestors.end(), b) != subject.Ancestors.end();
    // A piece laid out inside a picture is that picture's design (a star on its level, a lock on
    // its tile), its rim included.
    if (part && backer.Area.Has(x, y)) return true;
    if (backer.Core.Has(x, y))
      inside = true;
    else if (backer.Ink.Has(x, y))
      return false;  // on the rim of what it stands on
  }
  // True only if some backer's core held the point and no earlier backer's rim did.
  return inside;
}

// ---- measuring

PixelBox CLayoutAudit::RegionOf(size_t index) const {
  // The extent is grown by the text clearance and a line's half width so a read sees the lines the
  // rules look for.
  return OnScreen(Grow(Subjects[index].Extent, kTextClearance + kLineHalfWidth + 1), Screen);
}

std::set<size_t> CLayoutAudit::Needs(const Read& read) const {
  std::set<size_t> needed = Subjects[read.Index].Backers;
  // A read with the subject needs it shown too; a read beneath needs only what it stands on.
  if (read.With) needed.insert(read.Index);
  return needed;
}

bool CLayoutAudit::Fits(const Plan& plan, const Read& read) const {
  // Nothing the plan shows that the read does not need reaches its region...
  const std::set<size_t> needed = Needs(read);
  const PixelBox own = RegionOf(read.Index);
  for (size_t shown : plan.Shown)
    if (needed.count(shown) == 0 && Meets(Subjects[shown].Extent, own)) return false;
  // A read beneath the subject cannot share a frame in which the subject itself is shown.
  if (!read.With && plan.Shown.count(read.Index) != 0) return false;
  // ...and nothing it adds reaches the region of a read already planned.
  for (const Read& other : plan.Reads) {
    const std::set<size_t> otherNeeded = Needs(other);
    const PixelBox otherRegion = RegionOf(other.Index);
    for (size_t add : needed)
      if (plan.Shown.count(add) == 0 && otherNeeded.count(add) == 0 && Meets(Subjects[add].Extent, otherRegion))
        return false;
  }
  return true;
}

std::vector<CLayoutAudit::Plan> CLayoutAudit::PlanFrames(const std::vector<size_t>& indices) const {
  std::vector<Plan> plans;
  for (size_t i : indices)
    for (bool withIt : {true, false}) {
      const Read read{i, withIt};
      // With texts far apart on one backdrop, both subjects' reads share a frame as long as
      // neither one's extent reaches the other's region.
      auto plan = std::find_if(plans.begin(), plans.end(), [&](const Plan& p) { return Fits(p, read); });
      if (plan == plans.end()) plan = plans.insert(plans.end(), Plan());
      const std::set<size_t> needed = Needs(read);
      plan->Shown.insert(needed.begin(), needed.end());
      plan->Reads.push_back(read);
    }
  return plans;
}

namespace {

// While it lives, only the window's own drawing shows: what lies outside it (the scene and the
// windows beneath) is hidden, and the scenery is painted black at its own opacity, so that a faded
// cover stays unseen.
class CWindowAlone {
 public:
  CWindowAlone(CBaseWidget* root, const std::vector<CBaseWidget*>& scenery) : Scenery(scenery) {
    // At each level from the root upward, every visible sibling is hidden, which hides everything
    // outside the window's own branch.
    for (CBaseWidget* node = root; node->GetParent() != nullptr; node = node->GetParent())
      for (CBaseWidget* sibling : node->GetParent()->GetChildren())
        if (sibling != node && sibling->IsVisible()) Outside.push_back(sibling);
    for (CBaseWidget* widget : Outside) widget->SetVisible(false);
    for (CBaseWidget* picture : Scenery) {
      Colors.push_back(picture->GetOwnColor());
      // Keeps the alpha byte and zeroes the colour, so scenery draws black at its own opacity.
      picture->SetColor(ZEP::Color(picture->GetOwnColor().Value & 0xFF000000u));
    }
  }
  ~CWindowAlone() {
    // Restores the colours and visibility recorded by the constructor; the scenery vector is held
    // by reference and must outlive this object.
    for (size_t k = 0; k < Scenery.size(); ++k) Scenery[k]->SetColor(Colors[k]);
    for (CBaseWidget* widget : Outside) widget->SetVisible(true);
  }
  // Copying is deleted so that the restoring destructor runs only once.
  CWindowAlone(const CWindowAlone&) = delete;
  CWindowAlone& operator=(const CWindowAlone&) = delete;

 private:
  const std::vector<CBaseWidget*>& Scenery;
  std::vector<CBaseWidget*> Outside;
  std::vector<ZEP::Color> Colors;
};

PixelPatch Crop(const PixelPatch& frame, const PixelBox& box) {
  PixelPatch patch;
  patch.Box = box;
  patch.Pixels.reserve(static_cast<size_t>(box.Width) * box.Height);
  for (int y = box.Top; y < box.Bottom(); ++y)
    for (int x = box.Left; x < box.Right(); ++x) patch.Pixels.push_back(frame.At(x, y));
  return patch;
}

}  // namespace

void CLayoutAudit::DrawReads(const std::vector<size_t>& indices, std::vector<PixelPatch>& with,
                             std::vector<PixelPatch>& beneath) {
  // The pixels a read keeps: the subject's region and around it the reach of the line test.
  auto readable = [this](size_t i) {
    const PixelBox region = RegionOf(i);
    // Grown by a line's half width so a line test at the region's edge can look past it.
    return region.Width == 0 ? region : Grow(region, kLineHalfWidth);
  };
  const std::vector<Plan> plans = PlanFrames(indices);
  with.assign(Subjects.size(), PixelPatch());
  beneath.assign(Subjects.size(), PixelPatch());
  const CWindowAlone alone(Root, Scenery);
  for (const Plan& plan : plans) {
    // Each plan shows exactly its chosen subjects; widgets that are not subjects keep their
    // visibility.
    for (size_t i = 0; i < Subjects.size(); ++i) Subjects[i].Widget->SetVisible(plan.Shown.count(i) != 0);
    // One read of the box around all that the plan reads.
    PixelBox area;
    for (const Read& read : plan.Reads) area = Union(area, readable(read.Index));
    const PixelPatch frame = Draw(area);
    ++Frames;
    // Each read is cut from the one drawn frame into the with or beneath slot of its subject.
    for (const Read& read : plan.Reads) (read.With ? with : beneath)[read.Index] = Crop(frame, readable(read.Index));
  }
  // Collect takes in only visible widgets, so showing every subject again restores the tree; the
  // window's surroundings come back when `alone` is destroyed after this line.
  for (Subject& subject : Subjects) subject.Widget->SetVisible(true);
}

PixelMask CLayoutAudit::InkOf(size_t index, const PixelPatch& with, const PixelPatch& beneath) const {
  PixelMask ink;
  ink.Box = RegionOf(index);
  ink.Bits.assign(static_cast<size_t>(ink.Box.Width) * ink.Box.Height, 0);
  for (int y = ink.Box.Top; y < ink.Box.Bottom(); ++y)
    for (int x = ink.Box.Left; x < ink.Box.Right(); ++x)
      if (Differs(with.At(x, y), beneath.At(x, y))) ink.Set(x, y);
  return ink;
}

double CLayoutAudit::ContrastOf(const PixelMask& ink, const PixelPatch& with, const PixelPatch& beneath) const {
  // The text's own colour is that of its strongest ink: the cores of its strokes, not their
  // anti-aliased edges.
  std::vector<std::pair<double, uint32_t>> pixels;
  for (int y = ink.Box.Top; y < ink.Box.Bottom(); ++y)
    for (int x = ink.Box.Left; x < ink.Box.Right(); ++x)
      if (ink.Has(x, y)) pixels.emplace_back(ContrastRatio(with.At(x, y), beneath.At(x, y)), with.At(x, y));
  if (pixels.empty()) return kLegibleRatio;  // a text that shows nothing fails as such
  const auto share = [&](double fraction) {
    // Picks the pixel at a given fraction of the sorted order; with 101 pixels and a fraction of
    // 0.75 that is index 75.
    return pixels.begin() + static_cast<long>(static_cast<double>(pixels.size() - 1) * fraction);
  };
  // The fill is the ink pixel whose contrast with what lies beneath stands at the kStrokeShare
  // quantile from the top.
  std::nth_element(pixels.begin(), share(1.0 - kStrokeShare), pixels.end());
  const uint32_t fill = share(1.0 - kStrokeShare)->second;
  // It reads against what lies beneath it, over the middle of that...
  std::vector<double> ratios;
  for (int y = ink.Box.Top; y < ink.Box.Bottom(); ++y)
    for (int x = ink.Box.Left; x < ink.Box.Right(); ++x)
      if (ink.Has(x, y)) ratios.push_back(ContrastRatio(fill, beneath.At(x, y)));
  // The median contrast of the fill against every pixel beneath the ink.
  const auto middle = ratios.begin() + static_cast<long>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  // ...or against an outline of its own: the ink that stands apart from its colour most.
  for (auto& [ratio, colour] : pixels) ratio = ContrastRatio(fill, colour);
  std::nth_element(pixels.begin(), share(1.0 - kStrokeShare), pixels.end());
  // The better of the two readings is kept, so an outlined text passes on a backdrop of its own
  // colour.
  return std::max(*middle, share(1.0 - kStrokeShare)->first);
}

void CLayoutAudit::MeasureInk() {
  std::vector<size_t> all(Subjects.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  std::vector<PixelPatch> with;
  // Beneath is kept as a member because the line rules read it later.
  DrawReads(all, with, Beneath);
  for (size_t i = 0; i < Subjects.size(); ++i) {
    Subject& subject = Subjects[i];
    subject.Ink = InkOf(i, with[i], Beneath[i]);
    if (subject.Type == Kind::Text)
      subject.Contrasts.push_back(ContrastOf(subject.Ink, with[i], Beneath[i]));
    else {
      // A control or picture also gets its filled area and, eroded by kRimDepth, its core, which
      // the rim and backer tests use.
      subject.Area = subject.Ink.Filled();
      subject.Core = subject.Area.Eroded(kRimDepth);
    }
  }
}

void CLayoutAudit::MeasureStates() {
  // The captions of the controls that answer the pointer, each with its control.
  std::vector<std::pair<size_t, size_t>> captions;
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (Subjects[i].Type != Kind::Text || Subjects[i].Ink.Empty()) continue;
    // A caption is paired with its first ancestor that is an enabled control with a current
    // picture.
    for (size_t a : Subjects[i].Ancestors)
      if (Subjects[a].Type == Kind::Control && !Subjects[a].Widget->IsDisabled() &&
          CurrentPicture(Subjects[a].Widget) != nullptr) {
        captions.emplace_back(i, a);
        break;
      }
  }
  if (captions.empty()) return;
  // The hover state must come first: its read fills index 1 and the pressed read index 2, and a
  // caption skipped on hover has index 1 filled with kLegibleRatio.
  MeasureState(captions, false);
  MeasureState(captions, true);
}

void CLayoutAudit::MeasureState(const std::vector<std::pair<size_t, size_t>>& captions, bool pressed) {
  // Each control shows the state's picture (a link shows the state's text in its caption's place)
  // while its captions are read.
  std::vector<std::pair<CBaseWidget*, CBaseWidget*>> swapped;  // shown now, shown before
  std::vector<std::pair<size_t, CBaseWidget*>> standIns;       // caption, its own widget
  std::set<size_t> changed;
  for (const auto& [caption, control] : captions) {
    CBaseWidget* current = CurrentPicture(Subjects[control].Widget);
    CBaseWidget* state = StatePicture(Subjects[control].Widget, pressed);
    if (state == nullptr || state == current) continue;
    // A link's current picture is a text, so the caption's subject is swapped for the state's text
    // while it is read.
    if (IsText(current)) {
      standIns.emplace_back(caption, Subjects[caption].Widget);
      Subjects[caption].Widget = state;
    }
    // A control with several captions is swapped only once.
    if (changed.insert(control).second) {
      current->SetVisible(false);
      state->SetVisible(true);
      swapped.emplace_back(state, current);
    }
  }
  std::vector<size_t> read;
  for (const auto& [caption, control] : captions)
    if (changed.count(control) != 0) read.push_back(caption);
  if (!read.empty()) {
    std::vector<PixelPatch> with, beneath;
    DrawReads(read, with, beneath);
    for (size_t i : read) {
      const PixelMask ink = InkOf(i, with[i], beneath[i]);
      Subjects[i].Contrasts.resize(pressed ? 3 : 2, kLegibleRatio);
      // A state that shows no ink gets a ratio of 1, the lowest possible, so it fails as
      // illegible.
      Subjects[i].Contrasts.back() = ink.Empty() ? 1.0 : ContrastOf(ink, with[i], beneath[i]);
    }
  }
  // Every control is put back to its current picture, and every caption subject to its own widget,
  // after the reads.
  for (const auto& [state, current] : swapped) {
    state->SetVisible(false);
    current->SetVisible(true);
  }
  for (const auto& [caption, widget] : standIns) Subjects[caption].Widget = widget;
}

std::string CLayoutAudit::Describe(size_t index) const {
  const Subject& subject = Subjects[index];
  // The subject's kind is put before the widget's description.
  const char* kind = subject.Type == Kind::Text ? "text " : subject.Type == Kind::Control ? "control " : "picture ";
  return kind + DescribeWidget(subject.Widget);
}

}  // namespace zeptest
