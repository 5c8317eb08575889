#pragma once
// The first level of the first pack is the tutorial's board. Its guide points at fixed cells and
// waits for flowers, seasons and a gold pair to be free, so the level must give them:
//  - equal designer suits at cells (0, 10, 1) and (6, 10, 1), free on the full board, and at
//    (24, 10, 1) and (20, 10, 1), free once the first pair is gone;
//  - a designer pair of flowers and one of seasons, free on the full board;
//  - at least three gold tiles, so that taking the first gold pair does not win the level
//    before the shuffle has been shown.
#include <string>
#include <vector>

#include "mahjong/BoardGeometry.h"
#include "mahjong/LevelFile.h"

namespace ZEP::levels {

class TutorialCheck {
 public:
  // The problems, one message each; empty when the level serves the tutorial.
  static std::vector<std::string> Check(const MahjongLevel& level, const BoardGeometry& geometry);
};

}  // namespace ZEP::levels
