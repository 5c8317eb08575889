// The level editor scene: its keys and checks, the saves of F3, F5, F6 and of the toolbar with
// their questions, a failed save, the pickers, the way in from a level and the way back to play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LevelFlowRig.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "mahjong/LevelFile.h"
#include "mahjong/editor/ChooseMarkWindow.h"
#include "mahjong/editor/ChooseTileWindow.h"
#include "mahjong/editor/EditorGrid.h"
#include "mahjong/editor/EditorPanel.h"
#include "mahjong/editor/EditorTile.h"
#include "mahjong/editor/SceneMahjongEditor.h"
#include "mahjong/TestLevelWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/SceneFactories.h"

namespace zeptest {
namespace {

using ZEP::veldra::ui::CTextWidget;

// Runs each test against a live editor scene that the manager has made current, and keeps its grid
// and toolbar panel at hand; the helpers press keys, read the confirm window, answer it, read
// saved files and release the mouse on a picker.
class EditorSceneTest : public LevelFlowRig<SceneMahjongTest> {
 protected:
  void SetUp() override {
    LevelFlowRig<SceneMahjongTest>::SetUp();
    if (HasFatalFailure()) return;
    // The factory's widget is cast to the editor type, so any other scene from it fails the
    // assertion below instead of being used.
    Editor = dynamic_cast<CSceneMahjongEditor*>(CreateSceneMahjongEditor());
    ASSERT_NE(Editor, nullptr);
    Manager->SetScene(Editor);
    // One end of frame after setting the scene lets the manager settle before any key or click is
    // sent.
    Manager->EndFrame();
    Grid = Editor->GetGrid();
    Panel = Editor->GetPanel();
  }

  // Two gold tiles side by side.
  void DrawPair() {
    // Gold tiles two columns apart on floor 0, so their count is even and they share suit 0; such
    // a layout passes every check that the level keys make.
    Grid->PlaceTile(2, 2, 0, TileType_Gold, 0, false);
    Grid->PlaceTile(4, 2, 0, TileType_Gold, 0, false);
  }
  // The manager gets only the key's release; the end of frame lets the resulting work, such as a
  // dialog or a change of scene, settle before the test looks.
  void Key(int key) {
    Manager->OnKeyUp(key);
    Manager->EndFrame();
  }
  CConfirmWindow* Dialog() { return GetConfirmWindow(); }
  bool DialogShows(const std::wstring& text) {
    CConfirmWindow* dialog = Dialog();
    // Any missing piece gives false rather than a crash: no window, a hidden one, or one hung
    // under another scene than the current one.
    if (!dialog || !dialog->IsShown() || dialog->GetParent() != Manager->GetCurrentScene()) return false;
    auto* label = dynamic_cast<CTextWidget*>(dialog->GetChildByTag(CConfirmWindow::kTextLabel));
    // The label must show exactly the given text, so a different question with the same window
    // counts as not shown.
    return label && label->GetShownText() == text;
  }
  // Answers the dialog with one of its buttons and lets it close.
  void Answer(int tag) {
    // Ends the frame before the click as well as running frames after it, so the dialog is fully
    // set up when its button is pressed.
    Manager->EndFrame();
    ClickButton(Dialog(), tag);
    RunFrames(1.0f);
  }
  std::string Saved(const std::string& path) const {
    const std::string full = View.Path() + path;
    // A missing file reads as an empty string, so an expected "" means nothing was written there.
    return std::filesystem::exists(full) ? ReadText(full) : std::string();
  }
  // The picker's release at a cell (column from 1, row from 0) of its picture, or beside it.
  void ReleaseOn(CChoosePictureWindow* picker, float x, float y) {
    picker->Show();
    // The picture's transform is updated first so that its world quad, the origin of the offsets,
    // matches where the picker now stands.
    picker->GetPicture()->UpdateTransform();
    const ZEP::Vector point = picker->GetPicture()->GetWorldQuad()[0] + ZEP::Vector(x, y, 0.0f);
    // Press and release hit the same point through the root, as a real click would, and the end of
    // frame lets the picker act on it.
    Manager->GetRoot()->OnMouseDown(point, 0);
    Manager->GetRoot()->OnMouseUp(point, 0);
    Manager->EndFrame();
  }

  CSceneMahjongEditor* Editor = nullptr;
  CEditorGrid* Grid = nullptr;
  CEditorPanel* Panel = nullptr;
};

// Each case names X, Y, floor, type and suit per tile; type 1 is ordinary and 3 gold, as the key
// cases further on show. The third case has three tiles, the fourth one gold tile, the fifth two
// gold tiles of suits 5 and 6.
TEST_F(EditorSceneTest, LevelKeysCheckTheGridFirstAndSaveNothingWhenItFails) {
  struct Case {
    std::vector<LevelObject> tiles;
    const wchar_t* message;
  } cases[] = {
      {{}, L"No tiles on grid."},
      {{{2, 2, 0, 1, 0}, {4, 2, 0, 1, 0}}, L"No gold tiles on grid."},
      {{{2, 2, 0, 3, 0}, {4, 2, 0, 3, 0}, {6, 2, 0, 1, 0}}, L"Tiles count must be multiply 2!"},
      {{{2, 2, 0, 3, 0}, {4, 2, 0, 1, 0}}, L"Gold tiles count must be multiply 2!"},
      {{{2, 2, 0, 3, 5}, {4, 2, 0, 3, 6}}, L"Some tiles haven't pair!"},
  };
  // The failed checks write to stderr, which is captured only to keep the test output quiet.
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    for (int key : {CSceneMahjongEditor::kPlayKey, CSceneMahjongEditor::kBuildKey, CSceneMahjongEditor::kTestKey}) {
      // The grid is cleared for every key so each case is checked against exactly its own tiles.
      Grid->Clear();
      for (const LevelObject& o : c.tiles) Grid->PlaceTile(o.X, o.Y, o.Floor, o.Type, o.Suit, false);
      Key(key);
      EXPECT_TRUE(DialogShows(c.message)) << key;
      EXPECT_EQ(Saved("xml/levels/temp.xml"), "") << key;
      // Closing the dialog here keeps the next key's dialog from being confused with this one.
      Answer(CConfirmWindow::kOkButton);
    }
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(EditorSceneTest, TestKeySavesTheScratchLevelWithoutStepTasksAndOpensTheTester) {
  DrawPair();
  // A line preview left on the grid by a held Shift is not saved.
  Grid->PlaceTile(8, 2, 0, TileType_Ordinary, 0, true);
  Key(CSceneMahjongEditor::kTestKey);
  const MahjongLevel saved = ReadMahjongLevel("xml/levels/temp.xml");
  EXPECT_EQ(saved.Objects.size(), 2u);
  // The test key writes -1 for both step tasks, unlike the toolbar save, which writes 0 for empty
  // fields.
  EXPECT_EQ(saved.MinStepTask, -1);
  EXPECT_EQ(saved.MaxStepTask, -1);
  EXPECT_EQ(Grid->GetTileCount(), 2);
  CTestLevelWindow* tester = GetTestLevelWindow();
  EXPECT_EQ(tester->GetParent(), Editor);
  EXPECT_TRUE(tester->IsShown());
  EXPECT_EQ(tester->GetPack(), -1);
  EXPECT_EQ(tester->GetLevel(), -1);
  // The frame loop's batch keys are off while the editor runs: its F5 and F6 leave the limit.
  App->SetBatchLimit(3);
  // 0x74 and 0x75 are the key codes of F5 and F6.
  App->OnKeyUp(0x74);
  App->OnKeyUp(0x75);
  EXPECT_EQ(App->GetBatchLimit(), 3);
}

TEST_F(EditorSceneTest, AFailedSaveIsShownAndNothingIsTestedOrPlayed) {
  DrawPair();
  // A plain file stands where pack 77's folder would be made, so writing the level inside it
  // fails.
  WriteText(View.Path() + "xml/levels/77", "not a folder");
  Panel->SetFieldText(CEditorPanel::kPackField, L"77");
  Panel->SetFieldText(CEditorPanel::kLevelField, L"1");
  testing::internal::CaptureStderr();
  Key(CSceneMahjongEditor::kTestKey);
  EXPECT_TRUE(DialogShows(L"Can't write the level file!"));
  // The tester is never attached to a scene when the save fails.
  EXPECT_EQ(GetTestLevelWindow()->GetParent(), nullptr);
  Answer(CConfirmWindow::kOkButton);
  Key(CSceneMahjongEditor::kPlayKey);
  // The play key fails at the save too, before it would ask about relax mode.
  EXPECT_TRUE(DialogShows(L"Can't write the level file!")) << "no relax question";
  testing::internal::GetCapturedStderr();
}

TEST_F(EditorSceneTest, ToolbarSaveNeedsPackAndLevelAndAsksBeforeReplacing) {
  DrawPair();
  // Both pack and level fields are still empty here.
  Editor->OnToolbarButton(CEditorPanel::kSaveButton);
  EXPECT_TRUE(DialogShows(L"No input in pack or level."));
  Answer(CConfirmWindow::kOkButton);

  // An existing level: the question, answered no, leaves it as it is. (The view's own pack, so
  // that no shipped level is ever at stake.)
  std::filesystem::create_directories(View.Path() + "xml/levels/77");
  WriteText(View.Path() + "xml/levels/77/3.xml", "<tiles/>");
  Panel->SetFieldText(CEditorPanel::kPackField, L"77");
  Panel->SetFieldText(CEditorPanel::kLevelField, L"3");
  Editor->OnToolbarButton(CEditorPanel::kSaveButton);
  EXPECT_TRUE(DialogShows(L"Level 3 in pack 77 already exist. Rewrite it ?"));
  Answer(CConfirmWindow::kNoButton);
  EXPECT_EQ(Saved("xml/levels/77/3.xml"), "<tiles/>");

  // A new pack folder is made; empty step fields are written as 0.
  Panel->SetFieldText(CEditorPanel::kPackField, L"78");
  Panel->SetFieldText(CEditorPanel::kLevelField, L"4");
  Panel->SetFieldText(CEditorPanel::kDistanceField, L"750");
  // The field clamps 750 to 500 as soon as the text is set, before anything is saved.
  EXPECT_EQ(Panel->GetField(CEditorPanel::kDistanceField)->GetText(), L"500");
  Editor->OnToolbarButton(CEditorPanel::kSaveButton);
  const MahjongLevel saved = ReadMahjongLevel("xml/levels/78/4.xml");
  EXPECT_EQ(saved.Objects.size(), 2u);
  EXPECT_EQ(saved.Distance, 500);
  EXPECT_EQ(saved.MinStepTask, 0);
  EXPECT_EQ(saved.Pack, 78);

  // Saving again asks; yes replaces it with what the fields say then.
  Grid->PlaceTile(2, 6, 0, TileType_Ordinary, 0, false);
  // Two ordinary tiles of suit 0 keep the layout valid while making the count four, which the
  // replaced file must then show.
  Grid->PlaceTile(4, 6, 0, TileType_Ordinary, 0, false);
  Editor->OnToolbarButton(CEditorPanel::kSaveButton);
  EXPECT_TRUE(DialogShows(L"Level 4 in pack 78 already exist. Rewrite it ?"));
  Answer(CConfirmWindow::kYesButton);
  EXPECT_EQ(ReadMahjongLevel("xml/levels/78/4.xml").Objects.size(), 4u);

  // Load asks before replacing the grid's tiles; the loaded distance stays within 0-500.
  WriteText(View.Path() + "xml/levels/78/5.xml", "<tiles distance=\"900\"><object x=\"0\" y=\"0\" type=\"3\"/></tiles>");
  Panel->SetFieldText(CEditorPanel::kLevelField, L"5");
  Editor->OnToolbarButton(CEditorPanel::kLoadButton);
  EXPECT_TRUE(DialogShows(L"Current progress will be lost!"));
  Answer(CConfirmWindow::kYesButton);
  EXPECT_EQ(Grid->GetTileCount(), 1);
  EXPECT_EQ(Panel->GetDistance(), 500);

  Editor->OnToolbarButton(CEditorPanel::kClearButton);
  EXPECT_TRUE(DialogShows(L"Are you sure to want clear grid?"));
  Answer(CConfirmWindow::kYesButton);
  EXPECT_EQ(Grid->GetTileCount(), 0);
  EXPECT_EQ(Panel->GetShownTileCount(), 0);
}

TEST_F(EditorSceneTest, ALevelWithoutStepTasksShowsMinusOneInItsStepFields) {
  std::filesystem::create_directories(View.Path() + "xml/levels/78");
  WriteText(View.Path() + "xml/levels/78/1.xml",
            "<tiles distance=\"40\" min_step_task=\"12\" max_step_task=\"15\"><object x=\"0\" y=\"0\" type=\"3\"/></tiles>");
  WriteText(View.Path() + "xml/levels/78/2.xml", "<tiles distance=\"40\"><object x=\"0\" y=\"0\" type=\"3\"/></tiles>");
  auto stepFields = [&] {
    return Panel->GetField(CEditorPanel::kMinStepField)->GetText() + L" " +
           Panel->GetField(CEditorPanel::kMaxStepField)->GetText();
  };
  Panel->SetFieldText(CEditorPanel::kPackField, L"78");
  Panel->SetFieldText(CEditorPanel::kLevelField, L"1");
  // The grid is empty here, so this load asks no question; the second load, over a loaded tile,
  // must be answered first.
  Editor->OnToolbarButton(CEditorPanel::kLoadButton);
  ASSERT_EQ(Grid->GetTileCount(), 1);
  EXPECT_EQ(stepFields(), L"12 15");

  // The level without step tasks replaces the tasks shown, not only the tiles.
  Panel->SetFieldText(CEditorPanel::kLevelField, L"2");
  Editor->OnToolbarButton(CEditorPanel::kLoadButton);
  Answer(CConfirmWindow::kYesButton);
  EXPECT_EQ(Grid->GetTileCount(), 1);
  // Step tasks missing from the file show as -1 in both fields and in the panel's values.
  EXPECT_EQ(stepFields(), L"-1 -1");
  EXPECT_EQ(Panel->GetMinStepTask(), -1);
  EXPECT_EQ(Panel->GetMaxStepTask(), -1);

  // So does the level the editor opens on from play.
  SetConfig("cheats", "bool", "true");
  View.WriteTempLevel("<tiles><object x=\"2\" y=\"2\" type=\"3\"/><object x=\"4\" y=\"2\" type=\"3\"/></tiles>");
  ASSERT_NE(Start(-1, -1), nullptr);
  Key(0x72);
  auto* opened = dynamic_cast<CSceneMahjongEditor*>(Manager->GetCurrentScene());
  ASSERT_NE(opened, nullptr);
  // The new editor has its own panel, and the stepFields lambda reads this member, so it must be
  // repointed.
  Panel = opened->GetPanel();
  EXPECT_EQ(opened->GetGrid()->GetTileCount(), 2);
  EXPECT_EQ(stepFields(), L"-1 -1");
}

TEST_F(EditorSceneTest, PickersAndKeysSetTheCursorAndThePreview) {
  CEditorTile* cursor = Grid->GetCursor();
  CEditorTile* preview = Panel->GetPreviewTile();
  // A click on the preview tile opens the tile picker, one on the mark area the mark picker.
  ClickThroughRoot(preview);
  EXPECT_TRUE(Editor->GetTilePicker()->IsShown());
  EXPECT_FALSE(Editor->GetMarkPicker()->IsShown());
  // The click lands in the screen's middle, beside the picture, which closes the picker without a
  // choice.
  ClickThroughRoot(Editor->GetTilePicker());  // the middle of the screen lies beside the picture
  EXPECT_FALSE(Editor->GetTilePicker()->IsShown());
  Manager->EndFrame();
  ClickThroughRoot(Panel->GetChildByTag(CEditorPanel::kMarkArea));
  EXPECT_TRUE(Editor->GetMarkPicker()->IsShown());
  ClickThroughRoot(Editor->GetMarkPicker());
  EXPECT_FALSE(Editor->GetMarkPicker()->IsShown());
  Manager->EndFrame();

  // Cells are 51 wide and 70 high; the +10 puts the point inside the cell, here the third cell of
  // the second row, which sets suit 12.
  ReleaseOn(Editor->GetTilePicker(), 2 * 51 + 10, 1 * 70 + 10);  // row 2, cell 3
  EXPECT_EQ(cursor->GetSuit(), 12);
  EXPECT_EQ(preview->GetSuit(), 12);
  EXPECT_FALSE(Editor->GetTilePicker()->IsShown());
  ReleaseOn(Editor->GetTilePicker(), 8 * 51 + 10, 4 * 70 + 10);  // row 5, cell 9
  EXPECT_EQ(cursor->GetType(), TileType_Gold);
  // Going back to an ordinary tile keeps the suit chosen before.
  ReleaseOn(Editor->GetTilePicker(), 6 * 51 + 10, 4 * 70 + 10);  // row 5, cell 7
  EXPECT_EQ(cursor->GetType(), TileType_Ordinary);
  EXPECT_EQ(cursor->GetSuit(), 12);
  // A release left of the tile picture resets the suit to 0, while beside the mark picture,
  // further on, nothing changes.
  ReleaseOn(Editor->GetTilePicker(), -20, 10);
  EXPECT_EQ(cursor->GetSuit(), 0);

  ReleaseOn(Editor->GetMarkPicker(), 10, 80);  // row 2, cell 1
  EXPECT_EQ(cursor->GetSuit(), 47);
  EXPECT_EQ(preview->GetSuit(), 47);
  ReleaseOn(Editor->GetMarkPicker(), 200, 10);
  EXPECT_EQ(cursor->GetSuit(), 47) << "beside the mark picture nothing changes";

  struct KeyCase {
    int key;
    int type;
  } keys[] = {{CSceneMahjongEditor::kGoldKey, 3}, {CSceneMahjongEditor::kAlternateKey, 2}, {CSceneMahjongEditor::kOrdinaryKey, 1}};
  for (const KeyCase& k : keys) {
    Key(k.key);
    EXPECT_EQ(cursor->GetType(), k.type);
    EXPECT_EQ(preview->GetType(), k.type);
  }
  Key(CSceneMahjongEditor::kNoSuitKey);
  EXPECT_EQ(cursor->GetSuit(), 0);
}

TEST_F(EditorSceneTest, ArrowsMoveTheCaretOfAFieldBeingEditedNotTheLayout) {
  CEditorTile* tile = Grid->PlaceTile(2, 2, 0, TileType_Ordinary, 0, false);
  // While the pack field has focus, the right arrow goes to its caret and the tile stays at column
  // 2; without focus it moves the tile one column.
  Panel->GetField(CEditorPanel::kPackField)->SetFocused(true);
  Key(CEditorGrid::kRightKey);
  EXPECT_EQ(tile->GetCell(), (BoardCell{2, 2, 0}));
  Panel->GetField(CEditorPanel::kPackField)->SetFocused(false);
  Key(CEditorGrid::kRightKey);
  EXPECT_EQ(tile->GetCell(), (BoardCell{3, 2, 0}));
}

TEST_F(EditorSceneTest, FromALevelIntoTheEditorAndBackToPlay) {
  SetConfig("cheats", "bool", "true");
  View.WriteTempLevel("<tiles distance=\"120\"><object x=\"2\" y=\"2\" type=\"3\"/><object x=\"4\" y=\"2\" type=\"3\"/></tiles>");
  CSceneMahjong* level = Start(-1, -1);
  ASSERT_NE(level, nullptr);
  // F3 from the level opens the editor with the level's two tiles and its distance of 120, and
  // turns the batch keys off.
  Key(0x72);
  auto* editor = dynamic_cast<CSceneMahjongEditor*>(Manager->GetCurrentScene());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetGrid()->GetTileCount(), 2);
  EXPECT_EQ(editor->GetPanel()->GetDistance(), 120);
  EXPECT_FALSE(App->AreBatchKeysEnabled());

  editor->GetGrid()->PlaceTile(2, 6, 0, TileType_Ordinary, 0, false);
  editor->GetGrid()->PlaceTile(4, 6, 0, TileType_Ordinary, 0, false);
  Key(CSceneMahjongEditor::kPlayKey);
  EXPECT_TRUE(DialogShows(L"Do you want play with relax mode?"));
  // Answering no starts normal play on the four tiles the editor saved.
  Answer(CConfirmWindow::kNoButton);
  auto* played = dynamic_cast<CSceneMahjong*>(Manager->GetCurrentScene());
  ASSERT_NE(played, nullptr);
  EXPECT_FALSE(played->IsRelaxed());
  EXPECT_EQ(played->GetTiles().size(), 4u);
  EXPECT_TRUE(App->AreBatchKeysEnabled()) << "back on once the editor is gone";
  App->SetBatchLimit(3);
  App->OnKeyUp(0x74);
  // With the editor gone F5 works again and changes the limit from 3 to -1.
  EXPECT_EQ(App->GetBatchLimit(), -1);
}

}  // namespace
}  // namespace zeptest
