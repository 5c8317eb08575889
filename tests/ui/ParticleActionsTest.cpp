// The emission-point tweens: straight and along a Bezier curve, with goals divided by the
// emitter's scale, starting where the point is, and harmless on a zero scale.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ZEP/Transform.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/Easing.h"
#include "ZEP/helpers/ParticleActions.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"

using namespace ZEP;
using namespace ZEP::veldra::helpers;
using namespace ZEP::veldra::particles;
using namespace ZEP::veldra::ui;

namespace {

// Each test gets a fresh widget application and one emitter; TearDown follows Destroy with
// DeleteQueued so the registry's queued deletions are flushed before the next test builds its own.
class ParticleActionsTest : public testing::Test {
 protected:
  void SetUp() override {
    zeptest::MakeWidgetApplication();
    Emitter = CreateWidget<CEmmiterWidget>();
  }
  void TearDown() override {
    Emitter->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
  }

  // Each axis must match within 1e-4, but z must be exactly 0, even when the stored point began
  // with z = 7 as in the first move case.
  void ExpectPoint(float x, float y) {
    EXPECT_NEAR(Emitter->GetEmissionPoint().x, x, 1e-4f);
    EXPECT_NEAR(Emitter->GetEmissionPoint().y, y, 1e-4f);
    EXPECT_EQ(Emitter->GetEmissionPoint().z, 0.0f);
  }

  CEmmiterWidget* Emitter = nullptr;
};

TEST_F(ParticleActionsTest, MoveToIsLinearAndDividesByTheScale) {
  const struct {
    Vector scale;
    Vector stored;  // emission point before the tween
  } cases[] = {{Vector(1, 1, 1), Vector(10, 20, 7)}, {Vector(2, 4, 1), Vector(5, 5)}, {Vector(-1, 0.5f, 1), Vector(-10, 40)}};
  const Vector goal(110, 220);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale.x) + "," + std::to_string(c.scale.y));
    Emitter->SetScale(c.scale);
    Emitter->SetEmissionPoint(c.stored);
    CMoveToParticleAction action(Emitter, 1.0f, goal);
    EXPECT_EQ(action.GetDelay(), 1.0f);  // a negative delay is the duration
    EXPECT_EQ(action.GetEasingType(), EasingType_Linear);
    action.Start();
    // In the goal's units the point starts at stored * scale and goes straight to the goal.
    const Vector from(c.stored.x * c.scale.x, c.stored.y * c.scale.y);
    action.Update(0.001f);
    // Worked example: scale (2,4) and stored (5,5) give from = (10,20); after 0.001 of the 1 s, x
    // = (10 + 100 * 0.001) / 2 = 5.05 and y = (20 + 200 * 0.001) / 4 = 5.05.
    ExpectPoint((from.x + (goal.x - from.x) * 0.001f) / c.scale.x, (from.y + (goal.y - from.y) * 0.001f) / c.scale.y);
    action.Update(0.499f);
    ExpectPoint((from.x + goal.x) / 2 / c.scale.x, (from.y + goal.y) / 2 / c.scale.y);
    // Elapsed time reaches 1.1 s, past the 1 s duration, and the point stops at goal / scale, e.g.
    // (-110, 440) for scale (-1, 0.5).
    action.Update(0.6f);
    EXPECT_TRUE(action.IsEnded());
    ExpectPoint(goal.x / c.scale.x, goal.y / c.scale.y);
  }
}

TEST_F(ParticleActionsTest, BezierEasesInAlongTheCurveToTheEndPoint) {
  Emitter->SetScale(Vector(2, 2, 1));
  Emitter->SetEmissionPoint(Vector(0, 0));
  const Vector control(100, 0), end(100, 100);
  // The trailing 0 is the delay GetDelay reports; the 0.5 s is the duration that Ease is given
  // below.
  CMoveToBezierParticleAction action(Emitter, 0.5f, end, control, 0.0f);
  EXPECT_EQ(action.GetDelay(), 0.0f);
  EXPECT_EQ(action.GetEasingType(), EasingType_SineIn);
  action.Start();
  for (float at : {0.1f, 0.25f, 0.4f}) {
    SCOPED_TRACE(at);
    // Steps by the difference from the elapsed time so each check lands exactly at 0.1, 0.25 and
    // 0.4 s.
    action.Update(at - action.GetElapsed());
    const float s = Ease(EasingType_SineIn, at, 0.0f, 1.0f, 0.5f);
    const Vector point = GetBezierPoint(Vector(), control, end, s);
    // The curve runs in the goal's units from (0,0), and the stored point is that curve point
    // divided by the scale of 2.
    ExpectPoint(point.x / 2, point.y / 2);
  }
  action.Finish();
  // Finish places the point at the curve's end (100,100), which is (50,50) once divided by the
  // scale.
  ExpectPoint(50, 50);
}

TEST_F(ParticleActionsTest, AStoppedQueueLeavesThePointAtTheGoal) {
  auto* queue = CreateWidget<CActionQueue>();
  // The queue starts the tween itself; after only 0.1 of its 2 s, Stop still leaves the point at
  // the goal.
  queue->AddAction(new CMoveToParticleAction(Emitter, 2.0f, Vector(30, -60)));
  queue->Update(0.1f);
  queue->Stop();
  ExpectPoint(30, -60);
  queue->Destroy();
}

TEST_F(ParticleActionsTest, AZeroScaleNeverMakesTheEmissionPointInfinite) {
  // A scale of 0 on both axes makes dividing by the scale a division by zero; the curve must still
  // leave finite values, and the straight tween must end exactly on the goal (8, 9).
  Emitter->SetScale(Vector(0, 0, 1));
  Emitter->SetEmissionPoint(Vector(3, 4));
  CMoveToBezierParticleAction bezier(Emitter, 1.0f, Vector(10, 10), Vector(5, 0));
  bezier.Start();
  bezier.Update(0.5f);
  EXPECT_TRUE(std::isfinite(Emitter->GetEmissionPoint().x) && std::isfinite(Emitter->GetEmissionPoint().y));
  CMoveToParticleAction move(Emitter, 1.0f, Vector(8, 9));
  move.Start();
  move.Update(2.0f);
  ExpectPoint(8, 9);
}

}  // namespace
