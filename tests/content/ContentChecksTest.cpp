// The checks of the content checker against planted faults: a small Resources folder of its
// own shows that each check finds what it is meant to find and lets good content pass.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "content/ContentChecker.h"
#include "support/TempFolder.h"

namespace {

using namespace zeptest::content;
namespace fs = std::filesystem;

// Write creates every missing parent folder first, so one call can put a file deep in a fresh
// tree. The stream is binary so PNG bytes and UTF-8 text are written without newline translation,
// and the temporary stream closes at the end of the statement.
void Write(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Packs the value most significant byte first, as PNG lengths and sizes are stored: i = 0 shifts
// by 24 and i = 3 by 0, so 64 gives the bytes 0, 0, 0, 64 and 4096 gives 0, 0, 16, 0.
std::string BigEndian(uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  return bytes;
}

// The chunk sequence of a PNG (the checks read chunks, not pixels, so the image data is a stub
// and the checksums are left at 0).
std::string Png(uint32_t width, uint32_t height, int colorType, bool transparency, bool complete = true) {
  // Each chunk is a four-byte big-endian length of the data, the four-letter type, the data, then
  // a checksum written as zero. The empty IEND chunk is therefore 12 bytes long.
  auto chunk = [](const std::string& type, const std::string& data) {
    return BigEndian(static_cast<uint32_t>(data.size())) + type + data + BigEndian(0);
  };
  // The IHDR data is 13 bytes: width and height of four bytes each, bit depth 8, the colour type,
  // then three zero bytes for the remaining header fields.
  std::string header = BigEndian(width) + BigEndian(height) + std::string(1, 8) +
                       std::string(1, static_cast<char>(colorType)) + std::string(3, '\0');
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header);
  // With complete false the file ends right after IHDR, with no image data and no IEND. This is
  // how images/cut.png is planted for the "is cut short" expectation.
  if (!complete) return png;
  // The one-byte tRNS chunk goes before IDAT. images/keyed.png pairs it with colour type 3, and
  // the alpha check is expected to let that palette image pass.
  if (transparency) png += chunk("tRNS", std::string(1, '\0'));
  return png + chunk("IDAT", std::string(4, '\0')) + chunk("IEND", "");
}

// A descriptor with one 4 x 4 glyph per character of `characters`, for a 64 x 64 texture.
std::string Descriptor(const std::wstring& characters) {
  std::string glyphs;
  // Glyphs are laid out 16 to a row in 4-pixel cells, which fills the 64-pixel width exactly. For
  // example, character 17 lands at x = 17 % 16 * 4 = 4 and y = 17 / 16 * 4 = 4. Each id is the
  // numeric value of the wide character.
  for (size_t i = 0; i < characters.size(); ++i) {
    glyphs += "<char id=\"" + std::to_string(static_cast<int>(characters[i])) + "\" x=\"" + std::to_string(i % 16 * 4) +
              "\" y=\"" + std::to_string(i / 16 * 4) + "\" width=\"4\" height=\"4\" xoffset=\"0\" yoffset=\"0\" xadvance=\"5\"/>";
  }
  // The chars count always equals the number of glyphs written, and the kerning list is always
  // empty. scaleW and scaleH are fixed at 64 to match the 64 x 64 texture PNGs written beside each
  // descriptor.
  return "<font><info size=\"8\"/><common lineHeight=\"8\" scaleW=\"64\" scaleH=\"64\"/><chars count=\"" +
         std::to_string(characters.size()) + "\">" + glyphs + "</chars><kernings count=\"0\"/></font>";
}

// One Resources tree is built per suite and shared read-only by every TEST_F. Each test gets a
// fresh ContentIndex over that tree in SetUp, so no scan result carries over between tests. A test
// that wrote into Folder would change what later tests see.
class ContentChecks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Folder is a static raw pointer because SetUpTestSuite is static. It is deleted and cleared
    // again in TearDownTestSuite.
    Folder = new zeptest::TempFolder();
    const zeptest::TempFolder& r = *Folder;
    // Both locale folders exist only as empty folders.
    fs::create_directories(r / "localization/en");
    fs::create_directories(r / "localization/ru");
    // The edition file selects desktop_paid. Its map sends images/old.png to the existing
    // keyed.png, which lets the "mapped" screen object pass. It also sends images/x.png to
    // gone.png, which is never written, and that is the fault EditionMapToAMissingFile expects.
    Write(r / "edition.xml", R"(<elements><element id="edition" type="string" value="desktop_paid"/></elements>)");
    Write(r / "xml/config.xml", R"(<elements><element id="locale" type="string" value="en"/></elements>)");
    Write(r / "xml/editions/desktop_paid/resources_map.xml",
          R"(<resources><resource path="images/old.png" real_path="images/keyed.png"/>)"
          R"(<resource path="images/x.png" real_path="images/gone.png"/></resources>)");
    // Two editions with texts of their own: one with faults in them, one mapping a file in another
    // letter case.
    Write(r / "xml/editions/puzzles/resources_map.xml",
          R"(<resources><resource path="xml/edition_strings.xml" real_path="xml/editions/puzzles/strings.xml"/></resources>)");
    // The edition texts of "puzzles" plant three faults: "half" lacks ru, "stray" is absent from
    // xml/strings.xml, and "hello" appears twice. The Cyrillic ru text of "stray" is also fed to
    // the font coverage check.
    Write(r / "xml/editions/puzzles/strings.xml", R"(<t version="QLS"><languages><language name="en"/><language name="ru"/></languages>
      <strings><s key="hello" en="Hi" ru="Здравствуй"/><s key="half" en="Half"/><s key="stray" en="Stray" ru="Лишний"/>
      <s key="hello" en="Hi" ru="Привет"/></strings></t>)");
    // The "lost" map names Strings.xml with a capital S, while the file written next is
    // strings.xml. Both CheckEditionMap and CheckEditionTexts are expected to report the
    // letter-case mismatch.
    Write(r / "xml/editions/lost/resources_map.xml",
          R"(<resources><resource path="xml/edition_strings.xml" real_path="xml/editions/lost/Strings.xml"/></resources>)");
    Write(r / "xml/editions/lost/strings.xml", R"(<t version="QLS"><languages><language name="en"/></languages></t>)");
    // The element b is never closed. This is the only fault CheckXmlFiles is expected to find.
    Write(r / "xml/broken.xml", "<a><b></a>");
    // In the main texts "half" has no ru text. "alias" points its en text at the existing key
    // hello but its ru text at gone, which is no key, so CheckStrings reports alias as lacking ru
    // text.
    Write(r / "xml/strings.xml", R"(<t version="QLS"><languages><language name="en"/><language name="ru"/></languages>
      <strings><s key="hello" en="Hello" ru="Привет"/><s key="half" en="Half"/><s key="alias" en="#hello" ru="#gone"/></strings></t>)");

    // descPath of "title" uses a capital T, while fonts/title.xml is written in lower case. This
    // gives the letter-case fault, and the coverage check then skips the font altogether.
    Write(r / "xml/fonts.xml", R"(<fonts><font name="text" descPath="fonts/text.xml" texturePath="fonts/text.png"/>)"
                               R"(<font name="title" descPath="fonts/Title.xml" texturePath="fonts/title.png"/></fonts>)");
    // Both fonts cover only H, e, l, o, f, a, the ten digits, % and |. So "Hex" lacks x and no
    // Cyrillic letter is covered.
    Write(r / "fonts/text.xml", Descriptor(L"Helofa0123456789%|"));
    Write(r / "fonts/text.png", Png(64, 64, 6, false));
    Write(r / "fonts/title.xml", Descriptor(L"Helofa0123456789%|"));
    Write(r / "fonts/title.png", Png(64, 64, 6, false));

    // Colour type 2 has no alpha channel and is reported with that type number. Colour type 3 plus
    // tRNS passes. cut.png stops after its header.
    Write(r / "images/opaque.png", Png(8, 8, 2, false));
    Write(r / "images/keyed.png", Png(8, 8, 3, true));
    Write(r / "images/cut.png", Png(8, 8, 6, false, false));
    // Only the en flag exists, so the %LOCALE% texture is expected to resolve for en and fail for
    // ru.
    Write(r / "images/en/flag.png", Png(8, 8, 6, false));
    // The button folder has all three states written by this loop. The box folder has only normal,
    // so the checkbox is expected to be reported for over.png and clicked_over.png.
    for (const char* state : {"normal", "over", "clicked"}) Write(r / ("images/button/" + std::string(state) + ".png"), Png(8, 8, 6, false));
    Write(r / "images/box/normal.png", Png(8, 8, 6, false));

    // noise.ogg holds plain text rather than Ogg Vorbis data. noise.wav holds only four bytes and
    // is listed in the sound list under a .wav path.
    Write(r / "sounds/noise.ogg", "not a sound");
    Write(r / "sounds/noise.wav", "RIFF");
    // The list plants four faults: button_click listed twice, Boom.ogg never written, the group
    // "loud", and a .wav path. It also lacks tile_fly and checkbox_click, which other expectations
    // name as missing.
    Write(r / "xml/sounds.xml", R"(<sounds>
      <sound name="button_click" path="sounds/noise.ogg" group="sounds"/>
      <sound name="button_click" path="sounds/noise.ogg" group="sounds"/>
      <sound name="boom" path="sounds/Boom.ogg" group="loud"/>
      <sound name="wave" path="sounds/noise.wav" group="sounds"/></sounds>)");

    // Image rectangles are fractions of the page. In ui.xml, 0.1 to 0.5 on a 64-pixel page spans
    // 6.4 to 32 pixels and passes. In far.xml, u2 = 1.5 reaches 96 pixels on that same 64-pixel
    // page, so it lies outside. The test of layouts expects kept.png from that same file not to be
    // found either.
    Write(r / "atlases/ui.xml", R"(<atlas width="64" height="64">
      <image id="images/packed.png" atlas="ui_0.png" u1="0.1" v1="0.1" u2="0.5" v2="0.5"/></atlas>)");
    Write(r / "atlases/far.xml", R"(<atlas width="64" height="64">
      <image id="images/kept.png" atlas="ui_0.png" u1="0.1" v1="0.1" u2="0.5" v2="0.5"/>
      <image id="images/far.png" atlas="ui_0.png" u1="0.5" v1="0.5" u2="1.5" v2="0.9"/></atlas>)");
    Write(r / "atlases/ui_0.png", Png(64, 64, 6, false));
    // A 4096 x 4096 page is reported twice, once from the descriptor and once from the PNG header.
    // The 64 x 64 ui_0.png draws no line.
    Write(r / "atlases/big.xml", R"(<atlas width="4096" height="4096"><image id="images/huge.png" atlas="big_0.png" u1="0" v1="0" u2="1" v2="1"/></atlas>)");
    Write(r / "atlases/big_0.png", Png(4096, 4096, 6, false));

    // Each object plants one case for the layout and key checks. The trailing <elements/> gives
    // the file a second top-level element, which the XML check is expected to accept.
    Write(r / "xml/screens/menu.xml", R"(<screen>
      <object type="image" name="logo" texture="images/Keyed.png"/>
      <object type="image" name="packed" texture="images/packed.png"/>
      <object type="image" name="rejected" texture="images/kept.png"/>
      <object type="image" name="mapped" texture="images/old.png"/>
      <object type="image" name="flag" texture="images/%LOCALE%/flag.png"/>
      <object type="text" name="greeting" font="text" text="#hello"/>
      <object type="text" name="half" font="text" text="#half"/>
      <object type="text" name="lost_key" font="text" text="#nothing"/>
      <object type="text" name="literal" font="text" text="Hex"/>
      <object type="text" name="lost_font" font="nofont" text="Hello"/>
      <object type="button" name="ok" texture="images/button"/>
      <object type="checkbox" name="box" texture="images/box" sound="nosuch"/>
      <object type="checkbox" name="plain"/>
      <object type="text_button" name="go" font="text" text="hello"/>
      <object type="widget" name="odd"/>
      <object type="container" name="loop" template="xml/templates/a.xml"/>
    </screen>
    <elements/>)");
    // The story has three pages but two subtitles. Page 2 has a missing picture and an unknown
    // audio name, while page 3's empty audio is expected to draw no line. Subtitle 2 uses the key
    // "half", which has no ru text.
    Write(r / "xml/comics/story.xml", R"(<images>
      <image path="images/keyed.png" audio="button_click"/>
      <image path="images/lost.jpg" audio="nosuch"/>
      <image path="images/packed.png" audio=""/></images>
    <subtitles><subtitle id="hello"/><subtitle id="half"/></subtitles>)");
    // A comics file with an empty images element is expected to be reported as listing no pages.
    Write(r / "xml/comics/blank.xml", R"(<images/><subtitles/>)");
    // Templates a and b name each other, so following them from the container "loop" comes back to
    // a.
    Write(r / "xml/templates/a.xml", R"(<a template="xml/templates/b.xml"/>)");
    Write(r / "xml/templates/b.xml", R"(<b template="xml/templates/a.xml"/>)");
  }
  static void TearDownTestSuite() {
    delete Folder;
    Folder = nullptr;
  }

  // Every ContentIndex in this file is given the root path with a trailing slash.
  void SetUp() override { Index = std::make_unique<ContentIndex>(Folder->Path + "/"); }

  static zeptest::TempFolder* Folder;
  std::unique_ptr<ContentIndex> Index;
};

zeptest::TempFolder* ContentChecks::Folder = nullptr;

using testing::HasSubstr;
using testing::Not;

TEST_F(ContentChecks, XmlThatDoesNotParse) {
  Faults faults = CheckXmlFiles(*Index);
  EXPECT_THAT(faults.Report(), HasSubstr("xml/broken.xml: does not parse"));
  // Exactly one line is expected, although menu.xml and both comics files also have two top-level
  // elements.
  EXPECT_EQ(faults.Lines.size(), 1u) << faults.Report();  // two top-level elements are fine
}

TEST_F(ContentChecks, FontListPathInAnotherLetterCase) {
  const std::string report = CheckFontList(*Index).Report();
  EXPECT_THAT(report, HasSubstr(R"(font "title": descPath "fonts/Title.xml" does not exist in this letter case)"));
  // The font "text" has both its files in matching letter case, so no line may name it.
  EXPECT_THAT(report, Not(HasSubstr(R"(font "text")")));
}

TEST_F(ContentChecks, SoundListFaults) {
  const std::string report = CheckSoundList(*Index).Report();
  EXPECT_THAT(report, HasSubstr(R"(sound "button_click": is listed twice)"));
  EXPECT_THAT(report, HasSubstr(R"(path "sounds/Boom.ogg" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(group "loud" is none of)"));
  EXPECT_THAT(report, HasSubstr(R"(path "sounds/noise.wav" is not an "ogg" file)"));
  // The tree never lists tile_fly, yet the report is expected to name it. So the sound check asks
  // for names that come from outside the sound list. button_click is listed, so it must not be
  // named as missing.
  EXPECT_THAT(report, HasSubstr(R"(no sound named "tile_fly")"));
  EXPECT_THAT(report, Not(HasSubstr(R"(no sound named "button_click")")));
}

TEST_F(ContentChecks, ComicsFaults) {
  const std::string report = CheckComics(*Index).Report();
  // Pages are counted from 1, in file order. Only page 2 carries faults, which is why page 1 and
  // page 3 must never appear.
  EXPECT_THAT(report, HasSubstr(R"(xml/comics/story.xml: page 2: path "images/lost.jpg" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/comics/story.xml: page 2: audio "nosuch", which)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/comics/story.xml: subtitle 2: key "half" has no "ru" text)"));
  EXPECT_THAT(report, HasSubstr("xml/comics/story.xml: 3 pages but 2 subtitles"));
  EXPECT_THAT(report, HasSubstr("xml/comics/blank.xml: lists no pages"));
  EXPECT_THAT(report, Not(HasSubstr("page 1:")));
  EXPECT_THAT(report, Not(HasSubstr("page 3:")));
}

TEST_F(ContentChecks, AtlasImageOutsideItsPageAndOversizedPage) {
  const std::string atlases = CheckAtlases(*Index).Report();
  EXPECT_THAT(atlases, HasSubstr(R"(atlases/far.xml: image "images/far.png": its rectangle lies outside its page)"));
  EXPECT_THAT(atlases, Not(HasSubstr("images/packed.png")));
  const std::string sizes = CheckAtlasPageSizes(*Index).Report();
  EXPECT_THAT(sizes, HasSubstr("atlases/big_0.png: atlas page of 4096 x 4096"));
  EXPECT_THAT(sizes, HasSubstr("atlases/big.xml: declares a page of 4096 x 4096"));
  EXPECT_THAT(sizes, Not(HasSubstr("ui_0.png")));
}

// Every edition's map is read, not only the one the edition file names.
TEST_F(ContentChecks, EditionMapToAMissingFile) {
  // Both the desktop_paid map and the lost map are read, while the puzzles map resolves cleanly.
  // This makes exactly two lines.
  Faults faults = CheckEditionMap(*Index);
  EXPECT_THAT(faults.Report(), HasSubstr(R"(desktop_paid/resources_map.xml: "images/x.png": real_path )"
                                         R"("images/gone.png" does not exist)"));
  EXPECT_THAT(faults.Report(), HasSubstr(R"(lost/resources_map.xml: "xml/edition_strings.xml": real_path )"
                                         R"("xml/editions/lost/Strings.xml" does not exist in this letter case)"));
  EXPECT_EQ(faults.Lines.size(), 2u) << faults.Report();
}

// The editions are the folders of the editions folder: one without a map, an edition file naming
// none of them, and maps whose entries name what the game could not read as their paths ask.
TEST(EditionMapCheck, EveryEditionHasAMapWhoseEntriesAreOfTheirPathsKind) {
  // This test builds its own tree instead of using the shared fixture. Every entry of the "plain"
  // map is of its path's kind: a PNG with alpha for a .png path, a BMP for a .jpg path, a folder
  // for a folder, and parseable XML for an .xml path. So no line may mention plain/.
  zeptest::TempFolder r;
  Write(r / "edition.xml", R"(<elements><element id="edition" type="string" value="retired"/></elements>)");
  Write(r / "xml/config.xml", "<elements/>");
  Write(r / "images/alpha.png", Png(8, 8, 6, false));
  Write(r / "images/opaque.png", Png(8, 8, 2, false));
  Write(r / "images/photo.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg");
  Write(r / "images/picture.bmp", "BM....");
  Write(r / "images/set/normal.png", Png(8, 8, 6, false));
  Write(r / "images/other/normal.png", Png(8, 8, 6, false));
  Write(r / "xml/screen.xml", "<screen/>");
  Write(r / "xml/broken.xml", "<a><b></a>");
  Write(r / "sounds/noise.ogg", "not a sound");
  Write(r / "xml/editions/plain/resources_map.xml",
        R"(<resources><resource path="images/alpha.png" real_path="images/set/normal.png"/>)"
        R"(<resource path="images/photo.jpg" real_path="images/picture.bmp"/>)"
        R"(<resource path="images/set" real_path="images/other"/>)"
        R"(<resource path="xml/new.xml" real_path="xml/screen.xml"/></resources>)");
  // This edition has a folder but no map file.
  fs::create_directories(r / "xml/editions/unmapped");
  // Each entry plants one fault. images/a.png appears first and last, so it is expected to give
  // both "does not exist" and "is mapped twice".
  Write(r / "xml/editions/faulty/resources_map.xml",
        R"(<resources><resource path="images/a.png" real_path="images/gone.png"/>)"
        R"(<resource path="images/b.png" real_path="images/Alpha.png"/>)"
        R"(<resource path="images/c.png" real_path="images/set"/>)"
        R"(<resource path="images/set" real_path="images/alpha.png"/>)"
        R"(<resource path="images/d.png" real_path="images/photo.jpg"/>)"
        R"(<resource path="images/e.png" real_path="images/opaque.png"/>)"
        R"(<resource path="images/f.jpg" real_path="images/alpha.png"/>)"
        R"(<resource path="xml/g.xml" real_path="xml/broken.xml"/>)"
        R"(<resource path="xml/h.xml" real_path="images/alpha.png"/>)"
        R"(<resource path="sounds/i.ogg" real_path="sounds/noise.ogg"/>)"
        R"(<resource path="images/a.png" real_path="images/alpha.png"/></resources>)");
  const Faults faults = CheckEditionMap(ContentIndex(r.Path + "/"));
  const std::string report = faults.Report();
  const char* expected[] = {
      R"(edition.xml: the edition "retired" has no folder in xml/editions)",
      R"(xml/editions/unmapped/resources_map.xml does not exist (the edition "unmapped" has no map))",
      R"(faulty/resources_map.xml: "images/a.png": real_path "images/gone.png" does not exist)",
      R"(faulty/resources_map.xml: "images/a.png": is mapped twice)",
      R"("images/b.png": real_path "images/Alpha.png" does not exist in this letter case)",
      R"("images/c.png": real_path "images/set" is a folder, not a file)",
      R"("images/set": real_path "images/alpha.png" is a file, not a folder)",
      R"("images/d.png": real_path "images/photo.jpg" is read as a PNG picture and is not a PNG file)",
      R"("images/e.png": real_path "images/opaque.png" is read as a PNG picture and carries no alpha)",
      R"("images/f.jpg": real_path "images/alpha.png" is neither a JPEG nor a BMP picture)",
      R"("xml/g.xml": real_path "xml/broken.xml" does not parse)",
      R"("xml/h.xml": real_path "images/alpha.png" is read as XML, which it is not)",
      R"("sounds/i.ogg": real_path "sounds/noise.ogg" is read as a sound and is not an Ogg Vorbis file)",
  };
  for (const char* fault : expected) EXPECT_THAT(report, HasSubstr(fault));
  // Thirteen expected lines and no more. Each planted fault is reported exactly once, and
  // "retired" and "unmapped" add only their own lines.
  EXPECT_EQ(faults.Lines.size(), std::size(expected)) << report;
  EXPECT_THAT(report, Not(HasSubstr("plain/")));
}

// The font and sound lists the game reads are there: a missing one is a fault, not an empty list.
TEST(ListFileChecks, AMissingFontOrSoundListIsAFault) {
  // The tree has an edition and an empty map but no font or sound list.
  zeptest::TempFolder r;
  Write(r / "edition.xml", R"(<elements><element id="edition" type="string" value="desktop_paid"/></elements>)");
  Write(r / "xml/editions/desktop_paid/resources_map.xml", "<resources/>");
  const ContentIndex index(r.Path + "/");
  EXPECT_THAT(CheckFontList(index).Report(), HasSubstr("xml/fonts.xml does not exist (the game would have no fonts)"));
  EXPECT_THAT(CheckSoundList(index).Report(), HasSubstr("xml/sounds.xml does not exist (the game would play no sound)"));
  // An empty map is expected to draw no faults.
  EXPECT_TRUE(CheckEditionMap(index).Empty()) << CheckEditionMap(index).Report();
}

TEST_F(ContentChecks, PngWithoutAlphaOrCutShort) {
  const std::string report = CheckPngAlpha(*Index).Report();
  EXPECT_THAT(report, HasSubstr("images/opaque.png: carries no alpha (colour type 2"));
  EXPECT_THAT(report, HasSubstr("images/cut.png: is cut short"));
  // Colour type 3 with a tRNS chunk counts as carrying alpha.
  EXPECT_THAT(report, Not(HasSubstr("images/keyed.png")));  // palette with tRNS
}

TEST_F(ContentChecks, OggThatDoesNotDecode) {
  EXPECT_THAT(CheckOggFiles(*Index).Report(), HasSubstr("sounds/noise.ogg: is not an Ogg Vorbis file"));
}

TEST_F(ContentChecks, LayoutReferences) {
  // Only PathFaults of the scan is read here. Its keys and texts are used by the tests that
  // follow.
  const std::string report = LayoutScan(*Index).PathFaults.Report();
  EXPECT_THAT(report, HasSubstr(R"(image "logo": texture "images/Keyed.png" does not exist in this letter case)"));
  EXPECT_THAT(report, HasSubstr(R"(texture "images/ru/flag.png" for the locale "ru" does not exist)"));
  EXPECT_THAT(report, Not(HasSubstr(R"("images/en/flag.png")")));
  EXPECT_THAT(report, Not(HasSubstr(R"(image "packed")")));  // an atlas image
  // A file the atlas loader refuses lends none of its pictures.
  EXPECT_THAT(report, HasSubstr(R"(image "rejected": texture "images/kept.png" does not exist)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(image "mapped")")));  // through the edition map
  EXPECT_THAT(report, HasSubstr(R"(text "lost_font": font "nofont", which xml/fonts.xml does not list)"));
  // All three state files of images/button exist, so the button draws nothing.
  EXPECT_THAT(report, Not(HasSubstr(R"(button "ok")")));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "box": texture "images/box/over.png" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "box": texture "images/box/clicked_over.png" does not exist)"));
  EXPECT_THAT(report, HasSubstr(R"(checkbox "box": sound "nosuch", which xml/sounds.xml does not list)"));
  // The checkbox "plain" names no sound, yet the report is expected to name checkbox_click for it.
  EXPECT_THAT(report, HasSubstr(R"(checkbox "plain": plays the sound "checkbox_click", which xml/sounds.xml)"));
  EXPECT_THAT(report, Not(HasSubstr(R"(text_button "go")")));
  EXPECT_THAT(report, HasSubstr(R"(type "widget" is not a widget type)"));
  EXPECT_THAT(report, HasSubstr(R"(template "xml/templates/a.xml" closes a loop of templates)"));
}

TEST_F(ContentChecks, TextKeysMissingOrUntranslated) {
  // The key check takes the result of a separate LayoutScan call rather than scanning again
  // itself.
  const std::string layouts = CheckLayoutKeys(*Index, LayoutScan(*Index)).Report();
  EXPECT_THAT(layouts, HasSubstr(R"(text key "nothing" is not in xml/strings.xml)"));
  EXPECT_THAT(layouts, HasSubstr(R"(text key "half" has no "ru" text)"));
  // "hello" has both en and ru texts, so neither report may quote it.
  EXPECT_THAT(layouts, Not(HasSubstr(R"("hello")")));
  const std::string strings = CheckStrings(*Index).Report();
  EXPECT_THAT(strings, HasSubstr(R"(key "half" has no "ru" text)"));
  EXPECT_THAT(strings, HasSubstr(R"(key "alias" has no "ru" text)"));  // an alias to no key
  EXPECT_THAT(strings, Not(HasSubstr(R"(key "hello")")));
}

TEST_F(ContentChecks, EditionTextsFaults) {
  const Faults faults = CheckEditionTexts(*Index);
  const std::string report = faults.Report();
  EXPECT_THAT(report, HasSubstr(R"(xml/editions/puzzles/strings.xml: key "half" has no "ru" text)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/editions/puzzles/strings.xml: key "stray" is not in xml/strings.xml)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/editions/puzzles/strings.xml: key "hello" is there twice)"));
  EXPECT_THAT(report, HasSubstr(R"(xml/editions/lost/resources_map.xml: "xml/edition_strings.xml": real_path )"
                                R"("xml/editions/lost/Strings.xml" does not exist in this letter case)"));
  // Three lines come from the puzzles texts and one from the lost map.
  EXPECT_EQ(faults.Lines.size(), 4u) << report;
  // Their characters are asked of the fonts as well.
  EXPECT_THAT(CheckFontCoverage(*Index, LayoutScan(*Index)).Report(),
              HasSubstr(R"('Л' (U+041B) from xml/editions/puzzles/strings.xml "stray" [ru])"));
}

TEST_F(ContentChecks, CharactersMissingFromFonts) {
  const std::string report = CheckFontCoverage(*Index, LayoutScan(*Index)).Report();
  EXPECT_THAT(report, HasSubstr(R"(font "text" has no glyph for:)"));
  // 'П' is taken from the ru text of "hello" in the main strings file.
  EXPECT_THAT(report, HasSubstr(R"('П' (U+041F) from xml/strings.xml "hello" [ru])"));
  EXPECT_THAT(report, Not(HasSubstr("(U+0048)")));  // "H" is there
  EXPECT_THAT(report, HasSubstr(R"(text "Hex" needs 'x' (U+0078), which the font "text" lacks)"));
  // fonts/Title.xml is not found in that letter case, so the coverage check draws no line for the
  // font "title".
  EXPECT_THAT(report, Not(HasSubstr(R"(font "title")")));  // its descriptor is not found at all
}

TEST(PluralMarkerCheck, FindsWrongFormCountsAndMarkersAwayFromACount) {
  // Each case gives a language, a text and the one expected problem.
  const struct {
    const char* language;
    const wchar_t* text;
    const char* problem;  // null: none
  } cases[] = {
      {"ru", L"за %s {ход|хода|ходов}", nullptr},
      {"en", L"%s {step|steps} of %v {try|tries}", nullptr},
      {"de", L"%s {Zug|Züge}", nullptr},  // the English rule
      {"en", L"no count at all", nullptr},
      {"ru", L"за %s {ход|ходов}", R"(the marker "{ход|ходов}" has 2 forms, the rule of "ru" 3)"},
      {"en", L"%v {a|b|c}", R"(the marker "{a|b|c}" has 3 forms, the rule of "en" 2)"},
      {"en", L"all %s gold {tile|tiles}", R"(the "{" at 12 is no marker)"},
      {"en", L"%s {step|steps", R"(the "{" at 3 is no marker)"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> problems = PluralMarkerProblems(c.language, c.text);
    // The wide text is converted to UTF-8, so a failure message names the case that failed.
    SCOPED_TRACE(pugi::as_utf8(c.text));
    if (c.problem == nullptr) {
      // The streamed message is evaluated only when the expectation fails, that is when problems
      // is non-empty, so front() never reads an empty vector.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // ASSERT_EQ returns from the test on failure. This skips the remaining cases but guards the
      // front() call on the next line.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_THAT(problems.front(), HasSubstr(c.problem));
    }
  }
}

TEST(LevelFlowCheck, FindsUnreachableMissingAndBrokenLevels) {
  zeptest::TempFolder r;
  // Tiles are placed at x = 0, 2, 4, and so on, on floor 0 with type 1. level(3) therefore writes
  // three objects at x 0, 2 and 4.
  auto level = [](int tiles) {
    std::string text = "<tiles>";
    for (int i = 0; i < tiles; ++i) text += "<object x=\"" + std::to_string(i * 2) + "\" y=\"0\" floor=\"0\" type=\"1\"/>";
    return text + "</tiles>";
  };
  Write(r / "edition.xml", R"(<elements><element id="edition" type="string" value="desktop_paid"/></elements>)");
  Write(r / "xml/editions/desktop_paid/resources_map.xml", "<resources/>");
  // Four levels at two per pack make two packs. The pack selection screen has only one item, tag
  // 110, so it is expected to report 1 item, not 2.
  Write(r / "xml/config.xml", R"(<elements><element id="levels_count" type="int" value="4"/>)"
                              R"(<element id="levels_in_pack" type="int" value="2"/></elements>)");
  Write(r / "xml/screens/common/select_pack.xml", R"(<screen><object type="image" tag="110"/></screen>)");
  Write(r / "xml/screens/common/select_level.xml",
        R"(<screen><object type="image" tag="110"/><object type="image" tag="111"/></screen>)");
  Write(r / "images/game/backgrounds/1.jpg", "jpeg");
  Write(r / "xml/levels/1/1.xml", level(4));
  Write(r / "xml/levels/1/2.xml", level(3));
  // Pack 2 has level 2 but no level 1, so both "pack 2" and xml/levels/2/1.xml are expected in the
  // report.
  Write(r / "xml/levels/2/2.xml", level(2));
  // Pack 3 lies beyond the two packs the config makes, so no selection reaches this level.
  Write(r / "xml/levels/3/1.xml", level(2));
  Write(r / "xml/levels/temp.xml", level(0));
  const Faults faults = CheckLevelFlow(ContentIndex(r.Path + "/"));
  const std::string report = faults.Report();
  // Exactly five lines are expected for this tree.
  EXPECT_EQ(faults.Lines.size(), 5u) << report;
  EXPECT_THAT(report, HasSubstr("select_pack.xml: 1 items (tags from 110), not 2"));
  EXPECT_THAT(report, HasSubstr("pack 2: "));
  EXPECT_THAT(report, HasSubstr("xml/levels/1/2.xml: 3 tiles"));
  EXPECT_THAT(report, HasSubstr("xml/levels/2/1.xml: "));
  EXPECT_THAT(report, HasSubstr("xml/levels/3/1.xml: no pack and level of the selection reaches it"));
}

}  // namespace
