#pragma once
// The text button (layout type "text_button"): one caption in four texts of four colours,
// normal, over, clicked and disabled, of which exactly one shows, with an underline under the
// caption while it is not normal. The pointer switches the states as on the picture button; a
// click shows over and, when a click callback is set, plays the sound and calls it; the CEvent of
// type 0 is raised either way. The hit area is the widget's own layout size ("width", "height").
#include <functional>
#include <string>

#include <pugixml.hpp>

#include "ZEP/Color.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/TextWidget.h"

namespace ZEP::veldra::ui {

enum CTextButtonWidget_EventType {
  CTextButtonWidget_EventType_Click = 0,          // released over the pressed button
  CTextButtonWidget_EventType_DisabledClick = 1,  // released over the button while it shows disabled
};

class CTextButtonWidget : public CBaseWidget {
 public:
  using ClickCallback = std::function<void(CBaseWidget*, CTextButtonWidget_EventType)>;

  // Distance of the underline below the caption, before scaling.
  static constexpr float kDefaultLineY = 8.0f;

  CTextButtonWidget() = default;

  // Catches touch, handles its states through the widget event callback, makes the four texts,
  // sound "button_click", underline on at line y 8, no click callback.
  void Init() override;
  // "sound" and "line_y" when present; "color_normal", "color_over", "color_clicked",
  // "color_disabled" (a colour the parser cannot read stays opaque white); "text", a bare
  // localization key; "font", a name of the fonts map.
  void ReadXmlAttributes(pugi::xml_node node) override;
  // Shows the disabled text while the disabled flag is set, normal otherwise; the flag stays.
  void OnDisabledChanged() override;
  // The underline, in the shown text's colour, under the normal text's place, unless normal
  // shows or the underline is off.
  ReturnCodes Draw() override;

  virtual std::string GetSound() const { return Sound; }
  virtual void SetSound(const std::string& name) { Sound = name; }
  virtual float GetLineY() const { return LineY; }
  // Both mark the frame changed when the value differs and the underline shows.
  virtual void SetLineY(float value);
  virtual bool IsUnderline() const { return Underline; }
  virtual void SetUnderline(bool value);

  // Stores a copy of the click callback; an empty one clears it.
  void SetCallback(const ClickCallback& callback) { Callback = callback; }

  CTextWidget* GetNormal() const { return Normal; }
  CTextWidget* GetOver() const { return Over; }
  CTextWidget* GetClicked() const { return Clicked; }
  CTextWidget* GetDisabledText() const { return DisabledText; }
  CTextWidget* GetCurrent() const { return Current; }

 protected:
  // Gives the four texts the font and the caption, each its state's colour, and shows normal.
  void SetCaption(const CFont* font, const std::wstring& caption);
  // The state table of the pointer events.
  ReturnCodes HandleState(CBaseWidget_EventType type);
  void Click();
  bool HasTexts() const { return Normal && Over && Clicked && DisabledText; }
  // Marks the frame changed when a change of the underline can be seen: a state other than
  // normal shows and the button is drawn.
  void MarkUnderlineChanged() const;

  std::string Sound = "button_click";
  float LineY = kDefaultLineY;
  bool Underline = true;
  // Colours of normal, over, clicked and disabled.
  Color StateColors[4];
  CTextWidget* Normal = nullptr;
  CTextWidget* Over = nullptr;
  CTextWidget* DisabledText = nullptr;
  CTextWidget* Clicked = nullptr;
  CTextWidget* Current = nullptr;
  ClickCallback Callback;
};

}  // namespace ZEP::veldra::ui
