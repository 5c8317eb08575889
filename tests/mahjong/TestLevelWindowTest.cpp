// The level tester's window on its real layout: the count field, the options and what a test
// shows.
#include <gtest/gtest.h>

#include <string>

#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "mahjong/EditorRig.h"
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
  auto* relaxed = dynamic_cast<ZEP::veldra::ui::CCheckboxWidget*>(Window->GetChildByTag(CTestLevelWindow::kRelaxedBox));
  ASSERT_NE(relaxed, nullptr);
  Window->UpdateTransform();
  const ZEP::Vector centre = Centre(relaxed);
  relaxed->OnMouseMove(centre);
  relaxed->OnMouseDown(centre, 0);
  relaxed->OnMouseUp(centre, 0);
  EXPECT_TRUE(Window->IsRelaxed());
  testing::internal::CaptureStderr();
  Window->RunTests();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Label(CTestLevelWindow::kTopLabel), L"steps 2: 3 (100%)");
}

}  // namespace
}  // namespace zeptest
