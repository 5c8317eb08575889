/*
 * A button built from four text children, one per state (normal, over, clicked, disabled). Current
 * points at the one being shown, and Init shows the normal one. Touch events reach HandleState,
 * which passes them to the shared button-state helper; the helper switches the shown child and
 * calls Click, or reports a click on the disabled button. While a state other than normal is
 * shown, Draw adds an underline below the normal text, placed by LineY and coloured like the
 * current state.
 */
#include "ZEP/ui/TextButtonWidget.h"

#include "ZEP/Application.h"
#include "ZEP/Event.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

// The colour attributes, in the order of the states: normal, over, clicked, disabled.
const char* const kColorAttributes[4] = {"color_normal", "color_over", "color_clicked", "color_disabled"};

}  // namespace

void CTextButtonWidget::Init() {
  CBaseWidget::Init();
  SetCatchTouch(true);
  SetEventCallback([this](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
    return HandleState(type);
  });
  Callback = nullptr;
  CTextWidget** texts[4] = {&Normal, &Over, &Clicked, &DisabledText};
  for (int i = 0; i < 4; ++i) {
    CTextWidget* text = CreateWidget<CTextWidget>();
    *texts[i] = text;
    // A failed creation leaves that slot null, and the other methods check HasTexts before using
    // the texts.
    if (text == nullptr) continue;
    text->SetVisible(i == 0);
    AddChild(text);
  }
  Current = Normal;
  Sound = "button_click";
  Underline = true;
  LineY = kDefaultLineY;
}

void CTextButtonWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  if (pugi::xml_attribute sound = node.attribute("sound")) Sound = sound.value();
  if (pugi::xml_attribute lineY = node.attribute("line_y")) LineY = ParseLayoutFloat(lineY.value());
  for (int i = 0; i < 4; ++i) {
    Color color;  // opaque white, kept when the parser cannot read the text
    color.FromString(node.attribute(kColorAttributes[i]).value());
    StateColors[i] = color;
  }
  std::wstring caption;
  // The text attribute is a localization key; without an application the caption stays empty.
  if (g_Application != nullptr) caption = g_Application->Localization.GetText(node.attribute("text").value());
  SetCaption(FindFontByName(node.attribute("font").value()), caption);
}

void CTextButtonWidget::SetCaption(const CFont* font, const std::wstring& caption) {
  if (!HasTexts()) return;
  CTextWidget* texts[4] = {Normal, Over, Clicked, DisabledText};
  for (int i = 0; i < 4; ++i) {
    // All four texts share the font and caption and differ only in colour. Showing only the normal
    // text resets the state.
    texts[i]->SetFontAndText(font, caption);
    texts[i]->SetColor(StateColors[i], true);
    texts[i]->SetVisible(i == 0);
  }
  Current = Normal;
}

void CTextButtonWidget::SetLineY(float value) {
  if (value == LineY) return;
  LineY = value;
  // The underline is on screen only outside the normal state, so only then is a redraw requested.
  if (Underline) MarkUnderlineChanged();
}

void CTextButtonWidget::SetUnderline(bool value) {
  if (value == Underline) return;
  Underline = value;
  MarkUnderlineChanged();
}

void CTextButtonWidget::MarkUnderlineChanged() const {
  if (HasTexts() && Current != Normal && CanShow()) MarkFrameChanged();
}

void CTextButtonWidget::OnDisabledChanged() {
  if (!HasTexts()) return;
  // From whichever state is current, disabling shows the disabled text and enabling goes back to
  // normal.
  ShowStateChild(Current, Disabled ? DisabledText : Normal);
}

ReturnCodes CTextButtonWidget::Draw() {
  if (!Underline || !HasTexts() || Current == Normal || g_Application == nullptr) return ReturnCodes_Ok;
  const Vector size = Normal->GetSize();
  const Vector scale = Normal->GetWorldTransform().Scale;
  // The line lies LineY units, scaled, below the bottom of the normal text. With a text 20 high,
  // LineY 2 and scale 1, y is 22.
  const float y = LineY * scale.y + size.y;
  const Matrix2x3& world = Normal->GetWorldMatrix();
  const Vector from = world.Apply(Vector(0.0f, y, 0.0f));
  const Vector to = world.Apply(Vector(size.x, y, 0.0f));
  // A line is drawn twice its width thick: 2 x the x scale.
  g_Application->Renderer.DrawLine(scale.x, from.x, from.y, to.x, to.y, Current->GetColor().GetPackedColor());
  return ReturnCodes_Ok;
}

ReturnCodes CTextButtonWidget::HandleState(CBaseWidget_EventType type) {
  if (!HasTexts()) return ReturnCodes_Ok;
  const ButtonStateChildren<CTextWidget> states{Normal, Over, Clicked, DisabledText};
  return HandleButtonState(type, states, Current, IsPressed(), [this] { Click(); }, [this] {
    if (!Callback) return;
    ClickCallback callback = Callback;
    callback(this, CTextButtonWidget_EventType_DisabledClick);
  });
}

void CTextButtonWidget::Click() {
  // The button returns to the over state before the callback runs.
  ShowStateChild(Current, Over);
  if (Callback) {
    PlayClickSound(Sound);
    // A copy: the callback may replace the button's callback while it runs.
    ClickCallback callback = Callback;
    callback(this, CTextButtonWidget_EventType_Click);
  }
  // A generic event is dispatched whether or not a callback is set, but the sound plays only with
  // a callback.
  CEvent event(0);
  event.Widget = this;
  DispatchEvent(event);
}

}  // namespace ZEP::veldra::ui
