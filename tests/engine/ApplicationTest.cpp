/*
 * Drives CGameApplication's loop with a fake clock that advances StepMs per Update. The tests read
 * back its frame time, its 16 ms render gate with accumulator, its per-second frame count and the
 * cheat-only time warp key. They also check the developer batch keys, a repeated Quit, and how the
 * renderer announces device creation and reset through a fake device that logs each call into a
 * vector.
 */
#include <gtest/gtest.h>

#include "support/FakeServices.h"

using namespace ZEP;
using zeptest::FakeTimeManager;

TEST(ApplicationLoop, StepIsClampedToTheSinglePrecisionLimit) {
  FakeTimeManager* clock;
  CGameApplication* app = zeptest::MakeTestApplication(&clock);
  clock->StepMs = 500;
  app->Update();
  // The expected value is the float nearest 0.04 widened to double, so a 500 ms step is capped at
  // 40 ms of frame time.
  EXPECT_EQ(app->FrameTime, 0.03999999910593033);
  // A clock that steps back never moves the game backwards.
  clock->StepMs = -5000;
  app->Update();
  EXPECT_EQ(app->FrameTime, 0.0);
}

TEST(ApplicationLoop, RenderGateOpensOnEverySixteenthMillisecond) {
  FakeTimeManager* clock;
  CGameApplication* app = zeptest::MakeTestApplication(&clock);
  clock->StepMs = 1;
  // With 1 ms steps the gate opens only on turns 16, 32, 48 and 64.
  for (int turn = 1; turn <= 64; ++turn) {
    app->Update();
    EXPECT_EQ(app->RenderFlag, turn % 16 == 0 ? 1.0f : 0.0f) << "turn " << turn;
  }
  // Long steps open the gate every turn and set the accumulator back to 0, not reduce it.
  clock->StepMs = 20;
  // A 20 ms step passes the 16 ms threshold every turn, and the accumulator ends at 0, not at the
  // 4 ms left over.
  for (int turn = 0; turn < 5; ++turn) {
    app->Update();
    EXPECT_EQ(app->RenderFlag, 1.0f);
    EXPECT_EQ(app->RenderAccumulator, 0.0);
  }
}

TEST(ApplicationLoop, FrameCapRenders61FramesInTheFirstSecondThen60) {
  FakeTimeManager* clock;
  CGameApplication* app = zeptest::MakeTestApplication(&clock);
  int framesRendered = 0;
  app->SetFrameEndHandler([&] { ++framesRendered; });
  clock->StepMs = 1;
  std::vector<int> perSecond;
  float previous = 0.0f;
  // Render runs after every Update, and the frame-end handler counts the frames actually rendered.
  // The count is cut each time SecondAccumulator drops.
  while (perSecond.size() < 3) {
    app->Update();
    if (app->SecondAccumulator < previous) {  // a second of frame time has passed
      perSecond.push_back(framesRendered);
      framesRendered = 0;
    }
    previous = app->SecondAccumulator;
    app->Render();
  }
  EXPECT_EQ(perSecond[0], 61);
  EXPECT_EQ(perSecond[1], 60);
  EXPECT_EQ(perSecond[2], 60);
}

TEST(ApplicationLoop, TimeWarpKeyNeedsCheatsFromTheConfiguration) {
  FakeTimeManager* clock;
  CGameApplication* app = zeptest::MakeTestApplication(&clock);
  // Key 187 is held down from here on, but it has no effect until the configuration enables
  // cheats.
  app->Input.Keys[187] = 1;
  clock->StepMs = 20;
  app->Update();
  EXPECT_FLOAT_EQ(app->FrameTime, 0.02f) << "no cheats: the key does nothing";

  app->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/cheats/";
  ASSERT_TRUE(app->Config.LoadFromXML("xml/config.xml"));
  clock->StepMs = 10;
  double totalBefore = app->TotalTime;
  app->Update();
  // With cheats on, the 10 ms step, computed in float, is multiplied by 10.
  EXPECT_DOUBLE_EQ(app->FrameTime, 10.0 * static_cast<double>(10.0f * 0.001f));
  EXPECT_DOUBLE_EQ(app->TotalTime - totalBefore, app->FrameTime);
  // The render gate keeps the unscaled pace: 10 ms do not open it.
  EXPECT_EQ(app->RenderFlag, 0.0f);

  clock->StepMs = 500;
  app->Update();
  // The 500 ms step is first capped to 0.04 s and then warped by 10, which gives 0.4 s.
  EXPECT_NEAR(app->FrameTime, 0.4, 1e-6);
}

TEST(ApplicationLoop, DeveloperBatchKeysOnKeyUp) {
  CGameApplication* app = zeptest::MakeTestApplication();
  std::vector<int> seen;
  app->SetKeyUpHandler([&](int key) { seen.push_back(key); });
  // The batch limit goes to 0 only from F7. F6 leaves both -1 and 0 unchanged, and F5 sets it back
  // to -1.
  app->OnKeyUp(117);  // F6 at -1 stays -1
  EXPECT_EQ(app->GetBatchLimit(), -1);
  app->OnKeyUp(118);  // F7
  EXPECT_EQ(app->GetBatchLimit(), 0);
  app->OnKeyUp(118);
  app->OnKeyUp(117);
  EXPECT_EQ(app->GetBatchLimit(), 0);
  app->OnKeyUp(116);  // F5
  EXPECT_EQ(app->GetBatchLimit(), -1);
  // The key-up handler still receives every key, including the ones the batch logic used.
  EXPECT_EQ(seen, (std::vector<int>{117, 118, 118, 117, 116}));
}

TEST(ApplicationLoop, QuitWorksOnce) {
  CGameApplication* app = zeptest::MakeTestApplication();
  // A second Quit must keep Stopped set and must not fail.
  app->Quit();
  EXPECT_TRUE(app->Stopped);
  app->Quit();
  EXPECT_TRUE(app->Stopped);
}

TEST(RenderDevice, CreationAndResetAreAnnouncedLostThenRestored) {
  CGameApplication* app = zeptest::MakeTestApplication();
  std::vector<std::string> log;
  app->SetRenderChangeHandler([&](RenderChangeType type) { log.push_back(type == RenderChangeType_Lost ? "lost" : "restored"); });
  app->Environment.WindowSize = Vector(800, 600);
  app->Renderer.SetDevice(std::make_unique<zeptest::FakeDevice>(&log));
  app->Renderer.CreateDirect3D();
  app->Renderer.CreateDevice();
  // CreateDirect3D and CreateDevice each wrap their device call in a lost and restored pair, using
  // the 800x600 window size.
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "create 800x600", "restored", "lost", "reset 800x600", "restored"}));

  log.clear();
  app = zeptest::MakeTestApplication();
  app->SetRenderChangeHandler([&](RenderChangeType type) { log.push_back(type == RenderChangeType_Lost ? "lost" : "restored"); });
  app->Renderer.SetDevice(std::make_unique<zeptest::FakeDevice>(&log, false));
  app->Renderer.CreateDirect3D();
  // When the fake device fails to create, only lost is announced, never restored, and no device is
  // kept. A fresh application's window size shows as 0x0.
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "create 0x0"}));
  EXPECT_FALSE(app->Renderer.HasDevice());
}

TEST(RenderDevice, FramesAreClearedAndPresentedOnlyWhenTheGateIsOpen) {
  FakeTimeManager* clock;
  CGameApplication* app = zeptest::MakeTestApplication(&clock);
  std::vector<std::string> log;
  app->Renderer.SetDevice(std::make_unique<zeptest::FakeDevice>(&log));
  app->Renderer.CreateDirect3D();
  log.clear();
  clock->StepMs = 8;
  app->Update();
  app->Render();
  // 8 ms is under the 16 ms gate, so Render neither clears nor presents. The second 8 ms step
  // reaches 16 ms and does both.
  EXPECT_TRUE(log.empty());
  app->Update();
  app->Render();
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "present"}));
}
