// The tweens and the base timing, driven directly (Start, Update, Finish) without a queue.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ZEP/helpers/Actions.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::helpers;
using ZEP::veldra::ui::CBaseWidget;

namespace {

class ActionTweenTest : public zeptest::OwnedWidgetsTest {};

// Compares all three components within 1e-4 and tags each failure with `what`, so a failing case
// inside a loop can be told apart; z is checked too, which catches tweens that zero it while
// running.
void ExpectVector(const Vector& actual, const Vector& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A delay of -1 on MoveTo gives a delay equal to the 0.8 duration, while MoveBy keeps its explicit
// 0.3. Sleep and RotateTo (no delay argument) take their durations, and a callback takes 0. The
// sleep is released once its clock reaches 1.5 (1.0 then +0.5). Reset clears started, released and
// the clock, but keeps the delay.
TEST_F(ActionTweenTest, NegativeDelayMeansTheDurationAndResetRearmsIt) {
  CMoveToAction moveDefault(nullptr, 0.8f, Vector(), EasingType_Linear, -1.0f);
  EXPECT_FLOAT_EQ(moveDefault.GetDelay(), 0.8f);
  CMoveByAction moveBy(nullptr, 0.8f, Vector(), 0.3f);
  EXPECT_FLOAT_EQ(moveBy.GetDelay(), 0.3f);
  CSleepAction sleep(1.5f);
  EXPECT_FLOAT_EQ(sleep.GetDelay(), 1.5f);
  CRotateToAction rotate(nullptr, 0.4f, 90.0f);
  EXPECT_FLOAT_EQ(rotate.GetDelay(), 0.4f);
  CCallbackAction callback([] {});
  EXPECT_FLOAT_EQ(callback.GetDelay(), 0.0f);

  sleep.Start();
  sleep.AdvanceDelayClock(1.0f);
  EXPECT_FALSE(sleep.IsReleased());
  sleep.AdvanceDelayClock(0.5f);
  EXPECT_TRUE(sleep.IsReleased());
  sleep.Reset();
  EXPECT_FALSE(sleep.IsReleased());
  EXPECT_FALSE(sleep.IsStarted());
  EXPECT_FLOAT_EQ(sleep.GetDelayClock(), 0.0f);
  EXPECT_FLOAT_EQ(sleep.GetDelay(), 1.5f);
}

// The goal's sign picks the direction, not the shorter arc. From 10 to -30: -30 wraps to 330, and
// the turn is down by 40, so halfway is 10 - 20 = -10, wrapped to 350. From 30 to 10: a goal above
// 0 turns up by 340, so halfway is 30 + 170 = 200.
TEST_F(ActionTweenTest, RotateToTurnsInTheGoalsDirectionThroughTheWrap) {
  struct Case {
    float start;
    float goal;
    float halfway;  // after half the duration, wrapped once
    float end;
  };
  const Case cases[] = {
      {10, -30, 350, 330},  // a goal at or below 0 turns downward: -40
      {350, 30, 10, 30},    // a goal above 0 turns upward, across 360: +40
      {10, 30, 20, 30},     // upward, the short way
      {30, 10, 200, 10},    // upward the long way round: +340
      {200, 0, 100, 0},     // downward by 200
  };
  for (const Case& c : cases) {
    CBaseWidget* dial = Make();
    dial->SetRotation(c.start);
    CRotateToAction rotate(dial, 1.0f, c.goal);
    rotate.Start();
    rotate.Update(0.5f);
    EXPECT_NEAR(dial->GetRotation(), c.halfway, 1e-3f) << c.start << " to " << c.goal;
    rotate.Update(0.5f);
    EXPECT_TRUE(rotate.IsEnded());
    EXPECT_NEAR(dial->GetRotation(), c.end, 1e-3f) << c.start << " to " << c.goal;
    // Finish after the tween has ended must leave the end angle as it is, not turn again.
    rotate.Finish();
    EXPECT_NEAR(dial->GetRotation(), c.end, 1e-3f) << c.start << " to " << c.goal;
  }
}

// With QuadIn, t = 0.5 eases to 0.25, so x = 1 + 0.25·1 = 1.25 and y = 1 + 0.25·2 = 1.5. z reads 0
// while running, and only Finish writes the full (2, 3, 4).
TEST_F(ActionTweenTest, ScaleTweensDropTheZScaleWhileTheyRun) {
  CBaseWidget* tile = Make();
  tile->SetScale(Vector(1, 1, 1));
  CScaleToAction grow(tile, 1.0f, Vector(2, 3, 4), EasingType_QuadIn, -1.0f);
  grow.Start();
  grow.Update(0.5f);
  ExpectVector(tile->GetScale(), Vector(1.25f, 1.5f, 0.0f), "ScaleTo halfway");
  grow.Finish();
  ExpectVector(tile->GetScale(), Vector(2, 3, 4), "ScaleTo finished");

  tile->SetScale(Vector(1, 1, 1));
  // ScaleBy is linear: a quarter gives 1 + 0.25 = 1.25 and 1 - 0.125 = 0.875. Extra time clamps at
  // start + change, and Finish adds z as well (1 + 2 = 3).
  CScaleByAction by(tile, 1.0f, Vector(1, -0.5f, 2));
  by.Start();
  by.Update(0.25f);
  ExpectVector(tile->GetScale(), Vector(1.25f, 0.875f, 0.0f), "ScaleBy quarter");
  by.Update(1.0f);
  ExpectVector(tile->GetScale(), Vector(2.0f, 0.5f, 0.0f), "ScaleBy clamped at its end");
  by.Finish();
  ExpectVector(tile->GetScale(), Vector(2, 0.5f, 3), "ScaleBy finished: start + change");
}

TEST_F(ActionTweenTest, MoveTweensFollowTheirPaths) {
  CBaseWidget* tile = Make();
  tile->SetPosition(Vector(10, 20, 5));
  // Linear over 2 s, so 0.5 s is a quarter: x = 10 + 0.25·20 = 15 and y = 20 + 0.25·(-40) = 10. z
  // stays 0 until Finish writes 7.
  CMoveToAction to(tile, 2.0f, Vector(30, -20, 7), EasingType_Linear, -1.0f);
  to.Start();
  to.Update(0.5f);
  ExpectVector(tile->GetPosition(), Vector(15, 10, 0), "MoveTo quarter");
  to.Finish();
  ExpectVector(tile->GetPosition(), Vector(30, -20, 7), "MoveTo finished");

  tile->SetPosition(Vector(0, 0, 0));
  CMoveToBezierAction curve(tile, 1.0f, Vector(100, 0, 0), Vector(50, 80, 0));
  curve.Start();
  curve.Update(0.5f);
  // Half-way along the quadratic curve: (start + 2 control + end) / 4.
  ExpectVector(tile->GetPosition(), Vector(50, 40, 0), "Bezier halfway");
  // The second half lands exactly on the end point, not on the control point.
  curve.Update(0.5f);
  ExpectVector(tile->GetPosition(), Vector(100, 0, 0), "Bezier end");
}

TEST_F(ActionTweenTest, ByTweensAddToTheCurrentValueWithoutACapturedStart) {
  struct Case {
    float duration;
    bool start;  // Start before Finish
  };
  // Duration 0 applies current + offset in Start; a Finish before any Start (a queue stopped
  // before reaching it) does the same instead of adding to a start never read.
  for (const Case& c : {Case{0.0f, true}, Case{1.0f, false}}) {
    CBaseWidget* tile = Make();
    tile->SetPosition(Vector(4, 5, 6));
    tile->SetScale(Vector(2, 2, 2));
    CMoveByAction move(tile, c.duration, Vector(1, 1, 1), -1.0f);
    CScaleByAction scale(tile, c.duration, Vector(0.5f, 0.5f, 0.5f));
    if (c.start) {
      move.Start();
      scale.Start();
      // With zero duration, Start both applies the change and ends the action.
      EXPECT_TRUE(move.IsEnded());
    } else {
      move.Finish();
      scale.Finish();
    }
    ExpectVector(tile->GetPosition(), Vector(5, 6, 7), "MoveBy");
    // Position 4,5,6 + 1 and scale 2 + 0.5, each added to the widget's current value.
    ExpectVector(tile->GetScale(), Vector(2.5f, 2.5f, 2.5f), "ScaleBy");
  }
}

// Each zero-duration tween ends inside Start, so a later Update has nothing to advance. A -90 goal
// is stored wrapped as 270.
TEST_F(ActionTweenTest, ZeroDurationTweensApplyTheirEndInStart) {
  CBaseWidget* tile = Make();
  CAlphaToAction alpha(tile, 0.0f, 100.0f);
  CScaleToAction scale(tile, 0.0f, Vector(3, 3, 3));
  CRotateToAction rotate(tile, 0.0f, -90.0f);
  for (CBaseAction* action : std::initializer_list<CBaseAction*>{&alpha, &scale, &rotate}) {
    action->Start();
    EXPECT_TRUE(action->IsEnded());
    action->Update(1.0f);  // nothing happens with no duration
  }
  EXPECT_EQ(tile->GetColor().GetA(), 100);
  ExpectVector(tile->GetScale(), Vector(3, 3, 3), "scale");
  EXPECT_NEAR(tile->GetRotation(), 270.0f, 1e-4f);
}

TEST_F(ActionTweenTest, AlphaTweensSetBothColoursAndShowMakesVisible) {
  CBaseWidget* panel = Make();
  CBaseWidget* child = Make();
  panel->AddChild(child);
  panel->SetOpacity(255.0f);

  CHideAction hide(panel, 1.0f, EasingType_Linear, 0.0f);
  hide.Start();
  hide.Update(0.5f);
  // 127.5 truncated, into the displayed and the own colour, and down the cascade.
  EXPECT_EQ(panel->GetColor().GetA(), 127);
  EXPECT_EQ(panel->GetOwnColor().GetA(), 127);
  EXPECT_EQ(child->GetColor().GetA(), 127);
  hide.Update(0.5f);
  EXPECT_EQ(panel->GetColor().GetA(), 0);
  // Hide only fades; at alpha 0 the panel is still visible.
  EXPECT_TRUE(panel->IsVisible());

  panel->SetVisible(false);
  CShowAction show(panel, 1.0f, EasingType_SineIn, 0.0f);
  // Show makes a hidden panel visible at once in Start and fades up from alpha 0.
  show.Start();
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_EQ(panel->GetColor().GetA(), 0);
  show.Update(1.0f);
  EXPECT_EQ(panel->GetColor().GetA(), 255);

  // Starts from the 255 left by Show: halfway through 2 s gives 255 + (55 - 255)·0.5 = 155.
  CAlphaToAction half(panel, 2.0f, 55.0f, -1.0f);
  half.Start();
  half.Update(1.0f);
  EXPECT_EQ(panel->GetColor().GetA(), 155);
}

// A target destroyed after the action was built is reported lost. Start, Update and Finish must
// then leave it alone, and the test only shows that they run without crashing.
TEST_F(ActionTweenTest, ATweenWhoseWidgetIsGoneTouchesNothing) {
  auto doomed = std::make_unique<CBaseWidget>();
  CMoveToAction move(doomed.get(), 1.0f, Vector(1, 1, 0), EasingType_Linear, -1.0f);
  EXPECT_FALSE(move.IsTargetLost());
  doomed.reset();
  EXPECT_TRUE(move.IsTargetLost());
  move.Start();
  move.Update(0.5f);
  move.Finish();

  // No target at all is not a lost one.
  CMoveToAction none(nullptr, 1.0f, Vector(), EasingType_Linear, -1.0f);
  EXPECT_FALSE(none.IsTargetLost());
  none.Start();
  none.Update(1.0f);
  EXPECT_TRUE(none.IsEnded());
}

TEST_F(ActionTweenTest, TweensWithAnEasingTypeWithoutACurveMoveLinearly) {
  // These type values have no curve, so the move falls back to linear: a quarter of 100 gives 25.
  for (int type : {12, 21, -1}) {
    CBaseWidget* tile = Make();
    tile->SetPosition(Vector(0, 0, 0));
    CMoveToAction move(tile, 1.0f, Vector(100, 0, 0), type, -1.0f);
    move.Start();
    move.Update(0.25f);
    EXPECT_NEAR(tile->GetPosition().x, 25.0f, 1e-4f) << "type " << type;
  }
}

TEST_F(ActionTweenTest, CallbackActionsCallOnStartAndFinish) {
  int plain = 0;
  // The plain callback runs on Start and again on Finish, hence 2.
  CCallbackAction first([&] { ++plain; });
  first.Start();
  first.Finish();
  EXPECT_EQ(plain, 2);
  EXPECT_TRUE(first.IsEnded());

  int target = 0;
  // The pointer form hands its stored pointer to the function.
  CCallbackAction second([](void* p) { ++*static_cast<int*>(p); }, &target);
  second.Start();
  EXPECT_EQ(target, 1);

  // A callback with no function: Start and Finish run without calling anything.
  CCallbackAction empty(CCallbackAction::Callback{});
  empty.Start();  // no function: nothing
  empty.Finish();
}

}  // namespace
