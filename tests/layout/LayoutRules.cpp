// The rules of the layout audit on one screen, each a function of the registry
// (LayoutRegistry.cpp) that adds to the audit what it finds under the rule's name, and asks the
// registry's exemptions what they let pass.
#include "layout/LayoutRules.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "ZEP/ui/TextWidget.h"
#include "layout/LayoutWidgets.h"
#include "support/QuadBounds.h"
#include "../../tools/nonograms/ColourDistance.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;
namespace ui = ZEP::veldra::ui;

namespace {

// Builds what an exemption is asked about for one subject, or a pair, by their indices into
// audit.Subjects. Widget stays null and AtPixel false, so an exemption asked this way judges by
// the subjects alone.
LayoutSpare Spare(size_t subject, size_t other = 0) {
  LayoutSpare spare;
  spare.Subject = subject;
  spare.Other = other;
  return spare;
}

// The exemptions the rules ask, looked up once.
const LayoutExemption& clueDigit = Exemption("ClueDigit");
// These references are bound while the program's statics start, each through Exemption, which
// aborts on a name the registry lacks. The registry builds its table on that first call, so the
// order in which the two files start does not matter. clueDigit, above, is bound the same way.
const LayoutExemption& coversTheFirstRowOrColumn = Exemption("CoversTheFirstRowOrColumn");
const LayoutExemption& crossesByDesign = Exemption("CrossesByDesign");
const LayoutExemption& decodedLater = Exemption("DecodedLater");
const LayoutExemption& disabledText = Exemption("DisabledText");
const LayoutExemption& interiorOfItsBacker = Exemption("InteriorOfItsBacker");
const LayoutExemption& measuredByItsTexts = Exemption("MeasuredByItsTexts");
const LayoutExemption& offTheScreen = Exemption("OffTheScreen");
const LayoutExemption& onTheFrame = Exemption("OnTheFrame");
const LayoutExemption& standsOn = Exemption("StandsOn");

// Asked about a line at a pixel near the subject's ink.
LayoutSpare SpareAt(size_t subject, int x, int y) {
  // Same as Spare, but tells the exemption the question is about the line pixel at x, y rather
  // than the subject as a whole.
  LayoutSpare spare = Spare(subject);
  spare.AtPixel = true;
  spare.X = x;
  spare.Y = y;
  return spare;
}

// Whether one of the two subjects stands on the other (StandsOn). Asked before the costly test of
// whether they touch, which is made only to list what the exemption let pass.
template <typename Touches, typename What>
bool StandsOnTheOther(const CLayoutAudit& audit, const LayoutSpare& pair, const LayoutRule& rule, const Touches& touches,
                 const What& what) {
  // Returns true whenever StandsOn applies, touching or not, so the caller skips the pair. The
  // touch test runs only when the audit lists passes, and the pass is listed only if the pair
  // touches, that is, only if the exemption spared a fault. A false result leaves the caller to
  // judge the touch itself.
  if (!standsOn.Applies(audit, pair)) return false;
  if (audit.ListsPasses() && touches()) audit.Exempts(standsOn, pair, rule.Name, what);
  return true;
}

}  // namespace

// Judges only texts whose ink is empty; one wholly off the screen is spared by OffTheScreen and
// left to Unmeasured. The reason given is the first that holds: a string of only spaces, tabs,
// line breaks or no-break spaces (an empty string too, since find_first_not_of then gives npos),
// then alpha 0, then no glyphs drawn, else plain "shows no ink". A blank string that is also
// transparent thus reads "is blank".
void TextsShowInk(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& subject = audit.Subjects[i];
    if (subject.Type != CLayoutAudit::Kind::Text || !subject.Ink.Empty()) continue;
    if (audit.Exempts(offTheScreen, Spare(i), rule.Name, [&] { return audit.Describe(i); })) continue;
    const auto* text = static_cast<const ui::CTextWidget*>(subject.Widget);
    const std::wstring& shown = text->GetShownText();
    const char* why = shown.find_first_not_of(L" \t\r\n\u00A0") == std::wstring::npos ? "is blank"
                      : subject.Widget->GetColor().GetA() == 0                             ? "is transparent"
                      : text->GetUsedGlyphs() == 0                                          ? "draws no glyph"
                                                                                            : "shows no ink";
    audit.Fault(rule, audit.Describe(i) + " " + why);
  }
}

// Looks in what lies beneath the text for a line within kTextClearance (4 px) of its ink; an empty
// string means none was found. The predicate accepts every pixel, so no exemption spares a text
// here.
void TextsClearOfLines(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    if (audit.Subjects[i].Type != CLayoutAudit::Kind::Text || audit.Subjects[i].Ink.Empty()) continue;
    const std::string line = LineNear(audit.Beneath[i], audit.Subjects[i].Ink, kTextClearance, [](int, int) { return true; });
    if (!line.empty())
      audit.Fault(rule,
            audit.Describe(i) + " has " + line + " of what lies beneath it within " + std::to_string(kTextClearance) + " px");
  }
}

// The same search as for texts, but within kTouch (1 px), and a line pixel counts only if no
// exemption spares it. CrossesByDesign, InteriorOfItsBacker and OnTheFrame are asked in that
// order, and && stops at the first that applies. Each spared pixel therefore records only one
// exemption's pass.
void ControlsAndPicturesClearOfLines(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& subject = audit.Subjects[i];
    if (subject.Type == CLayoutAudit::Kind::Text || subject.Ink.Empty()) continue;
    const auto what = [&] { return audit.Describe(i); };
    const std::string line = LineNear(audit.Beneath[i], subject.Ink, kTouch, [&](int x, int y) {
      const LayoutSpare at = SpareAt(i, x, y);
      return !audit.Exempts(crossesByDesign, at, rule.Name, what) &&
             !audit.Exempts(interiorOfItsBacker, at, rule.Name, what) &&
             !audit.Exempts(onTheFrame, at, rule.Name, what);
    });
    if (!line.empty())
      audit.Fault(rule,
            audit.Describe(i) + " has " + line + " of what lies beneath it within " + std::to_string(kTouch) + " px");
  }
}

// For each text with ink, this takes the controls it stands on (its Backers) whose Area holds the
// middle of its ink box. It scans that box row by row and reports only the first ink pixel outside
// the button's Core. Example: Left 10, Width 21 gives midX 10 + 10 = 20, by integer division.
// Pictures, texts and controls with an empty Area are passed by.
void CaptionsOffTheirButtonsEdges(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& caption = audit.Subjects[i];
    if (caption.Type != CLayoutAudit::Kind::Text || caption.Ink.Empty()) continue;
    const PixelBox box = caption.Ink.Ink();
    const int midX = box.Left + box.Width / 2, midY = box.Top + box.Height / 2;
    for (size_t b : caption.Backers) {
      const CLayoutAudit::Subject& button = audit.Subjects[b];
      // A caption laid on a control's face; a link draws nothing of its own beneath its text.
      if (button.Type != CLayoutAudit::Kind::Control || button.Area.Empty() || !button.Area.Has(midX, midY)) continue;
      std::string over;
      for (int y = box.Top; y < box.Bottom() && over.empty(); ++y)
        for (int x = box.Left; x < box.Right() && over.empty(); ++x)
          if (caption.Ink.Has(x, y) && !button.Core.Has(x, y)) over = std::to_string(x) + "," + std::to_string(y);
      if (!over.empty()) audit.Fault(rule, audit.Describe(i) + " lies over the rim of its button " + audit.Describe(b) + " at " + over);
    }
  }
}

// Each text with ink is paired with every other subject with ink. Two texts are judged once, from
// the lower index: with texts 1 and 3, i = 3, j = 1 is skipped and i = 1, j = 3 judged. A text and
// a control or picture are judged from the text's side only, since the outer loop takes texts
// alone.
void TextsApart(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    if (audit.Subjects[i].Type != CLayoutAudit::Kind::Text || audit.Subjects[i].Ink.Empty()) continue;
    for (size_t j = 0; j < audit.Subjects.size(); ++j) {
      if (i == j || audit.Subjects[j].Ink.Empty()) continue;
      if (audit.Subjects[j].Type == CLayoutAudit::Kind::Text && j < i) continue;  // each pair of texts once
      const auto touches = [&] { return Touch(audit.Subjects[i].Ink, audit.Subjects[j].Ink, kTextClearance); };
      if (StandsOnTheOther(audit, Spare(i, j), rule, touches, [&] { return audit.Describe(i) + " on " + audit.Describe(j); }))
        continue;
      if (touches())
        audit.Fault(rule, audit.Describe(i) + " comes within " + std::to_string(kTextClearance) + " px of " + audit.Describe(j));
    }
  }
}

// Compares each control with every later control, and each picture with every later picture; j
// starts at i + 1, so each pair is judged once. Texts, and a control against a picture, are not
// judged here. Inks that Touch with no margin fail, unless one stands on the other.
void ControlsApartPicturesApart(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    if (audit.Subjects[i].Type == CLayoutAudit::Kind::Text || audit.Subjects[i].Ink.Empty()) continue;
    for (size_t j = i + 1; j < audit.Subjects.size(); ++j) {
      if (audit.Subjects[j].Type != audit.Subjects[i].Type || audit.Subjects[j].Ink.Empty()) continue;
      const auto touches = [&] { return Touch(audit.Subjects[i].Ink, audit.Subjects[j].Ink, 0); };
      if (StandsOnTheOther(audit, Spare(i, j), rule, touches, [&] { return audit.Describe(i) + " and " + audit.Describe(j); }))
        continue;
      if (touches())
        audit.Fault(rule, audit.Describe(i) + " overlaps " + audit.Describe(j));
    }
  }
}

// Judges every kind of subject with ink, with no exemption: the box bounding its ink must lie
// within RootBox. A single ink pixel beyond it fails.
void InsideTheWindow(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    if (audit.Subjects[i].Ink.Empty()) continue;
    const PixelBox ink = audit.Subjects[i].Ink.Ink();
    if (!Holds(audit.RootBox, ink))
      audit.Fault(rule, audit.Describe(i) + " reaches out of its window at " + zeptest::Describe(audit.RootBox) +
                                        " to " + zeptest::Describe(ink));
  }
}

// Judges by the quad, not the ink, since ink beyond the screen was never drawn to be read; a quad
// of zero width is passed by. OffTheScreen is asked first, then CoversTheFirstRowOrColumn. The
// fault says whether the subject reaches off (it still meets the screen) or lies wholly off.
void InsideTheScreen(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const PixelBox& quad = audit.Subjects[i].Quad;
    if (quad.Width == 0 || Holds(audit.Screen, quad)) continue;
    const auto what = [&] { return audit.Describe(i); };
    if (audit.Exempts(offTheScreen, Spare(i), rule.Name, what) ||
        audit.Exempts(coversTheFirstRowOrColumn, Spare(i), rule.Name, what))
      continue;
    audit.Fault(rule, audit.Describe(i) + (Meets(quad, audit.Screen) ? " reaches off" : " lies wholly off") +
                                      " the screen at " + zeptest::Describe(audit.Screen) + " at " + zeptest::Describe(quad));
  }
}

// Takes each control or picture with ink whose nearest ancestor subject is a picture with an Area.
// It fails on the first of its ink pixels outside that Area, unless CrossesByDesign spares it.
void PartsInsideTheirPicture(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& part = audit.Subjects[i];
    if (part.Type == CLayoutAudit::Kind::Text || part.Ink.Empty() || part.Ancestors.empty()) continue;
    // The picture it is laid out in: the nearest subject above it in the tree.
    const size_t p = part.Ancestors.back();
    const CLayoutAudit::Subject& picture = audit.Subjects[p];
    if (picture.Type != CLayoutAudit::Kind::Picture || picture.Area.Empty()) continue;
    // Laid out inside it: its own middle on the picture, or a piece at most half the picture's
    // size each way (a star, a lock, a badge) wherever it lies; a large one a picture holds beside
    // itself (the clue panels beside a board) is its companion, not a piece on it.
    const PixelBox& q = part.Quad;
    const QuadBounds own = QuadBounds::Of(picture.Widget);
    const float midX = q.Left + q.Width * 0.5f, midY = q.Top + q.Height * 0.5f;
    // A part is small when it is at most half the picture's quad bounds each way. Example: for
    // bounds of 100 by 80, a part of 40 by 30 is small (80 ≤ 100, 60 ≤ 80) and judged wherever it
    // lies. A part of 60 by 30 is judged only when its middle lies within the bounds.
    const bool small = q.Width * 2 <= own.Right - own.Left && q.Height * 2 <= own.Bottom - own.Top;
    if (!small && (midX < own.Left || midX > own.Right || midY < own.Top || midY > own.Bottom)) continue;
    const PixelBox box = part.Ink.Ink();
    std::string out;
    for (int y = box.Top; y < box.Bottom() && out.empty(); ++y)
      for (int x = box.Left; x < box.Right() && out.empty(); ++x)
        if (part.Ink.Has(x, y) && !picture.Area.Has(x, y)) out = std::to_string(x) + "," + std::to_string(y);
    // The exemption is asked only after a pixel outside was found, so it is listed as a pass only
    // where it spared a fault.
    if (out.empty() ||
        audit.Exempts(crossesByDesign, Spare(i), rule.Name, [&] { return audit.Describe(i); }))
      continue;
    audit.Fault(rule, audit.Describe(i) + " crosses the outline of " + audit.Describe(p) + " at " + out);
  }
}

// Groups texts with ink by their parent widget. For each parent with two or more texts and a
// parent of its own, it gathers the texts of that grandparent's other children as those beside it.
// A text fails when its nearest text beside is no farther than its nearest own text: gaps of 12
// and 12 fail, 12 beside and 10 own pass. The map is ordered by pointer value, so faults come in
// that order.
void TextsNearestTheirOwn(CLayoutAudit& audit, const LayoutRule& rule) {
  // The texts shown in each container, by the subject index of each: a container holds the texts
  // that are its own children.
  std::map<const CBaseWidget*, std::vector<size_t>> textsOf;
  for (size_t i = 0; i < audit.Subjects.size(); ++i)
    if (audit.Subjects[i].Type == CLayoutAudit::Kind::Text && !audit.Subjects[i].Ink.Empty())
      textsOf[audit.Subjects[i].Widget->GetParent()].push_back(i);
  for (const auto& [own, texts] : textsOf) {
    if (texts.size() < 2 || own == nullptr || own->GetParent() == nullptr) continue;
    // The containers beside it: those of its parent's other children.
    std::vector<size_t> beside;
    for (const CBaseWidget* sibling : own->GetParent()->GetChildren())
      if (sibling != own && textsOf.count(sibling) != 0)
        beside.insert(beside.end(), textsOf.at(sibling).begin(), textsOf.at(sibling).end());
    for (size_t t : texts) {
      const PixelBox ink = audit.Subjects[t].Ink.Ink();
      // 1e9 stands for no text: with nothing beside, nearestOther stays above any real gap and
      // nothing fails.
      double nearestOwn = 1e9, nearestOther = 1e9;
      size_t other = t;
      for (size_t u : texts)
        if (u != t) nearestOwn = std::min(nearestOwn, Gap(ink, audit.Subjects[u].Ink.Ink()));
      for (size_t u : beside) {
        const double gap = Gap(ink, audit.Subjects[u].Ink.Ink());
        if (gap < nearestOther) {
          nearestOther = gap;
          other = u;
        }
      }
      if (nearestOther <= nearestOwn)
        audit.Fault(rule, audit.Describe(t) + " lies " + std::to_string(static_cast<int>(nearestOther)) + " px from " + audit.Describe(other) +
              " of the container beside its own, whose nearest text is " +
              std::to_string(static_cast<int>(nearestOwn)) + " px away");
    }
  }
}

// Judges each text whose contrast was measured; NaN means it was not. A clue digit needs
// kLegibleRatio whatever its size, other texts the ratio NeededRatio gives. figures is shared: the
// what lambda fills it with the fill's contrast before it is read, and later fault messages
// overwrite it. snprintf keeps each message within its 96 bytes.
void TextsLegible(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& text = audit.Subjects[i];
    if (text.Type != CLayoutAudit::Kind::Text || std::isnan(text.Contrast)) continue;
    const double needed = text.Clue ? kLegibleRatio : audit.NeededRatio(i);
    char figures[96];
    const auto what = [&] {
      snprintf(figures, sizeof figures, " with a fill at %.2f:1 of the %.1f:1", text.FillContrast, needed);
      return audit.Describe(i) + figures;
    };
    // Spared only where its fill would fail: an inactive text, a clue read by its outline and colour.
    const bool fillFails = text.FillContrast < needed;
    // Where the fill falls short, DisabledText is asked first, then ClueDigit for an inactive
    // clue; either spares the text wholly. An inactive text whose fill passes, or that neither
    // spares, is skipped by the next line with nothing listed.
    if (fillFails && (audit.Exempts(disabledText, Spare(i), rule.Name, what) ||
                      (text.Inactive && audit.Exempts(clueDigit, Spare(i), rule.Name, what))))
      continue;
    if (text.Inactive) continue;
    // An active clue whose fill falls short asks ClueDigit only so that the listing shows it; the
    // answer is unused. The clue is then judged by Contrast, which the message calls its outline,
    // and by ClueFill.
    if (fillFails && text.Clue) audit.Exempts(clueDigit, Spare(i), rule.Name, what);
    if (text.Contrast < needed) {
      snprintf(figures, sizeof figures, "%.2f:1 of the %.1f:1 it needs", text.Contrast, needed);
      audit.Fault(rule, audit.Describe(i) + (text.Clue ? " has an outline that stands out from what lies beneath it by only "
                                                          : " has a fill that stands out from what lies beneath it by only ") +
                                     figures);
    }
    if (text.Clue && text.ClueFill < nonotool::kMinColourDistance) {
      snprintf(figures, sizeof figures, "%.1f of the %.1f it needs", text.ClueFill, nonotool::kMinColourDistance);
      audit.Fault(rule, audit.Describe(i) + " has a fill whose colour stands apart from what lies beneath it by only " + figures);
    }
  }
}

// A text fails as unmeasured when its laid-out quad does not meet the screen, the case
// OffTheScreen spares elsewhere. It also fails when it has ink but an Unreadable reason. Any other
// subject fails when it has no ink yet meets the screen, unless MeasuredByItsTexts or DecodedLater
// spares it.
void Unmeasured(CLayoutAudit& audit, const LayoutRule& rule) {
  for (size_t i = 0; i < audit.Subjects.size(); ++i) {
    const CLayoutAudit::Subject& subject = audit.Subjects[i];
    if (subject.Type == CLayoutAudit::Kind::Text) {
      // Off the screen: no rule reads it here.
      if (subject.Quad.Width != 0 && !Meets(subject.Quad, audit.Screen))
        audit.Fault(rule, audit.Describe(i) + " lies wholly off the screen: not measured here");
      // Ink without a known fill has no contrast to judge (without ink TextsShowInk fails it).
      else if (!subject.Unreadable.empty() && !subject.Ink.Empty())
        audit.Fault(rule, audit.Describe(i) + " " + subject.Unreadable + ": its legibility is not measured");
    } else if (subject.Ink.Empty() && Meets(subject.Quad, audit.Screen)) {
      const auto what = [&] { return audit.Describe(i); };
      if (audit.Exempts(measuredByItsTexts, Spare(i), rule.Name, what) ||
          audit.Exempts(decodedLater, Spare(i), rule.Name, what))
        continue;
      audit.Fault(rule, audit.Describe(i) + " shows no ink: not measured");
    }
  }
}

// This is judged over two windows, not one screen, so it returns its faults instead of adding them
// to an audit, each begun with the view and the rule's name. Each shown button of the lower window
// that still shows enough is compared with each shown button of the upper one.
std::vector<std::string> CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(CBaseWidget* lower, CBaseWidget* upper,
                                                                       const PixelBox& screenBox,
                                                                       const DrawScreen& draw,
                                                                       const std::string& view) {
  std::vector<std::string> found;
  const std::vector<CBaseWidget*> above = ShownButtons(upper);
  const std::vector<CBaseWidget*> below = ShownButtons(lower, upper);
  if (above.empty() || below.empty()) return found;
  for (CBaseWidget* button : below) {
    // A box of zero width has none of the button within screenBox and is passed by.
    const PixelBox box = OnScreen(ExtentOf(button), screenBox);
    if (box.Width == 0) continue;
    const PixelPatch whole = draw(box);
    // Draws the box with the button and again without it, then shows the button again. The pixels
    // that differ are what of it still shows around the window above.
    button->SetVisible(false);
    const PixelPatch without = draw(box);
    button->SetVisible(true);
    // What of the lower button still shows: the pixels it changes.
    int shown = 0;
    for (size_t k = 0; k < whole.Pixels.size(); ++k) shown += whole.Pixels[k] != without.Pixels[k] ? 1 : 0;
    // At least a fifth of the box must change. A 40 by 20 box (800 px) counts with 160 changed
    // pixels (160 × 5 = 800), not with 159.
    if (shown * kShownFraction < box.Width * box.Height) continue;
    for (CBaseWidget* top : above) {
      const PixelBox other = ExtentOf(top);
      const int overlap = std::min(box.Bottom(), other.Bottom()) - std::max(box.Top, other.Top);
      const int gap = std::max(other.Left - box.Right(), box.Left - other.Right());
      // Two buttons stand in one row when they share at least kRowShare of the smaller height and
      // their horizontal gap, negative when they overlap sideways, is under the wider one's width.
      // Example: tops 100 and 120 with heights 40 and 30 give an overlap of 140 − 120 = 20 ≥ 15. A
      // negative gap is reported as 0.
      if (overlap >= kRowShare * std::min(box.Height, other.Height) && gap < std::max(box.Width, other.Width))
        found.push_back(view + ": " + Rule("ButtonsOutOfRowWithThoseBeneath").Name + ": " + DescribeWidget(top) +
                        " stands in one row with " + DescribeWidget(button) +
                        " of the window beneath, " + std::to_string(std::max(gap, 0)) + " px apart");
    }
  }
  return found;
}

}  // namespace zeptest
