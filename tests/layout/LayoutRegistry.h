#pragma once
// The registry of the layout audit: every rule and every exemption, each one entry with its name
// (the one every fault of a rule begins with, and the one a verbose listing gives for what an
// exemption let pass), why a player needs it kept, the thresholds it judges by and the function
// that does it. Adding a rule is one entry in kRules (LayoutRegistry.cpp), its function (in a file
// of its own or beside the others in LayoutRules.cpp) and its cases in LayoutRulesTest.cpp.
#include <cstddef>
#include <string>
#include <vector>

namespace ZEP::veldra::ui {
class CBaseWidget;
}

namespace zeptest {

class CLayoutAudit;
struct LayoutRule;

// A figure a rule or an exemption judges by, by the name of its constant.
struct LayoutThreshold {
  const char* Name;
  double Value;
};

// What an exemption is asked about: a widget or a subject of the audit, another subject (what it
// stands on, what it meets) and a pixel, as far as the exemption needs them.
struct LayoutSpare {
  const ZEP::veldra::ui::CBaseWidget* Widget = nullptr;
  size_t Subject = 0;
  size_t Other = 0;
  bool AtPixel = false;  // asked about a line at X, Y
  int X = 0, Y = 0;
};

// A rule of the audit on one screen: it adds to the audit each fault it finds, under its name.
// A rule judged apart from a screen (over two windows, over every view) has no screen function
// and names the function that judges it.
using LayoutCheck = void (*)(CLayoutAudit& audit, const LayoutRule& rule);
struct LayoutRule {
  const char* Name;
  const char* Reason;
  std::vector<LayoutThreshold> Thresholds;
  LayoutCheck Check = nullptr;
  const char* JudgedApartBy = nullptr;
};

// A case a rule lets pass, and why it may: its function says whether it applies.
using LayoutExempts = bool (*)(const CLayoutAudit& audit, const LayoutSpare& spare);
struct LayoutExemption {
  const char* Name;
  const char* Reason;
  std::vector<LayoutThreshold> Thresholds;
  LayoutExempts Applies;
};

// Every rule, in the order the audit runs those of a screen, and every exemption.
const std::vector<LayoutRule>& LayoutRules();
const std::vector<LayoutExemption>& LayoutExemptions();
// The entry of that name; a name the registry does not hold is a programming error and aborts.
const LayoutRule& Rule(const std::string& name);
const LayoutExemption& Exemption(const std::string& name);

// ---- thresholds

// Design pixels within which a line, or another subject's ink, counts as touching an ink.
constexpr int kTouch = 1;
// How far a colour channel must change for a pixel to count as a subject's ink: faint glows and
// the last steps of a soft shadow do not.
constexpr int kInkContrast = 24;
// Design pixels an extent grows past the quads it bounds, for outlines, shadows and glyphs that
// reach past their line.
constexpr int kGlyphReach = 4;
// A picture at least this share of the window's width and height is the window's art (its panel),
// not a picture laid on it.
constexpr float kArtShare = 0.9f;
// How deep into a picture's or a control's ink its rim reaches: the bevel of a well, the border of
// a plate, the ring of a round button. Lines deeper inside are its own drawing (a tile's face).
constexpr int kRimDepth = 6;
// A lower button counts as still showing when it changes at least a fifth of its box.
constexpr int kShownFraction = 5;
// Two buttons stand in one row when they share at least this share of the smaller one's height.
constexpr float kRowShare = 0.5f;
// Design pixels between a text's ink and any line beneath it, or another subject's ink: about a
// stroke of the body font, so that a line never reads as a part of a letter.
constexpr int kTextClearance = 4;
// The contrast a text's own fill reaches against the middle of what lies beneath it, as WCAG AA
// asks: kLegibleRatio below kLargeText pixels, kLargeLegibleRatio at or above. A font's size in
// pixels is its descriptor's size (twice CFont::HalfSize) times the text's scale on the screen.
// The engine's fonts carry no weight, so no text has the smaller size that bold text is given.
constexpr double kLegibleRatio = 4.5;
constexpr double kLargeLegibleRatio = 3.0;
constexpr double kLargeText = 24.0;
// The band of a window's frame between its rim and its inner frame line.
constexpr int kFrameBand = 30;
// How deep from the rim the lines of a window's frame reach: the inner frame line with its width
// and its shading. The line test finds the deepest of them 35 px inside the rim, down the sides
// of the dialog's panel (images/ui/panels/dialog.png; window.png's and plain.png's lie 31 to 32 px
// in, and the lower edge's 31 to 32 px on all three), so a page arrow or a button on the lower
// edge may touch the lines of the 36 px from the rim, and a line any deeper counts.
constexpr int kFrameLines = 36;
// A button reaches into a band of the frame when its own quad's centre lies in the band, or when
// at least a quarter of its size lies across the inner frame line: a button the layout plainly
// sets there, never one that grazes the line.
constexpr float kRoleShare = 0.25f;
// Design pixels by which a control on the lower edge may miss the window's middle and still be
// centred on it.
constexpr int kCentred = 4;
// The share of a text's ink pixels that are the cores of its strokes: the rest are the
// anti-aliased edges around them.
constexpr double kStrokeShare = 0.05;
// A piece whose name ends so is declared by its layout to cross its picture's outline by design.
constexpr const char* kCrossesByDesign = "_crossing";
// Design pixels a caption keeps from the box it names, about two strokes of the body font: the
// game's captions keep 14 or more.
constexpr int kCaptionGap = 8;
// A picture's pixel is opaque from this opacity on: a panel's pixel is of its outline (its soft
// shadow is fainter), and a state's picture shows by such pixels.
constexpr int kOutlineAlpha = 128;

// A window has settled once its opacity and its scale are this near their ends (a tween ends a
// rounding step short of them).
constexpr int kSettledAlpha = 250;
constexpr float kSettledScale = 0.01f;

}  // namespace zeptest
