#pragma once
// The level editor's pictures, drawn from the written tile sets, into
// <resources>/images/mahjong/editor/:
//   tile_back.png           800 x 700, the grid's background: half-cells of 25 x 35 pixels with
//                           the whole-tile steps marked stronger;
//   toolbar.png             152 x 768, the board of the toolbar down the screen's left edge;
//   tile_choose_window.png  459 x 350, the suit and kind picker: 9 columns of 51 by 5 rows of 70;
//                           suits 1-36 in rows 0-3, suits 37-42 in cells 1-6 of row 4, then the
//                           ordinary, alternate and gold kinds;
//   mark_choose_window.png  150 x 140, the mark picker: 3 columns of 50 by 2 rows of 70, marks
//                           44-46 over 47-49.
// The pickers show the tiles of set 1.
#include <string>

namespace ZEP::arttiles {

class EditorPictures {
 public:
  static bool WriteAll(const std::string& resources);
};

}  // namespace ZEP::arttiles
