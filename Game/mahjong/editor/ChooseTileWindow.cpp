/*
 * Maps a tile picker cell to a code that sets either the cursor's suit or, past the last suit
 * code, its kind.
 */
#include "mahjong/editor/ChooseTileWindow.h"

#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/TileSuit.h"
#include "mahjong/editor/SceneMahjongEditor.h"

CChooseTileWindow* CreateChooseTileWindow() { return ZEP::veldra::ui::CreateWidget<CChooseTileWindow>(); }

void CChooseTileWindow::OnCellChosen(int column, int row) {
  CSceneMahjongEditor* editor = GetCurrentEditor();
  if (!editor) return;
  // Row 4, column 3 gives 39, a suit; row 4, column 7 gives 43, kind 1.
  const int code = column + kColumns * row;
  if (code <= kLastSuitCode) {
    editor->SetCursorSuit(code);
  } else {
    editor->SetCursorType(code - kLastSuitCode);
  }
}

void CChooseTileWindow::OnMissed() {
  if (CSceneMahjongEditor* editor = GetCurrentEditor()) editor->SetCursorSuit(TileSuit_None);
}
