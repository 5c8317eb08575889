// The easing equations by type number: end points, the half-way point of the out-in curves,
// values inside the curves, the table sine, and the fallbacks for unknown types and empty
// durations.
#include <gtest/gtest.h>

#include <cmath>

#include "ZEP/Transform.h"
#include "ZEP/helpers/Easing.h"

using namespace ZEP;
using namespace ZEP::veldra::helpers;

namespace {

class EasingTest : public testing::Test {
 protected:
  void SetUp() override { InitSinTable(); }
};

constexpr float kB = 10.0f;
constexpr float kC = -30.0f;
constexpr float kD = 2.0f;

const int kNonElastic[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20};
const int kElastic[] = {9, 10, 11};

TEST_F(EasingTest, EveryCurveStartsAtBAndEndsAtBPlusC) {
  for (int type : kNonElastic) {
    EXPECT_NEAR(Ease(type, 0.0f, kB, kC, kD), kB, 1e-4f) << "type " << type;
    EXPECT_NEAR(Ease(type, kD, kB, kC, kD), kB + kC, 1e-4f) << "type " << type;
  }
  // The elastic curves hit both ends exactly.
  for (int type : kElastic) {
    EXPECT_EQ(Ease(type, 0.0f, kB, kC, kD), kB) << "type " << type;
    EXPECT_EQ(Ease(type, kD, kB, kC, kD), kB + kC) << "type " << type;
  }
}

TEST_F(EasingTest, OutInCurvesPassHalfTheChangeAtHalfTime) {
  for (int type : {EasingType_QuadOutIn, EasingType_CubicOutIn, EasingType_CircOutIn,
                   EasingType_SineOutIn}) {
    EXPECT_NEAR(Ease(type, kD / 2.0f, kB, kC, kD), kB + kC / 2.0f, 1e-4f) << "type " << type;
  }
}

struct ValueCase {
  int type;
  float t;
  float b;
  float c;
  float expected;
};

TEST_F(EasingTest, ValuesInsideTheCurves) {
  // Worked by hand from the equations (b 10, c -30, d 2); the elastic rows were worked with the
  // same 4096-entry table the engine uses.
  const ValueCase cases[] = {
      {EasingType_Linear, 0.5f, 10, -30, 2.5f},
      {EasingType_QuadIn, 0.5f, 10, -30, 8.125f},
      {EasingType_QuadOut, 0.5f, 10, -30, -3.125f},
      {EasingType_QuadInOut, 0.5f, 10, -30, 6.25f},
      {EasingType_QuadInOut, 1.5f, 10, -30, -16.25f},
      {EasingType_QuadOutIn, 0.5f, 10, -30, -1.25f},
      {EasingType_QuadOutIn, 1.5f, 10, -30, -8.75f},
      {EasingType_CubicIn, 0.5f, 10, -30, 9.53125f},
      {EasingType_CubicOut, 0.5f, 10, -30, -7.34375f},
      {EasingType_CubicInOut, 0.5f, 10, -30, 8.125f},
      {EasingType_CubicInOut, 1.5f, 10, -30, -18.125f},
      {EasingType_CubicOutIn, 0.5f, 10, -30, -3.125f},
      {EasingType_CubicOutIn, 1.5f, 10, -30, -6.875f},
      {EasingType_CircIn, 1.0f, 10, -30, 5.980762f},
      {EasingType_CircOut, 1.0f, 10, -30, -15.980762f},
      {EasingType_CircInOut, 0.5f, 10, -30, 7.990381f},
      {EasingType_CircInOut, 1.5f, 10, -30, -17.990381f},
      {EasingType_CircOutIn, 0.5f, 10, -30, -2.990381f},
      {EasingType_CircOutIn, 1.5f, 10, -30, -7.009619f},
      {EasingType_SineIn, 1.0f, 10, -30, 10.0f - 30.0f * (1.0f - 0.70710677f)},
      {EasingType_SineInOut, 0.5f, 10, -30, 10.0f + 15.0f * (0.70710677f - 1.0f)},
      {EasingType_ElasticIn, 0.5f, 10, -30, 10.165729f},
      {EasingType_ElasticIn, 1.5f, 10, -30, 7.343655f},
      {EasingType_ElasticIn, 1.9f, 10, -30, -0.597208f},
      {EasingType_ElasticOut, 0.1f, 10, -30, -9.374619f},
      {EasingType_ElasticOut, 0.5f, 10, -30, -17.350698f},
      {EasingType_ElasticOut, 1.5f, 10, -30, -20.165728f},
      // Above 1.5 the change is the amplitude and the shift is fixed at 0.175.
      {EasingType_ElasticInOut, 0.5f, 0, 3, -0.042251f},
      {EasingType_ElasticInOut, 1.5f, 0, 3, 3.042220f},
      // Up to 1.5 the amplitude is 1.5 and the shift follows from asin(c / 1.5).
      {EasingType_ElasticInOut, 0.5f, 0, 1, -0.006528f},
      {EasingType_ElasticInOut, 0.9f, 0, 1, 0.216868f},
      {EasingType_ElasticInOut, 1.5f, 0, 1, 1.021667f},
      // ...so even no change wobbles around b.
      {EasingType_ElasticInOut, 0.5f, 5, 0, 5.010150f},
  };
  for (const ValueCase& k : cases) {
    EXPECT_NEAR(Ease(k.type, k.t, k.b, k.c, kD), k.expected, 2e-4f)
        << "type " << k.type << " at t " << k.t;
  }
}

TEST_F(EasingTest, ElasticInAndOutWithoutChangeStayAtB) {
  for (float t : {0.3f, 1.0f, 1.7f}) {
    EXPECT_EQ(Ease(EasingType_ElasticIn, t, kB, 0.0f, kD), kB) << t;
    EXPECT_EQ(Ease(EasingType_ElasticOut, t, kB, 0.0f, kD), kB) << t;
  }
}

TEST_F(EasingTest, SinesComeFromTheTable) {
  // u = 0.3 puts the angle between two table entries: the table gives entry 307, which differs
  // from the exact sine in the fourth digit.
  const float value = Ease(EasingType_SineOut, 0.6f, kB, kC, kD);
  EXPECT_NEAR(value, kB + kC * g_SinTable[307], 1e-5f);
  EXPECT_GT(std::fabs(value - (kB + kC * static_cast<float>(std::sin(0.3 * M_PI / 2)))), 5e-3f);
}

TEST_F(EasingTest, TypesWithoutACurveAreLinear) {
  for (int type : {12, 21, -1, 1000}) {
    EXPECT_EQ(GetEasingFunction(type), GetEasingFunction(EasingType_Linear)) << "type " << type;
    EXPECT_FLOAT_EQ(Ease(type, 0.5f, kB, kC, kD), 2.5f) << "type " << type;
  }
}

TEST_F(EasingTest, NoDurationGivesTheEndValue) {
  for (int type = -1; type <= 21; ++type) {
    for (float d : {0.0f, -1.0f}) {
      const float value = Ease(type, 0.0f, kB, kC, d);
      EXPECT_EQ(value, kB + kC) << "type " << type << " d " << d;
    }
  }
}

}  // namespace
