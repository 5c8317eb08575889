// Each rule of the layout audit, and each of its exemptions, proven on a small window made in
// code from the game's own pictures, fonts and texts: one that must trip the rule (a fault that
// carries the rule's name) and one that must not.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZEP/ui/TextWidget.h"
#include "nonograms/NonogramsNumbers.h"
#include "layout/LayoutAudit.h"
#include "support/SyntheticWindow.h"

namespace {

using zeptest::SyntheticWindowTest;

// The confirm dialog's panel (560 x 340: its red band above, its inner frame line about 32 px
// inside the rim), with its pieces as the dialog lays them out.
const std::string kPanel = R"(<object type="image" name="panel" texture="images/ui/panels/dialog.png"/>)";

std::string Text(const std::string& name, int x, int y, const std::string& text, const std::string& colour = "#FF5A3420",
                 const std::string& font = "body") {
  return "<object type=\"text\" name=\"" + name + "\" font=\"" + font + "\" x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\" color=\"" + colour + "\" text=\"" + text + "\"/>";
}
std::string Picture(const std::string& name, const std::string& texture, int x, int y, const std::string& inside = "") {
  return "<object type=\"image\" name=\"" + name + "\" texture=\"" + texture + "\" x=\"" + std::to_string(x) +
         "\" y=\"" + std::to_string(y) + "\">" + inside + "</object>";
}
std::string Button(const std::string& name, const std::string& texture, int x, int y, const std::string& inside = "",
                   const std::string& more = "") {
  return "<object type=\"button\" name=\"" + name + "\" texture=\"" + texture + "\" x=\"" + std::to_string(x) +
         "\" y=\"" + std::to_string(y) + "\" use_alpha=\"1\" " + more + ">" + inside + "</object>";
}
std::string Star(const std::string& name, int x, int y) {
  return Picture(name, "images/ui/stars/earned_small.png", x, y);
}
const std::string kMessage = Text("text", 0, 4, "Do you really want to quit?");
const std::string kOk = Button("ok", "images/ui/buttons/round/ok", 0, 94);

bool HasRule(const std::vector<std::string>& faults, const char* rule) {
  const std::string mark = std::string(": ") + rule + ": ";
  return std::any_of(faults.begin(), faults.end(), [&](const std::string& f) { return f.find(mark) != std::string::npos; });
}

std::string Listed(const std::vector<std::string>& faults) {
  std::string list;
  for (const std::string& fault : faults) list += "\n  " + fault;
  return list.empty() ? " none" : list;
}

class LayoutRules : public SyntheticWindowTest {};

TEST_F(LayoutRules, APlainDialogShowsNoFault) {
  const std::vector<std::string> faults =
      Audit(OpenWindow(kPanel + Text("title", 0, -122, "Quit", "#FFFFF1D6", "header") + kMessage + kOk));
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

struct RuleCase {
  const char* Name;
  std::string Objects;
  const char* Rule;
  bool Trips;
};

TEST_F(LayoutRules, EachRuleTripsOnItsFaultAndOnlyThere) {
  const RuleCase cases[] = {
      {"a text its font has no glyph for", kPanel + Text("text", 0, 4, "\u2603\u2603\u2603", "#FFFFF1D6", "title") + kOk,
       zeptest::rules::TextsShowInk.Name, true},
      {"a text of blanks", kPanel + Text("text", 0, 4, "   ") + kOk, zeptest::rules::TextsShowInk.Name, true},
      {"a transparent text", kPanel + Text("text", 0, 4, "Quit?", "#005A3420") + kOk, zeptest::rules::TextsShowInk.Name,
       true},
      {"a text that shows", kPanel + kMessage + kOk, zeptest::rules::TextsShowInk.Name, false},
      {"a text on the inner frame line", kPanel + Text("text", 0, 136, "Quit?") + kOk,
       zeptest::rules::TextsClearOfLines.Name, true},
      {"a text in the body", kPanel + kMessage + kOk, zeptest::rules::TextsClearOfLines.Name, false},
      {"a star across the inner frame line", kPanel + kMessage + kOk + Star("star", 0, 138),
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, true},
      {"a star in the body", kPanel + kMessage + kOk + Star("star", -150, 60),
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, false},
      {"the OK button just above the lower frame line: no role", kPanel + kMessage + Button("ok", "images/ui/buttons/round/ok", 0, 114),
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, true},
      {"a round button set on the lower edge: its frame lines are lifted", kPanel + kMessage + Button("ok", "images/ui/buttons/round/ok", 0, 136),
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, false},
      {"a caption over its button's rim", kPanel + kMessage + Button("go", "images/ui/buttons/small_jade", 0, 80, Text("label", 62, 0, "Go", "#FFFFF1D6", "button")),
       zeptest::rules::CaptionsOffTheirButtonsEdges.Name, true},
      {"a caption on its button's face", kPanel + kMessage + Button("go", "images/ui/buttons/small_jade", 0, 80, Text("label", 0, 0, "Go", "#FFFFF1D6", "button")),
       zeptest::rules::CaptionsOffTheirButtonsEdges.Name, false},
      {"two texts 2 px apart", kPanel + Text("one", 0, -9, "Quit?") + Text("two", 0, 9, "Really?") + kOk,
       zeptest::rules::TextsApart.Name, true},
      {"a text against a star", kPanel + kMessage + kOk + Star("star", 128, 4), zeptest::rules::TextsApart.Name, true},
      {"a caption 2 px under its round button, over the button's margin",
       kPanel + Button("go", "images/ui/buttons/round/ok", 0, 40) + Text("caption", 0, 85, "Go on"),
       zeptest::rules::TextsApart.Name, true},
      {"a caption well under its round button", kPanel + Button("go", "images/ui/buttons/round/ok", 0, 40) + Text("caption", 0, 100, "Go on"),
       zeptest::rules::TextsApart.Name, false},
      {"two texts a line apart", kPanel + Text("one", 0, -30, "Quit?") + Text("two", 0, 20, "Really?") + kOk,
       zeptest::rules::TextsApart.Name, false},
      {"two stars over each other", kPanel + kMessage + kOk + Star("one", -150, 60) + Star("two", -131, 60),
       zeptest::rules::ControlsApartPicturesApart.Name, true},
      {"two stars apart", kPanel + kMessage + kOk + Star("one", -150, 60) + Star("two", -100, 60),
       zeptest::rules::ControlsApartPicturesApart.Name, false},
      {"a star half out of the window", kPanel + kMessage + kOk + Star("star", 282, 0), zeptest::rules::InsideTheWindow.Name,
       true},
      {"a close button beyond the window's corner", kPanel + kMessage + kOk + Button("close", "images/ui/buttons/round_small/close", 290, -190),
       zeptest::rules::InsideTheWindow.Name, true},
      {"a button off the screen", kPanel + kMessage + Button("ok", "images/ui/buttons/round/ok", 520, 94),
       zeptest::rules::InsideTheScreen.Name, true},
      {"a button on the screen", kPanel + kMessage + kOk, zeptest::rules::InsideTheScreen.Name, false},
      {"a star off its tile", kPanel + kMessage + kOk + Picture("tile", "images/ui/levels/open.png", -150, 40, Star("star", 0, 40)),
       zeptest::rules::PartsInsideTheirPicture.Name, true},
      {"a star wholly off its tile", kPanel + kMessage + kOk + Picture("tile", "images/ui/levels/open.png", -150, 40, Star("star", 0, 72)),
       zeptest::rules::PartsInsideTheirPicture.Name, true},
      {"a star on its tile", kPanel + kMessage + kOk + Picture("tile", "images/ui/levels/open.png", -150, 40, Star("star", 0, 8)),
       zeptest::rules::PartsInsideTheirPicture.Name, false},
      {"a star that crosses its tile by design", kPanel + kMessage + kOk + Picture("tile", "images/ui/levels/open.png", -150, 40, Star("star_crossing", 0, 40)),
       zeptest::rules::PartsInsideTheirPicture.Name, false},
      {"a star on its tile's rim", kPanel + kMessage + kOk + Picture("tile", "images/ui/levels/open.png", -150, 40, Star("star", 0, 40)),
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, true},
      {"a star on its tile's rim by design", kPanel + kMessage + kOk + Picture("tile", "images/ui/levels/open.png", -150, 40, Star("star_crossing", 0, 40)),
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, false},
      {"a text nearer the column beside its own",
       kPanel + "<object type=\"container\" name=\"left\" x=\"-120\">" + Text("a", 0, -40, "One") + Text("b", 0, 40, "Two") +
           "</object><object type=\"container\" name=\"right\" x=\"120\">" + Text("c", -190, -40 + 40, "Three") + Text("d", 0, 40, "Four") +
           "</object>",
       zeptest::rules::TextsNearestTheirOwn.Name, true},
      {"texts in two columns",
       kPanel + "<object type=\"container\" name=\"left\" x=\"-120\">" + Text("a", 0, -40, "One") + Text("b", 0, 0, "Two") +
           "</object><object type=\"container\" name=\"right\" x=\"120\">" + Text("c", 0, -40, "Three") + Text("d", 0, 0, "Four") +
           "</object>",
       zeptest::rules::TextsNearestTheirOwn.Name, false},
      {"a text of the paper's colour", kPanel + Text("text", 0, 4, "Quit?", "#FFD9C9A8") + kOk, zeptest::rules::TextsLegible.Name,
       true},
      {"a paper-coloured text with a dark shadow", kPanel + Text("text", 0, 4, "Quit?", "#FFF6EEDC", "text") + kOk,
       zeptest::rules::TextsLegible.Name, true},
      {"a small text at 3.4:1", kPanel + Text("text", 0, 4, "Quit?", "#FF9A7A5A") + kOk, zeptest::rules::TextsLegible.Name, true},
      {"a dark text", kPanel + kMessage + kOk, zeptest::rules::TextsLegible.Name, false},
      {"a pale caption of a disabled button", kPanel + kMessage + Button("ok", "images/ui/buttons/round/ok", 0, 94, Text("label", 0, 0, "OK", "#FF3A8A70", "body"), "disable=\"1\""),
       zeptest::rules::TextsLegible.Name, false},
      {"a pale caption of a live button", kPanel + kMessage + Button("ok", "images/ui/buttons/round/ok", 0, 94, Text("label", 0, 0, "OK", "#FF3A8A70", "body")),
       zeptest::rules::TextsLegible.Name, true},
      {"a text below the screen", kPanel + kMessage + kOk + Text("later", 0, 480, "Later"), zeptest::rules::Unmeasured.Name,
       true},
      {"every text on the screen", kPanel + kMessage + kOk, zeptest::rules::Unmeasured.Name, false},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* window = OpenWindow(c.Objects);
    const std::vector<std::string> faults = Audit(window);
    EXPECT_EQ(HasRule(faults, c.Rule), c.Trips) << c.Name << ", " << c.Rule << ":" << Listed(faults);
    window->Destroy();
    Run(0.1f);
  }
}

// A button the layout sets in a window's top corner (as the players window sets its close button)
// may touch the frame's lines there, but never leaves the window's outer rim.
TEST_F(LayoutRules, ACornerRoleLiftsOnlyTheFrameLines) {
  const std::string panel = R"(<object type="image" name="panel" texture="images/ui/panels/window.png"/>)";
  const std::string title = Text("title", 0, -203, "Players", "#FFFFF1D6", "header");
  struct CornerCase {
    const char* Name;
    const char* Texture;
    int X, Y;
    const char* Rule;
    bool Trips;
  };
  const char* const close = "images/ui/buttons/round_small/close";
  const CornerCase cases[] = {
      {"in the corner", close, 300, -214, zeptest::rules::InsideTheWindow.Name, false},
      {"half beyond the corner", close, 330, -244, zeptest::rules::InsideTheWindow.Name, true},
      {"wholly beyond the corner", close, 380, -290, zeptest::rules::InsideTheWindow.Name, true},
      {"a wide button of a row in the corner: no role", "images/ui/buttons/small_jade", 262, -214,
       zeptest::rules::ControlsAndPicturesClearOfLines.Name, true},
  };
  for (const CornerCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* window = OpenWindow(panel + title + Button("close", c.Texture, c.X, c.Y, "", "scale=\"0.75\""), 680, 500);
    const std::vector<std::string> faults = Audit(window);
    EXPECT_EQ(HasRule(faults, c.Rule), c.Trips) << Listed(faults);
    if (!c.Trips) {
      EXPECT_TRUE(faults.empty()) << Listed(faults);
    }
    window->Destroy();
    Run(0.1f);
  }
}

// A picture may stand one pixel beyond the screen's top or left edge, so that, drawn on pixel
// centres, it covers the screen's first row or column; any farther, or beyond another edge, it
// lies off the screen.
TEST_F(LayoutRules, APictureCoversTheScreensFirstRowOrColumnAndGoesNoFarther) {
  struct EdgeCase {
    const char* Name;
    const char* Corner;
    int X, Y;
    bool Trips;
  };
  const EdgeCase cases[] = {
      {"one pixel beyond the top and left edges", "HS_UL", -1, -1, false},
      {"two pixels beyond the left edge", "HS_UL", -2, 0, true},
      {"two pixels beyond the top edge", "HS_UL", 0, -2, true},
      {"one pixel beyond the right edge", "HS_UR", 1, 0, true},
      {"one pixel beyond the bottom edge", "HS_DL", 0, 1, true},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* screen = OpenScreen(std::string("<object type=\"image\" name=\"bar\" texture=\"images/ui/stars/earned_small.png\" ") +
                                  "anchor=\"" + c.Corner + "\" hot_spot=\"" + c.Corner + "\" x=\"" + std::to_string(c.X) +
                                  "\" y=\"" + std::to_string(c.Y) + "\"/>",
                              zeptest::kCanvasWidth, zeptest::kCanvasHeight);
    const std::vector<std::string> faults = Audit(screen);
    EXPECT_EQ(HasRule(faults, zeptest::rules::InsideTheScreen.Name), c.Trips) << Listed(faults);
    screen->Destroy();
    Run(0.1f);
  }
}

// Only a window has a frame: the same round button on the same panel's lower edge is set on the
// frame in a window and is a button on a line in a plain screen.
TEST_F(LayoutRules, OnlyAWindowHasAFrame) {
  const std::string objects = kPanel + kMessage + Button("ok", "images/ui/buttons/round/ok", 0, 136);
  auto* window = OpenWindow(objects);
  std::vector<std::string> faults = Audit(window);
  EXPECT_FALSE(HasRule(faults, zeptest::rules::ControlsAndPicturesClearOfLines.Name)) << Listed(faults);
  window->Destroy();
  Run(0.1f);
  faults = Audit(OpenScreen(objects));
  EXPECT_TRUE(HasRule(faults, zeptest::rules::ControlsAndPicturesClearOfLines.Name)) << Listed(faults);
}

// A window opened over another stands no button in one row with a button of the window beneath
// that still shows around it.
TEST_F(LayoutRules, AButtonInARowWithOneBeneathTrips) {
  const std::string panel = R"(<object type="image" name="panel" texture="images/ui/panels/window.png"/>)";
  auto* lower = OpenWindow(panel + Button("add", "images/ui/buttons/small_jade", -190, 190, "", "scale=\"0.9\"") +
                               Button("delete", "images/ui/buttons/small_jade", 190, 190, "", "scale=\"0.9\""),
                           680, 500);
  auto draw = [this](const zeptest::PixelBox& box) { return DrawScreen(box); };
  for (const int y : {190, -60}) {
    SCOPED_TRACE(y);
    auto* upper = OpenWindow(Button("ok", "images/ui/buttons/round/ok", 0, y), 120, 120);
    const std::vector<std::string> faults =
        zeptest::CLayoutAudit::ButtonsOutOfRowWithThoseBeneath(lower, upper, kScreen, draw, "synthetic");
    EXPECT_EQ(HasRule(faults, zeptest::rules::ButtonsOutOfRowWithThoseBeneath.Name), y == 190) << Listed(faults);
    upper->Destroy();
    Run(0.1f);
  }
}

// A nonograms clue is tinted with its run's colour: it reads by its outline, its fill keeps the
// puzzles' colour difference from the panel, and a finished (dimmed) clue is inactive.
TEST_F(LayoutRules, AClueReadsByItsOutlineAndItsColour) {
  struct ClueCase {
    const char* Name;
    uint32_t Tint;
    bool Trips;
  };
  const ClueCase cases[] = {
      {"a dark blue clue", 0xFF2A4A8Au, false},
      {"a yellow clue, pale against the panel but of its own colour", 0xFFF0C020u, false},
      {"a clue of the panel's own colour", 0xFFEDE6D6u, true},
      {"a finished clue of the panel's own colour", 0x96EDE6D6u, false},
  };
  for (const ClueCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* window = OpenWindow(kPanel + kOk);
    // The clue numbers find no field to number here: they are only the clues' holder.
    testing::internal::CaptureStderr();
    auto* numbers = ZEP::veldra::ui::CreateWidget<CNonogramsNumbers>();
    testing::internal::GetCapturedStderr();
    window->AddChild(numbers);
    auto* clue = ZEP::veldra::ui::CreateWidget<ZEP::veldra::ui::CTextWidget>();
    clue->LoadFromXmlFile(CNonogramsNumbers::kLabelTemplate);
    clue->SetText(L"3");
    clue->SetColor(ZEP::Color(c.Tint));
    clue->SetPosition(ZEP::Vector(-120.0f, 0.0f, 0.0f));
    numbers->AddChild(clue);
    Run(0.1f);
    const std::vector<std::string> faults = Audit(window);
    EXPECT_EQ(HasRule(faults, zeptest::rules::TextsLegible.Name), c.Trips) << Listed(faults);
    window->Destroy();
    Run(0.1f);
  }
}

// A text that code empties says nothing; one that code fills is judged on what code put there,
// blanks (a string of spaces, as a blank translation gives) showing nothing where something was meant.
TEST_F(LayoutRules, ATextFilledByCodeIsJudgedOnWhatCodePutThere) {
  auto* window = OpenWindow(kPanel + Text("text", 0, 4, "Quit?") + kOk);
  auto* text = dynamic_cast<ZEP::veldra::ui::CTextWidget*>(window->GetChildByName("text"));
  ASSERT_NE(text, nullptr);
  text->SetText(L"");
  Run(0.1f);
  std::vector<std::string> faults = Audit(window);
  EXPECT_FALSE(HasRule(faults, zeptest::rules::TextsShowInk.Name)) << Listed(faults);
  text->SetText(L"   ");
  Run(0.1f);
  faults = Audit(window);
  EXPECT_TRUE(HasRule(faults, zeptest::rules::TextsShowInk.Name)) << Listed(faults);
  text->SetColor(ZEP::Color(0x005A3420u));
  text->SetText(L"Really?");
  Run(0.1f);
  faults = Audit(window);
  EXPECT_TRUE(HasRule(faults, zeptest::rules::TextsShowInk.Name)) << Listed(faults);
}

}  // namespace
