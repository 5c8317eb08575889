// A 25 x 25 nonograms board with its clues drawn for real on the offscreen window and read back.
// With ZEP_SHOTS naming a folder, the frames are also written there as PNGs.
#include <gtest/gtest.h>

#include "ZEP/Atlas.h"
#include "nonograms/NonogramsRig.h"
#include "platform/Window.h"
#include "support/PixelRig.h"
#include "support/Skips.h"

namespace zeptest {
namespace {

class NonogramsPixelsTest : public NonogramsTest {
 protected:
  void SetUp() override {
    ZEP_NEED_VIDEO();
    NonogramsTest::SetUp();
    if (HasFatalFailure()) return;
    ZEP::LoadAtlases("atlases");
  }
  void StartRenderer() override {
    SetWindowSize(App, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(StartWindowRenderer(App));
    App->TextureManager->Init();
  }
  static int Red(uint32_t c) { return (c >> 16) & 0xFF; }
  static int Green(uint32_t c) { return (c >> 8) & 0xFF; }
  static int Blue(uint32_t c) { return c & 0xFF; }
};

TEST_F(NonogramsPixelsTest, ABoardOfTwentyFiveByTwentyFiveWithItsClues) {
  if (IsSkipped()) return;
  // A framed diagonal band in two colours.
  std::vector<std::string> rows(25, std::string(25, '.'));
  for (int i = 0; i < 25; ++i) {
    rows[0][i] = rows[24][i] = rows[i][0] = rows[i][24] = 'a';
    for (int d = -1; d <= 1; ++d) {
      if (i + d > 0 && i + d < 24 && i > 0 && i < 24) rows[i][i + d] = 'h';
    }
  }
  CSceneNonograms* scene = SceneWithLevel(WriteLevel("big", LevelText(rows)));
  CNonogramsField* field = scene->GetField();
  ASSERT_EQ(field->GetWidth(), 25);
  // The top row opened, one wrong mark and one right-button mark, the pointer on (12, 12).
  for (int x = 0; x < 25; ++x) Click(field, x, 0, 2);
  Click(field, 5, 2, 0);
  Click(field, 7, 2, 2);
  field->OnMouseMove(CellPoint(field, 12, 12));
  for (int i = 0; i < 30; ++i) field->GetBoard()->Update(0.02f);
  scene->GetCover()->SetVisible(false);
  CanvasFrame frame = DrawCanvasFrame(App->Renderer, [scene] { scene->Render(); });
  SaveFrameShot(frame, "nonograms-25x25");

  // An opened cell shows its palette colour (red), a closed one the board's paper.
  const ZEP::Vector open = CellPoint(field, 3, 0);
  const uint32_t red = frame.At(static_cast<int>(open.x), static_cast<int>(open.y));
  EXPECT_GT(Red(red), 150);
  EXPECT_LT(Green(red), 110);
  const ZEP::Vector closed = CellPoint(field, 3, 20) + ZEP::Vector(4.0f, 4.0f, 0.0f);
  const uint32_t paper = frame.At(static_cast<int>(closed.x), static_cast<int>(closed.y));
  EXPECT_GT(Red(paper), 200);
  EXPECT_GT(Green(paper), 190);
  // Clue numbers stand in the panels: the band's clue 3 is drawn in its blue.
  const ZEP::Vector rowClue = Centre(field->GetNumbers()->GetRowClues()[12][1].Label);
  int tinted = 0;
  for (int dx = -10; dx <= 10; ++dx) {
    for (int dy = -10; dy <= 10; ++dy) {
      const uint32_t c = frame.At(static_cast<int>(rowClue.x) + dx, static_cast<int>(rowClue.y) + dy);
      tinted += Red(c) < 120 && Blue(c) > 150;
    }
  }
  EXPECT_GT(tinted, 5);
}

}  // namespace
}  // namespace zeptest
