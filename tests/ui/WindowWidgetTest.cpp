// The window widget: modal blocking of input and updates below it, Esc, the open and close
// timeline with its hooks and its self-removing animation queues, the darkened backdrop handed to
// the renderer, layout attributes, sounds, and a window shown again while it is still attached.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/RenderMutex.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/ui/WindowWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "platform/RecordingDevice.h"
#include "support/SoundTestSupport.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// Writes every hook into a log.
class LoggingWindow : public CWindowWidget {
 public:
  void OnShow() override { Log.push_back("show"); }
  void OnShown() override { Log.push_back("shown"); }
  void OnHide() override { Log.push_back("hide"); }
  void OnHidden() override { Log.push_back("hidden"); }
  std::vector<std::string> Log;
};

// Counts its updates.
class CountingWidget : public CBaseWidget {
 public:
  ReturnCodes Update(float seconds) override {
    ++Updates;
    return CBaseWidget::Update(seconds);
  }
  int Updates = 0;
};

class WindowWidgetTest : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeWidgetApplication();
    Device = zeptest::StartRecordingRenderer(App);
    Device->KeepGeometry = true;

    Root = CreateWidget<CBaseWidget>();
    Root->SetCatchTouch(true);
    // A board under the window that takes the whole screen and records what reaches it.
    Board = CreateWidget<CountingWidget>();
    Board->SetCatchTouch(true);
    Board->SetSize(Vector(1024, 768, 0));
    Board->SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
      BoardEvents.push_back(type);
      return ReturnCodes_Ok;
    });
    Root->AddChild(Board);
    Window = CreateWidget<LoggingWindow>();
    Root->AddChild(Window);
  }

  void TearDown() override {
    Root->Destroy();
    EndRenderedFrame(nullptr);
  }

  // A click on the board, away from anything of the window.
  void Click() {
    Root->OnMouseDown(Vector(300, 300, 0), 0);
    Root->OnMouseUp(Vector(300, 300, 0), 0);
  }

  // Updates in steps of 0.05 s until the hook is logged anew; the number of steps taken, or -1.
  int StepsUntil(const std::string& hook, int limit = 20) {
    const size_t before = Window->Log.size();
    for (int step = 1; step <= limit; ++step) {
      Root->Update(0.05f);
      for (size_t k = before; k < Window->Log.size(); ++k)
        if (Window->Log[k] == hook) return step;
    }
    return -1;
  }

  // Opens the window and runs its animation to the end.
  void OpenFully() {
    Window->Show();
    ASSERT_GT(StepsUntil("shown"), 0);
    EndRenderedFrame(Root);
  }

  int AnimationQueues() const {
    int count = 0;
    for (CBaseWidget* child : Window->GetChildren())
      if (dynamic_cast<veldra::helpers::CActionQueue*>(child) != nullptr && !child->IsDestroyed()) ++count;
    return count;
  }

  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  CBaseWidget* Root = nullptr;
  CountingWidget* Board = nullptr;
  LoggingWindow* Window = nullptr;
  std::vector<CBaseWidget_EventType> BoardEvents;
};

TEST_F(WindowWidgetTest, StartsHiddenDisabledAndTransparentWithTheDefaults) {
  EXPECT_FALSE(Window->IsShown());
  EXPECT_TRUE(Window->IsDisabled());
  EXPECT_EQ(Window->GetColor().GetA(), 0);
  EXPECT_EQ(Window->GetOwnColor().GetA(), 0);
  EXPECT_TRUE(Window->IsCatchKeys());
  EXPECT_TRUE(Window->IsCatchTouch());
  EXPECT_TRUE(Window->IsUpdatable());
  EXPECT_FALSE(Window->IsModal());
  EXPECT_TRUE(Window->IsDarker());
  EXPECT_TRUE(Window->IsCloseByEsc());
  EXPECT_FALSE(Window->IsPersistent());
  EXPECT_EQ(Window->GetOpenSound(), "open_window");
  EXPECT_EQ(Window->GetCloseSound(), "close_window");
}

TEST_F(WindowWidgetTest, LayoutFlagsAreReadFromTheRootNode) {
  struct Case {
    const char* Xml;
    bool Modal, Darker, Esc;
  } cases[] = {
      {"<window/>", false, true, true},
      {"<window is_modal=\"1\" is_darker=\"0\" esc=\"no\"/>", true, false, false},
      {"<window is_modal=\"yes\" is_darker=\"True\" esc=\"1\"/>", true, true, true},
      {"<window is_modal=\"0\"/>", false, true, true},
  };
  for (const Case& c : cases) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(c.Xml));
    CWindowWidget* window = CreateWidget<CWindowWidget>();
    window->SetModal(true);  // "is_modal" applies always: absent means not modal
    window->ReadXml(document.document_element());
    EXPECT_EQ(window->IsModal(), c.Modal) << c.Xml;
    EXPECT_EQ(window->IsDarker(), c.Darker) << c.Xml;
    EXPECT_EQ(window->IsCloseByEsc(), c.Esc) << c.Xml;
    window->Destroy();
  }
}

TEST_F(WindowWidgetTest, AShownModalWindowBlocksInputAndUpdatesBelowIt) {
  // Hidden, even a modal window lets everything through: it is disabled and its parent skips it.
  Window->SetModal(true);
  Click();
  EXPECT_EQ(BoardEvents, (std::vector<CBaseWidget_EventType>{CBaseWidget_EventType_MouseDown,
                                                             CBaseWidget_EventType_MouseUpInside}));
  Root->Update(0.05f);
  EXPECT_EQ(Board->Updates, 1);

  // Shown: the click lands where the window has nothing, and still never reaches the board.
  Window->Show();
  BoardEvents.clear();
  Click();
  Root->OnMouseMove(Vector(10, 10, 0));
  Root->OnKeyDown('A');
  EXPECT_TRUE(BoardEvents.empty());
  // Its own animation runs; the board below is frozen.
  EXPECT_EQ(Window->Update(0.05f), ReturnCodes_Handled);
  Root->Update(0.05f);
  EXPECT_EQ(Board->Updates, 1);

  // A window that is not modal lets the click through.
  Window->SetModal(false);
  Click();
  EXPECT_EQ(BoardEvents.size(), 2u);
  Root->Update(0.05f);
  EXPECT_EQ(Board->Updates, 2);

  // Once hidden, a modal window no longer freezes anything.
  Window->SetModal(true);
  Window->Hide();
  EXPECT_EQ(Window->Update(0.05f), ReturnCodes_Ok);
  Root->Update(0.05f);
  EXPECT_EQ(Board->Updates, 3);
}

TEST_F(WindowWidgetTest, EscReleasedClosesTheWindowUnlessSomethingTookTheKey) {
  OpenFully();
  Window->Log.clear();

  // Key down does nothing; any other key released does nothing.
  EXPECT_EQ(Root->OnKeyDown(CWindowWidget::kEscapeKey), ReturnCodes_Ok);
  Root->OnKeyUp('A');
  EXPECT_TRUE(Window->IsShown());

  // A child that consumes the key keeps the window open.
  CBaseWidget* field = CreateWidget<CBaseWidget>();
  field->SetEventCallback([](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
    return type == CBaseWidget_EventType_KeyUp && data.key == 27 ? ReturnCodes_Handled : ReturnCodes_Ok;
  });
  Window->AddChild(field);
  EXPECT_EQ(Root->OnKeyUp(27), ReturnCodes_Handled);
  EXPECT_TRUE(Window->IsShown());
  field->Destroy();
  EndRenderedFrame(Root);

  // With Esc switched off it stays.
  Window->SetCloseByEsc(false);
  Root->OnKeyUp(27);
  EXPECT_TRUE(Window->IsShown());

  Window->SetCloseByEsc(true);
  EXPECT_EQ(Root->OnKeyUp(27), ReturnCodes_Handled);
  EXPECT_FALSE(Window->IsShown());
  EXPECT_TRUE(Window->IsDisabled());
  EXPECT_EQ(Window->Log, (std::vector<std::string>{"hide"}));
}

TEST_F(WindowWidgetTest, OpenAndCloseFollowTheTimelineAndLeaveNoQueueBehind) {
  Window->Show();
  EXPECT_EQ(Window->Log, (std::vector<std::string>{"show"}));
  EXPECT_FALSE(Window->IsDisabled());
  EXPECT_EQ(Window->GetColor().GetA(), 0);
  EXPECT_FLOAT_EQ(Window->GetScale().x, 0.4f);
  EXPECT_EQ(AnimationQueues(), 1);

  // Four steps of 0.05 s reach the end of the fade and the growth; the hook comes two steps later.
  for (int step = 0; step < 4; ++step) Root->Update(0.05f);
  EXPECT_EQ(Window->GetColor().GetA(), 255);
  EXPECT_FLOAT_EQ(Window->GetScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Window->GetScale().y, 1.0f);
  const int more = StepsUntil("shown");
  EXPECT_EQ(more, 2);
  EndRenderedFrame(Root);
  EXPECT_EQ(AnimationQueues(), 0) << "the finished queue destroyed itself";
  EXPECT_TRUE(Window->GetChildren().empty());

  // Closing starts from where the window is, disabled at once.
  Window->Log.clear();
  Window->Hide();
  EXPECT_TRUE(Window->IsDisabled());
  EXPECT_EQ(Window->Log, (std::vector<std::string>{"hide"}));
  Root->Update(0.05f);
  EXPECT_LT(Window->GetColor().GetA(), 255);
  EXPECT_GT(Window->GetColor().GetA(), 0);
  EXPECT_GT(Window->GetScale().x, 1.0f);
  EXPECT_GT(StepsUntil("hidden"), 0);
  EXPECT_EQ(Window->GetColor().GetA(), 0);
  EXPECT_FLOAT_EQ(Window->GetScale().x, 1.3f);
  EXPECT_EQ(Window->Log, (std::vector<std::string>{"hide", "hidden"}));

  // Opening and closing again and again keeps the children empty between times.
  for (int round = 0; round < 3; ++round) {
    OpenFully();
    Window->Hide();
    ASSERT_GT(StepsUntil("hidden"), 0);
    EndRenderedFrame(Root);
  }
  EXPECT_TRUE(Window->GetChildren().empty());
}

TEST_F(WindowWidgetTest, AWindowShownAgainWhileClosingIsListedOnceAndBothAnimationsRun) {
  OpenFully();
  Window->Hide();
  Root->Update(0.05f);
  // The caller's protocol attaches before showing; the window is still attached.
  Root->AddChild(Window);
  Window->Show();
  EXPECT_EQ(AnimationQueues(), 2);
  int listed = 0;
  for (CBaseWidget* child : Root->GetChildren()) listed += child == Window ? 1 : 0;
  EXPECT_EQ(listed, 1);

  // Attached again from inside a walk of the parent (a callback), it is still listed once.
  Window->Log.clear();
  Board->SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
    if (type == CBaseWidget_EventType_MouseUpInside) Root->AddChild(Window);
    return ReturnCodes_Ok;
  });
  Window->SetModal(false);
  Click();
  EndRenderedFrame(Root);
  listed = 0;
  for (CBaseWidget* child : Root->GetChildren()) listed += child == Window ? 1 : 0;
  EXPECT_EQ(listed, 1);

  // The close animation started first and ends first; the window ends shown.
  for (int step = 0; step < 10; ++step) Root->Update(0.05f);
  EXPECT_EQ(Window->Log, (std::vector<std::string>{"hidden", "shown"}));
  EXPECT_TRUE(Window->IsShown());
  EndRenderedFrame(Root);
  EXPECT_EQ(AnimationQueues(), 0);
}

TEST_F(WindowWidgetTest, TheBackdropDarkensTheScreenAtHalfTheWindowAlpha) {
  auto backdropDraws = [this] {
    std::vector<platform::RecordedVertex> quad;
    for (const platform::RecordedVertex& v : zeptest::DrawUntextured(App->Renderer, Device, [this] { Root->Render(); }))
      if ((v.color & 0x00FFFFFF) == 0) quad.push_back(v);
    return quad;
  };
  auto expectBand = [](const std::vector<platform::RecordedVertex>& quad, float halfWidth, float halfHeight,
                       uint32_t alpha) {
    ASSERT_EQ(quad.size(), 4u);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const platform::RecordedVertex& v : quad) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
      EXPECT_EQ(v.color, alpha << 24);
    }
    EXPECT_FLOAT_EQ(left, -halfWidth);
    EXPECT_FLOAT_EQ(right, halfWidth);
    EXPECT_FLOAT_EQ(top, -halfHeight);
    EXPECT_FLOAT_EQ(bottom, halfHeight);
  };

  EXPECT_TRUE(backdropDraws().empty()) << "hidden";
  OpenFully();
  expectBand(backdropDraws(), 684, 385, 127);
  Window->SetOpacity(100);
  expectBand(backdropDraws(), 684, 385, 50);

  // A logical screen wider than the band: the band grows to cover it.
  App->Environment.LogicalSize = Vector(1820, 768, 0);
  Window->SetOpacity(255);
  expectBand(backdropDraws(), 911, 385, 127);

  // Switched while the window shows, the backdrop goes or comes back at once.
  auto marks = [this](bool darker) { return zeptest::MarksFrame(App, [&] { Window->SetDarker(darker); }); };
  EXPECT_TRUE(marks(false));
  EXPECT_TRUE(backdropDraws().empty());
  EXPECT_FALSE(marks(false)) << "off already";
  EXPECT_TRUE(marks(true));
}

class WindowSounds : public zeptest::SoundTest {};

TEST_F(WindowSounds, ShowAndHidePlayTheirSoundsByName) {
  Start();
  if (!g_RenderMutex) g_RenderMutex = new std::mutex;
  CWindowWidget* window = CreateWidget<CWindowWidget>();
  window->SetOpenSound("beep");
  window->SetCloseSound("stereo");
  window->Show();
  EXPECT_TRUE(Sounds().IsPlaying("beep"));
  EXPECT_FALSE(Sounds().IsPlaying("stereo"));
  window->Hide();
  EXPECT_TRUE(Sounds().IsPlaying("stereo"));

  // Names that are not in the sound list, or no name at all, are silent.
  Sounds().Stop("beep");
  Sounds().Stop("stereo");
  window->SetOpenSound("");
  window->SetCloseSound("no_such_sound");
  window->Show();
  window->Hide();
  EXPECT_FALSE(Sounds().IsPlaying("beep"));
  EXPECT_FALSE(Sounds().IsPlaying("stereo"));
  window->Destroy();
  EndRenderedFrame(nullptr);
}

}  // namespace
