// Every level of the game as the mahjong scene lays it out from the real layout and level files,
// on the screens the game meets: 768 design units high and as wide as a 1366 x 768 or a
// 1024 x 768 display shows the canvas. The board keeps a margin from the top and bottom edges,
// and no tile lies under the play buttons in the upper left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SceneMahjongTestRig.h"
#include "mahjong/LevelFile.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// The margin every board keeps from the screen's top and bottom edges, in design units.
constexpr float kEdgeMargin = 8.0f;

struct Box {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;

  bool Meets(const Box& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
  std::string Describe() const {
    return "(" + std::to_string(Left) + ", " + std::to_string(Top) + ")-(" + std::to_string(Right) + ", " +
           std::to_string(Bottom) + ")";
  }
};

Box BoxOf(const CBaseWidget* widget) {
  const std::vector<Vector>& quad = widget->GetWorldQuad();
  Box box{quad.front().x, quad.front().y, quad.front().x, quad.front().y};
  for (const Vector& point : quad) {
    box.Left = std::min(box.Left, point.x);
    box.Right = std::max(box.Right, point.x);
    box.Top = std::min(box.Top, point.y);
    box.Bottom = std::max(box.Bottom, point.y);
  }
  return box;
}

class BoardOnScreen : public zeptest::SceneMahjongTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoardOnScreen, EveryLevelKeepsItsMarginsAndLeavesThePlayButtonsClear) {
  zeptest::SetWindowSize(App, GetParam(), 768);
  CSceneMahjong* scene = MakeScene();
  const Box screen = BoxOf(scene);
  ASSERT_NEAR(screen.Bottom - screen.Top, 768.0f, 0.5f);
  ASSERT_NEAR(screen.Right - screen.Left, static_cast<float>(GetParam()), 0.5f);

  struct Control {
    const char* Name;
    Box Area;
  };
  std::vector<Control> controls;
  for (auto [tag, name] : {std::pair{SceneMahjongTag_PauseButton, "pause"}, std::pair{SceneMahjongTag_DarkerButton, "darker"},
                           std::pair{SceneMahjongTag_ShuffleButton, "shuffle"}}) {
    CBaseWidget* button = scene->GetChildByTag(tag);
    ASSERT_NE(button, nullptr) << name;
    controls.push_back({name, BoxOf(button)});
  }

  const std::filesystem::path levels = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources";
  std::vector<std::string> faults;
  int seen = 0;
  for (int pack = 1; std::filesystem::exists(levels / GetLevelPath(pack, 1)); ++pack) {
    for (int level = 1; std::filesystem::exists(levels / GetLevelPath(pack, level)); ++level) {
      scene->LoadLevel(pack, level, false);
      scene->FinishOpeningAtOnce();
      ASSERT_FALSE(scene->GetTiles().empty()) << pack << "/" << level;
      ++seen;
      const std::string where = "pack " + std::to_string(pack) + ", level " + std::to_string(level) + ": ";
      Box board = BoxOf(scene->GetTiles().front());
      for (const CGameTile* tile : scene->GetTiles()) {
        const Box box = BoxOf(tile);
        board = {std::min(board.Left, box.Left), std::min(board.Top, box.Top), std::max(board.Right, box.Right),
                 std::max(board.Bottom, box.Bottom)};
        for (const Control& control : controls) {
          if (box.Meets(control.Area)) {
            const BoardCell& cell = tile->GetCell();
            faults.push_back(where + "the tile at " + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + " floor " +
                             std::to_string(cell.Floor) + " " + box.Describe() + " lies under the " + control.Name +
                             " button " + control.Area.Describe());
          }
        }
      }
      if (board.Top - screen.Top < kEdgeMargin || screen.Bottom - board.Bottom < kEdgeMargin) {
        faults.push_back(where + "the board " + board.Describe() + " comes nearer than " + std::to_string(kEdgeMargin) +
                         " to the edge of the screen " + screen.Describe());
      }
    }
  }
  EXPECT_GT(seen, 0) << "no level of the game found";
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardOnScreen, ::testing::Values(1366, 1024),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Wide"; });

}  // namespace
