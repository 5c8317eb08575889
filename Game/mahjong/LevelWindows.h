#pragma once
// Steps the level's windows (goals, win, pause) share: filling a number into a label's layout
// text, the level title, and bringing the pack and level selection into the running scene.
#include <string>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/TextWidget.h"

// The level title label of the goals and win windows: "%s" the pack, "%v" the level counted over
// all packs.
constexpr int kLevelTitleTag = 450;

// The text with the first `placeholder` replaced by the number and the plural marker after it
// by the current locale's form (ZEP::FillCount); a text without it is returned as it is and a
// second occurrence stays.
std::wstring FillNumber(const std::wstring& text, const wchar_t* placeholder, int value);
// Shows the label's layout text (the text it was made with, so that it can be filled again for
// every level) with its first "%s" filled; nothing for a missing label.
void FillLabel(ZEP::veldra::ui::CTextWidget* label, int value);
// The same with a localized text as the template.
void FillLabel(ZEP::veldra::ui::CTextWidget* label, const std::string& key, int value);
// Label 450 of the window from the current mahjong scene's pack and level.
void ShowLevelTitle(ZEP::veldra::ui::CBaseWidget& window);
// The level and pack selection windows join the current scene's window layer (once: a window
// already there stays where it is), so that they can open over the game.
void AttachSelectionWindows();
