#include "ZEP/InputState.h"

#include <algorithm>

#include "ZEP/Application.h"

namespace ZEP {

bool g_IgnoreMouseClick = false;

void CInputState::SetMousePosition(float x, float y, bool convert) {
  MousePosition = Vector(x, y, 0);
  GivenInWindowPixels = convert;
  if (!convert) return;
  WindowPixels = MousePosition;
  // Window pixels to design units: origin at the centre of the canvas, y downward; the pointer
  // cannot leave the visible area vertically (the letterbox bands count as its edge).
  const CEnvironment& environment = g_Application->Environment;
  const Vector& current = g_Application->CurrentSize;
  float designX = (x - environment.ScaledWidth / 2 + environment.OffsetX) * (current.x / environment.ScaledWidth);
  float designY = (y - environment.ScaledHeight / 2 + environment.OffsetY) * (current.y / environment.ScaledHeight);
  float halfHeight = environment.LogicalSize.y / 2;
  designY = std::clamp(designY, -halfHeight, halfHeight);
  MousePosition = Vector(designX, designY, 0);
}

void CInputState::ConvertMousePositionAgain() {
  if (GivenInWindowPixels) SetMousePosition(WindowPixels.x, WindowPixels.y, true);
}

void CInputState::SetTypedChar(wchar_t character) {
  TypedChar.assign(1, character);
  TypedCharSerial = KeyDownSerial;
}

}  // namespace ZEP
