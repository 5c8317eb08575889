/*
 * Sends a mark picker cell to the current level editor as its cursor's suit.
 */
#include "mahjong/editor/ChooseMarkWindow.h"

#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/TileSuit.h"
#include "mahjong/editor/SceneMahjongEditor.h"

CChooseMarkWindow* CreateChooseMarkWindow() { return ZEP::veldra::ui::CreateWidget<CChooseMarkWindow>(); }

void CChooseMarkWindow::OnCellChosen(int column, int row) {
  // Columns start at 1, so the top-left cell gives TileSuit_Single + 1; without an editor nothing
  // happens.
  if (CSceneMahjongEditor* editor = GetCurrentEditor()) editor->SetCursorSuit(TileSuit_Single + column + kColumns * row);
}
