// Every level of the game as the mahjong scene lays it out from the real layout and level files,
// on the screens the game meets: 768 design units high and as wide as a 1366 x 768 or a
// 1024 x 768 display shows the canvas. The board keeps a margin from the top and bottom edges,
// and no tile lies under the play buttons in the upper left or under the steps and gold
// counters in the upper right.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "SceneMahjongTestRig.h"
#include "mahjong/LevelFile.h"
#include "support/QuadBounds.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// The margin every board keeps from the screen's top and bottom edges, in design units.
constexpr float kEdgeMargin = 8.0f;

using Box = zeptest::QuadBounds;

class BoardOnScreen : public zeptest::SceneMahjongTest, public ::testing::WithParamInterface<int> {};

TEST_P(BoardOnScreen, EveryLevelKeepsItsMarginsAndLeavesTheControlsClear) {
  zeptest::SetWindowSize(App, GetParam(), 768);
  CSceneMahjong* scene = MakeScene();
  const Box screen = Box::Of(scene);
  ASSERT_NEAR(screen.Bottom - screen.Top, 768.0f, 0.5f);
  ASSERT_NEAR(screen.Right - screen.Left, static_cast<float>(GetParam()), 0.5f);

  struct Control {
    int Tag;
    const char* Name;
    Box Area;
  };
  std::vector<Control> controls = {{SceneMahjongTag_PauseButton, "pause button", {}},
                                   {SceneMahjongTag_DarkerButton, "darker button", {}},
                                   {SceneMahjongTag_ShuffleButton, "shuffle button", {}},
                                   {SceneMahjongTag_StepsCounter, "steps counter", {}},
                                   {SceneMahjongTag_GoldCounter, "gold counter", {}}};

  const std::filesystem::path levels = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources";
  std::vector<std::string> faults;
  int seen = 0;
  for (int pack = 1; std::filesystem::exists(levels / GetLevelPath(pack, 1)); ++pack) {
    for (int level = 1; std::filesystem::exists(levels / GetLevelPath(pack, level)); ++level) {
      scene->LoadLevel(pack, level, false);
      scene->FinishOpeningAtOnce();
      ASSERT_FALSE(scene->GetTiles().empty()) << pack << "/" << level;
      ++seen;
      // A control's box holds every part it draws (a counter's plate, icon and number) as the
      // level shows them: the counters' numbers follow the level's tasks.
      for (Control& control : controls) {
        const CBaseWidget* widget = scene->GetChildByTag(control.Tag);
        ASSERT_NE(widget, nullptr) << control.Name;
        control.Area = Box::OfParts(widget);
        ASSERT_FALSE(control.Area.Empty()) << control.Name << " is not shown";
      }
      const std::string where = "pack " + std::to_string(pack) + ", level " + std::to_string(level) + ": ";
      Box board;
      for (const CGameTile* tile : scene->GetTiles()) {
        const Box box = Box::Of(tile);
        board.Add(tile);
        for (const Control& control : controls) {
          if (box.Meets(control.Area)) {
            const BoardCell& cell = tile->GetCell();
            faults.push_back(where + "the tile at " + std::to_string(cell.X) + ", " + std::to_string(cell.Y) + " floor " +
                             std::to_string(cell.Floor) + " " + box.Describe() + " lies under the " +
                             control.Name + " " + control.Area.Describe());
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
