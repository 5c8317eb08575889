// The font baker run for real on a Debian font: what it writes must load through the engine's
// font reader, and its picture must be a PNG with real alpha that matches the descriptor.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Font.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "support/PngPicture.h"
#include "ToolRun.h"

using namespace ZEP;

namespace {

namespace fs = std::filesystem;

// The tests depend on this system font being installed at exactly this path.
const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using BakeRun = zeptest::ToolRun;
using GlyphPicture = zeptest::PngPicture;
using zeptest::PixelRect;
using zeptest::RectOf;

// Runs the built zep-fontbake tool inside the temporary folder; the result carries its exit code
// and its error output.
BakeRun RunBaker(const zeptest::TempFolder& temp, const std::vector<std::string>& args) {
  return zeptest::RunBuiltTool("zep-fontbake", temp, args);
}

class FontBake : public testing::Test {
 protected:
  // Each test starts from a fresh application.
  void SetUp() override { App = zeptest::MakeTestApplication(); }
  // The application's font registry is cleared after each test, so fonts loaded in one test are
  // not found in the next.
  void TearDown() override { ClearFonts(App->Fonts); }

  // Bakes "fonts/<name>" in the temporary Resources folder with the given style arguments.
  BakeRun Bake(const std::string& name, std::vector<std::string> args) {
    // The fonts folder is created first so the output paths handed to the baker have a folder to
    // land in.
    fs::create_directories(Resources / "fonts");
    // Output paths are appended after the caller's style arguments, so every bake writes
    // fonts/<name>.png and fonts/<name>.xml.
    args.insert(args.end(), {"--png", Resources / ("fonts/" + name + ".png"), "--descriptor",
                             Resources / ("fonts/" + name + ".xml")});
    return RunBaker(Resources, args);
  }

  // Reads the baked font through the font list, as the game does.
  CFont* Load(const std::string& name) {
    // Each call overwrites the font list with a single entry, so only the named font is described.
    zeptest::WriteText(Resources / "xml/fonts.xml",
                       "<fonts><font name=\"" + name + "\" descPath=\"fonts/" + name +
                           ".xml\" texturePath=\"fonts/" + name + ".png\"/></fonts>");
    App->Environment.ResourcesPath = Resources.Path + "/";
    // Cached resources are released before loading, so a picture held from an earlier Load in the
    // same test is not kept.
    App->Resources.ReleaseUnused();
    // Returns null when the font list fails to load; otherwise the font is looked up in the
    // registry by name.
    if (!LoadFonts("xml/fonts.xml")) return nullptr;
    return App->Fonts[name];
  }

  CGameApplication* App = nullptr;
  // The temporary folder doubles as the Resources root for both the baker and the engine.
  zeptest::TempFolder Resources;
};

}  // namespace

TEST_F(FontBake, BakedFontLoadsWithEveryCharacterKerningAndATransparentPicture) {
  // Characters come from a string and from the texts of an XML file (an attribute, a character
  // reference and a text node); the digits and punctuation are always added.
  zeptest::WriteText(Resources / "strings.xml",
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<strings><s key=\"k\" ru=\"Ёж &#x416;\">\xC3\xA9</s></strings>");
  BakeRun run = Bake("tiny", {"--font", kDejaVuSans, "--size", "32", "--color", "#FFFFC080", "--chars", "AV",
                              "--chars-xml", Resources / "strings.xml"});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  CFont* font = Load("tiny");
  ASSERT_NE(font, nullptr);

  // Expected codes, traced from the inputs: A and V come from --chars; k comes from the key
  // attribute; Ё (0x401), ж (0x436), the space and Ж (0x416, written as a character reference)
  // come from the ru attribute; é (0xE9) comes from the text node. Element and attribute names
  // such as "s" and "ru" add nothing.
  std::set<int> expected = {' ', 'A', 'V', 'k', 0x401, 0x436, 0x416, 0xE9};
  for (int code = '0'; code <= '9'; ++code) expected.insert(code);
  for (char c : std::string("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~")) expected.insert(c);
  std::set<int> codes;
  for (const FontGlyph& glyph : font->Glyphs) codes.insert(glyph.Id);
  EXPECT_EQ(codes, expected);
  // Both the declared count and the glyph list must match the set exactly, which rules out
  // duplicate glyphs.
  EXPECT_EQ(font->CharsCount, static_cast<int>(expected.size()));
  EXPECT_EQ(font->Glyphs.size(), expected.size());

  // A followed by V is a classic kerned pair, so a negative value shows that kerning was written
  // and read back.
  EXPECT_LT(font->GetKerning('A', 'V'), 0);
  size_t pairs = 0;
  // The declared count must equal the total number of pairs across all first-character lists.
  for (const auto& [first, list] : font->Kerning) pairs += list.size();
  EXPECT_EQ(font->KerningsCount, static_cast<int>(pairs));

  // HalfSize is half of the --size 32 that was asked for.
  EXPECT_EQ(font->HalfSize, 16);
  EXPECT_EQ(font->SpaceAdvance, 10);  // DejaVu Sans's space is 0.318 em
  // A line must be at least as tall as the requested size.
  EXPECT_GE(font->LineHeight, 32);
  EXPECT_EQ(font->TexturePath, "fonts/tiny.png");

  GlyphPicture picture = zeptest::ReadPng(Resources / "fonts/tiny.png");
  ASSERT_TRUE(picture.Read);
  // An 8-bit RGBA picture is required; a picture without an alpha channel would fail here.
  EXPECT_EQ(picture.ColorType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(picture.BitDepth, 8);

  // Every glyph lies inside the texture with a clear pixel to every neighbour; every pixel outside
  // the glyphs is fully transparent.
  std::vector<PixelRect> rects;
  for (const FontGlyph& glyph : font->Glyphs) {
    for (float uv : {glyph.Left, glyph.Top, glyph.Right, glyph.Bottom}) {
      EXPECT_GE(uv, 0.0f) << glyph.Id;
      EXPECT_LE(uv, 1.0f) << glyph.Id;
    }
    // The space is skipped because it has an advance but no pixels.
    if (glyph.Id == ' ') continue;
    ASSERT_GT(glyph.Width, 0.0f) << glyph.Id;
    // RectOf converts the glyph's texture coordinates to pixel edges, and the pixel width and
    // height must equal the glyph's size truncated to whole pixels.
    const PixelRect rect = RectOf(glyph, picture);
    EXPECT_EQ(rect.Right - rect.Left, static_cast<int>(glyph.Width)) << glyph.Id;
    EXPECT_EQ(rect.Bottom - rect.Top, static_cast<int>(glyph.Height)) << glyph.Id;
    // Left and top of at least 1 and right and bottom of at most size minus 1 leave a clear border
    // one pixel wide at every texture edge.
    EXPECT_GE(rect.Left, 1);
    EXPECT_GE(rect.Top, 1);
    EXPECT_LE(rect.Right, static_cast<int>(picture.Width) - 1);
    EXPECT_LE(rect.Bottom, static_cast<int>(picture.Height) - 1);
    for (const PixelRect& other : rects) {
      // The comparisons are strict, so two rectangles with Right equal to the other's Left would
      // have no clear pixel between them and count as touching. For example, a Right of 10 against
      // a Left of 11 leaves column 10 clear.
      const bool apart = rect.Right < other.Left || other.Right < rect.Left || rect.Bottom < other.Top ||
                         other.Bottom < rect.Top;
      EXPECT_TRUE(apart) << "glyph " << glyph.Id << " touches another glyph";
    }
    rects.push_back(rect);
  }
  // This is a row-major mask of the pixels the glyph rectangles cover, indexed as y × Width + x.
  std::vector<bool> covered(static_cast<size_t>(picture.Width) * picture.Height, false);
  for (const PixelRect& rect : rects)
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x) covered[static_cast<size_t>(y) * picture.Width + x] = true;
  int strayPixels = 0;
  for (uint32_t y = 0; y < picture.Height; ++y)
    for (uint32_t x = 0; x < picture.Width; ++x)
      if (!covered[static_cast<size_t>(y) * picture.Width + x] && picture.At(x, y)[3] != 0) ++strayPixels;
  EXPECT_EQ(strayPixels, 0);

  // The letter A has solid, clear and smoothed pixels, all in the asked colour.
  const PixelRect a = RectOf(font->Glyphs[font->FindGlyph('A')], picture);
  int solid = 0, clear = 0, smooth = 0, offColour = 0;
  for (int y = a.Top; y < a.Bottom; ++y)
    for (int x = a.Left; x < a.Right; ++x) {
      const uint8_t* pixel = picture.At(x, y);
      // Alpha sorts each pixel as solid, clear or smoothed; smoothed pixels show that edges were
      // antialiased.
      if (pixel[3] == 255) ++solid;
      else if (pixel[3] == 0) ++clear;
      else ++smooth;
      // The compared bytes show that #FFFFC080 is read as alpha FF followed by red FF, green C0
      // and blue 80, and every visible pixel must carry that colour.
      if (pixel[3] != 0 && (pixel[0] != 0xFF || pixel[1] != 0xC0 || pixel[2] != 0x80)) ++offColour;
    }
  EXPECT_GT(solid, 0);
  EXPECT_GT(clear, 0);
  EXPECT_GT(smooth, 0);
  EXPECT_EQ(offColour, 0);
}

TEST_F(FontBake, OutlineAndShadowLieUnderTheLetterInTheirColours) {
  const std::vector<std::string> common = {"--font", kDejaVuSans, "--size", "32", "--color", "#FFFFFFFF",
                                           "--chars", "H"};
  struct Style {
    const char* Name;
    std::vector<std::string> Args;
    // These give the bounds on how many rows taller the styled H may be than the plain one.
    int ExtraHeightAtLeast, ExtraHeightAtMost;
    uint8_t Under[3];  // colour of the pixels around the letter
  };
  const Style styles[] = {
      {"outlined", {"--outline", "2", "--outline-color", "#FF102030"}, 4, 6, {0x10, 0x20, 0x30}},
      {"shadowed", {"--shadow", "3,2", "--shadow-color", "#FF405060"}, 2, 2, {0x40, 0x50, 0x60}},
  };
  std::vector<std::string> plainArgs = common;
  ASSERT_EQ(Bake("plain", plainArgs).ExitCode, 0);
  CFont* plainFont = Load("plain");
  ASSERT_NE(plainFont, nullptr);
  // The plain glyph is held by value, unlike the references below, so it stays usable whatever
  // later loads do to the fonts.
  const FontGlyph plain = plainFont->Glyphs[plainFont->FindGlyph('H')];

  for (const Style& style : styles) {
    SCOPED_TRACE(style.Name);
    std::vector<std::string> args = common;
    args.insert(args.end(), style.Args.begin(), style.Args.end());
    BakeRun run = Bake(style.Name, args);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    CFont* font = Load(style.Name);
    ASSERT_NE(font, nullptr);
    const FontGlyph& glyph = font->Glyphs[font->FindGlyph('H')];
    EXPECT_GE(glyph.Height - plain.Height, style.ExtraHeightAtLeast);
    EXPECT_LE(glyph.Height - plain.Height, style.ExtraHeightAtMost);

    // Both colours show: the letter in white on top, the outline or shadow beside it.
    GlyphPicture picture = zeptest::ReadPng(Resources / ("fonts/" + std::string(style.Name) + ".png"));
    ASSERT_TRUE(picture.Read);
    const PixelRect rect = RectOf(glyph, picture);
    int white = 0, under = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
      for (int x = rect.Left; x < rect.Right; ++x) {
        const uint8_t* pixel = picture.At(x, y);
        // Only fully opaque pixels are counted, so blended edges match neither colour.
        if (pixel[3] != 255) continue;
        if (pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255) ++white;
        if (pixel[0] == style.Under[0] && pixel[1] == style.Under[1] && pixel[2] == style.Under[2]) ++under;
      }
    EXPECT_GT(white, 0);
    EXPECT_GT(under, 0);
  }
}

// A character the font lacks is drawn from the fallback typeface, sized so that its capitals stand
// as tall as the font's; with no fallback it is left out and named.
TEST_F(FontBake, ACharacterTheFontLacksIsDrawnFromTheFallbackAtTheFontsCapitalHeight) {
  // Cantarell is the main face in two of the three bakes below; like DejaVu Sans, it must be
  // installed at this path.
  const std::string cantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
  // Cantarell has no Komi De (U+0500), a capital that stands on the baseline as tall as an H;
  // DejaVu Sans's capitals are taller than Cantarell's at one size.
  const std::vector<std::string> style = {"--size", "100", "--color", "#FFFFFFFF", "--chars", "H\u0500"};
  auto bake = [&](const std::string& name, std::vector<std::string> args) {
    args.insert(args.end(), style.begin(), style.end());
    return Bake(name, args);
  };
  // With no fallback, the baker still exits with 0, warns about U+0500, and leaves that glyph out,
  // so FindGlyph returns a negative index.
  BakeRun run = bake("alone", {"--font", cantarell});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  EXPECT_NE(run.Errors.find("has no glyph for U+0500; left out"), std::string::npos) << run.Errors;
  CFont* alone = Load("alone");
  ASSERT_NE(alone, nullptr);
  EXPECT_LT(alone->FindGlyph(0x500), 0);

  // DejaVu Sans's own U+0500 at size 100 serves as the reference height.
  run = bake("own", {"--font", kDejaVuSans});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  CFont* own = Load("own");
  ASSERT_NE(own, nullptr);
  ASSERT_GE(own->FindGlyph(0x500), 0);
  const float ownHeight = own->Glyphs[own->FindGlyph(0x500)].Height;

  run = bake("borrowed", {"--font", cantarell, "--fallback-font", kDejaVuSans});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  // With a fallback, the run must print nothing at all to its error output.
  EXPECT_EQ(run.Errors, "") << "nothing left out";
  CFont* font = Load("borrowed");
  ASSERT_NE(font, nullptr);
  ASSERT_GE(font->FindGlyph(0x500), 0);
  const FontGlyph& borrowed = font->Glyphs[font->FindGlyph(0x500)];
  const FontGlyph& h = font->Glyphs[font->FindGlyph('H')];
  EXPECT_GT(borrowed.Width, 0.0f);
  // The borrowed glyph must be within one pixel of Cantarell's own H.
  EXPECT_NEAR(borrowed.Height, h.Height, 1.0f) << "as tall as the font's own capital";
  // The borrowed glyph must also be at least two pixels shorter than DejaVu's own at size 100,
  // which shows it was scaled down rather than copied.
  EXPECT_GE(ownHeight - borrowed.Height, 2.0f) << "smaller than the fallback's own at the size asked";
}

TEST_F(FontBake, SameArgumentsGiveTheSameBytes) {
  const std::vector<std::string> args = {"--font", kDejaVuSans, "--size", "20", "--color", "#FFFFF1D6",
                                         "--outline", "1", "--soften", "1", "--chars", "AVЖ"};
  // Both bakes use identical arguments and differ only in their output names.
  ASSERT_EQ(Bake("first", args).ExitCode, 0);
  ASSERT_EQ(Bake("second", args).ExitCode, 0);
  EXPECT_EQ(zeptest::ReadText(Resources / "fonts/first.png"), zeptest::ReadText(Resources / "fonts/second.png"));
  // The descriptors differ only in the picture's file name they mention.
  std::string first = zeptest::ReadText(Resources / "fonts/first.xml");
  const size_t name = first.find("first.png");
  ASSERT_NE(name, std::string::npos);
  // Replacing the five characters "first" with "second" turns "first.png" into "second.png", after
  // which the descriptors must match byte for byte.
  first.replace(name, 5, "second");
  EXPECT_EQ(first, zeptest::ReadText(Resources / "fonts/second.xml"));
}

TEST_F(FontBake, RefusesBadArgumentsAndGlyphsThatDoNotFit) {
  struct Case {
    const char* What;
    std::vector<std::string> Args;
    int ExitCode;
    // Text that must appear somewhere in the tool's error output.
    const char* Says;
  };
  // This path lies inside the temporary folder and is never created.
  const std::string missing = Resources / "no-such-font.ttf";
  // Malformed or unknown arguments exit with 2 and print usage. Missing files and a texture too
  // small exit with 1 and name the file or the size, such as 64 x 64 for --max-texture 64 at size
  // 40.
  const Case cases[] = {
      {"no font", {"--size", "20", "--color", "#FFFFFFFF"}, 2, "usage:"},
      {"short colour", {"--font", kDejaVuSans, "--size", "20", "--color", "#FFF"}, 2, "usage:"},
      {"colour without #", {"--font", kDejaVuSans, "--size", "20", "--color", "FFFFFFFF0"}, 2, "usage:"},
      {"size not a number", {"--font", kDejaVuSans, "--size", "20px", "--color", "#FFFFFFFF"}, 2, "usage:"},
      {"unknown argument", {"--font", kDejaVuSans, "--size", "20", "--color", "#FFFFFFFF", "--bold", "1"}, 2,
       "usage:"},
      {"shadow without dy", {"--font", kDejaVuSans, "--size", "20", "--color", "#FFFFFFFF", "--shadow", "2"}, 2,
       "usage:"},
      {"missing font file", {"--font", missing, "--size", "20", "--color", "#FFFFFFFF"}, 1, "no-such-font.ttf"},
      {"missing fallback font",
       {"--font", kDejaVuSans, "--fallback-font", missing, "--size", "20", "--color", "#FFFFFFFF"}, 1,
       "no-such-font.ttf"},
      {"missing XML", {"--font", kDejaVuSans, "--size", "20", "--color", "#FFFFFFFF", "--chars-xml", missing}, 1,
       "no-such-font.ttf"},
      {"texture too small", {"--font", kDejaVuSans, "--size", "40", "--color", "#FFFFFFFF", "--max-texture", "64"},
       1, "64 x 64"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Every case uses the same name, so a file left over by any earlier refused run would also
    // fail the checks for the cases after it.
    BakeRun run = Bake("refused", c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    EXPECT_NE(run.Errors.find(c.Says), std::string::npos) << run.Errors;
    // A refused run must leave neither the picture nor the descriptor behind.
    EXPECT_FALSE(fs::exists(Resources / "fonts/refused.png"));
    EXPECT_FALSE(fs::exists(Resources / "fonts/refused.xml"));
  }
}
