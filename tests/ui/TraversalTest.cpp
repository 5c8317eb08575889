#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestApplication.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

const char* const kEventNames[] = {"keydown", "keyup",   "down",  "upin", "movein",
                                   "moveout", "wheel",   "upout", "over", "out"};

// A widget that writes what happens to it into a journal shared by the test, and can be told
// what to answer and what to do on the way.
class CProbe : public CBaseWidget {
 public:
  ReturnCodes Update(float seconds) override {
    Journal->push_back(GetName() + ".update");
    if (DuringUpdate) DuringUpdate();
    ReturnCodes children = CBaseWidget::Update(seconds);
    return UpdateReply == ReturnCodes_Ok ? children : UpdateReply;
  }
  ReturnCodes Render() override {
    ReturnCodes result = CBaseWidget::Render();
    return RenderReply == ReturnCodes_Ok ? result : RenderReply;
  }
  // Each probe marks its drawing with a short line in its own colours.
  ReturnCodes Draw() override {
    if (DrawColor) g_Application->Renderer.DrawLine(1.0f, 0, 0, 1, 0, DrawColor);
    return ReturnCodes_Ok;
  }
  ReturnCodes DrawOverChildren() override {
    if (OverColor) g_Application->Renderer.DrawLine(1.0f, 0, 0, 1, 0, OverColor);
    return ReturnCodes_Ok;
  }

  std::vector<std::string>* Journal = nullptr;
  ReturnCodes UpdateReply = ReturnCodes_Ok;
  ReturnCodes RenderReply = ReturnCodes_Ok;
  std::function<void()> DuringUpdate;
  uint32_t DrawColor = 0;
  uint32_t OverColor = 0;
};

// Widgets are squares placed by their upper-left corner under a 400 x 400 root centred on the
// origin. A child of the root is anchored to the root's centre, so its base position is its place
// in game coordinates; a deeper child is anchored to its parent's upper-left corner, so a child
// at (0, 0) covers its parent exactly (anchored to the centre, it would start at the middle).
class WidgetWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = zeptest::MakeWidgetApplication();
    CWidgetRegistry::Get().DeleteQueued();
    root = Make("root", nullptr, 0, 0, 400);
    root->SetHotSpot(HS_MID);
  }
  void TearDown() override {
    root->Destroy();
    EndRenderedFrame(root);
    CWidgetRegistry::Get().DeleteQueued();
  }

  // A touch-catching probe with an event callback that journals "name:event" and answers
  // Reply[name] (Ok when not set).
  CProbe* Make(const std::string& name, CBaseWidget* parent, float x, float y, float size) {
    CProbe* probe = CreateWidget<CProbe>();
    probe->SetName(name);
    probe->Journal = &Journal;
    probe->SetCatchTouch(true);
    probe->SetHotSpot(HS_UL);
    probe->SetSizeF(size, size, 0);
    if (parent != nullptr && parent != root) probe->SetAnchor(HS_UL);
    probe->SetPositionF(x, y, 0);
    probe->SetEventCallback(
        [this, name](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
          Journal.push_back(name + ":" + kEventNames[type]);
          LastData[name] = data;
          if (DuringEvent.count(name)) DuringEvent[name](type);
          auto reply = Reply.find(name);
          return reply == Reply.end() ? ReturnCodes_Ok : reply->second;
        });
    probe->SetDestroyCallback([this, name] { Deleted.push_back(name); });
    if (parent) parent->AddChild(probe);
    return probe;
  }
  std::vector<std::string> TakeJournal() {
    std::vector<std::string> taken;
    taken.swap(Journal);
    return taken;
  }

  CGameApplication* app = nullptr;
  CProbe* root = nullptr;
  std::vector<std::string> Journal;
  std::vector<std::string> Deleted;
  std::map<std::string, ReturnCodes> Reply;
  std::map<std::string, CBaseWidget_EventData> LastData;
  std::map<std::string, std::function<void(CBaseWidget_EventType)>> DuringEvent;
};

using Log = std::vector<std::string>;

// ---- input ------------------------------------------------------------------------------------

TEST_F(WidgetWalkTest, PressGoesToTheTopmostChildFirstAndStopsAtTheFirstStoppingResult) {
  struct Case {
    int topReply;
    Log journal;
    int result;
  };
  const Case cases[] = {
      {ReturnCodes_Handled, {"top:down"}, ReturnCodes_Handled},
      {ReturnCodes_Ok, {"top:down", "below:down", "root:down"}, ReturnCodes_Ok},
      {ReturnCodes_Skipped, {"top:down", "below:down", "root:down"}, ReturnCodes_Ok},
      {7, {"top:down"}, 7},  // any value but 0 and 1 stops and is handed up as it is
  };
  CProbe* below = Make("below", root, 0, 0, 100);
  CProbe* top = Make("top", root, 50, 50, 100);
  for (const Case& c : cases) {
    Reply["top"] = static_cast<ReturnCodes>(c.topReply);
    EXPECT_EQ(root->OnMouseDown(Vector(75, 75, 0), 0), c.result) << "top answers " << c.topReply;
    EXPECT_EQ(TakeJournal(), c.journal) << "top answers " << c.topReply;
    EXPECT_TRUE(top->IsPressed());
  }
  // A press outside a widget reaches it but raises nothing there.
  below->SetPressed(false);
  top->SetPressed(false);
  root->OnMouseDown(Vector(25, 25, 0), 2);
  EXPECT_EQ(TakeJournal(), (Log{"below:down", "root:down"}));
  EXPECT_FALSE(top->IsPressed());
  EXPECT_TRUE(below->IsPressed());
  EXPECT_EQ(LastData["below"].button, 2);
  EXPECT_EQ(LastData["below"].position, Vector(25, 25, 0));
}

TEST_F(WidgetWalkTest, DeafDisabledAndDestroyedChildrenHideTheirSubtrees) {
  struct Walk {
    const char* name;
    std::function<void(CBaseWidget*)> makeDeaf;
    std::function<ReturnCodes(CBaseWidget*)> send;
    const char* event;
  };
  const Walk walks[] = {
      {"mouse", [](CBaseWidget* w) { w->SetCatchTouch(false); },
       [](CBaseWidget* w) { return w->OnMouseDown(Vector(10, 10, 0), 0); }, "down"},
      {"keys", [](CBaseWidget* w) { w->SetCatchKeys(false); },
       [](CBaseWidget* w) { return w->OnKeyDown(65); }, "keydown"},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    CProbe* scene = Make("scene", root, 0, 0, 100);
    CProbe* open = Make("open", scene, 0, 0, 100);
    CProbe* deaf = Make("deaf", scene, 0, 0, 100);
    Make("underDeaf", deaf, 0, 0, 100);
    CProbe* disabled = Make("disabled", scene, 0, 0, 100);
    Make("underDisabled", disabled, 0, 0, 100);
    CProbe* destroyed = Make("destroyed", scene, 0, 0, 100);
    walk.makeDeaf(deaf);
    disabled->SetDisabled(true);
    destroyed->Destroy();

    EXPECT_EQ(walk.send(root), ReturnCodes_Ok);
    const std::string e = walk.event;
    EXPECT_EQ(TakeJournal(), (Log{"open:" + e, "scene:" + e, "root:" + e}));

    // A widget that does not take part answers Skipped and hides everything below it.
    walk.makeDeaf(root);
    EXPECT_EQ(walk.send(root), ReturnCodes_Skipped);
    EXPECT_TRUE(TakeJournal().empty());
    root->SetCatchTouch(true);
    root->SetCatchKeys(true);
    EXPECT_EQ(open->GetParent(), scene);
    scene->Destroy();
    EndRenderedFrame(root);
  }
}

TEST_F(WidgetWalkTest, PointerOverAndOutRaiseTheirEventsOncePerCrossing) {
  CProbe* w = Make("w", root, 0, 0, 100);
  std::vector<int> events;
  EventListener* listener = MakeEventListener([&](const CEvent& event) {
    events.push_back(event.Type);
    EXPECT_EQ(event.Widget, w);
  });
  w->AddListener(5, 0, listener);
  w->AddListener(6, 0, listener);

  Reply["w"] = ReturnCodes_Ok;
  root->OnMouseMove(Vector(10, 10, 0));
  EXPECT_EQ(TakeJournal(), (Log{"w:movein", "w:over", "root:movein", "root:over"}));
  EXPECT_EQ(events, std::vector<int>{5});
  EXPECT_TRUE(w->IsMouseOver());
  root->OnMouseMove(Vector(20, 20, 0));
  EXPECT_EQ(TakeJournal(), (Log{"w:movein", "root:movein"}));
  root->OnMouseMove(Vector(150, 150, 0));
  EXPECT_EQ(TakeJournal(), (Log{"w:moveout", "w:out", "root:movein"}));
  EXPECT_EQ(events, (std::vector<int>{5, 6}));
  EXPECT_FALSE(w->IsMouseOver());
  root->OnMouseMove(Vector(160, 160, 0));
  EXPECT_EQ(TakeJournal(), (Log{"w:moveout", "root:movein"}));

  // Answering Skipped on the way in still sets the flag, but raises neither the over event nor
  // the listener's; the next move inside raises nothing more.
  events.clear();
  DuringEvent["w"] = [&](CBaseWidget_EventType type) {
    Reply["w"] = type == CBaseWidget_EventType_MouseMoveInside ? ReturnCodes_Skipped : ReturnCodes_Ok;
  };
  EXPECT_EQ(w->OnMouseMove(Vector(10, 10, 0)), ReturnCodes_Skipped);
  EXPECT_EQ(TakeJournal(), Log{"w:movein"});
  EXPECT_TRUE(w->IsMouseOver());
  w->OnMouseMove(Vector(11, 11, 0));
  EXPECT_EQ(TakeJournal(), Log{"w:movein"});
  EXPECT_TRUE(events.empty());

  // The handler answers with the last callback it called: the out callback's answer here.
  DuringEvent["w"] = [&](CBaseWidget_EventType type) {
    Reply["w"] = type == CBaseWidget_EventType_MouseOut ? static_cast<ReturnCodes>(5) : ReturnCodes_Ok;
  };
  EXPECT_EQ(w->OnMouseMove(Vector(300, 300, 0)), 5);
  EXPECT_EQ(events, std::vector<int>{6});

  w->RemoveListeners(5, listener);
  w->RemoveListeners(6, listener);
  delete listener;
}

TEST_F(WidgetWalkTest, ReleaseReachesEveryWidgetWithACallbackAndClearsPressed) {
  CProbe* a = Make("a", root, 0, 0, 100);
  CProbe* b = Make("b", root, 120, 0, 100);
  CBaseWidget* silent = CreateWidget<CBaseWidget>();  // no callback: its flags never change
  silent->SetCatchTouch(true);
  root->AddChild(silent);
  root->OnMouseDown(Vector(10, 10, 0), 0);
  TakeJournal();
  ASSERT_TRUE(a->IsPressed());
  silent->SetPressed(true);

  EXPECT_EQ(root->OnMouseUp(Vector(1000, 1000, 0), 0), ReturnCodes_Ok);
  EXPECT_EQ(TakeJournal(), (Log{"b:upout", "a:upout", "root:upout"}));
  EXPECT_FALSE(a->IsPressed());
  EXPECT_TRUE(silent->IsPressed());

  root->OnMouseUp(Vector(130, 10, 0), 2);
  EXPECT_EQ(TakeJournal(), (Log{"b:upin", "a:upout", "root:upin"}));
  EXPECT_EQ(LastData["b"].button, 2);
  EXPECT_FALSE(b->IsPressed());
}

TEST_F(WidgetWalkTest, WheelNeedsThePointerOverAndKeysCarryOnlyTheKey) {
  CProbe* w = Make("w", root, 0, 0, 100);
  root->OnMouseWheel(3);
  EXPECT_TRUE(TakeJournal().empty()) << "the pointer was never over anything";

  w->OnMouseMove(Vector(10, 10, 0));
  TakeJournal();
  root->OnMouseWheel(-2);
  EXPECT_EQ(TakeJournal(), Log{"w:wheel"});
  EXPECT_EQ(LastData["w"].wheel, -2);
  EXPECT_EQ(LastData["w"].position, Vector());

  root->OnKeyUp(27);
  EXPECT_EQ(TakeJournal(), (Log{"w:keyup", "root:keyup"}));
  const CBaseWidget_EventData& key = LastData["w"];
  EXPECT_EQ(key.key, 27);
  EXPECT_EQ(key.button, 0);
  EXPECT_EQ(key.wheel, 0);
  EXPECT_EQ(key.position, Vector());
}

// A click that switches the scene: the clicked widget's handler empties the scene it belongs
// to, takes the scene out of the root and destroys it, and adds the next scene, all while the
// root and the scene are walking their children.
TEST_F(WidgetWalkTest, SubtreeDestroyedInTheMiddleOfAnInputWalk) {
  CProbe* back = Make("back", root, 0, 0, 100);
  CProbe* scene = Make("scene", root, 0, 0, 100);
  CProbe* lower = Make("lower", scene, 0, 0, 100);
  Make("clicked", scene, 0, 0, 100);
  Make("upper", scene, 200, 200, 10);  // above the clicked one, not under the pointer
  CProbe* next = nullptr;
  DuringEvent["clicked"] = [&](CBaseWidget_EventType type) {
    if (type != CBaseWidget_EventType_MouseUpInside) return;
    scene->RemoveAllChildren();
    root->RemoveChild(scene);
    scene->Destroy();
    next = Make("next", root, 0, 0, 100);
  };

  EXPECT_EQ(root->OnMouseUp(Vector(10, 10, 0), 0), ReturnCodes_Ok);
  // The scene's walk ends with its emptied vector; the root's goes on below the scene.
  EXPECT_EQ(TakeJournal(), (Log{"upper:upout", "clicked:upin", "scene:upin", "back:upin", "root:upin"}));
  EXPECT_TRUE(Deleted.empty()) << "nothing is deleted inside a walk";
  EXPECT_TRUE(lower->IsDestroyed());
  EXPECT_FALSE(root->HasChild(next)) << "added during the walk: pending";

  EndRenderedFrame(root);
  std::sort(Deleted.begin(), Deleted.end());
  EXPECT_EQ(Deleted, (Log{"clicked", "lower", "scene", "upper"}));
  EXPECT_EQ(root->GetChildren(), (std::vector<CBaseWidget*>{back, next}));
  root->OnMouseUp(Vector(10, 10, 0), 0);
  EXPECT_EQ(TakeJournal(), (Log{"next:upin", "back:upin", "root:upin"}));
}

// ---- update -------------------------------------------------------------------------------------

TEST_F(WidgetWalkTest, UpdateGoesTopmostFirstAndAStoppingChildFreezesTheOnesBelow) {
  struct Case {
    const char* name;
    std::function<void(CProbe* c0, CProbe* c1, CProbe* c2)> setup;
    Log journal;
    int result;
  };
  const Case cases[] = {
      {"all go on", [](CProbe*, CProbe*, CProbe*) {},
       {"root.update", "c2.update", "c1.update", "c0.update"}, ReturnCodes_Ok},
      {"middle handles", [](CProbe*, CProbe* c1, CProbe*) { c1->UpdateReply = ReturnCodes_Handled; },
       {"root.update", "c2.update", "c1.update"}, ReturnCodes_Handled},
      {"middle handles and destroys itself",
       [](CProbe*, CProbe* c1, CProbe*) {
         c1->UpdateReply = ReturnCodes_Handled;
         c1->DuringUpdate = [c1] { c1->Destroy(); };
       },
       {"root.update", "c2.update", "c1.update", "c0.update"}, ReturnCodes_Ok},
      {"destroyed child skipped", [](CProbe*, CProbe* c1, CProbe*) { c1->Destroy(); },
       {"root.update", "c2.update", "c0.update"}, ReturnCodes_Ok},
      {"top removes itself and the middle",
       [this](CProbe*, CProbe* c1, CProbe* c2) {
         c2->DuringUpdate = [this, c1, c2] {
           root->RemoveChild(c1);
           root->RemoveChild(c2);
         };
       },
       {"root.update", "c2.update", "c0.update"}, ReturnCodes_Ok},
      {"not updatable", [this](CProbe*, CProbe*, CProbe*) { root->SetUpdatable(false); }, {},
       ReturnCodes_Skipped},
  };
  for (const Case& c : cases) {
    CProbe* c0 = Make("c0", root, 0, 0, 10);
    CProbe* c1 = Make("c1", root, 0, 0, 10);
    CProbe* c2 = Make("c2", root, 0, 0, 10);
    c.setup(c0, c1, c2);
    Journal.clear();
    // The root's own probe journals first, then the base walk runs.
    int result = root->IsUpdatable() ? root->Update(0.01f) : root->CBaseWidget::Update(0.01f);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(TakeJournal(), c.journal) << c.name;
    root->SetUpdatable(true);
    for (CProbe* child : {c0, c1, c2}) child->Destroy();
    EndRenderedFrame(root);
  }
}

// ---- render -------------------------------------------------------------------------------------

// A renderer on the recording device, one pixel per design unit, keeping every vertex drawn.
class WidgetRenderWalkTest : public WidgetWalkTest {
 protected:
  void SetUp() override {
    WidgetWalkTest::SetUp();
    zeptest::SetWindowSize(app, 1024, 768);
    device = zeptest::StartRecordingRenderer(app);
    device->KeepGeometry = true;
    ASSERT_TRUE(app->Renderer.HasDevice());
  }
  // One frame of the root's render; the colours of the lines drawn, in order (four vertices
  // per line).
  std::vector<uint32_t> RenderFrame(int* result = nullptr) {
    device->ClearRecords();
    app->Renderer.BeginFrame();
    int r = root->Render();
    if (result) *result = r;
    app->Renderer.EndFrame();
    std::vector<uint32_t> colors;
    for (size_t k = 0; k + 3 < device->Vertices.size(); k += 4) colors.push_back(device->Vertices[k].color);
    return colors;
  }
  CProbe* Painted(const std::string& name, CBaseWidget* parent, uint32_t draw, uint32_t over = 0) {
    CProbe* probe = Make(name, parent, 0, 0, 10);
    probe->DrawColor = draw;
    probe->OverColor = over;
    return probe;
  }

  platform::CRecordingDevice* device = nullptr;
};

constexpr uint32_t kOutline = 0xB4FFFFFF;

TEST_F(WidgetRenderWalkTest, DrawsOwnContentThenChildrenFirstToLastThenOverChildren) {
  root->DrawColor = 0xFF000001;
  root->OverColor = 0xFF000002;
  Painted("a", root, 0xFF0000A1);
  Painted("hidden", root, 0xFF0000B1)->SetVisible(false);
  Painted("unrenderable", root, 0xFF0000B2)->SetRenderable(false);
  // A container with alpha 0 hides its children even when theirs is not 0.
  CProbe* clear = Painted("clear", root, 0xFF0000C1);
  clear->SetCascadeOpacity(false);
  clear->SetOpacity(0);
  CProbe* clearChild = Painted("clearChild", clear, 0xFF0000C2);
  ASSERT_EQ(clearChild->GetColor().GetA(), 255);
  CProbe* d = Painted("d", root, 0xFF0000D1, 0xFF0000D2);
  Painted("d1", d, 0xFF0000E1);
  CProbe* destroyed = Painted("destroyed", root, 0xFF0000F1);
  destroyed->Destroy();

  int result = -1;
  EXPECT_EQ(RenderFrame(&result), (std::vector<uint32_t>{0xFF000001, 0xFF0000A1, 0xFF0000D1, 0xFF0000E1,
                                                         0xFF0000D2, 0xFF0000F1, 0xFF000002}))
      << "a destroyed child is drawn until the end-of-frame pass";
  EXPECT_EQ(result, ReturnCodes_Ok);

  root->SetVisible(false);
  EXPECT_TRUE(RenderFrame(&result).empty());
  EXPECT_EQ(result, ReturnCodes_Skipped);
  root->SetVisible(true);
  root->SetOpacity(0);
  EXPECT_TRUE(RenderFrame(&result).empty());
  EXPECT_EQ(result, ReturnCodes_Ok);
}

TEST_F(WidgetRenderWalkTest, StoppingChildCutsLaterSiblingsAndTheParentsOverDrawing) {
  root->OverColor = 0xFF000002;
  CProbe* first = Painted("first", root, 0xFF0000A1);
  first->RenderReply = ReturnCodes_Handled;
  Painted("later", root, 0xFF0000B1);
  int result = -1;
  EXPECT_EQ(RenderFrame(&result), std::vector<uint32_t>{0xFF0000A1});
  EXPECT_EQ(result, ReturnCodes_Handled);
  EXPECT_FALSE(root->IsWalkingChildren()) << "the walk mark is cleared on the early return";
}

TEST_F(WidgetRenderWalkTest, DebugOutlineRunsAlongTheQuadBeforeTheWidgetsOwnDrawing) {
  CProbe* box = Make("box", root, 20, 30, 100);
  box->DrawColor = 0xFF0000A1;
  box->SetDebug(true);
  EXPECT_EQ(RenderFrame(), (std::vector<uint32_t>{kOutline, kOutline, kOutline, kOutline, 0xFF0000A1}));
  // The first edge runs from the upper-left to the upper-right corner, 3 units to either side.
  const auto& v = device->Vertices;
  EXPECT_FLOAT_EQ(v[0].x, 20);
  EXPECT_FLOAT_EQ(v[0].y, 33);
  EXPECT_FLOAT_EQ(v[1].y, 27);
  EXPECT_FLOAT_EQ(v[2].x, 120);
  // Then down the right edge, back along the bottom and up the left edge.
  EXPECT_FLOAT_EQ(v[4].x + v[5].x, 240);
  EXPECT_FLOAT_EQ(v[6].y, 130);
  EXPECT_FLOAT_EQ(v[8].y + v[9].y, 260);
  EXPECT_FLOAT_EQ(v[10].x, 20);
  EXPECT_FLOAT_EQ(v[12].x + v[13].x, 40);
  EXPECT_FLOAT_EQ(v[14].y, 30);
}

TEST_F(WidgetRenderWalkTest, FrontRequestMadeDuringAWalkIsCarriedOutAtTheStartOfTheNextRender) {
  CProbe* a = Painted("a", root, 0xFF0000A1);
  Painted("b", root, 0xFF0000B1);
  a->DuringUpdate = [a] { a->BringToFront(); };
  root->Update(0.01f);
  ASSERT_EQ(root->GetDeferredOps().size(), 1u);
  EXPECT_EQ(RenderFrame(), (std::vector<uint32_t>{0xFF0000B1, 0xFF0000A1}));
  EXPECT_TRUE(root->GetDeferredOps().empty());
}

}  // namespace
