// The action queue: step timing as tables of time steps, repeats, Stop and SkipAction, callbacks
// that change their own queue mid-step, targets deleted under a running tween, and ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ZEP/helpers/Actions.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::helpers;
using ZEP::veldra::ui::CBaseWidget;

namespace {

// Counts the actions alive, so that every deletion is seen.
class CountedAction : public CBaseAction {
 public:
  explicit CountedAction(int* alive) : Alive(alive) { ++*Alive; }
  ~CountedAction() override { --*Alive; }

 private:
  int* Alive;
};

class ActionQueueTest : public zeptest::OwnedWidgetsTest {
 protected:
  void SetUp() override {
    OwnedWidgetsTest::SetUp();
    Queue = std::make_unique<CActionQueue>();
    Queue->Init();
    StepLog.clear();
  }

  // A callback that writes its name into the log of the current step.
  CCallbackAction* Logger(const std::string& name) {
    return new CCallbackAction([this, name] { StepLog += name; });
  }

  // Steps the queue and returns what the callbacks logged during the step.
  std::string Step(float dt) {
    StepLog.clear();
    Queue->Update(dt);
    return StepLog;
  }

  bool IsIdle() const { return !Queue->IsUpdatable() && Queue->IsDisabled(); }

  std::unique_ptr<CActionQueue> Queue;
  std::string StepLog;
};

TEST_F(ActionQueueTest, ShowAndScaleRunTogetherAndTheCallbackFiresTwoStepsLater) {
  CBaseWidget* window = Make();
  window->SetOpacity(0.0f);
  window->SetScale(Vector(0.5f, 0.5f, 1.0f));
  Queue->AddAction(new CShowAction(window, 0.2f, EasingType_Linear, 0.0f));
  Queue->AddAction(new CScaleToAction(window, 0.2f, Vector(1, 1, 1), EasingType_Linear, -1.0f));
  Queue->AddAction(Logger("shown"));

  struct Row {
    int alpha;
    float scale;
    const char* log;
  };
  // dt = 0.05: both tweens advance one step per frame side by side and end at step 4; step 5
  // removes them, step 6 starts the callback.
  const Row rows[] = {
      {63, 0.625f, ""}, {127, 0.75f, ""}, {191, 0.875f, ""},
      {255, 1.0f, ""},  {255, 1.0f, ""},  {255, 1.0f, "shown"},
  };
  int step = 1;
  for (const Row& row : rows) {
    EXPECT_EQ(Step(0.05f), row.log) << "step " << step;
    EXPECT_EQ(window->GetColor().GetA(), row.alpha) << "step " << step;
    EXPECT_NEAR(window->GetScale().x, row.scale, 1e-5f) << "step " << step;
    ++step;
  }
  EXPECT_TRUE(Queue->GetPendingActions().empty());
  EXPECT_FALSE(IsIdle());
  Step(0.05f);
  EXPECT_TRUE(IsIdle());
}

TEST_F(ActionQueueTest, ALoneTweenWithoutDelayAdvancesTwicePerStep) {
  struct Case {
    float delay;
    float xPerStep;
  };
  // Delay 0: the last pending action reached past a released one is stepped twice per frame.
  // Delay = duration: it holds the queue and is stepped once.
  for (const Case& c : {Case{0.0f, 20.0f}, Case{-1.0f, 10.0f}}) {
    SetUp();
    CBaseWidget* tile = Make();
    tile->SetPosition(Vector(0, 0, 0));
    Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(100, 0, 0), EasingType_Linear, c.delay));
    for (int step = 1; step * c.xPerStep <= 100.0f; ++step) {
      Step(0.1f);
      EXPECT_NEAR(tile->GetPosition().x, step * c.xPerStep, 1e-3f)
          << "delay " << c.delay << " step " << step;
    }
  }
}

TEST_F(ActionQueueTest, TheActionAfterASleepStartsTwoStepsAfterItsRelease) {
  Queue->AddAction(Logger("X"));
  Queue->AddAction(new CSleepAction(1.0f));
  Queue->AddAction(Logger("Y"));
  // dt 0.25: the sleep is released at step 4, removed at step 5, and Y starts at step 6.
  const char* expected[] = {"X", "", "", "", "", "Y"};
  for (int step = 0; step < 6; ++step) EXPECT_EQ(Step(0.25f), expected[step]) << "step " << step + 1;
}

TEST_F(ActionQueueTest, RepeatTypes) {
  struct Case {
    int type;
    int count;
    std::vector<std::string> steps;  // the log of each step; "idle" once the queue has gone idle
  };
  // A run of three callbacks fires in one step; the step after refills (or goes idle).
  const Case cases[] = {
      {RepeatType_None, 0, {"ABC", "idle"}},
      {RepeatType_Count, 2, {"ABC", "", "ABC", "", "ABC", "idle"}},
      {RepeatType_Count, 0, {"ABC", "idle"}},
      {RepeatType_Count, -3, {"ABC", "idle"}},
      {RepeatType_Unlimited, 0, {"ABC", "", "ABC", "", "ABC", "", "ABC"}},
      {RepeatType_UnlimitedReversed, 0, {"ABC", "", "CBA", "", "CBA", "", "CBA"}},
      {RepeatType_CountReversed, 1, {"ABC", "", "CBA", "idle"}},
      {7, 5, {"ABC", "idle"}},
  };
  for (const Case& c : cases) {
    SetUp();
    Queue->SetRepeatType(c.type, c.count);
    for (const char* name : {"A", "B", "C"}) Queue->AddAction(Logger(name));
    int step = 1;
    for (const std::string& expected : c.steps) {
      const std::string log = Step(0.016f);
      if (expected == "idle") {
        EXPECT_TRUE(IsIdle()) << "type " << c.type << " step " << step;
      } else {
        EXPECT_EQ(log, expected) << "type " << c.type << " step " << step;
        EXPECT_FALSE(IsIdle()) << "type " << c.type << " step " << step;
      }
      ++step;
    }
  }
}

TEST_F(ActionQueueTest, RepeatsReplayTweensFromTheirStart) {
  CBaseWidget* tile = Make();
  Queue->SetRepeatType(RepeatType_Unlimited, 0);
  Queue->AddAction(new CMoveByAction(tile, 0.5f, Vector(10, 0, 0), -1.0f));
  // Four steps of 0.125 s per run, then one step removes it and one refills: six steps a run,
  // each run adding its offset to where the last one ended.
  for (float expected : {2.5f, 5.0f, 7.5f, 10.0f, 10.0f, 10.0f, 12.5f, 15.0f, 17.5f, 20.0f}) {
    Step(0.125f);
    EXPECT_NEAR(tile->GetPosition().x, expected, 1e-4f);
  }
}

TEST_F(ActionQueueTest, ZeroDurationTweensApplyTheirEndAtStart) {
  CBaseWidget* tile = Make();
  Queue->AddAction(new CMoveToAction(tile, 0.0f, Vector(7, 8, 9), EasingType_QuadIn, -1.0f));
  Queue->AddAction(Logger("after"));
  EXPECT_EQ(Step(0.01f), "after");
  EXPECT_EQ(tile->GetPosition(), Vector(7, 8, 9));
}

TEST_F(ActionQueueTest, StopFinishesEveryPendingActionOnce) {
  CBaseWidget* tile = Make();
  int calls = 0;
  Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(50, 60, 0), EasingType_Linear, -1.0f));
  Queue->AddAction(new CCallbackAction([&] { ++calls; }));
  Step(0.1f);
  EXPECT_EQ(calls, 0);
  Queue->Stop();
  EXPECT_EQ(tile->GetPosition(), Vector(50, 60, 0));
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Queue->GetPendingActions().empty());
  EXPECT_TRUE(Queue->GetAllActions().empty());
  // A stopped queue is not idle by itself; its next step finds nothing and goes idle.
  EXPECT_FALSE(IsIdle());
  Step(0.1f);
  EXPECT_TRUE(IsIdle());
}

TEST_F(ActionQueueTest, SkipActionFinishesTheFrontAndGoesIdleWhenNothingIsLeft) {
  // With nothing pending there is nothing to skip: the call returns null and changes nothing.
  EXPECT_EQ(Queue->SkipAction(), nullptr);
  EXPECT_FALSE(IsIdle());

  SetUp();
  CBaseWidget* tile = Make();
  int calls = 0;
  Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(5, 5, 0), EasingType_Linear, -1.0f));
  Queue->AddAction(new CCallbackAction([&] { ++calls; }));
  EXPECT_EQ(Queue->SkipAction(), Queue.get());
  EXPECT_EQ(tile->GetPosition(), Vector(5, 5, 0));
  EXPECT_EQ(Queue->GetPendingActions().size(), 1u);
  EXPECT_EQ(Queue->GetAllActions().size(), 1u);
  EXPECT_EQ(Queue->SkipAction(), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(IsIdle());
}

TEST_F(ActionQueueTest, CallbacksMayStopSkipAndAddOnTheirOwnQueue) {
  CBaseWidget* tile = Make();

  // Stop from a callback: carried out when the step ends, after the tween behind it has started;
  // the callback that asked is not called again.
  int stopCalls = 0;
  Queue->AddAction(new CCallbackAction([&] {
    ++stopCalls;
    Queue->Stop();
  }));
  Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(30, 0, 0), EasingType_Linear, -1.0f));
  Step(0.1f);
  EXPECT_EQ(stopCalls, 1);
  EXPECT_EQ(tile->GetPosition(), Vector(30, 0, 0));
  EXPECT_TRUE(Queue->GetPendingActions().empty());

  // Skip from a callback drops the tween that the rest of the step started.
  SetUp();
  tile->SetPosition(Vector(0, 0, 0));
  Queue->AddAction(new CCallbackAction([&] { Queue->SkipAction(); }));
  Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(0, 40, 0), EasingType_Linear, -1.0f));
  Queue->AddAction(Logger("B"));
  EXPECT_EQ(Step(0.1f), "");
  EXPECT_EQ(tile->GetPosition(), Vector(0, 40, 0));
  EXPECT_EQ(Step(0.1f), "B");

  // An action added by a callback runs in the same step.
  SetUp();
  Queue->AddAction(new CCallbackAction([&] {
    StepLog += "first";
    Queue->AddAction(Logger("+second"));
  }));
  EXPECT_EQ(Step(0.1f), "first+second");
  EXPECT_EQ(Queue->GetAllActions().size(), 2u);

  // A Finish that stops again meets only what is left.
  SetUp();
  int finishCalls = 0;
  Queue->AddAction(new CSleepAction(1.0f));
  Queue->AddAction(new CCallbackAction([&] {
    ++finishCalls;
    Queue->Stop();
  }));
  Queue->AddAction(Logger("never"));
  Queue->Stop();
  EXPECT_EQ(finishCalls, 1);
  EXPECT_EQ(StepLog, "never");
}

TEST_F(ActionQueueTest, ActionsOfADeletedWidgetAreDroppedUnfinished) {
  auto doomed = std::make_unique<CBaseWidget>();
  Queue->AddAction(new CMoveToAction(doomed.get(), 1.0f, Vector(9, 9, 0), EasingType_Linear, -1.0f));
  Queue->AddAction(Logger("next"));
  Step(0.1f);
  doomed.reset();
  // The tween leaves both lists and the queue goes on with the next action in the same step.
  EXPECT_EQ(Step(0.1f), "next");
  EXPECT_EQ(Queue->GetAllActions().size(), 1u);

  // Stop and SkipAction do not finish it either.
  for (bool skip : {false, true}) {
    SetUp();
    auto gone = std::make_unique<CBaseWidget>();
    Queue->AddAction(new CScaleToAction(gone.get(), 1.0f, Vector(2, 2, 2), EasingType_Linear, -1.0f));
    gone.reset();
    if (skip) {
      EXPECT_EQ(Queue->SkipAction(), nullptr);
    } else {
      Queue->Stop();
    }
    EXPECT_TRUE(Queue->GetAllActions().empty());
  }
}

TEST_F(ActionQueueTest, TheQueueDeletesEveryActionOnce) {
  int alive = 0;
  {
    CActionQueue queue;
    queue.Init();
    queue.SetRepeatType(RepeatType_Count, 1);
    for (int i = 0; i < 3; ++i) queue.AddAction(new CountedAction(&alive));
    queue.Update(0.01f);  // all three end and leave pending
    queue.Update(0.01f);  // refilled
    queue.Update(0.01f);
    EXPECT_EQ(alive, 3);
    queue.AddAction(new CountedAction(&alive));
    queue.SkipAction();
    EXPECT_EQ(alive, 3);
  }
  EXPECT_EQ(alive, 0);

  {
    CActionQueue queue;
    queue.Init();
    CountedAction* twice = new CountedAction(&alive);
    queue.AddAction(twice);
    testing::internal::CaptureStderr();
    queue.AddAction(twice);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: "), std::string::npos);
    EXPECT_EQ(queue.GetAllActions().size(), 1u);
    queue.Stop();
    EXPECT_EQ(alive, 0);
  }
}

TEST_F(ActionQueueTest, AClearedQueueIsAsGoodAsNew) {
  // A queue that has repeated, gone idle and still holds a move half-way, cleared.
  int alive = 0;
  CBaseWidget* tile = Make();
  Queue->SetRepeatType(RepeatType_Count, 1);
  Queue->AddAction(new CountedAction(&alive));
  Queue->AddAction(new CountedAction(&alive));
  for (int i = 0; i < 4; ++i) Step(0.01f);
  ASSERT_TRUE(IsIdle());
  Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(100, 0, 0), EasingType_Linear, -1.0f));
  Queue->SetUpdatable(true);
  Step(0.25f);
  ASSERT_TRUE(Queue->Clear());
  // Every action deleted and none finished: the move stays where it was.
  EXPECT_EQ(alive, 0);
  EXPECT_NEAR(tile->GetPosition().x, 25.0f, 1e-4f);
  EXPECT_TRUE(Queue->GetAllActions().empty());
  EXPECT_TRUE(Queue->GetPendingActions().empty());
  EXPECT_EQ(Queue->GetRepeatType(), RepeatType_None);
  EXPECT_EQ(Queue->GetRepeatCount(), 0);
  EXPECT_FALSE(Queue->IsDisabled());
  EXPECT_TRUE(Queue->IsUpdatable());

  // Refilled, it runs step for step as a new queue does.
  CActionQueue fresh;
  fresh.Init();
  std::string freshLog;
  for (CActionQueue* queue : {Queue.get(), &fresh}) {
    std::string* log = queue == &fresh ? &freshLog : &StepLog;
    queue->AddAction(new CCallbackAction([log] { *log += "a"; }));
    queue->AddAction(new CSleepAction(0.05f));
    queue->AddAction(new CCallbackAction([log] { *log += "b"; }));
  }
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    freshLog.clear();
    fresh.Update(0.02f);
    EXPECT_EQ(Step(0.02f), freshLog);
    EXPECT_EQ(IsIdle(), !fresh.IsUpdatable());
  }
  EXPECT_TRUE(IsIdle());
}

TEST_F(ActionQueueTest, AQueueIsNotClearedFromItsOwnStep) {
  bool cleared = true;
  Queue->AddAction(new CCallbackAction([&] { cleared = Queue->Clear(); }));
  Queue->AddAction(Logger("b"));
  testing::internal::CaptureStderr();
  EXPECT_EQ(Step(0.01f), "b");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: "), std::string::npos);
  EXPECT_FALSE(cleared);
  EXPECT_EQ(Queue->GetAllActions().size(), 2u);
}

TEST_F(ActionQueueTest, ANullActionIsRefusedWithAnError) {
  testing::internal::CaptureStderr();
  Queue->AddAction(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: Action is nullptr!\n");
  EXPECT_TRUE(Queue->GetAllActions().empty());
}

TEST_F(ActionQueueTest, APausedQueueStandsStill) {
  CBaseWidget* tile = Make();
  Queue->AddAction(new CMoveToAction(tile, 1.0f, Vector(100, 0, 0), EasingType_Linear, -1.0f));
  Step(0.25f);
  Queue->Pause();
  Step(0.25f);
  EXPECT_NEAR(tile->GetPosition().x, 25.0f, 1e-4f);
  Queue->SetUpdatable(true);
  Step(0.25f);
  EXPECT_NEAR(tile->GetPosition().x, 50.0f, 1e-4f);
}

TEST_F(ActionQueueTest, PlaySoundActionsRunLikeCallbacks) {
  // No sound list is loaded: the unknown name plays nothing, and the queue goes on.
  Queue->AddAction(new CPlaySoundAction("button_click"));
  Queue->AddAction(Logger("after"));
  EXPECT_EQ(Step(0.01f), "after");
}

}  // namespace
