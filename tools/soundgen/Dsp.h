#pragma once
// Small signal-processing pieces shared by the instruments: the sample rate, a seeded noise
// source, and the filters (one-pole and biquad) the voices and effects are built from.
#include <cmath>
#include <cstdint>
#include <string>

namespace ZEP::soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

inline int SecondsToFrames(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// A small xorshift generator: every random choice of a render comes from one of these, seeded
// from a fixed number, so that the same program writes the same bytes on every run.
class CRandom {
 public:
  explicit CRandom(uint32_t seed) : State(seed != 0 ? seed : 0x9E3779B9u) {}

  uint32_t NextBits() {
    State ^= State << 13;
    State ^= State >> 17;
    State ^= State << 5;
    return State;
  }
  // [0, 1)
  double Uniform() { return (NextBits() >> 8) * (1.0 / 16777216.0); }
  // [-1, 1)
  double Bipolar() { return Uniform() * 2.0 - 1.0; }
  // [low, high)
  double Range(double low, double high) { return low + (high - low) * Uniform(); }

 private:
  uint32_t State;
};

// A fixed seed for a named render (FNV-1a of the name), so that a sound rendered alone gets the
// same bytes as when every sound is rendered together.
inline uint32_t SeedFromName(const std::string& name) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// First-order low-pass; smooths noise bursts and softens bright voices.
class COnePole {
 public:
  void SetCutoff(double hz) { Coefficient = 1.0 - std::exp(-kTwoPi * hz / kSampleRate); }
  double Process(double x) {
    State += Coefficient * (x - State);
    return State;
  }

 private:
  double Coefficient = 1.0;
  double State = 0.0;
};

// Second-order filter (the usual cookbook forms); the coefficients may be changed per sample for
// sweeps, the state is kept.
class CBiquad {
 public:
  void SetLowPass(double hz, double q) { Set(hz, q, 0); }
  void SetHighPass(double hz, double q) { Set(hz, q, 1); }
  // Band-pass with a peak gain of 1.
  void SetBandPass(double hz, double q) { Set(hz, q, 2); }

  double Process(double x) {
    double y = B0 * x + B1 * X1 + B2 * X2 - A1 * Y1 - A2 * Y2;
    X2 = X1;
    X1 = x;
    Y2 = Y1;
    Y1 = y;
    return y;
  }

 private:
  void Set(double hz, double q, int kind) {
    if (hz > kSampleRate * 0.45) hz = kSampleRate * 0.45;
    if (hz < 10.0) hz = 10.0;
    double w = kTwoPi * hz / kSampleRate;
    double cosW = std::cos(w);
    double alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    double b0, b1, b2;
    if (kind == 0) {
      b0 = (1.0 - cosW) / 2.0;
      b1 = 1.0 - cosW;
      b2 = b0;
    } else if (kind == 1) {
      b0 = (1.0 + cosW) / 2.0;
      b1 = -(1.0 + cosW);
      b2 = b0;
    } else {
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
    }
    B0 = b0 / a0;
    B1 = b1 / a0;
    B2 = b2 / a0;
    A1 = -2.0 * cosW / a0;
    A2 = (1.0 - alpha) / a0;
  }

  double B0 = 1.0, B1 = 0.0, B2 = 0.0, A1 = 0.0, A2 = 0.0;
  double X1 = 0.0, X2 = 0.0, Y1 = 0.0, Y2 = 0.0;
};

// 0 at x <= 0, 1 at x >= 1, smooth in between.
inline double SmoothStep(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return x * x * (3.0 - 2.0 * x);
}

}  // namespace ZEP::soundgen
