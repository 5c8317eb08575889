/*
 * Wires button callbacks so that only the click event type runs the stored action, with null
 * buttons ignored, and fetches the current player as the game's own player type.
 */
#include "shell/WindowControls.h"

#include <utility>

#include "ZEP/Application.h"
#include "shell/MahjongPlayer.h"

using namespace ZEP::veldra::ui;

void OnClick(CButtonWidget* button, std::function<void()> action) {
  if (button == nullptr) return;
  // The action is moved into the lambda, so the button's callback owns it; every other event type
  // is dropped.
  button->SetCallback([action = std::move(action)](CBaseWidget*, CButtonWidget_EventType type) {
    if (type == CButtonWidget_EventType_Click) action();
  });
}

void OnClick(CTextButtonWidget* button, std::function<void()> action) {
  if (button == nullptr) return;
  button->SetCallback([action = std::move(action)](CBaseWidget*, CTextButtonWidget_EventType type) {
    if (type == CTextButtonWidget_EventType_Click) action();
  });
}

void OnClick(CBaseWidget& parent, int tag, std::function<void()> action) {
  // A child of that tag that is missing or is not a CButtonWidget casts to null, so nothing is
  // wired.
  OnClick(dynamic_cast<CButtonWidget*>(parent.GetChildByTag(tag)), std::move(action));
}

void SetShown(CBaseWidget* widget, bool shown) {
  if (widget) widget->SetVisible(shown);
}

CMahjongPlayer* CurrentGamePlayer() {
  if (ZEP::g_Application == nullptr) return nullptr;
  // Also null when the current player exists but is not a CMahjongPlayer.
  return dynamic_cast<CMahjongPlayer*>(ZEP::g_Application->Players.GetCurrentPlayer());
}
