#pragma once

namespace ZEP {

// A time step in milliseconds as seconds: the milliseconds as a float times the single-precision
// 0.001, computed in single precision and then widened (one millisecond is 0.0010000000474974513).
double MillisecondsToSeconds(double milliseconds);

// The millisecond clock behind the frame loop.
class ITimeManager {
 public:
  virtual ~ITimeManager() = default;
  // Remembers the current time and seeds the random generator with it.
  virtual void Init() = 0;
  // Milliseconds since the last reading times 0.001f, in seconds; then remembers the current time.
  virtual double GetDeltaTime() = 0;
  // The clock in whole milliseconds.
  virtual double GetTime() = 0;
  // The current time minus the remembered time, in milliseconds.
  virtual double GetElapsedTime() = 0;
};

// A 64-bit monotonic clock: it never wraps and never runs backwards.
class CTimeManager : public ITimeManager {
 public:
  void Init() override;
  double GetDeltaTime() override;
  double GetTime() override;
  double GetElapsedTime() override;

 private:
  double LastTime = 0.0;
};

}  // namespace ZEP
