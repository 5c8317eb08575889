#include <gtest/gtest.h>

#include <cmath>

#include "ZEP/Random.h"
#include "ZEP/TimeManager.h"

using namespace ZEP;

TEST(TimeManager, MillisecondsBecomeSecondsInSinglePrecision) {
  struct Case {
    double milliseconds;
    double seconds;
  };
  const Case cases[] = {
      {0, 0.0},
      {1, 0.0010000000474974513},
      {16, 0.016000000759959221},
      // Double arithmetic would give 0.040000001899898052 and 1.0000000474974513 here.
      {40, 0.040000002831220627},
      {1000, 1.0},
  };
  for (const Case& c : cases) EXPECT_EQ(MillisecondsToSeconds(c.milliseconds), c.seconds) << c.milliseconds;
}

TEST(TimeManager, ReadsWholeMillisecondsThatNeverGoBack) {
  CTimeManager clock;
  double previous = clock.GetTime();
  for (int i = 0; i < 1000; ++i) {
    double now = clock.GetTime();
    ASSERT_EQ(now, std::floor(now));
    ASSERT_GE(now, previous);
    previous = now;
  }
}

TEST(TimeManager, SecondDeltaInARowIsAboutZero) {
  CTimeManager clock;
  clock.Init();
  clock.GetDeltaTime();
  double second = clock.GetDeltaTime();
  EXPECT_GE(second, 0.0);
  EXPECT_LT(second, 0.25);
  EXPECT_GE(clock.GetElapsedTime(), 0.0);
}

TEST(TimeManager, InitSeedsTheEngineGeneratorWithTheTime) {
  CTimeManager clock;
  // Retry until no millisecond boundary falls between the reading here and the one in Init.
  for (int attempt = 0; attempt < 100; ++attempt) {
    double before = clock.GetTime();
    clock.Init();
    double after = clock.GetTime();
    if (before != after) continue;
    int first = Random();
    int second = Random();
    SeedRandom(static_cast<unsigned int>(before));
    EXPECT_EQ(Random(), first);
    EXPECT_EQ(Random(), second);
    return;
  }
  // A millisecond clock stands still between two readings made in a row; one that never does
  // counts in other units than milliseconds.
  FAIL() << "the clock never stood still for a millisecond in 100 tries";
}
