#pragma once
// The end of the story after a game's last level, over the game's scene: the final comics, then
// the credits. Each step's callback runs only while that scene still exists.
#include <functional>

#include "ZEP/ui/BaseWidget.h"

constexpr const char* kFinalComicsPath = "xml/comics/final.xml";

// The final comics in front of the scene; `finished` (usually showing the credits) when the
// comics closes, or at once when no comics can be made.
void ShowFinalComics(ZEP::veldra::ui::CBaseWidget* scene, const std::function<void()>& finished);
// The credits window in front of the scene; `closed` when it closes, or at once without a window.
void ShowCreditsOver(ZEP::veldra::ui::CBaseWidget* scene, const std::function<void()>& closed);
