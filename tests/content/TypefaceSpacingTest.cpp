// The game's baked fonts set words as their typefaces do: each word laid out by the engine's text
// layout puts every glyph where HarfBuzz, shaping the same word from the same typeface at the
// baked size, puts it, step by step from the glyph before. An outlined font may keep up to its
// outline's width of extra room between two glyphs, and where its glyphs stand closer than that,
// no glyph's dark ring lies over the light letter before it.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Font.h"
#include "ZEP/ui/TextWidget.h"
#include "support/PngPicture.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

const std::string kResources = std::string(ZEP_SOURCE_DIR) + "/Resources/";

// The typefaces the fonts are baked from (tools/fontbake/make.sh), by the family and boldness
// their descriptors name.
struct Typeface {
  const char* Family;
  bool Bold;
  const char* Path;
};
const Typeface kTypefaces[] = {
    {"Comfortaa", true, "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"},
    {"Cantarell", false, "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf"},
    {"DejaVu Sans", false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
};

const wchar_t* const kWords[] = {
    L"Mahjong", L"Take", L"Today", L"AVATAR", L"Trophies", L"jade", L"Well done!", L"LT", L"Your Yoga",
    L"Главная", L"Дальше", L"Уровни", L"Ещё раз", L"Туманное озеро", L"Гладь", L"Сменить игрока",
};

// What a baked font's descriptor says of its making.
struct BakedFont {
  std::string Name;
  std::string Family;
  bool Bold = false;
  int Size = 0;
  int Outline = 0;
  std::string Picture;
};

std::vector<BakedFont> BakedFonts() {
  std::vector<BakedFont> fonts;
  pugi::xml_document list;
  if (!list.load_file((kResources + "xml/fonts.xml").c_str())) return fonts;
  for (pugi::xml_node font : list.document_element().children("font")) {
    pugi::xml_document descriptor;
    if (!descriptor.load_file((kResources + font.attribute("descPath").value()).c_str())) continue;
    pugi::xml_node info = descriptor.child("font").child("info");
    fonts.push_back({font.attribute("name").value(), info.attribute("face").value(), info.attribute("bold").as_bool(),
                     info.attribute("size").as_int(), info.attribute("outline").as_int(),
                     kResources + font.attribute("texturePath").value()});
  }
  return fonts;
}

// HarfBuzz over FreeType at one pixel size: where each character's glyph origin lies in a word.
class Shaper {
 public:
  Shaper(const std::string& path, int pixelSize) {
    FT_Init_FreeType(&Library);
    if (FT_New_Face(Library, path.c_str(), 0, &Face) != 0) return;
    FT_Set_Pixel_Sizes(Face, 0, static_cast<FT_UInt>(pixelSize));
    Font = hb_ft_font_create_referenced(Face);
  }
  ~Shaper() {
    if (Font) hb_font_destroy(Font);
    if (Face) FT_Done_Face(Face);
    FT_Done_FreeType(Library);
  }
  bool Open() const { return Font != nullptr; }

  // The origin of every character's glyph in pixels, or nothing when the shaper joined glyphs.
  std::vector<double> Origins(const std::wstring& word) const {
    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<uint32_t> codes(word.begin(), word.end());
    hb_buffer_add_utf32(buffer, codes.data(), static_cast<int>(codes.size()), 0, static_cast<int>(codes.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(Font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<double> origins;
    if (count == word.size()) {
      double pen = 0.0;
      for (unsigned i = 0; i < count; ++i) {
        origins.push_back((pen + positions[i].x_offset) / 64.0);
        pen += positions[i].x_advance;
      }
    }
    hb_buffer_destroy(buffer);
    return origins;
  }

 private:
  FT_Library Library = nullptr;
  FT_Face Face = nullptr;
  hb_font_t* Font = nullptr;
};

class TypefaceSpacingTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = kResources;
    zeptest::StartRecordingRenderer(App);
    ASSERT_TRUE(LoadFonts("xml/fonts.xml"));
  }
  void TearDown() override {
    MadeWidgetsTest::TearDown();
    ClearFonts(App->Fonts);
  }

  // The engine's origin of every drawn glyph of the word, in order: where its picture stands
  // less the picture's offset from the glyph's place.
  std::vector<double> LaidOutOrigins(CFont* font, const std::wstring& word) {
    CTextWidget* text = Make<CTextWidget>();
    text->SetHotSpot(HS_UL);
    text->SetFontAndText(font, word);
    std::vector<double> origins;
    const std::vector<CBaseWidget*>& images = text->GetGlyphHolder()->GetChildren();
    size_t image = 0;
    for (wchar_t c : word) {
      if (c == L' ') continue;
      const int index = font->FindGlyph(c);
      if (index < 0 || image >= images.size()) return {};
      origins.push_back(images[image++]->GetPosition().x - font->Glyphs[static_cast<size_t>(index)].XOffset);
    }
    return origins;
  }
};

TEST_F(TypefaceSpacingTest, EveryGlyphStepsAsTheTypefaceShapesTheWord) {
  const std::vector<BakedFont> fonts = BakedFonts();
  ASSERT_FALSE(fonts.empty());
  for (const BakedFont& baked : fonts) {
    SCOPED_TRACE("font " + baked.Name);
    const Typeface* typeface = nullptr;
    for (const Typeface& known : kTypefaces)
      if (baked.Family == known.Family && baked.Bold == known.Bold) typeface = &known;
    ASSERT_NE(typeface, nullptr) << "no typeface file known for " << baked.Family;
    Shaper shaper(typeface->Path, baked.Size);
    ASSERT_TRUE(shaper.Open()) << typeface->Path;
    CFont* font = App->Fonts[baked.Name];
    ASSERT_NE(font, nullptr);
    const double tolerance = 1.5 + baked.Outline;

    for (const wchar_t* word : kWords) {
      const std::wstring text = word;
      const std::vector<double> shaped = shaper.Origins(text);
      ASSERT_EQ(shaped.size(), text.size()) << pugi::as_utf8(text);
      std::vector<double> drawn;  // the shaper's origins of the characters the layout draws
      for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != L' ') drawn.push_back(shaped[i]);
      const std::vector<double> laidOut = LaidOutOrigins(font, text);
      ASSERT_EQ(laidOut.size(), drawn.size()) << pugi::as_utf8(text);
      for (size_t i = 1; i < drawn.size(); ++i) {
        const double engineStep = laidOut[i] - laidOut[i - 1];
        const double typefaceStep = drawn[i] - drawn[i - 1];
        EXPECT_NEAR(engineStep, typefaceStep, tolerance)
            << pugi::as_utf8(text) << ": glyph " << i << " steps " << engineStep << " px where the typeface steps "
            << typefaceStep;
      }
    }
  }
}

// The outlined fonts draw light letters in a dark ring. Glyphs are drawn in reading order, each
// over the one before, so a ring that reached over the previous letter would darken it.
TEST_F(TypefaceSpacingTest, NoRingOfAnOutlinedFontLiesOverTheLetterBefore) {
  std::wstring letters = L"0123456789";
  for (wchar_t c = L'A'; c <= L'Z'; ++c) letters += {c, static_cast<wchar_t>(c + 32)};
  for (wchar_t c = L'А'; c <= L'Я'; ++c) letters += {c, static_cast<wchar_t>(c + 32)};
  letters += L"Ёё";
  // A light letter pixel and a dark ring pixel, told apart by their brightness.
  auto brightness = [](const uint8_t* pixel) { return (pixel[0] * 3 + pixel[1] * 6 + pixel[2]) / 10; };
  auto letter = [&](const uint8_t* pixel) { return pixel[3] >= 160 && brightness(pixel) >= 160; };
  auto ring = [&](const uint8_t* pixel) { return pixel[3] >= 96 && brightness(pixel) < 100; };

  int outlined = 0;
  for (const BakedFont& baked : BakedFonts()) {
    if (baked.Outline <= 0) continue;
    ++outlined;
    SCOPED_TRACE("font " + baked.Name);
    const CFont* font = App->Fonts[baked.Name];
    ASSERT_NE(font, nullptr);
    const zeptest::PngPicture picture = zeptest::ReadPng(baked.Picture);
    ASSERT_TRUE(picture.Read) << baked.Picture;
    std::vector<std::string> touching;
    for (wchar_t first : letters)
      for (wchar_t second : letters) {
        const int a = font->FindGlyph(first), b = font->FindGlyph(second);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        const FontGlyph& ga = font->Glyphs[static_cast<size_t>(a)];
        const FontGlyph& gb = font->Glyphs[static_cast<size_t>(b)];
        // As the layout places them: the first picture at the pen, the second at the pen moved on
        // by the first's offset and advance, and the pair's kerning.
        const int dx = ga.XOffset + ga.XAdvance + font->GetKerning(first, second);
        const int dy = gb.YOffset - ga.YOffset;
        const zeptest::PixelRect ra = zeptest::RectOf(ga, picture), rb = zeptest::RectOf(gb, picture);
        bool clean = true;
        for (int y = rb.Top; y < rb.Bottom && clean; ++y)
          for (int x = rb.Left; x < rb.Right && clean; ++x) {
            if (!ring(picture.At(x, y))) continue;
            const int ax = ra.Left + dx + (x - rb.Left), ay = ra.Top + dy + (y - rb.Top);
            if (ax >= ra.Left && ax < ra.Right && ay >= ra.Top && ay < ra.Bottom && letter(picture.At(ax, ay)))
              clean = false;
          }
        if (!clean) touching.push_back(pugi::as_utf8(std::wstring{first, second}));
      }
    std::string list;
    for (const std::string& pair : touching) list += " " + pair;
    EXPECT_TRUE(touching.empty()) << touching.size() << " pairs:" << list;
  }
  EXPECT_GT(outlined, 0);
}

}  // namespace
