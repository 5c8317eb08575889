// The registry of the layout audit's rules and exemptions (LayoutRegistry.h).
#include "layout/LayoutRegistry.h"

#include <cstdio>
#include <cstdlib>

#include "layout/LayoutExemptions.h"
#include "layout/LayoutRules.h"
#include "nonograms/NonogramsNumbers.h"
#include "../../tools/nonograms/ColourDistance.h"

namespace zeptest {

// The table is a function-local static, built on the first call and never again. Namespace-scope
// lookups in other files can run before main, such as LayoutRules.cpp's exemption references, and
// they find it built whatever order the files' statics start in. Its order is the order the audit
// runs a screen's rules in.
const std::vector<LayoutRule>& LayoutRules() {
  // Each entry gives its name, the reason a player needs it, its thresholds and its screen
  // function. The thresholds are name and value pairs, copied from the header's constants when the
  // table is built. The last two entries have no screen function: their final field names the
  // function that judges them over two windows or over every view. A threshold without a constant
  // of its own, such as the state pictures' share of 0.5, carries a plain description as its name.
  static const std::vector<LayoutRule> kRules{
      {"TextsShowInk",
       "a text that its layout or its string gives something to say shows it: not empty, blank, transparent or "
       "without glyphs",
       {{"kInkContrast", kInkContrast}},
       &TextsShowInk},
      {"TextsClearOfLines",
       "no line beneath a text comes within kTextClearance of its ink",
       {{"kTextClearance", kTextClearance}},
       &TextsClearOfLines},
      {"ControlsAndPicturesClearOfLines",
       "no line of the art, of the frame or of a rim of what a control or a picture stands on touches it",
       {{"kTouch", kTouch}},
       &ControlsAndPicturesClearOfLines},
      {"CaptionsOffTheirButtonsEdges",
       "a caption laid on a button lies on its face, a rim's depth inside its edge",
       {{"kRimDepth", kRimDepth}},
       &CaptionsOffTheirButtonsEdges},
      {"TextsApart",
       "a text keeps kTextClearance from the ink of every other text, control or picture it does not stand on",
       {{"kTextClearance", kTextClearance}},
       &TextsApart},
      {"ControlsApartPicturesApart",
       "no two controls, and no two pictures, overlap, unless one stands on the other",
       {},
       &ControlsApartPicturesApart},
      {"InsideTheWindow",
       "every subject's ink lies inside its window's outer rim (the root's box), a frame role's button too",
       {},
       &InsideTheWindow},
      {"InsideTheScreen",
       "every subject lies on the screen: judged from its quads, since what lies beyond the screen has no ink to read",
       {},
       &InsideTheScreen},
      {"PartsInsideTheirPicture",
       "a control or a picture laid out inside a picture (a star on its tile, a lock on its card) lies within that "
       "picture's outline",
       {},
       &PartsInsideTheirPicture},
      {"TextsNearestTheirOwn",
       "a text in a container of several texts lies nearer a text of its own container than a text of a container "
       "beside it",
       {},
       &TextsNearestTheirOwn},
      {"TextsLegible",
       "a text's own fill (never its shadow or outline; the faintest of its colour runs) stands out from the middle "
       "of what lies beneath it (a backdrop of one colour as it is drawn) by kLegibleRatio, or kLargeLegibleRatio "
       "when large (kLargeText pixels or more), in every state its control shows",
       {{"kLegibleRatio", kLegibleRatio},
        {"kLargeLegibleRatio", kLargeLegibleRatio},
        {"kLargeText", kLargeText}},
       &TextsLegible},
      {"Unmeasured",
       "a figure that could not be measured (no ink, a state not drawn, a piece off the screen, letters of an "
       "unknown colour) never counts as a pass",
       {},
       &Unmeasured},
      {"PicturesFound",
       "every picture a layout names is found: none shows the fallback texture that stands in for a missing file",
       {},
       &PicturesFound},
      {"ClipsFound",
       "a video or a clip that a layout shows is found and has something to play: its file opens, and a clip's "
       "animation has parts",
       {},
       &ClipsFound},
      {"GlowsAroundWhatTheyMark",
       "a glow (a picture with no opaque pixel, drawn as a ring) holds in the middle of its ring the control or the "
       "picture it marks",
       {},
       &GlowsAroundWhatTheyMark},
      {"PiecesOnTheirPlate",
       "in a container whose first picture fills it (its plate: a counter, a badge's ground; kArtShare of it), every "
       "other control or picture lies within the plate's outline",
       {{"kArtShare", kArtShare}, {"kTouch", kTouch}},
       &PiecesOnTheirPlate},
      {"ControlsClearOfPictures",
       "a control and a picture that overlap are laid one on the other: the control drawn on the plain face of the "
       "picture (a button on a toolbar), or the picture within the control's outline; never a control hidden by a "
       "picture drawn over it, nor one laid over a picture's drawing (a logo)",
       {{"kRimDepth", kRimDepth}, {"kTouch", kTouch}},
       &ControlsClearOfPictures},
      {"CaptionsClearOfTheirBoxes",
       "a text in one row with a checkbox beside it (kRowShare of the smaller one's height) keeps kCaptionGap from "
       "the box's ink",
       {{"kCaptionGap", kCaptionGap}, {"kRowShare", kRowShare}},
       &CaptionsClearOfTheirBoxes},
      {"StatePicturesShow",
       "each picture a control shows under the pointer, pressed or ticked (a slider's knob, a ticked box), shown by a "
       "view or not, has at least half as many opaque pixels (kOutlineAlpha) as the picture it shows as it stands: "
       "none is made transparent",
       {{"kOutlineAlpha", kOutlineAlpha}, {"share of the opaque pixels a state's picture keeps", 0.5}},
       &StatePicturesShow},
      {"FrameButtonsInsideTheRim",
       "a button that the layout sets on the window's frame (a frame role) keeps its ink within the frame's outer "
       "rim: the opaque outline (kOutlineAlpha) of the window's panel, not the shadow around it",
       {{"kOutlineAlpha", kOutlineAlpha}, {"kTouch", kTouch}},
       &FrameButtonsInsideTheRim},
      {"DisabledLooksKeepTheirTexts",
       "a text of a disabled control that is legible on the control's own look (kLegibleRatio, kLargeLegibleRatio "
       "when large) stays legible on its disabled look (a chosen tab): the look, not the text, would hide it",
       {{"kLegibleRatio", kLegibleRatio}, {"kLargeLegibleRatio", kLargeLegibleRatio}},
       &DisabledLooksKeepTheirTexts},
      {"ButtonsOutOfRowWithThoseBeneath",
       "a window opened over another stands no button in one row with a button of the window beneath that still "
       "shows around it (kShownFraction of its box): dimmed, the two would read as one row of choices",
       {{"kShownFraction", kShownFraction}, {"kRowShare", kRowShare}},
       nullptr,
       "CLayoutAudit::ButtonsOutOfRowWithThoseBeneath, over a window and the one beneath it"},
      {"SeenInSomeView",
       "every piece of every layout a view opens (its texts, pictures and controls) is seen shown, with ink and "
       "settled, in some view of each edition and language that shows the layout, unless the coverage's "
       "exemptions name it with their reason",
       {},
       nullptr,
       "CLayoutCoverage::Faults, over every view of an edition and language"},
  };
  // The reference stays valid to the program's end, so Rule and Exemption may hand out references
  // to single entries.
  return kRules;
}

// Built on first call like LayoutRules, for the same reason: LayoutRules.cpp binds references to
// these entries while its statics start. Every entry here has an Applies function from exempts,
// with its thresholds recorded beside it as the rules' are.
const std::vector<LayoutExemption>& LayoutExemptions() {
  // ClueDigit's thresholds reach beyond this audit's constants. It takes the puzzles' colour
  // distance from the nonograms tool and the dimmed clues' alpha from CNonogramsNumbers, so the
  // entry shows the same figures those use.
  static const std::vector<LayoutExemption> kExemptions{
      {"FilledByCode",
       "code put another text in the layout's place in this view: what code put there is judged, and a text that "
       "code emptied is no subject",
       {},
       &exempts::FilledByCode},
      {"InteriorOfItsBacker",
       "a line deeper than kRimDepth inside what a control or a picture stands on is that one's own drawing (a "
       "tile's face)",
       {{"kRimDepth", kRimDepth}},
       &exempts::InteriorOfItsBacker},
      {"OnTheFrame",
       "a button that the layout sets on the window's frame (a round corner button, a page arrow of a pair, a "
       "round button alone at the middle of the lower edge) may touch the frame's lines within the bands of its "
       "role, and nothing more",
       {{"kFrameBand", kFrameBand}, {"kFrameLines", kFrameLines}, {"kRoleShare", kRoleShare}, {"kCentred", kCentred}},
       &exempts::OnTheFrame},
      {"StandsOn",
       "a subject stands on those it is a child of, and on the larger ones drawn before it that hold its middle (a "
       "badge on its tile, a lock on its level)",
       {},
       &exempts::StandsOn},
      {"CoversTheFirstRowOrColumn",
       "a picture one pixel beyond the screen's top or left edge and inside its other edges: drawn on pixel "
       "centres, it covers the screen's first row or column (a toolbar down the screen's edge)",
       {{"pixels beyond the top or left edge", 1}},
       &exempts::CoversTheFirstRowOrColumn},
      {"CrossesByDesign",
       "the layout names the piece with the suffix kCrossesByDesign: it crosses its picture's outline on purpose "
       "(a ribbon over a card's edge), and may lie on that picture's rim",
       {},
       &exempts::CrossesByDesign},
      {"DisabledText",
       "a text of a disabled control is inactive, as accessibility checks hold it",
       {},
       &exempts::DisabledText},
      {"ClueDigit",
       "a nonograms clue's digit is tinted with its run's colour, which is its meaning: it is read by its outline "
       "(kLegibleRatio against the panel, from the strongest kStrokeShare of its ink), its fill keeps the "
       "puzzles' colour difference from the panel, and a finished (dimmed) clue is inactive",
       {{"kStrokeShare", kStrokeShare},
        {"kMinColourDistance", nonotool::kMinColourDistance},
        {"kDimmedAlpha", CNonogramsNumbers::kDimmedAlpha}},
       &exempts::ClueDigit},
      {"RollsThrough",
       "a line of a column that rolls through the screen enters and leaves it at its edges by design: it is a "
       "subject of a view only while wholly on the screen, and the coverage of pieces asks that some view shows "
       "it so",
       {},
       &exempts::RollsThrough},
      {"ParticlesComeAndGo",
       "a particle emitter and what it holds come and go with time: they are no part of the arrangement",
       {},
       &exempts::ParticlesComeAndGo},
      {"OffTheScreen",
       "a text wholly off the screen has nothing to read there: it is not judged as blank or as lying off the "
       "screen, and Unmeasured says it was not measured",
       {},
       &exempts::OffTheScreen},
      {"MeasuredByItsTexts",
       "a control that draws nothing but its texts (a link, a name field) is measured by them",
       {},
       &exempts::MeasuredByItsTexts},
      {"DecodedLater",
       "a video shows the pictures a decoding thread delivers, at no fixed moment of the view: its first frame is "
       "the video player's own tests' business",
       {},
       &exempts::DecodedLater},
  };
  // Like kRules, it lives to the program's end.
  return kExemptions;
}

namespace {

// Searches the entries in order and returns the first whose Name equals name. The std::string is
// compared against the const char* by its characters, not by pointer. Were two entries given one
// name, the later could never be found. The search is linear over a few dozen entries;
// LayoutRules.cpp looks names up once at start, or once per fault.
template <typename Entry>
const Entry& Named(const std::vector<Entry>& entries, const std::string& name, const char* kind) {
  for (const Entry& entry : entries)
    if (name == entry.Name) return entry;
  // A name not found never returns: it prints, for example, "layout audit: the registry holds no
  // rule named Foo" on stderr and aborts. A misspelt name thus stops the run at once instead of
  // letting a rule or exemption go unapplied.
  fprintf(stderr, "layout audit: the registry holds no %s named %s\n", kind, name.c_str());
  // std::abort ends the process without unwinding the stack or running static destructors.
  std::abort();
}

}  // namespace

// Looks up a rule by name and aborts on an unknown one.
// CLayoutAudit::ButtonsOutOfRowWithThoseBeneath uses it to begin each fault with the rule's
// registered name.
const LayoutRule& Rule(const std::string& name) { return Named(LayoutRules(), name, "rule"); }
// Looks up an exemption by name. LayoutRules.cpp binds its exemption references through this
// during static initialisation, so a name missing from kExemptions aborts before main runs.
const LayoutExemption& Exemption(const std::string& name) { return Named(LayoutExemptions(), name, "exemption"); }

}  // namespace zeptest
