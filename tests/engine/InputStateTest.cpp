/*
 * Checks how the input state turns pointer positions into design units. Window pixels pass through
 * the viewport's centre offset and scale and are clamped vertically to the visible band. Positions
 * marked as raw are stored untouched. A later reconversion follows a new viewport only for pixel
 * positions. The typed character keeps only the last one set.
 */
#include <gtest/gtest.h>

#include "support/FakeServices.h"

using namespace ZEP;

namespace {

// One pointer case: the window size in pixels, the pointer in window pixels, and where it must
// land in design units.
struct PointerCase {
  int WindowWidth;
  int WindowHeight;
  float X;
  float Y;
  float ExpectedX;
  float ExpectedY;
};

class PointerConversion : public ::testing::TestWithParam<PointerCase> {};

TEST_P(PointerConversion, WindowPixelsBecomeDesignUnits) {
  const PointerCase& c = GetParam();
  CGameApplication* app = zeptest::MakeTestApplication();
  app->Environment.UpdateViewport(
      Vector(static_cast<float>(c.WindowWidth), static_cast<float>(c.WindowHeight), 0), app->CurrentSize);
  app->Input.SetMousePosition(c.X, c.Y, true);
  EXPECT_NEAR(app->Input.MousePosition.x, c.ExpectedX, 1e-3);
  EXPECT_NEAR(app->Input.MousePosition.y, c.ExpectedY, 1e-3);
  EXPECT_EQ(app->Input.MousePosition.z, 0.0f);
}

// Letterboxed cases use a scale of 1.6 and a visible band from y 60 to 540. For example, (61 -
// 300) * 1.6 = -382.4 and (-100 - 320) * 1.6 = -672, while y 599 falls past the band and is
// clamped to 384.
INSTANTIATE_TEST_SUITE_P(
    Windows, PointerConversion,
    ::testing::Values(
        // Wide window at scale 1: the origin is the centre of the window.
        PointerCase{1366, 768, 0, 0, -683, -384}, PointerCase{1366, 768, 683, 384, 0, 0},
        PointerCase{1366, 768, 1366, 768, 683, 384},
        // 5:4 stretches each axis: (x - 640) * 0.8, (y - 512) * 0.75.
        PointerCase{1280, 1024, 0, 0, -512, -384}, PointerCase{1280, 1024, 1000, 700, 288, 141},
        // Letterboxed 640 x 600: above the band the pointer sits on the top edge, x is never clamped.
        PointerCase{640, 600, 0, 0, -512, -384}, PointerCase{640, 600, 320, 300, 0, 0},
        PointerCase{640, 600, 320, 599, 0, 384}, PointerCase{640, 600, -100, 300, -672, 0},
        PointerCase{640, 600, 320, 60, 0, -384}, PointerCase{640, 600, 320, 61, 0, -382.4f}));

TEST(InputState, RawPositionsAreStoredAsGiven) {
  CGameApplication* app = zeptest::MakeTestApplication();
  app->Environment.UpdateViewport(Vector(640, 600, 0), app->CurrentSize);
  // Far outside any window, yet the false flag keeps it from being converted or clamped.
  app->Input.SetMousePosition(-3000, 5000, false);
  EXPECT_EQ(app->Input.MousePosition, Vector(-3000, 5000, 0));
}

TEST(InputState, ConvertingAgainFollowsTheViewportOnlyForWindowPixels) {
  CGameApplication* app = zeptest::MakeTestApplication();
  app->Environment.UpdateViewport(Vector(1366, 768, 0), app->CurrentSize);
  app->Input.SetMousePosition(1000, 600, true);
  app->Environment.UpdateViewport(Vector(640, 600, 0), app->CurrentSize);
  app->Input.ConvertMousePositionAgain();
  EXPECT_NEAR(app->Input.MousePosition.x, 1088, 1e-3) << "(1000 - 320) * 1.6";
  EXPECT_NEAR(app->Input.MousePosition.y, 384, 1e-3) << "clamped to the visible area's edge";

  // A replayed position is in design units already: no viewport changes it.
  app->Input.SetMousePosition(-300, 200, false);
  // Back to the wide window, a pixel position would move; the replayed one must not.
  app->Environment.UpdateViewport(Vector(1366, 768, 0), app->CurrentSize);
  app->Input.ConvertMousePositionAgain();
  EXPECT_EQ(app->Input.MousePosition, Vector(-300, 200, 0));
}

TEST(InputState, TypedCharacterHoldsOneCharacter) {
  CGameApplication* app = zeptest::MakeTestApplication();
  EXPECT_TRUE(app->Input.TypedChar.empty());
  // The second call replaces the first character rather than appending to it.
  app->Input.SetTypedChar(L'q');
  app->Input.SetTypedChar(L'\x20AC');
  EXPECT_EQ(app->Input.TypedChar, std::wstring(L"\x20AC"));
}

}  // namespace
