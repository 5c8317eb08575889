#pragma once
// The layout audit: what a player would see as a fault in the arrangement of one screen, found
// from the widget tree as it stands and the frames it draws, with no knowledge of the particular
// window. The tree's drawn widgets are sorted into
//   - art: the pictures nearly as large as the window or screen they belong to (its panel, a
//     backdrop) and everything that draws nothing of its own;
//   - texts: every shown text widget that its layout, its string or code gives something to say;
//   - controls: buttons, boxes, sliders, fields and lists, each with what it draws inside itself
//     but its texts;
//   - pictures: every other picture (a plate, a well, a star, a lock, a badge, a tile).
// Only the window itself is drawn while it is audited: the scene and the windows beneath it are no
// art of its layout. A subject (a text, a control or a picture) stands on its backers: the subjects
// it is a child of, and those drawn before it that hold its middle and are larger (for a control or
// a picture, at least as large: a tile's face on its bone), with what those stand on. The screen is drawn with each
// subject over only the art and its backers, and again without it; the difference is its ink, and what lies beneath it
// is the frame without it.
//
// Each rule is a unit (a LayoutRule below, with its reason, its thresholds and its exemptions
// beside it, and the function of CLayoutAudit named as the rule); every fault it reports begins
// with its name. The audit runs every rule on the screen as it stands, and again with the controls
// under the pointer and pressed (their pictures of those states, a link's state text).
// A window opened over another is checked apart (ButtonsOutOfRowWithThoseBeneath), and a screen
// is audited only once it has settled (Unsettled).
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "support/PixelRig.h"

namespace zeptest {

// A rule of the audit: the name every fault of it begins with, and why a player needs it kept.
struct LayoutRule {
  const char* Name;
  const char* Reason;
};
// A case a rule lets pass, and why it may.
struct LayoutExemption {
  const char* Name;
  const char* Reason;
};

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

namespace rules {

constexpr LayoutRule TextsShowInk{"TextsShowInk",
                                  "a text that its layout or its string gives something to say shows it: not empty, "
                                  "blank, transparent or without glyphs"};
constexpr LayoutExemption FilledByCode{"FilledByCode",
                                       "code put another text in the layout's place in this view: what code put there "
                                       "is judged, and a text that code emptied is no subject"};

// Design pixels between a text's ink and any line beneath it, or another subject's ink: about a
// stroke of the body font, so that a line never reads as a part of a letter.
constexpr int kTextClearance = 4;
constexpr LayoutRule TextsClearOfLines{"TextsClearOfLines", "no line beneath a text comes within kTextClearance of its ink"};

constexpr LayoutRule ControlsAndPicturesClearOfLines{
    "ControlsAndPicturesClearOfLines",
    "no line of the art, of the frame or of a rim of what a control or a picture stands on touches it"};
constexpr LayoutExemption InteriorOfItsBacker{
    "InteriorOfItsBacker", "a line deeper than kRimDepth inside what it stands on is that one's own drawing (a tile's face)"};
constexpr LayoutExemption OnTheFrame{"OnTheFrame",
                                     "a button that the layout sets on the window's frame (FrameRole) may touch the "
                                     "frame's lines within the bands of its role, and nothing more"};

constexpr LayoutRule CaptionsOffTheirButtonsEdges{
    "CaptionsOffTheirButtonsEdges", "a caption laid on a button lies on its face, a rim's depth inside its edge"};

constexpr LayoutRule TextsApart{"TextsApart",
                                "a text keeps kTextClearance from the ink of every other text, control or picture it "
                                "does not stand on"};
constexpr LayoutRule ControlsApartPicturesApart{
    "ControlsApartPicturesApart", "no two controls, and no two pictures, overlap, unless one stands on the other"};
constexpr LayoutExemption StandsOn{"StandsOn",
                                   "a subject stands on those it is a child of, and on the larger ones drawn before it "
                                   "that hold its middle (a badge on its tile, a lock on its level)"};

constexpr LayoutRule InsideTheWindow{"InsideTheWindow",
                                     "every subject's ink lies inside its window's outer rim (the root's box), a frame "
                                     "role's button too"};
constexpr LayoutRule InsideTheScreen{"InsideTheScreen",
                                     "every subject lies on the screen: judged from its quads, since what lies beyond "
                                     "the screen has no ink to read"};
constexpr LayoutExemption CoversTheFirstRowOrColumn{
    "CoversTheFirstRowOrColumn",
    "a picture one pixel beyond the screen's top or left edge and inside its other edges: drawn on pixel centres, it "
    "covers the screen's first row or column (a toolbar down the screen's edge)"};

// A piece whose name ends so is declared by its layout to cross its picture's outline by design.
constexpr const char* kCrossesByDesign = "_crossing";
constexpr LayoutRule PartsInsideTheirPicture{
    "PartsInsideTheirPicture",
    "a control or a picture laid out inside a picture (a star on its tile, a lock on its card) lies within that "
    "picture's outline"};
constexpr LayoutExemption CrossesByDesign{"CrossesByDesign",
                                          "the layout names the piece with the suffix kCrossesByDesign: it crosses "
                                          "its picture's outline on purpose (a ribbon over a card's edge), and may lie "
                                          "on that picture's rim (ControlsAndPicturesClearOfLines)"};

constexpr LayoutRule TextsNearestTheirOwn{"TextsNearestTheirOwn",
                                          "a text in a container of several texts lies nearer a text of its own "
                                          "container than a text of a container beside it"};

// The contrast a text's own fill reaches against the middle of what lies beneath it, as WCAG AA
// asks: kLegibleRatio below kLargeText pixels (kLargeBoldText when bold), kLargeLegibleRatio at
// or above. A font's size in pixels is its descriptor's size (twice CFont::HalfSize) times the
// text's scale on the screen. The engine's fonts carry no weight, so no font counts as bold and
// kLargeBoldText is kept for the day they do.
constexpr double kLegibleRatio = 4.5;
constexpr double kLargeLegibleRatio = 3.0;
constexpr double kLargeText = 24.0;
constexpr double kLargeBoldText = 18.7;
constexpr LayoutRule TextsLegible{"TextsLegible",
                                  "a text's own fill (never its shadow or outline) stands out from the middle of what "
                                  "lies beneath it by kLegibleRatio, or kLargeLegibleRatio when large, in every state "
                                  "its control shows"};
constexpr LayoutExemption DisabledText{"DisabledText",
                                       "a text of a disabled control is inactive, as accessibility checks hold it"};
// A nonograms clue's digit is tinted with its run's colour, which is its meaning: its outline
// carries its legibility (kLegibleRatio against the panel), and its fill stands apart from the
// panel by the puzzles' colour difference bar. A finished (dimmed) clue is inactive.
constexpr LayoutExemption ClueDigit{"ClueDigit",
                                    "a nonograms clue is read by its outline; its fill keeps the puzzles' colour "
                                    "difference from the panel; a finished clue is inactive"};

constexpr LayoutRule ButtonsOutOfRowWithThoseBeneath{
    "ButtonsOutOfRowWithThoseBeneath",
    "a window opened over another stands no button in one row with a button of the window beneath that still shows "
    "around it (kShownFraction of its box): dimmed, the two would read as one row of choices"};

constexpr LayoutExemption RollsThrough{"RollsThrough",
                                       "a line of a column that rolls through the screen enters and leaves it at its "
                                       "edges by design: it is a subject of a view only while wholly on the screen, "
                                       "and the coverage of pieces asks that some view shows it so"};

constexpr LayoutRule SeenInSomeView{"SeenInSomeView",
                                    "every piece of every layout a view opens (its texts, pictures and controls) is "
                                    "seen shown, with ink and settled, in some view of each edition and language that "
                                    "shows the layout, unless the coverage's exemptions name it with their reason"};

constexpr LayoutRule Unmeasured{"Unmeasured",
                                "a figure that could not be measured (no ink, a state not drawn, a piece off the "
                                "screen) never counts as a pass"};
constexpr LayoutExemption DecodedLater{"DecodedLater",
                                       "a video shows the pictures a decoding thread delivers, at no fixed moment of "
                                       "the view: its first frame is the video player's own tests' business"};

// ---- placement rules (PlacementRules.cpp): what a layout names is found, a glow rings what it
// marks, a piece stands on its plate, a control is neither hidden nor laid over a picture's
// drawing, a caption keeps off its box, a state's picture shows, a frame's button keeps inside
// the rim and a disabled look keeps its text.

constexpr LayoutRule PicturesFound{"PicturesFound",
                                   "every picture a layout names is found: none shows the fallback texture that "
                                   "stands in for a missing file"};
constexpr LayoutRule ClipsFound{"ClipsFound",
                                "a video or a clip that a layout shows is found and has something to play: its file "
                                "opens, and a clip's animation has parts"};
constexpr LayoutRule GlowsAroundWhatTheyMark{
    "GlowsAroundWhatTheyMark",
    "a glow (a picture with no opaque pixel, drawn as a ring) holds in the middle of its ring the control or the "
    "picture it marks"};
constexpr LayoutRule PiecesOnTheirPlate{
    "PiecesOnTheirPlate",
    "in a container whose first picture fills it (its plate: a counter, a badge's ground), every other control or "
    "picture lies within the plate's outline"};
constexpr LayoutRule ControlsClearOfPictures{
    "ControlsClearOfPictures",
    "a control and a picture that overlap are laid one on the other: the control drawn on the plain face of the "
    "picture (a button on a toolbar), or the picture within the control's outline; never a control hidden by a "
    "picture drawn over it, nor one laid over a picture's drawing (a logo)"};
// Design pixels a caption keeps from the box it names, about two strokes of the body font: the
// game's captions keep 14 or more.
constexpr int kCaptionGap = 8;
constexpr LayoutRule CaptionsClearOfTheirBoxes{"CaptionsClearOfTheirBoxes",
                                               "a text in one row with a checkbox beside it keeps kCaptionGap from "
                                               "the box's ink"};
constexpr LayoutRule StatePicturesShow{
    "StatePicturesShow",
    "each picture a control shows under the pointer, pressed or ticked (a slider's knob, a ticked box), shown by a "
    "view or not, is at least half as opaque as the picture it shows as it stands: none is made transparent"};
constexpr LayoutRule FrameButtonsInsideTheRim{
    "FrameButtonsInsideTheRim",
    "a button that the layout sets on the window's frame (a frame role) keeps its ink within the frame's outer rim: "
    "the opaque outline of the window's panel, not the shadow around it"};
// A panel's pixel is of its outline from this opacity on (its soft shadow is fainter).
constexpr int kOutlineAlpha = 128;
constexpr LayoutRule DisabledLooksKeepTheirTexts{
    "DisabledLooksKeepTheirTexts",
    "a text of a disabled control that is legible on the control's own look stays legible on its disabled look (a "
    "chosen tab): the look, not the text, would hide it"};
}  // namespace rules

// Kept under their old names for the views that use them.
using rules::kTextClearance;
using rules::kLegibleRatio;

// The band of a window's frame between its rim and its inner frame line (which lies about 32
// pixels inside the rim).
constexpr int kFrameBand = 30;
// Frame lines a role lets a button touch: those within this many pixels of the rim, the inner
// frame line included, with its width and its shading.
constexpr int kFrameLines = kFrameBand + 10;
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

// A window has settled once its opacity and its scale are this near their ends (a tween ends a
// rounding step short of them).
constexpr int kSettledAlpha = 250;
constexpr float kSettledScale = 0.01f;

// A set of design pixels inside a box.
struct PixelMask {
  PixelBox Box;
  std::vector<uint8_t> Bits;  // row by row over the box

  bool Empty() const;
  bool Has(int x, int y) const;
  void Set(int x, int y);
  // Whether some pixel of the mask lies within that many pixels (across or down) of the point.
  bool Near(int x, int y, int reach) const;
  // The smallest box around the mask's pixels.
  PixelBox Ink() const;
  // The mask with the holes inside it filled: what the box's border does not reach through
  // pixels outside the mask.
  PixelMask Filled() const;
  // The pixels whose every neighbour within that many pixels is in the mask.
  PixelMask Eroded(int by) const;
};

// The pixels of a frame read in one box of it.
struct PixelPatch {
  PixelBox Box;
  std::vector<uint32_t> Pixels;  // row by row over the box, 0xRRGGBB

  uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y - Box.Top) * Box.Width + (x - Box.Left)]; }
};

PixelBox Grow(const PixelBox& box, int by);
bool Meets(const PixelBox& a, const PixelBox& b);
bool Holds(const PixelBox& outer, const PixelBox& inner);
PixelBox Union(const PixelBox& a, const PixelBox& b);
// The box clipped to the screen, a line's half width inside its edges.
PixelBox OnScreen(const PixelBox& box, const PixelBox& screen);
// The pixels of a PNG file, four bytes (red, green, blue, alpha) a pixel, row by row, and its size;
// false, and none, when it cannot be read.
bool ReadPicture(const std::string& path, std::vector<uint8_t>& rgba, int* width = nullptr, int* height = nullptr);

class CLayoutAudit {
 public:
  enum class Kind { Text, Control, Picture };
  // What a control does on the window's frame, known by its place.
  enum class FrameRole { None, Corner, Side, LowerEdge };
  // Draws the whole screen as it stands and reads the box of it.
  using DrawScreen = std::function<PixelPatch(const PixelBox&)>;

  // The subjects of the tree under the root; art is what is nearly as large as the root's own
  // size. The screen is the whole tree drawn: its scenery (every picture as large as the screen, a
  // scene's background, a backdrop) is painted plain black while the subjects are measured, so
  // that the lines of a landscape count for nothing and what it covers stays covered.
  // screenBox is the whole window in design units (one pixel a unit), e.g. {-683,-384,1366,768};
  // draw reads any box inside it.
  // A rolling column (the credits' lines, which scroll up through the screen) may be named: its
  // lines are this view's subjects only while wholly on the screen (rules::RollsThrough).
  CLayoutAudit(ZEP::veldra::ui::CBaseWidget* root, ZEP::veldra::ui::CBaseWidget* screen, const PixelBox& screenBox,
               DrawScreen draw, const ZEP::veldra::ui::CBaseWidget* rolling = nullptr);

  // The faults of the screen as it stands, each on a line of its own that begins with the view.
  std::vector<std::string> Run(const std::string& view);

  // After Run: every widget seen drawn with ink while the view stood settled: each subject with
  // ink, each visible widget drawn as part of a control or a picture that had ink, and the art
  // (the panel, a backdrop) that shows.
  const std::vector<const ZEP::veldra::ui::CBaseWidget*>& SeenShown() const { return Seen; }

  // The buttons of a window opened over another that stand in one row with a button of the
  // window beneath that still shows around it: dimmed, yet read as one row of choices.
  static std::vector<std::string> ButtonsOutOfRowWithThoseBeneath(ZEP::veldra::ui::CBaseWidget* lower,
                                                                  ZEP::veldra::ui::CBaseWidget* upper,
                                                                  const PixelBox& screenBox, const DrawScreen& draw,
                                                                  const std::string& view);

  // The windows in sight on the screen that are still opening or closing, and the root when it is
  // a window not yet wholly open, named; empty once the view has settled.
  static std::string Unsettled(const ZEP::veldra::ui::CBaseWidget* screen, const ZEP::veldra::ui::CBaseWidget* root);

  // The design pixels a widget's drawing may cover: its own quad and those of what it draws
  // inside itself (a text: its own box), grown for outlines, shadows and glyphs.
  static PixelBox ExtentOf(const ZEP::veldra::ui::CBaseWidget* widget);

  size_t SubjectCount() const { return Subjects.size(); }
  int FramesDrawn() const { return Frames; }

 private:
  struct Subject {
    ZEP::veldra::ui::CBaseWidget* Widget = nullptr;
    Kind Type = Kind::Picture;
    std::vector<size_t> Ancestors;  // subjects it lies inside in the tree
    std::set<size_t> Backers;       // subjects it stands on
    FrameRole Role = FrameRole::None;
    PixelBox Extent;
    PixelBox Quad;                  // its own quads (a text's: its glyphs'), not grown
    PixelMask Ink;
    PixelMask Area;                 // a control's or a picture's ink with its holes filled
    PixelMask Core;                 // that area less its rim
    double Contrast = 0;            // a text's legibility in the pass, NaN when not measured
    double ClueFill = 0;            // a clue's fill's colour difference from what lies beneath
    bool Clue = false;              // a nonograms clue's digit
    bool Inactive = false;          // a text of a disabled control, a finished clue
  };
  // What a measurement reads: a subject over its backers, with it or beneath it.
  struct Read {
    size_t Index;
    bool With;
  };
  // One frame drawn: the subjects it shows and the reads taken from it.
  struct Plan {
    std::set<size_t> Shown;
    std::vector<Read> Reads;
  };

  // The rules; each adds what it finds.
  void TextsClearOfLines();
  void ControlsAndPicturesClearOfLines();
  void CaptionsOffTheirButtonsEdges();
  void TextsApart();
  void ControlsApartPicturesApart();
  void InsideTheWindow();
  void InsideTheScreen();
  void PartsInsideTheirPicture();
  void TextsNearestTheirOwn();
  void TextsShowInk();
  void TextsLegible();
  void Unmeasured();
  void RunRules();

  // Sorting the tree.
  void FindScenery(ZEP::veldra::ui::CBaseWidget* screen);
  void Collect(ZEP::veldra::ui::CBaseWidget* widget, std::vector<size_t> ancestors, bool insideControl);
  bool IsArt(const ZEP::veldra::ui::CBaseWidget* widget) const;
  void FindBackers();
  void NoteSeen();
  FrameRole RoleOf(size_t index) const;
  // Which bands of the frame (left, top, right, bottom) the subject's own quad plainly reaches.
  std::array<bool, 4> BandsOf(size_t index) const;
  // Whether a frame line at that pixel lies in a band of the subject's role.
  bool InRoleBand(size_t index, int x, int y) const;
  // Whether a text stands on that subject and lies on it: on what it lies in, or with the middle
  // of its ink within the other's ink.
  bool LiesOn(size_t text, size_t under) const;
  bool SitsOn(size_t upper, size_t lower) const { return Subjects[upper].Backers.count(lower) != 0; }

  // Measuring.
  // Every subject's ink, what lies beneath it and a text's legibility, read for those listed.
  void Measure(const std::vector<size_t>& indices);
  // The rules run again with the controls under the pointer, then pressed: the controls that take
  // such a state in groups whose regions do not meet, each group in one pass.
  void AuditStates();
  void AuditState(const std::vector<size_t>& controls, bool pressed);
  // Draws the fewest frames in which each subject listed shows over just the art and its backers
  // (with) or only its backers (beneath), so that nothing else drawn reaches where it is read; the
  // scenery painted black, or only those of it listed.
  void DrawReads(const std::vector<size_t>& indices, std::vector<PixelPatch>& with, std::vector<PixelPatch>& beneath,
                 const std::vector<ZEP::veldra::ui::CBaseWidget*>* blackened = nullptr);
  // The fewest frames for the reads of those subjects, each read joining the first frame it fits.
  std::vector<Plan> PlanFrames(const std::vector<size_t>& indices) const;
  bool Fits(const Plan& plan, const Read& read) const;
  std::set<size_t> Needs(const Read& read) const;
  // The region whose pixels a subject's checks read.
  PixelBox RegionOf(size_t index) const;
  PixelMask InkOf(size_t index, const PixelPatch& with, const PixelPatch& beneath) const;
  // The contrast of the text's own fill against the middle of what lies beneath its ink (NaN when
  // it has no ink), and for a clue the colour difference of its fill from that.
  double ContrastOf(size_t index, const PixelMask& ink, const PixelPatch& with, const PixelPatch& beneath,
                    double* clueFill) const;
  // The ratio a text needs.
  double NeededRatio(size_t index) const;
  // Whether a line beneath the subject at that pixel is the interior drawing of what it stands on
  // rather than a rim or a line of the art.
  bool InsideWhatItStandsOn(size_t index, int x, int y) const;
  // Whether the layout declares the piece to cross its picture's outline (rules::kCrossesByDesign).
  bool CrossesByDesign(size_t index) const;

  // ---- placement rules (PlacementRules.cpp), run together by RunPlacementRules.
  void RunPlacementRules();
  void PicturesFound();
  void ClipsFound();
  void GlowsAroundWhatTheyMark();
  void PiecesOnTheirPlate();
  void ControlsClearOfPictures();
  void CaptionsClearOfTheirBoxes();
  void StatePicturesShow();
  void FrameButtonsInsideTheRim();
  void DisabledLooksKeepTheirTexts();
  // Whether the picture subject is a glow: a picture with no opaque pixel whose ink rings its middle.
  bool IsGlow(size_t index) const;
  // Whether the subject's ink lies within the mask (to a pixel), all of it.
  bool InkWithin(size_t index, const PixelMask& mask) const;
  // The opaque outline of the window's panel, read once; empty until then or without a panel.
  PixelMask Outline;
  bool OutlineRead = false;

  void Fault(const LayoutRule& rule, const std::string& text);
  std::string Describe(size_t index) const;

  ZEP::veldra::ui::CBaseWidget* Root;
  PixelBox Screen;
  const ZEP::veldra::ui::CBaseWidget* Rolling = nullptr;
  DrawScreen Draw;
  float ArtWidth = 0, ArtHeight = 0;
  PixelBox RootBox;
  std::vector<Subject> Subjects;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Scenery;
  std::vector<PixelPatch> Beneath;
  std::vector<std::string> Found;
  std::set<std::string> Standing;  // the faults of the screen as it stands, without the view
  std::string State;               // "" as it stands, else the state the pass shows
  std::vector<const ZEP::veldra::ui::CBaseWidget*> Seen;
  std::string CurrentView;
  int Frames = 0;
};

}  // namespace zeptest
