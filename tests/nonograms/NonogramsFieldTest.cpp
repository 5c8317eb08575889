// The nonograms field: geometry, scale, picking, clicks, drags and damaged level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ZEP/helpers/ActionQueue.h"
#include "engine/EngineSetup.h"
#include "nonograms/NonogramsRig.h"

namespace zeptest {
namespace {

using NonogramsFieldTest = NonogramsTest;

std::vector<std::string> Blank(int width, int height) { return std::vector<std::string>(height, std::string(width, '.')); }

TEST_F(NonogramsFieldTest, CellsAreGroupedInSectionsAndTheBoardScalesToTheScreen) {
  std::vector<std::string> rows = Blank(10, 10);
  rows[0][0] = 'a';
  CNonogramsField* field = FieldWith(rows);
  EXPECT_FLOAT_EQ(field->GetCell(5, 0)->Right->GetPosition().x, 224.0f);
  EXPECT_FLOAT_EQ(field->GetCell(4, 0)->Right->GetPosition().x, 180.0f);
  EXPECT_FLOAT_EQ(field->GetBoard()->GetSize().x, 408.0f);
  // Row panel 360 and its gap of 6 + board 408 fit in 870 at the cap; column panel 360, gap and
  // board in 768 too. The board stands down by half the column panel's reach.
  EXPECT_FLOAT_EQ(field->GetBoard()->GetScale().x, 0.75f);
  EXPECT_FLOAT_EQ(field->GetBoard()->GetPosition().y, (360.0f + 6.0f) * 0.5f * 0.75f);
}

TEST_F(NonogramsFieldTest, LargeBoardsShrinkToFit) {
  CNonogramsField* field = FieldWith(Blank(30, 25));
  const float expected = std::min(870.0f / (366.0f + 6 * 204.0f), 768.0f / (366.0f + 5 * 204.0f));
  EXPECT_FLOAT_EQ(field->GetBoard()->GetScale().x, expected);
}

// The board with both clue panels, small or large, stands in the middle of a wide and of a narrow
// screen.
TEST_F(NonogramsFieldTest, TheBoardAndItsPanelsStandCentredOnTheScreen) {
  for (int screenWidth : {1366, 1024}) {
    SetWindowSize(App, screenWidth, 768);
    for (auto [width, height] : {std::pair{5, 5}, std::pair{15, 10}, std::pair{30, 30}, std::pair{30, 15}}) {
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      CSceneNonograms* scene = SceneWithLevel(WriteLevel("centred_" + size, LevelText(Blank(width, height))));
      CNonogramsField* field = scene->GetField();
      float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
      for (ZEP::veldra::ui::CBaseWidget* part : {static_cast<ZEP::veldra::ui::CBaseWidget*>(field->GetBoard()),
                                                 static_cast<ZEP::veldra::ui::CBaseWidget*>(field->GetRowCluePanel()),
                                                 static_cast<ZEP::veldra::ui::CBaseWidget*>(field->GetColumnCluePanel())}) {
        for (const ZEP::Vector& point : part->GetWorldQuad()) {
          left = std::min(left, point.x);
          right = std::max(right, point.x);
          top = std::min(top, point.y);
          bottom = std::max(bottom, point.y);
        }
      }
      float screenLeft = 1e9f, screenRight = -1e9f;
      for (const ZEP::Vector& point : scene->GetWorldQuad()) {
        screenLeft = std::min(screenLeft, point.x);
        screenRight = std::max(screenRight, point.x);
      }
      const ZEP::Vector middle = Centre(scene);
      EXPECT_NEAR((left + right) / 2.0f, middle.x, 1.0f) << screenWidth << ": " << size;
      EXPECT_NEAR((top + bottom) / 2.0f, middle.y, 1.0f) << screenWidth << ": " << size;
      EXPECT_GE(left, screenLeft) << screenWidth << ": " << size;
      EXPECT_LE(right, screenRight) << screenWidth << ": " << size;
    }
  }
}

TEST_F(NonogramsFieldTest, PointsPickTheirCellAndNothingOffTheBoard) {
  CNonogramsField* field = FieldWith(Blank(10, 10));
  for (int x : {0, 4, 5, 9}) {
    for (int y : {0, 5, 9}) EXPECT_EQ(field->CellAt(CellPoint(field, x, y)), field->GetCell(x, y)) << x << "," << y;
  }
  const ZEP::Vector corner = Centre(field->GetCell(0, 0)->Cursor) - ZEP::Vector(30.0f, 0.0f, 0.0f);
  EXPECT_EQ(field->CellAt(corner), nullptr);
  const ZEP::Vector past = Centre(field->GetCell(9, 0)->Cursor) + ZEP::Vector(40.0f, 0.0f, 0.0f);
  EXPECT_EQ(field->CellAt(past), nullptr);
}

TEST_F(NonogramsFieldTest, ClicksOpenFilledCellsWithEitherButtonAndMarkEmptyOnes) {
  CNonogramsField* field = FieldWith({"aa...", ".....", ".....", ".....", "....."});
  Click(field, 0, 0, 0);
  Click(field, 1, 0, 2);
  Click(field, 2, 0, 0);
  Click(field, 3, 0, 2);
  Click(field, 4, 0, 1);  // the middle button opens nothing
  for (int i = 0; i < 30; ++i) field->GetBoard()->Update(0.02f);
  for (int x : {0, 1}) {
    EXPECT_TRUE(field->GetCell(x, 0)->Right->IsVisible());
    EXPECT_EQ(field->GetCell(x, 0)->Right->GetColor().GetA(), 255);
    EXPECT_FLOAT_EQ(field->GetCell(x, 0)->Right->GetScale().x, 1.05f);
  }
  EXPECT_TRUE(field->GetCell(2, 0)->Wrong->IsVisible());
  EXPECT_FALSE(field->GetCell(2, 0)->Mark->IsVisible());
  EXPECT_TRUE(field->GetCell(3, 0)->Mark->IsVisible());
  EXPECT_FALSE(field->GetCell(3, 0)->Wrong->IsVisible());
  EXPECT_FALSE(field->GetCell(4, 0)->Opened);
  EXPECT_EQ(field->GetWrongLeftClicks(), 1);
  EXPECT_TRUE(field->IsSolved());
  // A second click on an opened cell changes nothing.
  Click(field, 2, 0, 0);
  EXPECT_EQ(field->GetWrongLeftClicks(), 1);
}

TEST_F(NonogramsFieldTest, TheDragPreviewShowsExactlyWhatTheReleaseOpens) {
  CNonogramsField* field = FieldWith(Blank(10, 10));
  struct Case {
    int fromX, fromY, toX, toY;
    std::vector<std::pair<int, int>> line;  // in drag order
  } cases[] = {
      {2, 3, 6, 4, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
      {6, 3, 2, 5, {{6, 3}, {5, 3}, {4, 3}, {3, 3}, {2, 3}}},
      {1, 1, 3, 3, {{1, 1}, {1, 2}, {1, 3}}},  // a tie takes the column
  };
  for (const Case& c : cases) {
    CNonogramsField* fresh = FieldWith(Blank(10, 10));
    field = fresh;
    field->OnMouseMove(CellPoint(field, c.fromX, c.fromY));
    field->OnMouseDown(CellPoint(field, c.fromX, c.fromY), 0);
    field->OnMouseMove(CellPoint(field, c.toX, c.toY));
    std::vector<std::pair<int, int>> previewed;
    for (int n = 1; n <= static_cast<int>(c.line.size()); ++n) {
      for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 10; ++y) {
          NonogramCell* cell = field->GetCell(x, y);
          if (cell->Label->IsVisible() && cell->Label->GetShownText() == std::to_wstring(n)) previewed.push_back({x, y});
        }
      }
    }
    EXPECT_EQ(previewed, c.line);
    field->OnMouseUp(CellPoint(field, c.toX, c.toY), 0);
    std::vector<std::pair<int, int>> opened;
    for (int x = 0; x < 10; ++x) {
      for (int y = 0; y < 10; ++y) {
        if (field->GetCell(x, y)->Opened) opened.push_back({x, y});
        EXPECT_FALSE(field->GetCell(x, y)->Label->IsVisible());
      }
    }
    std::vector<std::pair<int, int>> expected = c.line;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(opened, expected);
  }
}

TEST_F(NonogramsFieldTest, ADraggedLineOpensInTheDirectionOfTheDrag) {
  CNonogramsField* field = FieldWith(Blank(10, 10));
  field->OnMouseMove(CellPoint(field, 6, 3));
  field->OnMouseDown(CellPoint(field, 6, 3), 0);
  field->OnMouseMove(CellPoint(field, 2, 3));
  field->OnMouseUp(CellPoint(field, 2, 3), 0);
  // The cell where the drag began (0.03 s delay) fades in well ahead of the farthest (0.15 s).
  for (int i = 0; i < 10; ++i) field->GetBoard()->Update(0.02f);
  const int first = field->GetCell(6, 3)->Wrong->GetColor().GetA();
  const int last = field->GetCell(2, 3)->Wrong->GetColor().GetA();
  EXPECT_GT(first, last + 60);
  EXPECT_LT(first, 255);
}

TEST_F(NonogramsFieldTest, DamagedLevelFilesAreReportedAndSkipped) {
  // Cells outside the grid, of a colour outside the level's table, or of a palette index outside
  // the palette are skipped; the good one stays.
  auto* scene = SceneWithLevel(WriteLevel(
      "damaged", "<cells width=\"5\" height=\"5\"><cell x=\"1\" y=\"1\" color=\"0\"/><cell x=\"5\" y=\"0\" color=\"0\"/>"
                 "<cell x=\"0\" y=\"-1\" color=\"0\"/><cell x=\"2\" y=\"2\" color=\"2\"/><cell x=\"3\" y=\"3\" color=\"1\"/>"
                 "</cells><colors><color color_id=\"0\"/><color color_id=\"9999\"/></colors>"));
  CNonogramsField* field = scene->GetField();
  EXPECT_EQ(field->GetFilledCount(), 1);
  EXPECT_EQ(field->GetCell(1, 1)->Colour, 0);
  EXPECT_EQ(field->GetCell(3, 3)->Colour, -1);

  // A missing file, a zero side or an absurd size leave an empty board.
  for (const std::string& path :
       {std::string("xml/levels_nonograms/test/missing.xml"), WriteLevel("zero", "<cells width=\"0\" height=\"5\"/><colors/>"),
        WriteLevel("huge", "<cells width=\"100000\" height=\"100000\"/><colors/>")}) {
    auto* empty = SceneWithLevel(path);
    EXPECT_EQ(empty->GetField()->GetWidth(), 0) << path;
    EXPECT_EQ(empty->GetField()->GetNumbers(), nullptr);
    EXPECT_FALSE(empty->GetField()->IsSolved());
    empty->GetField()->OnMouseMove(ZEP::Vector());
    empty->GetField()->OnMouseUp(ZEP::Vector(), 0);
  }
}

}  // namespace
}  // namespace zeptest
