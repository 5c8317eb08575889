#pragma once
// The layout audit: what a player would see as a fault in the arrangement of one screen, found
// from the widget tree as it stands and the frames it draws, with no knowledge of the particular
// window. The tree's drawn widgets are sorted into
//   - art: the pictures nearly as large as the window or screen they belong to (its panel, a
//     backdrop) and everything that draws nothing of its own;
//   - texts: every text widget that shows glyphs;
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
// The rules, each a function of CLayoutAudit named as the rule:
//   TextsClearOfLines            no line beneath a text comes within four pixels of its ink;
//   ControlsAndPicturesClearOfLines
//                                no line of the art, of the frame or of a rim of what a control or
//                                a picture stands on touches it, unless it belongs on the frame;
//   CaptionsOffTheirButtonsEdges a caption laid on a button lies on its face, a rim's depth inside
//                                its edge;
//   TextsApart                   no text touches another text or a subject it does not stand on;
//   ControlsApartPicturesApart   no two controls, and no two pictures, overlap, unless one stands
//                                on the other (a badge on its tile, a lock on its level);
//   InsideTheWindow              every subject lies inside its window, but what belongs on the
//                                frame;
//   TextsNearestTheirOwn         a text in a container of several texts lies nearer a text of its
//                                own container than a text of a container beside it;
//   TextsShowInk                 a text with glyphs shows them;
//   TextsLegible                 a text's own colour stands out from the middle of what lies
//                                beneath it, or from an outline of its own, by a contrast ratio of
//                                3:1, in every state its button shows (under the pointer, pressed).
// What belongs on the frame is known by its kind and its place (FrameRole): a button in the
// frame's band at a top corner (a close or back button), a pair of buttons in the bands of the two
// sides, each the other's mirror image (the page arrows), and a lone round button in the band of
// the lower edge, centred on the window (an action button set on the edge, as a goals window's
// play). Everything else there, a box, a slider or a button in a row of several, is checked like
// anything else.
// A window opened over another is checked apart (ButtonsOutOfRowWithThoseBeneath), and a screen
// is audited only once it has settled (Unsettled).
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "support/PixelRig.h"

namespace zeptest {

// Design pixels between a text's ink and any line beneath it: about a stroke of the body font, so
// that a line never reads as a part of a letter.
constexpr int kTextClearance = 4;
// Design pixels within which a line, or another subject's ink, counts as touching an ink.
constexpr int kTouch = 1;
// The band of a window's frame between its rim and its inner frame line (which lies about 32
// pixels inside the rim): what reaches into it sits on the frame.
constexpr int kFrameBand = 30;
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
// Design pixels by which a control on the lower edge may miss the window's middle and still be
// centred on it.
constexpr int kCentred = 4;
// A lower button counts as still showing when it changes at least a fifth of its box.
constexpr int kShownFraction = 5;
// Two buttons stand in one row when they share at least this share of the smaller one's height.
constexpr float kRowShare = 0.5f;
// The contrast ratio a text's ink reaches against what lies beneath it: the floor for large text
// in common accessibility guidance; the game's texts are all at least that large.
constexpr double kLegibleRatio = 3.0;
// The share of a text's ink pixels that are the cores of its strokes, whose colour is the text's
// own: the rest are the anti-aliased edges around them.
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
  CLayoutAudit(ZEP::veldra::ui::CBaseWidget* root, ZEP::veldra::ui::CBaseWidget* screen, const PixelBox& screenBox,
               DrawScreen draw);

  // The faults of the screen as it stands, each on a line of its own that begins with the view.
  std::vector<std::string> Run(const std::string& view);

  // After Run: every widget seen drawn with ink while the view stood settled: each subject with
  // ink, and each visible widget drawn as part of a control or a picture that had ink.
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
    PixelMask Ink;
    PixelMask Area;                 // a control's or a picture's ink with its holes filled
    PixelMask Core;                 // that area less its rim
    std::vector<double> Contrasts;  // a text's legibility in each state its button shows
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
  void TextsNearestTheirOwn();
  void TextsShowInk();
  void TextsLegible();

  // Sorting the tree.
  void FindScenery(ZEP::veldra::ui::CBaseWidget* screen);
  void Collect(ZEP::veldra::ui::CBaseWidget* widget, std::vector<size_t> ancestors, bool insideControl);
  bool IsArt(const ZEP::veldra::ui::CBaseWidget* widget) const;
  void FindBackers();
  void NoteSeen();
  FrameRole RoleOf(size_t index) const;
  bool SitsOn(size_t upper, size_t lower) const { return Subjects[upper].Backers.count(lower) != 0; }

  // Measuring.
  void MeasureInk();
  // A caption's legibility measured again with its control under the pointer, and pressed.
  void MeasureStates();
  void MeasureState(const std::vector<std::pair<size_t, size_t>>& captions, bool pressed);
  // Draws the fewest frames in which each subject listed shows over just the art and its backers
  // (with) or only its backers (beneath), so that nothing else drawn reaches where it is read.
  void DrawReads(const std::vector<size_t>& indices, std::vector<PixelPatch>& with, std::vector<PixelPatch>& beneath);
  // The fewest frames for the reads of those subjects, each read joining the first frame it fits.
  std::vector<Plan> PlanFrames(const std::vector<size_t>& indices) const;
  bool Fits(const Plan& plan, const Read& read) const;
  std::set<size_t> Needs(const Read& read) const;
  // The region whose pixels a subject's checks read.
  PixelBox RegionOf(size_t index) const;
  PixelMask InkOf(size_t index, const PixelPatch& with, const PixelPatch& beneath) const;
  double ContrastOf(const PixelMask& ink, const PixelPatch& with, const PixelPatch& beneath) const;
  // Whether a line beneath the subject at that pixel is the interior drawing of what it stands on
  // rather than a rim or a line of the art.
  bool InsideWhatItStandsOn(size_t index, int x, int y) const;

  void Fault(const std::string& text) { Found.push_back(CurrentView + ": " + text); }
  std::string Describe(size_t index) const;

  ZEP::veldra::ui::CBaseWidget* Root;
  PixelBox Screen;
  DrawScreen Draw;
  float ArtWidth = 0, ArtHeight = 0;
  PixelBox RootBox;
  std::vector<Subject> Subjects;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Scenery;
  std::vector<PixelPatch> Beneath;
  std::vector<std::string> Found;
  std::vector<const ZEP::veldra::ui::CBaseWidget*> Seen;
  std::string CurrentView;
  int Frames = 0;
};

}  // namespace zeptest
