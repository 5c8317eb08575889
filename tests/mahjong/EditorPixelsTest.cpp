// The level editor drawn for real: the toolbar, the grid's felt, a drawn layout with its
// shading, and the cursor tile.
#include <gtest/gtest.h>

#include "ZEP/Font.h"
#include "mahjong/SceneMahjongPixelRig.h"
#include "mahjong/editor/EditorGrid.h"
#include "mahjong/editor/EditorPanel.h"
#include "mahjong/editor/EditorTile.h"
#include "mahjong/editor/SceneMahjongEditor.h"
#include "mahjong/editor/ChooseTileWindow.h"
#include "mahjong/TestLevelWindow.h"
#include "ZEP/ui/InputTextWidget.h"
#include "shell/SceneFactories.h"
#include "support/QuadBounds.h"

namespace zeptest {
namespace {

class EditorPixelsTest : public SceneMahjongPixelsTest {
 protected:
  void SetUp() override {
    SceneMahjongPixelsTest::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_TRUE(ZEP::LoadFonts(App->FontsFile));
  }
  void TearDown() override {
    SceneMahjongPixelsTest::TearDown();
    if (App != nullptr) ZEP::ClearFonts(App->Fonts);
  }
};

TEST_F(EditorPixelsTest, TheEditorShowsItsToolbarGridLayoutAndCursor) {
  auto* editor = dynamic_cast<CSceneMahjongEditor*>(CreateSceneMahjongEditor());
  ASSERT_NE(editor, nullptr);
  Made.push_back(editor);
  editor->UpdateTransform();
  CEditorGrid* grid = editor->GetGrid();
  // A row of six on floor 0 with two on floor 1 over its middle, gold on top.
  for (int x = 6; x <= 16; x += 2) grid->PlaceTile(x, 8, 0, TileType_Ordinary, 0, false);
  grid->PlaceTile(9, 8, 1, TileType_Gold, 0, false);
  grid->PlaceTile(11, 8, 1, TileType_Gold, 0, false);
  grid->RefreshShading();
  const ZEP::Vector corner = grid->GetWorldQuad()[0];
  grid->OnMouseMove(corner + CEditorGrid::CellToLocal(20, 4));
  // The shading fades in.
  for (int i = 0; i < 30; ++i) editor->Update(0.02f);
  Draw(editor);
  SaveFrameShot(Frame, "editor");

  // The felt of an empty spot of the grid is green.
  const uint32_t felt = At(corner + ZEP::Vector(700.0f, 600.0f, 0.0f));
  EXPECT_GT(Green(felt), Red(felt) + 10) << std::hex << felt;
  // An end tile of the row is free and bright; a covered one under the top floor is dimmed.
  const uint32_t free = At(corner + CEditorGrid::CellToLocal(6, 8) + ZEP::Vector(-12.0f, -30.0f, 0.0f));
  const uint32_t covered = At(corner + CEditorGrid::CellToLocal(10, 8) + ZEP::Vector(-12.0f, 30.0f, 0.0f));
  EXPECT_GT(Red(free) + Green(free) + Blue(free), Red(covered) + Green(covered) + Blue(covered) + 60)
      << std::hex << free << " " << covered;
  // The cursor floats over the grid in the preview blue.
  const uint32_t cursor = At(corner + CEditorGrid::CellToLocal(20, 4) + ZEP::Vector(0.0f, -30.0f, 0.0f));
  EXPECT_GT(Blue(cursor), Red(cursor)) << std::hex << cursor;
  // The toolbar stands on the left, apart from the grid: its middle, where it is drawn, is not felt.
  const QuadBounds bar = QuadBounds::Of(editor->GetPanel());
  EXPECT_LT(bar.Right, corner.x + 1.0f) << bar.Describe();
  const uint32_t toolbar = At(bar.PointAt(0.5f, 0.5f));
  EXPECT_NE(toolbar, felt);
}

// Drawn on pixel centres, the editor's toolbar covers the screen's first and last rows and its
// first column, on a window as wide as the game opens and on the design canvas; on the canvas,
// where the grid stands right beside the toolbar, no black column parts them.
TEST_F(EditorPixelsTest, TheToolbarReachesTheScreensEdgesAndMeetsTheGridAtBothWidths) {
  for (const int width : {kGameWindowWidth, kCanvasWidth}) {
    SCOPED_TRACE(width);
    KeepWindowSize(App, width);
    auto* editor = dynamic_cast<CSceneMahjongEditor*>(CreateSceneMahjongEditor());
    ASSERT_NE(editor, nullptr);
    Made.push_back(editor);
    editor->UpdateTransform();
    App->Renderer.BeginFrame();
    editor->Render();
    App->Renderer.Flush(true);
    const std::vector<uint32_t> pixels = ReadBackBuffer(App->Renderer.GetDevice(), width, kCanvasHeight);
    App->Renderer.EndFrame();
    SavePixelsShot(pixels, width, kCanvasHeight, "editor_edges_" + std::to_string(width));
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };

    int black = 0;
    for (int y = 0; y < kCanvasHeight; ++y) black += at(0, y) == 0 ? 1 : 0;
    const int toolbar = static_cast<int>(editor->GetPanel()->GetSize().x);
    for (int x = 0; x < toolbar; ++x) black += (at(x, 0) == 0 ? 1 : 0) + (at(x, kCanvasHeight - 1) == 0 ? 1 : 0);
    EXPECT_EQ(black, 0) << "black pixels along the toolbar's edges of the screen";
    if (width == kCanvasWidth) {
      const int felt = static_cast<int>(editor->GetGrid()->GetWorldQuad()[0].x) + width / 2 + 8;
      for (int x = 0; x < felt; ++x) EXPECT_NE(at(x, kCanvasHeight / 2), 0u) << "column " << x;
    }
  }
}

TEST_F(EditorPixelsTest, TheTesterWindowAndTheTilePickerOverTheEditor) {
  View.CopyTempLevel("pyramid_144.xml");
  auto* editor = dynamic_cast<CSceneMahjongEditor*>(CreateSceneMahjongEditor());
  ASSERT_NE(editor, nullptr);
  Made.push_back(editor);
  editor->UpdateTransform();
  editor->OpenTestWindow(-1, -1);
  CTestLevelWindow* window = GetTestLevelWindow();
  auto* count = dynamic_cast<ZEP::veldra::ui::CInputTextWidget*>(window->GetChildByTag(CTestLevelWindow::kCountField));
  ASSERT_NE(count, nullptr);
  count->SetText(L"40");
  testing::internal::CaptureStderr();
  window->RunTests();
  testing::internal::GetCapturedStderr();
  for (int i = 0; i < 40; ++i) editor->Update(0.02f);
  Draw(editor);
  SaveFrameShot(Frame, "editor_tester");
  // The window's panel, where it is drawn, shows its light body (beside the run button).
  const QuadBounds panel = QuadBounds::Of(window);
  const uint32_t body = At(panel.PointAt(0.2f, 0.8f));
  EXPECT_GT(Red(body), 150) << std::hex << body;

  window->Hide();
  for (int i = 0; i < 40; ++i) editor->Update(0.02f);
  editor->ShowTilePicker();
  Draw(editor);
  SaveFrameShot(Frame, "editor_tile_picker");
  // The picker shows at once: just inside its picture's left edge, where it is drawn, the screen
  // differs from just outside it.
  ASSERT_NE(editor->GetTilePicker()->GetPicture(), nullptr);
  const QuadBounds picker = QuadBounds::Of(editor->GetTilePicker()->GetPicture());
  const float middle = (picker.Top + picker.Bottom) / 2.0f;
  const uint32_t tray = At(ZEP::Vector(picker.Left + 2.0f, middle, 0.0f));
  EXPECT_NE(tray, At(ZEP::Vector(picker.Left - 9.0f, middle, 0.0f))) << std::hex << tray;
}

}  // namespace
}  // namespace zeptest
