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
  // Converts the last position given in window pixels again, for the viewport that holds now; a
  // position given in design units stays as it is.
  void ConvertMousePositionAgain();
  // The character belongs to the key-down that began last.
  void SetTypedChar(wchar_t character);
  // Forgets the typed character (a text field that took it).
  void ClearTypedChar() { TypedChar.clear(); }
  // A new key-down begins: it owns only a character set from now on.
  void BeginKeyDown() { ++KeyDownSerial; }
  // The character typed by the key-down being handled; empty when that key typed none (Shift,
  // F-keys) or the character was taken, so that a stale one is never typed again.
  std::wstring GetTypedCharOfThisKey() const {
    return TypedCharSerial == KeyDownSerial ? TypedChar : std::wstring();
  }

  std::wstring TypedChar;
  Vector MousePosition;
  unsigned char Keys[256] = {};

 private:
  Vector WindowPixels;  // the last position given in window pixels
  bool GivenInWindowPixels = false;
  unsigned long long KeyDownSerial = 0;
  unsigned long long TypedCharSerial = 0;
};

// Set when the application is activated; mouse buttons are dropped while it is set.
extern bool g_IgnoreMouseClick;

}  // namespace ZEP
