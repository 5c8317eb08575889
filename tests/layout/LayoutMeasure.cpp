#include "layout/LayoutAudit.h"
#include "layout/LayoutWidgets.h"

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

#include "ZEP/Application.h"
#include "ZEP/Font.h"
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
#include "ZEP/ui/VideoWidget.h"
#include "ZEP/ui/WindowWidget.h"
#include "support/PngPicture.h"
#include "nonograms/NonogramsNumbers.h"
#include "support/QuadBounds.h"
#include "../../tools/nonograms/ColourDistance.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;
namespace ui = ZEP::veldra::ui;

// ---- pixel sets and boxes

bool PixelMask::Empty() const { return std::find(Bits.begin(), Bits.end(), 1) == Bits.end(); }

bool PixelMask::Has(int x, int y) const {
  if (x < Box.Left || y < Box.Top || x >= Box.Right() || y >= Box.Bottom()) return false;
  return Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] != 0;
}

void PixelMask::Set(int x, int y) { Bits[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)] = 1; }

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
  std::fill(outside.Bits.begin(), outside.Bits.end(), 0);
  std::vector<std::pair<int, int>> pending;
  auto reach = [&](int x, int y) {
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
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    reach(x + 1, y);
    reach(x - 1, y);
    reach(x, y + 1);
    reach(x, y - 1);
  }
  PixelMask filled = *this;
  for (size_t k = 0; k < filled.Bits.size(); ++k) filled.Bits[k] = outside.Bits[k] ? 0 : 1;
  return filled;
}

PixelMask PixelMask::Eroded(int by) const {
  // A square neighbourhood taken as rows then columns: a pixel stays when the run of set pixels
  // through it reaches `by` each way.
  PixelMask across = *this, result = *this;
  for (int y = Box.Top; y < Box.Bottom(); ++y)
    for (int x = Box.Left; x < Box.Right(); ++x) {
      bool all = true;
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
  if (box.Width == 0 || box.Width + 2 * by <= 0 || box.Height + 2 * by <= 0) return PixelBox();
  return PixelBox{box.Left - by, box.Top - by, box.Width + 2 * by, box.Height + 2 * by};
}

bool Meets(const PixelBox& a, const PixelBox& b) {
  return a.Width > 0 && b.Width > 0 && a.Left < b.Right() && b.Left < a.Right() && a.Top < b.Bottom() &&
         b.Top < a.Bottom();
}

bool Holds(const PixelBox& outer, const PixelBox& inner) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right() <= outer.Right() &&
         inner.Bottom() <= outer.Bottom();
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  if (a.Width == 0) return b;
  if (b.Width == 0) return a;
  const int x0 = std::min(a.Left, b.Left), y0 = std::min(a.Top, b.Top);
  return PixelBox{x0, y0, std::max(a.Right(), b.Right()) - x0, std::max(a.Bottom(), b.Bottom()) - y0};
}

PixelBox OnScreen(const PixelBox& box, const PixelBox& screen) {
  const int x0 = std::max(box.Left, screen.Left + kLineHalfWidth);
  const int y0 = std::max(box.Top, screen.Top + kLineHalfWidth);
  const int x1 = std::min(box.Right(), screen.Right() - kLineHalfWidth);
  const int y1 = std::min(box.Bottom(), screen.Bottom() - kLineHalfWidth);
  if (x1 <= x0 || y1 <= y0) return PixelBox();
  return PixelBox{x0, y0, x1 - x0, y1 - y0};
}

// ---- the kinds of widget, and the pixel tests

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

bool Shows(const CBaseWidget* widget) { return widget->IsVisible() && widget->GetColor().GetA() != 0; }

bool Differs(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > kInkContrast)
      return true;
  return false;
}

// The gap between two boxes: zero where they meet.
double Gap(const PixelBox& a, const PixelBox& b) {
  const int dx = std::max({0, b.Left - a.Right(), a.Left - b.Right()});
  const int dy = std::max({0, b.Top - a.Bottom(), a.Top - b.Bottom()});
  return std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
}

bool Touch(const PixelMask& a, const PixelMask& b, int reach) {
  const PixelBox ab = a.Ink(), bb = b.Ink();
  if (!Meets(Grow(ab, reach + 1), bb)) return false;
  for (int y = bb.Top; y < bb.Bottom(); ++y)
    for (int x = bb.Left; x < bb.Right(); ++x)
      if (b.Has(x, y) && a.Near(x, y, reach)) return true;
  return false;
}

std::string DescribeWidget(const CBaseWidget* widget) {
  std::string name = widget->GetName().empty() ? "(unnamed)" : widget->GetName();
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

// Whether the widget or a visible part of it draws a picture (not only texts).
bool DrawsAPicture(const CBaseWidget* widget) {
  if (!widget->IsVisible()) return false;
  if (IsPicture(widget)) return true;
  if (IsText(widget)) return false;
  return std::any_of(widget->GetChildren().begin(), widget->GetChildren().end(),
                     [](const CBaseWidget* child) { return DrawsAPicture(child); });
}

// The buttons shown under the root, but for those of the window left out (the one above).
std::vector<CBaseWidget*> ShownButtons(CBaseWidget* root, const CBaseWidget* leftOut) {
  std::vector<CBaseWidget*> buttons;
  std::vector<CBaseWidget*> pending{root};
  while (!pending.empty()) {
    CBaseWidget* widget = pending.back();
    pending.pop_back();
    if (widget == leftOut || !Shows(widget)) continue;
    if (widget != root && IsButton(widget)) {
      buttons.push_back(widget);
      continue;
    }
    if (IsText(widget)) continue;
    for (CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
  return buttons;
}


// The box of those quads, not grown; empty when it draws none.
PixelBox QuadsOf(const CBaseWidget* widget) {
  const QuadBounds bounds = QuadBounds::OfParts(widget);
  if (bounds.Empty()) return PixelBox();
  const int x0 = static_cast<int>(std::floor(bounds.Left)), y0 = static_cast<int>(std::floor(bounds.Top));
  return PixelBox{x0, y0, std::max(1, static_cast<int>(std::ceil(bounds.Right)) - x0),
                  std::max(1, static_cast<int>(std::ceil(bounds.Bottom)) - y0)};
}

namespace {

// The relative luminance of a colour, as accessibility guidance defines it.
double Luminance(uint32_t pixel) {
  auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((pixel >> 16) & 0xFF) + 0.7152 * linear((pixel >> 8) & 0xFF) + 0.0722 * linear(pixel & 0xFF);
}

double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ClassName(const CBaseWidget* widget) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*widget).name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : typeid(*widget).name();
}

// The picture a button or a box shows in a state it takes under the pointer, or null.
CBaseWidget* StatePicture(CBaseWidget* control, bool pressed) {
  if (auto* button = dynamic_cast<ui::CButtonWidget*>(control))
    return pressed ? button->GetClicked() : button->GetOver();
  // A ticked box shows its ticked picture's over form under the pointer.
  if (auto* box = dynamic_cast<ui::CCheckboxWidget*>(control))
    return pressed ? box->GetClicked() : box->IsChecked() ? box->GetClickedOver() : box->GetOver();
  // A slider's knob is a button of its own.
  if (auto* slider = dynamic_cast<ui::CSliderWidget*>(control); slider != nullptr && slider->GetKnob() != nullptr)
    return StatePicture(slider->GetKnob(), pressed);
  if (auto* link = dynamic_cast<ui::CTextButtonWidget*>(control)) return pressed ? link->GetClicked() : link->GetOver();
  return nullptr;
}

CBaseWidget* CurrentPicture(CBaseWidget* control) {
  if (auto* button = dynamic_cast<ui::CButtonWidget*>(control)) return button->GetCurrent();
  if (auto* box = dynamic_cast<ui::CCheckboxWidget*>(control)) return box->GetCurrent();
  if (auto* link = dynamic_cast<ui::CTextButtonWidget*>(control)) return link->GetCurrent();
  if (auto* slider = dynamic_cast<ui::CSliderWidget*>(control); slider != nullptr && slider->GetKnob() != nullptr)
    return CurrentPicture(slider->GetKnob());
  return nullptr;
}

// A picture that animates itself: a sprite animation shows its frames through a picture of its
// own, and a clip moves its parts by key frames as it draws them.
bool IsAnimation(const CBaseWidget* widget) {
  return dynamic_cast<const ui::CSpriteAnimationWidget*>(widget) != nullptr ||
         dynamic_cast<const ui::CClipWidget*>(widget) != nullptr;
}

// Transparent only because what it lies in is faded out (a window not yet shown): a control or a
// picture transparent of its own colour is faded in by code when it is wanted, and the coverage of
// pieces asks that some view shows it.
bool FadedOut(const CBaseWidget* widget) {
  return widget->GetColor().GetA() == 0 && widget->GetOwnColor().GetA() != 0;
}

// The colour of a font's letters before the text's tint multiplies it: the commonest colour of
// the wholly opaque pixels of its glyph picture (its outline and shadow are drawn translucent or
// thinner). False, with why in *why, when the picture cannot be read: the audit then knows no fill
// to measure, and says so as a fault rather than assume one.
bool LetterColour(const ZEP::CFont* font, uint32_t* colour, std::string* why) {
  struct Letters {
    bool Read;
    uint32_t Colour;
  };
  static std::map<std::string, Letters> known;
  if (font == nullptr) {
    *why = "has no font";
    return false;
  }
  const std::string path = (ZEP::g_Application != nullptr ? ZEP::g_Application->Environment.ResourcesPath : std::string()) +
                           font->TexturePath;
  auto found = known.find(path);
  if (found == known.end()) {
    const PngPicture picture = ReadPng(path);
    const std::vector<uint8_t>& pixels = picture.Rgba;
    std::map<uint32_t, int> counts;
    for (size_t k = 0; picture.Read && k + 3 < pixels.size(); k += 4)
      if (pixels[k + 3] == 255) ++counts[(uint32_t(pixels[k]) << 16) | (uint32_t(pixels[k + 1]) << 8) | pixels[k + 2]];
    Letters letters{!counts.empty(), 0};
    if (letters.Read)
      letters.Colour =
          std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    found = known.emplace(path, letters).first;
  }
  if (!found->second.Read) {
    *why = "has letters whose colour is unknown: its font's picture " + path + " cannot be read";
    return false;
  }
  *colour = found->second.Colour;
  return true;
}

// A colour drawn at an alpha (0 to 255) over another, channel by channel.
uint32_t Over(uint32_t top, int alpha, uint32_t below) {
  uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const int t = (top >> shift) & 0xFF, b = (below >> shift) & 0xFF;
    out |= static_cast<uint32_t>((t * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

// A colour times a tint, channel by channel.
uint32_t Tinted(uint32_t colour, const ZEP::Color& tint) {
  const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  return (static_cast<uint32_t>((r * tint.GetR() + 127) / 255) << 16) |
         (static_cast<uint32_t>((g * tint.GetG() + 127) / 255) << 8) | static_cast<uint32_t>((b * tint.GetB() + 127) / 255);
}

}  // namespace


// ---- the audit

CLayoutAudit::CLayoutAudit(CBaseWidget* root, CBaseWidget* screen, const PixelBox& screenBox, DrawScreen draw,
                           const CBaseWidget* rolling)
    : Screen(screenBox), Root(root), Rolling(rolling), Draw(std::move(draw)) {
  // Quads as the next frame draws them (a scrolling column moves its lines between frames).
  screen->UpdateTransform();
  FindScenery(screen);
  const ZEP::Vector size = root->GetSize();
  ArtWidth = size.x > 0 ? size.x : static_cast<float>(Screen.Width);
  ArtHeight = size.y > 0 ? size.y : static_cast<float>(Screen.Height);
  RootBox = Screen;
  QuadBounds bounds;
  bounds.Add(root);
  if (size.x > 0 && size.y > 0 && !bounds.Empty())
    RootBox = PixelBox{static_cast<int>(std::lround(bounds.Left)), static_cast<int>(std::lround(bounds.Top)),
                       static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y))};
  for (CBaseWidget* child : root->GetChildren()) Collect(child, {}, false);
  // The clue digits of the nonograms clue numbers on the screen (each laid on its panel), and any
  // text the clue numbers hold themselves.
  std::set<const CBaseWidget*> clues;
  std::vector<const CBaseWidget*> pending{screen};
  while (!pending.empty()) {
    const CBaseWidget* widget = pending.back();
    pending.pop_back();
    if (const auto* numbers = dynamic_cast<const CNonogramsNumbers*>(widget))
      for (const auto* lines : {&numbers->GetColumnClues(), &numbers->GetRowClues()})
        for (const std::vector<ClueGroup>& line : *lines)
          for (const ClueGroup& group : line) clues.insert(group.Label);
    for (const CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
  for (Subject& subject : Subjects) {
    subject.Extent = ExtentOf(subject.Widget);
    subject.Quad = QuadsOf(subject.Widget);
    // A clip's parts take their places only as they are drawn: their quads say nothing of where
    // it draws, so it is read over the whole screen.
    if (dynamic_cast<const ui::CClipWidget*>(subject.Widget) != nullptr) subject.Extent = subject.Quad = Screen;
    if (subject.Type != Kind::Text) continue;
    const CBaseWidget* parent = subject.Widget->GetParent();
    subject.Clue = clues.count(subject.Widget) != 0 ||
                   (parent != nullptr && dynamic_cast<const CNonogramsNumbers*>(parent) != nullptr);
    // A finished clue is dimmed; a control's text is inactive while its control is disabled.
    subject.Inactive = subject.Clue && subject.Widget->GetOwnColor().GetA() <= CNonogramsNumbers::kDimmedAlpha;
    for (size_t a : subject.Ancestors)
      if (Subjects[a].Type == Kind::Control && Subjects[a].Widget->IsDisabled()) subject.Inactive = true;
    if (subject.Widget->IsDisabled()) subject.Inactive = true;
  }
  for (size_t i = 0; i < Subjects.size(); ++i) Subjects[i].Role = RoleOf(i);
  FindBackers();
}

std::vector<std::string> CLayoutAudit::Run(const std::string& view) {
  CurrentView = view;
  Found.clear();
  Standing.clear();
  Seen.clear();
  State.clear();
  PassList.clear();
  // What the sorting of the tree let pass, known before the view was named.
  if (Listing)
    for (const std::string& pass : Sorted) PassList.push_back(view + ": " + pass);
  if (Subjects.empty()) return Found;
  std::vector<size_t> all(Subjects.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  Measure(all);
  NoteSeen();
  if (const char* trace = getenv("ZEP_AUDIT_DUMP"); trace != nullptr && view.find(trace) != std::string::npos)
    for (size_t i = 0; i < Subjects.size(); ++i) {
      std::string backers;
      for (size_t b : Subjects[i].Backers) backers += " " + std::to_string(b);
      static const char* const kRoles[] = {"", " (corner)", " (side)", " (lower edge)"};
      char contrast[48] = "";
      if (Subjects[i].Type == Kind::Text) snprintf(contrast, sizeof contrast, ", contrast %.2f", Subjects[i].Contrast);
      fprintf(stderr, "%zu %s quad %s ink %s on%s%s%s\n", i, Describe(i).c_str(), zeptest::Describe(Subjects[i].Quad).c_str(),
              zeptest::Describe(Subjects[i].Ink.Ink()).c_str(),
              backers.c_str(), kRoles[static_cast<int>(Subjects[i].Role)], contrast);
    }
  RunRules();
  AuditStates();
  return Found;
}

void CLayoutAudit::RunRules() {
  for (const LayoutRule& rule : LayoutRules())
    if (rule.Check != nullptr) rule.Check(*this, rule);
}

void CLayoutAudit::Fault(const LayoutRule& rule, const std::string& text) {
  const std::string fault = std::string(rule.Name) + ": " + text;
  // A state's pass reports what the screen as it stands does not already show.
  if (State.empty())
    Standing.insert(fault);
  else if (Standing.count(fault) != 0)
    return;
  const std::string line = CurrentView + ": " + fault + (State.empty() ? "" : " (" + State + ")");
  if (std::find(Found.begin(), Found.end(), line) == Found.end()) Found.push_back(line);
}

void CLayoutAudit::ListPass(const LayoutExemption& exemption, const char* rule, const std::string& what) const {
  const std::string pass = std::string(exemption.Name) + " lets pass " + rule + ": " + what;
  // While the tree is sorted the view has no name yet: Run names it.
  if (CurrentView.empty()) {
    Sorted.push_back(pass);
    return;
  }
  const std::string line = CurrentView + ": " + pass + (State.empty() ? "" : " (" + State + ")");
  if (std::find(PassList.begin(), PassList.end(), line) == PassList.end()) PassList.push_back(line);
}

double CLayoutAudit::ContrastOf(const CBaseWidget* text) const {
  for (const Subject& subject : Subjects)
    if (subject.Widget == text && subject.Type == Kind::Text) return subject.Contrast;
  return std::nan("");
}

std::string CLayoutAudit::Unsettled(const CBaseWidget* screen, const CBaseWidget* root) {
  std::string moving;
  auto note = [&moving](const CBaseWidget* window, const char* what) {
    moving += (moving.empty() ? "" : ", ") + ClassName(window) + what;
  };
  auto open = [](const ui::CWindowWidget* window) {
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
  const bool isText = IsText(widget);
  const QuadBounds bounds = QuadBounds::OfParts(widget);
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
  if (!widget->IsVisible()) return;
  LayoutSpare spare;
  spare.Widget = widget;
  const auto named = [widget] { return DescribeWidget(widget); };
  static const LayoutExemption& rollsThrough = Exemption("RollsThrough");
  static const LayoutExemption& particles = Exemption("ParticlesComeAndGo");
  static const LayoutExemption& filledByCode = Exemption("FilledByCode");
  if (Exempts(rollsThrough, spare, "InsideTheScreen", named)) return;
  if (Exempts(particles, spare, "every rule", named)) return;
  auto add = [&](Kind type) {
    Subject subject;
    subject.Widget = widget;
    subject.Type = type;
    subject.Ancestors = ancestors;
    Subjects.push_back(subject);
  };
  if (IsText(widget)) {
    // A text faded out with what it lies in is not shown; one transparent of its own colour is.
    if (!Exempts(filledByCode, spare, "TextsShowInk", named) && !FadedOut(widget)) add(Kind::Text);
    return;
  }
  bool subject = false;
  if (!insideControl && IsControl(widget) && Shows(widget)) {
    add(Kind::Control);
    subject = true;
    insideControl = true;
  } else if (!insideControl && IsPicture(widget) && !IsArt(widget) && Shows(widget)) {
    add(Kind::Picture);
    subject = true;
  }
  if (subject) ancestors.push_back(Subjects.size() - 1);
  // An animation's frame picture and a clip's parts are its own drawing, not pieces laid on it.
  if (subject && IsAnimation(widget)) return;
  const auto* image = dynamic_cast<const ui::CImageWidget*>(widget);
  const CBaseWidget* pieces = image != nullptr ? image->GetNineSliceHolder() : nullptr;
  for (CBaseWidget* child : widget->GetChildren())
    if (child != pieces) Collect(child, ancestors, insideControl);
}

bool CLayoutAudit::IsArt(const CBaseWidget* widget) const {
  const PixelBox box = ExtentOf(widget);
  return box.Width >= ArtWidth * kArtShare && box.Height >= ArtHeight * kArtShare;
}

void CLayoutAudit::FindBackers() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    Subject& subject = Subjects[i];
    for (size_t a : subject.Ancestors) subject.Backers.insert(a);
    const PixelBox& box = subject.Extent;
    const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
    const long area = static_cast<long>(box.Width) * box.Height;
    for (size_t j = 0; j < i; ++j) {
      const Subject& under = Subjects[j];
      if (under.Type == Kind::Text || subject.Backers.count(j) != 0) continue;
      const PixelBox& other = under.Extent;
      const bool holds = midX >= other.Left && midX < other.Right() && midY >= other.Top && midY < other.Bottom();
      const long otherArea = static_cast<long>(other.Width) * other.Height;
      // A text stands on what is larger than its box; a picture or a control also on a picture
      // of its own size drawn before it (a tile's face on its bone).
      const bool larger = subject.Type == Kind::Text ? otherArea > area : otherArea >= area;
      if (holds && larger) subject.Backers.insert(j);
    }
    std::set<size_t> more;
    for (size_t b : subject.Backers) more.insert(Subjects[b].Backers.begin(), Subjects[b].Backers.end());
    subject.Backers.insert(more.begin(), more.end());
  }
}

bool CLayoutAudit::LiesOn(size_t text, size_t under) const {
  if (!SitsOn(text, under)) return false;
  const std::vector<size_t>& above = Subjects[text].Ancestors;
  if (std::find(above.begin(), above.end(), under) != above.end()) return true;
  // Drawn over it but laid out beside it: a caption whose box reaches over its button's margin.
  const PixelBox ink = Subjects[text].Ink.Ink(), face = Subjects[under].Ink.Ink();
  const int midX = ink.Left + ink.Width / 2, midY = ink.Top + ink.Height / 2;
  return midX >= face.Left && midX < face.Right() && midY >= face.Top && midY < face.Bottom();
}

std::array<bool, 4> CLayoutAudit::BandsOf(size_t index) const {
  // A side counts when the button's own quad (not its extent, grown for glyphs) has its centre in
  // that band, or lies across the inner frame line by kRoleShare of its size: a button that the
  // layout plainly sets on the frame, never one that grazes its line.
  const PixelBox inner = Grow(RootBox, -kFrameBand);
  const PixelBox& q = Subjects[index].Quad;
  if (q.Width == 0) return {false, false, false, false};
  const float midX = q.Left + q.Width * 0.5f, midY = q.Top + q.Height * 0.5f;
  const float shareX = kRoleShare * q.Width, shareY = kRoleShare * q.Height;
  return {midX < inner.Left || inner.Left - q.Left >= shareX, midY < inner.Top || inner.Top - q.Top >= shareY,
          midX > inner.Right() || q.Right() - inner.Right() >= shareX,
          midY > inner.Bottom() || q.Bottom() - inner.Bottom() >= shareY};
}

CLayoutAudit::FrameRole CLayoutAudit::RoleOf(size_t index) const {
  // Only a window has a frame, and only a button belongs on it: a box, a slider, a field or a
  // list there is misplaced.
  if (dynamic_cast<const ui::CWindowWidget*>(Root) == nullptr) return FrameRole::None;
  if (Subjects[index].Type != Kind::Control || !IsButton(Subjects[index].Widget)) return FrameRole::None;
  const auto [left, top, right, bottom] = BandsOf(index);
  const PixelBox& own = Subjects[index].Quad;
  const int middleX = RootBox.Left + RootBox.Width / 2;
  // A round close or back button in a top corner (a wide button of a row there is misplaced).
  if (top && (left || right) && !bottom)
    return std::abs(own.Width - own.Height) <= kCentred ? FrameRole::Corner : FrameRole::None;
  if (top || (!left && !right && !bottom)) return FrameRole::None;
  // A page arrow: one of a pair on the two sides, each the other's mirror image.
  if ((left || right) && !bottom)
    for (size_t j = 0; j < Subjects.size(); ++j) {
      if (j == index || Subjects[j].Type != Kind::Control || !IsButton(Subjects[j].Widget)) continue;
      const PixelBox& other = Subjects[j].Quad;
      const auto otherBands = BandsOf(j);
      if ((left ? otherBands[2] : otherBands[0]) && std::abs(other.Top - own.Top) <= kCentred &&
          std::abs(other.Height - own.Height) <= kCentred &&
          std::abs((own.Left - RootBox.Left) - (RootBox.Right() - other.Right())) <= kCentred)
        return FrameRole::Side;
    }
  // A round action button set alone on the lower edge, at its middle.
  if (bottom && !left && !right && std::abs(own.Left + own.Width / 2 - middleX) <= kCentred &&
      std::abs(own.Width - own.Height) <= kCentred) {
    for (size_t j = 0; j < Subjects.size(); ++j)
      if (j != index && Subjects[j].Type == Kind::Control && BandsOf(j)[3]) return FrameRole::None;
    return FrameRole::LowerEdge;
  }
  return FrameRole::None;
}

// ---- measuring

PixelBox CLayoutAudit::RegionOf(size_t index) const {
  return OnScreen(Grow(Subjects[index].Extent, kTextClearance + kLineHalfWidth + 1), Screen);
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

double CLayoutAudit::ContrastOf(size_t index, const PixelMask& ink, const PixelPatch& with, const PixelPatch& beneath,
                                double* clueFill) {
  std::vector<std::pair<double, uint32_t>> under, drawn;  // pixels by their luminance
  for (int y = ink.Box.Top; y < ink.Box.Bottom(); ++y)
    for (int x = ink.Box.Left; x < ink.Box.Right(); ++x)
      if (ink.Has(x, y)) {
        under.emplace_back(Luminance(beneath.At(x, y)), beneath.At(x, y));
        drawn.emplace_back(Luminance(with.At(x, y)), with.At(x, y));
      }
  if (under.empty()) return std::nan("");  // nothing to measure: never a pass
  // The middle of what lies beneath the ink, by luminance.
  const auto middle = under.begin() + static_cast<long>(under.size() / 2);
  std::nth_element(under.begin(), middle, under.end());
  const uint32_t ground = middle->second;
  // The text's own fill: its font's letters times its colour, drawn at its opacity over that. It
  // is known from the text, not from its ink, so that a shadow or an outline never stands in for
  // it (a fill of the paper's own colour shows no ink of its own at all).
  const auto* text = static_cast<const ui::CTextWidget*>(Subjects[index].Widget);
  const ZEP::Color tint = text->GetColor();
  uint32_t letters = 0;
  if (!LetterColour(text->GetFont(), &letters, &Subjects[index].Unreadable)) return std::nan("");
  const uint32_t fill = Over(Tinted(letters, tint), tint.GetA(), ground);
  // A colour run replaces the text's colour over its letters: the faintest fill counts.
  double fillContrast = ContrastRatio(fill, ground);
  for (const auto& [at, run] : text->GetColorRuns())
    fillContrast = std::min(fillContrast, ContrastRatio(Over(Tinted(letters, run), run.GetA(), ground), ground));
  Subjects[index].FillContrast = fillContrast;
  if (!Subjects[index].Clue) return Subjects[index].FillContrast;
  // A clue reads by its outline, its font's dark rim: the ink that stands out from what lies
  // beneath it the most (all but the strongest few pixels, so that no stray pixel decides).
  if (clueFill != nullptr) *clueFill = nonotool::ColourDistance(fill, ground);
  for (auto& [apart, colour] : drawn) apart = ContrastRatio(ground, colour);
  const auto outline = drawn.begin() + static_cast<long>(static_cast<double>(drawn.size() - 1) * (1.0 - kStrokeShare));
  std::nth_element(drawn.begin(), outline, drawn.end());
  return ContrastRatio(outline->second, ground);
}

double CLayoutAudit::NeededRatio(size_t index) const {
  const auto* text = static_cast<const ui::CTextWidget*>(Subjects[index].Widget);
  const ZEP::CFont* font = text->GetFont();
  if (font == nullptr) return kLegibleRatio;
  // The font's size on the screen: its descriptor's size times the scale of the text and of
  // everything it lies in.
  double scale = 1.0;
  for (const CBaseWidget* widget = text; widget != nullptr; widget = widget->GetParent()) scale *= widget->GetScale().y;
  const double pixels = 2.0 * font->HalfSize * scale;
  return pixels < kLargeText ? kLegibleRatio : kLargeLegibleRatio;
}

void CLayoutAudit::Measure(const std::vector<size_t>& indices) {
  std::vector<PixelPatch> with, beneath;
  DrawReads(indices, with, beneath);
  if (Beneath.size() != Subjects.size()) Beneath.assign(Subjects.size(), PixelPatch());
  for (size_t i : indices) {
    Subject& subject = Subjects[i];
    Beneath[i] = std::move(beneath[i]);
    subject.Ink = InkOf(i, with[i], Beneath[i]);
    if (subject.Type == Kind::Text) {
      subject.Contrast = ContrastOf(i, subject.Ink, with[i], Beneath[i], &subject.ClueFill);
    } else {
      subject.Area = subject.Ink.Filled();
      subject.Core = subject.Area.Eroded(kRimDepth);
    }
  }
  // A text is read against a backdrop of one colour as it is drawn, not only against the black
  // it is measured on: a picture's scenery stays black, its lines counting for nothing. A
  // transparent backdrop (a cover faded out) draws nothing either way and is read no more.
  std::vector<CBaseWidget*> pictured;
  for (CBaseWidget* scenery : Scenery)
    if (const auto* image = dynamic_cast<const ui::CImageWidget*>(scenery);
        image == nullptr || !image->GetTextureName().empty() || !Shows(image))
      pictured.push_back(scenery);
  if (pictured.size() == Scenery.size()) return;
  std::vector<size_t> texts;
  for (size_t i : indices)
    if (Subjects[i].Type == Kind::Text && !Subjects[i].Clue && !Subjects[i].Ink.Empty()) texts.push_back(i);
  if (texts.empty()) return;
  DrawReads(texts, with, beneath, &pictured);
  for (size_t i : texts) {
    const double fill = Subjects[i].FillContrast;
    Subjects[i].Contrast = std::min(Subjects[i].Contrast, ContrastOf(i, Subjects[i].Ink, with[i], beneath[i], nullptr));
    Subjects[i].FillContrast = std::min(fill, Subjects[i].FillContrast);
  }
}

double CLayoutAudit::ContrastAsDrawn(size_t text) {
  std::vector<PixelPatch> with, beneath;
  DrawReads({text}, with, beneath);
  // The measure of the screen as it stood is kept.
  const double fill = Subjects[text].FillContrast;
  const double contrast = ContrastOf(text, Subjects[text].Ink, with[text], beneath[text], nullptr);
  Subjects[text].FillContrast = fill;
  return contrast;
}

void CLayoutAudit::AuditStates() {
  // The controls that answer the pointer with a picture (or a link's text) of their own, in groups
  // whose regions do not meet, so that each group takes a state together in one pass.
  auto reach = [this](size_t i) { return Grow(RegionOf(i), kTextClearance + kLineHalfWidth); };
  std::vector<std::vector<size_t>> groups;
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (Subjects[i].Type != Kind::Control || Subjects[i].Widget->IsDisabled() || Subjects[i].Ink.Empty() ||
        CurrentPicture(Subjects[i].Widget) == nullptr)
      continue;
    const PixelBox region = reach(i);
    auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<size_t>& members) {
      return std::none_of(members.begin(), members.end(), [&](size_t m) { return Meets(reach(m), region); });
    });
    if (group == groups.end()) group = groups.insert(groups.end(), std::vector<size_t>());
    group->push_back(i);
  }
  for (bool pressed : {false, true})
    for (const std::vector<size_t>& group : groups) AuditState(group, pressed);
}

void CLayoutAudit::AuditState(const std::vector<size_t>& controls, bool pressed) {
  // Each control shows the state's picture (a link shows the state's text in its caption's place).
  std::vector<std::pair<CBaseWidget*, CBaseWidget*>> swapped;  // shown now, shown before
  std::vector<std::pair<size_t, CBaseWidget*>> standIns;       // caption, its own widget
  std::vector<size_t> changed;
  for (size_t control : controls) {
    CBaseWidget* current = CurrentPicture(Subjects[control].Widget);
    CBaseWidget* state = StatePicture(Subjects[control].Widget, pressed);
    if (state == nullptr || state == current) continue;
    current->SetVisible(false);
    state->SetVisible(true);
    swapped.emplace_back(state, current);
    changed.push_back(control);
    for (size_t i = 0; i < Subjects.size(); ++i) {
      const std::vector<size_t>& above = Subjects[i].Ancestors;
      if (std::find(above.begin(), above.end(), control) == above.end()) continue;
      if (Subjects[i].Widget == current) {
        standIns.emplace_back(i, Subjects[i].Widget);
        Subjects[i].Widget = state;
      }
      changed.push_back(i);
    }
  }
  if (!changed.empty()) {
    // What the pass changes is kept to be given back.
    std::vector<Subject> kept;
    std::vector<PixelPatch> keptBeneath;
    for (size_t i : changed) {
      kept.push_back(Subjects[i]);
      keptBeneath.push_back(Beneath[i]);
      Subjects[i].Extent = ExtentOf(Subjects[i].Widget);
      Subjects[i].Quad = QuadsOf(Subjects[i].Widget);
    }
    Measure(changed);
    State = pressed ? "pressed" : "under the pointer";
    // What a state shows counts as seen.
    const std::vector<const CBaseWidget*> before = Seen;
    NoteSeen();
    for (const CBaseWidget* widget : before)
      if (std::find(Seen.begin(), Seen.end(), widget) == Seen.end()) Seen.push_back(widget);
    RunRules();
    State.clear();
    for (size_t k = 0; k < changed.size(); ++k) {
      Subjects[changed[k]] = kept[k];
      Beneath[changed[k]] = keptBeneath[k];
    }
  }
  for (const auto& [state, current] : swapped) {
    state->SetVisible(false);
    current->SetVisible(true);
  }
  for (const auto& [caption, widget] : standIns) Subjects[caption].Widget = widget;
}

std::string CLayoutAudit::Describe(size_t index) const {
  const Subject& subject = Subjects[index];
  const char* kind = subject.Type == Kind::Text ? "text " : subject.Type == Kind::Control ? "control " : "picture ";
  return kind + DescribeWidget(subject.Widget);
}

}  // namespace zeptest
