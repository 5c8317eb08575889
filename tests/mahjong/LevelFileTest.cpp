// Level paths, the level reader with its refusals, and the canonical writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <pugixml.hpp>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "mahjong/LevelFile.h"

namespace {

// The pugixml load result is ignored, so an empty or cut string reaches ParseMahjongLevel as an
// empty document, and the reader alone decides what is refused; "test" is the name the reader is
// given.
MahjongLevel ParseText(const std::string& text) {
  pugi::xml_document document;
  document.load_string(text.c_str());
  return ParseMahjongLevel(document, "test");
}

// An application whose Resources folder is the fixtures folder.
class LevelFiles : public testing::Test {
 protected:
  // The fixtures folder becomes the Resources folder, so a relative path such as
  // "levels/pyramid_144.xml" is read from the fixtures.
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/";
  }
  ZEP::CGameApplication* App = nullptr;
};

// Either number negative is enough to give the scratch level: pack -1 with level 3 and pack 4 with
// level -1 both map to temp.xml.
TEST(LevelPath, NumberedLevelsAndTheScratchLevel) {
  EXPECT_EQ(GetLevelPath(2, 7), "xml/levels/2/7.xml");
  EXPECT_EQ(GetLevelPath(1, 20), "xml/levels/1/20.xml");
  EXPECT_EQ(GetLevelPath(-1, 3), "xml/levels/temp.xml");
  EXPECT_EQ(GetLevelPath(4, -1), "xml/levels/temp.xml");
}

// The formatted text must equal the fixture file byte for byte, so the fixtures are kept in the
// writer's canonical layout, and any change to that layout fails here first.
TEST_F(LevelFiles, FixturesReadAndWriteBackUnchanged) {
  for (const char* name : {"pyramid_144.xml", "bricks_marks.xml", "designer_suits.xml"}) {
    const std::string path = std::string("levels/") + name;
    MahjongLevel level = ReadMahjongLevel(path);
    ASSERT_FALSE(level.Objects.empty()) << name;
    EXPECT_EQ(FormatMahjongLevel(level), zeptest::ReadText(std::string(ZEP_FIXTURES_DIR) + "/" + path)) << name;
  }
  MahjongLevel pyramid = ReadMahjongLevel("levels/pyramid_144.xml");
  EXPECT_EQ(pyramid.Objects.size(), 144u);
  EXPECT_EQ(pyramid.Pack, 1);
  EXPECT_EQ(pyramid.Distance, 200);
  EXPECT_EQ(pyramid.MinStepTask, 80);
  EXPECT_EQ(pyramid.MaxStepTask, 90);
  EXPECT_EQ(pyramid.GetHighestFloor(), 3);
  EXPECT_EQ(pyramid.CountGold(), 6);
}

TEST_F(LevelFiles, BadObjectsAreReportedAndDroppedBeforeIdsAreGiven) {
  testing::internal::CaptureStderr();
  MahjongLevel level = ReadMahjongLevel("levels/bad_objects.xml");
  const std::string errors = testing::internal::GetCapturedStderr();

  // Fields are X, Y, Floor, then type and suit, the writer's attribute order. Refused objects
  // leave no gap in the indices compared below.
  const LevelObject expected[] = {
      {0, 0, 0, 1, 0},    // the first tile on a cell keeps it
      {0, 0, 1, 3, 0},    // the same anchor on another floor is another cell
      {30, 12, 0, 2, 0},  // "0x1E", "12abc", a missing floor; suit 50 refused
      {6, 4, 0, 0, 0},    // a missing type; suit "-0x10" refused
      {8, 4, 0, 1, 44},   // after an element of another name, which is ignored
  };
  ASSERT_EQ(level.Objects.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(level.Objects[i], expected[i]) << "id " << i;
  EXPECT_EQ(level.Distance, 100);
  EXPECT_EQ(level.MinStepTask, 12);
  EXPECT_EQ(level.MaxStepTask, 0);

  // Each search resumes one character past the last hit, so every occurrence of the phrase in the
  // captured stderr is counted.
  auto count = [&errors](const std::string& what) {
    size_t n = 0;
    for (size_t at = errors.find(what); at != std::string::npos; at = errors.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("lies outside the board - skipped"), 5u) << errors;
  EXPECT_EQ(count("lies on a taken cell - skipped"), 1u) << errors;
  EXPECT_EQ(count("ERROR: WRONG SUIT !"), 2u) << errors;
  // With the board 31 cells wide (x 0 to 30, as the full-grid test fills it), x 31 is the first
  // column outside it.
  EXPECT_NE(errors.find("levels/bad_objects.xml: tile 1 at 31, 0, floor 0"), std::string::npos) << errors;
}

// A file that cannot be opened leaves every field at its default and records a Problem text
// instead of throwing.
TEST_F(LevelFiles, AMissingOrBrokenFileGivesAnEmptyLevel) {
  testing::internal::CaptureStderr();
  MahjongLevel missing = ReadMahjongLevel("levels/no_such_level.xml");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(missing.Objects.empty());
  EXPECT_EQ(missing.Distance, 0);
  EXPECT_NE(errors.find("levels/no_such_level.xml"), std::string::npos);
  EXPECT_EQ(missing.Problem, "is missing or cannot be read");

  // A document cut short is not read in part.
  zeptest::TempFolder resources;
  // The resources are pointed at a temporary folder only now, so the broken file written next is
  // the one read.
  App->Environment.ResourcesPath = resources.Path + "/";
  // The document is cut inside an element, so the parse fails; the one complete object before the
  // cut must not be kept.
  zeptest::WriteText(resources / "broken.xml", "<tiles distance=\"5\"><object x=\"1\" y=\"1\" floor=\"0\"/><obj");
  testing::internal::CaptureStderr();
  MahjongLevel broken = ReadMahjongLevel("broken.xml");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(broken.Objects.empty());
  EXPECT_EQ(broken.Distance, 0);
  // rfind with position 0 only matches at the start, so this checks that Problem begins with the
  // prefix.
  EXPECT_EQ(broken.Problem.rfind("does not parse: ", 0), 0u) << broken.Problem;

  // A wrong root element and an empty string both give no objects; "<tiles/>" has no Problem,
  // which marks it as an empty level rather than a broken one.
  const MahjongLevel otherRoot = ParseText("<level><object x=\"1\" y=\"1\" floor=\"0\"/></level>");
  EXPECT_TRUE(otherRoot.Objects.empty());
  EXPECT_EQ(otherRoot.Problem, "has no \"tiles\" element");
  EXPECT_TRUE(ParseText("").Objects.empty());
  EXPECT_EQ(ParseText("<tiles/>").Problem, "") << "an empty level is read, not broken";
}

// Level reads go through the edition's path map like every content read.
TEST(LevelReader, FollowsTheEditionMap) {
  // The unmapped file has distance 1 and the mapped one has distance 2 with one object, so the
  // values read show which file the map chose.
  zeptest::TempFolder resources;
  ZEP::CGameApplication* app = zeptest::MakeTestApplication();
  app->Environment.ResourcesPath = resources.Path + "/";
  zeptest::WriteText(resources / "edition.xml",
                     "<elements><element id=\"edition\" type=\"string\" value=\"demo\"/></elements>");
  zeptest::WriteText(resources / "xml/editions/demo/resources_map.xml",
                     "<r><resource path=\"xml/levels/1/1.xml\" real_path=\"xml/levels/demo/1.xml\"/></r>");
  zeptest::WriteText(resources / "xml/levels/1/1.xml", "<tiles distance=\"1\"/>");
  zeptest::WriteText(resources / "xml/levels/demo/1.xml",
                     "<tiles distance=\"2\"><object x=\"4\" y=\"4\" floor=\"0\" type=\"3\" suit=\"0\"/></tiles>");
  app->ResourcesMap.Init(app->EditionFile, app->EditionsFolder);
  const MahjongLevel level = ReadMahjongLevel(GetLevelPath(1, 1));
  EXPECT_EQ(level.Distance, 2);
  ASSERT_EQ(level.Objects.size(), 1u);
  EXPECT_EQ(level.Objects[0], (LevelObject{4, 4, 0, 3, 0}));
}

// The written order is by floor, then by diagonal x minus y from high to low. (30,0) has 30 and
// (0,18) has -18, so (30,0) comes first even though it was given second.
TEST(LevelWriter, CanonicalLayoutAndDiagonalOrder) {
  MahjongLevel level;
  level.Pack = 2;
  level.Level = 7;
  level.Distance = 200;
  level.MinStepTask = 30;
  level.MaxStepTask = 38;
  level.Objects = {{0, 18, 0, 1, 0}, {30, 0, 0, 3, 0}, {5, 5, 1, 2, 44}};
  EXPECT_EQ(FormatMahjongLevel(level),
            "<?xml version=\"1.0\"?>\n"
            "<tiles pack=\"2\" level=\"7\" distance=\"200\" min_step_task=\"30\" max_step_task=\"38\">\n"
            "\t<object x=\"30\" y=\"0\" floor=\"0\" type=\"3\" suit=\"0\" />\n"
            "\t<object x=\"0\" y=\"18\" floor=\"0\" type=\"1\" suit=\"0\" />\n"
            "\t<object x=\"5\" y=\"5\" floor=\"1\" type=\"2\" suit=\"44\" />\n"
            "</tiles>\n");

  // With no objects the root element closes itself on the same line.
  level.Objects.clear();
  EXPECT_EQ(FormatMahjongLevel(level),
            "<?xml version=\"1.0\"?>\n"
            "<tiles pack=\"2\" level=\"7\" distance=\"200\" min_step_task=\"30\" max_step_task=\"38\" />\n");
}

// Every anchor cell of two floors, given in a shuffled order: the writer lists them floor by floor
// along the diagonals, and reading and writing again changes nothing.
TEST(LevelWriter, FullGridRoundTripIsStable) {
  // 2 floors × 31 × 19 gives 1178 objects, with type 1 to 3 and suit 0 to 49 varying by cell. The
  // fixed seed 7 makes the shuffled input the same on every run.
  MahjongLevel level;
  for (int floor = 0; floor < 2; ++floor) {
    for (int x = 0; x < 31; ++x) {
      for (int y = 0; y < 19; ++y) level.Objects.push_back({x, y, floor, 1 + (x + y) % 3, (x * 19 + y) % 50});
    }
  }
  std::shuffle(level.Objects.begin(), level.Objects.end(), std::mt19937(7));
  const std::string written = FormatMahjongLevel(level);
  MahjongLevel read = ParseText(written);
  ASSERT_EQ(read.Objects.size(), 2u * 31 * 19);
  EXPECT_EQ(FormatMahjongLevel(read), written);

  // The index i runs once through all read objects. Each floor starts 31 diagonals along y 0, from
  // x 30 down to 0, then 18 along x 0. Each diagonal steps down and right until an edge: (30,0)
  // holds one cell, and (0,0) runs through (18,18).
  size_t i = 0;
  for (int floor = 0; floor < 2; ++floor) {
    std::vector<std::pair<int, int>> starts;
    for (int x = 30; x >= 0; --x) starts.emplace_back(x, 0);
    for (int y = 1; y <= 18; ++y) starts.emplace_back(0, y);
    for (auto [x, y] : starts) {
      for (; x <= 30 && y <= 18; ++x, ++y, ++i) {
        ASSERT_EQ(read.Objects[i].X, x);
        ASSERT_EQ(read.Objects[i].Y, y);
        ASSERT_EQ(read.Objects[i].Floor, floor);
      }
    }
  }
}

// (40,4) lies outside the board, (4,4) on floor 0 repeats the first cell, and (6,4) has floor -1.
// After the round trip only the first object remains.
TEST(LevelWriter, ObjectsTheReaderWouldRefuseAreLeftOut) {
  MahjongLevel level;
  level.Objects = {{4, 4, 0, 1, 0}, {40, 4, 0, 1, 0}, {4, 4, 0, 3, 0}, {6, 4, -1, 1, 0}};
  testing::internal::CaptureStderr();
  MahjongLevel read = ParseText(FormatMahjongLevel(level));
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_EQ(read.Objects.size(), 1u);
  EXPECT_EQ(read.Objects[0], (LevelObject{4, 4, 0, 1, 0}));
  EXPECT_NE(errors.find("outside the board"), std::string::npos);
  EXPECT_NE(errors.find("taken cell"), std::string::npos);
}

// Pack and level -1 save to xml/levels/temp.xml, whose folder must exist beforehand. Reading with
// (-1, 5) finds the same file, since any negative number gives the scratch path.
TEST(LevelWriter, SavesIntoTheResourcesFolderAndReadsBack) {
  zeptest::TempFolder resources;
  ZEP::CGameApplication* app = zeptest::MakeTestApplication();
  app->Environment.ResourcesPath = resources.Path + "/";
  std::filesystem::create_directories(resources / "xml/levels");
  MahjongLevel level;
  level.Pack = -1;
  level.Level = -1;
  level.Distance = 150;
  level.Objects = {{6, 2, 0, 3, 0}, {2, 2, 0, 3, 0}};
  ASSERT_TRUE(SaveMahjongLevel(GetLevelPath(-1, -1), level));
  EXPECT_EQ(zeptest::ReadText(resources / "xml/levels/temp.xml"), FormatMahjongLevel(level));
  MahjongLevel read = ReadMahjongLevel(GetLevelPath(-1, 5));
  // Given order survives because (6,2) has x minus y equal to 4 and (2,2) has 0, so the writer
  // keeps them in the same order.
  EXPECT_EQ(read.Objects, level.Objects);
  EXPECT_EQ(read.Distance, 150);
  EXPECT_EQ(read.Pack, -1);
}

}  // namespace
