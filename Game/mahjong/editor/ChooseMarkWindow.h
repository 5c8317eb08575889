#pragma once
// The level editor's mark picker ("images/mahjong/editor/mark_choose_window.png", three cells
// of 50 x 70 to a row): the cursor's suit becomes 43 + column + 3 x row, so marks 44-46 on the
// first row and their partners 47-49 below. A release beside the picture changes nothing.
#include "mahjong/editor/ChoosePictureWindow.h"

class CChooseMarkWindow : public CChoosePictureWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/editor/choose_mark_window.xml";
  static constexpr int kColumns = 3;

  CChooseMarkWindow() : CChoosePictureWindow(kLayoutFile, 50.0f, 70.0f) {}

 protected:
  void OnCellChosen(int column, int row) override;
};

CChooseMarkWindow* CreateChooseMarkWindow();
