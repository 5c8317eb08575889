#pragma once
// What the test window shows of a set of tester runs: successes out of runs, the fewest and most
// steps of the successful runs, the three most frequent step counts with their shares, and the
// share of the fewest step count. Shares are whole percent, truncated.
#include <string>
#include <vector>

#include "mahjong/SceneMahjongLevelTester.h"

struct LevelTestSummary {
  struct StepCount {
    int Steps = 0;
    int Count = 0;
  };

  int Runs = 0;
  int Successes = 0;
  // Of the successful runs; 0 when there is none.
  int Fewest = 0;
  int Most = 0;
  // Step counts of the successful runs, most frequent first; equal counts keep the order in
  // which their step count first appeared.
  std::vector<StepCount> Histogram;

  static LevelTestSummary From(const std::vector<LevelTestResult>& results);
  // count / successes x 100 in single precision, truncated toward zero.
  static int Share(int count, int successes);

  // "3/3".
  std::wstring SuccessText() const;
  // Up to three lines "steps 20: 2 (66%)", separated by line feeds.
  std::wstring TopText() const;
  // "20 (66%)".
  std::wstring FewestText() const;
};
