// Each rule of the layout audit, and each of its exemptions, proven on small windows made in code
// from the game's own pictures, fonts and texts, at each width the views are audited at: every
// case names exactly the rules its window trips (none for a clean one) and the exemptions that
// must let something of it pass; where a threshold decides, a case lies on either side of it and
// its name gives the figure measured. Every rule and exemption of the registry has a case that
// trips it (or, for an exemption, one where it does not apply and its rule trips) and one that it
// spares.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZEP/Font.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "layout/LayoutAudit.h"
#include "layout/LayoutCoverage.h"
#include "nonograms/NonogramsNumbers.h"
#include "layout/SyntheticWindow.h"
#include "support/TempFolder.h"

namespace {

using zeptest::SyntheticWindowTest;
using Names = std::set<std::string>;

// The confirm dialog's panel (560 x 340: its red band above, its inner frame line about 32 px
// inside the rim), with its pieces as the dialog lays them out.
const std::string kPanel = R"(<object type="image" name="panel" texture="images/ui/panels/dialog.png"/>)";

std::string Text(const std::string& name, int x, int y, const std::string& text, const std::string& colour = "#FF5A3420",
                 const std::string& font = "body", const std::string& more = "") {
  return "<object type=\"text\" name=\"" + name + "\" font=\"" + font + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\" color=\"" + colour + "\" text=\"" + text + "\" " + more + "/>";
}
std::string Picture(const std::string& name, const std::string& texture, int x, int y, const std::string& inside = "",
                    const std::string& more = "") {
  return "<object type=\"image\" name=\"" + name + "\" texture=\"" + texture + "\" x=\"" + std::to_string(x) +
         "\" y=\"" + std::to_string(y) + "\" " + more + ">" + inside + "</object>";
}
std::string Button(const std::string& name, const std::string& texture, int x, int y, const std::string& inside = "",
                   const std::string& more = "") {
  return "<object type=\"button\" name=\"" + name + "\" texture=\"" + texture + "\" x=\"" + std::to_string(x) +
         "\" y=\"" + std::to_string(y) + "\" use_alpha=\"1\" " + more + ">" + inside + "</object>";
}
std::string Star(const std::string& name, int x, int y) { return Picture(name, "images/ui/stars/earned_small.png", x, y); }
std::string Tile(int x, int y, const std::string& inside) { return Picture("tile", "images/ui/levels/open.png", x, y, inside); }
std::string Columns(const std::string& left, const std::string& right) {
  return "<object type=\"container\" name=\"left\" x=\"-120\">" + left +
         "</object><object type=\"container\" name=\"right\" x=\"120\">" + right + "</object>";
}
const std::string kMessage = Text("text", 0, 4, "Do you really want to quit?");
const std::string kOk = Button("ok", "images/ui/buttons/round/ok", 0, 94);
const char* const kRoundOk = "images/ui/buttons/round/ok";
const char* const kJade = "images/ui/buttons/small_jade";

// A checkbox of the options window, and a caption beside it as the options window lays them out.
std::string Box(int x, int y) {
  return "<object type=\"checkbox\" name=\"box\" texture=\"images/ui/checkboxes/large\" scale=\"0.8\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}
std::string Caption(int x, int y, const std::string& text = "Full screen", const std::string& colour = "#FF5A3420") {
  return Text("caption", x, y, text, colour, "body", "hot_spot=\"HS_ML\"");
}
// The options window's music slider.
const std::string kSlider =
    "<object type=\"slider\" name=\"music\" base=\"images/ui/slider/base.png\" fill=\"images/ui/slider/fill.png\" "
    "button=\"images/ui/slider/knob\" fill_offset_x=\"14\" fill_offset_y=\"14\" percent=\"0.5\" x=\"0\" y=\"80\"/>";
// A tab with its label, as the players window lays out its tabs: the chosen one is disabled.
std::string Tab(const std::string& more, const std::string& colour = "#FF2A1709", const std::string& label = "") {
  return Button("tab", "images/ui/buttons/tab", 0, -60, Text("label", 0, 0, "Normal", colour, "body", label),
                "scale=\"0.8\" " + more);
}
// A counter's plate holding an icon, in a container of the plate's size.
std::string Counter(int iconX, const std::string& icon = "icon", const std::string& plate = "") {
  return "<object type=\"container\" name=\"counter\" width=\"200\" height=\"60\" x=\"0\" y=\"90\">" +
         Picture("plate", "images/ui/hud/counter.png", 0, 0, "", plate) +
         Picture(icon, "images/ui/icons/gold.png", iconX, 0) + "</object>";
}
// The plain panel shrunk to a plate of 220 x 90 on the dialog's left.
const std::string kPlate = Picture("plate", "images/ui/panels/plain.png", -120, 80, "", "sx=\"0.5\" sy=\"0.3\"");
std::string Glow(int x, int y) { return Picture("glow", "images/ui/levels/highlight.png", x, y); }
std::string Backdrop(const std::string& colour) {
  return "<object type=\"image\" name=\"backdrop\" width=\"1400\" height=\"800\" color=\"" + colour + "\"/>";
}

// One window of the proofs. A window of the panel's size unless given; a plain container (no
// frame) when Plain; Prepare adds what only code makes (clues, a text code empties).
struct RuleCase {
  const char* Name;
  Names Proves;        // the rules and exemptions it is a case of
  std::string Objects;
  Names Trips;         // exactly the rules it trips
  Names Spares = {};   // exemptions that must let something of it pass
  int Width = 560, Height = 340;
  bool Plain = false;
  // Where the name gives a text's contrast: that text, and the figure.
  const char* Measured = nullptr;
  double Figure = 0;
  std::function<void(SyntheticWindowTest&, ZEP::veldra::ui::CBaseWidget*)> Prepare = nullptr;
  const char* Rolling = nullptr;  // a column of the window that rolls through the screen
  // Where thresholds of what it proves decide: each threshold, and the case's figure measured in
  // its terms (one window may lie beside two thresholds that judge the same pixels).
  std::vector<std::pair<std::string, double>> Besides = {};
  // The objects of a window of kBeneathWidth x kBeneathHeight opened first, beneath the case's.
  std::string Beneath = "";
};
constexpr int kBeneathWidth = 680, kBeneathHeight = 500;

// The case, lying beside that threshold at that figure (and beside any it already lies beside).
RuleCase Beside(const char* threshold, double figure, RuleCase c) {
  c.Besides.emplace_back(threshold, figure);
  return c;
}
// The case's window opened over a window holding those objects.
RuleCase Over(const std::string& beneath, RuleCase c) {
  c.Beneath = beneath;
  return c;
}

// The rules named in the faults ("view: Rule: ...").
Names RulesOf(const std::vector<std::string>& faults) {
  Names rules;
  for (const std::string& fault : faults) {
    const size_t start = fault.find(": ") + 2, end = fault.find(": ", start);
    rules.insert(fault.substr(start, end - start));
  }
  return rules;
}
// The exemptions named in the passes ("view: Exemption lets pass ...").
Names ExemptionsOf(const std::vector<std::string>& passes) {
  Names exemptions;
  for (const std::string& pass : passes) {
    const size_t start = pass.find(": ") + 2;
    exemptions.insert(pass.substr(start, pass.find(' ', start) - start));
  }
  return exemptions;
}
std::string Listed(const std::vector<std::string>& lines) {
  std::string list;
  for (const std::string& line : lines) list += "\n  " + line;
  return list.empty() ? " none" : list;
}

// A clue digit of that tint on a holder of clue numbers, as the nonograms scene lays them out.
std::function<void(SyntheticWindowTest&, ZEP::veldra::ui::CBaseWidget*)> Clue(uint32_t tint) {
  return [tint](SyntheticWindowTest&, ZEP::veldra::ui::CBaseWidget* window) {
    // The clue numbers find no field to number here: they are only the clues' holder.
    testing::internal::CaptureStderr();
    auto* numbers = ZEP::veldra::ui::CreateWidget<CNonogramsNumbers>();
    testing::internal::GetCapturedStderr();
    window->AddChild(numbers);
    auto* clue = ZEP::veldra::ui::CreateWidget<ZEP::veldra::ui::CTextWidget>();
    clue->LoadFromXmlFile(CNonogramsNumbers::kLabelTemplate);
    clue->SetName("clue");
    clue->SetText(L"3");
    clue->SetColor(ZEP::Color(tint));
    clue->SetPosition(ZEP::Vector(-120.0f, 0.0f, 0.0f));
    numbers->AddChild(clue);
  };
}

using Window = ZEP::veldra::ui::CBaseWidget;
// The window's music slider and its box.
ZEP::veldra::ui::CSliderWidget* Slider(Window* window) {
  return dynamic_cast<ZEP::veldra::ui::CSliderWidget*>(window->GetChildByName("music"));
}
ZEP::veldra::ui::CCheckboxWidget* Checkbox(Window* window) {
  return dynamic_cast<ZEP::veldra::ui::CCheckboxWidget*>(window->GetChildByName("box"));
}
// A state's picture made transparent in code, as a picture file of nothing but clear pixels draws.
void Clear(Window* picture) { picture->SetColor(ZEP::Color(0x00FFFFFFu)); }
// The OK button drawing those pictures as it stands and under the pointer.
std::function<void(SyntheticWindowTest&, Window*)> OkShows(const char* normal, const char* over) {
  return [normal, over](SyntheticWindowTest&, Window* window) {
    auto* ok = dynamic_cast<ZEP::veldra::ui::CButtonWidget*>(window->GetChildByName("ok"));
    ASSERT_NE(ok, nullptr);
    ok->GetNormal()->SetTexture(normal);
    ok->GetOver()->SetTexture(over);
  };
}
// The chosen tab's look recoloured to a dark brown, near its label's colour.
void DarkLook(SyntheticWindowTest&, Window* window) {
  auto* tab = dynamic_cast<ZEP::veldra::ui::CButtonWidget*>(window->GetChildByName("tab"));
  ASSERT_NE(tab, nullptr);
  tab->GetCurrent()->SetColor(ZEP::Color(0xFF4A2A12u));
}

// The text named "text" given that by code.
std::function<void(SyntheticWindowTest&, ZEP::veldra::ui::CBaseWidget*)> SaidByCode(const wchar_t* said,
                                                                                   uint32_t colour = 0xFF5A3420u) {
  return [said, colour](SyntheticWindowTest&, ZEP::veldra::ui::CBaseWidget* window) {
    auto* text = dynamic_cast<ZEP::veldra::ui::CTextWidget*>(window->GetChildByName("text"));
    ASSERT_NE(text, nullptr);
    text->SetColor(ZEP::Color(colour));
    text->SetText(said);
  };
}

// Every case, laid out for a screen of that box.
std::vector<RuleCase> Cases(const zeptest::PixelBox& screen) {
  const std::string windowPanel = R"(<object type="image" name="panel" texture="images/ui/panels/window.png"/>)";
  const std::string playersTitle = Text("title", 0, -203, "Players", "#FFFFF1D6", "header");
  const char* const close = "images/ui/buttons/round_small/close";
  auto corner = [&](const char* texture, int x, int y) {
    return windowPanel + playersTitle + Button("close", texture, x, y, "", "scale=\"0.75\"");
  };
  // A bar anchored at a corner of a plain container as large as the screen.
  auto bar = [](const char* anchor, int x, int y) {
    return std::string("<object type=\"image\" name=\"bar\" texture=\"images/ui/stars/earned_small.png\" anchor=\"") +
           anchor + "\" hot_spot=\"" + anchor + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
  };
  // A body text scaled to a size in pixels.
  auto scaled = [](const std::string& colour, double pixels) {
    char scale[32];
    snprintf(scale, sizeof scale, "scale=\"%.4f\"", pixels / 22.0);
    return Text("text", 0, 4, "Quit?", colour, "body", scale);
  };
  const int offRight = screen.Right() - 40;
  // The jade button's caption at a place along it given to a fraction of a pixel.
  auto caption = [](const char* x) {
    return Button("go", kJade, 0, 80,
                  std::string("<object type=\"text\" name=\"label\" font=\"button\" x=\"") + x +
                      "\" y=\"0\" color=\"#FFFFF1D6\" text=\"Go\"/>");
  };
  // A dialog with a round button at its lower left, opened over a window with a jade button that
  // the dialog's panel covers but for its left end.
  const std::string dialogOver = kPanel + kMessage + Button("ok", kRoundOk, -190, 94);
  auto beneath = [&](int x, int y) { return windowPanel + Button("add", kJade, x, y); };
  std::vector<RuleCase> cases = {
      {"a plain dialog", {}, kPanel + Text("title", 0, -122, "Quit", "#FFFFF1D6", "header") + kMessage + kOk, {}},

      {"a text its font has no glyph for", {"TextsShowInk"},
       kPanel + Text("text", 0, 4, "\u2603\u2603\u2603", "#FFFFF1D6", "title") + kOk, {"TextsShowInk"}},
      {"a text of blanks", {"TextsShowInk"}, kPanel + Text("text", 0, 4, "   ") + kOk, {"TextsShowInk"}},
      {"a transparent text", {"TextsShowInk"}, kPanel + Text("text", 0, 4, "Quit?", "#005A3420") + kOk, {"TextsShowInk"}},
      {"a text that shows", {"TextsShowInk"}, kPanel + kMessage + kOk, {}},
      // On a plain screen, over black: the text's ink differs from what lies beneath it by its
      // colour's channels, no more.
      Beside("kInkContrast", 24,
             {"a text whose ink differs by 24 in each channel from the black beneath it", {"TextsShowInk"},
              Text("text", 0, 4, "Quit?", "#FF181818"), {"TextsShowInk"}, {}, screen.Width, screen.Height, true}),
      Beside("kInkContrast", 25,
             {"a text whose ink differs by 25 in each channel from the black beneath it", {"TextsShowInk"},
              Text("text", 0, 4, "Quit?", "#FF191919"), {"TextsLegible"}, {}, screen.Width, screen.Height, true}),
      {"a text emptied by code", {"FilledByCode"}, kPanel + Text("text", 0, 4, "Quit?") + kOk, {}, {"FilledByCode"},
       560, 340, false, nullptr, 0, SaidByCode(L"")},
      {"a text code fills with blanks", {"FilledByCode"}, kPanel + Text("text", 0, 4, "Quit?") + kOk, {"TextsShowInk"},
       {}, 560, 340, false, nullptr, 0, SaidByCode(L"   ")},
      {"a text code fills, transparent", {"FilledByCode"}, kPanel + Text("text", 0, 4, "Quit?") + kOk, {"TextsShowInk"},
       {}, 560, 340, false, nullptr, 0, SaidByCode(L"Really?", 0x005A3420u)},

      {"a text on the inner frame line", {"TextsClearOfLines"}, kPanel + Text("text", 0, 136, "Quit?"),
       {"TextsClearOfLines"}},
      Beside("kTextClearance", 4,
             {"a text 4 px above the lower frame line", {"TextsClearOfLines"},
              kPanel + Text("text", -150, 124, "Quit?") + kOk, {"TextsClearOfLines"}}),
      Beside("kTextClearance", 5,
             {"a text 5 px above the lower frame line", {"TextsClearOfLines"},
              kPanel + Text("text", -150, 123, "Quit?") + kOk, {}}),

      {"a star across the inner frame line", {"ControlsAndPicturesClearOfLines"}, kPanel + kMessage + kOk + Star("star", 0, 138),
       {"ControlsAndPicturesClearOfLines"}},
      Beside("kTouch", 1,
             {"a star 1 px above the lower frame line", {"ControlsAndPicturesClearOfLines"},
              kPanel + kMessage + kOk + Star("star", -150, 125), {"ControlsAndPicturesClearOfLines"}}),
      Beside("kTouch", 2,
             {"a star 2 px above the lower frame line", {"ControlsAndPicturesClearOfLines"},
              kPanel + kMessage + kOk + Star("star", -150, 124), {}}),
      {"the OK button just above the lower frame line: no role", {"OnTheFrame"},
       kPanel + kMessage + Button("ok", kRoundOk, 0, 114), {"ControlsAndPicturesClearOfLines"}},
      // A small round button on the lower edge: across the inner frame line and inside the rim.
      {"a round button set on the lower edge", {"OnTheFrame"},
       kPanel + kMessage + Button("ok", kRoundOk, 0, 129, "", "scale=\"0.55\""), {},
       {"OnTheFrame"}},
      // Lowered, its ink comes to the panel's last opaque row (opacity 245) and then 1 or 2 px past
      // it into the shadow (84, then 76): within a pixel of its ink the panel is at least 245, or 84.
      Beside("kTouch", 1,
             Beside("kOutlineAlpha", 245,
                    {"a round button on the lower edge 1 px past the rim, beside the rim's opacity of 245",
                     {"FrameButtonsInsideTheRim"}, kPanel + kMessage + Button("ok", kRoundOk, 0, 135, "", "scale=\"0.55\""),
                     {}, {"OnTheFrame"}})),
      Beside("kTouch", 2,
             Beside("kOutlineAlpha", 84,
                    {"a round button on the lower edge 2 px past the rim, beside the shadow's opacity of 84",
                     {"FrameButtonsInsideTheRim"}, kPanel + kMessage + Button("ok", kRoundOk, 0, 136, "", "scale=\"0.55\""),
                     {"FrameButtonsInsideTheRim"}, {"OnTheFrame"}})),
      // The button's quad is 85 px tall: with its lower edge 8 or 9 px inside the rim, the quarter
      // of it nearest the rim reaches 29.25 or 30.25 px in.
      Beside("kFrameBand", 29.25,
             {"a round button whose outer quarter lies within 29.25 px of the lower rim", {"OnTheFrame"},
              kPanel + kMessage + Button("ok", kRoundOk, 0, 119), {}, {"OnTheFrame"}}),
      Beside("kFrameBand", 30.25,
             {"a round button whose outer quarter reaches 30.25 px from the lower rim: no role", {"OnTheFrame"},
              kPanel + kMessage + Button("ok", kRoundOk, 0, 118), {"ControlsAndPicturesClearOfLines"}}),
      // Its middle is the quad's left edge and half its 86 px width, 4 or 5 px right of the window's;
      // set as high as the band allows, it keeps within the rim.
      Beside("kCentred", 4,
             {"a round button on the lower edge 4 px off the middle", {"OnTheFrame"},
              kPanel + kMessage + Button("ok", kRoundOk, 4, 119), {}, {"OnTheFrame"}}),
      Beside("kCentred", 5,
             {"a round button on the lower edge 5 px off the middle: no role", {"OnTheFrame"},
              kPanel + kMessage + Button("ok", kRoundOk, 5, 119), {"ControlsAndPicturesClearOfLines"}}),
      {"the same button on a plain screen, which has no frame", {"OnTheFrame"},
       kPanel + kMessage + Button("ok", kRoundOk, 0, 129, "", "scale=\"0.55\""), {"ControlsAndPicturesClearOfLines"}, {},
       560, 340, true},
      // The panel in a window 4 or 5 px taller at each edge than itself: the lower frame line's
      // deepest pixel lies 35 px inside the window's rim, as deep as the frame's own reach, or 36. A
      // button in the role there, so far below the panel's frame line, reaches past its outline.
      Beside("kFrameLines", 35,
             {"a button on the lower edge over a frame line 35 px inside the rim", {"OnTheFrame"},
              kPanel + kMessage + Button("ok", kRoundOk, 0, 134), {"FrameButtonsInsideTheRim"}, {"OnTheFrame"}, 560, 348}),
      Beside("kFrameLines", 36,
             {"a button on the lower edge over a line 36 px inside the rim", {"OnTheFrame"},
              kPanel + kMessage + Button("ok", kRoundOk, 0, 135),
              {"ControlsAndPicturesClearOfLines", "FrameButtonsInsideTheRim"}, {}, 560, 350}),
      {"a close button in the corner", {"OnTheFrame", "InsideTheWindow", "FrameButtonsInsideTheRim"},
       corner(close, 300, -214), {}, {"OnTheFrame"}, 680, 500},
      // The close button's quad is 49 px tall; the top band ends 30 px inside the rim.
      Beside("kRoleShare", 13.0 / 49,
             {"a close button with 13 px of its 49 (26.5%) in the top band", {"OnTheFrame"}, corner(close, 300, -208),
              {}, {"OnTheFrame"}, 680, 500}),
      Beside("kRoleShare", 12.0 / 49,
             {"a close button with 12 px of its 49 (24.5%) in the top band: no role", {"OnTheFrame"},
              corner(close, 300, -207), {"ControlsAndPicturesClearOfLines"}, {}, 680, 500}),
      {"a close button half beyond the corner", {"InsideTheWindow"}, corner(close, 330, -244), {"FrameButtonsInsideTheRim", "InsideTheWindow"}, {},
       680, 500},
      {"a close button wholly beyond the corner", {"InsideTheWindow"}, corner(close, 380, -290), {"FrameButtonsInsideTheRim", "InsideTheWindow"}, {},
       680, 500},
      {"a wide button of a row in the corner: no role", {"OnTheFrame"}, corner(kJade, 262, -214),
       {"ControlsAndPicturesClearOfLines"}, {}, 680, 500},

      {"a caption over its button's rim", {"CaptionsOffTheirButtonsEdges"},
       kPanel + kMessage + Button("go", kJade, 0, 80, Text("label", 62, 0, "Go", "#FFFFF1D6", "button")),
       {"CaptionsOffTheirButtonsEdges", "TextsClearOfLines"}},
      {"a caption on its button's face", {"CaptionsOffTheirButtonsEdges"},
       kPanel + kMessage + Button("go", kJade, 0, 80, Text("label", 0, 0, "Go", "#FFFFF1D6", "button")), {},
       {"StandsOn"}},
      // The deepest the caption's ink comes to its button's edge, in any state: near the rim it
      // also comes within reach of the rim's bevel line.
      Beside("kRimDepth", 5,
             {"a caption 5 px inside its button's edge", {"CaptionsOffTheirButtonsEdges"},
              kPanel + kMessage + caption("47.75"), {"CaptionsOffTheirButtonsEdges", "TextsClearOfLines"}}),
      Beside("kRimDepth", 6,
             {"a caption 6 px inside its button's edge", {"CaptionsOffTheirButtonsEdges"},
              kPanel + kMessage + caption("47.4"), {"TextsClearOfLines"}}),

      {"two texts 2 px apart", {"TextsApart"}, kPanel + Text("one", 0, -10, "Quit?") + Text("two", 0, 8, "Really?") + kOk,
       {"TextsApart"}},
      Beside("kTextClearance", 4,
             {"two texts 4 px apart", {"TextsApart"},
              kPanel + Text("one", 0, -10, "Quit?") + Text("two", 0, 10, "Really?") + kOk, {"TextsApart"}}),
      Beside("kTextClearance", 5,
             {"two texts 5 px apart", {"TextsApart"},
              kPanel + Text("one", 0, -10, "Quit?") + Text("two", 0, 11, "Really?") + kOk, {}}),
      {"a text against a star", {"TextsApart"}, kPanel + kMessage + kOk + Star("star", 128, 4), {"TextsApart"}},
      {"a caption 2 px under its round button, over the button's margin", {"TextsApart"},
       kPanel + Button("go", kRoundOk, 0, 40) + Text("caption", 0, 85, "Go on"), {"TextsApart"}},
      {"a caption well under its round button", {"TextsApart"},
       kPanel + Button("go", kRoundOk, 0, 40) + Text("caption", 0, 100, "Go on"), {}},

      {"two stars over each other", {"ControlsApartPicturesApart", "StandsOn", "ParticlesComeAndGo"},
       kPanel + kMessage + kOk + Star("one", -150, 60) + Star("two", -131, 60), {"ControlsApartPicturesApart"}},
      {"two stars apart", {"ControlsApartPicturesApart"}, kPanel + kMessage + kOk + Star("one", -150, 60) + Star("two", -100, 60),
       {}},
      // The shallowest line of its tile the star touches: the tile's art has none 5 px inside
      // where the star comes nearer its upper edge.
      Beside("kRimDepth", 6,
             {"a star on its tile, touching a line 6 px inside it",
              {"StandsOn", "InteriorOfItsBacker", "PartsInsideTheirPicture"},
              kPanel + kOk + Tile(-150, 40, Star("star", 0, -20)), {}, {"StandsOn", "InteriorOfItsBacker"}}),
      Beside("kRimDepth", 4,
             {"a star on its tile, touching a line 4 px inside it", {"InteriorOfItsBacker"},
              kPanel + kOk + Tile(-150, 40, Star("star", 0, -22)), {"ControlsAndPicturesClearOfLines"}}),

      {"a star half out of the window", {"InsideTheWindow"}, kPanel + kMessage + kOk + Star("star", 282, 0),
       {"InsideTheWindow"}},
      {"a button off the screen", {"InsideTheScreen"}, kPanel + kMessage + Button("ok", kRoundOk, offRight, 94),
       {"InsideTheScreen", "InsideTheWindow"}},
      Beside("pixels beyond the top or left edge", 1,
             {"a bar one pixel beyond the top and left edges", {"CoversTheFirstRowOrColumn", "InsideTheScreen"},
              bar("HS_UL", -1, -1), {}, {"CoversTheFirstRowOrColumn"}, screen.Width, screen.Height, true}),
      Beside("pixels beyond the top or left edge", 2,
             {"a bar two pixels beyond the left edge", {"CoversTheFirstRowOrColumn"}, bar("HS_UL", -2, 0),
              {"InsideTheScreen"}, {}, screen.Width, screen.Height, true}),
      {"a bar two pixels beyond the top edge", {"CoversTheFirstRowOrColumn"}, bar("HS_UL", 0, -2), {"InsideTheScreen"},
       {}, screen.Width, screen.Height, true},
      {"a bar one pixel beyond the right edge", {"CoversTheFirstRowOrColumn"}, bar("HS_UR", 1, 0), {"InsideTheScreen"},
       {}, screen.Width, screen.Height, true},
      {"a bar one pixel beyond the bottom edge", {"CoversTheFirstRowOrColumn"}, bar("HS_DL", 0, 1), {"InsideTheScreen"},
       {}, screen.Width, screen.Height, true},

      {"a star on its tile's rim", {"PartsInsideTheirPicture", "InteriorOfItsBacker", "CrossesByDesign"}, kPanel + kOk + Tile(-150, 40, Star("star", 0, 40)),
       {"PartsInsideTheirPicture", "ControlsAndPicturesClearOfLines"}},
      {"a star wholly off its tile", {"PartsInsideTheirPicture"},
       kPanel + kOk + Tile(-150, 40, Star("star", 0, 72)), {"PartsInsideTheirPicture"}},
      {"a star that crosses its tile by design", {"CrossesByDesign"},
       kPanel + kOk + Tile(-150, 40, Star("star_crossing", 0, 40)), {}, {"CrossesByDesign"}},

      {"a text nearer the column beside its own", {"TextsNearestTheirOwn"},
       kPanel + Columns(Text("a", 0, -40, "One") + Text("b", 0, 40, "Two"), Text("c", -190, 0, "Three") + Text("d", 0, 40, "Four")),
       {"TextsNearestTheirOwn"}},
      {"texts in two columns", {"TextsNearestTheirOwn"},
       kPanel + Columns(Text("a", 0, -40, "One") + Text("b", 0, 0, "Two"), Text("c", 0, -40, "Three") + Text("d", 0, 0, "Four")),
       {}},

      {"a text of the paper's colour", {"TextsLegible"}, kPanel + Text("text", 0, 4, "Quit?", "#FFD9C9A8") + kOk,
       {"TextsLegible"}},
      {"a paper-coloured text with a dark shadow", {"TextsLegible"},
       kPanel + Text("text", 0, 4, "Quit?", "#FFF6EEDC", "text") + kOk, {"TextsLegible"}},
      Beside("kLegibleRatio", 4.40,
             {"a small text at 4.40:1", {"TextsLegible"}, kPanel + Text("text", 0, 4, "Quit?", "#FF866B4F") + kOk,
              {"TextsLegible"}, {}, 560, 340, false, "text", 4.40}),
      Beside("kLegibleRatio", 4.59,
             {"a small text at 4.59:1", {"TextsLegible"}, kPanel + Text("text", 0, 4, "Quit?", "#FF83684C") + kOk, {},
              {}, 560, 340, false, "text", 4.59}),
      Beside("kLargeLegibleRatio", 2.89,
             {"a large text at 2.89:1", {"TextsLegible"}, kPanel + scaled("#FFAB8864", 26) + kOk, {"TextsLegible"}, {},
              560, 340, false, "text", 2.89}),
      Beside("kLargeLegibleRatio", 3.09,
             {"a large text at 3.09:1", {"TextsLegible"}, kPanel + scaled("#FFA58360", 26) + kOk, {}, {}, 560, 340,
              false, "text", 3.09}),
      Beside("kLargeText", 23.8,
             {"a text of 23.8 px at 3.51:1: small", {"TextsLegible"}, kPanel + scaled("#FF9A7A5A", 23.8) + kOk,
              {"TextsLegible"}, {}, 560, 340, false, "text", 3.51}),
      Beside("kLargeText", 24.2,
             {"a text of 24.2 px at 3.51:1: large", {"TextsLegible"}, kPanel + scaled("#FF9A7A5A", 24.2) + kOk, {}, {},
              560, 340, false, "text", 3.51}),
      {"a dark text", {"TextsLegible"}, kPanel + kMessage + kOk, {}},
      {"a pale caption of a disabled button", {"DisabledText"},
       kPanel + kMessage + Button("go", kJade, 0, 80, Text("label", 0, 0, "Go", "#FF3A8A70", "body"), "disable=\"1\""),
       {}, {"DisabledText"}},
      {"a pale caption of a live button", {"DisabledText"},
       kPanel + kMessage + Button("go", kJade, 0, 80, Text("label", 0, 0, "Go", "#FF3A8A70", "body")), {"TextsLegible"}},
      {"a pale caption at 4.60:1 on its button, 4.32:1 under the pointer", {"TextsLegible"},
       kPanel + kMessage + Button("go", kJade, 0, 80, Text("label", 0, 0, "Go", "#FFCFCFCF", "body")), {"TextsLegible"},
       {}, 560, 340, false, "label", 4.60},
      {"a dark caption at 5.38:1 on its tab, 4.27:1 pressed", {"TextsLegible"},
       kPanel + kMessage + Button("go", "images/ui/buttons/tab", 0, 60, Text("label", 0, 0, "Go", "#FF404040", "body")),
       {"TextsLegible"}, {}, 560, 340, false, "label", 5.38},
      {"a dark blue clue", {"ClueDigit"}, kPanel + kOk, {}, {}, 560, 340, false, nullptr, 0, Clue(0xFF2A4A8Au)},
      {"a yellow clue, pale against the panel but of its own colour", {"ClueDigit"}, kPanel + kOk, {}, {"ClueDigit"}, 560,
       340, false, nullptr, 0, Clue(0xFFF0C020u)},
      {"a clue of the panel's own colour", {"ClueDigit"}, kPanel + kOk, {"TextsLegible"}, {}, 560, 340, false, nullptr, 0,
       Clue(0xFFEDE6D6u)},
      Beside("kDimmedAlpha", 150,
             {"a finished clue of the panel's own colour, dimmed to an opacity of 150", {"ClueDigit"}, kPanel + kOk, {},
              {"ClueDigit"}, 560, 340, false, nullptr, 0, Clue(0x96EDE6D6u)}),
      Beside("kDimmedAlpha", 151,
             {"a clue of the panel's own colour at an opacity of 151, one short of dimmed", {"ClueDigit"}, kPanel + kOk,
              {"TextsLegible"}, {}, 560, 340, false, nullptr, 0, Clue(0x97EDE6D6u)}),
      Beside("kMinColourDistance", 14.97,
             {"a pale clue whose fill stands 14.97 apart from the panel", {"ClueDigit"}, kPanel + kOk, {"TextsLegible"},
              {}, 560, 340, false, nullptr, 0, Clue(0xFFEEDDAAu)}),
      Beside("kMinColourDistance", 15.42,
             {"a pale clue whose fill stands 15.42 apart from the panel", {"ClueDigit"}, kPanel + kOk, {}, {"ClueDigit"},
              560, 340, false, nullptr, 0, Clue(0xFFEEDCA7u)}),
      // A faded yellow clue of 254 ink pixels, 13 or 15 of them at 4.5:1. Ranked by contrast, its
      // outline is the pixel 1 - kStrokeShare of the 253 steps from the faintest to the strongest
      // (step 240): the strong ones take the last 12 or 14 of those steps, 4.74% or 5.53% of them.
      Beside("kStrokeShare", 12.0 / 253,
             {"a faded clue with 4.74% of its ink at 4.5:1, its outline at 4.46:1", {"ClueDigit"}, kPanel + kOk,
              {"TextsLegible"}, {}, 560, 340, false, "clue", 4.46, Clue(0xA4F0C020u)}),
      Beside("kStrokeShare", 14.0 / 253,
             {"a faded clue with 5.53% of its ink at 4.5:1, its outline at 4.52:1", {"ClueDigit"}, kPanel + kOk, {},
              {"ClueDigit"}, 560, 340, false, "clue", 4.52, Clue(0xA5F0C020u)}),

      {"a text below the screen", {"OffTheScreen"}, kPanel + kMessage + kOk + Text("later", 0, 480, "Later"),
       {"Unmeasured"}, {"OffTheScreen"}},
      {"a text half below the screen", {"OffTheScreen"}, Text("later", 0, screen.Height / 2, "Later", "#FFFFF1D6"),
       {"InsideTheScreen"}, {}, screen.Width, screen.Height, true},
      {"a text of a font whose picture cannot be read", {"Unmeasured"}, kPanel + Text("text", 0, 4, "Quit?", "#FF5A3420", "broken") + kOk,
       {"Unmeasured"}},
      {"a picture too faint to show ink", {"Unmeasured", "DecodedLater"},
       kPanel + kMessage + kOk + Picture("faint", "images/ui/stars/earned_small.png", -150, 60, "", "color=\"#02FFFFFF\""),
       {"Unmeasured"}},
      {"a button too faint to show ink", {"Unmeasured", "MeasuredByItsTexts"},
       kPanel + kMessage + Button("ok", kRoundOk, 0, 94, "", "color=\"#02FFFFFF\""), {"Unmeasured"}},
      {"a link that draws only its text", {"MeasuredByItsTexts", "Unmeasured"},
       kPanel + kMessage + kOk +
           "<object type=\"text_button\" name=\"link\" x=\"-150\" y=\"60\" width=\"120\" height=\"28\" "
           "font=\"body\" text=\"Later\" color_normal=\"#FF5A3420\" color_over=\"#FF3A2410\" "
           "color_clicked=\"#FF3A2410\" color_disabled=\"#FF9A7A5A\"/>",
       {}, {"MeasuredByItsTexts"}},
      {"a video not yet decoded", {"DecodedLater"},
       kPanel + kMessage + kOk + "<object type=\"video\" name=\"clip\" video=\"video/splash_glow.ogv\" x=\"-150\" y=\"60\" width=\"80\" "
           "height=\"60\"/>",
       {}, {"DecodedLater"}},
      {"an emitter holding a star half out of the window", {"ParticlesComeAndGo"},
       kPanel + kMessage + kOk + "<object type=\"particle\" name=\"sparks\">" + Star("star", 282, 0) + "</object>", {},
       {"ParticlesComeAndGo"}},
      {"a column of texts reaching below the screen", {"RollsThrough"},
       kPanel + kOk + "<object type=\"container\" name=\"column\">" + Text("first", 0, -60, "One") +
           Text("last", 0, 500, "Two") + "</object>",
       {"Unmeasured"}},
      {"a rolling column of texts reaching below the screen", {"RollsThrough"},
       kPanel + kOk + "<object type=\"container\" name=\"column\">" + Text("first", 0, -60, "One") +
           Text("last", 0, 500, "Two") + "</object>",
       {}, {"RollsThrough"}, 560, 340, false, nullptr, 0, nullptr, "column"},

      // The button beneath shows as much of its box as it changes of the screen; a fifth counts.
      Over(beneath(-230, 94),
           Beside("kShownFraction", 100 / 20.30,
                  {"a button beneath showing 20.30% of its box, in one row with one above",
                   {"ButtonsOutOfRowWithThoseBeneath"}, dialogOver, {"ButtonsOutOfRowWithThoseBeneath"}})),
      Over(beneath(-229, 94),
           Beside("kShownFraction", 100 / 19.81,
                  {"a button beneath showing 19.81% of its box, in one row with one above",
                   {"ButtonsOutOfRowWithThoseBeneath"}, dialogOver, {}})),
      // The two share that much of the height of the smaller box, the one beneath (77 px).
      Over(beneath(-250, 140),
           Beside("kRowShare", 39.0 / 77,
                  {"a button beneath sharing 39 px of 77 (50.6%) with one above", {"ButtonsOutOfRowWithThoseBeneath"},
                   dialogOver, {"ButtonsOutOfRowWithThoseBeneath"}})),
      Over(beneath(-250, 141),
           Beside("kRowShare", 38.0 / 77,
                  {"a button beneath sharing 38 px of 77 (49.4%) with one above", {"ButtonsOutOfRowWithThoseBeneath"},
                   dialogOver, {}})),
      {"a star whose picture is misspelt", {"PicturesFound"},
       kPanel + kMessage + Picture("star", "images/ui/stars/earned_smal.png", -150, 60), {"PicturesFound"}},
      {"a button whose pressed picture is missing", {"PicturesFound"}, kPanel + kMessage + kOk, {"PicturesFound"}, {}, 560,
       340, false, nullptr, 0,
       [](SyntheticWindowTest&, Window* window) {
         auto* ok = dynamic_cast<ZEP::veldra::ui::CButtonWidget*>(window->GetChildByName("ok"));
         ASSERT_NE(ok, nullptr);
         ok->GetClicked()->SetTexture("images/ui/buttons/round/ok/clickd.png");
       }},
      {"a star whose picture is found", {"PicturesFound"}, kPanel + kMessage + Star("star", -150, 60), {}},
      {"a video whose file is misspelt", {"ClipsFound"},
       "<object type=\"video\" name=\"clip\" video=\"video/splash_glw.ogv\" opaque=\"1\"/>", {"ClipsFound"}, {},
       screen.Width, screen.Height, true},
      {"a video whose file is found", {"ClipsFound"},
       "<object type=\"video\" name=\"clip\" video=\"video/splash_glow.ogv\" opaque=\"1\"/>", {}, {}, screen.Width,
       screen.Height, true},
      {"a clip whose animation is misspelt", {"ClipsFound"},
       "<object type=\"clip\" name=\"clip\" path=\"xml/clips/splash_tiles.xml\" animation=\"drfit\" "
       "play_from_start=\"1\"/>",
       {"ClipsFound", "Unmeasured"}, {}, screen.Width, screen.Height, true},
      {"a glow beside the tile it marks", {"GlowsAroundWhatTheyMark"}, kPanel + kMessage + Tile(-150, 80, "") + Glow(-40, 80),
       {"GlowsAroundWhatTheyMark"}},
      {"a glow on the tile it marks", {"GlowsAroundWhatTheyMark"}, kPanel + kMessage + Tile(-150, 80, "") + Glow(-150, 80),
       {}},
      {"an icon off its counter", {"PiecesOnTheirPlate"}, kPanel + kMessage + Counter(-150), {"PiecesOnTheirPlate"}},
      {"an icon on its counter", {"PiecesOnTheirPlate"}, kPanel + kMessage + Counter(-62), {}},
      // Near the counter's left end the icon also meets the plate's rim line.
      Beside("kTouch", 2,
             {"an icon 2 px off its counter", {"PiecesOnTheirPlate"}, kPanel + kMessage + Counter(-83),
              {"ControlsAndPicturesClearOfLines", "PiecesOnTheirPlate"}}),
      Beside("kTouch", 1,
             {"an icon 1 px off its counter", {"PiecesOnTheirPlate"}, kPanel + kMessage + Counter(-82),
              {"ControlsAndPicturesClearOfLines"}}),
      // A plate narrowed to 182 or 178 px of the counter's 200.
      Beside("kArtShare", 0.91,
             {"an icon off a plate 91% as wide as its counter", {"PiecesOnTheirPlate"},
              kPanel + kMessage + Counter(-150, "icon", "sx=\"0.91\""), {"PiecesOnTheirPlate"}}),
      Beside("kArtShare", 0.89,
             {"an icon off a picture 89% as wide as its counter, no plate", {"PiecesOnTheirPlate"},
              kPanel + kMessage + Counter(-150, "icon", "sx=\"0.89\""), {}}),
      {"an icon that crosses its counter by design", {"CrossesByDesign"}, kPanel + kMessage + Counter(-150, "icon_crossing"),
       {}, {"CrossesByDesign"}},
      {"a page arrow under a tile drawn over it", {"ControlsClearOfPictures"},
       kPanel + kMessage + Button("next", "images/ui/arrows/next", -150, 80, "", "scale=\"0.55\"") + Tile(-150, 80, ""),
       {"ControlsClearOfPictures"}},
      {"a page arrow beside the tiles", {"ControlsClearOfPictures"},
       kPanel + kMessage + Button("next", "images/ui/arrows/next", -40, 80, "", "scale=\"0.55\"") + Tile(-150, 80, ""), {}},
      {"a button laid over a picture's drawing", {"ControlsClearOfPictures"},
       kPanel + kMessage + Tile(-150, 80, "") + Button("ok", kRoundOk, -100, 80, "", "scale=\"0.8\""),
       {"ControlsClearOfPictures"}},
      // A star drawn over the button's right edge, its ink 1 or 2 px past the button's outline; it
      // also meets the lines of the button's rim.
      Beside("kTouch", 1,
             {"a star over a button, 1 px past its outline", {"ControlsClearOfPictures"},
              kPanel + kMessage + Button("ok", kRoundOk, -120, 80, "", "scale=\"0.6\"") + Star("star", -111, 80),
              {"ControlsAndPicturesClearOfLines"}}),
      Beside("kTouch", 2,
             {"a star over a button, 2 px past its outline", {"ControlsClearOfPictures"},
              kPanel + kMessage + Button("ok", kRoundOk, -120, 80, "", "scale=\"0.6\"") + Star("star", -110, 80),
              {"ControlsAndPicturesClearOfLines", "ControlsClearOfPictures"}}),
      {"a button on the plain face of a plate", {"ControlsClearOfPictures"},
       kPanel + kMessage + kPlate +
           Button("ok", kRoundOk, -120, 80, "", "scale=\"0.6\""),
       {}},
      // The same button moved to the plate's left end: the deepest rim of the plate its ink keeps
      // clear of (the plate's outline eroded so far), in every state, is 7 px, or 5 px once it
      // swells under the pointer 1 px nearer the edge. Both meet the lines of the plate's rim.
      Beside("kRimDepth", 7,
             {"a button on a plate's face, 7 px inside its edge", {"ControlsClearOfPictures"},
              kPanel + kMessage + kPlate +
                  Button("ok", kRoundOk, -196, 80, "", "scale=\"0.6\""),
              {"ControlsAndPicturesClearOfLines"}}),
      Beside("kRimDepth", 5,
             {"a button on a plate's face, 5 px inside its edge under the pointer", {"ControlsClearOfPictures"},
              kPanel + kMessage + kPlate +
                  Button("ok", kRoundOk, -197, 80, "", "scale=\"0.6\""),
              {"ControlsAndPicturesClearOfLines", "ControlsClearOfPictures"}}),
      Beside("kCaptionGap", 7,
             {"a caption 7 px from its box", {"CaptionsClearOfTheirBoxes"},
              kPanel + kMessage + Box(-120, 90) + Caption(-96, 90), {"CaptionsClearOfTheirBoxes"}}),
      Beside("kCaptionGap", 8,
             {"a caption 8 px from its box", {"CaptionsClearOfTheirBoxes"},
              kPanel + kMessage + Box(-120, 90) + Caption(-95, 90), {}}),
      // Lowered, the caption's 17 px of ink share fewer rows with the box's 40.
      Beside("kRowShare", 9.0 / 17,
             {"a caption 7 px from its box, sharing 9 px of its 17 (52.9%) with it", {"CaptionsClearOfTheirBoxes"},
              kPanel + kMessage + Box(-120, 90) + Caption(-96, 110), {"CaptionsClearOfTheirBoxes"}}),
      Beside("kRowShare", 8.0 / 17,
             {"a caption 7 px from its box, sharing 8 px of its 17 (47.1%) with it, below its row",
              {"CaptionsClearOfTheirBoxes"}, kPanel + kMessage + Box(-120, 90) + Caption(-96, 111), {}}),
      {"a slider whose knob under the pointer is clear", {"StatePicturesShow"}, kPanel + kMessage + kSlider,
       {"StatePicturesShow"}, {}, 560, 340, false, nullptr, 0,
       [](SyntheticWindowTest&, Window* window) { Clear(Slider(window)->GetKnob()->GetOver()); }},
      {"a slider whose pressed knob is clear", {"StatePicturesShow"}, kPanel + kMessage + kSlider, {"StatePicturesShow"}, {},
       560, 340, false, nullptr, 0,
       [](SyntheticWindowTest&, Window* window) { Clear(Slider(window)->GetKnob()->GetClicked()); }},
      {"a slider whose knob shows in every state", {"StatePicturesShow"}, kPanel + kMessage + kSlider, {}},
      // The knob's own picture has 812 opaque pixels; under the pointer it shows another picture.
      Beside("share of the opaque pixels a state's picture keeps", 396.0 / 812,
             {"a slider whose knob under the pointer keeps 396 of its 812 opaque pixels (48.8%)", {"StatePicturesShow"},
              kPanel + kMessage + kSlider, {"StatePicturesShow"}, {}, 560, 340, false, nullptr, 0,
              [](SyntheticWindowTest&, Window* window) {
                Slider(window)->GetKnob()->GetOver()->SetTexture("images/ui/buttons/page/over.png");
              }}),
      Beside("share of the opaque pixels a state's picture keeps", 446.0 / 812,
             {"a slider whose knob under the pointer keeps 446 of its 812 opaque pixels (54.9%)", {"StatePicturesShow"},
              kPanel + kMessage + kSlider, {}, {}, 560, 340, false, nullptr, 0,
              [](SyntheticWindowTest&, Window* window) {
                Slider(window)->GetKnob()->GetOver()->SetTexture("images/ui/icons/lock_small.png");
              }}),
      // Pictures with many pixels of one opacity: an empty star's 423 at 115 are not opaque, so
      // its 679 opaque ones are less than twice a lock's 446; a glow's 180 at 170 are, so its 573
      // are more than twice a star's 276.
      Beside("kOutlineAlpha", 115,
             {"a button whose own picture's 423 pixels at an opacity of 115 do not count", {"StatePicturesShow"},
              kPanel + kMessage + kOk, {}, {}, 560, 340, false, nullptr, 0,
              OkShows("images/ui/stars/empty.png", "images/ui/icons/lock_small.png")}),
      Beside("kOutlineAlpha", 170,
             {"a button whose own picture's 180 pixels at an opacity of 170 count", {"StatePicturesShow"},
              kPanel + kMessage + kOk, {"StatePicturesShow"}, {}, 560, 340, false, nullptr, 0,
              OkShows("images/ui/levels/highlight.png", "images/ui/stars/earned_small.png")}),
      // The knob takes the pointer's states as a button does: its picture under the pointer,
      // swollen by code, reaches the lower frame line.
      {"a slider whose knob swells onto the frame line under the pointer", {"ControlsAndPicturesClearOfLines"},
       kPanel + kMessage + kSlider, {"ControlsAndPicturesClearOfLines"}, {}, 560, 340, false, nullptr, 0,
       [](SyntheticWindowTest&, Window* window) { Slider(window)->GetKnob()->GetOver()->SetScale(ZEP::Vector(3.0f, 3.0f, 1.0f)); }},
      {"a ticked box whose picture under the pointer is clear", {"StatePicturesShow"}, kPanel + kMessage + Box(-120, 90),
       {"StatePicturesShow", "Unmeasured"}, {}, 560, 340, false, nullptr, 0,
       [](SyntheticWindowTest&, Window* window) {
         Checkbox(window)->SetChecked(true);
         Clear(Checkbox(window)->GetClickedOver());
       }},
      {"a box whose ticked picture under the pointer is clear, though no view ticks it", {"StatePicturesShow"},
       kPanel + kMessage + Box(-120, 90), {"StatePicturesShow"}, {}, 560, 340, false, nullptr, 0,
       [](SyntheticWindowTest&, Window* window) { Clear(Checkbox(window)->GetClickedOver()); }},
      {"a ticked box that shows under the pointer", {"StatePicturesShow"}, kPanel + kMessage + Box(-120, 90), {}, {}, 560,
       340, false, nullptr, 0, [](SyntheticWindowTest&, Window* window) { Checkbox(window)->SetChecked(true); }},
      {"a close button enlarged over the window's rim", {"FrameButtonsInsideTheRim"},
       windowPanel + Button("close", close, 300, -214, "", "scale=\"1.05\""), {"FrameButtonsInsideTheRim"}, {}, 680, 500},
      {"a chosen tab's look recoloured to its label", {"DisabledLooksKeepTheirTexts"},
       kPanel + kMessage + Tab("disable=\"1\""), {"DisabledLooksKeepTheirTexts"}, {}, 560, 340, false, nullptr, 0,
       DarkLook},
      // Paler labels on the recoloured look: legible or not on the tab's own look. Scaled 1.5, the
      // label is of 26.4 px, large.
      Beside("kLegibleRatio", 4.57,
             {"a chosen tab's label at 4.57:1 on its own look, 1.47:1 on its recoloured look",
              {"DisabledLooksKeepTheirTexts"}, kPanel + kMessage + Tab("disable=\"1\"", "#FF634323"),
              {"DisabledLooksKeepTheirTexts"}, {}, 560, 340, false, "label", 1.47, DarkLook}),
      Beside("kLegibleRatio", 4.43,
             {"a chosen tab's label at 4.43:1 on its own look, 1.51:1 on its recoloured look",
              {"DisabledLooksKeepTheirTexts"}, kPanel + kMessage + Tab("disable=\"1\"", "#FF654525"), {}, {}, 560,
              340, false, "label", 1.51, DarkLook}),
      Beside("kLargeLegibleRatio", 3.05,
             {"a chosen tab's large label at 3.05:1 on its own look, 2.17:1 on its recoloured look",
              {"DisabledLooksKeepTheirTexts"}, kPanel + kMessage + Tab("disable=\"1\"", "#FF7C5C3C", "scale=\"1.5\""),
              {"DisabledLooksKeepTheirTexts"}, {}, 560, 340, false, "label", 2.17, DarkLook}),
      Beside("kLargeLegibleRatio", 2.96,
             {"a chosen tab's large label at 2.96:1 on its own look, 2.23:1 on its recoloured look",
              {"DisabledLooksKeepTheirTexts"}, kPanel + kMessage + Tab("disable=\"1\"", "#FF7E5E3E", "scale=\"1.5\""),
              {}, {}, 560, 340, false, "label", 2.23, DarkLook}),
      {"a chosen tab", {"DisabledLooksKeepTheirTexts"}, kPanel + kMessage + Tab("disable=\"1\""), {}},
      {"a text with a run of the paper's colour", {"TextsLegible"},
       kPanel + kMessage + Caption(-120, 90, "Music &lt;color:FFE9DCBF&gt;on&lt;/color&gt;"), {"TextsLegible"}},
      {"a text with a dark run", {"TextsLegible"},
       kPanel + kMessage + Caption(-120, 90, "Music &lt;color:FF2A1709&gt;on&lt;/color&gt;"), {}},
      {"a subtitle on a backdrop of its own colour", {"TextsLegible"},
       Backdrop("#FFFFF1D6") + Caption(-120, 200, "The tiles fly", "#FFFFF1D6"), {"TextsLegible"}, {}, screen.Width,
       screen.Height, true},
      {"a subtitle on a dark backdrop", {"TextsLegible"}, Backdrop("#FF120E0A") + Caption(-120, 200, "The tiles fly", "#FFFFF1D6"),
       {}, {}, screen.Width, screen.Height, true},
  };
  return cases;
}

class LayoutRules : public SyntheticWindowTest {
 protected:
  // A font of the body's glyphs whose picture is missing from the resources.
  void AddBrokenFont() {
    auto* font = new ZEP::CFont(*App->Fonts.at("body"));
    font->TexturePath = "fonts/missing.png";
    App->Fonts["broken"] = font;
  }
};

TEST_P(LayoutRules, EachCaseTripsExactlyItsRules) {
  AddBrokenFont();
  for (const RuleCase& c : Cases(Screen)) {
    SCOPED_TRACE(c.Name);
    ZEP::veldra::ui::CBaseWidget* beneath =
        c.Beneath.empty() ? nullptr : OpenWindow(c.Beneath, kBeneathWidth, kBeneathHeight);
    ZEP::veldra::ui::CBaseWidget* root =
        c.Plain ? OpenScreen(c.Objects, c.Width, c.Height) : OpenWindow(c.Objects, c.Width, c.Height);
    if (c.Prepare) {
      c.Prepare(*this, root);
      Run(0.1f);
    }
    testing::internal::CaptureStderr();  // a missing picture or clip says so
    std::vector<std::string> faults = Audit(root, c.Rolling ? root->GetChildByName(c.Rolling) : nullptr);
    testing::internal::GetCapturedStderr();
    if (beneath != nullptr) {
      const auto draw = [this](const zeptest::PixelBox& box) { return DrawScreen(box); };
      for (std::string& fault :
           zeptest::CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(beneath, root, Screen, draw, "synthetic"))
        faults.push_back(std::move(fault));
    }
    EXPECT_EQ(RulesOf(faults), c.Trips) << c.Name << ":" << Listed(faults);
    const Names spared = ExemptionsOf(Passes);
    for (const std::string& exemption : c.Spares)
      EXPECT_TRUE(spared.count(exemption) != 0) << c.Name << ": " << exemption << " let nothing pass:" << Listed(Passes);
    if (c.Measured != nullptr) {
      EXPECT_NEAR(Contrasts[c.Measured], c.Figure, 0.005) << c.Name;
    }
    root->Destroy();
    if (beneath != nullptr) beneath->Destroy();
    Run(0.1f);
  }
}

// A window opened over another stands no button in one row with a button of the window beneath
// that still shows around it.
TEST_P(LayoutRules, AButtonInARowWithOneBeneathTrips) {
  const std::string panel = R"(<object type="image" name="panel" texture="images/ui/panels/window.png"/>)";
  auto* lower = OpenWindow(panel + Button("add", kJade, -190, 190, "", "scale=\"0.9\"") +
                               Button("delete", kJade, 190, 190, "", "scale=\"0.9\""),
                           680, 500);
  auto draw = [this](const zeptest::PixelBox& box) { return DrawScreen(box); };
  for (const int y : {190, -60}) {
    SCOPED_TRACE(y);
    auto* upper = OpenWindow(Button("ok", kRoundOk, 0, y), 120, 120);
    const std::vector<std::string> faults =
        zeptest::CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(lower, upper, Screen, draw, "synthetic");
    EXPECT_EQ(RulesOf(faults), y == 190 ? Names{"ButtonsOutOfRowWithThoseBeneath"} : Names{}) << Listed(faults);
    upper->Destroy();
    Run(0.1f);
  }
}

// Every piece of a layout a view opens is seen shown in some view: a star left hidden is not.
TEST_P(LayoutRules, APieceNoViewShowsIsAFault) {
  zeptest::TempFolder folder;
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    const std::string objects = kPanel + kMessage + kOk + Star("star", -150, 60);
    {
      std::ofstream(folder / "window.xml") << "<window>" << objects << "</window>";
    }
    zeptest::CLayoutCoverage coverage(folder.Path, {});
    ASSERT_TRUE(coverage.Expect("synthetic", "window.xml"));
    auto* window = OpenWindow(objects);
    window->GetChildByName("star")->SetVisible(!hidden);
    Audit(window);
    coverage.NoteSeen("synthetic", window, Seen);
    EXPECT_EQ(RulesOf(coverage.Faults()), hidden ? Names{"SeenInSomeView"} : Names{}) << Listed(coverage.Faults());
    window->Destroy();
    Run(0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, LayoutRules, ::testing::ValuesIn(zeptest::AuditedWidths()),
                         [](const ::testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); });

// Each rule and each exemption of the registry has a case it trips (an exemption: a case of it
// that its rule trips) and a case it spares, among the cases above, and each threshold it judges
// by has a case of it on either side: one tripped and one spared, whose figures lie on the two
// sides of the threshold's value. Of the rules judged apart from a screen, the cases judge the one
// over a window and the one beneath it; the others have theirs in the tests of their own above.
// Its suite's name ends as the rules' own do, so that the rules' entry of the suite runs it.
TEST(RegistryOfLayoutRules, EveryRuleExemptionAndThresholdHasATrippingAndASparingCase) {
  const std::vector<RuleCase> cases = Cases(zeptest::PixelBox{-683, -384, 1366, 768});
  using Judged = std::function<bool(const RuleCase&)>;
  const auto eitherSide = [&](const char* entry, const std::vector<zeptest::LayoutThreshold>& thresholds,
                              const Judged& tripped, const Judged& spared) {
    for (const zeptest::LayoutThreshold& threshold : thresholds) {
      std::vector<std::pair<const RuleCase*, double>> beside;
      for (const RuleCase& c : cases)
        for (const auto& [name, figure] : c.Besides)
          if (c.Proves.count(entry) != 0 && name == threshold.Name) beside.emplace_back(&c, figure);
      bool either = false;
      for (const auto& [a, aFigure] : beside)
        for (const auto& [b, bFigure] : beside)
          either = either || (tripped(*a) && spared(*b) && aFigure != bFigure &&
                              (aFigure - threshold.Value) * (bFigure - threshold.Value) <= 0);
      EXPECT_TRUE(either) << entry << "'s " << threshold.Name << " has no case of it on either side of it";
    }
  };
  // An entry has a case it trips and a case it spares, and its thresholds their cases.
  const auto proven = [&](const char* entry, const std::vector<zeptest::LayoutThreshold>& thresholds,
                          const Judged& tripped, const Judged& spared, const char* noTrip, const char* noSpare) {
    bool trips = false, spares = false;
    for (const RuleCase& c : cases) {
      trips = trips || tripped(c);
      spares = spares || spared(c);
    }
    EXPECT_TRUE(trips) << entry << noTrip;
    EXPECT_TRUE(spares) << entry << noSpare;
    eitherSide(entry, thresholds, tripped, spared);
  };
  for (const zeptest::LayoutRule& rule : zeptest::LayoutRules()) {
    if (rule.Check == nullptr && std::string(rule.Name) != "ButtonsOutOfRowWithThoseBeneath") continue;
    const Judged tripped = [&](const RuleCase& c) { return c.Trips.count(rule.Name) != 0; };
    const Judged spared = [&](const RuleCase& c) { return c.Proves.count(rule.Name) != 0 && !tripped(c); };
    proven(rule.Name, rule.Thresholds, tripped, spared, " has no case that trips it",
           " has no case of it that it spares");
  }
  for (const zeptest::LayoutExemption& exemption : zeptest::LayoutExemptions()) {
    const Judged tripped = [&](const RuleCase& c) {
      return c.Proves.count(exemption.Name) != 0 && !c.Trips.empty() && c.Spares.count(exemption.Name) == 0;
    };
    const Judged spared = [&](const RuleCase& c) {
      return c.Proves.count(exemption.Name) != 0 && c.Spares.count(exemption.Name) != 0;
    };
    proven(exemption.Name, exemption.Thresholds, tripped, spared,
           " has no case where it does not apply and its rule trips", " has no case that it lets pass");
  }
}

}  // namespace
