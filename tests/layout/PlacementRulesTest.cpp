// The placement rules of the layout audit (PlacementRules.cpp) and the tighter readings of the
// older rules they came with, each proven on a small window made in code from the game's own
// pictures, fonts and texts: the exact set of rules each window trips, none for a sound one.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ZEP/Color.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "layout/LayoutAudit.h"
#include "support/SyntheticWindow.h"

namespace {

using zeptest::SyntheticWindowTest;
using ZEP::veldra::ui::CBaseWidget;
namespace rules = zeptest::rules;

// An element of a layout: its type, its name and its other attributes, holding what is inside.
std::string Element(const std::string& type, const std::string& name, const std::string& attributes,
                    const std::string& inside = "") {
  // Attributes pass through as written, with no escaping, so a text holding markup must already
  // carry its entities, as the coloured-run captions do with &lt; and &gt;.
  return "<object type=\"" + type + "\" name=\"" + name + "\" " + attributes + ">" + inside + "</object>";
}
// Ends in a space so that further attributes can follow it directly, as RoundButton, Tab and
// Caption append theirs.
std::string At(int x, int y) { return "x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" "; }

// The confirm dialog's panel and message, as in the older rules' cases; the players window's panel.
const std::string kDialog = Element("image", "panel", "texture=\"images/ui/panels/dialog.png\"") +
                            Element("text", "text", "font=\"body\" " + At(0, 4) +
                                                        "color=\"#FF5A3420\" text=\"Do you really want to quit?\"");
// Only the cases held in Holder::Window use this panel, and FrameButtonsInsideTheRim reads the
// opaque outline of its art to find the rim.
const std::string kWindowPanel = Element("image", "panel", "texture=\"images/ui/panels/window.png\"");

// Every tile draws the same picture, so whether a case trips depends only on where the tiles,
// glows and controls are placed relative to one another.
std::string Tile(const std::string& name, int x, int y) {
  return Element("image", name, "texture=\"images/ui/levels/open.png\" " + At(x, y));
}
// At (-150, 80) the glow is centred on a tile placed at the same point, which is the case expected
// to pass; at (-40, 80) its ring's hole holds no control or picture, which is the case expected to
// trip GlowsAroundWhatTheyMark.
std::string Glow(int x, int y) { return Element("image", "glow", "texture=\"images/ui/levels/highlight.png\" " + At(x, y)); }
// The texture names a folder, not a file, and the button's state pictures are taken from it;
// `more` comes after the position so that a case can add a scale.
std::string RoundButton(const std::string& name, const std::string& folder, int x, int y, const std::string& more = "") {
  return Element("button", name, "texture=\"images/ui/" + folder + "\" use_alpha=\"1\" " + At(x, y) + more);
}
// Used both in the caption cases and in the state-picture cases; in the latter, the box's ticked
// and pointer pictures are cleared in Prepare.
std::string Box(int x, int y) {
  return Element("checkbox", "box", "texture=\"images/ui/checkboxes/large\" scale=\"0.8\" " + At(x, y));
}
// The two caption cases differ only in x, -96 against -95, which brackets the gap the rule allows:
// the first is expected to trip and the second not.
std::string Caption(int x, int y, const std::string& text = "Full screen", const std::string& colour = "#FF5A3420") {
  return Element("text", "caption", "font=\"body\" hot_spot=\"HS_ML\" " + At(x, y) + "color=\"" + colour + "\" text=\"" +
                                        text + "\"");
}
// StatePicturesShow checks a slider through its knob, so the slider cases clear the knob's own
// pictures under the pointer or pressed.
const std::string kSlider =
    Element("slider", "music",
            "base=\"images/ui/slider/base.png\" fill=\"images/ui/slider/fill.png\" button=\"images/ui/slider/knob\" "
            "fill_offset_x=\"14\" fill_offset_y=\"14\" percent=\"0.5\" " + At(0, 80));
// The label is a child of the button, so DisabledLooksKeepTheirTexts reaches the button through
// the text's last ancestor. With disable="1", the button shows a look other than its normal one.
std::string Tab(const std::string& more) {
  return Element("button", "tab", "texture=\"images/ui/buttons/tab\" scale=\"0.8\" " + At(0, -60) + more,
                 Element("text", "label", "font=\"body\" color=\"#FF2A1709\" text=\"Normal\""));
}
// Has no texture, only a size and a colour, so the subtitle's contrast is read against one flat
// colour.
std::string Backdrop(const std::string& colour) {
  return Element("image", "backdrop", "width=\"1400\" height=\"800\" color=\"" + colour + "\"");
}

// The rules named by the faults, each "view: rule: ...".
std::set<std::string> RulesOf(const std::vector<std::string>& faults) {
  // A set, so a rule that faults more than once still counts once; the test compares which rules
  // tripped, not how many faults each gave.
  std::set<std::string> found;
  for (const std::string& fault : faults) {
    // For "view: TextsLegible: ...", start lands just after "view: " and end at the next ": ", so
    // the name taken is "TextsLegible".
    const size_t start = fault.find(": ") + 2, end = fault.find(": ", start);
    found.insert(fault.substr(start, end - start));
  }
  return found;
}

// Builds the failure message: each fault on its own indented line, or " none" when there are none.
std::string Listed(const std::vector<std::string>& faults) {
  std::string list;
  for (const std::string& fault : faults) list += "\n  " + fault;
  return list.empty() ? " none" : list;
}

class LayoutPlacementRules : public SyntheticWindowTest {};

// What a case's pieces are laid in: the confirm dialog's window, the players window's size, or a
// plain screen of the canvas's size.
enum class Holder { Dialog, Window, Screen };

// One window to audit and the exact set of rule names its faults must yield.
struct PlacementCase {
  using Setup = std::function<void(CBaseWidget*)>;
  // By default, nothing is done to the window once it is open, and its pieces go into the confirm
  // dialog.
  PlacementCase(const char* name, std::string objects, std::set<std::string> trips, Setup prepare = nullptr,
                Holder holder = Holder::Dialog)
      : Name(name), Objects(std::move(objects)), Trips(std::move(trips)), Prepare(std::move(prepare)), In(holder) {}
  const char* Name;
  std::string Objects;
  // Empty for a sound window: any fault at all fails that case.
  std::set<std::string> Trips;
  // What code does to the window once it is open.
  Setup Prepare;
  // Chooses which opener the loop calls and at what size.
  Holder In;
};

// A state picture made transparent in code, as a picture file of nothing but clear pixels draws.
void Clear(CBaseWidget* picture) { picture->SetColor(ZEP::Color(0x00FFFFFFu)); }

TEST_F(LayoutPlacementRules, EachRuleTripsOnItsFaultAndOnlyThere) {
  // dynamic_cast gives null when the named child is of another type; the lambdas are captured by
  // reference, which is valid because the case array and loop share their scope.
  auto slider = [](CBaseWidget* window) {
    return dynamic_cast<ZEP::veldra::ui::CSliderWidget*>(window->GetChildByName("music"));
  };
  auto box = [](CBaseWidget* window) { return dynamic_cast<ZEP::veldra::ui::CCheckboxWidget*>(window->GetChildByName("box")); };
  auto tab = [](CBaseWidget* window) { return dynamic_cast<ZEP::veldra::ui::CButtonWidget*>(window->GetChildByName("tab")); };
  const PlacementCase cases[] = {
      {"a star whose picture is misspelt", kDialog + Element("image", "star", "texture=\"images/ui/stars/earned_smal.png\" " + At(-150, 60)),
       {rules::PicturesFound.Name}},
      {"a button whose pressed picture is missing", kDialog + RoundButton("ok", "buttons/round/ok", 0, 94),
       {rules::PicturesFound.Name},
       [](CBaseWidget* window) {
         // ASSERT_NE can stop only this lambda, which returns void; SCOPED_TRACE still names the
         // case in the failure.
         auto* ok = dynamic_cast<ZEP::veldra::ui::CButtonWidget*>(window->GetChildByName("ok"));
         ASSERT_NE(ok, nullptr);
         // The pressed picture is hidden while the button stands, yet PicturesFound walks every
         // picture of the tree, shown or not, so the misspelt file is expected to trip it.
         ok->GetClicked()->SetTexture("images/ui/buttons/round/ok/clickd.png");
       }},
      {"a star whose picture is found", kDialog + Element("image", "star", "texture=\"images/ui/stars/earned_small.png\" " + At(-150, 60)), {}},
      {"a video whose file is misspelt", Element("video", "clip", "video=\"video/splash_glw.ogv\" opaque=\"1\""), {rules::ClipsFound.Name}, nullptr, Holder::Screen},
      {"a video whose file is found", Element("video", "clip", "video=\"video/splash_glow.ogv\" opaque=\"1\""), {}, nullptr, Holder::Screen},
      {"a clip whose animation is misspelt",
       Element("clip", "clip", "path=\"xml/clips/splash_tiles.xml\" animation=\"drfit\" play_from_start=\"1\""),
       {rules::ClipsFound.Name, rules::Unmeasured.Name}, nullptr, Holder::Screen},
      {"a glow beside the tile it marks", kDialog + Tile("tile", -150, 80) + Glow(-40, 80), {rules::GlowsAroundWhatTheyMark.Name}},
      {"a glow on the tile it marks", kDialog + Tile("tile", -150, 80) + Glow(-150, 80), {}},
      {"an icon off its counter",
       kDialog + Element("container", "counter", "width=\"200\" height=\"60\" " + At(0, 90),
                         Element("image", "plate", "texture=\"images/ui/hud/counter.png\"") +
                             Element("image", "icon", "texture=\"images/ui/icons/gold.png\" x=\"-150\"")),
       {rules::PiecesOnTheirPlate.Name}},
      {"an icon on its counter",
       kDialog + Element("container", "counter", "width=\"200\" height=\"60\" " + At(0, 90),
                         Element("image", "plate", "texture=\"images/ui/hud/counter.png\"") +
                             Element("image", "icon", "texture=\"images/ui/icons/gold.png\" x=\"-62\"")),
       {}},
      {"a page arrow under a tile drawn over it", kDialog + RoundButton("next", "arrows/next", -150, 80, "scale=\"0.55\"") + Tile("tile", -150, 80),
       {rules::ControlsClearOfPictures.Name}},
      {"a page arrow beside the tiles", kDialog + RoundButton("next", "arrows/next", -40, 80, "scale=\"0.55\"") + Tile("tile", -150, 80), {}},
      {"a button laid over a picture's drawing", kDialog + Tile("tile", -150, 80) + RoundButton("ok", "buttons/round/ok", -100, 80, "scale=\"0.8\""),
       {rules::ControlsClearOfPictures.Name}},
      {"a button on the plain face of a plate",
       kDialog + Element("image", "plate", "texture=\"images/ui/panels/plain.png\" sx=\"0.5\" sy=\"0.3\" " + At(-120, 80)) +
           RoundButton("ok", "buttons/round/ok", -120, 80, "scale=\"0.6\""),
       {}},
      {"a caption 7 px from its box", kDialog + Box(-120, 90) + Caption(-96, 90), {rules::CaptionsClearOfTheirBoxes.Name}},
      {"a caption 8 px from its box", kDialog + Box(-120, 90) + Caption(-95, 90), {}},
      {"a slider whose knob under the pointer is clear", kDialog + kSlider, {rules::StatePicturesShow.Name},
       [&](CBaseWidget* window) { Clear(slider(window)->GetKnob()->GetOver()); }},
      {"a slider whose pressed knob is clear", kDialog + kSlider, {rules::StatePicturesShow.Name},
       [&](CBaseWidget* window) { Clear(slider(window)->GetKnob()->GetClicked()); }},
      {"a slider whose knob shows in every state", kDialog + kSlider, {}},
      {"a ticked box whose picture under the pointer is clear", kDialog + Box(-120, 90),
       {rules::StatePicturesShow.Name, rules::Unmeasured.Name},
       [&](CBaseWidget* window) {
         // Ticking the box makes it show its ticked look; this case also expects Unmeasured
         // besides StatePicturesShow.
         box(window)->SetChecked(true);
         // Clear gives the picture a colour of alpha 0, so OpaqueTexels returns 0 for it, and 0 *
         // 2 is below the normal picture's count, which trips StatePicturesShow.
         Clear(box(window)->GetClickedOver());
       }},
      {"a box whose ticked picture under the pointer is clear, though no view ticks it", kDialog + Box(-120, 90),
       {rules::StatePicturesShow.Name},
       [&](CBaseWidget* window) { Clear(box(window)->GetClickedOver()); }},
      {"a ticked box that shows under the pointer", kDialog + Box(-120, 90), {},
       [&](CBaseWidget* window) { box(window)->SetChecked(true); }},
      {"a close button enlarged over the window's rim", kWindowPanel + RoundButton("close", "buttons/round_small/close", 300, -214, "scale=\"1.05\""),
       {rules::FrameButtonsInsideTheRim.Name}, nullptr, Holder::Window},
      {"a close button in its corner", kWindowPanel + RoundButton("close", "buttons/round_small/close", 300, -214, "scale=\"0.75\""), {}, nullptr,
       Holder::Window},
      {"a chosen tab's look recoloured to its label", kDialog + Tab("disable=\"1\""), {rules::DisabledLooksKeepTheirTexts.Name},
       [&](CBaseWidget* window) { tab(window)->GetCurrent()->SetColor(ZEP::Color(0xFF4A2A12u)); }},
      {"a chosen tab", kDialog + Tab("disable=\"1\""), {}},
      {"a text with a run of the paper's colour", kDialog + Caption(-120, 90, "Music &lt;color:FFE9DCBF&gt;on&lt;/color&gt;"),
       {rules::TextsLegible.Name}},
      {"a text with a dark run", kDialog + Caption(-120, 90, "Music &lt;color:FF2A1709&gt;on&lt;/color&gt;"), {}},
      {"a subtitle on a backdrop of its own colour", Backdrop("#FFFFF1D6") + Caption(-120, 200, "The tiles fly", "#FFFFF1D6"),
       {rules::TextsLegible.Name}, nullptr, Holder::Screen},
      {"a subtitle on a dark backdrop", Backdrop("#FF120E0A") + Caption(-120, 200, "The tiles fly", "#FFFFF1D6"), {}, nullptr, Holder::Screen},
  };
  // SCOPED_TRACE labels every failing check with the case's name, including checks made inside
  // Prepare.
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The Dialog holder uses OpenWindow's default size, the Window holder 680 by 500, and the
    // Screen holder the canvas's full size.
    CBaseWidget* root = c.In == Holder::Screen ? OpenScreen(c.Objects, zeptest::kCanvasWidth, zeptest::kCanvasHeight)
                        : c.In == Holder::Window ? static_cast<CBaseWidget*>(OpenWindow(c.Objects, 680, 500))
                                                 : static_cast<CBaseWidget*>(OpenWindow(c.Objects));
    // Run is called again only after Prepare, so that changes made in code are taken up before the
    // audit reads the pixels.
    if (c.Prepare) {
      c.Prepare(root);
      Run(0.1f);
    }
    const std::vector<std::string> faults = Audit(root);
    // Set equality fails on a missing rule as well as an extra one; the message lists every fault
    // so the cause can be seen.
    EXPECT_EQ(RulesOf(faults), c.Trips) << c.Name << ":" << Listed(faults);
    // Each case destroys its window and runs once more, so the next case opens its window without
    // the last one still in the tree.
    root->Destroy();
    Run(0.1f);
  }
}

}  // namespace
