#pragma once
// The easing equations: each maps (t elapsed, b start, c change, d duration) to the value at t,
// b at t = 0 and b + c at t = d. An easing type number selects one; tweens and clip key frames
// store the function they were given at construction.
//
// Sines and cosines come from the engine's 4096-entry table (Transform.h), so the curves repeat
// exactly across machines; the elastic curves also use std::pow (in double) and std::asin.

namespace ZEP::veldra::helpers {

enum EasingType {
  EasingType_Linear = 0,
  EasingType_QuadIn = 1,
  EasingType_QuadOut = 2,
  EasingType_QuadInOut = 3,
  EasingType_QuadOutIn = 4,
  EasingType_CubicIn = 5,
  EasingType_CubicOut = 6,
  EasingType_CubicInOut = 7,
  EasingType_CubicOutIn = 8,
  EasingType_ElasticIn = 9,
  EasingType_ElasticOut = 10,
  EasingType_ElasticInOut = 11,
  // 12 has no curve of its own: it selects the linear one, like every number outside 0-20.
  EasingType_CircIn = 13,
  EasingType_CircOut = 14,
  EasingType_CircInOut = 15,
  EasingType_CircOutIn = 16,
  EasingType_SineIn = 17,
  EasingType_SineOut = 18,
  EasingType_SineOutIn = 19,
  EasingType_SineInOut = 20,
};

// (t, b, c, d) -> value. Every function returns b + c for a duration d <= 0.
using EasingFunction = float (*)(float t, float b, float c, float d);

// The function of an easing type; the linear one for 12 and for numbers outside 0-20, so that a
// tween built with any number moves (and never calls an empty function).
EasingFunction GetEasingFunction(int type);

// GetEasingFunction(type)(t, b, c, d).
float Ease(int type, float t, float b, float c, float d);

}  // namespace ZEP::veldra::helpers
