// Texts drawn for real on the OpenGL device of an offscreen window and read back. The fixture
// font's texture is opaque white, so every glyph shows as a solid box of its size in the colour
// it is drawn with. Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "ZEP/Font.h"
#include "ZEP/ui/TextWidget.h"
#include "support/PixelRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class TextPixels : public zeptest::WidgetPixelsTest {
 protected:
  TextPixels() : WidgetPixelsTest("text") {}

  void SetUp() override {
    WidgetPixelsTest::SetUp();
    if (!Ready()) return;
    testing::internal::CaptureStderr();
    LoadFonts("xml/fonts.xml");  // the font without a descriptor reports its missing file
    testing::internal::GetCapturedStderr();
  }

  void TearDown() override {
    WidgetPixelsTest::TearDown();
    if (App != nullptr) ClearFonts(App->Fonts);
  }

  CTextWidget* Text(const std::wstring& text, int hotSpot, float x, float y, float maxWidth = 0.0f) {
    CTextWidget* widget = Make<CTextWidget>();
    widget->SetHotSpot(hotSpot);
    widget->SetPosition(Vector(x, y, 0));
    if (maxWidth > 0.0f) {
      pugi::xml_document document;
      document.append_child("object").append_attribute("max_width") = maxWidth;
      widget->ReadXmlAttributes(document.document_element());
    }
    widget->SetFontAndText(App->Fonts.at("test"), text);
    return widget;
  }
};

// A quad placed at x covers the pixels x + 1 to x + width (Direct3D 9 pixel centres).
TEST_F(TextPixels, CentredColouredTextAndWrappedBlockLandOnTheirPixels) {
  // "ab" 20 wide centred on (0, 0): its line top is 15 above, and the glyphs have a y offset of 4.
  CTextWidget* centred = Text(L"a<color:FFFF0000>b</color>", HS_MID, 0, 0);
  centred->SetColor(Color(0xFF00FF00));
  // Two lines of three 8 x 12 glyphs, 24 apart, from (100, 100).
  CTextWidget* block = Text(L"aaa bbb", HS_UL, 100, 100, 50);
  Draw({centred, block});

  EXPECT_EQ(Describe(BoundsOf(0x00FF00)), "-9,-10 8x12");
  EXPECT_EQ(Count(0x00FF00), 96);
  EXPECT_EQ(Describe(BoundsOf(0xFF0000)), "1,-10 8x12");
  EXPECT_EQ(Count(0xFF0000), 96);
  EXPECT_EQ(Describe(BoundsOf(0xFFFFFF)), "101,105 28x36");
  EXPECT_EQ(Count(0xFFFFFF), 6 * 96);
  EXPECT_EQ(At(112, 120), 0x000000u) << "nothing between the lines";
  // Every glyph of both texts comes from the one font texture: one draw.
  EXPECT_EQ(DrawCalls, 1);
}

}  // namespace
