#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/WindowTestSupport.h"
#include "platform/KeyMap.h"

using namespace ZEP;
using platform::WindowMessage;
using Kind = WindowMessage::Kind;

namespace {

// Records the mouse hooks of the application.
struct MouseLog {
  explicit MouseLog(CGameApplication* app) {
    app->SetMouseDownHandler([this](int button) { Events.push_back("down " + std::to_string(button)); });
    app->SetMouseUpHandler([this](int button) { Events.push_back("up " + std::to_string(button)); });
  }
  std::vector<std::string> Events;
};

using Strings = std::vector<std::string>;

struct ClickCase {
  double DelayMs;  // from the focus gain to the press
  bool PressPasses;
};

class ActivatingClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ActivatingClick, PressRightAfterTheFocusGainIsDroppedButItsReleasePasses) {
  auto rig = zeptest::MakeWindowRig();
  MouseLog mouse(rig->App);
  rig->App->Inactive = true;
  rig->Clock->Now = 5000;
  rig->Window->Push(WindowMessage::Make(Kind::FocusGained));
  rig->System->RunTurn();
  EXPECT_FALSE(rig->App->Inactive);
  EXPECT_FALSE(g_IgnoreMouseClick) << "cleared at the end of the active turn";

  rig->Clock->Now += GetParam().DelayMs;
  rig->Window->Push(WindowMessage::ButtonMessage(true, 0));
  rig->Window->Push(WindowMessage::ButtonMessage(false, 0));
  rig->Window->Push(WindowMessage::ButtonMessage(true, 2));
  rig->Window->Push(WindowMessage::ButtonMessage(false, 2));
  for (int turn = 0; turn < 4; ++turn) rig->System->RunTurn();
  // Only the first press can be the activating one.
  if (GetParam().PressPasses)
    EXPECT_EQ(mouse.Events, (Strings{"down 0", "up 0", "down 2", "up 2"}));
  else
    EXPECT_EQ(mouse.Events, (Strings{"up 0", "down 2", "up 2"}));
}

INSTANTIATE_TEST_SUITE_P(Delays, ActivatingClick,
                         ::testing::Values(ClickCase{0, false}, ClickCase{60, false}, ClickCase{100, false},
                                           ClickCase{101, true}, ClickCase{2000, true}));

TEST(WindowProcedure, ButtonsAreDroppedWhileTheActivationFlagIsSet) {
  auto rig = zeptest::MakeWindowRig();
  MouseLog mouse(rig->App);
  rig->System->HandleMessage(WindowMessage::Make(Kind::FocusGained));
  ASSERT_TRUE(g_IgnoreMouseClick);
  rig->Clock->Now += 5000;
  rig->System->HandleMessage(WindowMessage::ButtonMessage(true, 0));
  rig->System->HandleMessage(WindowMessage::ButtonMessage(false, 0));
  EXPECT_TRUE(mouse.Events.empty());
}

TEST(WindowProcedure, FocusChangesSetInactiveAndMinimiseOnlyInFullScreen) {
  for (bool fullscreen : {false, true}) {
    auto rig = zeptest::MakeWindowRig();
    std::vector<FocusChangeType> focus;
    rig->App->SetFocusChangeHandler([&](FocusChangeType type) { focus.push_back(type); });
    rig->App->Fullscreen = fullscreen;

    rig->System->HandleMessage(WindowMessage::Make(Kind::FocusGained));
    EXPECT_TRUE(rig->System->IsForeground());
    rig->System->HandleMessage(WindowMessage::Make(Kind::FocusLost));
    EXPECT_TRUE(rig->App->Inactive);
    EXPECT_FALSE(rig->System->IsForeground());
    EXPECT_EQ(rig->Window->MinimizeCount, fullscreen ? 1 : 0) << "fullscreen " << fullscreen;
    EXPECT_EQ(focus, (std::vector<FocusChangeType>{FocusChangeType_Gained, FocusChangeType_Lost}));

    // An inactive turn rests 100 ms and neither updates nor clears the activation flag.
    int updates = 0;
    rig->App->SetUpdateHandler([&] { ++updates; });
    g_IgnoreMouseClick = true;
    rig->Sleeps.clear();
    rig->System->RunTurn();
    EXPECT_EQ(rig->Sleeps, (std::vector<int>{1, 100}));
    EXPECT_EQ(updates, 0);
    EXPECT_TRUE(g_IgnoreMouseClick);
  }
}

struct LostPictureCase {
  const char* Name;
  std::vector<WindowMessage> Messages;
  int TurnsTaken;  // turns until the queue is empty
  int Presents;
};

// An inactive window is neither updated nor drawn, however marked the change record is, but a
// picture the window system lost (an expose, a size change) is drawn and presented once from the
// tree as it stands: no time step, no update or frame-end hook. A run of exposes is one message
// taken on one turn, so the picture comes back at the first turn however many there were.
TEST(InactiveWindow, LostPictureIsDrawnOnceWithoutUpdatingTheGame) {
  const WindowMessage expose = WindowMessage::Make(Kind::Exposed);
  const LostPictureCase cases[] = {
      {"no expose", {}, 0, 0},
      {"one expose", {expose}, 1, 1},
      {"a run of exposes", {expose, expose, expose, expose, expose}, 1, 1},
      {"a size report", {WindowMessage::SizeMessage(1366, 768)}, 1, 1},
      {"two runs apart", {expose, expose, WindowMessage::KeyDownMessage(65, L'a'), expose}, 3, 2},
  };
  for (const LostPictureCase& c : cases) {
    auto rig = zeptest::MakeWindowRig();
    CGameApplication* app = rig->App;
    int updates = 0, draws = 0, frameEnds = 0;
    app->SetUpdateHandler([&] { ++updates; });
    app->SetDrawHandler([&] { ++draws; });
    app->SetFrameEndHandler([&] { ++frameEnds; });
    rig->System->HandleMessage(WindowMessage::Make(Kind::FocusLost));
    ASSERT_TRUE(app->Inactive);
    ASSERT_TRUE(app->FrameChanges.IsMarked()) << "the new device holds no picture";
    const double totalTime = app->TotalTime;
    for (const WindowMessage& message : c.Messages) rig->Window->Push(message);

    int turns = 0;
    while (!rig->Window->Queue.Empty()) {
      rig->System->RunTurn();
      ++turns;
    }
    for (int idle = 0; idle < 3; ++idle) rig->System->RunTurn();

    EXPECT_EQ(turns, c.TurnsTaken) << c.Name;
    EXPECT_EQ(std::count(rig->DeviceLog.begin(), rig->DeviceLog.end(), "present"), c.Presents) << c.Name;
    EXPECT_EQ(draws, c.Presents) << c.Name;
    EXPECT_EQ(updates, 0) << c.Name;
    EXPECT_EQ(frameEnds, 0) << c.Name;
    EXPECT_EQ(app->TotalTime, totalTime) << c.Name;
    std::vector<int> rests(turns, 100);
    for (int idle = 0; idle < 3; ++idle) rests.insert(rests.end(), {1, 100});
    EXPECT_EQ(rig->Sleeps, rests) << c.Name << ": every inactive turn rests 100 ms";
    // A presented frame showed every change marked before it.
    EXPECT_EQ(app->FrameChanges.IsMarked(), c.Presents == 0) << c.Name;
  }
}

TEST(WindowProcedure, WheelCallsTheHookAndRaisesTheInputEvent) {
  auto rig = zeptest::MakeWindowRig();
  std::vector<CEvent> events;
  EventListener* listener = MakeEventListener([&](const CEvent& event) { events.push_back(event); });
  rig->App->Input.AddListener(0, 0, listener);
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(683, 384));
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(0, 0));

  // No wheel hook can be installed through the application, yet the event is raised.
  rig->System->HandleMessage(WindowMessage::WheelMessage(1));
  std::vector<int> steps;
  rig->App->MouseWheelHandler = [&](int s) { steps.push_back(s); };
  rig->System->HandleMessage(WindowMessage::WheelMessage(-2));
  rig->System->HandleMessage(WindowMessage::WheelMessage(3));

  EXPECT_EQ(steps, (std::vector<int>{-2, 3}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Value, 1.1f);
  EXPECT_EQ(events[1].Value, 0.9f);
  EXPECT_EQ(events[2].Value, 1.1f);
  for (const CEvent& event : events) {
    EXPECT_EQ(event.Type, 0);
    EXPECT_EQ(event.MousePosition, Vector(-683, -384, 0));
  }
  rig->App->Input.RemoveListeners(0, listener);
  delete listener;
}

TEST(WindowProcedure, MotionBacklogIsTakenAsItsNewestMoveOnly) {
  auto rig = zeptest::MakeWindowRig();
  std::vector<Vector> moves;
  rig->App->SetMouseMoveHandler([&] { moves.push_back(rig->App->Input.MousePosition); });
  MouseLog mouse(rig->App);
  for (int x : {10, 20, 30}) rig->Window->Push(WindowMessage::MouseMoveMessage(x, 384));
  rig->Window->Push(WindowMessage::ButtonMessage(true, 0));
  for (int x : {683, 700}) rig->Window->Push(WindowMessage::MouseMoveMessage(x, 384));
  rig->Window->Push(WindowMessage::KeyDownMessage(65, L'a'));
  rig->Window->Push(WindowMessage::MouseMoveMessage(1366, 384));

  int turnsWithMessages = 0;
  while (!rig->Window->Queue.Empty()) {
    rig->System->RunTurn();
    ++turnsWithMessages;
  }
  EXPECT_EQ(turnsWithMessages, 5);
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[0], Vector(30 - 683, 0, 0));
  EXPECT_EQ(moves[1], Vector(700 - 683, 0, 0));
  EXPECT_EQ(moves[2], Vector(683, 0, 0));
  EXPECT_EQ(mouse.Events, Strings{"down 0"});
}

TEST(WindowProcedure, KeysSetTheTypedCharacterBeforeTheHookAndTheKeyFlags) {
  auto rig = zeptest::MakeWindowRig();
  CGameApplication* app = rig->App;
  std::vector<std::wstring> seenByHook;
  app->SetKeyDownHandler([&](int key) {
    seenByHook.push_back(std::to_wstring(key) + L":" + app->Input.TypedChar + L":" + app->Input.GetTypedCharOfThisKey());
  });
  std::vector<int> ups;
  app->SetKeyUpHandler([&](int key) { ups.push_back(key); });

  rig->System->HandleMessage(WindowMessage::KeyDownMessage(65, L'a'));
  EXPECT_EQ(app->Input.Keys[65], 1);
  // An arrow types nothing and leaves the last character as it was.
  rig->System->HandleMessage(WindowMessage::KeyDownMessage(37));
  EXPECT_EQ(app->Input.TypedChar, L"a");
  // Tab types its control character, so a stray letter is not inserted later.
  rig->System->HandleMessage(WindowMessage::KeyDownMessage(9, L'\t'));
  // Only the key that typed a character owns it: the arrow's hook sees the old one as stale.
  EXPECT_EQ(seenByHook, (std::vector<std::wstring>{L"65:a:a", L"37:a:", L"9:\t:\t"}));

  rig->System->HandleMessage(WindowMessage::KeyUpMessage(65));
  EXPECT_EQ(app->Input.Keys[65], 0);
  EXPECT_EQ(app->Input.Keys[37], 1);
  // Key-ups go through the application's developer keys before the hook.
  rig->System->HandleMessage(WindowMessage::KeyUpMessage(118));
  EXPECT_EQ(app->BatchLimit, 0);
  EXPECT_EQ(ups, (std::vector<int>{65, 118}));
  // Codes beyond the table reach the hooks but touch no flag.
  rig->System->HandleMessage(WindowMessage::KeyDownMessage(300));
  rig->System->HandleMessage(WindowMessage::KeyUpMessage(300));
  EXPECT_EQ(ups.back(), 300);
}

TEST(WindowMode, AltEnterTwiceReturnsToTheFirstMode) {
  for (bool startFullscreen : {false, true}) {
    auto rig = zeptest::MakeWindowRig(1920, 1080);
    rig->App->SetFullscreen(startFullscreen);
    platform::CKeyTranslator keys;
    auto press = [&](const char* name, unsigned modifiers, bool down) {
      platform::KeyPress key;
      key.Scancode = platform::ScancodeFromName(name);
      key.Keycode = platform::KeycodeFromName(name);
      key.Modifiers = modifiers;
      key.Down = down;
      platform::CMessageQueue queue;
      keys.Translate(key, "", false, queue);
      WindowMessage message;
      while (queue.Take(message)) rig->System->HandleMessage(message);
    };
    press("Left Alt", platform::KeyMod_LeftAlt, true);
    press("Return", platform::KeyMod_LeftAlt, true);
    EXPECT_EQ(rig->App->Fullscreen, !startFullscreen);
    EXPECT_EQ(rig->Window->Fullscreen, !startFullscreen);
    press("Return", platform::KeyMod_LeftAlt, false);
    press("Return", platform::KeyMod_LeftAlt, true);
    press("Return", platform::KeyMod_LeftAlt, false);
    press("Left Alt", 0, false);
    EXPECT_EQ(rig->App->Fullscreen, startFullscreen);
    EXPECT_EQ(rig->Window->Fullscreen, startFullscreen);
    EXPECT_EQ(rig->App->Input.Keys[13], 0);
    EXPECT_EQ(rig->App->Input.Keys[18], 0);
  }
}

TEST(WindowMode, ViewportComesFirstThenTheDeviceThenTheWindow) {
  auto rig = zeptest::MakeWindowRig(1920, 1080);
  std::vector<std::string> seen;
  rig->App->SetRenderChangeHandler([&](RenderChangeType type) {
    const Vector& size = rig->App->Environment.WindowSize;
    seen.push_back(std::to_string(type) + " " + std::to_string(static_cast<int>(size.x)) + "x" +
                   std::to_string(static_cast<int>(size.y)) + (rig->Window->Fullscreen ? " full" : " framed"));
  });
  rig->App->SetFullscreen(true);
  EXPECT_EQ(seen, (Strings{"0 1920x1080 framed", "1 1920x1080 framed"}));
  EXPECT_TRUE(rig->Window->Fullscreen);
  EXPECT_EQ(rig->App->CurrentSize, rig->App->BaseSize);

  seen.clear();
  rig->App->SetFullscreen(false);
  EXPECT_EQ(seen, (Strings{"0 1366x768 full", "1 1366x768 full"}));
  EXPECT_FALSE(rig->Window->Fullscreen);
  EXPECT_EQ(rig->Window->Width, 1366);
  EXPECT_EQ(rig->Window->Height, 768);
  EXPECT_GE(rig->Window->RaiseCount, 2);
}

std::string SizeText(const Vector& size) {
  return std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
}

// Ten switches on the 1366 x 768 desktop, framed first: each computes the viewport for the new
// size, then resets the device at that size, then moves the window, and the pointer converts for
// the new size at once, before the window system reports anything.
TEST(WindowMode, EverySwitchTakesViewportThenDeviceThenWindow) {
  auto rig = zeptest::MakeWindowRig(1366, 768);
  Strings& log = rig->DeviceLog;
  rig->Window->Log = &log;
  rig->App->SetRenderChangeHandler([&](RenderChangeType type) {
    if (type == RenderChangeType_Lost) log.push_back("viewport " + SizeText(rig->App->Environment.WindowSize));
  });
  for (int i = 0; i < 10; ++i) {
    const bool on = i % 2 == 1;
    const std::string size = on ? "1366x768" : "1067x600";
    log.clear();
    rig->App->SetFullscreen(on);
    EXPECT_EQ(log, (Strings{"viewport " + size, "reset " + size, (on ? "full " : "framed ") + size, "raise", "focus"}))
        << "switch " << i;
    EXPECT_EQ(rig->App->Fullscreen, on);
    EXPECT_EQ(rig->App->CurrentSize, rig->App->BaseSize);

    // The window's centre is the design origin; its upper right corner the visible area's.
    const int width = rig->Window->Width, height = rig->Window->Height;
    rig->System->HandleMessage(WindowMessage::MouseMoveMessage(width / 2, height / 2));
    EXPECT_NEAR(rig->App->Input.MousePosition.x, 0.0f, 1.0f) << "switch " << i;
    EXPECT_NEAR(rig->App->Input.MousePosition.y, 0.0f, 1.0f);
    rig->System->HandleMessage(WindowMessage::MouseMoveMessage(width, 0));
    EXPECT_NEAR(rig->App->Input.MousePosition.x, rig->App->Environment.LogicalSize.x / 2, 0.5f);
    EXPECT_NEAR(rig->App->Input.MousePosition.x, 683.0f, 0.5f);
    EXPECT_EQ(rig->App->Input.MousePosition.y, -384.0f);
  }

  // Reports of the size asked for, and late ones of the size before the switch, change nothing;
  // a size the window manager gave instead is taken when it comes.
  rig->App->SetFullscreen(false);
  log.clear();
  rig->System->HandleMessage(WindowMessage::SizeMessage(1366, 768));
  rig->System->HandleMessage(WindowMessage::SizeMessage(1067, 600));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(rig->App->Environment.WindowSize, Vector(1067, 600, 0));
  rig->Window->Height = 580;
  rig->System->HandleMessage(WindowMessage::SizeMessage(1067, 580));
  EXPECT_EQ(log, (Strings{"viewport 1067x580", "reset 1067x580"}));
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(533, 290));
  EXPECT_NEAR(rig->App->Input.MousePosition.y, 0.0f, 1.0f);
}

struct PointerAfterSwitchCase {
  const char* Name;
  bool ToFullscreen;     // else back to the framed 1067 x 600 window
  bool PointerKnown;     // whether the window system tells where the pointer is now
  int PointerX, PointerY;  // in the window after the switch
  float DesignX, DesignY;
};

// On the 1366 x 768 desktop the framed window (1067 x 600, scale 0.78125) is centred and the
// full-screen one at (0, 0): a pointer that stands still has other window pixels after a switch.
// The design position comes from where the window system puts the pointer now, taken at the
// window's edge when it lies outside; without that, the last move's window pixels are converted
// for the new viewport.
TEST(WindowMode, PointerIsConvertedAgainForTheNewViewport) {
  const PointerAfterSwitchCase cases[] = {
      {"to full screen, pointer known", true, true, 900, 500, 900 - 683, 500 - 384},
      {"to full screen, pointer unknown", true, false, 0, 0, 800 - 683, 450 - 384},
      {"to the window, pointer known", false, true, 100, 550, (100 - 533.5f) * 1.28f, 250 * 1.28f},
      {"to the window, pointer below and left of it", false, true, -50, 2000, -533.5f * 1.28f, 299 * 1.28f},
      {"to the window, pointer unknown", false, false, 0, 0, (800 - 533.5f) * 1.28f, 150 * 1.28f},
  };
  for (const PointerAfterSwitchCase& c : cases) {
    auto rig = zeptest::MakeWindowRig(1366, 768);
    CGameApplication* app = rig->App;
    app->SetFullscreen(!c.ToFullscreen);
    rig->System->HandleMessage(WindowMessage::MouseMoveMessage(800, 450));
    rig->Window->PointerKnown = c.PointerKnown;
    rig->Window->PointerX = c.PointerX;
    rig->Window->PointerY = c.PointerY;
    app->SetFullscreen(c.ToFullscreen);
    EXPECT_NEAR(app->Input.MousePosition.x, c.DesignX, 1e-3) << c.Name;
    EXPECT_NEAR(app->Input.MousePosition.y, c.DesignY, 1e-3) << c.Name;
  }

  // A size the window manager gave instead of the one asked for converts it too.
  auto rig = zeptest::MakeWindowRig(1366, 768);
  rig->App->SetFullscreen(false);
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(533, 400));
  rig->Window->Height = 580;
  rig->System->HandleMessage(WindowMessage::SizeMessage(1067, 580));
  EXPECT_NEAR(rig->App->Input.MousePosition.y, (400 - 290) * (768.0f / 580), 1e-3);
}

TEST(WindowMode, NoFittingSizeEndsInFullScreenForThePlayer) {
  auto rig = zeptest::MakeWindowRig(690, 530);
  EXPECT_FALSE(rig->System->CanRunWindowed());
  rig->App->SetFullscreen(false);
  EXPECT_TRUE(rig->App->Fullscreen);
  EXPECT_TRUE(rig->Window->Fullscreen);
  EXPECT_TRUE(rig->App->Players.GetCurrentPlayer()->Fullscreen);
  EXPECT_EQ(rig->App->Environment.WindowSize, Vector(690, 530, 0));
}

TEST(WindowMode, SmallerDesktopTakesTheFirstFittingFramedSize) {
  auto rig = zeptest::MakeWindowRig(1366, 768);
  rig->App->SetFullscreen(false);
  EXPECT_FALSE(rig->Window->Fullscreen);
  EXPECT_EQ(rig->Window->Width, 1067);
  EXPECT_EQ(rig->Window->Height, 600);
  EXPECT_EQ(rig->App->Environment.WindowSize, Vector(1067, 600, 0));
}

TEST(WindowProcedure, WindowEvents) {
  auto rig = zeptest::MakeWindowRig(1920, 1080);
  CGameApplication* app = rig->App;

  // Maximising always means full screen.
  rig->System->HandleMessage(WindowMessage::Make(Kind::Maximized));
  EXPECT_TRUE(app->Fullscreen);
  EXPECT_TRUE(rig->Window->Fullscreen);

  // A display change resets the device and reapplies the mode in use.
  app->SetFullscreen(false);
  rig->DeviceLog.clear();
  rig->System->HandleMessage(WindowMessage::Make(Kind::DisplayChanged));
  EXPECT_EQ(rig->DeviceLog, (Strings{"reset 1366x768", "reset 1366x768"}));
  EXPECT_FALSE(app->Fullscreen);

  // A size the window manager imposed gets its own viewport; zero and unchanged sizes do not.
  rig->DeviceLog.clear();
  rig->System->HandleMessage(WindowMessage::SizeMessage(1366, 768));
  rig->Window->Width = 0;
  rig->Window->Height = 0;
  rig->System->HandleMessage(WindowMessage::SizeMessage(0, 0));
  EXPECT_TRUE(rig->DeviceLog.empty());
  EXPECT_EQ(app->Environment.WindowSize, Vector(1366, 768, 0));
  rig->Window->Width = 1280;
  rig->Window->Height = 720;
  rig->System->HandleMessage(WindowMessage::SizeMessage(1280, 720));
  EXPECT_EQ(app->Environment.WindowSize, Vector(1280, 720, 0));
  EXPECT_EQ(app->CurrentSize, app->BaseSize);
  EXPECT_EQ(rig->DeviceLog, Strings{"reset 1280x720"});

  // Close asks the application to quit, once.
  rig->System->HandleMessage(WindowMessage::Make(Kind::Close));
  EXPECT_TRUE(app->Stopped);
}

TEST(WindowProcedure, CustomCursorHidesTheSystemPointer) {
  auto rig = zeptest::MakeWindowRig();
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(5, 5));
  EXPECT_EQ(rig->Window->CursorHideCalls, 0);

  rig->App->Players.GetCurrentPlayer()->CustomCursor = true;
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(6, 6));
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(7, 7));
  EXPECT_FALSE(rig->Window->CursorShown);
  EXPECT_EQ(rig->Window->CursorHideCalls, 1);

  rig->System->RestoreArrowCursor();
  EXPECT_TRUE(rig->Window->CursorShown);
  EXPECT_EQ(rig->Window->ArrowCursorCount, 1);
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(8, 8));
  EXPECT_FALSE(rig->Window->CursorShown) << "the next move hides it again";

  rig->App->Players.GetCurrentPlayer()->CustomCursor = false;
  rig->System->HandleMessage(WindowMessage::MouseMoveMessage(9, 9));
  EXPECT_TRUE(rig->Window->CursorShown);
}

TEST(MessageLoop, RunsUntilStoppedAndReportsTheQuitMessage) {
  auto rig = zeptest::MakeWindowRig();
  int updates = 0;
  rig->App->SetUpdateHandler([&] { ++updates; });

  rig->App->Stopped = true;
  testing::internal::CaptureStderr();
  rig->System->RunMessageLoop();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Stopped\n");
  EXPECT_EQ(updates, 0) << "Stopped is tested before the first turn";

  rig = zeptest::MakeWindowRig();
  rig->App->SetUpdateHandler([&] { ++updates; });
  rig->Window->Push(WindowMessage::MouseMoveMessage(1, 1));
  rig->Window->Push(WindowMessage::KeyDownMessage(65, L'a'));
  rig->Window->Push(WindowMessage::Make(Kind::Quit));
  rig->Window->Push(WindowMessage::KeyDownMessage(66, L'b'));
  testing::internal::CaptureStderr();
  rig->System->RunMessageLoop();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "WM_Quit\nStopped\n");
  // The quit turn still updates; the message after it is never taken.
  EXPECT_EQ(updates, 3);
  EXPECT_TRUE(rig->Sleeps.empty());
  EXPECT_EQ(rig->App->Input.TypedChar, L"a");
}

TEST(MainWindow, CreatedWithTheEnvironmentSizeAndMode) {
  auto rig = zeptest::MakeWindowRig();
  rig->Window->InputFocus = true;
  rig->App->Fullscreen = true;
  ASSERT_TRUE(rig->System->CreateMainWindow());
  EXPECT_TRUE(rig->Window->Created);
  EXPECT_EQ(rig->Window->Width, 1366);
  EXPECT_EQ(rig->Window->Height, 768);
  EXPECT_TRUE(rig->Window->Fullscreen);
  EXPECT_TRUE(rig->System->IsForeground());

  rig->System->SetWindowTitle(L"Mahjong \x00E9t\x00E9");
  EXPECT_EQ(rig->Window->Title, "Mahjong \xC3\xA9t\xC3\xA9");

  auto failing = zeptest::MakeWindowRig();
  failing->Window->CreateFails = true;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(failing->System->CreateMainWindow());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: no display"), std::string::npos);
}

}  // namespace
