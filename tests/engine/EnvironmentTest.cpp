/*
 * Tests how the environment fits the 1024 x 768 design canvas into a window, picks the resources
 * folder, builds per-user profile folders under the data home, and reads the locale from
 * configuration. Each test starts from a fresh test application. The resource and profile tests
 * work inside temporary folders that go away at the end of the test. They capture stderr to check
 * which conditions are reported and which pass silently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include <pugixml.hpp>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Environment.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {
// One window size and the scale, logical size and window-pixel offsets that UpdateViewport is
// expected to produce for it.
struct ViewportCase {
  float width, height;
  float scaleX, scaleY;
  float logicalWidth, logicalHeight;
  float offsetX, offsetY;
};
}  // namespace

TEST(EnvironmentViewport, FitsTheDesignCanvasOntoTheWindow) {
  CGameApplication* app = zeptest::MakeTestApplication();
  // Each offset is half the gap between the scaled canvas and the window, so it is negative when
  // the window is larger. For 1067 x 600 the scale is 600 / 768 = 0.78125, the scaled width is
  // 1024 * 0.78125 = 800, and the offset is (800 - 1067) / 2 = -133.5.
  const ViewportCase cases[] = {
      // Wide: fit by height, the logical screen shows more than the canvas.
      {1366, 768, 1.0f, 1.0f, 1366, 768, -171, 0},
      {1067, 600, 0.78125f, 0.78125f, 1067 / 0.78125f, 768, -133.5f, 0},
      {800, 600, 0.78125f, 0.78125f, 1024, 768, 0, 0},
      {1024, 768, 1.0f, 1.0f, 1024, 768, 0, 0},
      // Exactly 5:4: each axis stretched, exactly the base size shown.
      {1280, 1024, 1.25f, 1024.0f / 768.0f, 1024, 768, 0, 0},
      // Almost 5:4 is not 5:4: narrower than the canvas, so fit by width and letterbox.
      {1281, 1024, 1281.0f / 1024.0f, 1281.0f / 1024.0f, 1024, 768, 0, (960.75f - 1024) / 2},
      {640, 600, 0.625f, 0.625f, 1024, 768, 0, -60},
  };
  for (const ViewportCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // A size that no case expects, so the later equality with BaseSize shows that UpdateViewport
    // wrote CurrentSize itself.
    app->CurrentSize = Vector(1, 2, 3);
    app->Environment.UpdateViewport(Vector(c.width, c.height), app->CurrentSize);
    const CEnvironment& env = app->Environment;
    EXPECT_FLOAT_EQ(env.Scale.x, c.scaleX);
    EXPECT_FLOAT_EQ(env.Scale.y, c.scaleY);
    EXPECT_FLOAT_EQ(env.LogicalSize.x, c.logicalWidth);
    EXPECT_FLOAT_EQ(env.LogicalSize.y, c.logicalHeight);
    EXPECT_FLOAT_EQ(env.OffsetX, c.offsetX);
    EXPECT_FLOAT_EQ(env.OffsetY, c.offsetY);
    EXPECT_FLOAT_EQ(env.ScaledWidth, 1024 * c.scaleX);
    EXPECT_FLOAT_EQ(env.ScaledHeight, 768 * c.scaleY);
    EXPECT_EQ(env.WindowSize, Vector(c.width, c.height));
    // Pointer conversion and anchoring rely on CurrentSize being the base size afterwards.
    EXPECT_EQ(app->CurrentSize, app->BaseSize);
    // The global screen size reads the same logical size that the environment holds.
    EXPECT_EQ(GetScreenSize(), env.LogicalSize);
  }
}

TEST(EnvironmentViewport, NarrowTestUsesTheFixedWidthNotTheBaseSize) {
  CGameApplication* app = zeptest::MakeTestApplication();
  app->BaseSize = Vector(800, 600);
  // Height fit gives a logical width of 900: wider than this base, yet below 1024.
  app->Environment.UpdateViewport(Vector(900, 600), app->CurrentSize);
  // At scale 1 the logical width would be 900, which is under 1024, so the window counts as
  // narrow. Fitting by width against the 800 base gives a scale of 1.125, a scaled height of 800 *
  // 1.125 * 600 / 800 = 675, and a downward offset of (675 - 600) / 2 = 37.5.
  EXPECT_FLOAT_EQ(app->Environment.Scale.x, 900.0f / 800.0f);
  EXPECT_EQ(app->Environment.LogicalSize, Vector(800, 600));
  EXPECT_FLOAT_EQ(app->Environment.OffsetY, (675.0f - 600.0f) / 2);
  EXPECT_EQ(app->CurrentSize, Vector(800, 600));
  EXPECT_EQ(GetBaseSize(), Vector(800, 600));
}

TEST(EnvironmentResources, PrefersTheFolderBesideTheExecutable) {
  zeptest::MakeTestApplication();
  zeptest::TempFolder root;
  std::string exeFolder = root / "build/bin";
  fs::create_directories(exeFolder + "/Resources");
  fs::create_directories(root / "Resources");
  // The folder beside the executable wins even though the one two levels up exists as well.
  EXPECT_EQ(CEnvironment::ChooseResourcesPath(exeFolder), exeFolder + "/Resources/");

  // A file named Resources is not a folder.
  fs::remove(exeFolder + "/Resources");
  zeptest::WriteText(exeFolder + "/Resources", "not a folder");
  testing::internal::CaptureStderr();
  // Once the first candidate is a file, the second candidate is chosen without any output, because
  // that folder exists.
  EXPECT_EQ(CEnvironment::ChooseResourcesPath(exeFolder), exeFolder + "/../../Resources/");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(EnvironmentResources, NeitherCandidateExistingIsReportedAndTheSecondIsUsed) {
  zeptest::MakeTestApplication();
  zeptest::TempFolder root;
  std::string exeFolder = root / "build/bin";
  fs::create_directories(exeFolder);
  testing::internal::CaptureStderr();
  // Even with no candidate on disk, the second path is returned, and both tried paths are printed
  // after an ERROR prefix.
  EXPECT_EQ(CEnvironment::ChooseResourcesPath(exeFolder), exeFolder + "/../../Resources/");
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("ERROR: "), std::string::npos) << printed;
  EXPECT_NE(printed.find(exeFolder + "/Resources/"), std::string::npos) << printed;
  EXPECT_NE(printed.find(exeFolder + "/../../Resources/"), std::string::npos) << printed;
}

TEST(EnvironmentProfile, CreatesEveryLevelBelowTheDataFolder) {
  CGameApplication* app = zeptest::MakeTestApplication();
  zeptest::TempFolder root;
  std::string data = root / "fresh/share";  // missing, as on a new account
  // The data home does not exist yet, so GetProfilePath has to create every level down to the
  // product folder.
  zeptest::ScopedEnv env("XDG_DATA_HOME", data);

  std::string path;
  app->Environment.GetProfilePath(path, "Zepland", "Mahjong", "");
  EXPECT_EQ(path, data + "/Zepland/Mahjong/");
  EXPECT_TRUE(fs::is_directory(path));
  // Existing levels are fine.
  app->Environment.GetProfilePath(path, "Zepland", "Mahjong", "");
  EXPECT_EQ(path, data + "/Zepland/Mahjong/");

  app->Environment.GetProfilePath(path, "Zepland", "Mahjong", "Big Games");
  // A non-empty publisher adds a level above the company folder.
  EXPECT_EQ(path, data + "/Big Games/Zepland/Mahjong/");
  EXPECT_TRUE(fs::is_directory(path));
}

TEST(EnvironmentProfile, NamesThatAreNotOneFolderLevelAreReplaced) {
  CGameApplication* app = zeptest::MakeTestApplication();
  zeptest::TempFolder root;
  std::string data = root / "share";
  zeptest::ScopedEnv env("XDG_DATA_HOME", data);
  // Empty names, current or parent folder names, separators of either kind, absolute paths and an
  // embedded NUL byte are all rejected.
  const std::string rejected[] = {"", "../x", "..", ".", "a/b", "/abs", "a\\b", std::string("a\0b", 3)};
  for (const std::string& name : rejected) {
    SCOPED_TRACE(name);
    std::string path;
    testing::internal::CaptureStderr();
    app->Environment.GetProfilePath(path, name, "Mahjong", "");
    std::string printed = testing::internal::GetCapturedStderr();
    // The company and product fall back to the game's own names; a bad publisher is left out.
    EXPECT_EQ(path, data + "/Zepland/Mahjong/");
    EXPECT_FALSE(printed.empty());
    // Rejected names fall back when used as the product, and are left out when used as the
    // publisher, with the same resulting path.
    app->Environment.GetProfilePath(path, "Zepland", name, name);
    EXPECT_EQ(path, data + "/Zepland/Mahjong/");
  }
  // No folder escaped the data home through the parent or absolute names.
  EXPECT_FALSE(fs::exists(root / "x"));
  EXPECT_FALSE(fs::exists(root / "abs"));
}

TEST(EnvironmentLocale, AsksTheConfigurationUntilALocaleIsFound) {
  CGameApplication* app = zeptest::MakeTestApplication();
  auto setLocale = [&](const char* xml) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(xml));
    app->Config.ParseElements(doc.child("elements"));
  };
  // Without any configuration, and with an empty value, the locale stays empty and is asked for
  // again on the next call.
  EXPECT_EQ(app->Environment.GetLocale(), "");
  setLocale(R"(<elements><element id="locale" type="string" value=""/></elements>)");
  EXPECT_EQ(app->Environment.GetLocale(), "");
  setLocale(R"(<elements><element id="locale" type="string" value="en"/></elements>)");
  EXPECT_EQ(app->Environment.GetLocale(), "en");
  // Once found it is kept.
  setLocale(R"(<elements><element id="locale" type="string" value="de"/></elements>)");
  EXPECT_EQ(app->Environment.GetLocale(), "en");
}
