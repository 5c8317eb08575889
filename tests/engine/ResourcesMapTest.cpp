/*
 * Checks how the resources map picks an edition and turns requested paths into real ones. Each
 * test writes edition.xml and resources_map.xml files into a temporary Resources folder. It then
 * calls InitMap, which captures stderr while Init runs and returns what was printed. The
 * assertions read GetEdition, GetEditionsFolder and GetRealPath on the application's map.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/ResourcesMap.h"

using namespace ZEP;

namespace {
// Fixture giving each test a fresh application whose resource root is a new temporary folder.
class EditionMap : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    // The slash is appended so that relative names such as xml/editions/... join onto the
    // temporary folder's path.
    App->Environment.ResourcesPath = Resources.Path + "/";
  }
  void Write(const std::string& path, const std::string& text) { zeptest::WriteText(Resources / path, text); }
  // Builds an edition.xml body with one string element whose id is edition; for example,
  // Edition("mobile") stores mobile in its value attribute.
  static std::string Edition(const std::string& name) {
    return "<elements><element id=\"edition\" type=\"string\" value=\"" + name + "\"/></elements>";
  }
  // Runs the map's Init with the application's file names and answers what it printed. The files
  // are read afresh: the cache still holds the earlier, released documents.
  std::string InitMap() {
    App->Resources.ReleaseUnused();
    testing::internal::CaptureStderr();
    App->ResourcesMap.Init(App->EditionFile, App->EditionsFolder);
    return testing::internal::GetCapturedStderr();
  }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
};
}  // namespace

// The edition falls back to desktop_paid when the file is missing, or when its edition element is
// absent, empty or not a string. Only the missing file prints an error. A later Init replaces the
// earlier map entirely rather than merging with it.
TEST_F(EditionMap, EditionDefaultsToDesktopPaid) {
  Write("xml/editions/desktop_paid/resources_map.xml", "<r><resource path=\"a.png\" real_path=\"paid/a.png\"/></r>");
  Write("xml/editions/mobile/resources_map.xml", "<r><resource path=\"a.png\" real_path=\"mobile/a.png\"/></r>");

  // No edition file: the configuration store reports it, the default edition is used.
  EXPECT_EQ(InitMap(), "ERROR: No such file - edition.xml\n");
  EXPECT_EQ(App->ResourcesMap.GetEdition(), "desktop_paid");
  EXPECT_EQ(App->ResourcesMap.GetRealPath("a.png"), "paid/a.png");

  // Each of these three files fails to name a usable edition: no element at all, an empty string,
  // and an int. Each is read silently.
  for (const char* file : {"<elements/>", "<elements><element id=\"edition\" type=\"string\" value=\"\"/></elements>",
                           "<elements><element id=\"edition\" type=\"int\" value=\"3\"/></elements>"}) {
    SCOPED_TRACE(file);
    Write("edition.xml", file);
    EXPECT_EQ(InitMap(), "");
    EXPECT_EQ(App->ResourcesMap.GetEdition(), "desktop_paid");
    EXPECT_EQ(App->ResourcesMap.GetRealPath("a.png"), "paid/a.png");
  }

  Write("edition.xml", Edition("mobile"));
  EXPECT_EQ(InitMap(), "");
  EXPECT_EQ(App->ResourcesMap.GetEdition(), "mobile");
  // The editions folder is the relative one given to Init, so the map was read from
  // xml/editions/mobile/resources_map.xml.
  EXPECT_EQ(App->ResourcesMap.GetEditionsFolder(), "xml/editions");
  EXPECT_EQ(App->ResourcesMap.GetRealPath("a.png"), "mobile/a.png") << "the earlier edition's map is gone";
}

// Only resource elements count, under a root of any name. When a path repeats, the last real_path
// wins: xml/config.xml is first mapped to config_old and then to config_hd, and config_hd stays.
// Lookups match byte for byte, and any path not in the map comes back as given.
TEST_F(EditionMap, MapEntriesAreExactAndTheLaterDuplicateWins) {
  Write("edition.xml", Edition("hd"));
  Write("xml/editions/hd/resources_map.xml",
        "<anything>"
        "<resource path=\"xml/config.xml\" real_path=\"xml/config_old.xml\"/>"
        "<resource path=\"xml/config.xml\" real_path=\"xml/config_hd.xml\"/>"
        "<resource path=\"music.xml\"/>"
        "<other path=\"b.png\" real_path=\"c.png\"/>"
        "</anything>");
  EXPECT_EQ(InitMap(), "");

  const CResourcesMap& map = App->ResourcesMap;
  EXPECT_EQ(map.GetRealPath("xml/config.xml"), "xml/config_hd.xml");
  EXPECT_EQ(map.GetRealPath("XML/config.xml"), "XML/config.xml") << "case-sensitive";
  // A trailing space makes a different key, so this path is not found and is returned unchanged.
  EXPECT_EQ(map.GetRealPath("xml/config.xml "), "xml/config.xml ");
  EXPECT_EQ(map.GetRealPath("music.xml"), "") << "a missing attribute counts as empty text";
  EXPECT_EQ(map.GetRealPath("b.png"), "b.png") << "only resource elements count";

  // The map document was released: the next holder is the only one.
  CXMLResource* document = App->Resources.GetXML("xml/editions/hd/resources_map.xml");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->RefCount, 1);
  document->Release();
}

// The edition names a folder with no map file. Init reports it once, and every path then maps to
// itself.
TEST_F(EditionMap, MissingMapLeavesPathsUnchanged) {
  Write("edition.xml", Edition("nowhere"));
  EXPECT_EQ(InitMap(), "ERROR: No such file - xml/editions/nowhere/resources_map.xml\n");
  EXPECT_EQ(App->ResourcesMap.GetRealPath("xml/config.xml"), "xml/config.xml");
}
