// The frame loop at rest: a gated turn with nothing changed draws nothing yet keeps the gate, the
// cap's count and the frame-end hook; a change refused by the cap is drawn on the next turn that
// may draw; marks made while a frame is drawn wait for the next one; window messages that lose or
// resize the picture mark the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowTestSupport.h"
#include "ZEP/FrameChanges.h"

using namespace ZEP;
using platform::WindowMessage;
using Kind = WindowMessage::Kind;

namespace {

// An application on a device that logs "clear" and "present", the draw and frame-end hooks
// counted, the clock stepping 16 ms so that every turn passes the gate.
struct LoopRig {
  LoopRig() {
    App = zeptest::MakeTestApplication(&Clock);
    App->Renderer.SetDevice(std::make_unique<zeptest::FakeDevice>(&Log));
    App->Renderer.CreateDirect3D();
    App->SetDrawHandler([this] { ++Draws; });
    App->SetFrameEndHandler([this] { ++FrameEnds; });
    Clock->StepMs = 16;
  }
  void Turn() {
    Log.clear();
    App->Update();
    App->Render();
  }
  bool Presented() const { return !Log.empty() && Log.back() == "present"; }

  zeptest::FakeTimeManager* Clock = nullptr;
  CGameApplication* App = nullptr;
  std::vector<std::string> Log;
  int Draws = 0;
  int FrameEnds = 0;
};

TEST(FrameAtRest, AStillTurnKeepsTheGateTheCapCountAndTheFrameEndHookButDrawsNothing) {
  LoopRig rig;
  rig.Turn();
  EXPECT_EQ(rig.Log, (std::vector<std::string>{"clear", "present"})) << "the first frame is always drawn";
  EXPECT_FALSE(rig.App->FrameChanges.IsMarked()) << "cleared by the present";

  for (int turn = 0; turn < 5; ++turn) rig.Turn();
  EXPECT_TRUE(rig.Log.empty()) << "nothing reaches the device";
  EXPECT_EQ(rig.Draws, 1);
  EXPECT_EQ(rig.FrameEnds, 6) << "the frame-end hook runs on every gated turn";
  EXPECT_EQ(rig.App->FramesThisSecond, 6) << "every gated turn counts towards the cap";
  EXPECT_EQ(rig.App->RenderAccumulator, 0.0) << "the gate opened and closed as before";

  // A turn that the gate holds shuts everything out, the frame-end hook included.
  rig.Clock->StepMs = 8;
  rig.App->FrameChanges.Mark();
  rig.Turn();
  EXPECT_TRUE(rig.Log.empty());
  EXPECT_EQ(rig.FrameEnds, 6);
  rig.Turn();
  EXPECT_EQ(rig.Log, (std::vector<std::string>{"clear", "present"})) << "the change is drawn when the gate opens";
  EXPECT_EQ(rig.Draws, 2);

  // The comparison seam: without skipping every gated turn draws.
  rig.App->SkipUnchangedFrames = false;
  rig.Clock->StepMs = 16;
  rig.Turn();
  EXPECT_TRUE(rig.Presented());
}

TEST(FrameAtRest, AChangeOnATurnTheCapRefusesIsDrawnOnTheNextTurnThatMayDraw) {
  LoopRig rig;
  rig.Clock->StepMs = 1;
  rig.App->SkipUnchangedFrames = false;
  // Run into the cap: 61 frames in the first second, then no more until the second ends.
  int turns = 0;
  while (rig.App->FramesThisSecond <= 60 && turns < 5000) {
    rig.Turn();
    ++turns;
  }
  rig.App->SkipUnchangedFrames = true;
  rig.App->FrameChanges.Mark();
  const int drawsBefore = rig.Draws;
  int waited = 0;
  while (rig.Draws == drawsBefore && waited < 5000) {
    rig.Turn();
    ++waited;
  }
  EXPECT_GT(waited, 16) << "gated turns fell to the cap before the change was drawn";
  EXPECT_LE(rig.App->SecondAccumulator, 0.016f) << "drawn on the first gated turn of the next second";
  EXPECT_EQ(rig.Draws, drawsBefore + 1);
  EXPECT_TRUE(rig.Presented());
  EXPECT_FALSE(rig.App->FrameChanges.IsMarked());
}

TEST(FrameAtRest, MarksMadeWhileAFrameIsDrawnAreDrawnByTheNextFrame) {
  LoopRig rig;
  bool markInDraw = true;
  rig.App->SetDrawHandler([&] {
    ++rig.Draws;
    if (markInDraw) rig.App->FrameChanges.Mark();
  });
  rig.Turn();
  EXPECT_TRUE(rig.App->FrameChanges.IsMarked()) << "the change may concern what was drawn already";
  markInDraw = false;
  rig.Turn();
  EXPECT_TRUE(rig.Presented());
  rig.Turn();
  EXPECT_TRUE(rig.Log.empty()) << "and then the screen rests";

  // A mark made inside a ShownThisFrame scope is for the frame being drawn.
  rig.App->SetDrawHandler([&] {
    ++rig.Draws;
    CFrameChanges::ShownThisFrame shown;
    rig.App->FrameChanges.Mark();
  });
  rig.App->FrameChanges.Mark();
  rig.Turn();
  EXPECT_TRUE(rig.Presented());
  EXPECT_FALSE(rig.App->FrameChanges.IsMarked());
}

TEST(FrameAtRest, WindowMessagesThatLoseOrResizeThePictureMarkTheRecord) {
  struct Case {
    WindowMessage Message;
    bool Marks;
  };
  const Case cases[] = {
      {WindowMessage::Make(Kind::Exposed), true},
      {WindowMessage::SizeMessage(1366, 768), true},
      {WindowMessage::Make(Kind::Maximized), true},
      {WindowMessage::Make(Kind::ToggleFullscreen), true},
      {WindowMessage::Make(Kind::DisplayChanged), true},
      {WindowMessage::KeyUpMessage(65), false},
      {WindowMessage::ButtonMessage(true, 0), false},
  };
  for (const Case& c : cases) {
    auto rig = zeptest::MakeWindowRig();
    rig->App->FrameChanges.Presented();
    ASSERT_FALSE(rig->App->FrameChanges.IsMarked());
    rig->System->HandleMessage(c.Message);
    EXPECT_EQ(rig->App->FrameChanges.IsMarked(), c.Marks) << "message kind " << static_cast<int>(c.Message.Type);
  }
}

TEST(FrameAtRest, ABatchLimitKeyMarksOnlyWhenTheLimitChanges) {
  auto* app = zeptest::MakeTestApplication();
  app->FrameChanges.Presented();
  app->OnKeyUp(116);  // F5: no limit, as already
  EXPECT_FALSE(app->FrameChanges.IsMarked());
  app->OnKeyUp(118);  // F7: one batch more
  EXPECT_TRUE(app->FrameChanges.IsMarked());
}

}  // namespace
