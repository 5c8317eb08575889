// The text widget on the fixture font of tests/fixtures/text (round metrics: letters 10 wide,
// space 6, half size 10, line height 24): line breaking, widths, alignment and size, colour runs
// and hidden stretches, texts from layouts and the localization, templates, glyph reuse, and
// the font texture's reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Font.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class TextWidgetTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/text/";
    zeptest::StartRecordingRenderer(App);
    UseLocale("en");
    testing::internal::CaptureStderr();
    LoadFonts("xml/fonts.xml");  // the font without a descriptor reports its missing file
    testing::internal::GetCapturedStderr();
    CWidgetTypeFactory::Get().RegisterType<CImageWidget>("image");
  }

  void TearDown() override {
    MadeWidgetsTest::TearDown();
    ClearFonts(App->Fonts);
  }

  void UseLocale(const std::string& locale) {
    App->Environment.Locale = locale;
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_EQ(App->Localization.GetLocale(), locale);
  }

  const CFont* Font(const std::string& name = "test") { return App->Fonts.at(name); }

  CTextWidget* Make() { return MadeWidgetsTest::Make<CTextWidget>(); }

  // A widget with its hot spot at (0, 0) of the given kind, showing the text.
  CTextWidget* Text(const std::wstring& text, int hotSpot = HS_UL, float maxWidth = 0.0f) {
    CTextWidget* widget = Make();
    widget->SetHotSpot(hotSpot);
    if (maxWidth > 0.0f) {
      pugi::xml_document document;
      document.append_child("object").append_attribute("max_width") = maxWidth;
      widget->ReadXmlAttributes(document.document_element());
    }
    widget->SetFontAndText(Font(), text);
    return widget;
  }

  CTextWidget* Read(const std::string& xml) { return MadeWidgetsTest::Read<CTextWidget>(xml); }

  // The glyph images of the current layout.
  static std::vector<CImageWidget*> Glyphs(CTextWidget* text) {
    std::vector<CImageWidget*> glyphs;
    CBaseWidget* holder = text->GetGlyphHolder();
    if (holder == nullptr) return glyphs;
    for (int k = 0; k < text->GetUsedGlyphs(); ++k)
      glyphs.push_back(static_cast<CImageWidget*>(holder->GetChildren()[static_cast<size_t>(k)]));
    return glyphs;
  }

  static wchar_t CharacterOf(CImageWidget* glyph) { return static_cast<wchar_t>(glyph->GetTag() + kGlyphTagOffset); }
  // Upper-left corner of a glyph image in game coordinates.
  static Vector Corner(CImageWidget* glyph) { return glyph->GetWorldTransform().Position; }

  // The drawn characters line by line, lines told apart by the glyphs' tops (every glyph of the
  // words used here has the same y offset).
  static std::vector<std::wstring> Lines(CTextWidget* text) {
    std::vector<std::wstring> lines;
    float top = 0.0f;
    for (CImageWidget* glyph : Glyphs(text)) {
      const float y = Corner(glyph).y;
      if (lines.empty() || y != top) lines.emplace_back();
      top = y;
      lines.back() += CharacterOf(glyph);
    }
    return lines;
  }

  // The world x of every glyph, in drawing order.
  static std::vector<float> Xs(CTextWidget* text) {
    std::vector<float> xs;
    for (CImageWidget* glyph : Glyphs(text)) xs.push_back(Corner(glyph).x);
    return xs;
  }

  // Holders of a cached file; 0 once the cache has let it go.
  int UseCount(const std::string& path) { return std::max(0, zeptest::CacheHolders(App, path)); }
};

using LineList = std::vector<std::wstring>;
using RunList = std::map<int, uint32_t>;

RunList Runs(const CTextWidget* text) {
  RunList runs;
  for (const auto& [index, color] : text->GetColorRuns()) runs[index] = color.GetPackedColor();
  return runs;
}

// Words of 30 with spaces of 6: "aaa bbb" is 66 wide, and the wrap width at the second space 72.
TEST_F(TextWidgetTest, LinesBreakAtTheLastSpaceBeforeTheWidthIsReached) {
  struct Case {
    const wchar_t* Text;
    float MaxWidth;
    LineList Expected;
  };
  const Case cases[] = {
      {L"aaa bbb ccc", 0, {L"aaabbbccc"}},
      {L"aaa bbb ccc", 200, {L"aaabbbccc"}},
      // The last character counts: 102 reaches 100 and the last word moves down.
      {L"aaa bbb ccc", 100, {L"aaabbb", L"ccc"}},
      {L"aaa bbb ccc", 103, {L"aaabbbccc"}},
      {L"aaa bbb ccc", 72, {L"aaa", L"bbbccc"}},
      {L"aaa bbb ccc", 40, {L"aaa", L"bbb", L"ccc"}},
      // A space that reaches the width with no space before it on the line ends the line itself.
      {L"aaa bbb ccc", 30, {L"aaa", L"bbb", L"ccc"}},
      // A word wider than the width stays whole on a line of its own.
      {L"aa abcdefghijklm bb", 100, {L"aa", L"abcdefghijklm", L"bb"}},
      {L"abcdefghijklm", 100, {L"abcdefghijklm"}},
      // A character wider than the width too.
      {L"aaa W bbb", 100, {L"aaa", L"W", L"bbb"}},
      // Line breaks end lines with or without a width, and the width starts again after them.
      {L"aa\nbb", 0, {L"aa", L"bb"}},
      {L"aaaaaaaa\nbbb ccc", 60, {L"aaaaaaaa", L"bbb", L"ccc"}},
      // A long line with no later space before its line break is not broken.
      {L"aaa bbbbbbbbbb\ncc", 100, {L"aaabbbbbbbbbb", L"cc"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << pugi::as_utf8(test.Text) << " at " << test.MaxWidth);
    EXPECT_EQ(Lines(Text(test.Text, HS_UL, test.MaxWidth)), test.Expected);
  }
}

TEST_F(TextWidgetTest, AsianLocalesBreakAnywhereAndLoseNothing) {
  UseLocale("jp");
  struct Case {
    const wchar_t* Text;
    float MaxWidth;
    LineList Expected;
  };
  const Case cases[] = {
      {L"日本日本日本", 50, {L"日本", L"日本", L"日本"}},
      {L"日本日本日本", 40, {L"日", L"本", L"日", L"本", L"日", L"本"}},
      {L"abcdef", 25, {L"ab", L"cd", L"ef"}},
      // A character wider than the width gets a line of its own, and the walk goes on.
      {L"日W日", 100, {L"日", L"W", L"日"}},
      {L"WW", 10, {L"W", L"W"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << pugi::as_utf8(test.Text) << " at " << test.MaxWidth);
    EXPECT_EQ(Lines(Text(test.Text, HS_UL, test.MaxWidth)), test.Expected);
  }
  // Other locales keep words whole.
  UseLocale("en");
  EXPECT_EQ(Lines(Text(L"日本日本日本", HS_UL, 50)), (LineList{L"日本日本日本"}));
}

// Measured: glyphs with kerning (across spaces), spaces and hidden characters one space size.
// Placed: spaces one truncated letter spacing wider, hidden characters take no room at all.
TEST_F(TextWidgetTest, MeasuredAndPlacedWidths) {
  struct Case {
    const wchar_t* Text;
    float LetterSpacing;
    float Measured;
    std::vector<float> Xs;
  };
  const Case cases[] = {
      {L"ab", 0, 20, {0, 10}},
      {L"xa", 0, 22, {0, 12}},  // "x" has an x offset of 2 that counts in the advance too
      {L"AV", 0, 21, {0, 9}},
      {L"VA", 0, 22, {0, 10}},
      {L"A V", 0, 27, {0, 15}},
      {L"a a", 2.5f, 31, {0, 20}},
      {L"a^bc^d", 0, 44, {0, 10}},
      {L"a^bcd", 0, 34, {0}},  // an unpaired mark hides the rest
      {L"a\u00e9b", 0, 20, {0, 10}},  // no glyph: no room
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(pugi::as_utf8(test.Text));
    CTextWidget* text = Make();
    text->SetHotSpot(HS_UL);
    text->SetFontAndText(Font(), L"");
    pugi::xml_document document;
    document.append_child("object").append_attribute("letter_spacing") = test.LetterSpacing;
    text->ReadXmlAttributes(document.document_element());
    text->SetText(test.Text);
    EXPECT_FLOAT_EQ(text->MeasureLine(0, text->GetShownText().size()), test.Measured);
    EXPECT_EQ(Xs(text), test.Xs);
    EXPECT_EQ(text->GetSize().x, static_cast<float>(static_cast<int>(test.Measured)));
  }
  // Ranges, as the caret of an input field measures them; the widest line of several.
  CTextWidget* text = Text(L"abc\nAVAV");
  EXPECT_FLOAT_EQ(text->MeasureLine(0, 2), 20);
  EXPECT_FLOAT_EQ(text->MeasureLine(1, 100), 40);
  EXPECT_FLOAT_EQ(text->MeasureLine(5, 6), 12) << "no kerning for a range's first glyph";
}

// "ab" above "cdef" (20 and 40 wide) with the hot spot at (0, 0); "a" and "c" have a y offset of 4.
TEST_F(TextWidgetTest, HotSpotAlignsLinesAndBlock) {
  struct Case {
    int HotSpot;
    float AX, AY, CX, CY;
  };
  const Case cases[] = {
      {HS_UL, 0, 4, 0, 28},      {HS_MU, -10, 4, -20, 28},   {HS_UR, -20, 4, -40, 28},
      {HS_ML, 0, -23, 0, 1},     {HS_MID, -10, -23, -20, 1}, {HS_MR, -20, -23, -40, 1},
      // The bottom row places the block like the middle one, from the widget's centre.
      {HS_DL, 0, -45, 0, -21},   {HS_MD, -10, -45, -20, -21}, {HS_DR, -20, -45, -40, -21},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.HotSpot);
    CTextWidget* text = Text(L"ab\ncdef", test.HotSpot);
    // W x (2 x half size + one line height).
    EXPECT_EQ(text->GetSize(), Vector(40, 44, 0));
    const std::vector<CImageWidget*> glyphs = Glyphs(text);
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_EQ(Corner(glyphs[0]), Vector(test.AX, test.AY, 0));
    EXPECT_EQ(Corner(glyphs[2]), Vector(test.CX, test.CY, 0));
  }
  // One line is twice the half size high; the widget's quad is the block, centred on HS_MID.
  CTextWidget* one = Text(L"abcd", HS_MID);
  EXPECT_EQ(one->GetSize(), Vector(40, 20, 0));
  one->SetPosition(Vector(100, 50, 0));
  EXPECT_EQ(one->GetWorldQuad()[0], Vector(80, 40, 0));
  EXPECT_EQ(one->GetWorldQuad()[2], Vector(120, 60, 0));
  EXPECT_TRUE(one->IsPointInside(Vector(100, 50, 0)));
  EXPECT_EQ(Corner(Glyphs(one)[0]), Vector(80, 39, 0)) << "glyphs move with the widget";

  // A new hot spot lays the text out again for it.
  one->SetHotSpot(HS_UL);
  EXPECT_EQ(one->GetLaidOutHotSpot(), HS_UL);
  EXPECT_EQ(Corner(Glyphs(one)[0]), Vector(100, 54, 0));
}

TEST_F(TextWidgetTest, ColourRunsAndHiddenStretches) {
  CTextWidget* text = Text(L"ab<color:FFFF0000>c^d^</color>e<color:8000FF00>f</color>");
  EXPECT_EQ(text->GetShownText(), L"abc^d^ef");
  EXPECT_EQ(Runs(text), (RunList{{2, 0xFFFF0000}, {3, 0xFFFF0000}, {4, 0xFFFF0000}, {5, 0xFFFF0000}, {7, 0x8000FF00}}));
  EXPECT_EQ(text->GetGlyphCodes()[3], TextGlyphCode_Hidden);
  EXPECT_EQ(text->GetGlyphCodes()[4], TextGlyphCode_Hidden);
  EXPECT_EQ(text->GetGlyphCodes()[5], TextGlyphCode_Hidden);
  ASSERT_EQ(Lines(text), (LineList{L"abcef"}));

  // Glyphs without a run show the widget's colour through the holder; runs keep their own.
  text->SetColor(Color(0xFF0000FF));
  const std::vector<CImageWidget*> glyphs = Glyphs(text);
  EXPECT_EQ(glyphs[0]->GetColor().GetPackedColor(), 0xFF0000FFu);
  EXPECT_EQ(glyphs[2]->GetColor().GetPackedColor(), 0xFFFF0000u);
  EXPECT_EQ(glyphs[4]->GetColor().GetPackedColor(), 0x8000FF00u);
  // The widget's opacity reaches every glyph once.
  text->SetOpacity(128);
  EXPECT_NEAR(glyphs[0]->GetColor().GetA(), 128, 1);
  EXPECT_NEAR(glyphs[2]->GetColor().GetA(), 128, 1);
  EXPECT_EQ(glyphs[2]->GetColor().GetPackedColor() & 0xFFFFFFu, 0xFF0000u);

  // A re-layout for another hot spot works from the shown text: the runs are gone.
  text->SetHotSpot(HS_MID);
  EXPECT_TRUE(text->GetColorRuns().empty());
  EXPECT_EQ(Glyphs(text)[2]->GetColor().GetPackedColor() & 0xFFFFFFu, 0x0000FFu);
  EXPECT_FALSE(Glyphs(text)[2]->IsIgnoreParentColor());
}

TEST_F(TextWidgetTest, BrokenColourTagsStayPlainText) {
  struct Case {
    const wchar_t* Text;
    const wchar_t* Shown;
    RunList Expected;
  };
  const Case cases[] = {
      {L"ab<color:FFFF0000>cd", L"ab<color:FFFF0000>cd", {}},
      {L"ab<color:FF", L"ab<color:FF", {}},
      {L"<color:FF</color>", L"<color:FF</color>", {}},
      // The first run is closed, the second is not.
      {L"<color:FFFF0000>a</color>b<color:FF00FF00>c", L"ab<color:FF00FF00>c", {{0, 0xFFFF0000}}},
      // Digits that are not hexadecimal leave their channel at 0xFF.
      {L"<color:FFzz0000>a</color>", L"a", {{0, 0xFFFF0000}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(pugi::as_utf8(test.Text));
    CTextWidget* text = Text(test.Text);
    EXPECT_EQ(text->GetShownText(), test.Shown);
    EXPECT_EQ(Runs(text), test.Expected);
  }
}

TEST_F(TextWidgetTest, TemplateFilledTwiceAndGlyphImagesReused) {
  CTextWidget* label = Read(R"(<object type="text" font="test" text="#score" hot_spot="HS_UL"/>)");
  const std::wstring layoutText = label->GetText();
  EXPECT_EQ(layoutText, L"%s of %s");

  label->SetText(ReplaceSubstring(ReplaceSubstring(label->GetText(), L"%s", L"12", false), L"%s", L"40", false));
  EXPECT_EQ(label->GetShownText(), L"12 of 40");
  EXPECT_EQ(label->GetText(), layoutText) << "the template stays";
  const std::vector<CImageWidget*> first = Glyphs(label);

  label->SetText(ReplaceSubstring(ReplaceSubstring(label->GetText(), L"%s", L"3", false), L"%s", L"9", false));
  EXPECT_EQ(label->GetShownText(), L"3 of 9");
  EXPECT_EQ(Lines(label), (LineList{L"3of9"}));
  // The images of the first filling are reused in order; the surplus is hidden, not destroyed.
  const std::vector<CBaseWidget*>& images = label->GetGlyphHolder()->GetChildren();
  ASSERT_EQ(images.size(), 6u);
  for (size_t k = 0; k < images.size(); ++k) {
    EXPECT_EQ(images[k], first[k]);
    EXPECT_EQ(images[k]->IsVisible(), k < 4) << k;
  }
  // A reused image shows the new character's glyph.
  const FontGlyph& three = Font()->Glyphs[static_cast<size_t>(Font()->FindGlyph('3'))];
  EXPECT_EQ(Glyphs(label)[0]->GetUVRect().Left, three.Left);
  EXPECT_EQ(Glyphs(label)[0]->GetSize(), Vector(three.Width, three.Height, 0));
}

TEST_F(TextWidgetTest, LayoutAttributes) {
  // Metrics replace the font's, and the source text is laid out again with its colours.
  CTextWidget* text = Read(
      R"(<object type="text" font="test" text="aa &lt;color:FFFF0000&gt;bb&lt;/color&gt; cc" hot_spot="HS_UL"
                 letter_spacing="1" space_size="9.7" line_height="30" max_width="50"/>)");
  EXPECT_EQ(text->GetSpaceSize(), 9);
  EXPECT_EQ(text->GetLineHeight(), 30);
  EXPECT_EQ(text->GetLetterSpacing(), 1.0f);
  EXPECT_EQ(Lines(text), (LineList{L"aa", L"bb", L"cc"}));
  EXPECT_EQ(Glyphs(text)[2]->GetColor().GetPackedColor(), 0xFFFF0000u);
  EXPECT_EQ(Corner(Glyphs(text)[4]).y, 64.0f) << "two line heights of 30 and the y offset";
  EXPECT_EQ(text->GetSize(), Vector(22, 80, 0));

  // Localized, and through a template whose font, text and width stay when the node names none.
  EXPECT_EQ(Read(R"(<object type="text" font="test" text="#greeting"/>)")->GetShownText(), L"hello you");
  CTextWidget* over = Read(R"(<object type="text" template="xml/label.xml" x="5"/>)");
  EXPECT_EQ(over->GetText(), L"aaa bbb ccc");
  EXPECT_EQ(Lines(over), (LineList{L"aaa", L"bbb", L"ccc"}));
  EXPECT_EQ(over->GetChildren().size(), 1u) << "one holder";
  CTextWidget* renamed = Read(R"(<object type="text" template="xml/label.xml" text="x y"/>)");
  EXPECT_EQ(Lines(renamed), (LineList{L"xy"}));

  // An unknown font is reported and shows nothing.
  testing::internal::CaptureStderr();
  CTextWidget* unknown = Read(R"(<object type="text" font="nope" text="ab"/>)");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("nope"), std::string::npos);
  EXPECT_EQ(unknown->GetUsedGlyphs(), 0);
  EXPECT_EQ(unknown->GetText(), L"ab");
}

// What a fuzzer fed the layout: metrics far beyond a real font, from a layout node (held to the
// font range on reading, with a notice) and from a font record that bypassed the reader (the
// layout's sums saturate instead of overflowing). Either way the text keeps its order: glyphs
// left to right on a line, lines top to bottom, a size that is not negative.
TEST_F(TextWidgetTest, MetricsBeyondARealFontLayOutInOrder) {
  struct NodeCase {
    const char* Attributes;
    float LetterSpacing;
    int LineHeight;
    int SpaceSize;
  };
  const NodeCase nodes[] = {
      {R"(letter_spacing="3e9")", static_cast<float>(kMaxFontMetric), 24, 6},
      {R"(letter_spacing="-3e9")", static_cast<float>(-kMaxFontMetric), 24, 6},
      {R"(line_height="3e9")", 0.0f, kMaxFontMetric, 6},
      {R"(space_size="3e9" line_height="nan")", 0.0f, 0, kMaxFontMetric},
  };
  for (const NodeCase& c : nodes) {
    SCOPED_TRACE(c.Attributes);
    testing::internal::CaptureStderr();
    CTextWidget* text = Read(std::string(R"(<object type="text" font="test" text="ab ab" hot_spot="HS_UL" )") +
                             c.Attributes + "/>");
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("outside what a font can hold"), std::string::npos) << printed;
    EXPECT_EQ(text->GetLetterSpacing(), c.LetterSpacing);
    EXPECT_EQ(text->GetLineHeight(), c.LineHeight);
    EXPECT_EQ(text->GetSpaceSize(), c.SpaceSize);
  }

  struct FontCase {
    const char* Name;
    int XAdvance, YOffset, LineHeight, HalfSize;
    float LetterSpacing;
  };
  const FontCase fonts[] = {
      {"x advance 2147483647", 2147483647, 4, 24, 10, 0.0f},
      {"y offset 2147483647", 10, 2147483647, 24, 10, 0.0f},
      {"line height 2147483647", 10, 4, 2147483647, 10, 0.0f},
      {"half size 2^30 and line height 2^30", 10, 4, 1 << 30, 1 << 30, 0.0f},
      {"letter spacing 3e9", 10, 4, 24, 10, 3e9f},
  };
  for (const FontCase& c : fonts) {
    SCOPED_TRACE(c.Name);
    CFont font = *Font();
    for (FontGlyph& glyph : font.Glyphs) {
      glyph.XAdvance = c.XAdvance;
      glyph.YOffset = c.YOffset;
    }
    font.LineHeight = c.LineHeight;
    font.HalfSize = c.HalfSize;
    font.LetterSpacing = c.LetterSpacing;
    for (int hotSpot : {HS_UL, HS_MID, HS_DR}) {
      SCOPED_TRACE(hotSpot);
      CTextWidget* text = Make();
      text->SetHotSpot(hotSpot);
      text->SetFontAndText(&font, L"ab ab\nab ab\nab");
      const std::vector<CImageWidget*> glyphs = Glyphs(text);
      ASSERT_EQ(glyphs.size(), 10u);
      for (size_t k = 1; k < glyphs.size(); ++k) {
        const Vector before = glyphs[k - 1]->GetPosition();
        const Vector now = glyphs[k]->GetPosition();
        if (k % 4 != 0) {
          EXPECT_GE(now.x, before.x) << "glyph " << k << " of its line";
        } else {
          EXPECT_GE(now.y, before.y) << "line of glyph " << k;
        }
      }
      EXPECT_GE(text->GetSize().x, 0.0f);
      EXPECT_GE(text->GetSize().y, 0.0f);
      text->SetFont(nullptr);  // the record goes with this scope
    }
  }
}

TEST_F(TextWidgetTest, TextSetBeforeItsFontShowsOnceTheFontIsThere) {
  CTextWidget* overlay = Make();
  overlay->SetHotSpot(HS_UL);
  overlay->SetFontAndText(nullptr, L"FPS: %s");
  overlay->SetText(L"ab <color:FFFF0000>c</color>");
  EXPECT_EQ(overlay->GetUsedGlyphs(), 0);
  EXPECT_EQ(overlay->GetSize(), Vector());

  overlay->SetFont(Font("empty"));
  EXPECT_EQ(overlay->GetUsedGlyphs(), 0) << "a font without glyphs shows nothing";
  overlay->SetFont(Font());
  EXPECT_EQ(Lines(overlay), (LineList{L"abc"}));
  EXPECT_EQ(Glyphs(overlay)[2]->GetColor().GetPackedColor(), 0xFFFF0000u);
  EXPECT_EQ(overlay->GetText(), L"FPS: %s");
  EXPECT_EQ(overlay->GetSize(), Vector(36, 20, 0));
}

// The widget holds one reference on the font texture, each glyph image one; changing the font
// drops the old font's images and reference; destroying the widget gives everything back.
TEST_F(TextWidgetTest, FontTextureReferencesAndFontChanges) {
  CTextWidget* text = Text(L"abc");
  EXPECT_EQ(UseCount("fonts/test.png"), 1 + 3);
  text->SetFontAndText(Font(), L"abcd");
  text->SetFontAndText(Font(), L"ab");
  EXPECT_EQ(UseCount("fonts/test.png"), 1 + 4) << "four images, two of them hidden";

  text->SetFontAndText(Font("other"), L"ab");
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(UseCount("fonts/test.png"), 0);
  EXPECT_EQ(UseCount("fonts/other.png"), 1 + 2);
  for (CImageWidget* glyph : Glyphs(text)) EXPECT_EQ(glyph->GetTexture(), text->GetTexture());

  text->SetFont(Font());
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(UseCount("fonts/other.png"), 0);
  EXPECT_EQ(Lines(text), (LineList{L"ab"}));

  text->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  Made.clear();
  EXPECT_EQ(UseCount("fonts/test.png"), 0);
}

// A text that never had a font with glyphs has a holder that is no child yet; deleting the text
// deletes it too.
TEST_F(TextWidgetTest, TextWithoutGlyphsLeavesNoWidgetBehind) {
  const std::vector<std::function<void(CTextWidget*)>> setups = {
      [](CTextWidget*) {},
      [](CTextWidget* text) { text->SetText(L"ab"); },
      [this](CTextWidget* text) { text->SetFont(Font("empty")); },
  };
  for (size_t k = 0; k < setups.size(); ++k) {
    const size_t liveBefore = CWidgetRegistry::Get().GetLiveCount();
    CTextWidget* text = CreateWidget<CTextWidget>();
    setups[k](text);
    text->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
    CWidgetRegistry::Get().DeleteQueued();
    EXPECT_EQ(CWidgetRegistry::Get().GetLiveCount(), liveBefore) << "setup " << k;
  }
}

TEST_F(TextWidgetTest, HolderEmptiedFromOutsideIsMadeAgain) {
  CTextWidget* text = Text(L"ab");
  text->RemoveAllChildren();
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(text->GetGlyphHolder(), nullptr);
  text->SetText(L"abc");
  ASSERT_NE(text->GetGlyphHolder(), nullptr);
  EXPECT_EQ(Lines(text), (LineList{L"abc"}));
}

}  // namespace

namespace {

// The game's own fonts: the statistics overlay's text, filled with numbers, in the font "text".
TEST(TextWidgetGameFonts, OverlayTextHasEveryGlyphInTheTextFont) {
  CGameApplication* app = zeptest::MakeWidgetApplication();
  app->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/../../Resources/";
  zeptest::StartRecordingRenderer(app);
  ASSERT_TRUE(LoadFonts("xml/fonts.xml"));
  ASSERT_EQ(app->Fonts.count("text"), 1u);

  CTextWidget* overlay = CreateWidget<CTextWidget>();
  overlay->SetHotSpot(HS_UL);
  overlay->SetFontAndText(app->Fonts.at("text"),
                          L"Draw Calls: 12\nPoly Count: 3456\nFPS: 60\nMemory: 78mb\nUpdate: 0.25\nDraw: 1.5");
  const std::vector<int>& codes = overlay->GetGlyphCodes();
  for (size_t i = 0; i < codes.size(); ++i)
    EXPECT_NE(codes[i], TextGlyphCode_Missing) << pugi::as_utf8(overlay->GetShownText().substr(i, 1));
  EXPECT_GT(overlay->GetSize().x, 0.0f);
  EXPECT_EQ(overlay->GetSize().y, static_cast<float>(2 * overlay->GetHalfSize() + 5 * overlay->GetLineHeight()));

  overlay->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  ClearFonts(app->Fonts);
}

}  // namespace
