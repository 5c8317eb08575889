/*
 * Runs the level tester from a dialog built from an XML layout. Init binds the run and close
 * buttons and ties the two checkboxes to the NoShuffle and Relaxed flags. RunTests calls the
 * tester synchronously on the pack and level set by SetLevel. The resulting LevelTestSummary is
 * written into the labels.
 */
#include "mahjong/TestLevelWindow.h"

#include <algorithm>

#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/NumberField.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;


void CTestLevelWindow::Init() {
  // Children are removed and the flags reset before the layout is loaded, so a repeated Init does
  // not stack a second layout.
  RemoveAllChildren();
  NoShuffle = false;
  Relaxed = false;
  CWindowWidget::Init();
  LoadFromXmlFile(kLayoutFile);
  RunButton = dynamic_cast<CButtonWidget*>(GetChildByTag(kRunButton));
  ResultsPanel = GetChildByTag(kResultsPanel);
  CountField = dynamic_cast<CInputTextWidget*>(GetChildByTag(kCountField));
  OnClick(RunButton, [this] {
    // A click with an empty count field does nothing.
    if (CountField && !CountField->GetText().empty()) RunTests();
  });
  OnClick(*this, kCloseButton, [this] { Hide(); });
  auto bind = [this](int tag, bool& flag) {
    if (auto* box = dynamic_cast<CCheckboxWidget*>(GetChildByTag(tag))) {
      // The callback writes straight into the member flag it was bound to.
      box->SetCallback([&flag](CBaseWidget*, CCheckboxWidget_EventType type) {
        flag = type == CCheckboxWidget_EventType_Checked;
      });
    }
  };
  bind(kRelaxedBox, Relaxed);
  bind(kNoShuffleBox, NoShuffle);
  SetShown(ResultsPanel, false);
  // Being persistent, the window is only detached when hidden, so GetTestLevelWindow can hand back
  // the same window.
  SetPersistent(true);
}

void CTestLevelWindow::OnHidden() { DetachFromParent(); }

int CTestLevelWindow::ParseRunCount(const std::wstring& text) {
  // Empty or not a number reads 0; long texts saturate.
  return std::max(0, ReadNumberField(text, CSceneMahjongLevelTester::kMaxRuns));
}

void CTestLevelWindow::RunTests() {
  // The button stays disabled for the whole synchronous run.
  if (RunButton) RunButton->SetDisabled(true);
  SetShown(ResultsPanel, false);
  const int count = ParseRunCount(CountField ? CountField->GetText() : std::wstring());
  Summary = LevelTestSummary::From(GetLevelTester()->Run(Pack, Level, count, NoShuffle, Relaxed));
  ShowSummary();
  if (RunButton) RunButton->SetDisabled(false);
}

void CTestLevelWindow::ShowSummary() {
  SetLabel(kSuccessLabel, Summary.SuccessText());
  // With no successes, the results panel stays hidden and its labels keep their previous text.
  if (Summary.Successes == 0) return;
  SetLabel(kTopLabel, Summary.TopText());
  SetLabel(kFewestLabel, std::to_wstring(Summary.Fewest));
  SetLabel(kMostLabel, std::to_wstring(Summary.Most));
  SetLabel(kFewestShareLabel, Summary.FewestText());
  SetShown(ResultsPanel, true);
}

void CTestLevelWindow::SetLabel(int tag, const std::wstring& text) {
  // A missing tag, or one that is not a text widget, is skipped.
  if (auto* label = dynamic_cast<CTextWidget*>(GetChildByTag(tag))) label->SetText(text);
}

CTestLevelWindow* CreateTestLevelWindow() { return CreateWidget<CTestLevelWindow>(); }

CTestLevelWindow* GetTestLevelWindow() { return GetWindowSlot(CreateTestLevelWindow); }
