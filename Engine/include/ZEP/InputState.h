#pragma once
#include <string>

#include "ZEP/Event.h"
#include "ZEP/Vector.h"

namespace ZEP {

// The last typed character, the pointer in design units (origin at the window centre, y down)
// and one flag per virtual-key code. Raises CEvent(0) on every wheel turn.
class CInputState : public CEventDispatcher {
 public:
  // Stores x, y (window pixels); with convert set, turns them into design units first.
  void SetMousePosition(float x, float y, bool convert);
  void SetTypedChar(wchar_t character);

  std::wstring TypedChar;
  Vector MousePosition;
  unsigned char Keys[256] = {};
};

// Set when the application is activated; mouse buttons are dropped while it is set.
extern bool g_IgnoreMouseClick;

}  // namespace ZEP
