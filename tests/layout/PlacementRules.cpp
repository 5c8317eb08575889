// The placement rules of the layout audit, each a function of the registry (LayoutRegistry.cpp):
// what a layout names is found (its pictures, videos and clips), a glow rings what it marks, a
// piece stands on its container's plate, a control is neither hidden by a picture nor laid over a
// picture's drawing, a caption keeps off its box, a control's pictures of its states show, a
// frame's button keeps inside the rim and a disabled look keeps its text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Atlas.h"
#include "ZEP/FileSystem.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/TextureManager.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/VideoWidget.h"
#include "support/PngPicture.h"
#include "layout/LayoutRules.h"
#include "layout/LayoutWidgets.h"
#include "support/QuadBounds.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;
namespace ui = ZEP::veldra::ui;

namespace {

using Kind = CLayoutAudit::Kind;

const LayoutExemption& crossesByDesign = Exemption("CrossesByDesign");

// "parent/name", or "(unnamed)" for a widget without a name, for a fault's message.
std::string NameOf(const CBaseWidget* widget) {
  std::string name = widget->GetName().empty() ? "(unnamed)" : widget->GetName();
  const CBaseWidget* parent = widget->GetParent();
  if (parent != nullptr && !parent->GetName().empty()) name = parent->GetName() + "/" + name;
  return name;
}

// The box of the pixels of the mask's area that are not ink, reached from the point through such
// pixels: the hole of a ring.
PixelBox HoleAround(const PixelMask& ink, const PixelMask& area, int x, int y) {
  PixelMask seen = area;
  std::fill(seen.Bits.begin(), seen.Bits.end(), 0);
  std::vector<std::pair<int, int>> pending{{x, y}};
  seen.Set(x, y);
  int x0 = x, y0 = y, x1 = x, y1 = y;
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = px + dx, ny = py + dy;
      if (area.Has(nx, ny) && !ink.Has(nx, ny) && !seen.Has(nx, ny)) {
        seen.Set(nx, ny);
        pending.emplace_back(nx, ny);
      }
    }
  }
  return PixelBox{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The pixels of a picture file of the resources, read once a path; none when it cannot be read.
const PngPicture& PictureAt(const std::string& texture) {
  static std::map<std::string, PngPicture> known;
  auto found = known.find(texture);
  if (found == known.end()) {
    const std::string root = ZEP::g_Application != nullptr ? ZEP::g_Application->Environment.ResourcesPath : "";
    PngPicture picture = ReadPng(root + texture);
    if (!picture.Read) picture = PngPicture();
    found = known.emplace(texture, std::move(picture)).first;
  }
  return found->second;
}

// Whether a picture file holds no wholly opaque pixel (a glow, a highlight); false when it cannot
// be read.
bool WhollyTranslucent(const std::string& texture) {
  const PngPicture& picture = PictureAt(texture);
  bool translucent = picture.Width > 0;
  for (size_t k = 3; translucent && k < picture.Rgba.size(); k += 4) translucent = picture.Rgba[k] != 255;
  return translucent;
}

// The pixels of a picture as the game draws it (its part of an atlas page, or its own file) that
// are at least half opaque; none when its own colour is transparent, -1 when it cannot be read.
int OpaqueTexels(const ui::CImageWidget* image) {
  if (image->GetOwnColor().GetA() == 0) return 0;
  const ZEP::AtlasImage* frame = image->GetAtlasFrame();
  const PngPicture& picture = PictureAt(frame != nullptr ? frame->TexturePath : image->GetTextureName());
  if (picture.Width == 0) return -1;
  const int width = static_cast<int>(picture.Width), height = static_cast<int>(picture.Height);
  int x0 = 0, y0 = 0, x1 = width, y1 = height;
  if (frame != nullptr) {
    x0 = static_cast<int>(std::lround(frame->UV.Left * width));
    y0 = static_cast<int>(std::lround(frame->UV.Top * height));
    x1 = static_cast<int>(std::lround(frame->UV.Right * width));
    y1 = static_cast<int>(std::lround(frame->UV.Bottom * height));
  }
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(y1, height); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, width); ++x)
      count += picture.Alpha(x, y) >= kOutlineAlpha ? 1 : 0;
  return count;
}

// Whether the picture subject is a glow: a picture with no opaque pixel whose ink rings its middle.
bool IsGlow(const CLayoutAudit& audit, size_t index) {
  const CLayoutAudit::Subject& subject = audit.Subjects[index];
  if (subject.Type != Kind::Picture || subject.Ink.Empty()) return false;
  const auto* image = dynamic_cast<const ui::CImageWidget*>(subject.Widget);
  if (image == nullptr || image->GetTextureName().empty()) return false;
  const PixelBox box = subject.Ink.Ink();
  const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
  return !subject.Ink.Has(midX, midY) && subject.Area.Has(midX, midY) && WhollyTranslucent(image->GetTextureName());
}

// "x,y" of the first pixel of the subject's ink that lies beyond the mask (by more than kTouch),
// "" when all of it lies within.
std::string InkOutside(const CLayoutAudit& audit, size_t index, const PixelMask& mask) {
  const PixelMask& ink = audit.Subjects[index].Ink;
  const PixelBox box = ink.Ink();
  for (int y = box.Top; y < box.Bottom(); ++y)
    for (int x = box.Left; x < box.Right(); ++x)
      if (ink.Has(x, y) && !mask.Near(x, y, kTouch)) return std::to_string(x) + "," + std::to_string(y);
  return "";
}
bool InkWithin(const CLayoutAudit& audit, size_t index, const PixelMask& mask) {
  return InkOutside(audit, index, mask).empty();
}

// The opaque outline (kOutlineAlpha) of the window's panel, its art picture's pixels laid over its
// quad; empty without a panel whose picture can be read.
PixelMask PanelOutline(const CLayoutAudit& audit) {
  PixelMask outline;
  for (const CBaseWidget* child : audit.Root->GetChildren()) {
    const auto* panel = dynamic_cast<const ui::CImageWidget*>(child);
    if (panel == nullptr || !panel->IsVisible() || !audit.IsArt(panel) || panel->GetTextureName().empty()) continue;
    const PngPicture& picture = PictureAt(panel->GetTextureName());
    if (picture.Width == 0 || picture.Height == 0) break;
    const float width = static_cast<float>(picture.Width), height = static_cast<float>(picture.Height);
    const QuadBounds quad = QuadBounds::Of(panel);
    outline.Box = OnScreen(Grow(audit.RootBox, 1), audit.Screen);
    outline.Bits.assign(static_cast<size_t>(outline.Box.Width) * outline.Box.Height, 0);
    for (int y = outline.Box.Top; y < outline.Box.Bottom(); ++y)
      for (int x = outline.Box.Left; x < outline.Box.Right(); ++x) {
        const int tx = static_cast<int>((x + 0.5f - quad.Left) * width / (quad.Right - quad.Left));
        const int ty = static_cast<int>((y + 0.5f - quad.Top) * height / (quad.Bottom - quad.Top));
        if (tx >= 0 && ty >= 0 && tx < width && ty < height && picture.Alpha(tx, ty) >= kOutlineAlpha)
          outline.Set(x, y);
      }
    break;
  }
  return outline;
}

}  // namespace

void PicturesFound(CLayoutAudit& audit, const LayoutRule& rule) {
  if (ZEP::g_Application == nullptr || !ZEP::g_Application->TextureManager) return;
  const ZEP::TextureRecord* fallback = ZEP::g_Application->TextureManager->GetFallbackTexture();
  // Every picture of the tree, shown or not (a state's picture, a highlight shown later): a
  // missing one is a fault wherever it would show. A text's glyphs are its font's.
  std::vector<const CBaseWidget*> pending{audit.Root};
  while (!pending.empty()) {
    const CBaseWidget* widget = pending.back();
    pending.pop_back();
    if (IsText(widget)) continue;
    if (const auto* image = dynamic_cast<const ui::CImageWidget*>(widget);
        image != nullptr && image->GetTexture() != nullptr && image->GetTexture()->Texture == fallback)
      audit.Fault(rule, "picture " + NameOf(image) + " shows the fallback texture: " +
                            (image->GetTextureName().empty() ? std::string("its picture")
                                                             : "\"" + image->GetTextureName() + "\"") +
                            " is not found");
    for (const CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
}

void ClipsFound(CLayoutAudit& audit, const LayoutRule& rule) {
  for (const CLayoutAudit::Subject& subject : audit.Subjects) {
    // A video is played by the video manager, which a test's application may lack: its file is
    // looked for, and with a manager its clip.
    if (const auto* video = dynamic_cast<const ui::CVideoWidget*>(subject.Widget); video != nullptr) {
      auto* app = ZEP::g_Application;
      if (app != nullptr && app->FileSystem && !app->FileSystem->IsFileExists(video->GetPath()))
        audit.Fault(rule, "video " + NameOf(video) + " has no file: \"" + video->GetPath() + "\" is not found");
      else if (app != nullptr && app->VideoManager && video->GetClip() == nullptr)
        audit.Fault(rule, "video " + NameOf(video) + " has no clip: \"" + video->GetPath() + "\" did not open");
    }
    if (const auto* clip = dynamic_cast<const ui::CClipWidget*>(subject.Widget);
        clip != nullptr && clip->GetParts().empty() && clip->GetImage() == nullptr)
      audit.Fault(rule, "clip " + NameOf(clip) + " has no parts: its file or its animation is not found");
  }
}

void GlowsAroundWhatTheyMark(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    if (!IsGlow(audit, i)) continue;
    const CLayoutAudit::Subject& glow = audit.Subjects[i];
    const PixelBox box = glow.Ink.Ink();
    const PixelBox hole = HoleAround(glow.Ink, glow.Area, box.Left + box.Width / 2, box.Top + box.Height / 2);
    // What it marks: a control or a picture whose middle lies in the middle half of the ring's
    // hole, and that fills at least half of the hole each way.
    const float midX = hole.Left + hole.Width * 0.5f, midY = hole.Top + hole.Height * 0.5f;
    const bool marks = std::any_of(audit.Subjects.begin(), audit.Subjects.end(), [&](const CLayoutAudit::Subject& other) {
      if (&other == &glow || other.Type == Kind::Text || other.Ink.Empty()) return false;
      const PixelBox ink = other.Ink.Ink();
      return std::abs(ink.Left + ink.Width * 0.5f - midX) <= hole.Width * 0.25f &&
             std::abs(ink.Top + ink.Height * 0.5f - midY) <= hole.Height * 0.25f && ink.Width * 2 >= hole.Width &&
             ink.Height * 2 >= hole.Height;
    });
    if (!marks)
      audit.Fault(rule, audit.Describe(i) + " rings nothing: no control or picture lies in the middle of its ring at " +
                            Describe(hole));
  }
}

void PiecesOnTheirPlate(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& piece = audit.Subjects[i];
    const CBaseWidget* container = piece.Widget->GetParent();
    // A piece of a picture is laid out inside it (PartsInsideTheirPicture); here, the pieces of a
    // plain container.
    const bool inPicture = !piece.Ancestors.empty() && audit.Subjects[piece.Ancestors.back()].Widget == container;
    if (piece.Type == Kind::Text || piece.Ink.Empty() || container == nullptr || container == audit.Root || inPicture)
      continue;
    const ZEP::Vector size = container->GetSize();
    if (size.x <= 0 || size.y <= 0) continue;
    // The plate: a picture of the same container drawn before the piece, filling the container.
    for (size_t p = 0; p < i; ++p) {
      const CLayoutAudit::Subject& plate = audit.Subjects[p];
      if (plate.Type != Kind::Picture || plate.Widget->GetParent() != container || plate.Area.Empty()) continue;
      const QuadBounds own = QuadBounds::Of(plate.Widget);
      const QuadBounds room = QuadBounds::Of(container);
      if (own.Right - own.Left < kArtShare * (room.Right - room.Left) ||
          own.Bottom - own.Top < kArtShare * (room.Bottom - room.Top))
        continue;
      LayoutSpare spare;
      spare.Subject = i;
      if (!InkWithin(audit, i, plate.Area) &&
          !audit.Exempts(crossesByDesign, spare, rule.Name, [&] { return audit.Describe(i); }))
        audit.Fault(rule, audit.Describe(i) + " lies off the plate " + audit.Describe(p) + " of its container");
      break;
    }
  }
}

void ControlsClearOfPictures(CLayoutAudit& audit, const LayoutRule& rule) {
  const auto inside = [&audit](size_t a, size_t b) {
    const std::vector<size_t>& above = audit.Subjects[a].Ancestors;
    return std::find(above.begin(), above.end(), b) != above.end();
  };
  for (size_t c = 0; c < audit.Subjects.size(); ++c) {
    const CLayoutAudit::Subject& control = audit.Subjects[c];
    if (control.Type != Kind::Control || control.Ink.Empty()) continue;
    for (size_t p = 0; p < audit.Subjects.size(); ++p) {
      const CLayoutAudit::Subject& picture = audit.Subjects[p];
      if (picture.Type != Kind::Picture || picture.Ink.Empty() || IsGlow(audit, p)) continue;
      // A piece inside the other is the business of the rules of pieces.
      if (inside(c, p) || inside(p, c) || !Meets(control.Ink.Ink(), picture.Ink.Ink())) continue;
      // Overlapping ink, the core of one of them in it: soft shadows that meet do not count.
      bool overlap = false;
      const PixelBox both = control.Ink.Ink();
      for (int y = both.Top; y < both.Bottom() && !overlap; ++y)
        for (int x = both.Left; x < both.Right() && !overlap; ++x)
          overlap = (control.Core.Has(x, y) && picture.Ink.Has(x, y)) || (control.Ink.Has(x, y) && picture.Core.Has(x, y));
      if (!overlap) continue;
      // A control drawn on the plain face of a picture beneath it, or a picture within the
      // control's outline (a badge on its face, the charge behind a button's rim).
      const bool onItsFace = p < c && InkWithin(audit, c, picture.Core);
      if (onItsFace || InkWithin(audit, p, control.Area)) continue;
      audit.Fault(rule, audit.Describe(c) + (p > c ? " is hidden under " : " is laid over the drawing of ") +
                            audit.Describe(p));
    }
  }
}

void CaptionsClearOfTheirBoxes(CLayoutAudit& audit, const LayoutRule& rule) {
  // As the screen stands: a box under the pointer may glow past its edge.
  if (!audit.AsItStands()) return;
  for (size_t b = 0; b < audit.Subjects.size(); ++b) {
    const CLayoutAudit::Subject& checkbox = audit.Subjects[b];
    if (dynamic_cast<const ui::CCheckboxWidget*>(checkbox.Widget) == nullptr || checkbox.Ink.Empty()) continue;
    const PixelBox box = checkbox.Ink.Ink();
    for (size_t t = 0; t < audit.Subjects.size(); ++t) {
      if (audit.Subjects[t].Type != Kind::Text || audit.Subjects[t].Ink.Empty()) continue;
      const PixelBox text = audit.Subjects[t].Ink.Ink();
      const int shared = std::min(box.Bottom(), text.Bottom()) - std::max(box.Top, text.Top);
      if (shared < kRowShare * std::min(box.Height, text.Height)) continue;
      const int gap = std::max(text.Left - box.Right(), box.Left - text.Right());
      if (gap >= 0 && gap < kCaptionGap)
        audit.Fault(rule, audit.Describe(t) + " lies " + std::to_string(gap) + " px from " + audit.Describe(b) +
                              ", closer than " + std::to_string(kCaptionGap) + " px");
    }
  }
}

void StatePicturesShow(CLayoutAudit& audit, const LayoutRule& rule) {
  if (!audit.AsItStands()) return;
  // Each control's pictures: the one it shows as it stands, then those of the pointer's states
  // (a slider's are its knob's), every one of them whether a view shows it or not.
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    CBaseWidget* control = audit.Subjects[i].Widget;
    if (audit.Subjects[i].Type != Kind::Control) continue;
    if (auto* slider = dynamic_cast<ui::CSliderWidget*>(control)) control = slider->GetKnob();
    std::vector<std::pair<const char*, const ui::CImageWidget*>> pictures;
    if (auto* button = dynamic_cast<ui::CButtonWidget*>(control))
      pictures = {{"", button->GetNormal()}, {"under the pointer", button->GetOver()}, {"pressed", button->GetClicked()}};
    else if (auto* box = dynamic_cast<ui::CCheckboxWidget*>(control))
      pictures = {{"", box->GetNormal()},
                  {"under the pointer", box->GetOver()},
                  {"ticked", box->GetClicked()},
                  {"ticked under the pointer", box->GetClickedOver()}};
    if (pictures.empty() || pictures[0].second == nullptr) continue;
    const int own = OpaqueTexels(pictures[0].second);
    if (own <= 0) continue;
    for (const auto& [state, picture] : pictures) {
      if (picture == nullptr || picture == pictures[0].second) continue;
      const int shown = OpaqueTexels(picture);
      if (shown >= 0 && shown * 2 < own)
        audit.Fault(rule, audit.Describe(i) + " shows " + state + " a picture of " + std::to_string(shown) +
                              " opaque pixels, of the " + std::to_string(own) + " of " + NameOf(pictures[0].second));
    }
  }
}

void FrameButtonsInsideTheRim(CLayoutAudit& audit, const LayoutRule& rule) {
  // As the screen stands: a button under the pointer may glow past its edge.
  if (!audit.AsItStands()) return;
  const PixelMask outline = PanelOutline(audit);
  if (outline.Bits.empty()) return;
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    if (audit.Subjects[i].Role == CLayoutAudit::FrameRole::None || audit.Subjects[i].Ink.Empty()) continue;
    const std::string out = InkOutside(audit, i, outline);
    if (!out.empty())
      audit.Fault(rule, audit.Describe(i) + " reaches over the outer rim of its window's frame at " + out);
  }
}

void DisabledLooksKeepTheirTexts(CLayoutAudit& audit, const LayoutRule& rule) {
  if (!audit.AsItStands()) return;
  for (size_t t = 0; t < audit.Subjects.size(); ++t) {
    const CLayoutAudit::Subject& text = audit.Subjects[t];
    if (text.Type != Kind::Text || text.Clue || !text.Inactive || std::isnan(text.Contrast) ||
        text.Contrast >= audit.NeededRatio(t))
      continue;
    // The disabled button it lies on, shown for a moment with its own look.
    auto* button = !text.Ancestors.empty()
                       ? dynamic_cast<ui::CButtonWidget*>(audit.Subjects[text.Ancestors.back()].Widget)
                       : nullptr;
    if (button == nullptr || !button->IsDisabled() || button->GetCurrent() == nullptr || button->GetNormal() == nullptr ||
        button->GetCurrent() == button->GetNormal())
      continue;
    CBaseWidget* disabled = button->GetCurrent();
    disabled->SetVisible(false);
    button->GetNormal()->SetVisible(true);
    const double own = audit.ContrastAsDrawn(t);
    button->GetNormal()->SetVisible(false);
    disabled->SetVisible(true);
    if (own >= audit.NeededRatio(t)) {
      char figures[96];
      snprintf(figures, sizeof figures, "%.2f:1 on its button's own look, %.2f:1 on its disabled look", own,
               text.Contrast);
      audit.Fault(rule, audit.Describe(t) + " stands out " + figures);
    }
  }
}

}  // namespace zeptest
