// The placement rules of the layout audit (LayoutAudit.h): what a layout names is found (its
// pictures, videos and clips), a glow rings what it marks, a piece stands on its container's plate,
// a control is neither hidden by a picture nor laid over a picture's drawing, a caption keeps off
// its box, and a control's pictures of its states show.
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
#include "layout/LayoutAudit.h"
#include "support/QuadBounds.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;
namespace ui = ZEP::veldra::ui;

namespace {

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

// The pixels of a picture file, read once a path.
struct Picture {
  std::vector<uint8_t> Rgba;
  int Width = 0, Height = 0;
};
const Picture& PictureAt(const std::string& path) {
  static std::map<std::string, Picture> known;
  auto found = known.find(path);
  if (found == known.end()) {
    Picture picture;
    ReadPicture(path, picture.Rgba, &picture.Width, &picture.Height);
    found = known.emplace(path, std::move(picture)).first;
  }
  return found->second;
}

// Whether a picture file holds no wholly opaque pixel (a glow, a highlight); false when it cannot
// be read.
bool WhollyTranslucent(const std::string& texture) {
  const std::string root = ZEP::g_Application != nullptr ? ZEP::g_Application->Environment.ResourcesPath : "";
  const Picture& picture = PictureAt(root + texture);
  bool translucent = picture.Width > 0;
  for (size_t k = 3; translucent && k < picture.Rgba.size(); k += 4) translucent = picture.Rgba[k] != 255;
  return translucent;
}

// The pixels of a picture as the game draws it (its part of an atlas page, or its own file) that
// are at least half opaque; none when its own colour is transparent, -1 when it cannot be read.
int OpaqueTexels(const ui::CImageWidget* image) {
  if (image->GetOwnColor().GetA() == 0) return 0;
  const std::string root = ZEP::g_Application != nullptr ? ZEP::g_Application->Environment.ResourcesPath : "";
  const ZEP::AtlasImage* frame = image->GetAtlasFrame();
  const Picture& picture = PictureAt(root + (frame != nullptr ? frame->TexturePath : image->GetTextureName()));
  if (picture.Width == 0) return -1;
  int x0 = 0, y0 = 0, x1 = picture.Width, y1 = picture.Height;
  if (frame != nullptr) {
    x0 = static_cast<int>(std::lround(frame->UV.Left * picture.Width));
    y0 = static_cast<int>(std::lround(frame->UV.Top * picture.Height));
    x1 = static_cast<int>(std::lround(frame->UV.Right * picture.Width));
    y1 = static_cast<int>(std::lround(frame->UV.Bottom * picture.Height));
  }
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(y1, picture.Height); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, picture.Width); ++x)
      count += picture.Rgba[(static_cast<size_t>(y) * picture.Width + x) * 4 + 3] >= rules::kOutlineAlpha ? 1 : 0;
  return count;
}

}  // namespace

void CLayoutAudit::RunPlacementRules() {
  PicturesFound();
  ClipsFound();
  GlowsAroundWhatTheyMark();
  PiecesOnTheirPlate();
  ControlsClearOfPictures();
  CaptionsClearOfTheirBoxes();
  StatePicturesShow();
  FrameButtonsInsideTheRim();
  DisabledLooksKeepTheirTexts();
}

void CLayoutAudit::PicturesFound() {
  if (ZEP::g_Application == nullptr || !ZEP::g_Application->TextureManager) return;
  const ZEP::TextureRecord* fallback = ZEP::g_Application->TextureManager->GetFallbackTexture();
  // Every picture of the tree, shown or not (a state's picture, a highlight shown later): a
  // missing one is a fault wherever it would show. A text's glyphs are its font's.
  std::vector<const CBaseWidget*> pending{Root};
  while (!pending.empty()) {
    const CBaseWidget* widget = pending.back();
    pending.pop_back();
    if (dynamic_cast<const ui::CTextWidget*>(widget) != nullptr) continue;
    if (const auto* image = dynamic_cast<const ui::CImageWidget*>(widget);
        image != nullptr && image->GetTexture() != nullptr && image->GetTexture()->Texture == fallback)
      Fault(rules::PicturesFound, "picture " + NameOf(image) + " shows the fallback texture: " +
                                      (image->GetTextureName().empty() ? std::string("its picture")
                                                                       : "\"" + image->GetTextureName() + "\"") +
                                      " is not found");
    for (const CBaseWidget* child : widget->GetChildren()) pending.push_back(child);
  }
}

void CLayoutAudit::ClipsFound() {
  for (const Subject& subject : Subjects) {
    // A video is played by the video manager, which a test's application may lack: its file is
    // looked for, and with a manager its clip.
    if (const auto* video = dynamic_cast<const ui::CVideoWidget*>(subject.Widget); video != nullptr) {
      auto* app = ZEP::g_Application;
      if (app != nullptr && app->FileSystem && !app->FileSystem->IsFileExists(video->GetPath()))
        Fault(rules::ClipsFound, "video " + NameOf(video) + " has no file: \"" + video->GetPath() + "\" is not found");
      else if (app != nullptr && app->VideoManager && video->GetClip() == nullptr)
        Fault(rules::ClipsFound, "video " + NameOf(video) + " has no clip: \"" + video->GetPath() + "\" did not open");
    }
    if (const auto* clip = dynamic_cast<const ui::CClipWidget*>(subject.Widget);
        clip != nullptr && clip->GetParts().empty() && clip->GetImage() == nullptr)
      Fault(rules::ClipsFound, "clip " + NameOf(clip) + " has no parts: its file or its animation is not found");
  }
}

bool CLayoutAudit::IsGlow(size_t index) const {
  const Subject& subject = Subjects[index];
  if (subject.Type != Kind::Picture || subject.Ink.Empty()) return false;
  const auto* image = dynamic_cast<const ui::CImageWidget*>(subject.Widget);
  if (image == nullptr || image->GetTextureName().empty()) return false;
  const PixelBox box = subject.Ink.Ink();
  const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
  return !subject.Ink.Has(midX, midY) && subject.Area.Has(midX, midY) && WhollyTranslucent(image->GetTextureName());
}

void CLayoutAudit::GlowsAroundWhatTheyMark() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (!IsGlow(i)) continue;
    const Subject& glow = Subjects[i];
    const PixelBox box = glow.Ink.Ink();
    const PixelBox hole = HoleAround(glow.Ink, glow.Area, box.Left + box.Width / 2, box.Top + box.Height / 2);
    // What it marks: a control or a picture whose middle lies in the middle half of the ring's
    // hole, and that fills at least half of the hole each way.
    const float midX = hole.Left + hole.Width * 0.5f, midY = hole.Top + hole.Height * 0.5f;
    const bool marks = std::any_of(Subjects.begin(), Subjects.end(), [&](const Subject& other) {
      if (&other == &glow || other.Type == Kind::Text || other.Ink.Empty()) return false;
      const PixelBox ink = other.Ink.Ink();
      return std::abs(ink.Left + ink.Width * 0.5f - midX) <= hole.Width * 0.25f &&
             std::abs(ink.Top + ink.Height * 0.5f - midY) <= hole.Height * 0.25f && ink.Width * 2 >= hole.Width &&
             ink.Height * 2 >= hole.Height;
    });
    if (!marks)
      Fault(rules::GlowsAroundWhatTheyMark,
            Describe(i) + " rings nothing: no control or picture lies in the middle of its ring at " +
                zeptest::Describe(hole));
  }
}

bool CLayoutAudit::InkWithin(size_t index, const PixelMask& mask) const {
  const PixelMask& ink = Subjects[index].Ink;
  const PixelBox box = ink.Ink();
  for (int y = box.Top; y < box.Bottom(); ++y)
    for (int x = box.Left; x < box.Right(); ++x)
      if (ink.Has(x, y) && !mask.Near(x, y, kTouch)) return false;
  return true;
}

void CLayoutAudit::PiecesOnTheirPlate() {
  for (size_t i = 0; i < Subjects.size(); ++i) {
    const Subject& piece = Subjects[i];
    const CBaseWidget* container = piece.Widget->GetParent();
    // A piece of a picture is laid out inside it (PartsInsideTheirPicture); here, the pieces of a
    // plain container.
    const bool inPicture = !piece.Ancestors.empty() && Subjects[piece.Ancestors.back()].Widget == container;
    if (piece.Type == Kind::Text || piece.Ink.Empty() || container == nullptr || container == Root || inPicture ||
        CrossesByDesign(i))
      continue;
    const ZEP::Vector size = container->GetSize();
    if (size.x <= 0 || size.y <= 0) continue;
    // The plate: a picture of the same container drawn before the piece, filling the container.
    for (size_t p = 0; p < i; ++p) {
      const Subject& plate = Subjects[p];
      if (plate.Type != Kind::Picture || plate.Widget->GetParent() != container || plate.Area.Empty()) continue;
      const QuadBounds own = QuadBounds::Of(plate.Widget);
      const QuadBounds room = QuadBounds::Of(container);
      if (own.Right - own.Left < kArtShare * (room.Right - room.Left) ||
          own.Bottom - own.Top < kArtShare * (room.Bottom - room.Top))
        continue;
      if (!InkWithin(i, plate.Area))
        Fault(rules::PiecesOnTheirPlate, Describe(i) + " lies off the plate " + Describe(p) + " of its container");
      break;
    }
  }
}

void CLayoutAudit::ControlsClearOfPictures() {
  for (size_t c = 0; c < Subjects.size(); ++c) {
    if (Subjects[c].Type != Kind::Control || Subjects[c].Ink.Empty()) continue;
    for (size_t p = 0; p < Subjects.size(); ++p) {
      const Subject& picture = Subjects[p];
      if (picture.Type != Kind::Picture || picture.Ink.Empty() || IsGlow(p)) continue;
      // A piece inside the other is the business of the rules of pieces.
      const auto inside = [this](size_t a, size_t b) {
        const std::vector<size_t>& above = Subjects[a].Ancestors;
        return std::find(above.begin(), above.end(), b) != above.end();
      };
      if (inside(c, p) || inside(p, c) || !Meets(Subjects[c].Ink.Ink(), picture.Ink.Ink())) continue;
      // Overlapping ink, the core of one of them in it: soft shadows that meet do not count.
      bool overlap = false;
      const PixelBox both = Subjects[c].Ink.Ink();
      const Subject& control = Subjects[c];
      for (int y = both.Top; y < both.Bottom() && !overlap; ++y)
        for (int x = both.Left; x < both.Right() && !overlap; ++x)
          overlap = (control.Core.Has(x, y) && picture.Ink.Has(x, y)) || (control.Ink.Has(x, y) && picture.Core.Has(x, y));
      if (!overlap) continue;
      // A control drawn on the plain face of a picture beneath it, or a picture within the
      // control's outline (a badge on its face, the charge behind a button's rim).
      const bool onItsFace = p < c && InkWithin(c, picture.Core);
      if (onItsFace || InkWithin(p, Subjects[c].Area)) continue;
      Fault(rules::ControlsClearOfPictures,
            Describe(c) + (p > c ? " is hidden under " : " is laid over the drawing of ") + Describe(p));
    }
  }
}

void CLayoutAudit::CaptionsClearOfTheirBoxes() {
  // As the screen stands: a box under the pointer may glow past its edge.
  if (!State.empty()) return;
  for (size_t b = 0; b < Subjects.size(); ++b) {
    if (dynamic_cast<const ui::CCheckboxWidget*>(Subjects[b].Widget) == nullptr || Subjects[b].Ink.Empty()) continue;
    const PixelBox box = Subjects[b].Ink.Ink();
    for (size_t t = 0; t < Subjects.size(); ++t) {
      if (Subjects[t].Type != Kind::Text || Subjects[t].Ink.Empty()) continue;
      const PixelBox text = Subjects[t].Ink.Ink();
      const int shared = std::min(box.Bottom(), text.Bottom()) - std::max(box.Top, text.Top);
      if (shared < kRowShare * std::min(box.Height, text.Height)) continue;
      const int gap = std::max(text.Left - box.Right(), box.Left - text.Right());
      if (gap >= 0 && gap < rules::kCaptionGap)
        Fault(rules::CaptionsClearOfTheirBoxes, Describe(t) + " lies " + std::to_string(gap) + " px from " +
                                                    Describe(b) + ", closer than " +
                                                    std::to_string(rules::kCaptionGap) + " px");
    }
  }
}

void CLayoutAudit::StatePicturesShow() {
  if (!State.empty()) return;
  // Each control's pictures: the one it shows as it stands, then those of the pointer's states
  // (a slider's are its knob's), every one of them whether a view shows it or not.
  for (size_t i = 0; i < Subjects.size(); ++i) {
    CBaseWidget* control = Subjects[i].Widget;
    if (Subjects[i].Type != Kind::Control) continue;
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
        Fault(rules::StatePicturesShow, Describe(i) + " shows " + state + " a picture of " + std::to_string(shown) +
                                            " opaque pixels, of the " + std::to_string(own) + " of " +
                                            NameOf(pictures[0].second));
    }
  }
}

void CLayoutAudit::FrameButtonsInsideTheRim() {
  if (!OutlineRead) {
    OutlineRead = true;
    // The panel: the window's art picture, its opaque pixels laid over its quad.
    for (const CBaseWidget* child : Root->GetChildren()) {
      const auto* panel = dynamic_cast<const ui::CImageWidget*>(child);
      if (panel == nullptr || !panel->IsVisible() || !IsArt(panel) || panel->GetTextureName().empty()) continue;
      std::vector<uint8_t> rgba;
      int width = 0, height = 0;
      const std::string root = ZEP::g_Application != nullptr ? ZEP::g_Application->Environment.ResourcesPath : "";
      if (!ReadPicture(root + panel->GetTextureName(), rgba, &width, &height) || width <= 0 || height <= 0) break;
      const QuadBounds quad = QuadBounds::Of(panel);
      Outline.Box = OnScreen(Grow(RootBox, 1), Screen);
      Outline.Bits.assign(static_cast<size_t>(Outline.Box.Width) * Outline.Box.Height, 0);
      for (int y = Outline.Box.Top; y < Outline.Box.Bottom(); ++y)
        for (int x = Outline.Box.Left; x < Outline.Box.Right(); ++x) {
          const int tx = static_cast<int>((x + 0.5f - quad.Left) * width / (quad.Right - quad.Left));
          const int ty = static_cast<int>((y + 0.5f - quad.Top) * height / (quad.Bottom - quad.Top));
          if (tx >= 0 && ty >= 0 && tx < width && ty < height &&
              rgba[(static_cast<size_t>(ty) * width + tx) * 4 + 3] >= rules::kOutlineAlpha)
            Outline.Set(x, y);
        }
      break;
    }
  }
  // As the screen stands: a button under the pointer may glow past its edge.
  if (Outline.Bits.empty() || !State.empty()) return;
  for (size_t i = 0; i < Subjects.size(); ++i) {
    if (Subjects[i].Role == FrameRole::None || Subjects[i].Ink.Empty()) continue;
    const PixelMask& ink = Subjects[i].Ink;
    const PixelBox box = ink.Ink();
    std::string out;
    for (int y = box.Top; y < box.Bottom() && out.empty(); ++y)
      for (int x = box.Left; x < box.Right() && out.empty(); ++x)
        if (ink.Has(x, y) && !Outline.Near(x, y, kTouch)) out = std::to_string(x) + "," + std::to_string(y);
    if (!out.empty())
      Fault(rules::FrameButtonsInsideTheRim, Describe(i) + " reaches over the outer rim of its window's frame at " + out);
  }
}

void CLayoutAudit::DisabledLooksKeepTheirTexts() {
  if (!State.empty()) return;
  for (size_t t = 0; t < Subjects.size(); ++t) {
    const Subject& text = Subjects[t];
    if (text.Type != Kind::Text || text.Clue || !text.Inactive || std::isnan(text.Contrast) ||
        text.Contrast >= NeededRatio(t))
      continue;
    // The disabled button it lies on, shown for a moment with its own look.
    auto* button = !text.Ancestors.empty() ? dynamic_cast<ui::CButtonWidget*>(Subjects[text.Ancestors.back()].Widget)
                                           : nullptr;
    if (button == nullptr || !button->IsDisabled() || button->GetCurrent() == nullptr || button->GetNormal() == nullptr ||
        button->GetCurrent() == button->GetNormal())
      continue;
    CBaseWidget* disabled = button->GetCurrent();
    disabled->SetVisible(false);
    button->GetNormal()->SetVisible(true);
    std::vector<PixelPatch> with, beneath;
    DrawReads({t}, with, beneath);
    button->GetNormal()->SetVisible(false);
    disabled->SetVisible(true);
    const double own = ContrastOf(t, text.Ink, with[t], beneath[t], nullptr);
    if (own >= NeededRatio(t)) {
      char figures[96];
      snprintf(figures, sizeof figures, "%.2f:1 on its button's own look, %.2f:1 on its disabled look", own,
               text.Contrast);
      Fault(rules::DisabledLooksKeepTheirTexts, Describe(t) + " stands out " + figures);
    }
  }
}

}  // namespace zeptest
