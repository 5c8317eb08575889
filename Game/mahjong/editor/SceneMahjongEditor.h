#pragma once
// The level editor: the layered grid on the right, the toolbar on the left, and the two pickers.
// Keys on release: G, B and N give the cursor tile the kinds gold, alternate and ordinary; C
// takes its suit away (the builder deals one). F3, F5 and F6 check the level, save it and then
// play it (after asking for the relaxed rules), build it once in a hidden scene (the builder's
// report goes to the console), or open the level tester. A save that fails is reported and ends
// the chain there. Every message is the game's confirm dialog with fixed English texts.
//
// While an editor runs, the frame loop's developer batch keys (F5, F6, F7) are off, so that the
// editor's F5 and F6 do only what they do here.
#include <functional>
#include <string>

#include "ZEP/ui/BaseWidget.h"

class CEditorGrid;
class CEditorPanel;
class CChooseTileWindow;
class CChooseMarkWindow;

class CSceneMahjongEditor : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr int kGoldKey = 0x47;       // G
  static constexpr int kAlternateKey = 0x42;  // B
  static constexpr int kOrdinaryKey = 0x4E;   // N
  static constexpr int kNoSuitKey = 0x43;     // C
  static constexpr int kPlayKey = 0x72;       // F3
  static constexpr int kBuildKey = 0x74;      // F5
  static constexpr int kTestKey = 0x75;       // F6
  // The grid's x. On the design canvas the grid's left edge meets the toolbar's right edge; the
  // toolbar stands one pixel left of its place, to reach the screen's first column (see its
  // layout), and the grid with it, so that no black column parts them.
  static constexpr float kGridX = 39.0f;

  ~CSceneMahjongEditor() override;
  // Becomes the current editor; makes the panel, the grid and the pickers.
  void Init() override;
  void OnRenderChange(ZEP::RenderChangeType type) override;
  ZEP::veldra::ui::ReturnCodes OnKeyUp(int key) override;
  // A play asked for in a dialog starts here, outside the dialog's callback.
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override;

  // The level file into the grid, its values into the panel.
  void LoadLevel(int pack, int level);

  void SetCursorType(int type);
  void SetCursorSuit(int suit);
  void ShowTilePicker();
  void ShowMarkPicker();

  // The checks before a level is played or tested; the first failure is shown.
  bool ValidateLevel();
  // The toolbar's save: asks before replacing an existing file.
  void SaveLevel(int pack, int level, int distance, int minStepTask, int maxStepTask);
  void OpenTestWindow(int pack, int level);
  void PlayLevel();
  // Save (201), load (202) and clear (203).
  void OnToolbarButton(int tag);

  CEditorGrid* GetGrid() const { return Grid; }
  CEditorPanel* GetPanel() const { return Panel; }
  CChooseTileWindow* GetTilePicker() const { return TilePicker; }
  CChooseMarkWindow* GetMarkPicker() const { return MarkPicker; }
  bool IsPlayRequested() const { return PlayRequested; }
  bool IsPlayRelaxed() const { return PlayRelaxed; }

 private:
  // F3, F5 and F6 after the checks and the save.
  void RunLevelKey(int key);
  // Writes the grid; a failure is shown and gives false.
  bool WriteLevel(int pack, int level, int distance, int minStepTask, int maxStepTask);
  void BuildOnce(int pack, int level);
  void AskRelaxed();
  void LoadFromFields();
  void SaveFromFields();
  void ShowMessage(const std::wstring& text);
  void Ask(const std::wstring& title, const std::wstring& text, const std::function<void()>& yes,
           const std::function<void()>& no = nullptr);

  CEditorGrid* Grid = nullptr;
  CEditorPanel* Panel = nullptr;
  CChooseTileWindow* TilePicker = nullptr;
  CChooseMarkWindow* MarkPicker = nullptr;
  bool PlayRequested = false;
  bool PlayRelaxed = false;
};

// The editor that last ran Init while it exists, else null.
CSceneMahjongEditor* GetCurrentEditor();
// A new editor with the level loaded, made the current scene (from a mahjong level's F3).
void OpenLevelEditor(int pack, int level);
