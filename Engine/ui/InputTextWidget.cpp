#include "ZEP/ui/InputTextWidget.h"

#include <algorithm>

#include "ZEP/Application.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

const wchar_t* const CInputTextWidget::kDefaultAllowedCharacters =
    L"0123456789qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGHJKLZXCVBNM"
    L"йцукенгшщзхъфывапролджэячсмитьбю"
    L"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ"
    L"іїєІЇЄ";

void CInputTextWidget::Init() {
  CaretIndex = 0;
  BlinkTimer = 0.0f;
  CaretShown = false;
  Text.clear();
  Allowed = kDefaultAllowedCharacters;
  Focused = false;
  MaxSymbols = kDefaultMaxSymbols;
  FitWidth = 0.0f;
  Callback = nullptr;
  SetCatchTouch(true);
  SetCatchKeys(true);
  SetUpdatable(true);
  SetCascadeColorChange(true);
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData data) {
    return OnEvent(type, data);
  });
}

void CInputTextWidget::SetFont(const CFont* font) {
  // A second font (a layout read over a template) replaces the text and its caret.
  if (TextLabel != nullptr) {
    RemoveChild(TextLabel);
    TextLabel->Destroy();
    TextLabel = nullptr;
    Caret = nullptr;
  }
  TextLabel = CreateWidget<CTextWidget>();
  Caret = CreateWidget<CTextWidget>();
  if (TextLabel == nullptr || Caret == nullptr) {
    if (TextLabel != nullptr) TextLabel->Destroy();
    if (Caret != nullptr) Caret->Destroy();
    TextLabel = nullptr;
    Caret = nullptr;
    return;
  }
  TextLabel->SetFontAndText(font, Text);
  Caret->SetFontAndText(font, L"|");
  AddChild(TextLabel);
  Caret->SetAnchor(HS_ML);
  Caret->UpdateAnchor();
  Caret->SetVisible(false);
  TextLabel->AddChild(Caret);
  OnHotSpotChanged();
  OnColorChanged();
  FitText();
  if (Focused) UpdateCaret();
}

void CInputTextWidget::SetFitWidth(float width) {
  FitWidth = width;
  FitText();
  PlaceCaret();
}

void CInputTextWidget::FitText() {
  if (TextLabel == nullptr || Caret == nullptr) return;
  const float caret = Caret->GetSize().x * Caret->GetScale().x;
  const float room = FitWidth - 2.0f * caret;
  // A width with no room past the caret's fits nothing.
  TextLabel->SetFitWidth(FitWidth > 0.0f && room > 0.0f ? room : 0.0f);
}

void CInputTextWidget::SetText(const std::wstring& text) {
  if (TextLabel != nullptr) TextLabel->SetText(text);
  Text = text;
  // A shorter text must not leave the caret past its end, where an edit would index outside it.
  CaretIndex = std::clamp(CaretIndex, 0, Length());
  // The text may have moved or changed its scale under the caret.
  PlaceCaret();
  if (Callback) Callback(CInputTextWidget_EventType_Changed, this);
}

void CInputTextWidget::SetCaretIndex(int index) {
  CaretIndex = std::clamp(index, 0, Length());
  UpdateCaret();
}

void CInputTextWidget::SetFocused(bool focused) {
  Focused = focused;
  BlinkTimer = kBlinkSeconds;
  ShowCaret(focused);
  UpdateCaret();
}

void CInputTextWidget::ShowCaret(bool shown) {
  CaretShown = shown;
  if (Caret != nullptr) Caret->SetVisible(shown);
}

void CInputTextWidget::UpdateCaret() {
  if (!Focused || TextLabel == nullptr || Caret == nullptr) return;
  PlaceCaret();
  Caret->SetVisible(true);
}

void CInputTextWidget::PlaceCaret() {
  if (TextLabel == nullptr || Caret == nullptr) return;
  const std::size_t before = std::min<std::size_t>(static_cast<std::size_t>(CaretIndex), TextLabel->GetShownText().size());
  // The caret is a child of the text: it stands in the text's own units, whatever its scale.
  const float textWidth = TextLabel->MeasureLine(0, before);
  const float caretWidth = Caret->MeasureLine(0, Caret->GetShownText().size()) * Caret->GetScale().x;
  Caret->SetPosition(Vector(textWidth + caretWidth * 0.5f, TextLabel->GetPosition().y, 0.0f));
}

void CInputTextWidget::Edit() {
  CaretShown = true;
  BlinkTimer = kBlinkSeconds;
  UpdateCaret();
}

ReturnCodes CInputTextWidget::OnEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data) {
  // Without a font there is nothing to show the text or the caret in.
  if (TextLabel == nullptr) return ReturnCodes_Ok;
  switch (type) {
    case CBaseWidget_EventType_MouseUpInside: {
      const bool wasFocused = Focused;
      Focused = true;
      UpdateCaret();
      ShowCaret(true);
      return wasFocused ? ReturnCodes_Handled : ReturnCodes_Ok;
    }
    case CBaseWidget_EventType_MouseUpOutside:
      Focused = false;
      ShowCaret(false);
      return ReturnCodes_Ok;
    case CBaseWidget_EventType_KeyDown:
      return Focused ? OnKey(data.key) : ReturnCodes_Ok;
    default:
      return ReturnCodes_Ok;
  }
}

ReturnCodes CInputTextWidget::OnKey(int key) {
  CInputState* input = g_Application != nullptr ? &g_Application->Input : nullptr;
  switch (key) {
    case kBackspaceKey:
      if (CaretIndex >= 1) {
        std::wstring text = Text;
        text.erase(static_cast<std::size_t>(CaretIndex - 1), 1);
        // The caret steps left with the character, before the shorter text is kept inside it.
        --CaretIndex;
        SetText(text);
        Edit();
      }
      break;
    case kLeftKey:
      CaretIndex = std::max(CaretIndex - 1, 0);
      Edit();
      break;
    case kRightKey:
      CaretIndex = std::min(CaretIndex + 1, Length());
      Edit();
      break;
    case kDeleteKey:
      if (CaretIndex < Length()) {
        std::wstring text = Text;
        text.erase(static_cast<std::size_t>(CaretIndex), 1);
        Edit();
        SetText(text);
      }
      break;
    case kSpaceKey:
      // A space where the set has one (a name of two words); no other widget sees the key.
      TypeCharacter(input);
      break;
    default:
      return TypeCharacter(input) ? ReturnCodes_Handled : ReturnCodes_Ok;
  }
  if (input != nullptr) input->ClearTypedChar();
  return ReturnCodes_Handled;
}

bool CInputTextWidget::TypeCharacter(CInputState* input) {
  // Only a character this very key typed: one left over from an earlier key is not typed again by
  // Shift or an F-key.
  const std::wstring typed = input != nullptr ? input->GetTypedCharOfThisKey() : std::wstring();
  if (Length() >= MaxSymbols || typed.empty() || Allowed.find(typed[0]) == std::wstring::npos) return false;
  std::wstring text = Text;
  text.insert(static_cast<std::size_t>(CaretIndex), 1, typed[0]);
  SetText(text);
  CaretIndex = std::min(CaretIndex + 1, Length());
  Edit();
  input->ClearTypedChar();
  return true;
}

ReturnCodes CInputTextWidget::Update(float seconds) {
  const ReturnCodes result = CBaseWidget::Update(seconds);
  if (result > ReturnCodes_Skipped) return result;
  if (!Focused) return ReturnCodes_Ok;
  BlinkTimer -= seconds;
  if (BlinkTimer <= 0.0f) {
    BlinkTimer = kBlinkSeconds;
    ShowCaret(!CaretShown);
  }
  return ReturnCodes_Ok;
}

void CInputTextWidget::OnColorChanged() {
  if (Caret != nullptr) Caret->SetColor(GetColor(), true);
}

void CInputTextWidget::OnHotSpotChanged() {
  if (TextLabel == nullptr) return;
  const int kind = GetHotSpot();
  TextLabel->SetHotSpot(kind, Vector());
  TextLabel->SetAnchor(kind);
  TextLabel->UpdateAnchor();
}

void CInputTextWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  if (pugi::xml_attribute font = node.attribute("font")) SetFont(FindFontByName(font.value()));
  if (pugi::xml_attribute count = node.attribute("max_symbols")) SetMaxSymbols(ParseLayoutInt(count.value()));
  if (pugi::xml_attribute width = node.attribute("fit_width")) SetFitWidth(ParseLayoutFloat(width.value()));
  if (pugi::xml_attribute mask = node.attribute("mask")) {
    const char* value = mask.value();
    if (value[0] == '#') {
      if (g_Application != nullptr) SetAllowedCharacters(g_Application->Localization.GetText(value + 1));
    } else {
      SetAllowedCharacters(pugi::as_wide(value));
    }
  }
  SetHotSpot(GetHotSpot(), Vector());
}

}  // namespace ZEP::veldra::ui
