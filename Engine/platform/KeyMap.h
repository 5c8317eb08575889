#pragma once
#include <array>
#include <string>

#include "platform/MessageQueue.h"
#include "platform/WindowMessage.h"

namespace ZEP::platform {

// Modifier keys held when a key event happened.
enum KeyModifier : unsigned {
  KeyMod_Shift = 1u << 0,
  KeyMod_Ctrl = 1u << 1,
  KeyMod_LeftAlt = 1u << 2,
  KeyMod_RightAlt = 1u << 3,  // AltGr on most layouts
};

// A key event as the keyboard reports it: SDL scancode (the physical key), SDL keycode (what the
// layout puts on it) and our modifier bits.
struct KeyPress {
  int Scancode = 0;
  int Keycode = 0;
  unsigned Modifiers = 0;
  bool Down = true;
};

// The Windows virtual-key code of a key, or 0 when the game has no code for it. Letters and
// digits follow the layout (keycode); every other key is found by its physical position.
int MapVirtualKey(int scancode, int keycode);

// SDL's names for keys ("A", "Left", "Return", "Keypad 5", "`"), so code without SDL can name
// keys. 0 when the name is unknown.
int ScancodeFromName(const std::string& name);
// The keycode of a name: a single character is that character (lower-case for letters); other
// names give the key's US-layout keycode.
int KeycodeFromName(const std::string& name);

// Turns key events into the window messages the game receives, as Windows would:
// - keys without a code are dropped;
// - left Alt, F10 and keys pressed while left Alt is held (without Ctrl) are system keys and are
//   dropped, except Alt+Enter, which becomes the full-screen toggle (not repeated while held);
// - Right Alt (AltGr) and Ctrl+Alt combinations are ordinary keys;
// - a key-up reaches the game exactly when the key's key-down did, so no key flag stays set and
//   no stray release arrives;
// - the key-down carries the first code point of the text the key produced, else the control
//   character Windows gives (Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+A..Z 1..26), else none;
//   each further code point of that text follows it as a press of its own (see TranslateText),
//   and so does the whole text of a key the game has no code for;
// - a text that came with no key-down before it is typed by presses of its own (TranslateText).
// Every code point is typed once, in the order of the events that brought it.
class CKeyTranslator {
 public:
  // Queues on `out` what the game receives for a key event. `text` is the UTF-8 text input that
  // followed a key-down (empty when none). `repeat` marks an autorepeated key-down.
  void Translate(const KeyPress& key, const std::string& text, bool repeat, CMessageQueue& out);
  // A text input that followed no key-down: a letter composed from a dead key and the key after
  // it, or a text an input method committed, whose key presses the system kept. As Windows does
  // for input that an input method processed, each code point of the text, in order, is a press
  // of key 229 carrying it, and the release of that key. Nothing for an empty or malformed text.
  static void TranslateText(const std::string& text, CMessageQueue& out);

  // The key code of a key press that an input method processed.
  static constexpr int kProcessedKey = 229;

 private:
  static constexpr int kScancodes = 512;
  // By scancode: the code the game received with the key's key-down, 0 while it has none.
  std::array<int, kScancodes> DeliveredKey = {};
};

// The code points of a UTF-8 text in order; a malformed, overlong or cut-short sequence and a
// surrogate are skipped a byte at a time.
std::wstring CodePoints(const std::string& utf8);

}  // namespace ZEP::platform
