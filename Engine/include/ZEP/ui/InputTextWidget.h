#pragma once
// A one-line text entry (layout type "input_text"): a text child shows the entered text and a
// "|" text, a child of that text, is the caret, which blinks while the field has the focus. A
// click inside gives the focus; a release outside that reaches the field takes it away. While
// focused the field takes Backspace, Delete, Left and Right and inserts the character a key
// typed when it is in the allowed set and the text is shorter than the maximum; the space key
// types a space only where the set holds one, and is the field's own either way. Every SetText
// calls the change callback.
//
// Layout attributes: "font" (a name of the fonts map; without it the field shows and takes
// nothing), "max_symbols" (default 10), "mask", the allowed characters: "#key" names a
// localization text that holds them, anything else is the set itself, and "fit_width"
// (SetFitWidth). The field's hot spot aligns the text inside it.
#include <cstddef>
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "ZEP/Font.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/TextWidget.h"

namespace ZEP {
class CInputState;
}

namespace ZEP::veldra::ui {

enum CInputTextWidget_EventType {
  CInputTextWidget_EventType_Changed = 0,  // the text was set; the pointer is the field
};

class CInputTextWidget : public CBaseWidget {
 public:
  using ChangeCallback = std::function<void(CInputTextWidget_EventType, void*)>;

  static constexpr float kBlinkSeconds = 0.7f;
  static constexpr int kDefaultMaxSymbols = 10;
  // Virtual keys the field handles itself.
  static constexpr int kBackspaceKey = 8;
  static constexpr int kSpaceKey = 32;
  static constexpr int kLeftKey = 37;
  static constexpr int kRightKey = 39;
  static constexpr int kDeleteKey = 46;

  // Digits, Latin letters, the Russian letters but ё, and the Ukrainian і, ї, є, in both cases.
  static const wchar_t* const kDefaultAllowedCharacters;

  CInputTextWidget() = default;

  // Empty, unfocused, the default set and maximum; catches touch and keys, updatable, colour
  // cascade on; no change callback.
  void Init() override;
  // The caret takes the field's displayed colour (the text gets it through the cascade).
  void OnColorChanged() override;
  // The text takes the field's hot-spot kind and is anchored at it.
  void OnHotSpotChanged() override;
  void ReadXmlAttributes(pugi::xml_node node) override;
  // The caret blinks while focused.
  ReturnCodes Update(float seconds) override;

  virtual std::wstring GetAllowedCharacters() const { return Allowed; }
  virtual void SetAllowedCharacters(const std::wstring& characters) { Allowed = characters; }
  virtual int GetMaxSymbols() const { return MaxSymbols; }
  virtual void SetMaxSymbols(int count) { MaxSymbols = count; }

  // Makes the text and the caret in this font; a second font replaces both.
  void SetFont(const CFont* font);
  // The width the text and its caret keep within, in the field's units (usually the field's own
  // width); 0 or less, the default: no limit. The text keeps a caret's width free on either side
  // of it, wherever the caret stands, and is scaled down (CTextWidget::SetFitWidth) as it grows
  // past the rest, the caret with it; it grows back as it shortens.
  void SetFitWidth(float width);
  float GetFitWidth() const { return FitWidth; }
  // Shows and stores the text, keeps the caret inside it, then calls the change callback.
  void SetText(const std::wstring& text);
  // The entered text.
  std::wstring GetText() const { return Text; }
  void SetCallback(const ChangeCallback& callback) { Callback = callback; }

  // Moves the caret, kept between 0 and the text length.
  void SetCaretIndex(int index);
  int GetCaretIndex() const { return CaretIndex; }
  // Gives or takes the focus: the caret shows (its blink starting afresh) or hides.
  void SetFocused(bool focused);
  bool IsFocused() const { return Focused; }
  // Places the caret after the character before it and shows it; only while focused.
  void UpdateCaret();

  CTextWidget* GetTextWidget() const { return TextLabel; }
  CTextWidget* GetCaretWidget() const { return Caret; }
  bool IsCaretShown() const { return CaretShown; }

 private:
  ReturnCodes OnEvent(CBaseWidget_EventType type, const CBaseWidget_EventData& data);
  ReturnCodes OnKey(int key);
  // Inserts at the caret the character this very key typed, when the set allows it and the text
  // has room; true when it did.
  bool TypeCharacter(CInputState* input);
  // After a caret move or a change: the caret shows and its blink starts afresh.
  void Edit();
  void ShowCaret(bool shown);
  // Places the caret after the character before it, shown or not.
  void PlaceCaret();
  // The text's fit width from the field's, less the caret's room.
  void FitText();
  int Length() const { return static_cast<int>(Text.size()); }

  int CaretIndex = 0;
  float BlinkTimer = 0.0f;
  bool CaretShown = false;
  CTextWidget* TextLabel = nullptr;
  CTextWidget* Caret = nullptr;
  std::wstring Text;
  std::wstring Allowed;
  ChangeCallback Callback;
  bool Focused = false;
  int MaxSymbols = kDefaultMaxSymbols;
  float FitWidth = 0.0f;
};

}  // namespace ZEP::veldra::ui
