/*
 * Parameterised tests of the window-size choice: each desktop case sets the rig's size and
 * density, calls ChooseWindowSize and expects either no size or a given entry of a fixed ladder.
 * Further tests pin down DoesSizeFit's strict margin, its -1 placeholders and the preference for
 * the app's windowed and base sizes.
 */
#include <gtest/gtest.h>

#include "support/WindowTestSupport.h"

using namespace ZEP;

namespace {

struct DesktopCase {
  int Width;
  int Height;
  int Dpi;
  int ExpectedWidth;  // 0 when no framed window fits
  int ExpectedHeight;
};

class WindowSize : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(WindowSize, FirstFittingSizeOfTheLadder) {
  const DesktopCase& c = GetParam();
  auto rig = zeptest::MakeWindowRig(c.Width, c.Height);
  rig->Window->Dpi = c.Dpi;
  // Filled with -7 so that a passing case shows the call wrote all three components, the depth
  // included.
  Vector size(-7, -7, -7);
  bool found = rig->System->ChooseWindowSize(size);
  // The test requires the two queries to agree: no fitting framed size means the system cannot run
  // windowed.
  EXPECT_EQ(rig->System->CanRunWindowed(), found);
  if (c.ExpectedWidth == 0) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(size, Vector(static_cast<float>(c.ExpectedWidth), static_cast<float>(c.ExpectedHeight), 0));
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowSize,
    ::testing::Values(DesktopCase{1920, 1080, 96, 1366, 768},
                      DesktopCase{1440, 900, 96, 1366, 768},
                      // 1416 is not below 1366, and 818 is not below 768.
                      DesktopCase{1366, 768, 96, 1067, 600},
                      DesktopCase{1280, 1024, 96, 1024, 768},
                      DesktopCase{1024, 768, 96, 854, 480},
                      // 854 + 50 is too wide; 800 x 600 needs 850 x 650; 640 x 480 fits.
                      DesktopCase{800, 600, 96, 640, 480},
                      DesktopCase{691, 531, 96, 640, 480},
                      DesktopCase{690, 530, 96, 0, 0},
                      DesktopCase{0, 0, 96, 0, 0},
                      // Sizes are in 96-dpi units: a 200 % desktop of 2732 x 1536 is 1366 x 768.
                      DesktopCase{2732, 1536, 192, 1067, 600},
                      DesktopCase{2880, 1620, 144, 1366, 768},
                      DesktopCase{1366, 768, 192, 0, 0},
                      // An unknown density counts as 96 instead of making the desktop endless.
                      DesktopCase{1366, 768, 0, 1067, 600}));

TEST(WindowSizeFit, MarginIsStrictAndMinusOneMeansTheWindowedSize) {
  // 1417 x 819 leaves 51 px over 1366 x 768, so 1366 fits while 1367 or 769, which leave 50, must
  // not.
  auto rig = zeptest::MakeWindowRig(1417, 819);
  EXPECT_TRUE(rig->System->DoesSizeFit(1366, 768));
  EXPECT_TRUE(rig->System->DoesSizeFit(-1, -1));
  EXPECT_FALSE(rig->System->DoesSizeFit(1367, 768));
  EXPECT_FALSE(rig->System->DoesSizeFit(1366, 769));

  // 1400 + 50 exceeds 1417, so -1 x -1 fails, while 1000 x -1 fits because only the height falls
  // back to 700.
  rig->App->WindowedSize = Vector(1400, 700, 0);
  EXPECT_FALSE(rig->System->DoesSizeFit(-1, -1));
  EXPECT_TRUE(rig->System->DoesSizeFit(1000, -1));
}

TEST(WindowSizeFit, WindowedAndBaseSizesAreTriedBeforeTheFixedOnes) {
  auto rig = zeptest::MakeWindowRig(1000, 1000);
  rig->App->WindowedSize = Vector(900, 900, 0);
  rig->App->BaseSize = Vector(700, 900, 0);
  Vector size;
  ASSERT_TRUE(rig->System->ChooseWindowSize(size));
  EXPECT_EQ(size, Vector(900, 900, 0));

  // Widening the windowed size to 2000 moves the choice to the base size, which is tried before
  // any ladder entry.
  rig->App->WindowedSize = Vector(2000, 900, 0);
  ASSERT_TRUE(rig->System->ChooseWindowSize(size));
  EXPECT_EQ(size, Vector(700, 900, 0));
}

}  // namespace
