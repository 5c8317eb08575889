// The level editor's grid: placing by mouse on floors, painting and erasing drags, line
// previews, shifting, shown floors, the pair check, and saving and loading through the game's
// level reader and writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mahjong/LevelFile.h"
#include "mahjong/SceneMahjongTestRig.h"
#include "mahjong/editor/EditorGrid.h"
#include "mahjong/editor/EditorTile.h"

namespace zeptest {
namespace {

// Fixture giving each test a fresh editor grid on top of the mahjong scene rig; the grid goes into
// the rig's Made list, as the second grid of the save test does later.
class EditorGridTest : public SceneMahjongTest {
 protected:
  void SetUp() override {
    SceneMahjongTest::SetUp();
    Grid = ZEP::veldra::ui::CreateWidget<CEditorGrid>();
    Made.push_back(Grid);
    // Point reads the grid's world quad, so the transform is brought up to date here, before any
    // test turns cells into mouse positions.
    Grid->UpdateTransform();
  }

  // The game-space point over the middle of the anchor cell's tile on floor 0.
  ZEP::Vector Point(int x, int y) const { return Grid->GetWorldQuad()[0] + CEditorGrid::CellToLocal(x, y); }
  // Only a move is sent; the cursor's cell and floor are worked out from it, which the tests then
  // read through GetCursor.
  void MoveTo(int x, int y) { Grid->OnMouseMove(Point(x, y)); }
  // The cursor moves first so it settles on its floor before the press; down and up with button 0
  // at one point make a left click, which places a tile, and repeated clicks at one spot stack
  // floors.
  void ClickAt(int x, int y) {
    MoveTo(x, y);
    Grid->OnMouseDown(Point(x, y), 0);
    Grid->OnMouseUp(Point(x, y), 0);
  }
  // Press and release together, so no key stays held into the next step; the Shift test calls
  // OnKeyDown and OnKeyUp itself when it needs the key held.
  void Key(int key) {
    Grid->OnKeyDown(key);
    Grid->OnKeyUp(key);
  }
  // The anchors of the tiles on the grid, previews or not.
  std::vector<BoardCell> Cells(bool previews) const {
    std::vector<BoardCell> cells;
    // The scan runs floor, then column, then row, so expected vectors are written in that order:
    // {1,5,0} comes before {2,5,1}.
    for (int f = 0; f < CEditorGrid::kFloors; ++f) {
      for (int x = 0; x < BoardGrid::Columns; ++x) {
        for (int y = 0; y < BoardGrid::Rows; ++y) {
          const CEditorTile* tile = Grid->GetTile(x, y, f);
          // Only tiles whose preview flag equals the argument are kept, so Cells(true) and
          // Cells(false) never share a tile.
          if (tile && tile->IsPreview() == previews) cells.push_back({x, y, f});
        }
      }
    }
    return cells;
  }

  CEditorGrid* Grid = nullptr;
};

TEST_F(EditorGridTest, ClicksPlaceOnTheFloorTheCursorRestsOn) {
  ClickAt(4, 4);
  ASSERT_NE(Grid->GetTile(4, 4, 0), nullptr);
  // Half a tile to the right the cursor rests on the tile below.
  MoveTo(5, 4);
  EXPECT_EQ(Grid->GetCursor()->GetCell(), (BoardCell{5, 4, 1}));
  EXPECT_FALSE(Grid->GetCursor()->IsInvalid());
  ClickAt(5, 4);
  ASSERT_NE(Grid->GetTile(5, 4, 1), nullptr);
  EXPECT_EQ(Grid->GetTileCount(), 2);
  // Placing on a new floor raises the used floors, and the shown floors follow it to 2.
  EXPECT_EQ(Grid->GetUsedFloors(), 2);
  EXPECT_EQ(Grid->GetShownFloors(), 2);
  // The tile below is covered and dimmed; the one on top is free.
  EXPECT_TRUE(Grid->GetTile(4, 4, 0)->IsDarker());
  EXPECT_FALSE(Grid->GetTile(5, 4, 1)->IsDarker());
}

TEST_F(EditorGridTest, HiddenFloorsTakeNoTilesAndTheTopShownFloorIsUncovered) {
  // Three clicks at one spot stack tiles on floors 0, 1 and 2.
  for (int i = 0; i < 3; ++i) ClickAt(4, 4);
  ASSERT_EQ(Grid->GetUsedFloors(), 3);
  Key(CEditorGrid::kPageDownKey);
  EXPECT_EQ(Grid->GetShownFloors(), 2);
  EXPECT_FALSE(Grid->GetFloorLayer(2)->IsVisible());
  EXPECT_TRUE(Grid->GetFloorLayer(1)->IsVisible());
  EXPECT_FALSE(Grid->GetTile(4, 4, 1)->IsDarker()) << "floor 1 shows as uncovered";
  EXPECT_TRUE(Grid->GetTile(4, 4, 0)->IsDarker());
  MoveTo(4, 4);
  // With floor 2 hidden, the cursor still lands on floor 2 and is marked invalid, so the click
  // below places nothing.
  EXPECT_EQ(Grid->GetCursor()->GetCell().Floor, 2);
  EXPECT_TRUE(Grid->GetCursor()->IsInvalid());
  ClickAt(4, 4);
  EXPECT_EQ(Grid->GetTileCount(), 3) << "nothing placed on a hidden floor";
  Key(CEditorGrid::kPageUpKey);
  EXPECT_EQ(Grid->GetShownFloors(), 3);
  MoveTo(4, 4);
  EXPECT_FALSE(Grid->GetCursor()->IsInvalid());
  // Page Down never hides the last floor; Page Up never shows more than are used.
  for (int i = 0; i < 5; ++i) Key(CEditorGrid::kPageDownKey);
  EXPECT_EQ(Grid->GetShownFloors(), 1);
  for (int i = 0; i < 5; ++i) Key(CEditorGrid::kPageUpKey);
  EXPECT_EQ(Grid->GetShownFloors(), 3);
}

TEST_F(EditorGridTest, NothingGoesAboveFloorNineteen) {
  // Twenty-five clicks stack only 20 tiles, floors 0 to 19; the cursor then points at floor 20,
  // which is invalid.
  for (int i = 0; i < 25; ++i) ClickAt(4, 4);
  EXPECT_EQ(Grid->GetTileCount(), 20);
  EXPECT_NE(Grid->GetTile(4, 4, 19), nullptr);
  MoveTo(4, 4);
  EXPECT_EQ(Grid->GetCursor()->GetCell().Floor, 20);
  EXPECT_TRUE(Grid->GetCursor()->IsInvalid());
}

TEST_F(EditorGridTest, LeftDragPaintsARowAndRightDragErasesIt) {
  MoveTo(2, 2);
  Grid->OnMouseDown(Point(2, 2), 0);
  // A tile is two cells wide, so crossing columns 3 to 9 with the button held paints only 2, 4, 6
  // and 8; each odd column would overlap the tile just painted.
  for (int x = 3; x <= 9; ++x) MoveTo(x, 2);
  Grid->OnMouseUp(Point(9, 2), 0);
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{2, 2, 0}, {4, 2, 0}, {6, 2, 0}, {8, 2, 0}}));
  EXPECT_TRUE(Grid->GetTile(4, 2, 0)->IsDarker()) << "blocked on both sides";

  MoveTo(2, 2);
  // Button 2 erases, and the press alone already takes out the tile under the cursor.
  Grid->OnMouseDown(Point(2, 2), 2);
  EXPECT_EQ(Grid->GetTile(2, 2, 0), nullptr);
  for (int x = 3; x <= 6; ++x) MoveTo(x, 2);
  Grid->OnMouseUp(Point(6, 2), 2);
  // Dragging over columns 3 to 6 erases the tiles at 4 and 6; the one at 8 is never reached.
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{8, 2, 0}}));
  EXPECT_FALSE(Grid->GetCursor()->IsInvalid());
}

TEST_F(EditorGridTest, LinePreviewsFillTheGapFromTheLastPlacedTile) {
  struct Case {
    const char* name;
    int x, y;
    std::vector<BoardCell> previews;
  } cases[] = {
      {"straight", 10, 2, {{4, 2, 0}, {6, 2, 0}, {8, 2, 0}}},
      {"straight, odd distance", 11, 2, {{4, 2, 0}, {6, 2, 0}, {8, 2, 0}}},
      {"upwards", 2, 9, {{2, 4, 0}, {2, 6, 0}}},
      {"diagonal", 8, 8, {{4, 4, 0}, {6, 6, 0}}},
      {"two to one", 8, 5, {{4, 3, 0}, {6, 4, 0}}},
      {"three to one", 8, 4, {}},
  };
  // The placed tile at 2,2 is the line's start in every case. Two to one, to 8,5: dx 6 and dy 3
  // give previews at 4,3 and 6,4. To 8,4, a three to one slope, no preview appears.
  ClickAt(2, 2);
  for (const Case& c : cases) {
    MoveTo(c.x, c.y);
    Grid->OnKeyDown(CEditorGrid::kShiftKey);
    EXPECT_EQ(Cells(true), c.previews) << c.name;
    // A held Shift repeats its key-down: the preview stays as it is.
    Grid->OnKeyDown(CEditorGrid::kShiftKey);
    EXPECT_EQ(Cells(true), c.previews) << c.name;
    Grid->OnKeyUp(CEditorGrid::kShiftKey);
    EXPECT_TRUE(Cells(true).empty()) << c.name;
    // Previews are never counted as tiles, and releasing Shift removes them.
    EXPECT_EQ(Grid->GetTileCount(), 1) << c.name;
  }

  // A click with Shift held makes the preview real and places the cursor's tile.
  MoveTo(10, 2);
  Grid->OnKeyDown(CEditorGrid::kShiftKey);
  Grid->OnMouseDown(Point(10, 2), 0);
  Grid->OnMouseUp(Point(10, 2), 0);
  Grid->OnKeyUp(CEditorGrid::kShiftKey);
  EXPECT_TRUE(Cells(true).empty());
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{2, 2, 0}, {4, 2, 0}, {6, 2, 0}, {8, 2, 0}, {10, 2, 0}}));
  // The cursor's tile becomes the last placed tile, so the next line would start from 10,2.
  EXPECT_EQ(Grid->GetLastPlaced(), Grid->GetTile(10, 2, 0));
}

TEST_F(EditorGridTest, ShiftingMovesEveryTileUnlessOneTouchesThatEdge) {
  // Arguments are x, y, floor, type, suit and the preview flag.
  Grid->PlaceTile(0, 4, 0, TileType_Ordinary, 0, false);
  CEditorTile* top = Grid->PlaceTile(1, 4, 1, TileType_Gold, 0, false);
  // The tile at column 0 blocks a left shift, so the whole shift is refused and no tile moves.
  Key(CEditorGrid::kLeftKey);
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{0, 4, 0}, {1, 4, 1}})) << "refused at the left edge";
  Key(CEditorGrid::kRightKey);
  Key(CEditorGrid::kDownKey);
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{1, 5, 0}, {2, 5, 1}}));
  // The same tile object is moved, so the last-placed pointer still holds it, and its position is
  // recomputed from its new cell.
  EXPECT_EQ(Grid->GetLastPlaced(), top);
  EXPECT_EQ(top->GetCell(), (BoardCell{2, 5, 1}));
  EXPECT_EQ(top->GetPosition(), CEditorGrid::CellToLocal(2, 5));
  // Each press moves every tile up by one row until row 0 is reached; further presses are refused.
  for (int i = 0; i < 5; ++i) Key(CEditorGrid::kUpKey);
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{1, 0, 0}, {2, 0, 1}})) << "stops at the top edge";
}

TEST_F(EditorGridTest, RemovingTheTopTilesLowersTheFloorCounts) {
  Grid->PlaceTile(4, 4, 0, TileType_Ordinary, 0, false);
  Grid->PlaceTile(4, 4, 1, TileType_Ordinary, 0, false);
  Grid->PlaceTile(4, 4, 2, TileType_Gold, 0, false);
  EXPECT_EQ(Grid->GetGoldCount(), 1);
  // Floor 2 still holds a tile, so the used floors stay at 3 even with floor 1 empty.
  Grid->RemoveTile(4, 4, 1);
  EXPECT_EQ(Grid->GetUsedFloors(), 3) << "a lower floor leaves the counts";
  // With the top tile gone the count drops past the empty floor 1, down to the highest floor still
  // holding a tile.
  Grid->RemoveTile(4, 4, 2);
  EXPECT_EQ(Grid->GetUsedFloors(), 1);
  EXPECT_EQ(Grid->GetShownFloors(), 1);
  EXPECT_EQ(Grid->GetGoldCount(), 0);
  Grid->RemoveTile(4, 4, 0);
  EXPECT_EQ(Grid->GetUsedFloors(), 0);
  EXPECT_EQ(Grid->GetShownFloors(), 0);
  EXPECT_EQ(Grid->GetTileCount(), 0);
}

// CheckPairs returns true when some suit cannot pair and writes which one to stderr. Suits above
// 43 pair only with a partner three apart, so two 46s do not pair; suit 0 and three 43s raise
// nothing; and in {39,12,5,5} suit 12 is the one named.
TEST_F(EditorGridTest, PairCheckReportsTheFirstSuitThatCannotPair) {
  struct Case {
    std::vector<int> suits;
    const char* error;  // null: every suit pairs
  } cases[] = {
      {{35, 37}, nullptr},
      {{39, 40, 41}, "one of flower haven't pair"},
      {{35, 39, 40}, "one of season haven't pair"},
      {{44}, "tile with suit 44 haven't pair"},
      {{44, 47, 46, 46}, "tile with suit 46 haven't pair"},
      {{43, 43, 43}, nullptr},
      {{0, 0, 0}, nullptr},
      {{39, 12, 5, 5}, "tile with suit 12 haven't pair"},
  };
  for (const Case& c : cases) {
    Grid->Clear();
    for (size_t i = 0; i < c.suits.size(); ++i) {
      // Tiles stand two columns apart on row 0, so none overlaps another.
      Grid->PlaceTile(2 * static_cast<int>(i), 0, 0, TileType_Ordinary, c.suits[i], false);
    }
    testing::internal::CaptureStderr();
    const bool problem = Grid->CheckPairs();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(problem, c.error != nullptr) << c.suits.size();
    if (c.error) {
      EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    }
  }
}

TEST_F(EditorGridTest, SaveAndLoadGoThroughTheGameLevelFile) {
  Grid->PlaceTile(2, 2, 0, TileType_Gold, 0, false);
  Grid->PlaceTile(4, 2, 0, TileType_Alternate, 12, false);
  Grid->PlaceTile(3, 2, 1, TileType_Gold, 44, false);
  Grid->PlaceTile(8, 2, 0, TileType_Ordinary, 47, true);  // a preview is never saved
  // Pack and level -1 save to temp.xml; the file must equal the game's formatter applied to
  // ToLevel with the same arguments, so the save goes through the game's own writer.
  ASSERT_TRUE(Grid->SaveLevel(-1, -1, 250, 12, 16));
  const std::string written = ReadText(View.Path() + "xml/levels/temp.xml");
  EXPECT_EQ(written, FormatMahjongLevel(Grid->ToLevel(-1, -1, 250, 12, 16)));
  EXPECT_EQ(written.find("x=\"8\""), std::string::npos);

  auto* other = ZEP::veldra::ui::CreateWidget<CEditorGrid>();
  Made.push_back(other);
  // A second grid reads the file back; distance and step task come from the third and fifth
  // arguments, and formatting it again gives the same text.
  const MahjongLevel read = other->LoadLevel(-1, -1);
  EXPECT_EQ(read.Distance, 250);
  EXPECT_EQ(read.MaxStepTask, 16);
  EXPECT_EQ(FormatMahjongLevel(other->ToLevel(-1, -1, 250, 12, 16)), written);
  EXPECT_EQ(other->GetTileCount(), 3);
  EXPECT_EQ(other->GetGoldCount(), 2);
  EXPECT_EQ(other->GetUsedFloors(), 2);
}

TEST_F(EditorGridTest, LoadSkipsTilesOverlappingAnotherOfTheirFloor) {
  // The tile at 3,3 lies within one cell of the one at 2,2 on floor 0; the one read first is kept
  // and the other is reported as overlapping. The tile at x 40 is not kept either.
  View.WriteTempLevel(
      "<tiles distance=\"900\">"
      "<object x=\"2\" y=\"2\" floor=\"0\" type=\"3\"/>"
      "<object x=\"3\" y=\"3\" floor=\"0\" type=\"3\"/>"
      "<object x=\"40\" y=\"3\" floor=\"0\" type=\"1\"/>"
      "<object x=\"4\" y=\"2\" floor=\"0\" type=\"3\"/>"
      "</tiles>");
  testing::internal::CaptureStderr();
  Grid->LoadLevel(-1, -1);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("overlaps"), std::string::npos) << errors;
  EXPECT_EQ(Cells(false), (std::vector<BoardCell>{{2, 2, 0}, {4, 2, 0}}));
  EXPECT_EQ(Grid->GetTileCount(), 2);
  EXPECT_EQ(Grid->GetGoldCount(), 2);
}

TEST_F(EditorGridTest, AFailedSaveIsReportedAndLeavesNoFile) {
  Grid->PlaceTile(2, 2, 0, TileType_Gold, 0, false);
  // A pack folder that is a file cannot be made: the save fails.
  const std::filesystem::path blocker = View.Path() + "xml/levels/77";
  WriteText(blocker, "not a folder");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Grid->SaveLevel(77, 1, 0, 0, 0));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Can't write level file"), std::string::npos);
  // A new pack folder is made.
  ASSERT_TRUE(Grid->SaveLevel(78, 3, 0, 0, 0));
  const std::string saved = View.Path() + "xml/levels/78/3.xml";
  EXPECT_TRUE(std::filesystem::exists(saved));
  // Saves go through a .tmp file beside the level, which must be gone after a save that succeeds.
  EXPECT_FALSE(std::filesystem::exists(saved + ".tmp"));

  // A save that cannot be written leaves the level it would have replaced as it was.
  const std::string before = ReadText(saved);
  Grid->PlaceTile(4, 2, 0, TileType_Gold, 0, false);
  // A folder at the .tmp path blocks the write; the line reading saved back checks that the old
  // level is left as it was.
  std::filesystem::create_directories(saved + ".tmp");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Grid->SaveLevel(78, 3, 0, 0, 0));
  // Nothing outside the level files is written.
  EXPECT_FALSE(SaveMahjongLevel("xml/config.xml", Grid->ToLevel(0, 0, 0, 0, 0)));
  EXPECT_FALSE(SaveMahjongLevel("xml/levels/../config.xml", Grid->ToLevel(0, 0, 0, 0, 0)));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(ReadText(saved), before);
}

}  // namespace
}  // namespace zeptest
