// The clickable widgets: the picture button, the text button and the checkbox. Their pictures and
// fallbacks, the pointer state tables driven through a parent's input walk (over, press, drag out
// and back, release inside and outside), disabled buttons, click sounds, callbacks and events,
// the alpha hit test, the text button's colours and underline, and the checkbox's toggling and
// its quiet state setter. Pictures and sounds are the fixtures of tests/fixtures/buttons.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/TextButtonWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/SoundTestSupport.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

const Vector kInside(5, 0, 0);
const Vector kOutside(200, 200, 0);

// The application with the fixtures as Resources, a recording device, the fixture atlas and
// click sounds, a font built in code, and a root that offers input to the widget under test.
class ButtonWidgets : public zeptest::SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    zeptest::PrepareWidgetProcess();
    Device = zeptest::StartRecordingRenderer(App);
    Device->KeepGeometry = true;
    LoadAtlasFile("buttons/atlases", "buttons/atlases/buttons.xml", "buttons");
    Start("buttons/sounds.xml");
    App->Fonts["caption"] = MakeFont();
    Root = CreateWidget<CBaseWidget>();
    Root->SetCatchTouch(true);
  }

  void TearDown() override {
    Root->Destroy();
    EndRenderedFrame(nullptr);
    ClearFonts(App->Fonts);
    SoundTest::TearDown();
  }

  // Lower-case letters 10 x 14, advancing 11, on any picture of the fixtures.
  static CFont* MakeFont() {
    CFont* font = new CFont();
    font->TexturePath = "buttons/images/full/normal.png";
    font->HalfSize = 7;
    font->LineHeight = 16;
    font->SpaceAdvance = 6;
    for (int c = 'a'; c <= 'z'; ++c) {
      FontGlyph glyph;
      glyph.Id = static_cast<uint16_t>(c);
      glyph.Index = c - 'a';
      glyph.XAdvance = 11;
      glyph.Width = 10;
      glyph.Height = 14;
      glyph.Right = 0.25f;
      glyph.Bottom = 0.5f;
      font->Glyphs.push_back(glyph);
    }
    font->CharsCount = static_cast<int>(font->Glyphs.size());
    return font;
  }

  template <typename T>
  T* Add(const std::string& folder = "") {
    T* widget = CreateWidget<T>();
    if (!folder.empty()) widget->LoadPictures(folder);
    Root->AddChild(widget);
    return widget;
  }

  template <typename T>
  T* Read(const std::string& xml) {
    T* widget = CreateWidget<T>();
    zeptest::ReadLayoutNode(widget, xml);
    Root->AddChild(widget);
    return widget;
  }

  // Pointer actions through the root, as the input hooks deliver them.
  void Move(const Vector& at) { Root->OnMouseMove(at); }
  void Press(const Vector& at) { Root->OnMouseDown(at, 0); }
  void Release(const Vector& at) { Root->OnMouseUp(at, 0); }
  void ClickAt(const Vector& at) {
    Move(at);
    Press(at);
    Release(at);
  }

  bool Playing(const std::string& name) { return Sounds().IsPlaying(name); }
  void Silence() {
    Sounds().Stop("button_click");
    Sounds().Stop("checkbox_click");
    Sounds().Stop("chime");
  }

  platform::CRecordingDevice* Device = nullptr;
  CBaseWidget* Root = nullptr;
};

// ---- pictures -------------------------------------------------------------------------------

TEST_F(ButtonWidgets, PicturesComeFromTheFolderWithTheDisabledFallbacks) {
  struct Case {
    const char* Folder;
    const char* ButtonDisabled;    // "" when a button is not made from the folder
    const char* CheckboxDisabled;  // "" when a checkbox is not made from it
  } cases[] = {
      {"buttons/images/full", "buttons/images/full/disabled.png", ""},
      {"buttons/images/plain/", "buttons/images/plain/normal.png", ""},
      // An atlas image counts for the button only.
      {"buttons/images/atlased", "buttons/images/atlased/disabled.png", ""},
      {"buttons/images/box_full", "", "buttons/images/box_full/disabled.png"},
      {"buttons/images/box", "", "buttons/images/box/normal.png"},
  };
  for (const Case& c : cases) {
    const std::string prefix = std::string(c.Folder).back() == '/' ? c.Folder : std::string(c.Folder) + "/";
    if (*c.ButtonDisabled) {
      CButtonWidget* button = Add<CButtonWidget>(c.Folder);
      EXPECT_EQ(button->GetNormal()->GetTextureName(), prefix + "normal.png");
      EXPECT_EQ(button->GetOver()->GetTextureName(), prefix + "over.png");
      EXPECT_EQ(button->GetClicked()->GetTextureName(), prefix + "clicked.png");
      EXPECT_EQ(button->GetDisabledPicture()->GetTextureName(), c.ButtonDisabled) << c.Folder;
      EXPECT_EQ(button->GetSize().x, button->GetNormal()->GetSize().x);
      EXPECT_EQ(button->GetSize().y, button->GetNormal()->GetSize().y);
      EXPECT_EQ(button->GetCurrent(), button->GetNormal());
      EXPECT_TRUE(button->GetNormal()->IsVisible());
      EXPECT_FALSE(button->GetOver()->IsVisible() || button->GetClicked()->IsVisible() ||
                   button->GetDisabledPicture()->IsVisible());
    }
    if (*c.CheckboxDisabled) {
      CCheckboxWidget* box = Add<CCheckboxWidget>(c.Folder);
      EXPECT_EQ(box->GetClickedOver()->GetTextureName(), prefix + "clicked_over.png");
      EXPECT_EQ(box->GetDisabledPicture()->GetTextureName(), c.CheckboxDisabled) << c.Folder;
      EXPECT_FLOAT_EQ(box->GetSize().x, 16);
      EXPECT_EQ(box->GetCurrent(), box->GetNormal());
    }
  }
  CButtonWidget* full = Add<CButtonWidget>("buttons/images/full");
  EXPECT_FLOAT_EQ(full->GetSize().x, 40);
  EXPECT_FLOAT_EQ(full->GetSize().y, 20);

  // A size given later stretches every picture, and the button takes it without recursing.
  full->SetSize(Vector(60, 30, 0));
  EXPECT_FLOAT_EQ(full->GetSize().x, 60);
  EXPECT_FLOAT_EQ(full->GetOver()->GetSize().y, 30);
}

TEST_F(ButtonWidgets, LayoutAttributesAndNineSliceSizes) {
  CButtonWidget* button =
      Read<CButtonWidget>("<object texture=\"buttons/images/full\" use_alpha=\"1\" sound=\"chime\"/>");
  EXPECT_TRUE(button->IsUseAlpha());
  EXPECT_EQ(button->GetSound(), "chime");
  EXPECT_FLOAT_EQ(button->GetSize().x, 40);

  // With nine-slice on, the layout's size wins over the pictures' own.
  CButtonWidget* wide = Read<CButtonWidget>(
      "<object texture=\"buttons/images/full\" scale9=\"1\" width=\"120\" height=\"50\"/>");
  EXPECT_FLOAT_EQ(wide->GetSize().x, 120);
  EXPECT_FLOAT_EQ(wide->GetSize().y, 50);
  EXPECT_FLOAT_EQ(wide->GetClicked()->GetSize().x, 120);

  CCheckboxWidget* box = Read<CCheckboxWidget>("<object sound=\"chime\" texture=\"buttons/images/box\"/>");
  EXPECT_EQ(box->GetSound(), "chime");
  EXPECT_FALSE(box->IsUseAlpha());
  EXPECT_EQ(CCheckboxWidget().GetSound(), "checkbox_click");
  EXPECT_EQ(CButtonWidget().GetSound(), "button_click");

  // The layout type names.
  CWidgetTypeFactory& factory = CWidgetTypeFactory::Get();
  for (const char* type : {"button", "text_button", "checkbox"}) {
    CBaseWidget* made = factory.Create(type);
    ASSERT_NE(made, nullptr) << type;
    EXPECT_TRUE(made->IsCatchTouch()) << type;
    made->Destroy();
  }
}

// ---- the picture button ---------------------------------------------------------------------

TEST_F(ButtonWidgets, ButtonStatesFollowThePointer) {
  CButtonWidget* button = Add<CButtonWidget>("buttons/images/full");
  std::vector<CButtonWidget_EventType> clicks;
  button->SetCallback([&](CBaseWidget* sender, CButtonWidget_EventType type) {
    EXPECT_EQ(sender, button);
    clicks.push_back(type);
  });
  CImageWidget* normal = button->GetNormal();
  CImageWidget* over = button->GetOver();
  CImageWidget* clicked = button->GetClicked();

  Move(kInside);
  EXPECT_EQ(button->GetCurrent(), over);
  Press(kInside);
  EXPECT_EQ(button->GetCurrent(), clicked);
  // Dragged out, it keeps the pressed picture; released there, it is normal and nothing runs.
  Move(kOutside);
  EXPECT_EQ(button->GetCurrent(), clicked);
  Release(kOutside);
  EXPECT_EQ(button->GetCurrent(), normal);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(Playing("button_click"));

  // Pressed, dragged out and back in: the over handler leaves the pressed picture, so the
  // release is a click. After the callback the button shows normal.
  Move(kInside);
  Press(kInside);
  Move(kOutside);
  Move(kInside);
  EXPECT_EQ(button->GetCurrent(), clicked);
  Release(kInside);
  EXPECT_EQ(clicks, (std::vector<CButtonWidget_EventType>{CButtonWidget_EventType_Click}));
  EXPECT_TRUE(Playing("button_click"));
  EXPECT_EQ(button->GetCurrent(), normal);

  // A release inside without a press first does nothing.
  Move(kOutside);
  Move(kInside);
  Release(kInside);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(button->GetCurrent(), over);
  Move(kOutside);
  EXPECT_EQ(button->GetCurrent(), normal);
}

TEST_F(ButtonWidgets, AClickPlaysTheSoundCallsBackAndRaisesTheEvent) {
  CButtonWidget* button = Add<CButtonWidget>("buttons/images/full");
  std::vector<const CBaseWidget*> events;
  EventListener* listener = MakeEventListener([&](const CEvent& event) { events.push_back(event.Widget); });
  button->AddListener(0, 0, listener);

  // Without a callback: the sound, the event, and over stays.
  ClickAt(kInside);
  EXPECT_TRUE(Playing("button_click"));
  EXPECT_EQ(events, (std::vector<const CBaseWidget*>{button}));
  EXPECT_EQ(button->GetCurrent(), button->GetOver());

  // A callback that replaces the button's callback while it runs (the old one is copied first),
  // and one that disables the button: the disabled picture then stays.
  Silence();
  Move(kOutside);
  int first = 0, second = 0;
  button->SetCallback([&](CBaseWidget*, CButtonWidget_EventType) {
    ++first;
    button->SetCallback([&](CBaseWidget*, CButtonWidget_EventType) {
      ++second;
      button->SetDisabled(true);
    });
  });
  ClickAt(kInside);
  ClickAt(kInside);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(button->IsDisabled());
  EXPECT_EQ(button->GetCurrent(), button->GetDisabledPicture());
  button->RemoveListeners(0, listener);
  delete listener;
}

TEST_F(ButtonWidgets, ADisabledButtonGetsNoInputAndComesBackNormal) {
  CButtonWidget* button = Add<CButtonWidget>("buttons/images/full");
  int clicks = 0;
  button->SetCallback([&](CBaseWidget*, CButtonWidget_EventType) { ++clicks; });
  Move(kInside);
  button->SetDisabled(true);
  EXPECT_TRUE(button->IsDisabled());
  EXPECT_EQ(button->GetCurrent(), button->GetDisabledPicture());
  EXPECT_TRUE(button->GetDisabledPicture()->IsVisible());
  EXPECT_FALSE(button->GetOver()->IsVisible());

  Move(kOutside);
  ClickAt(kInside);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->GetCurrent(), button->GetDisabledPicture());
  EXPECT_FALSE(Playing("button_click"));

  button->SetDisabled(false);
  EXPECT_FALSE(button->IsDisabled());
  EXPECT_EQ(button->GetCurrent(), button->GetNormal());
  Move(kOutside);
  ClickAt(kInside);
  EXPECT_EQ(clicks, 1);

  // Without a disabled picture the disabled state shows the normal picture, and still blocks.
  CButtonWidget* plain = Add<CButtonWidget>("buttons/images/plain");
  plain->SetDisabled(true);
  EXPECT_TRUE(plain->IsDisabled());
  EXPECT_EQ(plain->GetCurrent()->GetTextureName(), "buttons/images/plain/normal.png");
}

TEST_F(ButtonWidgets, UseAlphaHitsOnlyTheOpaquePixelsOfTheShownPicture) {
  // The left quarter (10 of 40 columns) of every plain picture is transparent.
  CButtonWidget* button = Add<CButtonWidget>("buttons/images/plain");
  const Vector clear(-15, 0, 0), opaque(0, 0, 0);
  EXPECT_TRUE(button->IsPointInside(clear));
  button->SetUseAlpha(true);
  EXPECT_FALSE(button->IsPointInside(clear));
  EXPECT_TRUE(button->IsPointInside(opaque));
  Move(opaque);
  EXPECT_EQ(button->GetCurrent(), button->GetOver());
  EXPECT_FALSE(button->IsPointInside(clear)) << "the over picture is tested now";
  Move(clear);
  EXPECT_EQ(button->GetCurrent(), button->GetNormal());
}

// ---- the text button ------------------------------------------------------------------------

TEST_F(ButtonWidgets, TextButtonColoursStatesAndTheUnderline) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  CTextButtonWidget* button = Read<CTextButtonWidget>(
      "<object width=\"100\" height=\"30\" font=\"caption\" text=\"play\" line_y=\"4\" sound=\"chime\""
      " color_normal=\"#FF102030\" color_over=\"255 200 10 20\" color_clicked=\"#80FFFFFF\""
      " color_disabled=\"grey\"/>");
  const std::string output = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  EXPECT_NE(output.find("Error: color must contain 4 elements! - grey"), std::string::npos) << output;
  EXPECT_EQ(button->GetNormal()->GetColor().GetPackedColor(), 0xFF102030u);
  EXPECT_EQ(button->GetOver()->GetColor().GetPackedColor(), 0xFFC80A14u);
  EXPECT_EQ(button->GetClicked()->GetColor().GetPackedColor(), 0x80FFFFFFu);
  EXPECT_EQ(button->GetDisabledText()->GetColor().GetPackedColor(), 0xFFFFFFFFu) << "unreadable: white";
  EXPECT_EQ(button->GetSound(), "chime");
  EXPECT_FLOAT_EQ(button->GetLineY(), 4);
  EXPECT_FLOAT_EQ(button->GetSize().x, 100);
  EXPECT_EQ(button->GetCurrent(), button->GetNormal());
  // Without a localization table the key gives the default text; all four texts carry it.
  EXPECT_EQ(button->GetOver()->GetText(), App->Localization.GetText("play"));

  auto underline = [this] { return zeptest::DrawUntextured(App->Renderer, Device, [this] { Root->Render(); }); };
  EXPECT_TRUE(underline().empty()) << "no line while normal shows";

  Move(kInside);
  EXPECT_EQ(button->GetCurrent(), button->GetOver());
  std::vector<platform::RecordedVertex> line = underline();
  ASSERT_EQ(line.size(), 4u);
  // Under the normal text's place: line y + its height below its top, 2 units thick.
  const std::vector<Vector>& quad = button->GetNormal()->GetWorldQuad();
  const float y = quad[0].y + button->GetNormal()->GetSize().y + 4;
  float top = 1e9f, bottom = -1e9f, left = 1e9f, right = -1e9f;
  for (const platform::RecordedVertex& v : line) {
    EXPECT_EQ(v.color, 0xFFC80A14u) << "the over colour";
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
    left = std::min(left, v.x);
    right = std::max(right, v.x);
  }
  EXPECT_FLOAT_EQ(top, y - 1);
  EXPECT_FLOAT_EQ(bottom, y + 1);
  EXPECT_FLOAT_EQ(left, quad[0].x);
  EXPECT_FLOAT_EQ(right, quad[1].x);

  button->SetUnderline(false);
  EXPECT_TRUE(underline().empty());
}

TEST_F(ButtonWidgets, TextButtonLineSettersMarkOnlyAChangeOfAShownUnderline) {
  CTextButtonWidget* button =
      Read<CTextButtonWidget>(R"(<object width="100" height="30" font="caption" text="play"/>)");
  auto marks = [this](const std::function<void()>& change) { return zeptest::MarksFrame(App, change); };
  EXPECT_FALSE(marks([&] { button->SetLineY(6); })) << "no line while normal shows";
  EXPECT_FALSE(marks([&] { button->SetUnderline(false); })) << "no line while normal shows";

  Move(kInside);
  ASSERT_EQ(button->GetCurrent(), button->GetOver());
  EXPECT_FALSE(marks([&] { button->SetLineY(2); })) << "the underline is off";
  EXPECT_TRUE(marks([&] { button->SetUnderline(true); }));
  EXPECT_FALSE(marks([&] { button->SetUnderline(true); })) << "on already";
  EXPECT_TRUE(marks([&] { button->SetLineY(4); }));
  EXPECT_FALSE(marks([&] { button->SetLineY(4); })) << "at 4 already";
  EXPECT_TRUE(marks([&] { button->SetUnderline(false); }));
}

TEST_F(ButtonWidgets, TextButtonClicksAreSilentWithoutACallback) {
  CTextButtonWidget* button = Read<CTextButtonWidget>("<object width=\"100\" height=\"30\" font=\"caption\" text=\"play\"/>");
  int events = 0;
  EventListener* listener = MakeEventListener([&](const CEvent&) { ++events; });
  button->AddListener(0, 0, listener);

  ClickAt(kInside);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(Playing("button_click"));
  EXPECT_EQ(button->GetCurrent(), button->GetOver());

  bool soundFirst = false;
  button->SetCallback([&](CBaseWidget*, CTextButtonWidget_EventType type) {
    EXPECT_EQ(type, CTextButtonWidget_EventType_Click);
    soundFirst = Playing("button_click");
  });
  Move(kOutside);
  ClickAt(kInside);
  EXPECT_TRUE(soundFirst);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(button->GetCurrent(), button->GetOver());

  // Disabled: the disabled text shows and no input reaches it.
  button->SetDisabled(true);
  EXPECT_EQ(button->GetCurrent(), button->GetDisabledText());
  Move(kOutside);
  ClickAt(kInside);
  EXPECT_EQ(events, 2);
  button->SetDisabled(false);
  EXPECT_EQ(button->GetCurrent(), button->GetNormal());
  button->RemoveListeners(0, listener);
  delete listener;
}

// ---- the checkbox ---------------------------------------------------------------------------

TEST_F(ButtonWidgets, CheckboxTogglesWithTheCallbackBeforeTheSound) {
  CCheckboxWidget* box = Add<CCheckboxWidget>("buttons/images/box_full");
  box->SetPosition(Vector(0, 0, 0));
  std::vector<CCheckboxWidget_EventType> events;
  std::vector<bool> soundBefore;
  box->SetCallback([&](CBaseWidget*, CCheckboxWidget_EventType type) {
    events.push_back(type);
    soundBefore.push_back(Playing("checkbox_click"));
  });

  Move(kInside);
  EXPECT_EQ(box->GetCurrent(), box->GetOver());
  Press(kInside);
  EXPECT_EQ(box->GetCurrent(), box->GetOver()) << "no press picture";
  Release(kInside);
  EXPECT_EQ(box->GetCurrent(), box->GetClickedOver());
  EXPECT_TRUE(box->IsChecked());
  EXPECT_TRUE(Playing("checkbox_click"));
  Silence();

  // Out while on shows clicked; back over shows clicked over; a click switches it off.
  Move(kOutside);
  EXPECT_EQ(box->GetCurrent(), box->GetClicked());
  Move(kInside);
  EXPECT_EQ(box->GetCurrent(), box->GetClickedOver());
  Press(kInside);
  Release(kInside);
  EXPECT_EQ(box->GetCurrent(), box->GetOver());
  EXPECT_FALSE(box->IsChecked());
  EXPECT_TRUE(Playing("checkbox_click"));
  EXPECT_EQ(events, (std::vector<CCheckboxWidget_EventType>{CCheckboxWidget_EventType_Checked,
                                                            CCheckboxWidget_EventType_Unchecked}));
  EXPECT_EQ(soundBefore, (std::vector<bool>{false, false}));

  // Pressed and released outside: the state stays as it was.
  Press(kInside);
  Move(kOutside);
  EXPECT_EQ(box->GetCurrent(), box->GetOver()) << "pressed: out changes nothing";
  Release(kOutside);
  EXPECT_EQ(box->GetCurrent(), box->GetNormal());
  EXPECT_EQ(events.size(), 2u);

  // Without a callback it toggles silently.
  Silence();
  box->SetCallback(nullptr);
  ClickAt(kInside);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_FALSE(Playing("checkbox_click"));
}

TEST_F(ButtonWidgets, CheckboxSetCheckedIsQuietAndKeepsTheNextClickWorking) {
  CCheckboxWidget* box = Add<CCheckboxWidget>("buttons/images/box_full");
  int calls = 0;
  box->SetCallback([&](CBaseWidget*, CCheckboxWidget_EventType) { ++calls; });

  box->SetChecked(true);
  EXPECT_EQ(box->GetCurrent(), box->GetClicked());
  EXPECT_TRUE(box->IsChecked());
  box->SetChecked(false);
  EXPECT_EQ(box->GetCurrent(), box->GetNormal());

  // While the pointer is over it, the over forms show, and a click then toggles as usual.
  Move(kInside);
  box->SetChecked(true);
  EXPECT_EQ(box->GetCurrent(), box->GetClickedOver());
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Playing("checkbox_click"));
  Press(kInside);
  Release(kInside);
  EXPECT_FALSE(box->IsChecked());
  EXPECT_EQ(calls, 1);

  // Disabled, it shows the disabled picture and gets no input; enabled again, it shows the state
  // it had (also one set while disabled).
  Move(kOutside);
  box->SetChecked(true);
  box->SetDisabled(true);
  EXPECT_EQ(box->GetCurrent(), box->GetDisabledPicture());
  EXPECT_TRUE(box->IsChecked());
  ClickAt(kInside);
  EXPECT_EQ(calls, 1);
  Move(kOutside);
  box->SetDisabled(false);
  EXPECT_EQ(box->GetCurrent(), box->GetClicked());
  box->SetDisabled(true);
  box->SetChecked(false);
  box->SetDisabled(false);
  EXPECT_EQ(box->GetCurrent(), box->GetNormal());
}

}  // namespace
