#pragma once
// The level tester's window, laid out by "xml/screens/mahjong/editor/test_level_window.xml": a
// run count field (400), a relaxed-rules box (102) and a no-shuffle box (103), the run button
// (100) and the close button (101). A test shows the successes (401, always readable) and, when
// at least one run succeeded, the results panel (200) with the fewest steps (402), the most
// steps (403), the three most frequent step counts (404) and the fewest steps with their share
// (405). The editor adds it to its scene and tells it the level under test.
#include "ZEP/ui/WindowWidget.h"
#include "mahjong/LevelTestSummary.h"

namespace ZEP::veldra::ui {
class CButtonWidget;
class CInputTextWidget;
class CTextWidget;
}  // namespace ZEP::veldra::ui

class CTestLevelWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/editor/test_level_window.xml";
  static constexpr int kRunButton = 100;
  static constexpr int kCloseButton = 101;
  static constexpr int kRelaxedBox = 102;
  static constexpr int kNoShuffleBox = 103;
  static constexpr int kResultsPanel = 200;
  static constexpr int kCountField = 400;
  static constexpr int kSuccessLabel = 401;
  static constexpr int kFewestLabel = 402;
  static constexpr int kMostLabel = 403;
  static constexpr int kTopLabel = 404;
  static constexpr int kFewestShareLabel = 405;

  // Reads the layout, binds the buttons and boxes, persistent.
  void Init() override;
  // Leaves its parent.
  void OnHidden() override;

  // Reads the count field (not a number reads 0; clamped to the tester's range), runs the tester
  // on the level set with SetLevel and shows the summary.
  void RunTests();
  void SetLevel(int pack, int level) {
    Pack = pack;
    Level = level;
  }
  // The count field's text as a run count.
  static int ParseRunCount(const std::wstring& text);

  const LevelTestSummary& GetSummary() const { return Summary; }
  bool IsNoShuffle() const { return NoShuffle; }
  bool IsRelaxed() const { return Relaxed; }
  int GetPack() const { return Pack; }
  int GetLevel() const { return Level; }

 private:
  void ShowSummary();
  void SetLabel(int tag, const std::wstring& text);

  ZEP::veldra::ui::CButtonWidget* RunButton = nullptr;
  ZEP::veldra::ui::CBaseWidget* ResultsPanel = nullptr;
  ZEP::veldra::ui::CInputTextWidget* CountField = nullptr;
  LevelTestSummary Summary;
  int Pack = -1;
  int Level = -1;
  bool NoShuffle = false;
  bool Relaxed = false;
};

CTestLevelWindow* CreateTestLevelWindow();
// The one test window, made on first use (a window slot).
CTestLevelWindow* GetTestLevelWindow();
