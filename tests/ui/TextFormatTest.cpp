#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <sstream>
#include <string>

#include "ZEP/ui/TextFormat.h"

using namespace ZEP;

namespace {
// A locale that groups digits by three with a comma, in narrow and wide streams alike.
struct GroupingPunct : std::numpunct<char> {
  char do_thousands_sep() const override { return ','; }
  std::string do_grouping() const override { return "\3"; }
};
struct WideGroupingPunct : std::numpunct<wchar_t> {
  wchar_t do_thousands_sep() const override { return L','; }
  std::string do_grouping() const override { return "\3"; }
};

// Makes the grouping locale the global one for the scope.
class ScopedGroupingLocale {
 public:
  ScopedGroupingLocale()
      : Old(std::locale::global(
            std::locale(std::locale(std::locale::classic(), new GroupingPunct), new WideGroupingPunct))) {}
  ~ScopedGroupingLocale() { std::locale::global(Old); }

 private:
  std::locale Old;
};
}  // namespace

TEST(TextFormatNumbers, PrintPlainDecimalsEvenUnderAGroupingLocale) {
  ScopedGroupingLocale grouping;
  // The grouping locale is really in effect for a stream that is not told otherwise.
  std::wostringstream probe;
  probe << 1234567;
  ASSERT_EQ(probe.str(), L"1,234,567");

  EXPECT_EQ(ToWString(0), L"0");
  EXPECT_EQ(ToWString(-5), L"-5");
  EXPECT_EQ(ToWString(1234567), L"1234567");
  EXPECT_EQ(ToWString(INT_MIN), L"-2147483648");
  EXPECT_EQ(ToWString(INT_MAX), L"2147483647");
  EXPECT_EQ(ToWString(0u), L"0");
  EXPECT_EQ(ToWString(4294967295u), L"4294967295");
  EXPECT_EQ(ToString(0), "0");
  EXPECT_EQ(ToString(-5), "-5");
  EXPECT_EQ(ToString(INT_MIN), "-2147483648");
  EXPECT_EQ(ToString(1234567), "1234567");
}

TEST(TextFormatNumbers, BytesBecomeWideCharactersOfTheSameValue) {
  EXPECT_EQ(ToWString("Score"), L"Score");
  EXPECT_EQ(ToWString(""), L"");
  EXPECT_EQ(ToWString(static_cast<const char*>(nullptr)), L"");
  // No UTF-8 decoding: the two bytes of "é" in UTF-8 stay two characters.
  EXPECT_EQ(ToWString("\xE9"), std::wstring(1, wchar_t(0xE9)));
  EXPECT_EQ(ToWString("\xC3\xA9"), (std::wstring{wchar_t(0xC3), wchar_t(0xA9)}));
  EXPECT_EQ(ToWString("\xFF"), std::wstring(1, wchar_t(0xFF)));
}

TEST(TextFormatReplace, FirstOrEveryOccurrenceNeverSearchingItsOwnInsertions) {
  struct Case {
    const wchar_t* text;
    const wchar_t* what;
    const wchar_t* with;
    bool all;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"Level %s of %s", L"%s", L"12", false, L"Level 12 of %s"},
      {L"Level %s of %s", L"%s", L"12", true, L"Level 12 of 12"},
      {L"aa", L"a", L"aa", true, L"aaaa"},
      {L"aa", L"a", L"aa", false, L"aaa"},
      {L"abab", L"ab", L"b", true, L"bb"},
      {L"aaa", L"a", L"", true, L""},
      {L"%v%v", L"%v", L"%v%v", true, L"%v%v%v%v"},
      {L"no placeholder", L"%s", L"1", true, L"no placeholder"},
      {L"", L"%s", L"1", true, L""},
      {L"Level %s", L"", L"x", true, L"Level %s"},
      {L"Level %s", L"", L"x", false, L"Level %s"},
      {L"", L"", L"x", true, L""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReplaceSubstring(c.text, c.what, c.with, c.all), c.expected)
        << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\" what "
        << testing::PrintToString(std::wstring(c.what)) << " all " << c.all;
  }
}

TEST(TextFormatCount, FillsTheNumberAndTheFormItsLocaleTakes) {
  struct Case {
    const wchar_t* text;
    const wchar_t* placeholder;
    int value;
    const char* locale;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"Two stars: %s {step|steps} or fewer", L"%s", 1, "en", L"Two stars: 1 step or fewer"},
      {L"Two stars: %s {step|steps} or fewer", L"%s", 21, "en", L"Two stars: 21 steps or fewer"},
      {L"%s {step|steps}", L"%s", 0, "en", L"0 steps"},
      {L"за %s {ход|хода|ходов}", L"%s", 21, "ru", L"за 21 ход"},
      {L"за %s {ход|хода|ходов}", L"%s", 22, "ru", L"за 22 хода"},
      {L"за %s {ход|хода|ходов}", L"%s", 111, "ru", L"за 111 ходов"},
      {L"за %s {ход|хода|ходов}", L"%s", -21, "ru", L"за -21 ход"},
      {L"level %v {a|b}", L"%v", 2, "de", L"level 2 b"},  // an unknown locale: the English rule
      // Spaces before the marker stay, and it may follow the number directly.
      {L"%s  {x|y}", L"%s", 2, "en", L"2  y"},
      {L"%s{x|y}.", L"%s", 1, "en", L"1x."},
      // The wrong number of forms: a missing form is the last one, extra forms are never shown.
      {L"%s {ход|ходов}", L"%s", 2, "ru", L"2 ходов"},
      {L"%s {ход|ходов}", L"%s", 1, "ru", L"1 ход"},
      {L"%s {one|other|more}", L"%s", 7, "en", L"7 other"},
      {L"%s {only}", L"%s", 5, "ru", L"5 only"},
      {L"%s {}!", L"%s", 5, "en", L"5 !"},
      {L"%s {a|}!", L"%s", 5, "en", L"5 !"},
      // Only the marker right after the filled placeholder counts; a later one waits for its own.
      {L"%s {a|b} of %s {c|d}", L"%s", 1, "en", L"1 a of %s {c|d}"},
      {L"1 a of %s {c|d}", L"%s", 2, "en", L"1 a of 2 d"},
      {L"%s gold {tile|tiles}", L"%s", 2, "en", L"2 gold {tile|tiles}"},
      {L"%s {step|steps", L"%s", 2, "en", L"2 {step|steps"},
      {L"no count {a|b}", L"%s", 2, "en", L"no count {a|b}"},
      {L"%s {a|b}", L"", 2, "en", L"%s {a|b}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillCount(c.text, c.placeholder, c.value, c.locale), c.expected)
        << testing::PrintToString(std::wstring(c.text)) << " " << c.value << " " << c.locale;
  }
  // Without a marker the filling is the plain first replacement, byte for byte.
  for (const wchar_t* text : {L"Level %s of %s", L"%s%%s", L"100%", L"", L"no placeholder", L"Pack %s · level %v"}) {
    for (const char* locale : {"en", "ru"}) {
      EXPECT_EQ(FillCount(text, L"%s", 12, locale), ReplaceSubstring(text, L"%s", L"12", false))
          << testing::PrintToString(std::wstring(text));
    }
  }
}

TEST(TextFormatHexColor, ReadsAlphaFirstAndKeepsWhiteBytesForMissingOrBadPieces) {
  struct Case {
    const wchar_t* text;
    uint32_t expected;
  };
  const Case cases[] = {
      {L"FF102030", 0xFF102030},
      {L"80FFFFFF", 0x80FFFFFF},
      {L"00000000", 0x00000000},
      {L"ff10a0Bc", 0xFF10A0BC},
      // Only the first eight characters count (a colour tag is followed by more text).
      {L"80102030>text", 0x80102030},
      // Short texts: the pieces that exist are read, the missing ones stay 0xFF.
      {L"", 0xFFFFFFFF},
      {L"8", 0x08FFFFFF},
      {L"80", 0x80FFFFFF},
      {L"801020", 0x801020FF},
      {L"8010203", 0x80102003},
      // A piece with anything but hex digits leaves its byte alone.
      {L"GG102030", 0xFF102030},
      {L"801G2030", 0x80FF2030},
      {L"80 12030", 0x80FF2030},
      {L"80-12030", 0x80FF2030},
      {L"zzzzzzzz", 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseHexColorW(c.text).GetPackedColor(), c.expected)
        << testing::PrintToString(std::wstring(c.text));
  }
  const Color half = ParseHexColorW(L"80FFFFFF");
  EXPECT_EQ(half.GetA(), 128);
  EXPECT_EQ(half.GetR(), 255);
  const Color parsed = ParseHexColorW(L"FF102030");
  EXPECT_EQ(parsed.GetA(), 255);
  EXPECT_EQ(parsed.GetR(), 16);
  EXPECT_EQ(parsed.GetG(), 32);
  EXPECT_EQ(parsed.GetB(), 48);
}
