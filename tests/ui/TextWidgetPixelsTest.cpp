// Texts drawn for real on the OpenGL device of an offscreen window and read back. The fixture
// font's texture is opaque white, so every glyph shows as a solid box of its size in the colour
// it is drawn with. Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Font.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "engine/FakeServices.h"
#include "platform/Device.h"
#include "platform/Window.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Design (0, 0) is the middle of the window, one pixel per design unit.
class TextPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::InitVideo()) GTEST_SKIP() << "no video driver";
    if (!g_RenderMutex) g_RenderMutex = new std::mutex;
    App = zeptest::MakeTestApplication();
    InitSinTable();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/text/";
    App->WindowedSize = Vector(kWidth, kHeight, 0);
    App->CurrentSize = App->WindowedSize;
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    auto* system = static_cast<COperatingSystem*>(App->OperatingSystem.get());
    ASSERT_TRUE(system->CreateMainWindow());
    App->Renderer.CreateDirect3D();
    ASSERT_TRUE(App->Renderer.HasDevice());
    App->TextureManager->Init();
    testing::internal::CaptureStderr();
    LoadFonts("xml/fonts.xml");  // the font without a descriptor reports its missing file
    testing::internal::GetCapturedStderr();
  }

  void TearDown() override {
    for (CBaseWidget* widget : Made) widget->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
    ClearFonts(App->Fonts);
  }

  CTextWidget* Text(const std::wstring& text, int hotSpot, float x, float y, float maxWidth = 0.0f) {
    CTextWidget* widget = CreateWidget<CTextWidget>();
    Made.push_back(widget);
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

  // Draws the widgets in one frame and reads the back buffer: rows top-down, 0xRRGGBB.
  void Draw(const std::vector<CBaseWidget*>& widgets) {
    CRender& render = App->Renderer;
    render.BeginFrame();
    for (CBaseWidget* widget : widgets) widget->Render();
    render.Flush(true);
    DrawCalls = render.GetDrawCallCount();
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(render.GetDevice()->ReadPixels(0, 0, kWidth, kHeight, rgba));
    Pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    for (size_t k = 0; k < Pixels.size() && k * 4 + 2 < rgba.size(); ++k)
      Pixels[k] = (uint32_t(rgba[k * 4]) << 16) | (uint32_t(rgba[k * 4 + 1]) << 8) | rgba[k * 4 + 2];
    render.EndFrame();
  }

  uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y + kHeight / 2) * kWidth + x + kWidth / 2]; }

  // "left,top widthxheight" of the smallest design rectangle holding every pixel of the colour.
  std::string BoundsOf(uint32_t color) const {
    int left = kWidth, top = kHeight, right = -kWidth, bottom = -kHeight;
    for (int y = -kHeight / 2; y < kHeight / 2; ++y)
      for (int x = -kWidth / 2; x < kWidth / 2; ++x)
        if (At(x, y) == color) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < left) return "none";
    return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(right - left + 1) + "x" +
           std::to_string(bottom - top + 1);
  }

  int Count(uint32_t color) const { return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), color)); }

  CGameApplication* App = nullptr;
  std::vector<CBaseWidget*> Made;
  std::vector<uint32_t> Pixels;
  int DrawCalls = 0;
};

// A quad placed at x covers the pixels x + 1 to x + width (Direct3D 9 pixel centres).
TEST_F(TextPixels, CentredColouredTextAndWrappedBlockLandOnTheirPixels) {
  // "ab" 20 wide centred on (0, 0): its line top is 15 above, and the glyphs have a y offset of 4.
  CTextWidget* centred = Text(L"a<color:FFFF0000>b</color>", HS_MID, 0, 0);
  centred->SetColor(Color(0xFF00FF00));
  // Two lines of three 8 x 12 glyphs, 24 apart, from (100, 100).
  CTextWidget* block = Text(L"aaa bbb", HS_UL, 100, 100, 50);
  Draw({centred, block});

  EXPECT_EQ(BoundsOf(0x00FF00), "-9,-10 8x12");
  EXPECT_EQ(Count(0x00FF00), 96);
  EXPECT_EQ(BoundsOf(0xFF0000), "1,-10 8x12");
  EXPECT_EQ(Count(0xFF0000), 96);
  EXPECT_EQ(BoundsOf(0xFFFFFF), "101,105 28x36");
  EXPECT_EQ(Count(0xFFFFFF), 6 * 96);
  EXPECT_EQ(At(112, 120), 0x000000u) << "nothing between the lines";
  // Every glyph of both texts comes from the one font texture: one draw.
  EXPECT_EQ(DrawCalls, 1);
}

}  // namespace
