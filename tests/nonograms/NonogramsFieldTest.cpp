// The nonograms field: geometry, scale, picking, clicks, drags and damaged level files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ZEP/helpers/ActionQueue.h"
#include "support/EngineSetup.h"
#include "nonograms/NonogramsRig.h"
#include "support/QuadBounds.h"

namespace zeptest {
namespace {

class NonogramsFieldTest : public NonogramsTest {
 protected:
  // The screen rectangle the board and both clue panels take.
  static QuadBounds FieldBox(CNonogramsField* field) {
    QuadBounds box;
    box.Add(field->GetBoard());
    box.Add(field->GetRowCluePanel());
    box.Add(field->GetColumnCluePanel());
    return box;
  }

  // How far apart two cells' middles stand on the screen, across and down.
  static ZEP::Vector Pitch(CNonogramsField* field, int x0, int y0, int x1, int y1) {
    return CellPoint(field, x1, y1) - CellPoint(field, x0, y0);
  }

  // The field lies within the screen (up to float rounding at an edge it reaches).
  static void ExpectOnScreen(const QuadBounds& field, const QuadBounds& screen, const std::string& what) {
    constexpr float kRounding = 0.01f;
    EXPECT_GE(field.Left, screen.Left - kRounding) << what;
    EXPECT_LE(field.Right, screen.Right + kRounding) << what;
    EXPECT_GE(field.Top, screen.Top - kRounding) << what;
    EXPECT_LE(field.Bottom, screen.Bottom + kRounding) << what;
  }
};

std::vector<std::string> Blank(int width, int height) { return std::vector<std::string>(height, std::string(width, '.')); }

// Cells stand in blocks of five with a wider gap between the blocks, across and down alike.
TEST_F(NonogramsFieldTest, CellsAreGroupedInSectionsOfFive) {
  CNonogramsField* field = FieldWith(Blank(10, 10));
  const float cell = Pitch(field, 0, 0, 1, 0).x;
  EXPECT_GT(cell, 10.0f);
  for (int x : {1, 2, 3, 5, 6, 7, 8}) EXPECT_NEAR(Pitch(field, x, 0, x + 1, 0).x, cell, 0.01f) << "column " << x;
  for (int y : {0, 3, 5, 8}) EXPECT_NEAR(Pitch(field, 0, y, 0, y + 1).y, cell, 0.01f) << "row " << y;
  EXPECT_GT(Pitch(field, 4, 0, 5, 0).x, cell + 1.0f) << "the gap between the blocks";
  EXPECT_GT(Pitch(field, 0, 4, 0, 5).y, cell + 1.0f);
  EXPECT_FLOAT_EQ(Pitch(field, 0, 0, 0, 1).x, 0.0f) << "rows are straight";
}

// Small puzzles show their cells at one largest size; larger ones shrink just enough that the
// field stays on the screen, and the largest puzzle takes the screen's whole height.
TEST_F(NonogramsFieldTest, BoardsShrinkOnlyAsFarAsTheScreenNeeds) {
  const float screenHeight = 768.0f;
  float smallCell = 0.0f, previous = 1e9f;
  for (auto [width, height] : {std::pair{5, 5}, std::pair{10, 10}, std::pair{15, 15}, std::pair{20, 20},
                               std::pair{30, 25}, std::pair{30, 30}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    CSceneNonograms* scene = SceneWithLevel(WriteLevel("fit_" + size, LevelText(Blank(width, height))));
    CNonogramsField* field = scene->GetField();
    const float cell = Pitch(field, 0, 0, 1, 0).x;
    if (smallCell == 0.0f) smallCell = cell;
    if (width <= 15) {
      EXPECT_FLOAT_EQ(cell, smallCell) << size << ": small puzzles share the largest cells";
    } else {
      EXPECT_LT(cell, smallCell - 1.0f) << size;
    }
    EXPECT_LE(cell, previous) << size << ": a larger puzzle never has larger cells";
    previous = cell;
    const QuadBounds box = FieldBox(field);
    ExpectOnScreen(box, QuadBounds::Of(scene), size + ": " + box.Describe());
    if (height == 30) {
      EXPECT_GT(box.Bottom - box.Top, screenHeight - 1.0f) << size;
    }
  }
}

// The board with both clue panels, small or large, stands in the middle of a wide and of a narrow
// screen.
TEST_F(NonogramsFieldTest, TheBoardAndItsPanelsStandCentredOnTheScreen) {
  for (int screenWidth : {1366, 1024}) {
    SetWindowSize(App, screenWidth, 768);
    for (auto [width, height] : {std::pair{5, 5}, std::pair{15, 10}, std::pair{30, 30}, std::pair{30, 15}}) {
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      CSceneNonograms* scene = SceneWithLevel(WriteLevel("centred_" + size, LevelText(Blank(width, height))));
      const QuadBounds field = FieldBox(scene->GetField());
      const QuadBounds screen = QuadBounds::Of(scene);
      const ZEP::Vector middle = Centre(scene);
      EXPECT_NEAR((field.Left + field.Right) / 2.0f, middle.x, 1.0f) << screenWidth << ": " << size;
      EXPECT_NEAR((field.Top + field.Bottom) / 2.0f, middle.y, 1.0f) << screenWidth << ": " << size;
      ExpectOnScreen(field, screen, std::to_string(screenWidth) + ": " + size);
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
