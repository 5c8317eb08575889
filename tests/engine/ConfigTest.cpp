/*
 * Checks how CConfig loads typed element lists from XML in a temporary Resources folder: how each
 * type parses its value text, how duplicates resolve, that each type has its own map, and that a
 * reload or a failed load replaces the whole store. Each test gets a fresh application whose
 * resource path points at that folder. A last test checks that CLog creates or empties its file
 * only on Open.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Config.h"
#include "ZEP/Log.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {
// An application whose Resources folder is a fresh temporary folder.
class ConfigFiles : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    // The trailing slash lets relative resource paths such as xml/config.xml join directly onto
    // the folder.
    App->Environment.ResourcesPath = Resources.Path + "/";
  }
  void Write(const std::string& path, const std::string& text) { zeptest::WriteText(Resources / path, text); }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
};
}  // namespace

TEST_F(ConfigFiles, ReadsEachTypeByItsExactRules) {
  Write("xml/config.xml", R"(<?xml version="1.0"?>
<elements>
  <element id="capital" type="Int" value="5"/>
  <element id="shout" type="bool" value="TRUE"/>
  <element id="digit" type="bool" value="1"/>
  <element id="yes" type="bool" value="true"/>
  <element id="trailing" type="int" value="12abc"/>
  <element id="letters" type="int" value="abc"/>
  <element id="signed" type="int" value="  -42"/>
  <element id="hex" type="int" value="0x1F"/>
  <element id="huge" type="int" value="99999999999"/>
  <element id="tiny" type="int" value="-99999999999"/>
  <element id="ratio" type="float" value="0.75"/>
  <element id="exponent" type="float" value=" 1e3x"/>
  <element id="start_scene" type="string" value="splash"/>
  <element id="start_scene" type="string" value="title"/>
  <element id="levels_count" type="int" value="120"/>
  <element id="levels_count" type="string" value="many"/>
  <element id="no_value" type="string"/>
  <option id="ignored" type="int" value="1"/>
</elements>)");
  ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  const CConfig& config = App->Config;

  int number = 7;
  config.GetInt("capital", &number);
  EXPECT_EQ(number, 7) << "a type with a capital letter adds nothing";
  config.GetInt("ignored", &number);
  EXPECT_EQ(number, 7);

  struct IntCase {
    const char* id;
    int expected;
  };
  // Integers keep their leading digits ("12abc" gives 12) and skip leading blanks before a sign.
  // Text with no digits gives 0, and "0x1F" stops at the x and gives 0. Out-of-range values
  // saturate at INT_MAX or INT_MIN. levels_count keeps 120 because its string duplicate goes into
  // another map.
  for (const IntCase& c : {IntCase{"trailing", 12}, IntCase{"letters", 0}, IntCase{"signed", -42},
                           IntCase{"hex", 0}, IntCase{"huge", INT_MAX}, IntCase{"tiny", INT_MIN},
                           IntCase{"levels_count", 120}}) {
    int value = 7;
    config.GetInt(c.id, &value);
    EXPECT_EQ(value, c.expected) << c.id;
  }

  // Only the lowercase word true reads as true, so TRUE and 1 both give false.
  for (const char* id : {"shout", "digit"}) {
    bool flag = true;
    config.GetBool(id, &flag);
    EXPECT_FALSE(flag) << id;
  }
  bool yes = false;
  config.GetBool("yes", &yes);
  EXPECT_TRUE(yes);

  float ratio = 0, exponent = 0;
  config.GetFloat("ratio", &ratio);
  config.GetFloat("exponent", &exponent);
  EXPECT_EQ(ratio, 0.75f);
  // " 1e3x" skips the leading blank, reads the exponent and ignores the trailing x.
  EXPECT_EQ(exponent, 1000.0f);

  std::string text = "default";
  config.GetString("start_scene", &text);
  EXPECT_EQ(text, "title") << "a later duplicate wins";
  config.GetString("levels_count", &text);
  EXPECT_EQ(text, "many") << "each type has its own map";
  config.GetString("no_value", &text);
  // An element with no value attribute stores an empty string rather than leaving the default.
  EXPECT_EQ(text, "");

  // Asking with the wrong type leaves the caller's default.
  std::string untouched = "default";
  config.GetString("signed", &untouched);
  EXPECT_EQ(untouched, "default");
  float notAFloat = 3.5f;
  config.GetFloat("levels_count", &notAFloat);
  EXPECT_EQ(notAFloat, 3.5f);
}

TEST_F(ConfigFiles, ReloadReplacesTheWholeStore) {
  Write("xml/config.xml", R"(<elements><element id="cheats" type="bool" value="true"/>
    <element id="levels_in_pack" type="int" value="20"/></elements>)");
  ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  Write("xml/config.xml", R"(<elements><element id="cheats" type="bool" value="true"/></elements>)");
  // The store released the file, so freeing the unused resources makes the next load read it anew.
  App->Resources.ReleaseUnused();
  ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
  int perPack = -1;
  App->Config.GetInt("levels_in_pack", &perPack);
  // levels_in_pack from the first load is gone, which shows the reload cleared the store instead
  // of merging into it.
  EXPECT_EQ(perPack, -1);
  bool cheats = false;
  App->Config.GetBool("cheats", &cheats);
  EXPECT_TRUE(cheats);
}

TEST_F(ConfigFiles, ReadsTheElementsBesideALayoutRoot) {
  Write("layouts/board.xml", R"(<?xml version="1.0"?>
<layout name="board"><widget type="image"/></layout>
<elements><element id="tile_speed" type="float" value="1.5"/></elements>)");
  // Elements that follow another root element in the same file are still read.
  ASSERT_TRUE(App->Config.LoadFromXML("layouts/board.xml"));
  float speed = 0;
  App->Config.GetFloat("tile_speed", &speed);
  EXPECT_EQ(speed, 1.5f);
}

TEST_F(ConfigFiles, UnreadableFileFailsAndLeavesAnEmptyStore) {
  Write("xml/config.xml", R"(<elements><element id="levels_count" type="int" value="120"/></elements>)");
  Write("xml/broken.xml", R"(<elements><element id="levels_count" type="int" value="5"/>)");
  struct Case {
    const char* path;
    const char* message;
  };
  // A path without an extension is refused by the cache before any file is looked for.
  for (const Case& c : {Case{"xml/missing.xml", "ERROR: No such file - xml/missing.xml\n"},
                        Case{"xml/broken.xml",
                             "ERROR: xml/broken.xml does not parse: Start-end tags mismatch at byte 58\n"
                             "ERROR: No such file - xml/broken.xml\n"},
                        Case{"xml", "ERROR: Resouce type don't registered - xml\n"}}) {
    SCOPED_TRACE(c.path);
    // Loading a good file first shows that the failing load below also throws away values that
    // were already stored.
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(App->Config.LoadFromXML(c.path));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    int count = -1;
    App->Config.GetInt("levels_count", &count);
    // After each failure levels_count is absent, so the caller's -1 survives.
    EXPECT_EQ(count, -1);
  }
}

TEST(Log, FileIsCreatedEmptyInTheWorkingFolderOnlyWhenOpened) {
  zeptest::MakeTestApplication();
  zeptest::TempFolder work;
  // The working folder is switched for this scope, so the relative log.txt lands in the temporary
  // folder.
  zeptest::ScopedCurrentFolder here(work.Path);
  {
    CLog unused;
    EXPECT_FALSE(unused.IsOpen());
  }
  // A CLog that is constructed and destroyed without Open leaves no file behind.
  EXPECT_FALSE(fs::exists(work / "log.txt"));

  zeptest::WriteText(work / "log.txt", "from an earlier run");
  {
    CLog log;
    EXPECT_TRUE(log.Open("log.txt"));
    EXPECT_TRUE(log.IsOpen());
    EXPECT_TRUE(fs::exists(work / "log.txt"));
    // Open truncates the existing file to zero bytes.
    EXPECT_EQ(fs::file_size(work / "log.txt"), 0u);
  }
  CLog nowhere;
  // A folder that does not exist makes Open fail and leaves the log closed.
  EXPECT_FALSE(nowhere.Open("no_such_folder/log.txt"));
  EXPECT_FALSE(nowhere.IsOpen());
}
