/*
 * Tests loading bitmap fonts from an XML list of descriptors into the application's font table. It
 * covers parsed metrics and glyphs, glyph and kerning lookups, how the declared glyph count sizes
 * the glyph list, and the defaults for broken or missing descriptors. It also checks that
 * out-of-range metrics are clamped with a notice. FontFiles writes each descriptor into a
 * temporary resources folder, lets the cached copy of the previous one go before loading, captures
 * stderr in Printed, and empties the font table after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Font.h"

using namespace ZEP;

namespace {

class FontFiles : public testing::Test {
 protected:
  void SetUp() override { App = zeptest::MakeTestApplication(); }
  void TearDown() override { ClearFonts(App->Fonts); }

  // Reads one font whose descriptor is the given text, from a fresh Resources folder.
  CFont* LoadDescriptor(const std::string& descriptor) {
    // The descriptor under test, and a one-entry list that names it "broken" with a fixed texture
    // path.
    zeptest::WriteText(Resources / "fonts/broken.xml", descriptor);
    zeptest::WriteText(Resources / "xml/fonts.xml",
                       R"(<fonts><font name="broken" descPath="fonts/broken.xml" texturePath="fonts/broken.png"/></fonts>)");
    App->Environment.ResourcesPath = Resources.Path + "/";
    // The previous descriptor was given back, so the cache lets it go and reads the new text.
    App->Resources.ReleaseUnused();
    testing::internal::CaptureStderr();
    LoadFonts("xml/fonts.xml");
    Printed = testing::internal::GetCapturedStderr();
    return App->Fonts["broken"];
  }

  CGameApplication* App = nullptr;
  zeptest::TempFolder Resources;
  std::string Printed;
};

// Glyph codes in their stored order, which is the order after loading has sorted them.
std::vector<int> Codes(const CFont& font) {
  std::vector<int> codes;
  for (const FontGlyph& glyph : font.Glyphs) codes.push_back(glyph.Id);
  return codes;
}

}  // namespace

TEST_F(FontFiles, ReadsTheFixtureFontSortedWithItsMetrics) {
  // The fixture folder's path comes in as a compile-time definition.
  App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/";
  ASSERT_TRUE(LoadFonts("fonts/fonts.xml"));
  ASSERT_EQ(App->Fonts.count("sample"), 1u);
  const CFont& font = *App->Fonts["sample"];

  EXPECT_EQ(font.TexturePath, "fonts/sample.png");
  // The line height and the half size are truncated, so 31 / 2 gives 15.
  EXPECT_EQ(font.LineHeight, 24);  // 24.7 truncated
  EXPECT_FLOAT_EQ(font.LetterSpacing, 1.5f);
  EXPECT_EQ(font.HalfSize, 15);    // size 31
  EXPECT_EQ(font.SpaceAdvance, 6);
  EXPECT_EQ(font.CharsCount, 5);
  EXPECT_EQ(font.KerningsCount, 3);

  // "0x41" is 65 and "010" is ten; the two glyphs of code 66 keep their descriptor order.
  EXPECT_EQ(Codes(font), (std::vector<int>{10, 32, 65, 66, 66}));
  // After sorting, each glyph's Index equals its position in the list.
  for (size_t i = 0; i < font.Glyphs.size(); ++i) EXPECT_EQ(font.Glyphs[i].Index, static_cast<int>(i));
  const FontGlyph& first66 = font.Glyphs[3];
  EXPECT_FLOAT_EQ(first66.Left, 0.125f);
  EXPECT_FLOAT_EQ(first66.Top, 0.0f);
  EXPECT_FLOAT_EQ(first66.Right, 0.1875f);
  EXPECT_FLOAT_EQ(first66.Bottom, 0.15625f);
  EXPECT_FLOAT_EQ(first66.Width, 16.0f);
  EXPECT_FLOAT_EQ(first66.Height, 20.0f);
  EXPECT_EQ(first66.XAdvance, 17);
  EXPECT_EQ(font.Glyphs[4].XAdvance, 18);
  const FontGlyph& a = font.Glyphs[2];
  EXPECT_EQ(a.XOffset, -1);
  EXPECT_EQ(a.YOffset, 3);
  EXPECT_FLOAT_EQ(a.Top, 0.5f);
  EXPECT_FLOAT_EQ(a.Bottom, 76.0f / 128.0f);

  // FindGlyph returns the position of the first glyph with that code (3, not 4, for code 66), and
  // -1 when the code is missing.
  EXPECT_EQ(font.FindGlyph(66), 3);
  EXPECT_EQ(font.FindGlyph(10), 0);
  EXPECT_EQ(font.FindGlyph(67), -1);

  struct Pair { int First, Second, Amount; };
  // Pair order matters: (65, 66) gives -2 but (66, 65) gives 1, and pairs that are not listed give
  // 0.
  for (Pair pair : {Pair{65, 66, -2}, Pair{65, 86, -3}, Pair{66, 65, 1}, Pair{66, 66, 0}, Pair{86, 65, 0}}) {
    SCOPED_TRACE(std::to_string(pair.First) + "," + std::to_string(pair.Second));
    EXPECT_EQ(font.GetKerning(pair.First, pair.Second), pair.Amount);
  }

  // Loading again refills the same record, so pointers to it stay good.
  CFont* record = App->Fonts["sample"];
  ASSERT_TRUE(LoadFonts("fonts/fonts.xml"));
  EXPECT_EQ(App->Fonts["sample"], record);
  EXPECT_EQ(App->Fonts.size(), 1u);
  EXPECT_EQ(Codes(*record), (std::vector<int>{10, 32, 65, 66, 66}));
}

TEST_F(FontFiles, GlyphCountDecidesTheListLength) {
  const std::string chars =
      R"(<char id="67" x="0" xadvance="3"/><char id="66" x="8" xadvance="4"/>)"
      R"(<char id="65" x="16" xadvance="5"/><char id="32" xadvance="7"/>)";
  // A descriptor with a size of 20, a 64 x 64 texture and four glyphs, whose declared count is the
  // only thing that changes.
  auto descriptor = [&](const std::string& count) {
    return R"(<font><info size="20"/><common scaleW="64" scaleH="64" lineHeight="10"/><chars count=")" +
           count + R"(">)" + chars + "</chars></font>";
  };
  struct Case {
    const char* Count;
    std::vector<int> Codes;
    int SpaceAdvance;
  };
  // Glyphs beyond the count are left out (the space among them too); places beyond the glyphs
  // stay empty records of code 0.
  for (const Case& test : {Case{"2", {66, 67}, 8}, Case{"4", {32, 65, 66, 67}, 7},
                           Case{"6", {0, 0, 32, 65, 66, 67}, 7}, Case{"0", {}, 8}, Case{"-3", {}, 8},
                           Case{"0x7fffffff", {}, 7}}) {
    SCOPED_TRACE(test.Count);
    CFont* font = LoadDescriptor(descriptor(test.Count));
    ASSERT_NE(font, nullptr);
    // With the count capped at 65536, there are 65532 empty code-0 records, which sort ahead of
    // the four real glyphs, so code 67 is last.
    if (std::string(test.Count) == "0x7fffffff") {
      // A lying count is bounded instead of allocating what it claims.
      EXPECT_EQ(font->Glyphs.size(), 65536u);
      EXPECT_EQ(font->Glyphs.back().Id, 67);
    } else {
      EXPECT_EQ(Codes(*font), test.Codes);
    }
    // CharsCount reports the length of the list that was actually built, not the declared count. A
    // font without a space glyph gets the default advance of 8, while a kept space glyph gives 7.
    EXPECT_EQ(font->CharsCount, static_cast<int>(font->Glyphs.size()));
    EXPECT_EQ(font->SpaceAdvance, test.SpaceAdvance);
    EXPECT_EQ(font->HalfSize, 10);
  }
  LoadDescriptor(descriptor("2"));
  // Leaving glyphs out produces a notice.
  EXPECT_NE(Printed.find("left out"), std::string::npos) << Printed;
}

TEST_F(FontFiles, MissingPartsGiveAnEmptyUsableFont) {
  struct Case {
    const char* Name;
    std::string Descriptor;
  };
  for (const Case& test : {
           // The cases drop, in turn, the texture size, everything below the root, the expected
           // root, and valid XML. Each still yields a font with the texture path from the list,
           // zero metrics, a space advance of 8 and no kerning.
           Case{"no texture size", R"(<font><info size="9"/><chars count="1"><char id="65" x="32" y="16" width="8" height="8" xadvance="9"/></chars></font>)"},
           Case{"only a font element", "<font/>"},
           Case{"another root", R"(<descriptor><info size="9"/></descriptor>)"},
           Case{"not xml", "this is not a descriptor"},
       }) {
    SCOPED_TRACE(test.Name);
    CFont* font = LoadDescriptor(test.Descriptor);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->TexturePath, "fonts/broken.png");
    EXPECT_EQ(font->LineHeight, 0);
    EXPECT_FLOAT_EQ(font->LetterSpacing, 0.0f);
    EXPECT_EQ(font->SpaceAdvance, 8);
    EXPECT_TRUE(font->Kerning.empty());
    EXPECT_EQ(font->GetKerning(65, 66), 0);
    for (const FontGlyph& glyph : font->Glyphs) {
      // Without a texture size the coordinates stay 0 instead of becoming infinite.
      EXPECT_EQ(glyph.Left, 0.0f);
      EXPECT_EQ(glyph.Bottom, 0.0f);
      EXPECT_FLOAT_EQ(glyph.Width, 8.0f);
    }
  }
  // The glyph is kept despite the missing texture size, and the loader prints a notice about it.
  CFont* font = LoadDescriptor(R"(<font><info size="9"/><chars count="1"><char id="65" x="32"/></chars></font>)");
  EXPECT_EQ(font->Glyphs.size(), 1u);
  EXPECT_NE(Printed.find("no texture size"), std::string::npos) << Printed;
}

TEST_F(FontFiles, MissingFilesAreReportedAndGiveNoGlyphs) {
  App->Environment.ResourcesPath = Resources.Path + "/";
  testing::internal::CaptureStderr();
  // A missing list fails, is reported, and adds no fonts.
  EXPECT_FALSE(LoadFonts("xml/fonts.xml"));
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("No such file - xml/fonts.xml"), std::string::npos) << printed;
  EXPECT_TRUE(App->Fonts.empty());

  zeptest::WriteText(Resources / "xml/list.xml",
                     R"(<fonts><font name="gone" descPath="fonts/gone.xml" texturePath="fonts/gone.png"/><font name="noext" descPath="fonts/gone"/></fonts>)");
  testing::internal::CaptureStderr();
  // A list whose descriptors are missing still loads. Each named font exists, with no glyphs, a
  // space advance of 8 and no match for any code.
  EXPECT_TRUE(LoadFonts("xml/list.xml"));
  printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("No such file - fonts/gone.xml"), std::string::npos) << printed;
  for (const char* name : {"gone", "noext"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(App->Fonts[name], nullptr);
    EXPECT_TRUE(App->Fonts[name]->Glyphs.empty());
    EXPECT_EQ(App->Fonts[name]->SpaceAdvance, 8);
    EXPECT_EQ(App->Fonts[name]->FindGlyph(65), -1);
  }
  EXPECT_EQ(App->Fonts["gone"]->TexturePath, "fonts/gone.png");
  // Every descriptor that was taken from the cache was given back.
  App->Resources.ReleaseUnused();
  // After the release neither file remains cached, which shows that each read was handed back.
  EXPECT_FALSE(App->Resources.Contains("fonts/gone.xml"));
  EXPECT_FALSE(App->Resources.Contains("xml/list.xml"));
}

// Metrics a real font cannot have (what a fuzzer fed the reader) are held to the range the text
// layout can add up without overflowing, with a notice; ordinary metrics pass unchanged.
TEST_F(FontFiles, MetricsBeyondARealFontAreClampedWithANotice) {
  struct Case {
    const char* Common;  // attributes of the "common" element
    const char* Size;    // the "info" size
    const char* Glyph;   // metrics of the one glyph, code 65
    int LineHeight;
    float LetterSpacing;
    int HalfSize;
    int XOffset, YOffset, XAdvance;
    bool Noticed;
  };
  // The first case is an ordinary font with no notice. In the others, each value beyond the limit
  // is clamped to plus or minus kMaxFontMetric, the half size is taken from the size after
  // clamping, and NaN spacing becomes 0.
  const Case cases[] = {
      {R"(lineHeight="24.7" letter_spacing="1.5")", "31", R"(xoffset="-2" yoffset="3" xadvance="11")", 24, 1.5f, 15,
       -2, 3, 11, false},
      {R"(lineHeight="3e9")", "20", R"(xadvance="10")", kMaxFontMetric, 0.0f, 10, 0, 0, 10, true},
      {R"(lineHeight="-3e9")", "20", R"(xadvance="10")", -kMaxFontMetric, 0.0f, 10, 0, 0, 10, true},
      {R"(lineHeight="1073741824")", "2147483647", R"(xadvance="10")", kMaxFontMetric, 0.0f, kMaxFontMetric / 2, 0, 0,
       10, true},
      {R"(letter_spacing="3e9")", "20", R"(xadvance="10")", 0, static_cast<float>(kMaxFontMetric), 10, 0, 0, 10, true},
      {R"(letter_spacing="nan")", "20", R"(xadvance="10")", 0, 0.0f, 10, 0, 0, 10, true},
      {R"(lineHeight="24")", "20", R"(yoffset="2147483647" xadvance="2147483647")", 24, 0.0f, 10, 0, kMaxFontMetric,
       kMaxFontMetric, true},
      {R"(lineHeight="24")", "20", R"(xoffset="-2147483648" xadvance="10")", 24, 0.0f, 10, -kMaxFontMetric, 0, 10,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Common) + " size " + c.Size + " " + c.Glyph);
    // A 64 x 64 texture with one 8 x 8 glyph, code 65, whose other metrics come from the case.
    const CFont* font = LoadDescriptor(std::string("<font><info size=\"") + c.Size + "\"/><common scaleW=\"64\" scaleH=\"64\" " +
                                       c.Common + "/><chars count=\"1\"><char id=\"65\" width=\"8\" height=\"8\" " +
                                       c.Glyph + "/></chars></font>");
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->Glyphs.size(), 1u);
    EXPECT_EQ(font->LineHeight, c.LineHeight);
    EXPECT_FLOAT_EQ(font->LetterSpacing, c.LetterSpacing);
    EXPECT_EQ(font->HalfSize, c.HalfSize);
    EXPECT_EQ(font->Glyphs[0].XOffset, c.XOffset);
    EXPECT_EQ(font->Glyphs[0].YOffset, c.YOffset);
    EXPECT_EQ(font->Glyphs[0].XAdvance, c.XAdvance);
    // Either wording of the notice counts.
    EXPECT_EQ(Printed.find("clamped") != std::string::npos || Printed.find("outside what a font can hold") != std::string::npos,
              c.Noticed)
        << Printed;
  }
  // A kerning amount too.
  const CFont* kerned = LoadDescriptor(
      R"(<font><info size="20"/><common scaleW="64" scaleH="64"/><chars count="0"/><kernings count="1"><kerning first="65" second="86" amount="-2147483648"/></kernings></font>)");
  // The smallest int amount is clamped to -kMaxFontMetric, just like the glyph metrics.
  EXPECT_EQ(kerned->GetKerning(65, 86), -kMaxFontMetric);
}

// A typeface gives one first character pairs with hundreds of others, in any order; a lookup
// finds each, and of two pairs with the same characters the descriptor's first.
TEST_F(FontFiles, KerningPairsAreFoundInAnyOrderAndTheFirstOfTwinsWins) {
  std::string pairs;
  // The second codes run down from 400 to 103 in steps of 3. Since -second % 7 is taken on the
  // negated value, second 400 gives -400 % 7 - 1 = -1 - 1 = -2.
  for (int second = 400; second > 100; second -= 3)
    pairs += "<kerning first=\"84\" second=\"" + std::to_string(second) + "\" amount=\"" + std::to_string(-second % 7 - 1) +
             "\"/>";
  // 202 is already in the series, so this pair with amount 9 is a twin that comes later. The
  // second code 1 falls below the series and is added out of order.
  pairs += R"(<kerning first="84" second="202" amount="9"/><kerning first="84" second="1" amount="4"/>)";
  const CFont* font = LoadDescriptor(R"(<font><info size="20"/><common scaleW="64" scaleH="64"/><chars count="0"/><kernings>)" +
                                     pairs + "</kernings></font>");
  ASSERT_NE(font, nullptr);
  for (int second = 400; second > 100; second -= 3) EXPECT_EQ(font->GetKerning(84, second), -second % 7 - 1) << second;
  EXPECT_EQ(font->GetKerning(84, 202), -202 % 7 - 1) << "the first pair of the two";
  EXPECT_EQ(font->GetKerning(84, 1), 4);
  // 399 is not in the series, and first code 85 has no pairs at all, so both give 0.
  EXPECT_EQ(font->GetKerning(84, 399), 0);
  EXPECT_EQ(font->GetKerning(85, 400), 0);
}
