#pragma once
// Small steps the shell's windows share: wiring a button's click, showing a widget that may be
// missing from a layout, and the current player as the game's player record.
#include <functional>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/TextButtonWidget.h"

class CMahjongPlayer;

// A click (never a click on a disabled button) runs the action; nothing for a missing button.
void OnClick(ZEP::veldra::ui::CButtonWidget* button, std::function<void()> action);
void OnClick(ZEP::veldra::ui::CTextButtonWidget* button, std::function<void()> action);
// The same for the button of that tag in the widget's subtree.
void OnClick(ZEP::veldra::ui::CBaseWidget& parent, int tag, std::function<void()> action);
// Shows or hides the widget when there is one.
void SetShown(ZEP::veldra::ui::CBaseWidget* widget, bool shown);
// The current player as the game's record, or null before the players exist.
CMahjongPlayer* CurrentGamePlayer();
