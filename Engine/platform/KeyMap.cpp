/*
 * Turns SDL key events into the Windows-style key messages the game receives. MapVirtualKey takes
 * the code of a letter or digit from the layout's character and the code of any other key from its
 * physical position. Translate uses that code, drops system keys and attaches the typed or control
 * character. It also records, by scancode, what each key-down delivered, so the matching key-up is
 * sent once and only then. Text beyond the first code point, and text with no key-down, is split
 * by NextCodePoint and queued as presses of the processed key.
 */
#include "platform/KeyMap.h"

#include <SDL.h>

namespace ZEP::platform {

namespace {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEscape = 27;
constexpr int kF10 = 121;

// Keys found by their physical position.
int MapScancode(int scancode) {
  // SDL numbers F1..F12 and keypad 1..9 consecutively, so both map by offset: F10 gives 112 + 9 =
  // 121, the kF10 that Translate drops. Keypad 0 sits apart in SDL and is a case of its own below.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return 97 + (scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: return kBackspace;
    case SDL_SCANCODE_TAB: return kTab;
    case SDL_SCANCODE_RETURN: return kEnter;
    case SDL_SCANCODE_KP_ENTER: return kEnter;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return kEscape;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: return 0;
  }
}

bool IsLetterScancode(int scancode) { return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z; }
bool IsDigitScancode(int scancode) { return scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0; }

// SDL orders the digit row 1..9, 0.
int DigitOfScancode(int scancode) {
  // Example: SDL_SCANCODE_3 gives '1' + 2 = '3'.
  return scancode == SDL_SCANCODE_0 ? '0' : '1' + (scancode - SDL_SCANCODE_1);
}

}  // namespace

int MapVirtualKey(int scancode, int keycode) {
  // Letter keycodes are lower case; 'q' gives 'Q' (81).
  if (keycode >= 'a' && keycode <= 'z') return 'A' + (keycode - 'a');
  if (keycode >= '0' && keycode <= '9') return keycode;
  if (int code = MapScancode(scancode)) return code;
  // Layouts whose digit row types other characters unshifted (AZERTY, Lithuanian) still give the
  // digit codes, and layouts with non-Latin letters (Cyrillic, Greek) still give the letter codes,
  // as Windows does; Latin layouts that move letters elsewhere keep their own letters.
  if (IsDigitScancode(scancode)) return DigitOfScancode(scancode);
  // A keycode of 128 or more is a non-ASCII character, as on a Cyrillic layout. A letter position
  // whose layout puts an ASCII non-letter there gets 0, and Translate then types its text.
  if (IsLetterScancode(scancode) && keycode >= 128) return 'A' + (scancode - SDL_SCANCODE_A);
  return 0;
}

int ScancodeFromName(const std::string& name) {
  return static_cast<int>(SDL_GetScancodeFromName(name.c_str()));
}

int KeycodeFromName(const std::string& name) { return static_cast<int>(SDL_GetKeyFromName(name.c_str())); }

namespace {

// The code point that begins at `at`, which moves past it; 0 for a malformed sequence, which
// moves one byte on.
wchar_t NextCodePoint(const std::string& utf8, size_t& at) {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8.data()) + at;
  const size_t size = utf8.size() - at;
  // The caller keeps at below the size, so the lead byte exists. A NUL byte returns 0 and, like a
  // malformed sequence, is left out by CodePoints.
  const unsigned lead = s[0];
  ++at;
  if (lead < 0x80) return static_cast<wchar_t>(lead);
  int extra = 0;
  unsigned value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text fails here with at moved one byte on. Each of its
  // remaining continuation bytes is then rejected as a lead in turn.
  if (size < static_cast<size_t>(extra) + 1) return 0;
  for (int i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    value = (value << 6) | (s[i] & 0x3F);
  }
  static const unsigned kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // Overlong forms are refused: C0 80 decodes to 0 with one extra byte, which is below the minimum
  // of 0x80.
  if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  at += static_cast<size_t>(extra);
  return static_cast<wchar_t>(value);
}

// A code point typed by a press of its own: the processed key's press carrying it, and its release.
void QueueProcessedPress(wchar_t character, CMessageQueue& out) {
  out.Push(WindowMessage::KeyDownMessage(CKeyTranslator::kProcessedKey, character));
  out.Push(WindowMessage::KeyUpMessage(CKeyTranslator::kProcessedKey));
}

}  // namespace

std::wstring CodePoints(const std::string& utf8) {
  std::wstring points;
  for (size_t at = 0; at < utf8.size();)
    if (const wchar_t point = NextCodePoint(utf8, at)) points.push_back(point);
  return points;
}

void CKeyTranslator::Translate(const KeyPress& key, const std::string& text, bool repeat, CMessageQueue& out) {
  // An out-of-range scancode would index past DeliveredKey, so the whole event is ignored.
  if (key.Scancode < 0 || key.Scancode >= kScancodes) return;
  int& delivered = DeliveredKey[static_cast<size_t>(key.Scancode)];

  if (!key.Down) {
    // A key-up whose key-down was dropped, as a system key or a key without a code, finds 0 here
    // and is dropped too.
    if (delivered == 0) return;
    out.Push(WindowMessage::KeyUpMessage(delivered));
    delivered = 0;
    return;
  }

  int code = MapVirtualKey(key.Scancode, key.Keycode);
  bool ctrl = (key.Modifiers & KeyMod_Ctrl) != 0;
  bool leftAltMenu = (key.Modifiers & KeyMod_LeftAlt) != 0 && !ctrl;
  // Returning before DeliveredKey is set means the key-ups of these keys are dropped as well.
  if (key.Scancode == SDL_SCANCODE_LALT || code == kF10) return;
  if (leftAltMenu) {
    if (code == kEnter && !repeat) out.Push(WindowMessage::Make(WindowMessage::Kind::ToggleFullscreen));
    return;
  }
  // A key the game has no code for still types its text.
  if (code == 0) {
    TranslateText(text, out);
    return;
  }

  const std::wstring typed = CodePoints(text);
  wchar_t character = typed.empty() ? 0 : typed[0];
  if (character == 0) {
    // With no text, Ctrl+A gives 'A' - 'A' + 1 = 1 and Ctrl+Z gives 26. When any Alt is also held,
    // the key-down carries 0.
    bool anyAlt = (key.Modifiers & (KeyMod_LeftAlt | KeyMod_RightAlt)) != 0;
    if (code == kBackspace || code == kTab || code == kEnter || code == kEscape)
      character = static_cast<wchar_t>(code);
    else if (ctrl && !anyAlt && code >= 'A' && code <= 'Z')
      character = static_cast<wchar_t>(code - 'A' + 1);
  }
  out.Push(WindowMessage::KeyDownMessage(code, character));
  // An autorepeat writes the same code again, so the single release still sends one key-up.
  delivered = code;
  // The first code point rode on the key-down; the rest follow in order as presses of their own.
  for (size_t i = 1; i < typed.size(); ++i) QueueProcessedPress(typed[i], out);
}

void CKeyTranslator::TranslateText(const std::string& text, CMessageQueue& out) {
  // Each code point becomes a key-down of 229 carrying it, then its key-up. The method is static
  // and touches no DeliveredKey entry.
  for (wchar_t character : CodePoints(text)) QueueProcessedPress(character, out);
}

}  // namespace ZEP::platform
