// The input text field on the fixture font of tests/fixtures/text (every letter and "|" 10 wide):
// typing with the allowed set and the maximum, the caret's moves and the edits at both ends of
// the text, focus by clicks, the caret's blink and place, and the field read from a layout.
#include <gtest/gtest.h>

#include <string>

#include "ZEP/Font.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/KeyMap.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int kShift = 16;
constexpr int kEnter = 13;

class InputTextWidgetTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/text/";
    zeptest::StartRecordingRenderer(App);
    App->Environment.Locale = "en";
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    testing::internal::CaptureStderr();
    LoadFonts("xml/fonts.xml");  // the font without a descriptor reports its missing file
    testing::internal::GetCapturedStderr();
  }

  void TearDown() override {
    MadeWidgetsTest::TearDown();
    ClearFonts(App->Fonts);
  }

  // A focused field in the test font, 200 x 30 around (0, 0), counting its changes.
  CInputTextWidget* Field() {
    CInputTextWidget* field = Make<CInputTextWidget>();
    field->SetSizeF(200, 30, 0);
    field->UpdateTransform();
    field->SetFont(App->Fonts.at("test"));
    field->SetCallback([this](CInputTextWidget_EventType type, void* sender) {
      EXPECT_EQ(type, CInputTextWidget_EventType_Changed);
      EXPECT_NE(sender, nullptr);
      ++Changes;
    });
    field->SetFocused(true);
    return field;
  }

  // A key-down as the window gives it: the key begins, then its character (none for 0).
  ReturnCodes Press(CInputTextWidget* field, int key, wchar_t typed = 0) {
    App->Input.BeginKeyDown();
    if (typed != 0) App->Input.SetTypedChar(typed);
    return field->OnKeyDown(key);
  }

  // Each character typed with its own key.
  void Type(CInputTextWidget* field, const std::wstring& text) {
    for (wchar_t c : text) Press(field, 'A', c);
  }

  int Changes = 0;
};

TEST_F(InputTextWidgetTest, TypesOnlyAllowedCharactersUpToTheMaximum) {
  CInputTextWidget* field = Field();
  EXPECT_EQ(Press(field, 'A', L'a'), ReturnCodes_Handled);
  EXPECT_TRUE(App->Input.TypedChar.empty()) << "the field took the character";
  // Refused: outside the default set (a sign, ё, a space typed by another key), left to others.
  for (wchar_t refused : {L'%', L'ё', L' ', L'\x1B'}) {
    EXPECT_EQ(Press(field, 'Z', refused), ReturnCodes_Ok) << static_cast<int>(refused);
  }
  Type(field, L"Жїє9Q");
  EXPECT_EQ(field->GetText(), L"aЖїє9Q");
  EXPECT_EQ(Changes, 6);

  field->SetMaxSymbols(10);
  Type(field, L"bcde");
  EXPECT_EQ(field->GetText().size(), 10u) << "the tenth character is taken";
  EXPECT_EQ(Press(field, 'F', L'f'), ReturnCodes_Ok) << "the eleventh is not";
  EXPECT_EQ(field->GetText(), L"aЖїє9Qbcde");
  EXPECT_EQ(Changes, 10);
}

// A letter composed with a dead key comes as a text with no key press of its own before it (the
// system kept the press of the key that completed it); through the window procedure it reaches
// the field once, on that press, and a composed letter outside the set is refused as any other.
TEST_F(InputTextWidgetTest, ALetterComposedWithADeadKeyIsTypedOnceByThePressThatCompletesIt) {
  CInputTextWidget* field = Field();
  field->SetAllowedCharacters(L"Aabe\u00E9");
  App->SetKeyDownHandler([field](int key) { field->OnKeyDown(key); });
  auto* system = static_cast<COperatingSystem*>(App->OperatingSystem.get());
  platform::CKeyTranslator keys;
  platform::CMessageQueue queue;
  auto deliver = [&] {
    platform::WindowMessage message;
    while (queue.Take(message)) system->HandleMessage(message);
  };
  auto key = [&](const char* name, bool down, const std::string& text) {
    platform::KeyPress press;
    press.Scancode = platform::ScancodeFromName(name);
    press.Keycode = platform::KeycodeFromName(name);
    press.Down = down;
    keys.Translate(press, text, false, queue);
    deliver();
  };
  auto text = [&](const std::string& utf8) {
    platform::CKeyTranslator::TranslateText(utf8, queue);
    deliver();
  };
  key("A", true, "A");
  key("A", false, "");
  key("'", true, "");  // the dead key types nothing by itself
  key("'", false, "");
  text("\xC3\xA9");  // é, composed with the E that follows
  key("E", false, "");
  key("B", true, "b");
  key("B", false, "");
  EXPECT_EQ(field->GetText(), L"A\u00E9b");
  EXPECT_EQ(Changes, 3);
  text("\xC3\xAB");  // ë is outside the set
  EXPECT_EQ(field->GetText(), L"A\u00E9b");
  EXPECT_EQ(App->Input.Keys[platform::CKeyTranslator::kProcessedKey], 0) << "its release came with it";
}

// The space key types a space only where the set holds one, and within the maximum; it is the
// field's own key either way, so no other widget sees it.
TEST_F(InputTextWidgetTest, TheSpaceKeyTypesASpaceOnlyWhereTheSetHasOne) {
  CInputTextWidget* field = Field();
  field->SetAllowedCharacters(L"ab");
  EXPECT_EQ(Press(field, CInputTextWidget::kSpaceKey, L' '), ReturnCodes_Handled);
  EXPECT_TRUE(App->Input.TypedChar.empty());
  EXPECT_EQ(field->GetText(), L"");
  EXPECT_EQ(Changes, 0);

  field->SetAllowedCharacters(L"ab ");
  field->SetMaxSymbols(4);
  Type(field, L"a");
  EXPECT_EQ(Press(field, CInputTextWidget::kSpaceKey, L' '), ReturnCodes_Handled);
  Type(field, L"b");
  EXPECT_EQ(field->GetText(), L"a b");
  EXPECT_EQ(field->GetCaretIndex(), 3);
  Press(field, CInputTextWidget::kLeftKey);
  Press(field, CInputTextWidget::kSpaceKey, L' ');
  EXPECT_EQ(field->GetText(), L"a  b") << "at the caret";
  EXPECT_EQ(Press(field, CInputTextWidget::kSpaceKey, L' '), ReturnCodes_Handled);
  EXPECT_TRUE(App->Input.TypedChar.empty());
  EXPECT_EQ(field->GetText(), L"a  b") << "not past the maximum";
  EXPECT_EQ(Changes, 4);
}

TEST_F(InputTextWidgetTest, AKeyThatTypedNothingInsertsNothing) {
  CInputTextWidget* field = Field();
  field->SetAllowedCharacters(L"ab ");

  // A character typed while nothing took it (the field unfocused) is not typed again by Shift.
  field->SetFocused(false);
  EXPECT_EQ(Press(field, 'A', L'a'), ReturnCodes_Ok);
  field->SetFocused(true);
  EXPECT_EQ(Press(field, kShift), ReturnCodes_Ok);
  EXPECT_EQ(Press(field, kEnter), ReturnCodes_Ok);
  EXPECT_EQ(field->GetText(), L"");
  EXPECT_EQ(Changes, 0);
}

TEST_F(InputTextWidgetTest, CaretMovesAndEditsAtBothEnds) {
  CInputTextWidget* field = Field();
  Type(field, L"abc");
  EXPECT_EQ(field->GetCaretIndex(), 3);
  const int typed = Changes;

  struct Case {
    int Key;
    int CaretBefore;
    const wchar_t* Text;
    int Caret;
    int Changes;
  };
  const Case cases[] = {
      {CInputTextWidget::kRightKey, 3, L"abc", 3, 0},      // Right at the end stays
      {CInputTextWidget::kDeleteKey, 3, L"abc", 3, 0},     // Delete at the end removes nothing
      {CInputTextWidget::kLeftKey, 0, L"abc", 0, 0},       // Left at the start stays
      {CInputTextWidget::kBackspaceKey, 0, L"abc", 0, 0},  // Backspace at the start removes nothing
      {CInputTextWidget::kBackspaceKey, 2, L"ac", 1, 1},   // removes the character before the caret
      {CInputTextWidget::kBackspaceKey, 3, L"ab", 2, 1},   // ... also at the end
      {CInputTextWidget::kDeleteKey, 0, L"bc", 0, 1},      // removes the character at the caret
      {CInputTextWidget::kRightKey, 1, L"abc", 2, 0},
      {CInputTextWidget::kLeftKey, 2, L"abc", 1, 0},
  };
  for (const Case& c : cases) {
    field->SetText(L"abc");
    field->SetCaretIndex(c.CaretBefore);
    Changes = 0;
    App->Input.SetTypedChar(L'x');
    EXPECT_EQ(Press(field, c.Key), ReturnCodes_Handled) << c.Key;
    EXPECT_TRUE(App->Input.TypedChar.empty()) << "no other widget sees the key " << c.Key;
    EXPECT_EQ(field->GetText(), c.Text) << c.Key << " at " << c.CaretBefore;
    EXPECT_EQ(field->GetCaretIndex(), c.Caret) << c.Key << " at " << c.CaretBefore;
    EXPECT_EQ(Changes, c.Changes) << c.Key << " at " << c.CaretBefore;
  }
  EXPECT_EQ(typed, 3);

  // Typing goes in at the caret.
  field->SetText(L"ac");
  field->SetCaretIndex(1);
  Type(field, L"b");
  EXPECT_EQ(field->GetText(), L"abc");
  EXPECT_EQ(field->GetCaretIndex(), 2);
}

TEST_F(InputTextWidgetTest, AShorterTextKeepsTheCaretInsideIt) {
  CInputTextWidget* field = Field();
  Type(field, L"abcdef");
  field->SetText(L"ab");
  EXPECT_EQ(field->GetCaretIndex(), 2);
  Press(field, CInputTextWidget::kBackspaceKey);
  Press(field, CInputTextWidget::kDeleteKey);
  Type(field, L"z");
  EXPECT_EQ(field->GetText(), L"az");
  field->SetText(L"");
  Press(field, CInputTextWidget::kBackspaceKey);
  EXPECT_EQ(field->GetCaretIndex(), 0);
  field->SetCaretIndex(-4);
  EXPECT_EQ(field->GetCaretIndex(), 0);
  field->SetCaretIndex(99);
  EXPECT_EQ(field->GetCaretIndex(), 0);
}

TEST_F(InputTextWidgetTest, ClicksGiveAndTakeTheFocusAndTheCaretBlinksWhileFocused) {
  CInputTextWidget* field = Field();
  field->SetFocused(false);
  EXPECT_FALSE(field->GetCaretWidget()->IsVisible());
  EXPECT_EQ(Press(field, 'A', L'a'), ReturnCodes_Ok) << "keys wait for the focus";

  EXPECT_EQ(field->OnMouseUp(Vector(0, 0, 0), 0), ReturnCodes_Ok) << "the first click";
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(field->GetCaretWidget()->IsVisible());
  EXPECT_EQ(field->OnMouseUp(Vector(10, 5, 0), 0), ReturnCodes_Handled) << "a click while focused";

  field->Update(0.69f);
  EXPECT_TRUE(field->GetCaretWidget()->IsVisible());
  field->Update(0.02f);
  EXPECT_FALSE(field->GetCaretWidget()->IsVisible()) << "blinks off after 0.7 s";
  field->Update(0.7f);
  EXPECT_TRUE(field->GetCaretWidget()->IsVisible()) << "and on again";
  Type(field, L"q");
  field->Update(0.69f);
  EXPECT_TRUE(field->GetCaretWidget()->IsVisible()) << "an edit starts the blink afresh";

  EXPECT_EQ(field->OnMouseUp(Vector(500, 0, 0), 0), ReturnCodes_Ok) << "a release outside";
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(field->GetCaretWidget()->IsVisible());
  field->Update(2.0f);
  EXPECT_FALSE(field->GetCaretWidget()->IsVisible());
}

TEST_F(InputTextWidgetTest, TheCaretsBlinkAsksForAFrameOnlyWhenItTurns) {
  CInputTextWidget* field = Field();
  field->OnMouseUp(Vector(0, 0, 0), 0);
  auto updateMarks = [&](float seconds) { return zeptest::MarksFrame(App, [&] { field->Update(seconds); }); };
  EXPECT_FALSE(updateMarks(0.5f)) << "the caret stands";
  EXPECT_TRUE(updateMarks(0.3f)) << "blinks off";
  EXPECT_FALSE(updateMarks(0.3f));
  EXPECT_TRUE(updateMarks(0.5f)) << "and on again";
}

TEST_F(InputTextWidgetTest, CaretStandsAfterTheCharactersBeforeIt) {
  CInputTextWidget* field = Field();
  Type(field, L"abcd");
  CTextWidget* caret = field->GetCaretWidget();
  const float half = caret->MeasureLine(0, 1) * 0.5f;
  EXPECT_FLOAT_EQ(caret->GetPosition().x, field->GetTextWidget()->MeasureLine(0, 4) + half);
  field->SetCaretIndex(1);
  EXPECT_FLOAT_EQ(caret->GetPosition().x, field->GetTextWidget()->MeasureLine(0, 1) + half);
  EXPECT_EQ(caret->GetParent(), field->GetTextWidget());
}

TEST_F(InputTextWidgetTest, WithoutAFontNothingHappensAndASecondFontReplacesTheTexts) {
  CInputTextWidget* bare = Make<CInputTextWidget>();
  bare->SetSizeF(100, 20, 0);
  bare->UpdateTransform();
  EXPECT_EQ(bare->OnMouseUp(Vector(0, 0, 0), 0), ReturnCodes_Ok);
  EXPECT_EQ(Press(bare, CInputTextWidget::kBackspaceKey), ReturnCodes_Ok);
  EXPECT_EQ(Press(bare, 'A', L'a'), ReturnCodes_Ok);
  bare->Update(1.0f);

  CInputTextWidget* field = Field();
  field->SetFont(App->Fonts.at("other"));
  EXPECT_EQ(field->GetChildren().size(), 1u) << "one text";
  Type(field, L"ab");
  EXPECT_EQ(field->GetTextWidget()->GetShownText(), L"ab");
  EXPECT_EQ(field->GetTextWidget()->GetFont(), App->Fonts.at("other"));
}

TEST_F(InputTextWidgetTest, LayoutGivesFontMaximumAndMask) {
  struct Case {
    const char* Mask;
    const wchar_t* Allowed;
  };
  const Case cases[] = {
      {"", CInputTextWidget::kDefaultAllowedCharacters},
      {" mask=\"abc\"", L"abc"},
      {" mask=\"#greeting\"", L"hello you"},
  };
  for (const Case& c : cases) {
    const std::string xml = std::string("<object type=\"input_text\" font=\"test\" max_symbols=\"4\" hot_spot=\"HS_ML\"") +
                            c.Mask + "/>";
    CBaseWidget* made = CWidgetTypeFactory::Get().Create("input_text");
    ASSERT_NE(made, nullptr);
    Made.push_back(made);
    zeptest::ReadLayoutNode(made, xml);
    auto* field = dynamic_cast<CInputTextWidget*>(made);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetAllowedCharacters(), c.Allowed) << xml;
    EXPECT_EQ(field->GetMaxSymbols(), 4);
    ASSERT_NE(field->GetTextWidget(), nullptr);
    EXPECT_EQ(field->GetTextWidget()->GetHotSpot(), HS_ML) << "the text aligns as the field says";
    EXPECT_EQ(field->GetTextWidget()->GetAnchor(), HS_ML);
  }
}

}  // namespace
