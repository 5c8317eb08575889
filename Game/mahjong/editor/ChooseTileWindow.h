#pragma once
// The level editor's suit and kind picker ("images/mahjong/editor/tile_choose_window.png", nine
// cells of 51 x 70 to a row): code = column + 9 x row; codes 1-42 give the cursor that suit,
// codes 43-45 the kinds 1-3. A release beside the picture takes the cursor's suit away.
#include "mahjong/editor/ChoosePictureWindow.h"

class CChooseTileWindow : public CChoosePictureWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/mahjong/editor/choose_tile_window.xml";
  static constexpr int kColumns = 9;
  static constexpr int kLastSuitCode = 42;

  CChooseTileWindow() : CChoosePictureWindow(kLayoutFile, 51.0f, 70.0f) {}

 protected:
  void OnCellChosen(int column, int row) override;
  void OnMissed() override;
};

CChooseTileWindow* CreateChooseTileWindow();
