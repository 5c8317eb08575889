// Layouts from XML: a file with templates, anchors and nested containers read into an exact
// tree, the value rules of the attributes, and the failures that are reported and skipped
// (unknown types, template cycles, missing files).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/ResourceManager.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/FakeServices.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// A widget class of the test's own, registered as "probe": it notes what the reader had done
// by the time it reached the class's attributes, and how often each hook ran.
class CProbeWidget : public CBaseWidget {
 public:
  void ReadXmlAttributes(pugi::xml_node node) override {
    ++AttributeReads;
    Label = node.attribute("label").value();
    LockedDuringAttributes = IsLayoutLocked() || IsTransformLocked();
    TouchDuringAttributes = IsCatchTouch();
    ScaleDuringAttributes = GetScale();
  }
  void OnXmlLoaded() override { ++XmlLoaded; }
  void OnBlendChanged() override { ++BlendChanges; }

  int AttributeReads = 0;
  int XmlLoaded = 0;
  int BlendChanges = 0;
  std::string Label;
  bool LockedDuringAttributes = true;
  bool TouchDuringAttributes = true;
  Vector ScaleDuringAttributes;
};

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value == 0.0f ? 0.0f : value);
  return text;
}

std::string Point(const Vector& p) { return "(" + Number(p.x) + "," + Number(p.y) + ")"; }

std::string Hex(const Color& color) {
  char text[16];
  std::snprintf(text, sizeof(text), "%08X", color.GetPackedColor());
  return text;
}

// One line per widget in drawing order, children indented under their parent: everything the
// layout reader sets.
void Describe(CBaseWidget* widget, int depth, std::string& out) {
  const std::vector<Vector>& quad = widget->GetWorldQuad();
  const Vector scale = widget->GetScale();
  const Vector size = widget->GetSize();
  out += std::string(static_cast<size_t>(depth) * 2, ' ') + widget->GetName();
  out += dynamic_cast<CProbeWidget*>(widget) ? " probe" : " container";
  out += " tag=" + std::to_string(widget->GetTag()) + " layer=" + std::to_string(widget->GetLayer()) +
         " order=" + std::to_string(widget->GetOrderIndex());
  out += " base=" + Point(widget->GetPosition()) + " at=" + Point(widget->GetTransform().Position);
  out += " quad=" + (quad.size() == 4 ? Point(quad[0]) + "-" + Point(quad[2]) : std::string("none"));
  out += " size=" + Number(size.x) + "x" + Number(size.y);
  out += " scale=(" + Number(scale.x) + "," + Number(scale.y) + "," + Number(scale.z) + ")";
  out += " hot=" + std::to_string(widget->GetHotSpot()) + " anchor=" + std::to_string(widget->GetAnchor());
  out += " color=" + Hex(widget->GetColor()) + " own=" + Hex(widget->GetOwnColor());
  out += " blend=" + std::to_string(widget->GetBlendMode());
  if (widget->IsCatchTouch()) out += " touch";
  if (!widget->IsVisible()) out += " hidden";
  if (widget->IsDisabled()) out += " disabled";
  if (widget->IsDebug()) out += " debug";
  out += "\n";
  for (CBaseWidget* child : widget->GetChildren()) Describe(child, depth + 1, out);
}

std::string Describe(CBaseWidget* widget) {
  std::string out;
  Describe(widget, 0, out);
  return out;
}

// Names only: "root[first,second[grandchild]]".
std::string Names(CBaseWidget* widget) {
  std::string out = widget->GetName();
  if (widget->GetChildren().empty()) return out;
  out += "[";
  for (size_t i = 0; i < widget->GetChildren().size(); ++i) {
    if (i > 0) out += ",";
    out += Names(widget->GetChildren()[i]);
  }
  return out + "]";
}

int CountErrors(const std::string& output) {
  int count = 0;
  for (size_t at = output.find("ERROR: "); at != std::string::npos; at = output.find("ERROR: ", at + 1)) {
    ++count;
  }
  return count;
}

class LayoutTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/layouts/";
    CWidgetTypeFactory::Get().RegisterType<CProbeWidget>("probe");
  }

  CBaseWidget* Load(const std::string& path) {
    CBaseWidget* root = Make();
    root->LoadFromXmlFile(path);
    return root;
  }

  // A widget read from one node given as text.
  CBaseWidget* ReadNode(const std::string& xml) { return Read<CProbeWidget>(xml); }

  // The use count the cache holds for a path (0 once every reader has released it).
  int UseCount(const std::string& path) { return zeptest::CacheHolders(App, path); }
};

TEST_F(LayoutTest, FileWithTemplatesAnchorsAndNestedContainersLoadsIntoTheExpectedTree) {
  testing::internal::CaptureStderr();
  CBaseWidget* screen = Load("xml/screens/tree.xml");
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountErrors(output), 0) << output;

  // "panel" starts from panel.xml, which starts from frame.xml: the node's attributes win, the
  // template's children come before the node's own at equal layers, and the placement the
  // node does not repeat ("bare") falls back to its defaults while touch, tag, colour and blend,
  // which are applied only when present, keep the template's values. Containers of 0 x 0
  // anchor their children against the 1024 x 768 design size. Elements not named exactly
  // "object" make no widget.
  const std::string expected =
      "screen container tag=-1 layer=0 order=0 base=(0,0) at=(0,0) quad=(0,0)-(0,0) size=0x0 "
      "scale=(1,1,1) hot=4 anchor=4 color=FFFFFFFF own=FFFFFFFF blend=3\n"
      "  probe probe tag=16 layer=-3 order=0 base=(-100,0.5) at=(-100,0.5) "
      "quad=(-100,0.5)-(-100,0.5) size=0x0 scale=(2,2,2) hot=4 anchor=4 color=FFFFFFFF "
      "own=FFFFFFFF blend=3 touch hidden\n"
      "  panel container tag=3 layer=0 order=1 base=(10,20) at=(-502,-364) "
      "quad=(-502,-364)-(-302,-264) size=200x100 scale=(1,1,1) hot=0 anchor=0 color=CC00FF00 "
      "own=CC00FF00 blend=0 touch\n"
      "    title container tag=71 layer=0 order=0 base=(0,10) at=(100,10) "
      "quad=(-427,-354)-(-377,-334) size=50x20 scale=(1,1,1) hot=1 anchor=1 color=66FFFFFF "
      "own=80FFFFFF blend=3\n"
      "    inner container tag=31 layer=0 order=1 base=(0,0) at=(200,100) "
      "quad=(-342,-304)-(-302,-264) size=40x40 scale=(1,1,1) hot=8 anchor=8 color=CCFFFFFF "
      "own=FFFFFFFF blend=3\n"
      "      leaf container tag=311 layer=0 order=0 base=(5,5) at=(-35,-35) "
      "quad=(-337,-299)-(-327,-289) size=10x10 scale=(1,1,1) hot=0 anchor=0 color=CC0000FF "
      "own=FF0000FF blend=3\n"
      "    close container tag=72 layer=2 order=2 base=(-5,5) at=(195,5) "
      "quad=(-323,-359)-(-307,-343) size=16x16 scale=(1,1,1) hot=2 anchor=2 color=CCFFFFFF "
      "own=FFFFFFFF blend=3 disabled\n"
      "  bare container tag=7 layer=0 order=2 base=(0,0) at=(0,0) quad=(0,0)-(0,0) "
      "size=0x0 scale=(1,1,1) hot=4 anchor=4 color=80FF0000 own=80FF0000 blend=0 touch\n"
      "    title container tag=71 layer=0 order=0 base=(0,10) at=(0,-374) "
      "quad=(-25,-374)-(25,-354) size=50x20 scale=(1,1,1) hot=1 anchor=1 color=40FFFFFF "
      "own=80FFFFFF blend=3\n"
      "    close container tag=72 layer=2 order=1 base=(-5,5) at=(507,-379) "
      "quad=(491,-379)-(507,-363) size=16x16 scale=(1,1,1) hot=2 anchor=2 color=80FFFFFF "
      "own=FFFFFFFF blend=3 disabled\n";
  EXPECT_EQ(Describe(screen), expected);

  // Every child knows its parent, and the type name chose the class.
  for (CBaseWidget* child : screen->GetChildren()) EXPECT_EQ(child->GetParent(), screen);
  auto* probe = dynamic_cast<CProbeWidget*>(screen->GetChildByName("probe", false));
  ASSERT_NE(probe, nullptr);
  // The class's attributes are read once, after the unlock and the placement, before the flags.
  EXPECT_EQ(probe->AttributeReads, 1);
  EXPECT_EQ(probe->Label, "first");
  EXPECT_FALSE(probe->LockedDuringAttributes);
  EXPECT_FALSE(probe->TouchDuringAttributes);
  EXPECT_EQ(Point(probe->ScaleDuringAttributes), "(2,2)");
  EXPECT_EQ(probe->XmlLoaded, 1);
  EXPECT_EQ(probe->BlendChanges, 0);

  // Each file came through the cache and was given back.
  EXPECT_EQ(UseCount("xml/screens/tree.xml"), 0);
  EXPECT_EQ(UseCount("xml/templates/panel.xml"), 0);
  EXPECT_EQ(UseCount("xml/templates/frame.xml"), 0);
  EXPECT_TRUE(GetLayoutsBeingRead().empty());
}

// The walks reach the loaded tree as its touch flags say: a widget without touch hides its whole
// subtree, a widget that does not catch touch or is disabled is passed over, and a child that
// handles a press keeps it from its parent.
TEST_F(LayoutTest, PressesOverALoadedLayoutFollowItsTouchFlags) {
  CBaseWidget* screen = Load("xml/screens/tree.xml");
  std::vector<std::string> pressed;
  std::string handles;
  std::function<void(CBaseWidget*)> listen = [&](CBaseWidget* widget) {
    widget->SetEventCallback([&](CBaseWidget* self, CBaseWidget_EventType type, CBaseWidget_EventData) {
      if (type != CBaseWidget_EventType_MouseDown) return ReturnCodes_Ok;
      pressed.push_back(self->GetName());
      return self->GetName() == handles ? ReturnCodes_Handled : ReturnCodes_Ok;
    });
    for (CBaseWidget* child : widget->GetChildren()) listen(child);
  };
  listen(screen);
  CBaseWidget* panel = screen->GetChildByName("panel", false);
  ASSERT_NE(panel, nullptr);
  CBaseWidget* close = panel->GetChildByName("close", false);
  ASSERT_NE(close, nullptr);
  const Vector overTitle(-400, -345);  // on the panel's title
  const Vector overClose(-315, -350);  // on the panel's close box

  // The screen node sets no touch: nothing below it hears the mouse.
  EXPECT_EQ(screen->OnMouseDown(overTitle, 0), ReturnCodes_Skipped);
  EXPECT_TRUE(pressed.empty());

  screen->SetCatchTouch(true);
  struct Case {
    const char* what;
    Vector point;
    std::function<void()> setUp;
    const char* handledBy;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // The title does not catch touch; the panel under it takes the press.
      {"title", overTitle, [] {}, "", {"panel"}},
      // The close box is disabled (and catches no touch of its own).
      {"disabled close", overClose, [] {}, "", {"panel"}},
      {"enabled close", overClose, [&] { close->SetDisabled(false); close->SetCatchTouch(true); }, "",
       {"close", "panel"}},
      {"close handles", overClose, [] {}, "close", {"close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.setUp();
    handles = c.handledBy;
    pressed.clear();
    screen->OnMouseDown(c.point, 0);
    EXPECT_EQ(pressed, c.expected);
  }
}

TEST_F(LayoutTest, AttributeValuesFollowTheLayoutRules) {
  struct Case {
    const char* node;
    std::function<void(CBaseWidget&)> check;
  };
  const Case cases[] = {
      {R"(<n scale="2" sx="3"/>)", [](CBaseWidget& w) { EXPECT_EQ(Point(w.GetScale()) + Number(w.GetScale().z), "(2,2)2"); }},
      {R"(<n sx="0.5"/>)", [](CBaseWidget& w) { EXPECT_EQ(Point(w.GetScale()) + Number(w.GetScale().z), "(0.5,1)1"); }},
      {R"(<n scale=""/>)", [](CBaseWidget& w) { EXPECT_EQ(Point(w.GetScale()) + Number(w.GetScale().z), "(0,0)0"); }},
      {R"(<n tag="0x10" layer="-3"/>)", [](CBaseWidget& w) { EXPECT_EQ(w.GetTag(), 16); EXPECT_EQ(w.GetLayer(), -3); }},
      {R"(<n tag=" -0x10"/>)", [](CBaseWidget& w) { EXPECT_EQ(w.GetTag(), -16); }},
      {R"(<n tag="abc" x="abc" y="1.5e1" width=" 7.25" z="-2"/>)", [](CBaseWidget& w) {
         EXPECT_EQ(w.GetTag(), 0);
         EXPECT_EQ(Point(w.GetPosition()) + Number(w.GetPosition().z), "(0,15)-2");
         EXPECT_EQ(w.GetSize().x, 7.25f);
       }},
      {R"(<n hide="yes"/>)", [](CBaseWidget& w) { EXPECT_FALSE(w.IsVisible()); }},
      {R"(<n hide=""/>)", [](CBaseWidget& w) { EXPECT_TRUE(w.IsVisible()); }},
      {R"(<n hide="no"/>)", [](CBaseWidget& w) { EXPECT_TRUE(w.IsVisible()); }},
      {R"(<n debug="true"/>)", [](CBaseWidget& w) { EXPECT_TRUE(w.IsDebug()); }},
      {R"(<n debug="false"/>)", [](CBaseWidget& w) { EXPECT_FALSE(w.IsDebug()); }},
      {R"(<n angle="-30"/>)", [](CBaseWidget& w) { EXPECT_EQ(w.GetRotation(), 330.0f); }},
      {R"(<n angle="725"/>)", [](CBaseWidget& w) { EXPECT_EQ(w.GetRotation(), 365.0f); }},
      {R"(<n hot_spot="HS_DR" anchor="HS_UR"/>)", [](CBaseWidget& w) { EXPECT_EQ(w.GetHotSpot(), HS_DR); EXPECT_EQ(w.GetAnchor(), HS_UR); }},
      {R"(<n hot_spot="hs_dr" anchor=""/>)", [](CBaseWidget& w) { EXPECT_EQ(w.GetHotSpot(), HS_MID); EXPECT_EQ(w.GetAnchor(), HS_MID); }},
      {R"(<n color="#80102030"/>)", [](CBaseWidget& w) { EXPECT_EQ(Hex(w.GetOwnColor()), "80102030"); }},
      {R"(<n color="128 16 32 48"/>)", [](CBaseWidget& w) { EXPECT_EQ(Hex(w.GetColor()), "80102030"); }},
      {R"(<n blend="screen"/>)", [](CBaseWidget& w) {
         EXPECT_EQ(w.GetBlendMode(), BlendMode_Screen);
         EXPECT_EQ(static_cast<CProbeWidget&>(w).BlendChanges, 1);
       }},
      {R"(<n blend="ADD"/>)", [](CBaseWidget& w) {
         // An unknown name keeps the mode but still notifies.
         EXPECT_EQ(w.GetBlendMode(), BlendMode_Normal);
         EXPECT_EQ(static_cast<CProbeWidget&>(w).BlendChanges, 1);
       }},
      {R"(<n disable="1" touch="y" updatable="0" cascade_opacity="no" scale9="T"/>)", [](CBaseWidget& w) {
         EXPECT_TRUE(w.IsDisabled());
         EXPECT_TRUE(w.IsCatchTouch());
         EXPECT_FALSE(w.IsUpdatable());
         EXPECT_FALSE(w.IsCascadeOpacity());
         EXPECT_TRUE(w.IsScale9());
       }},
      {R"(<n/>)", [](CBaseWidget& w) {
         // Flags applied only when present keep the widget's defaults.
         EXPECT_FALSE(w.IsCatchTouch());
         EXPECT_TRUE(w.IsUpdatable());
         EXPECT_TRUE(w.IsCascadeOpacity());
         EXPECT_TRUE(w.IsVisible());
         EXPECT_EQ(w.GetTag(), -1);
         EXPECT_EQ(static_cast<CProbeWidget&>(w).BlendChanges, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    CBaseWidget* widget = ReadNode(c.node);
    c.check(*widget);
    EXPECT_EQ(static_cast<CProbeWidget*>(widget)->XmlLoaded, 1);
  }
}

TEST_F(LayoutTest, NumbersAreReadInTheLayoutForms) {
  struct IntCase {
    const char* text;
    int value;
  };
  for (const IntCase& c : {IntCase{"0x10", 16}, IntCase{" -0x10", -16}, IntCase{"\t\n42", 42},
                           IntCase{"0X1f", 31}, IntCase{"-3", -3}, IntCase{"+7", 7}, IntCase{"12abc", 12},
                           IntCase{"abc", 0}, IntCase{"", 0}, IntCase{"0x", 0}, IntCase{"- 5", 0},
                           IntCase{"2147483647", INT_MAX}, IntCase{"99999999999", INT_MAX},
                           IntCase{"-2147483648", INT_MIN}, IntCase{"-99999999999", INT_MIN},
                           IntCase{"0xFFFFFFFF", -1}, IntCase{"0x7FFFFFFF", INT_MAX}}) {
    EXPECT_EQ(ParseLayoutInt(c.text), c.value) << '"' << c.text << '"';
  }
  struct FloatCase {
    const char* text;
    float value;
  };
  for (const FloatCase& c : {FloatCase{"0.5", 0.5f}, FloatCase{"-12.25", -12.25f}, FloatCase{"1e2", 100.0f},
                             FloatCase{" 3", 3.0f}, FloatCase{"2.5px", 2.5f}, FloatCase{"abc", 0.0f},
                             FloatCase{"", 0.0f}, FloatCase{"0,5", 0.0f}}) {
    EXPECT_EQ(ParseLayoutFloat(c.text), c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(ParseLayoutInt(nullptr), 0);
  EXPECT_EQ(ParseLayoutFloat(nullptr), 0.0f);
}

TEST_F(LayoutTest, UnknownTypesAreReportedAndSkippedWithTheirSubtrees) {
  const size_t liveBefore = CWidgetRegistry::Get().GetLiveCount();
  testing::internal::CaptureStderr();
  CBaseWidget* screen = Load("xml/screens/unknown_types.xml");
  const std::string output = testing::internal::GetCapturedStderr();

  EXPECT_EQ(Names(screen), "unknown_types[before,after[kept]]");
  // The root and the three known objects; nothing under the unknown object was made.
  EXPECT_EQ(CWidgetRegistry::Get().GetLiveCount(), liveBefore + 4);
  EXPECT_EQ(CountErrors(output), 4) << output;
  EXPECT_NE(output.find("Unknown widget type \"gizmo\" in layout \"xml/screens/unknown_types.xml\""),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("Unknown widget type \"Container\""), std::string::npos) << output;
  EXPECT_NE(output.find("Unknown widget type \"\""), std::string::npos) << output;
  EXPECT_EQ(UseCount("xml/screens/unknown_types.xml"), 0);
}

TEST_F(LayoutTest, TemplateCyclesAreReportedAndSkipped) {
  struct Case {
    const char* path;
    const char* tree;
    const char* chain;
  };
  const Case cases[] = {
      // A root naming its own file.
      {"xml/templates/cycle_self.xml", "self[self_child]",
       "xml/templates/cycle_self.xml -> xml/templates/cycle_self.xml"},
      // A chain of three that comes back to its start: the innermost template is read first.
      {"xml/templates/cycle_a.xml", "a[c_child,b_child,a_child]",
       "xml/templates/cycle_a.xml -> xml/templates/cycle_b.xml -> xml/templates/cycle_c.xml -> "
       "xml/templates/cycle_a.xml"},
      {"xml/templates/cycle_b.xml", "b[a_child,c_child,b_child]",
       "xml/templates/cycle_b.xml -> xml/templates/cycle_c.xml -> xml/templates/cycle_a.xml -> "
       "xml/templates/cycle_b.xml"},
      // A child object whose template is the screen that holds it.
      {"xml/screens/object_cycle.xml", "object_cycle[copy,sibling]",
       "xml/screens/object_cycle.xml -> xml/screens/object_cycle.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    testing::internal::CaptureStderr();
    CBaseWidget* root = Load(c.path);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(root), c.tree);
    EXPECT_EQ(CountErrors(output), 1) << output;
    EXPECT_NE(output.find(c.chain), std::string::npos) << output;
    EXPECT_TRUE(GetLayoutsBeingRead().empty());
    EXPECT_EQ(UseCount(c.path), 0);
  }
}

TEST_F(LayoutTest, MissingFilesAndTemplatesReadNothing) {
  testing::internal::CaptureStderr();
  CBaseWidget* missing = Load("xml/screens/none.xml");
  CBaseWidget* node = ReadNode(R"(<n template="xml/templates/none.xml" name="kept" width="5"/>)");
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Names(missing), "");
  EXPECT_EQ(missing->GetTag(), -1);
  // The node itself still applies over the template that could not be read.
  EXPECT_EQ(node->GetName(), "kept");
  EXPECT_EQ(node->GetSize().x, 5.0f);
  EXPECT_FALSE(node->IsLayoutLocked());
  EXPECT_FALSE(node->IsTransformLocked());
  EXPECT_NE(output.find("No such file - xml/screens/none.xml"), std::string::npos) << output;
  EXPECT_NE(output.find("No such file - xml/templates/none.xml"), std::string::npos) << output;
}

TEST(WidgetTypeFactory, CreatesRegisteredTypesByExactName) {
  zeptest::MakeTestApplication();
  CWidgetTypeFactory& factory = CWidgetTypeFactory::Get();
  EXPECT_EQ(factory.GetTypeNames().front(), "container");
  const size_t liveBefore = CWidgetRegistry::Get().GetLiveCount();
  CBaseWidget* container = factory.Create("container");
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(CWidgetRegistry::Get().IsLive(container));
  EXPECT_EQ(factory.Create("Container"), nullptr);
  EXPECT_EQ(factory.Create(""), nullptr);
  EXPECT_EQ(CWidgetRegistry::Get().GetLiveCount(), liveBefore + 1);

  // Registering a name again gives it the new creator in its old place.
  // The factory outlives the test, so its creators capture nothing of the test's frame.
  static int made;
  made = 0;
  factory.Register("counted", [] {
    ++made;
    return static_cast<CBaseWidget*>(CreateWidget<CBaseWidget>());
  });
  const size_t place = factory.GetTypeNames().size() - 1;
  factory.Register("counted", [] {
    made += 10;
    return static_cast<CBaseWidget*>(CreateWidget<CBaseWidget>());
  });
  EXPECT_EQ(factory.GetTypeNames().size() - 1, place);
  EXPECT_EQ(factory.GetTypeNames()[place], "counted");
  CBaseWidget* counted = factory.Create("counted");
  EXPECT_EQ(made, 10);

  testing::internal::CaptureStderr();
  factory.Register("", [] { return static_cast<CBaseWidget*>(nullptr); });
  factory.Register("empty", WidgetCreator());
  EXPECT_EQ(CountErrors(testing::internal::GetCapturedStderr()), 2);
  EXPECT_FALSE(factory.IsRegistered("empty"));

  container->Destroy();
  counted->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
}

}  // namespace
