/*
 * Checks the small value types: Vector arithmetic and normalizing, packing and text parsing for
 * Color and FloatColor, the hot spot names, and the string helpers. Colour parsing prints a notice
 * on standard error when it refuses a text, so each parse runs inside CaptureConsole, and the
 * tests can require silence for accepted forms and an exact notice for refused ones. Packed
 * colours read as 0xAARRGGBB, with alpha in the top byte.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEP/Color.h"
#include "ZEP/HotSpot.h"
#include "ZEP/StringUtils.h"
#include "ZEP/Vector.h"

using namespace ZEP;

namespace {

// A refused text is printed after this prefix and followed by a newline, whichever way it fails.
const std::string kNoticePrefix = "Error: color must contain 4 elements! - ";

// Runs a colour parse and returns what it printed on the console.
template <typename Parse>
std::string CaptureConsole(Parse parse) {
  // Only standard error is captured; anything printed to standard output would go unseen.
  testing::internal::CaptureStderr();
  parse();
  return testing::internal::GetCapturedStderr();
}

}  // namespace

// A zero vector stays zero instead of becoming NaN. Worked: (3,4,0) has length 5, giving
// (0.6,0.8,0).
TEST(ValueTypesVector, NormalizeLeavesZeroAndScalesToUnitLength) {
  Vector zero;
  zero.Normalize();
  EXPECT_EQ(zero, Vector(0, 0, 0));

  Vector v(3, 4, 0);
  v.Normalize();
  EXPECT_FLOAT_EQ(v.x, 0.6f);
  EXPECT_FLOAT_EQ(v.y, 0.8f);
  EXPECT_EQ(v.z, 0.0f);
}

TEST(ValueTypesVector, OperatorsWorkComponentWise) {
  Vector a(1, 2, 3), b(4, 8, -2);
  EXPECT_EQ(a + b, Vector(5, 10, 1));
  EXPECT_EQ(b - a, Vector(3, 6, -5));
  EXPECT_EQ(a * b, Vector(4, 16, -6));
  EXPECT_EQ(b / a, Vector(4, 4, -2.0f / 3.0f));
  EXPECT_EQ(a * 2.0f, Vector(2, 4, 6));
  EXPECT_EQ(b / 2.0f, Vector(2, 4, -1));
  EXPECT_FLOAT_EQ(a.DotProduct(b), 4 + 16 - 6);
  // sqrt(4 + 9 + 36) = 7.
  EXPECT_FLOAT_EQ(Vector(2, 3, 6).GetLength(), 7.0f);
}

TEST(ValueTypesColor, DefaultIsOpaqueWhiteAndBytesAreIndependent) {
  Color c;
  EXPECT_EQ(c.GetPackedColor(), 0xFFFFFFFFu);
  c.SetColor(0x12, 0x34, 0x56, 0x78);
  EXPECT_EQ(c.GetPackedColor(), 0x12345678u);
  // 0x1AB keeps 0xAB.
  c.SetR(0x1AB);  // only the low byte counts, neighbours stay
  c.SetB(0);
  EXPECT_EQ(c.GetPackedColor(), 0x12AB5600u);
  EXPECT_EQ(c.GetA(), 0x12);
  EXPECT_EQ(c.GetR(), 0xAB);
  EXPECT_EQ(c.GetG(), 0x56);
  EXPECT_EQ(c.GetB(), 0x00);
}

// Hex takes exactly eight digits after '#' in either case; spaced text takes four integers in A R
// G B order, each cut to its low byte, reading a piece's leading digits and 0 when there are none,
// so "7x 2.9 abc 5" gives 7, 2, 0, 5.
TEST(ValueTypesColor, FromStringAcceptedForms) {
  struct Case {
    const char* text;
    uint32_t packed;
  };
  const Case cases[] = {
      {"#80FFFFFF", 0x80FFFFFFu},
      {"#FF102030", 0xFF102030u},
      {"#ff10a0bC", 0xFF10A0BCu},
      {"255 128 0 64", 0xFF800040u},
      {"300 0 0 0", 0x2C000000u},      // 300 keeps its low byte, 44
      {"  1   2 3 4 ", 0x01020304u},   // repeated blanks are no pieces
      {"7x 2.9 abc 5", 0x07020005u},   // leading number only, 0 when none
  };
  for (const Case& c : cases) {
    // Starting from a known colour shows that an accepted form overwrites all four bytes.
    Color color(0x11223344u);
    std::string printed = CaptureConsole([&] { color.FromString(c.text); });
    EXPECT_EQ(color.GetPackedColor(), c.packed) << c.text;
    EXPECT_EQ(printed, "") << c.text;
  }
}

// Refused: three or five pieces, empty text, too few or too many hex digits, and a non-hex digit;
// the colour keeps its old value.
TEST(ValueTypesColor, FromStringRejectedFormsKeepColourAndPrintNotice) {
  const char* const texts[] = {"1 2 3", "1 2 3 4 5", "", "#FF1020", "#FF10203G", "#", "#FF1020300"};
  for (const char* text : texts) {
    Color color(0x11223344u);
    std::string printed = CaptureConsole([&] { color.FromString(text); });
    EXPECT_EQ(color.GetPackedColor(), 0x11223344u) << text;
    EXPECT_EQ(printed, kNoticePrefix + text + "\n") << text;
  }
}

// Given the digits alone, without '#'; the output is written only when the parse succeeds.
TEST(ValueTypesColor, ParseHexColorReportsFailureWithoutWriting) {
  uint32_t packed = 0x01020304u;
  EXPECT_TRUE(ParseHexColor("00000000", packed));
  EXPECT_EQ(packed, 0u);
  packed = 0x01020304u;
  EXPECT_FALSE(ParseHexColor("0000000", packed));
  EXPECT_FALSE(ParseHexColor("0000000-", packed));
  EXPECT_FALSE(ParseHexColor("", packed));
  EXPECT_EQ(packed, 0x01020304u);
}

// Each channel is truncated, not rounded: 255.9 gives 255 and 128.7 gives 0x80.
TEST(ValueTypesFloatColor, PackedColorTruncatesEachChannel) {
  FloatColor c;
  c.SetColor(255, 255, 0, 0);
  EXPECT_EQ(c.GetPackedColor(), 0xFFFF0000u);
  c.SetColor(255, 255.9f, 0, 0);
  EXPECT_EQ(c.GetPackedColor(), 0xFFFF0000u);
  c.SetColor(128.7f, 1.2f, 2.99f, 3.5f);
  EXPECT_EQ(c.GetPackedColor(), 0x80010203u);
  // Out of range channels spill into their neighbours instead of being clamped.
  c.SetColor(0, 0, 1, 256);
  EXPECT_EQ(c.GetPackedColor(), 0x00000200u);
}

// Pieces are read as integers in A R G B order, so 0.5 becomes 0; the '#' form is refused with the
// same notice and every channel keeps its value.
TEST(ValueTypesFloatColor, FromStringReadsIntegersInAlphaFirstOrder) {
  FloatColor c;
  c.SetColor(9, 9, 9, 9);
  EXPECT_EQ(CaptureConsole([&] { c.FromString("255 0.5 1 2"); }), "");
  EXPECT_EQ(c.a, 255.0f);
  EXPECT_EQ(c.r, 0.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.b, 2.0f);

  std::string printed = CaptureConsole([&] { c.FromString("#FF102030"); });
  EXPECT_EQ(printed, kNoticePrefix + "#FF102030\n");
  EXPECT_EQ(c.a, 255.0f);
  EXPECT_EQ(c.b, 2.0f);
}

// The nine names map to 0 to 8 in this order; a match must be exact in case and blanks, and
// anything else, the empty name included, gives HS_MID.
TEST(ValueTypesHotSpot, NamesMapToValuesAndEverythingElseToMiddle) {
  const char* const names[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                               "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(GetHotSpotByName(names[i]), i) << names[i];
  EXPECT_EQ(HS_DR, 8);
  EXPECT_EQ(GetHotSpotByName(""), HS_MID);
  EXPECT_EQ(GetHotSpotByName("hs_mid"), HS_MID);
  EXPECT_EQ(GetHotSpotByName("hs_ul"), HS_MID);
  EXPECT_EQ(GetHotSpotByName("HS_UL "), HS_MID);
}

// Runs of the separator, and separators at either end, yield no empty pieces.
TEST(ValueTypesStrings, SplitStringSkipsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(SplitString("  1   2 3 ", ' '), (Pieces{"1", "2", "3"}));
  EXPECT_EQ(SplitString("", ' '), Pieces{});
  EXPECT_EQ(SplitString("   ", ' '), Pieces{});
  EXPECT_EQ(SplitString("abc", ' '), Pieces{"abc"});
  EXPECT_EQ(SplitString("a,,b,", ','), (Pieces{"a", "b"}));
}

// With all false, only the first match is replaced; the search resumes after the inserted text, so
// replacing "a" with "aa" ends.
TEST(ValueTypesStrings, ReplaceAll) {
  struct Case {
    const char* text;
    const char* what;
    const char* with;
    bool all;
    const char* expected;
  };
  const Case cases[] = {
      {"a\\b\\c", "\\", "/", true, "a/b/c"},
      {"a\\b\\c", "\\", "/", false, "a/b\\c"},
      {"banana", "a", "aa", true, "baanaanaa"},  // inserted text is not searched again
      {"xyz", "q", "r", true, "xyz"},
      {"aaaa", "aa", "", true, ""},
      {"abc", "", "x", true, "abc"},  // nothing to search for: a plain copy
      {"abc", "", "x", false, "abc"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceAll(c.text, c.what, c.with, c.all), c.expected)
        << c.text << " / " << c.what << " / " << c.all;
}

// Without a dot the extension is the whole path; a trailing dot gives an empty extension.
TEST(ValueTypesStrings, FileStemAndExtensionSplitAtLastDot) {
  EXPECT_EQ(GetFileStem("dir/a.b.png"), "dir/a.b");
  EXPECT_EQ(GetFileExtension("dir/a.b.png"), "png");
  EXPECT_EQ(GetFileStem("dir/readme"), "dir/readme");
  EXPECT_EQ(GetFileExtension("dir/readme"), "dir/readme");
  EXPECT_EQ(GetFileStem("name."), "name");
  EXPECT_EQ(GetFileExtension("name."), "");
  EXPECT_EQ(GetFileExtension("music/Theme.OGG"), "OGG");  // case is kept, callers compare exactly
}
