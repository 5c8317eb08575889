// The slider and the list view: the slider's value clamped, dragged by its knob and set by a
// click on its bar; the list's drag, fling and stop within its bounds, with no speed from a
// release that ends no drag or comes within one time step, and its clipping drawn for real with
// the frame's screen mask marked again afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ZEP/Render.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/ListViewWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "support/TestApplication.h"
#include "platform/Window.h"
#include "support/PixelRig.h"
#include "support/UiTestApp.h"
#include "support/Skips.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// ---- slider ---------------------------------------------------------------------------------

// The volume slider of the interface kit: a 336 x 44 groove, a 308 x 16 fill at (14, 14), a knob.
const char* const kKitSlider =
    "<object type=\"slider\" base=\"images/ui/slider/base.png\" fill=\"images/ui/slider/fill.png\""
    " button=\"images/ui/slider/knob\" fill_offset_x=\"14\" fill_offset_y=\"14\" percent=\"0.25\"/>";

class SliderTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    zeptest::StartRecordingRenderer(App);
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  }

  CSliderWidget* Slider(const std::string& xml = kKitSlider) {
    CSliderWidget* slider = Read<CSliderWidget>(xml);
    slider->SetCallback([this](CSliderWidget*, CSliderWidget_EventType type, float value) {
      Events.push_back(std::string(type == CSliderWidget_EventType_Changed ? "changed " : "released ") +
                       std::to_string(static_cast<int>(std::lround(value * 100))));
    });
    return slider;
  }

  // The design point at that share of the slider's width on its middle line.
  static Vector At(CSliderWidget* slider, float share) {
    const std::vector<Vector>& quad = slider->GetWorldQuad();
    return Vector(quad[0].x + (quad[1].x - quad[0].x) * share, (quad[0].y + quad[2].y) / 2, 0);
  }
  static Vector MiddleOf(CBaseWidget* widget) {
    const std::vector<Vector>& quad = widget->GetWorldQuad();
    return (quad[0] + quad[2]) * 0.5f;
  }

  std::vector<std::string> Events;
};

TEST_F(SliderTest, TheLayoutGivesTheFillsSizeAndTheValueCutsTheFill) {
  CSliderWidget* slider = Slider();
  EXPECT_EQ(slider->GetSize().x, 308.0f);
  EXPECT_EQ(slider->GetSize().y, 16.0f);
  EXPECT_FLOAT_EQ(slider->GetPercent(), 0.25f);
  EXPECT_FLOAT_EQ(slider->GetFill()->GetSize().x, 77.0f);
  ASSERT_NE(slider->GetKnob(), nullptr);
  // The knob rides on the fill's right edge.
  EXPECT_NEAR(MiddleOf(slider->GetKnob()).x, At(slider, 0.25f).x, 0.5f);

  const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.6f, 0.6f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
  for (const auto& [asked, stored] : cases) {
    slider->SetPercent(false, asked);
    EXPECT_FLOAT_EQ(slider->GetPercent(), stored) << asked;
  }
  EXPECT_TRUE(Events.empty()) << "no callback without notify";
  slider->SetPercent(true, 0.5f);
  EXPECT_EQ(Events, (std::vector<std::string>{"changed 50"}));
  EXPECT_NEAR(MiddleOf(slider->GetKnob()).x, At(slider, 0.5f).x, 0.5f);
}

TEST_F(SliderTest, TheKnobDragsTheValueWithinTheBarAndAClickOnTheBarSetsIt) {
  CSliderWidget* slider = Slider();
  const Vector knob = MiddleOf(slider->GetKnob());
  EXPECT_EQ(slider->OnMouseDown(knob, 0), ReturnCodes_Handled);
  EXPECT_TRUE(slider->IsDragging());
  slider->OnMouseMove(At(slider, 0.75f));
  slider->OnMouseMove(At(slider, 1.6f));
  slider->OnMouseMove(At(slider, -0.4f));
  EXPECT_EQ(slider->OnMouseUp(At(slider, -0.4f), 0), ReturnCodes_Handled);
  EXPECT_EQ(Events, (std::vector<std::string>{"changed 75", "changed 100", "changed 0", "released 0"}));
  EXPECT_FALSE(slider->IsDragging());

  // A click on the bar away from the knob: changed, then released, at the click.
  Events.clear();
  EXPECT_EQ(slider->OnMouseDown(At(slider, 0.8f), 0), ReturnCodes_Ok);
  EXPECT_EQ(slider->OnMouseUp(At(slider, 0.8f), 0), ReturnCodes_Handled);
  EXPECT_EQ(Events, (std::vector<std::string>{"changed 80", "released 80"}));
  // Elsewhere, and with the right button, nothing.
  Events.clear();
  EXPECT_EQ(slider->OnMouseUp(Vector(0, 300, 0), 0), ReturnCodes_Ok);
  slider->OnMouseDown(MiddleOf(slider->GetKnob()), 1);
  slider->OnMouseMove(At(slider, 0.1f));
  EXPECT_TRUE(Events.empty());
}

TEST_F(SliderTest, ASliderWithoutKnobOrWidthIgnoresTheMouse) {
  CSliderWidget* bar = Slider("<object type=\"slider\" base=\"images/ui/progress/base.png\""
                              " fill=\"images/ui/progress/fill.png\" fill_offset_x=\"14\" fill_offset_y=\"14\" percent=\"0.5\"/>");
  EXPECT_EQ(bar->GetKnob(), nullptr);
  bar->OnMouseDown(At(bar, 0.2f), 0);
  bar->OnMouseMove(At(bar, 0.3f));
  bar->OnMouseUp(At(bar, 0.2f), 0);
  EXPECT_FLOAT_EQ(bar->GetPercent(), 0.5f);
  EXPECT_TRUE(Events.empty());

  // No pictures: no width to measure a share of; a click gives 0, never a division by zero.
  CSliderWidget* empty = Slider("<object type=\"slider\" button=\"images/ui/slider/knob\"/>");
  empty->SetPercent(false, 0.4f);
  empty->OnMouseUp(Vector(), 0);
  EXPECT_TRUE(std::isfinite(empty->GetPercent()));
}

// ---- list view ------------------------------------------------------------------------------

class ListViewTest : public zeptest::MadeWidgetsTest {
 protected:
  // A 200 x 100 list at the origin holding a 200 x 300 content, its offset at `offset`.
  CListViewWidget* List(const std::string& attributes = "", float offset = -100.0f) {
    CListViewWidget* list = Read<CListViewWidget>("<object type=\"list\" width=\"200\" height=\"100\" " + attributes + "/>");
    list->GetContent()->SetSize(Vector(200, 300, 0));
    list->SetContentOffset(offset);
    return list;
  }
  // The list's callback as the input walk calls it.
  void Send(CListViewWidget* list, CBaseWidget_EventType type, float y, double time) {
    App->TotalTime = time;
    CBaseWidget_EventData data;
    data.position = Vector(0, y, 0);
    list->GetEventCallback()(list, type, data);
  }
  void Drag(CListViewWidget* list, float fromY, float toY, double seconds, CBaseWidget_EventType release) {
    Send(list, CBaseWidget_EventType_MouseDown, fromY, 1.0);
    Send(list, CBaseWidget_EventType_MouseMoveInside, toY, 1.0 + seconds / 2);
    Send(list, release, toY, 1.0 + seconds);
  }
};

TEST_F(ListViewTest, AttributesAndTheFactory) {
  EXPECT_TRUE(CWidgetTypeFactory::Get().IsRegistered("list"));
  EXPECT_TRUE(CWidgetTypeFactory::Get().IsRegistered("slider"));
  CListViewWidget* plain = List();
  EXPECT_FLOAT_EQ(plain->GetInertionStopage(), 100.0f);
  EXPECT_FLOAT_EQ(plain->GetInertionPower(), 0.5f);
  EXPECT_FLOAT_EQ(plain->GetItemsDistance(), 10.0f);
  EXPECT_EQ(plain->GetDirection(), ListViewDirection_Vertical);
  CListViewWidget* set = List("inertion_stopage=\"40\" inertion_power=\"2\" items_distance=\"6\" direction=\"horizontal\"");
  EXPECT_FLOAT_EQ(set->GetInertionStopage(), 40.0f);
  EXPECT_FLOAT_EQ(set->GetInertionPower(), 2.0f);
  EXPECT_FLOAT_EQ(set->GetItemsDistance(), 6.0f);
  EXPECT_EQ(set->GetDirection(), ListViewDirection_Horizontal);
}

TEST_F(ListViewTest, ADragMovesTheContentWithinItsBoundsAndAShortOneDoesNotMove) {
  CListViewWidget* list = List();
  Send(list, CBaseWidget_EventType_MouseDown, 0, 1.0);
  Send(list, CBaseWidget_EventType_MouseMoveInside, 30, 1.1);
  EXPECT_FLOAT_EQ(list->GetContentOffset(), -70.0f);
  Send(list, CBaseWidget_EventType_MouseMoveOutside, 500, 1.2);
  EXPECT_FLOAT_EQ(list->GetContentOffset(), 0.0f);
  Send(list, CBaseWidget_EventType_MouseMoveInside, -900, 1.3);
  EXPECT_FLOAT_EQ(list->GetContentOffset(), -200.0f) << "list 100 - content 300";

  CListViewWidget* fits = List("", 0.0f);
  fits->GetContent()->SetSize(Vector(200, 60, 0));
  Drag(fits, 0, -50, 0.2, CBaseWidget_EventType_MouseUpInside);
  EXPECT_FLOAT_EQ(fits->GetContentOffset(), 0.0f);
  fits->Update(0.1f);
  EXPECT_FLOAT_EQ(fits->GetContentOffset(), 0.0f);
}

TEST_F(ListViewTest, AFlingSlowsByTheStopageAndStops) {
  // 200 units down in 0.5 s with power 0.5: 200 / 0.5 x 0.5 x 0.05 = 10 units per second, which
  // a stopage of 100 ends within 0.1 s.
  CListViewWidget* list = List("", -200.0f);
  Drag(list, -50, 150, 0.5, CBaseWidget_EventType_MouseUpInside);
  EXPECT_FLOAT_EQ(list->GetVelocity(), 10.0f);
  list->Update(0.05f);
  EXPECT_FLOAT_EQ(list->GetVelocity(), 5.0f);
  list->Update(0.06f);
  EXPECT_EQ(list->GetVelocity(), 0.0f);

  // A stronger fling carries the content on after the release, then stops.
  CListViewWidget* strong = List("inertion_power=\"20\" inertion_stopage=\"400\"", -200.0f);
  Drag(strong, 0, 40, 0.1, CBaseWidget_EventType_MouseUpInside);
  EXPECT_FLOAT_EQ(strong->GetVelocity(), 400.0f);
  EXPECT_FLOAT_EQ(strong->GetContentOffset(), -160.0f);
  strong->Update(0.1f);
  EXPECT_NEAR(strong->GetContentOffset(), -124.0f, 0.01f);
  for (int frame = 0; frame < 20; ++frame) strong->Update(0.1f);
  EXPECT_EQ(strong->GetVelocity(), 0.0f);
  EXPECT_NEAR(strong->GetContentOffset(), -0.0f, 0.01f) << "clamped at the top";
}

TEST_F(ListViewTest, ReleasesThatEndNoDragOrComeAtOnceGiveNoSpeed) {
  struct Case {
    const char* What;
    bool Press;
    double Seconds;
    CBaseWidget_EventType Release;
  };
  const Case cases[] = {
      {"press and release in the same step", true, 0.0, CBaseWidget_EventType_MouseUpInside},
      {"a clock that went back", true, -0.5, CBaseWidget_EventType_MouseUpInside},
      {"released outside the list", true, 0.2, CBaseWidget_EventType_MouseUpOutside},
      {"released with no press on the list", false, 0.2, CBaseWidget_EventType_MouseUpInside},
      {"released elsewhere after a click elsewhere", false, 0.2, CBaseWidget_EventType_MouseUpOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    CListViewWidget* list = List();
    if (c.Press) {
      Send(list, CBaseWidget_EventType_MouseDown, 0, 1.0);
      Send(list, CBaseWidget_EventType_MouseMoveInside, 20, 1.0);
    }
    const float before = list->GetContentOffset();
    Send(list, c.Release, 20, 1.0 + c.Seconds);
    EXPECT_EQ(list->GetVelocity(), 0.0f);
    EXPECT_FALSE(list->IsDragging());
    list->Update(0.04f);
    EXPECT_FLOAT_EQ(list->GetContentOffset(), before);
    EXPECT_TRUE(std::isfinite(list->GetContent()->GetPosition().y));
  }
  // A wheel notch stops a fling and scrolls a quarter of the list.
  CListViewWidget* list = List();
  Drag(list, 0, 60, 0.1, CBaseWidget_EventType_MouseUpInside);
  ASSERT_NE(list->GetVelocity(), 0.0f);
  CBaseWidget_EventData wheel;
  wheel.wheel = -1;
  list->GetEventCallback()(list, CBaseWidget_EventType_MouseWheel, wheel);
  EXPECT_EQ(list->GetVelocity(), 0.0f);
  EXPECT_FLOAT_EQ(list->GetContentOffset(), -65.0f);
}

// ---- drawn for real -----------------------------------------------------------------------

// A window of 640 x 600: the 1024 x 768 design canvas fits it by width at 0.625, with 60 rows of
// letterbox above and below, which the frame's screen mask keeps black.
class ListViewPixels : public zeptest::MadeWidgetsTest {
 protected:
  static constexpr int kWidth = 640, kHeight = 600;

  void SetUp() override {
    ZEP_NEED_VIDEO();
    MadeWidgetsTest::SetUp();
    zeptest::SetWindowSize(App, kWidth, kHeight);
    ASSERT_TRUE(zeptest::StartWindowRenderer(App));
    App->TextureManager->Init();
  }

  CImageWidget* Plain(const Vector& size, uint32_t argb) {
    CImageWidget* image = Make<CImageWidget>();
    image->SetSize(size);
    image->SetColor(Color(argb));
    return image;
  }

  // One frame as the frame loop draws it: the screen mask, the widgets, the mask's end.
  std::vector<uint32_t> Frame(const std::vector<CBaseWidget*>& widgets) {
    CRender& render = App->Renderer;
    render.BeginFrame();
    MarkScreenMask();
    for (CBaseWidget* widget : widgets) widget->Render();
    EndStencilMask();
    render.Flush(true);
    std::vector<uint32_t> pixels = zeptest::ReadBackBuffer(render.GetDevice(), kWidth, kHeight);
    render.EndFrame();
    return pixels;
  }

  // The rows (top-down) of a column that have the colour.
  static std::vector<int> Rows(const std::vector<uint32_t>& pixels, int x, uint32_t rgb) {
    std::vector<int> rows;
    for (int y = 0; y < kHeight; ++y)
      if (pixels[static_cast<size_t>(y) * kWidth + x] == rgb) rows.push_back(y);
    return rows;
  }
};

TEST_F(ListViewPixels, TheContentIsClippedToTheListAndTheLetterboxStaysMasked) {
  // A 320 x 160 list in the middle of the design; its content, a red column four times as tall.
  CListViewWidget* list = Read<CListViewWidget>("<object type=\"list\" width=\"320\" height=\"160\"/>");
  CImageWidget* column = Plain(Vector(320, 640, 0), 0xFFFF0000);
  column->SetAnchor(HS_UL);
  column->SetHotSpot(HS_UL);
  list->GetContent()->SetSize(Vector(320, 640, 0));
  list->GetContent()->AddChild(column);
  list->SetContentOffset(-200.0f);
  // After the list, a green sheet far larger than the screen.
  CImageWidget* sheet = Plain(Vector(3000, 3000, 0), 0xFF00FF00);

  std::vector<uint32_t> pixels = Frame({list});
  // 160 design rows at 0.625 are 100 pixel rows, centred: 250 to 349; 320 columns are 200: 220 to 419.
  const std::vector<int> red = Rows(pixels, 320, 0xFF0000);
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR(red.front(), 250, 1);
  EXPECT_NEAR(red.back(), 349, 1);
  EXPECT_NEAR(static_cast<int>(red.size()), 100, 1);
  EXPECT_TRUE(Rows(pixels, 210, 0xFF0000).empty()) << "left of the list";
  EXPECT_FALSE(Rows(pixels, 230, 0xFF0000).empty());

  pixels = Frame({list, sheet});
  for (int x : {0, 320, 639}) {
    SCOPED_TRACE("column " + std::to_string(x));
    const std::vector<int> green = Rows(pixels, x, 0x00FF00);
    ASSERT_FALSE(green.empty());
    EXPECT_NEAR(green.front(), 60, 1) << "the letterbox above stays black";
    EXPECT_NEAR(green.back(), 539, 1) << "the letterbox below stays black";
  }
}

}  // namespace
