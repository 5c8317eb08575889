/*
 * Folds tester results into the counts and texts the test window shows. From walks the results
 * once and builds the histogram by linear search, in order of first appearance. A stable sort by
 * count then puts the most frequent first while ties keep that order. The text methods only read
 * the finished summary.
 */
#include "mahjong/LevelTestSummary.h"

#include <algorithm>

LevelTestSummary LevelTestSummary::From(const std::vector<LevelTestResult>& results) {
  LevelTestSummary summary;
  summary.Runs = static_cast<int>(results.size());
  for (const LevelTestResult& result : results) {
    if (!result.Success) continue;
    // The first success seeds Fewest and Most, so min and max don't start from the zero defaults.
    if (summary.Successes == 0) {
      summary.Fewest = result.Steps;
      summary.Most = result.Steps;
    }
    ++summary.Successes;
    summary.Fewest = std::min(summary.Fewest, result.Steps);
    summary.Most = std::max(summary.Most, result.Steps);
    auto known = std::find_if(summary.Histogram.begin(), summary.Histogram.end(),
                              [&](const StepCount& entry) { return entry.Steps == result.Steps; });
    if (known == summary.Histogram.end()) {
      summary.Histogram.push_back({result.Steps, 1});
    } else {
      ++known->Count;
    }
  }
  // Steps 22, 20, 22, 20 give [22: 2, 20: 2] and stay that way, because equal counts are not
  // reordered.
  std::stable_sort(summary.Histogram.begin(), summary.Histogram.end(),
                   [](const StepCount& a, const StepCount& b) { return a.Count > b.Count; });
  return summary;
}

int LevelTestSummary::Share(int count, int successes) {
  if (successes <= 0) return 0;
  // For example, 2 of 3 gives 66.67, which truncates to 66.
  return static_cast<int>(static_cast<float>(count) / static_cast<float>(successes) * 100.0f);
}

std::wstring LevelTestSummary::SuccessText() const {
  return std::to_wstring(Successes) + L"/" + std::to_wstring(Runs);
}

std::wstring LevelTestSummary::TopText() const {
  std::wstring text;
  const size_t shown = std::min<size_t>(3, Histogram.size());
  for (size_t i = 0; i < shown; ++i) {
    if (i > 0) text += L"\n";
    text += L"steps " + std::to_wstring(Histogram[i].Steps) + L": " + std::to_wstring(Histogram[i].Count) + L" (" +
            std::to_wstring(Share(Histogram[i].Count, Successes)) + L"%)";
  }
  return text;
}

std::wstring LevelTestSummary::FewestText() const {
  int count = 0;
  for (const StepCount& entry : Histogram) {
    // Fewest is the step count of a success, so the histogram holds it. With no successes nothing
    // matches, and the text reads "0 (0%)".
    if (entry.Steps == Fewest) count = entry.Count;
  }
  return std::to_wstring(Fewest) + L" (" + std::to_wstring(Share(count, Successes)) + L"%)";
}
