/*
 * Lets the user run the level tester a chosen number of times on one pack and level, with optional
 * relaxed rules and no shuffling, and shows a summary of the runs. The window detaches from its
 * parent when hidden, so whoever opens it adds it again.
 */
#include "mahjong/editor/TestLevelWindow.h"

#include <cstdlib>

#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;


void CTestLevelWindow::Init() {
  RemoveAllChildren();
  NoShuffle = false;
  Relaxed = false;
  CWindowWidget::Init();
  LoadFromXmlFile(kLayoutFile);
  RunButton = dynamic_cast<CButtonWidget*>(GetChildByTag(kRunButton));
  ResultsPanel = GetChildByTag(kResultsPanel);
  CountField = dynamic_cast<CInputTextWidget*>(GetChildByTag(kCountField));
  OnClick(RunButton, [this] {
    // An empty count field makes the button do nothing; text that is not digits is parsed to 0.
    if (CountField && !CountField->GetText().empty()) RunTests();
  });
  OnClick(*this, kCloseButton, [this] { Hide(); });
  auto bind = [this](int tag, bool& flag) {
    if (auto* box = dynamic_cast<CCheckboxWidget*>(GetChildByTag(tag))) {
      // The checkbox holds a reference to the member flag, valid while this window lives.
      box->SetCallback([&flag](CBaseWidget*, CCheckboxWidget_EventType type) {
        flag = type == CCheckboxWidget_EventType_Checked;
      });
    }
  };
  bind(kRelaxedBox, Relaxed);
  bind(kNoShuffleBox, NoShuffle);
  SetShown(ResultsPanel, false);
  SetPersistent(true);
}

void CTestLevelWindow::OnHidden() { DetachFromParent(); }

int CTestLevelWindow::ParseRunCount(const std::wstring& text) {
  // Digits only are a count; anything else (or nothing) reads 0. Long texts saturate.
  long long count = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return 0;
    count = count * 10 + (c - L'0');
    // "25" gives 25 and "2x" gives 0; a long digit string stops at kMaxRuns as soon as the total
    // passes it, before long long can overflow.
    if (count > CSceneMahjongLevelTester::kMaxRuns) return CSceneMahjongLevelTester::kMaxRuns;
  }
  return CSceneMahjongLevelTester::ClampRunCount(count);
}

void CTestLevelWindow::RunTests() {
  // The run happens right here; the button stays disabled until it ends.
  if (RunButton) RunButton->SetDisabled(true);
  SetShown(ResultsPanel, false);
  const int count = ParseRunCount(CountField ? CountField->GetText() : std::wstring());
  Summary = LevelTestSummary::From(GetLevelTester()->Run(Pack, Level, count, NoShuffle, Relaxed));
  ShowSummary();
  if (RunButton) RunButton->SetDisabled(false);
}

void CTestLevelWindow::ShowSummary() {
  SetLabel(kSuccessLabel, Summary.SuccessText());
  // With no successes only the success line is set, and the results panel stays hidden as RunTests
  // left it.
  if (Summary.Successes == 0) return;
  SetLabel(kTopLabel, Summary.TopText());
  SetLabel(kFewestLabel, std::to_wstring(Summary.Fewest));
  SetLabel(kMostLabel, std::to_wstring(Summary.Most));
  SetLabel(kFewestShareLabel, Summary.FewestText());
  SetShown(ResultsPanel, true);
}

void CTestLevelWindow::SetLabel(int tag, const std::wstring& text) {
  if (auto* label = dynamic_cast<CTextWidget*>(GetChildByTag(tag))) label->SetText(text);
}

CTestLevelWindow* CreateTestLevelWindow() { return CreateWidget<CTestLevelWindow>(); }

CTestLevelWindow* GetTestLevelWindow() { return GetWindowSlot(CreateTestLevelWindow); }
