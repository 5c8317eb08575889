#pragma once
// The one rule by which a text is made to fit a width: the text widget's fit width (TextWidget.h,
// and through it the name field of InputTextWidget.h) and whatever places text by numbers alone
// (the nonograms' clue layout and its puzzle tool) all scale by it. Nothing else is included, so
// that content tools may use it without the engine's widgets.

namespace ZEP::veldra::ui {

// The scale for a text of laid-out width `width` (unscaled) given the scale `scale` that is to be
// drawn no wider than `room`: `scale` itself while it draws the text no wider than the room, or
// when there is no room to fit (0 or less); otherwise the scale that draws it exactly as wide as
// the room, which is smaller. A text is only ever scaled down by it, never up.
constexpr float FitTextScale(float width, float room, float scale) {
  return room > 0.0f && width * scale > room ? room / width : scale;
}

}  // namespace ZEP::veldra::ui
