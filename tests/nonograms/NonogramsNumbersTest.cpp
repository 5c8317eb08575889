// The clue numbers: the labels a level gets and where they stand (the shipped
// puzzles' column labels included, measured as drawn with the real font), and dimming in both
// modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ZEP/Transform.h"
#include "nonograms/ClueLayout.h"
#include "nonograms/NonogramsRig.h"

namespace zeptest {
namespace {

// Adds to the shared nonograms rig two helpers that turn clue labels into plain strings, so a test
// can compare a whole line of clues in one check.
class NonogramsNumbersTest : public NonogramsTest {
 protected:
  // Narrows each shown wide character with a plain cast, which keeps the digit text of a clue
  // label as it is.
  static std::string TextOf(const ClueGroup& clue) {
    std::string text;
    for (wchar_t c : clue.Label->GetShownText()) text += static_cast<char>(c);
    return text;
  }
  // Keeps the order the numbers object stores a line's clue groups in, so order itself is checked.
  static std::vector<std::string> Texts(const std::vector<ClueGroup>& clues) {
    std::vector<std::string> texts;
    for (const ClueGroup& clue : clues) texts.push_back(TextOf(clue));
    return texts;
  }
};

// Column 0 reads, top down, runs of 2 (a), 3 (b) and 1 (a); the stored clues are expected bottom
// run first: 1, 3, 2.
TEST_F(NonogramsNumbersTest, ColumnCluesStackUpwardBottomRunFirst) {
  CNonogramsField* field = FieldWith({"a", "a", ".", "b", "b", "b", ".", "a"});
  const auto& column = field->GetNumbers()->GetColumnClues()[0];
  ASSERT_EQ(Texts(column), (std::vector<std::string>{"1", "3", "2"}));
  // The bottom label stands at -22 in the column panel and each later one 35 units higher; x is
  // 20, half of the 40-unit column pitch.
  const float ys[] = {-22.0f, -57.0f, -92.0f};
  // The colour of each run in stored order: the bottom a-run, the b-run, then the top a-run.
  const int colours[] = {0, 1, 0};
  for (size_t k = 0; k < column.size(); ++k) {
    EXPECT_FLOAT_EQ(column[k].Label->GetPosition().y, ys[k]);
    EXPECT_FLOAT_EQ(column[k].Label->GetPosition().x, 20.0f);
    EXPECT_EQ(column[k].Label->GetOwnColor().GetPackedColor(), field->GetPalette()[colours[k]].GetPackedColor());
    EXPECT_EQ(column[k].Label->GetParent(), field->GetColumnCluePanel());
  }
  // A one-column level still numbers each row's run.
  const auto& rows = field->GetNumbers()->GetRowClues();
  // One entry per row of the eight-row grid; row 2 holds no filled cell, so its clue list is
  // empty.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(Texts(rows[3]), std::vector<std::string>{"1"});
}

TEST_F(NonogramsNumbersTest, RowCluesLineUpLeftwardRightRunFirst) {
  // Runs 1, 12 and 13 from the left: "13" and "12" are wide enough that a step of the label's
  // width alone (at least 30) would put the next label against them.
  std::vector<std::string> rows(5, std::string(30, '.'));
  // Runs are 1 at column 0, 12 at columns 2 to 13 and 13 at columns 15 to 27; stored from the
  // right, so "13" comes first.
  rows[0] = "a.aaaaaaaaaaaa.aaaaaaaaaaaaa..";
  CNonogramsField* field = FieldWith(rows);
  const auto& row = field->GetNumbers()->GetRowClues()[0];
  ASSERT_EQ(Texts(row), (std::vector<std::string>{"13", "12", "1"}));
  // The first label stands at -15; each next one steps left by its own width plus 10, but never
  // less than 30.
  float x = -15.0f;
  for (const ClueGroup& clue : row) {
    EXPECT_FLOAT_EQ(clue.Label->GetPosition().x, x) << TextOf(clue);
    EXPECT_FLOAT_EQ(clue.Label->GetPosition().y, 20.0f);
    const float width = clue.Label->GetSize().x;
    x -= std::max(width + 10.0f, 30.0f);
  }
  // The rules differ only where width + 10 exceeds 30, that is for a label wider than 20; each
  // label but the last must be, or the step check above could pass under either rule.
  for (size_t k = 0; k + 1 < row.size(); ++k) {
    const float width = row[k].Label->GetSize().x;
    EXPECT_NE(std::max(width, 30.0f), std::max(width + 10.0f, 30.0f)) << "the label is too narrow to tell the rules apart";
  }
  EXPECT_EQ(row[1].Cells.front()->X, 2);
  EXPECT_EQ(row[1].Cells.back()->X, 13);
}

TEST_F(NonogramsNumbersTest, ColumnLabelsWiderThanACellLessTheirRoomShrinkWhereTheyStand) {
  // Columns 0 and 1 hold runs of 20 (two digits), column 2 a run of 4 (one digit).
  std::vector<std::string> rows(25, std::string(5, '.'));
  // A 5 by 25 grid: columns 0 and 1 filled in rows 0 to 19, column 2 in rows 0 to 3.
  for (int y = 0; y < 20; ++y) rows[y][0] = rows[y][1] = 'a';
  for (int y = 0; y < 4; ++y) rows[y][2] = 'b';
  CNonogramsField* field = FieldWith(rows);
  const auto& columns = field->GetNumbers()->GetColumnClues();
  for (int c = 0; c < 3; ++c) {
    ZEP::veldra::ui::CTextWidget* label = columns[c][0].Label;
    EXPECT_FLOAT_EQ(label->GetPosition().x, 20.0f + 40.0f * c);
    EXPECT_FLOAT_EQ(label->GetPosition().y, -22.0f);
    const float width = label->GetSize().x;
    // The width a column label may take: the 40-unit column less the room the layout keeps free.
    const float room = 40.0f - clue_layout::kColumnLabelRoom;
    // A wider label is scaled evenly so its width times its scale equals the room exactly; a
    // narrower one keeps the template's 0.8.
    if (width > room) {
      EXPECT_FLOAT_EQ(label->GetScale().x * width, room) << c;
      EXPECT_FLOAT_EQ(label->GetScale().y, label->GetScale().x) << c;
    } else {
      EXPECT_FLOAT_EQ(label->GetScale().x, 0.8f) << c << ": the label template's own scale";
    }
  }
  // These two checks make sure the grid exercises both the shrinking and the non-shrinking branch
  // above.
  EXPECT_GT(columns[0][0].Label->GetSize().x, 40.0f - clue_layout::kColumnLabelRoom);
  EXPECT_LE(columns[2][0].Label->GetSize().x, 40.0f - clue_layout::kColumnLabelRoom);
}

TEST_F(NonogramsNumbersTest, ThePuzzleToolsDigitWidthIsTheClueFontsWidestDigit) {
  auto* label = ZEP::veldra::ui::CreateWidget<ZEP::veldra::ui::CTextWidget>();
  Made.push_back(label);
  label->LoadFromXmlFile(CNonogramsNumbers::kLabelTemplate);
  float widest = 0.0f;
  // Every number up to the largest side fits in kDigitWidth per digit, and the widest single digit
  // equals kDigitWidth exactly.
  for (int n = 1; n <= CNonogramsField::kMaxSide; ++n) {
    const std::wstring text = std::to_wstring(n);
    label->SetText(text);
    const float width = label->GetSize().x;
    EXPECT_LE(width, static_cast<float>(clue_layout::kDigitWidth * static_cast<int>(text.size()))) << n;
    if (n < 10) widest = std::max(widest, width);
  }
  EXPECT_FLOAT_EQ(widest, static_cast<float>(clue_layout::kDigitWidth));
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
  // In relaxed mode a run dims once each of its own cells is open: opening (0,0) alone leaves the
  // 2-run lit, and opening (1,0) dims it while the b-run stays lit.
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
  // Button 2 also opens a filled cell; the row stays lit until (3,0), its last coloured cell, is
  // open, and then both labels dim together.
  Click(field, 1, 0, 2);
  EXPECT_EQ(row[0].Label->GetColor().GetA(), 255);
  EXPECT_EQ(row[1].Label->GetColor().GetA(), 255);
  Click(field, 3, 0, 0);
  EXPECT_EQ(row[0].Label->GetColor().GetA(), CNonogramsNumbers::kDimmedAlpha);
  EXPECT_EQ(row[1].Label->GetColor().GetA(), CNonogramsNumbers::kDimmedAlpha);
}

// What a label draws, in screen units: the union of its glyph pictures, each placed as the
// renderer places it (the label's scale and every parent's included).
struct Extent {
  // Bounds start inverted so the first corner sets every edge; a label with no glyphs keeps Left
  // above Right.
  float Left = 1e9f, Right = -1e9f, Top = 1e9f, Bottom = -1e9f;
};
// Takes the first GetUsedGlyphs children of the glyph holder, maps all four corners of each
// through its world transform, and keeps the smallest and largest x and y.
Extent DrawnExtent(const ZEP::veldra::ui::CTextWidget& label) {
  Extent e;
  const ZEP::veldra::ui::CBaseWidget* holder = label.GetGlyphHolder();
  for (int i = 0; holder != nullptr && i < label.GetUsedGlyphs(); ++i) {
    const ZEP::veldra::ui::CBaseWidget* glyph = holder->GetChildren()[static_cast<size_t>(i)];
    const ZEP::Matrix2x3 world = ZEP::MakeTransformMatrix(glyph->GetWorldTransform());
    const ZEP::Vector size = glyph->GetSize();
    for (const ZEP::Vector& corner : {ZEP::Vector(0, 0, 0), ZEP::Vector(size.x, 0, 0), ZEP::Vector(0, size.y, 0), size}) {
      const ZEP::Vector p = world.Apply(corner);
      e.Left = std::min(e.Left, p.x);
      e.Right = std::max(e.Right, p.x);
      e.Top = std::min(e.Top, p.y);
      e.Bottom = std::max(e.Bottom, p.y);
    }
  }
  return e;
}

TEST_F(NonogramsNumbersTest, EveryShippedPuzzleKeepsAGapBetweenNeighbouringColumnLabels) {
  const std::filesystem::path levels = std::filesystem::path(ZEP_SOURCE_DIR) / "Resources/xml/levels_nonograms";
  int loaded = 0;
  // Packs and levels are counted up from 1 until the first missing folder or file, so a gap in
  // numbering ends the scan.
  for (int pack = 1; std::filesystem::is_directory(levels / std::to_string(pack)); ++pack) {
    for (int level = 1; std::filesystem::exists(levels / std::to_string(pack) / (std::to_string(level) + ".xml")); ++level) {
      auto* scene = ZEP::veldra::ui::CreateWidget<CSceneNonograms>();
      CNonogramsField* field = scene->GetField();
      ASSERT_TRUE(field->LoadLevel(pack, level, scene->GetBoard())) << pack << "/" << level;
      ++loaded;
      // Gaps in the panel's own units: the board's fit to the screen taken out.
      const float boardScale = scene->GetBoard()->GetScale().x;
      const auto& columns = field->GetNumbers()->GetColumnClues();
      for (size_t c = 0; c + 1 < columns.size(); ++c) {
        for (const ClueGroup& left : columns[c]) {
          const Extent a = DrawnExtent(*left.Label);
          ASSERT_LT(a.Left, a.Right) << pack << "/" << level << " column " << c + 1 << " draws nothing";
          for (const ClueGroup& right : columns[c + 1]) {
            const Extent b = DrawnExtent(*right.Label);
            // Labels whose heights do not overlap cannot touch, so only side-by-side pairs are
            // measured.
            if (a.Bottom <= b.Top || b.Bottom <= a.Top) continue;
            EXPECT_GE((b.Left - a.Right) / boardScale, clue_layout::kLabelGap / 2.0f)
                << "pack " << pack << " level " << level << ": columns " << c + 1 << " and " << c + 2 << ", "
                << TextOf(left) << " and " << TextOf(right);
          }
        }
      }
      // The scene is destroyed and the registry's queued widgets deleted before the next level is
      // loaded.
      scene->Destroy();
      ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
    }
  }
  // At least one level must load, so an empty or moved levels folder fails instead of passing with
  // nothing checked.
  EXPECT_GT(loaded, 0);
}

}  // namespace
}  // namespace zeptest
