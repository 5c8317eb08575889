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
// Each rule and each exemption is an entry of the registry (LayoutRegistry.h): every fault a rule
// reports begins with its name, and with the listing of passes asked for, what an exemption let
// pass is listed under the exemption's name. The audit runs every rule on the screen as it stands,
// and again with the controls under the pointer and pressed (their pictures of those states, a
// link's state text). A window opened over another is checked apart
// (ButtonsOutOfRowWithThoseBeneath), and a screen is audited only once it has settled (Unsettled).
// The work is in files of their own: measuring the screen (LayoutMeasure.cpp), the rules
// (LayoutRules.cpp, and those of what a layout names and where it lays it in PlacementRules.cpp),
// the exemptions (LayoutExemptions.cpp), what was seen shown (LayoutCoverage.cpp) and drawing the
// frames (LayoutDrawing.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "layout/LayoutRegistry.h"
#include "support/PixelRig.h"

namespace zeptest {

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
  // A rolling column (the credits' lines, which scroll up through the screen) may be named: its
  // lines are this view's subjects only while wholly on the screen (the exemption RollsThrough).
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

  // Whether Run lists what each exemption let pass (Passes): off by default, since the views of
  // the editions ask it only when a developer wants to see it.
  void ListPasses(bool list) { Listing = list; }
  // After Run, when asked: "view: Exemption lets pass Rule: what", a line each.
  const std::vector<std::string>& Passes() const { return PassList; }
  // After Run: the contrast measured for the text the widget shows, NaN when it is no subject or
  // was not measured.
  double ContrastOf(const ZEP::veldra::ui::CBaseWidget* text) const;

  // ---- what the rules and the exemptions read of the screen, and how they report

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
    double FillContrast = 0;        // its own fill's contrast (a clue's Contrast is its outline's)
    double ClueFill = 0;            // a clue's fill's colour difference from what lies beneath
    bool Clue = false;              // a nonograms clue's digit
    bool Inactive = false;          // a text of a disabled control, a finished clue
    std::string Unreadable;         // why a text's letters' colour could not be known, if so
  };
  std::vector<Subject> Subjects;
  std::vector<PixelPatch> Beneath;  // by subject: the frame without it, over its backers
  PixelBox Screen;
  PixelBox RootBox;
  ZEP::veldra::ui::CBaseWidget* Root;

  // Adds a fault of the rule.
  void Fault(const LayoutRule& rule, const std::string& text);
  // Whether the exemption applies; when it does and passes are listed, what it lets pass of the
  // rule is listed (what() says it, asked only then).
  template <typename What>
  bool Exempts(const LayoutExemption& exemption, const LayoutSpare& spare, const char* rule, const What& what) const {
    if (!exemption.Applies(*this, spare)) return false;
    if (Listing || CurrentView.empty()) ListPass(exemption, rule, what());
    return true;
  }
  const ZEP::veldra::ui::CBaseWidget* RollingColumn() const { return Rolling; }
  // Whether passes are listed: a rule that tells what an exemption let pass only at a cost asks.
  bool ListsPasses() const { return Listing; }
  std::string Describe(size_t index) const;
  bool SitsOn(size_t upper, size_t lower) const { return Subjects[upper].Backers.count(lower) != 0; }
  // Whether a text stands on that subject and lies on it: on what it lies in, or with the middle
  // of its ink within the other's ink.
  bool LiesOn(size_t text, size_t under) const;
  // Which bands of the frame (left, top, right, bottom) the subject's own quad plainly reaches.
  std::array<bool, 4> BandsOf(size_t index) const;
  // Whether a frame line at that pixel lies in a band of the subject's role.
  bool InRoleBand(size_t index, int x, int y) const;
  // The ratio a text needs.
  double NeededRatio(size_t index) const;
  // Whether the layout declares the piece to cross its picture's outline (kCrossesByDesign).
  bool CrossesByDesign(size_t index) const;
  // Whether the rules run on the screen as it stands, not on a pass under the pointer or pressed.
  bool AsItStands() const { return State.empty(); }
  // Whether the widget is art: nearly as large as the window or the screen (kArtShare).
  bool IsArt(const ZEP::veldra::ui::CBaseWidget* widget) const;
  // The contrast of a text measured afresh, its ink as measured over the screen as it is drawn
  // now (a picture shown in another's place); NaN when it cannot be measured.
  double ContrastAsDrawn(size_t text);

 private:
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

  void RunRules();
  // Lists what the exemption let pass of the rule.
  void ListPass(const LayoutExemption& exemption, const char* rule, const std::string& what) const;

  // Sorting the tree.
  void FindScenery(ZEP::veldra::ui::CBaseWidget* screen);
  void Collect(ZEP::veldra::ui::CBaseWidget* widget, std::vector<size_t> ancestors, bool insideControl);
  void FindBackers();
  void NoteSeen();
  FrameRole RoleOf(size_t index) const;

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
  // it has no ink or its letters' colour cannot be known), and for a clue the colour difference of
  // its fill from that.
  double ContrastOf(size_t index, const PixelMask& ink, const PixelPatch& with, const PixelPatch& beneath,
                    double* clueFill);

  const ZEP::veldra::ui::CBaseWidget* Rolling = nullptr;
  DrawScreen Draw;
  float ArtWidth = 0, ArtHeight = 0;
  std::vector<ZEP::veldra::ui::CBaseWidget*> Scenery;
  std::vector<std::string> Found;
  std::set<std::string> Standing;  // the faults of the screen as it stands, without the view
  std::string State;               // "" as it stands, else the state the pass shows
  std::vector<const ZEP::veldra::ui::CBaseWidget*> Seen;
  std::string CurrentView;
  int Frames = 0;
  bool Listing = false;
  mutable std::vector<std::string> PassList;
  mutable std::vector<std::string> Sorted;  // what the sorting of the tree let pass, without the view
};

}  // namespace zeptest
