// The level tester's window on its real layout: the count field, the options and what a test
// shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ZEP/Random.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "mahjong/EditorRig.h"
#include "mahjong/SceneMahjongLevelTester.h"
#include "mahjong/TestLevelWindow.h"

namespace zeptest {
namespace {

using ZEP::veldra::ui::CInputTextWidget;
using ZEP::veldra::ui::CTextWidget;

class TestLevelWindowTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    if (HasFatalFailure()) return;
    // A row of four whose given suits clear it in two steps.
    View.WriteTempLevel(
        "<tiles distance=\"0\">"
        "<object x=\"0\" y=\"0\" floor=\"0\" type=\"3\" suit=\"1\"/>"
        "<object x=\"2\" y=\"0\" floor=\"0\" type=\"1\" suit=\"2\"/>"
        "<object x=\"4\" y=\"0\" floor=\"0\" type=\"1\" suit=\"2\"/>"
        "<object x=\"6\" y=\"0\" floor=\"0\" type=\"3\" suit=\"1\"/>"
        "</tiles>");
    Window = GetTestLevelWindow();
    ASSERT_NE(Window, nullptr);
    Window->SetLevel(-1, -1);
  }

  std::wstring Label(int tag) {
    auto* label = dynamic_cast<CTextWidget*>(Window->GetChildByTag(tag));
    return label ? label->GetShownText() : L"<missing>";
  }
  void SetCount(const std::wstring& text) {
    auto* field = dynamic_cast<CInputTextWidget*>(Window->GetChildByTag(CTestLevelWindow::kCountField));
    ASSERT_NE(field, nullptr);
    field->SetText(text);
  }
  bool ResultsShown() { return Window->GetChildByTag(CTestLevelWindow::kResultsPanel)->IsVisible(); }
  // A click in the middle of one of the window's widgets.
  void ClickOn(int tag) {
    ZEP::veldra::ui::CBaseWidget* widget = Window->GetChildByTag(tag);
    ASSERT_NE(widget, nullptr) << tag;
    Window->UpdateTransform();
    const ZEP::Vector centre = Centre(widget);
    widget->OnMouseMove(centre);
    widget->OnMouseDown(centre, 0);
    widget->OnMouseUp(centre, 0);
  }

  CTestLevelWindow* Window = nullptr;
};

TEST_F(TestLevelWindowTest, CountZeroShowsNoneOfNoneAndHidesTheResults) {
  SetCount(L"0");
  testing::internal::CaptureStderr();
  Window->RunTests();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Test complete"), std::string::npos);
  EXPECT_EQ(Label(CTestLevelWindow::kSuccessLabel), L"0/0");
  EXPECT_FALSE(ResultsShown());
}

TEST_F(TestLevelWindowTest, RunsShowTheirSummaryWithTheOptionsChosen) {
  SetCount(L"3");
  testing::internal::CaptureStderr();
  Window->RunTests();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Label(CTestLevelWindow::kSuccessLabel), L"3/3");
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(Label(CTestLevelWindow::kFewestLabel), L"1");
  EXPECT_EQ(Label(CTestLevelWindow::kMostLabel), L"1");
  EXPECT_EQ(Label(CTestLevelWindow::kTopLabel), L"steps 1: 3 (100%)");
  EXPECT_EQ(Label(CTestLevelWindow::kFewestShareLabel), L"1 (100%)");

  // Relaxed rules (a click on the box) need the whole board: two steps.
  ASSERT_NE(dynamic_cast<ZEP::veldra::ui::CCheckboxWidget*>(Window->GetChildByTag(CTestLevelWindow::kRelaxedBox)), nullptr);
  ClickOn(CTestLevelWindow::kRelaxedBox);
  EXPECT_TRUE(Window->IsRelaxed());
  testing::internal::CaptureStderr();
  Window->RunTests();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Label(CTestLevelWindow::kTopLabel), L"steps 2: 3 (100%)");
}

// The share of a step count among the successful runs, in whole percent as the window writes it.
int Percent(int count, int successes) {
  return static_cast<int>(static_cast<float>(count) / static_cast<float>(successes) * 100.0f);
}

std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  for (size_t end = text.find(L'\n'); end != std::wstring::npos; start = end + 1, end = text.find(L'\n', start))
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

TEST_F(TestLevelWindowTest, FortySeededRunsOfAShippedLevelShowTheFiguresOfTheirOwnResults) {
  constexpr int kRuns = 40;
  constexpr unsigned kSeed = 7;
  Window->SetLevel(1, 13);
  SetCount(std::to_wstring(kRuns));
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ZEP::SeedRandom(kSeed);
  ClickOn(CTestLevelWindow::kRunButton);
  // The same runs again, with the same seed, straight from the tester.
  ZEP::SeedRandom(kSeed);
  const std::vector<LevelTestResult> runs = GetLevelTester()->Run(1, 13, kRuns, false, false);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(runs.size(), static_cast<size_t>(kRuns));

  int successes = 0;
  int fewest = 0;
  int most = 0;
  std::map<int, int> countOf;
  for (const LevelTestResult& run : runs) {
    if (!run.Success) continue;
    fewest = successes == 0 ? run.Steps : std::min(fewest, run.Steps);
    most = successes == 0 ? run.Steps : std::max(most, run.Steps);
    ++successes;
    ++countOf[run.Steps];
  }
  // The level is one whose runs differ: some fail, and more than three step counts occur.
  ASSERT_GT(successes, 0);
  ASSERT_LT(successes, kRuns);
  ASSERT_GT(countOf.size(), 3u);

  EXPECT_EQ(Label(CTestLevelWindow::kSuccessLabel), std::to_wstring(successes) + L"/" + std::to_wstring(kRuns));
  EXPECT_TRUE(ResultsShown());
  EXPECT_EQ(Label(CTestLevelWindow::kFewestLabel), std::to_wstring(fewest));
  EXPECT_EQ(Label(CTestLevelWindow::kMostLabel), std::to_wstring(most));
  EXPECT_EQ(Label(CTestLevelWindow::kFewestShareLabel),
            std::to_wstring(fewest) + L" (" + std::to_wstring(Percent(countOf[fewest], successes)) + L"%)");

  // Three lines of the most frequent step counts, most frequent first (step counts seen equally
  // often may come in either order).
  std::map<std::wstring, int> lineCounts;
  std::vector<int> counts;
  for (const auto& [steps, count] : countOf) {
    lineCounts[L"steps " + std::to_wstring(steps) + L": " + std::to_wstring(count) + L" (" +
               std::to_wstring(Percent(count, successes)) + L"%)"] = count;
    counts.push_back(count);
  }
  std::sort(counts.begin(), counts.end(), std::greater<int>());
  const std::vector<std::wstring> shown = Lines(Label(CTestLevelWindow::kTopLabel));
  ASSERT_EQ(shown.size(), 3u) << Label(CTestLevelWindow::kTopLabel);
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto known = lineCounts.find(shown[i]);
    ASSERT_NE(known, lineCounts.end()) << shown[i];
    EXPECT_EQ(known->second, counts[i]) << shown[i];
    lineCounts.erase(known);
  }
}

}  // namespace
}  // namespace zeptest
