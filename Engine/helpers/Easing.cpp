// The easing equations by type number.
#include "ZEP/helpers/Easing.h"

#include <cmath>

#include "ZEP/Transform.h"

namespace ZEP::veldra::helpers {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Every curve takes t elapsed, b start, c change and d duration, running from b toward b + c. A
// duration of 0 or less returns the end value b + c at once, so nothing divides by it.
float Linear(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // For example, t 0.5, b 10, c 20, d 2 gives 20 * 0.25 + 10 = 15.
  return c * t / d + b;
}

// ---- quadratic ----

float QuadIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float u = t / d;
  return c * u * u + b;
}

float QuadOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float u = t / d;
  return -c * u * (u - 2.0f) + b;
}

float QuadInOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // v counts half-durations from 0 to 2. Below 1 the first half eases in over c/2; the second half
  // eases out over the other c/2. At t = d, v = 2 gives h * (1 + 1) = c.
  const float v = t / (d / 2.0f);
  const float h = c / 2.0f;
  if (v < 1.0f) return h * v * v + b;
  return h * (1.0f - (v - 1.0f) * (v - 3.0f)) + b;
}

float QuadOutIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float h = c / 2.0f;
  // Out for the first half and in for the second, meeting at b + c/2 when t = d/2.
  if (t < d / 2.0f) {
    const float w = 2.0f * t / d;
    return -h * w * (w - 2.0f) + b;
  }
  // w restarts at 0 at the half-way point and reaches 1 at t = d.
  const float w = (2.0f * t - d) / d;
  return h * w * w + h + b;
}

// ---- cubic ----

float CubicIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float u = t / d;
  return c * u * u * u + b;
}

float CubicOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // u runs from -1 to 0, so u cubed plus 1 rises from 0 to 1 fastest at the start.
  const float u = t / d - 1.0f;
  return c * (u * u * u + 1.0f) + b;
}

float CubicInOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float v = t / (d / 2.0f);
  const float h = c / 2.0f;
  if (v < 1.0f) return h * v * v * v + b;
  const float w = v - 2.0f;
  return h * (w * w * w + 2.0f) + b;
}

float CubicOutIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float h = c / 2.0f;
  if (t < d / 2.0f) {
    const float w = 2.0f * t / d - 1.0f;
    return h * (w * w * w + 1.0f) + b;
  }
  const float w = (2.0f * t - d) / d;
  return h * w * w * w + h + b;
}

// ---- elastic ----

// 2^x in double precision, as a float.
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }

float ElasticIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // The two ends return exactly, and a zero change returns b before any oscillation is computed.
  if (t == 0.0f) return b;
  if (t / d == 1.0f) return b + c;
  if (c == 0.0f) return b;
  // The period is 0.3 of the duration, the amplitude is the change itself, and s is a quarter of
  // the period.
  const float p = 0.3f * d;
  const float a = c;
  const float s = p / 4.0f;
  const float u = t / d - 1.0f;
  // u runs from -1 to 0, so 2^(10u) grows from 2^-10 to 1 and the swings widen toward the end.
  return b - Pow2(10.0f * u) * a * TableSin((u * d - s) * kTwoPi / p);
}

float ElasticOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  if (t == 0.0f) return b;
  const float u = t / d;
  if (u == 1.0f) return b + c;
  if (c == 0.0f) return b;
  const float p = 0.3f * d;
  const float a = c;
  const float s = p / 4.0f;
  // Here 2^(-10u) shrinks from 1 toward 2^-10, so the swings around b + c die away as t nears d.
  return Pow2(-10.0f * u) * a * TableSin((t - s) * kTwoPi / p) + c + b;
}

// A fixed period of 0.7 whatever the duration, and an amplitude of at least 1.5.
float ElasticInOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  if (t == 0.0f) return b;
  const float v = t / (d / 2.0f);
  if (v == 2.0f) return b + c;
  constexpr float p = 0.7f;
  float a;
  float s;
  // Above 1.5 in size the amplitude is c itself. Otherwise the amplitude is 1.5, and c / 1.5 stays
  // within [-1, 1], so asin gets a valid argument.
  if (std::fabs(c) > 1.5f) {
    a = c;
    s = 0.175f;
  } else {
    a = 1.5f;
    s = static_cast<float>(std::asin(c / 1.5f)) * 0.11140846f;
  }
  const float u = v - 1.0f;
  const float angle = (u * d - s) * kTwoPi / p;
  // For v below 1 this is the in half, with u negative. Otherwise it is the out half, swinging
  // around b + c. Both halves are scaled by 0.5.
  if (v < 1.0f) return b - 0.5f * Pow2(10.0f * u) * a * TableSin(angle);
  return 0.5f * Pow2(-10.0f * u) * a * TableSin(angle) + c + b;
}

// ---- circular ----

float CircIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // If u went beyond 1, the square root would get a negative argument. CTweenAction clamps Elapsed
  // to Duration, so t stays at or below d.
  const float u = t / d;
  return -c * (std::sqrt(1.0f - u * u) - 1.0f) + b;
}

float CircOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float u = t / d - 1.0f;
  return c * std::sqrt(1.0f - u * u) + b;
}

float CircInOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float v = t / (d / 2.0f);
  const float h = c / 2.0f;
  if (v < 1.0f) return -h * (std::sqrt(1.0f - v * v) - 1.0f) + b;
  const float w = v - 2.0f;
  return h * (std::sqrt(1.0f - w * w) + 1.0f) + b;
}

float CircOutIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float h = c / 2.0f;
  if (t < d / 2.0f) {
    const float w = 2.0f * t / d - 1.0f;
    return h * std::sqrt(1.0f - w * w) + b;
  }
  const float w = (2.0f * t - d) / d;
  return -h * (std::sqrt(1.0f - w * w) - 1.0f) + h + b;
}

// ---- sine (table) ----

float SineIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // Uses the table sine and cosine from Transform.h rather than std::sin and std::cos.
  return -c * TableCos(t / d * kHalfPi) + c + b;
}

float SineOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  return c * TableSin(t / d * kHalfPi) + b;
}

float SineOutIn(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  const float h = c / 2.0f;
  if (t < d / 2.0f) return h * TableSin((2.0f * t / d) * kHalfPi) + b;
  return -h * TableCos(((2.0f * t - d) / d) * kHalfPi) + h + h + b;
}

float SineInOut(float t, float b, float c, float d) {
  if (d <= 0.0f) return b + c;
  // The cosine goes from cos 0 to cos π, so the value runs from b to b + c and passes b + c/2 at t
  // = d/2.
  return -(c / 2.0f) * (TableCos(kPi * t / d) - 1.0f) + b;
}

// Indexed by type number; 12 has no curve of its own and gets the linear one.
constexpr EasingFunction kFunctions[] = {
    Linear,    QuadIn,    QuadOut,    QuadInOut,    QuadOutIn, CubicIn, CubicOut,
    CubicInOut, CubicOutIn, ElasticIn, ElasticOut, ElasticInOut, Linear, CircIn,
    CircOut,   CircInOut, CircOutIn,  SineIn,       SineOut,   SineOutIn, SineInOut,
};
constexpr int kFunctionCount = static_cast<int>(sizeof(kFunctions) / sizeof(kFunctions[0]));
static_assert(kFunctionCount == 21, "one entry per easing type 0-20");

}  // namespace

EasingFunction GetEasingFunction(int type) {
  // Negative type numbers and numbers of 21 or more fall back to Linear rather than reading
  // outside the table.
  if (type < 0 || type >= kFunctionCount) return Linear;
  return kFunctions[type];
}

float Ease(int type, float t, float b, float c, float d) {
  // For example, Ease(1, 1, 0, 100, 2) is QuadIn at u = 0.5, giving 100 * 0.25 = 25.
  return GetEasingFunction(type)(t, b, c, d);
}

}  // namespace ZEP::veldra::helpers
