// The clue numbers: the runs of a line, the labels a level gets, and dimming in both modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nonograms/NonogramsRig.h"

namespace zeptest {
namespace {

std::string Describe(const std::vector<NonogramRun>& runs) {
  std::string text;
  for (const NonogramRun& run : runs) text += std::to_string(run.Length) + ":" + std::to_string(run.Colour) + "@" + std::to_string(run.Start) + " ";
  return text;
}

TEST(NonogramRuns, TableOfLines) {
  struct Case {
    std::vector<int> line;
    std::string runs;  // far end first: length:colour@start
  } cases[] = {
      {{0, 0, -1, 1, 1, 1, -1, 0}, "1:0@7 3:1@3 2:0@0 "},  // runs of two colours with gaps
      {{-1, 0, 0, -1, 0}, "1:0@4 2:0@1 "},
      {{0, 0, 1}, "1:1@2 2:0@0 "},  // different colours side by side are two runs
      {{-1, -1, -1, -1, -1}, ""},   // an empty line has no clue
      {{2, 2, 2, 2, 2}, "5:2@0 "},  // a full line is one run
      {{3}, "1:3@0 "},
      {{0, -1}, "1:0@0 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Describe(FindRuns(c.line)), c.runs);
}

class NonogramsNumbersTest : public NonogramsTest {
 protected:
  static std::vector<std::string> Texts(const std::vector<ClueGroup>& clues) {
    std::vector<std::string> texts;
    for (const ClueGroup& clue : clues) {
      std::string text;
      for (wchar_t c : clue.Label->GetShownText()) text += static_cast<char>(c);
      texts.push_back(text);
    }
    return texts;
  }
};

TEST_F(NonogramsNumbersTest, ColumnCluesStackUpwardBottomRunFirst) {
  CNonogramsField* field = FieldWith({"a", "a", ".", "b", "b", "b", ".", "a"});
  const auto& column = field->GetNumbers()->GetColumnClues()[0];
  ASSERT_EQ(Texts(column), (std::vector<std::string>{"1", "3", "2"}));
  const float ys[] = {-22.0f, -57.0f, -92.0f};
  const int colours[] = {0, 1, 0};
  for (size_t k = 0; k < column.size(); ++k) {
    EXPECT_FLOAT_EQ(column[k].Label->GetPosition().y, ys[k]);
    EXPECT_FLOAT_EQ(column[k].Label->GetPosition().x, 20.0f);
    EXPECT_EQ(column[k].Label->GetOwnColor().GetPackedColor(), field->GetPalette()[colours[k]].GetPackedColor());
    EXPECT_EQ(column[k].Label->GetParent(), field->GetColumnCluePanel());
  }
  // A one-column level still numbers each row's run.
  const auto& rows = field->GetNumbers()->GetRowClues();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(Texts(rows[3]), std::vector<std::string>{"1"});
}

TEST_F(NonogramsNumbersTest, RowCluesLineUpLeftwardRightRunFirst) {
  CNonogramsField* field = FieldWith({".aa.a", ".....", ".....", ".....", "....."});
  const auto& row = field->GetNumbers()->GetRowClues()[0];
  ASSERT_EQ(Texts(row), (std::vector<std::string>{"1", "2"}));
  EXPECT_FLOAT_EQ(row[0].Label->GetPosition().x, -15.0f);
  EXPECT_FLOAT_EQ(row[1].Label->GetPosition().x, -15.0f - std::max(row[0].Label->GetSize().x, 30.0f));
  EXPECT_FLOAT_EQ(row[0].Label->GetPosition().y, 20.0f);
  EXPECT_EQ(row[1].Cells.front()->X, 1);
  EXPECT_EQ(row[1].Cells.back()->X, 2);
}

TEST_F(NonogramsNumbersTest, PanelsRepeatPerFiveLines) {
  std::vector<std::string> rows(12, std::string(12, '.'));
  rows[0][0] = 'a';
  CNonogramsField* field = FieldWith(rows);
  EXPECT_FLOAT_EQ(field->GetRowCluePanel()->GetSize().y, 2 * 204.0f);
  EXPECT_FLOAT_EQ(field->GetColumnCluePanel()->GetSize().x, 2 * 204.0f);
  EXPECT_FLOAT_EQ(field->GetBoard()->GetSize().x, 2 * 204.0f);
}

TEST_F(NonogramsNumbersTest, RelaxedModeDimsEachRunWhenItsCellsAreOpen) {
  Player->SetMode(GameMode_Relaxed);
  CNonogramsField* field = FieldWith({"aa.b.", ".....", ".....", ".....", "....."});
  const auto& row = field->GetNumbers()->GetRowClues()[0];  // 1 (b), then 2 (a)
  Click(field, 0, 0, 0);
  EXPECT_EQ(row[1].Label->GetColor().GetA(), 255);
  Click(field, 2, 0, 0);  // an empty cell dims nothing
  EXPECT_EQ(row[1].Label->GetColor().GetA(), 255);
  Click(field, 1, 0, 0);
  EXPECT_EQ(row[1].Label->GetColor().GetA(), CNonogramsNumbers::kDimmedAlpha);
  EXPECT_EQ(row[0].Label->GetColor().GetA(), 255);
  // The single-cell column clue of (0, 0) dimmed with its cell.
  EXPECT_EQ(field->GetNumbers()->GetColumnClues()[0][0].Label->GetColor().GetA(), CNonogramsNumbers::kDimmedAlpha);
}

TEST_F(NonogramsNumbersTest, NormalModeDimsTheWholeLineOnceEveryColouredCellIsOpen) {
  Player->SetMode(GameMode_Normal);
  CNonogramsField* field = FieldWith({"aa.b.", ".....", ".....", ".....", "....."});
  const auto& row = field->GetNumbers()->GetRowClues()[0];
  Click(field, 0, 0, 0);
  Click(field, 1, 0, 2);
  EXPECT_EQ(row[0].Label->GetColor().GetA(), 255);
  EXPECT_EQ(row[1].Label->GetColor().GetA(), 255);
  Click(field, 3, 0, 0);
  EXPECT_EQ(row[0].Label->GetColor().GetA(), CNonogramsNumbers::kDimmedAlpha);
  EXPECT_EQ(row[1].Label->GetColor().GetA(), CNonogramsNumbers::kDimmedAlpha);
}

}  // namespace
}  // namespace zeptest
