#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyMap.h"

using namespace ZEP::platform;
using Kind = WindowMessage::Kind;

namespace {

struct MapCase {
  const char* Scancode;  // SDL's name of the physical key
  const char* Keycode;   // what the layout puts on it (nullptr: the US layout's)
  int Expected;          // 0: the game has no code for it
};

class KeyMapping : public ::testing::TestWithParam<MapCase> {};

TEST_P(KeyMapping, VirtualKeyCode) {
  const MapCase& c = GetParam();
  int scancode = ScancodeFromName(c.Scancode);
  ASSERT_NE(scancode, 0) << "unknown key name " << c.Scancode;
  int keycode = KeycodeFromName(c.Keycode ? c.Keycode : c.Scancode);
  EXPECT_EQ(MapVirtualKey(scancode, keycode), c.Expected) << c.Scancode;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapping,
    ::testing::Values(
        MapCase{"A", nullptr, 65}, MapCase{"Z", nullptr, 90}, MapCase{"0", nullptr, 48}, MapCase{"9", nullptr, 57},
        MapCase{"F1", nullptr, 112}, MapCase{"F10", nullptr, 121}, MapCase{"F12", nullptr, 123},
        MapCase{"Backspace", nullptr, 8}, MapCase{"Tab", nullptr, 9}, MapCase{"Return", nullptr, 13},
        MapCase{"Keypad Enter", nullptr, 13}, MapCase{"Pause", nullptr, 19}, MapCase{"CapsLock", nullptr, 20},
        MapCase{"Escape", nullptr, 27}, MapCase{"Space", nullptr, 32}, MapCase{"PageUp", nullptr, 33},
        MapCase{"PageDown", nullptr, 34}, MapCase{"End", nullptr, 35}, MapCase{"Home", nullptr, 36},
        MapCase{"Left", nullptr, 37}, MapCase{"Up", nullptr, 38}, MapCase{"Right", nullptr, 39},
        MapCase{"Down", nullptr, 40}, MapCase{"Insert", nullptr, 45}, MapCase{"Delete", nullptr, 46},
        MapCase{"Left Shift", nullptr, 16}, MapCase{"Right Shift", nullptr, 16},
        MapCase{"Left Ctrl", nullptr, 17}, MapCase{"Right Ctrl", nullptr, 17},
        MapCase{"Keypad 0", nullptr, 96}, MapCase{"Keypad 1", nullptr, 97}, MapCase{"Keypad 9", nullptr, 105},
        MapCase{"Keypad *", nullptr, 106}, MapCase{"Keypad +", nullptr, 107}, MapCase{"Keypad -", nullptr, 109},
        MapCase{"Keypad .", nullptr, 110}, MapCase{"Keypad /", nullptr, 111},
        MapCase{";", nullptr, 186}, MapCase{"=", nullptr, 187}, MapCase{",", nullptr, 188},
        MapCase{"-", nullptr, 189}, MapCase{".", nullptr, 190}, MapCase{"/", nullptr, 191},
        MapCase{"`", nullptr, 192}, MapCase{"[", nullptr, 219}, MapCase{"\\", nullptr, 220},
        MapCase{"]", nullptr, 221}, MapCase{"'", nullptr, 222},
        // Keys the game has no code for.
        MapCase{"Left Alt", nullptr, 0}, MapCase{"Right Alt", nullptr, 0}, MapCase{"Left GUI", nullptr, 0},
        MapCase{"PrintScreen", nullptr, 0}, MapCase{"F13", nullptr, 0}, MapCase{"Numlock", nullptr, 0},
        // Letters and digits follow the layout: AZERTY's A sits where QWERTY has Q.
        MapCase{"Q", "a", 65}, MapCase{"A", "q", 81}, MapCase{";", "m", 77},
        // AZERTY's digit row types "&" unshifted and still gives the digit codes.
        MapCase{"1", "&", 49}, MapCase{"0", "\xC3\xA0", 48},
        // A Cyrillic letter keeps the code of its position.
        MapCase{"F", "\xD0\xB0", 70},
        // A Latin layout that moved a letter does not get a second one by position.
        MapCase{"M", ",", 0}));

KeyPress Key(const char* name, unsigned modifiers = 0, bool down = true) {
  KeyPress key;
  key.Scancode = ScancodeFromName(name);
  key.Keycode = KeycodeFromName(name);
  key.Modifiers = modifiers;
  key.Down = down;
  return key;
}

// What reaches the game for a sequence of key events: "down 65 'a'", "up 65", "toggle".
struct Step {
  KeyPress Press;
  std::string Text;
  bool Repeat;
};

// Every message waiting in the queue, in the order the game takes them.
std::vector<std::string> Taken(CMessageQueue& queue) {
  std::vector<std::string> delivered;
  WindowMessage message;
  while (queue.Take(message)) {
    if (message.Type == Kind::ToggleFullscreen) {
      delivered.push_back("toggle");
    } else if (message.Type == Kind::KeyDown) {
      delivered.push_back("down " + std::to_string(message.Key) + " " + std::to_string(message.Character));
    } else if (message.Type == Kind::KeyUp) {
      delivered.push_back("up " + std::to_string(message.Key));
    }
  }
  return delivered;
}

std::vector<std::string> Deliver(const std::vector<Step>& steps) {
  CKeyTranslator translator;
  CMessageQueue queue;
  for (const Step& step : steps) translator.Translate(step.Press, step.Text, step.Repeat, queue);
  return Taken(queue);
}

using Strings = std::vector<std::string>;

TEST(KeyTranslator, LeftAltAndF10AreSystemKeys) {
  EXPECT_EQ(Deliver({{Key("Left Alt"), "", false},
                 {Key("A", KeyMod_LeftAlt), "a", false},
                 {Key("A", KeyMod_LeftAlt, false), "", false},
                 {Key("F4", KeyMod_LeftAlt), "", false},
                 {Key("Left Alt", 0, false), "", false},
                 {Key("F10"), "", false},
                 {Key("F10", 0, false), "", false}}),
            Strings{});
}

TEST(KeyTranslator, AltEnterTogglesOncePerPress) {
  EXPECT_EQ(Deliver({{Key("Left Alt"), "", false},
                 {Key("Return", KeyMod_LeftAlt), "", false},
                 {Key("Return", KeyMod_LeftAlt), "", true},
                 {Key("Return", KeyMod_LeftAlt, false), "", false},
                 {Key("Keypad Enter", KeyMod_LeftAlt), "", false},
                 {Key("Left Alt", 0, false), "", false}}),
            (Strings{"toggle", "toggle"}));
}

TEST(KeyTranslator, AltGrAndCtrlAltAreOrdinaryKeysWithTheirCharacters) {
  EXPECT_EQ(Deliver({{Key("Right Alt", KeyMod_RightAlt), "", false},
                 {Key("Q", KeyMod_RightAlt), "@", false},
                 {Key("Q", KeyMod_RightAlt, false), "", false},
                 {Key("E", KeyMod_Ctrl | KeyMod_LeftAlt), "\xE2\x82\xAC", false},
                 {Key("E", KeyMod_Ctrl | KeyMod_LeftAlt, false), "", false},
                 {Key("Return", KeyMod_Ctrl | KeyMod_LeftAlt), "", false}}),
            (Strings{"down 81 64", "up 81", "down 69 8364", "up 69", "down 13 13"}));
}

TEST(KeyTranslator, TypedCharacters) {
  EXPECT_EQ(Deliver({{Key("A"), "a", false},
                 {Key("A", KeyMod_Shift), "A", false},
                 {Key("2", KeyMod_Shift), "\xC3\xA9", false},
                 {Key("Backspace"), "", false},
                 {Key("Tab", KeyMod_Shift), "", false},
                 {Key("Return"), "", false},
                 {Key("Keypad Enter"), "", false},
                 {Key("Escape"), "", false},
                 {Key("A", KeyMod_Ctrl), "", false},
                 {Key("Z", KeyMod_Ctrl | KeyMod_Shift), "", false},
                 {Key("C", KeyMod_Ctrl | KeyMod_LeftAlt), "", false},
                 {Key("Left"), "", false},
                 {Key("F1"), "", false},
                 {Key("Left Shift"), "", false}}),
            (Strings{"down 65 97", "down 65 65", "down 50 233", "down 8 8", "down 9 9", "down 13 13", "down 13 13",
                     "down 27 27", "down 65 1", "down 90 26", "down 67 0", "down 37 0", "down 112 0", "down 16 0"}));
}

TEST(KeyTranslator, KeyUpArrivesExactlyWhenItsKeyDownDid) {
  // Held before Alt: its release still arrives, so no key flag stays set.
  EXPECT_EQ(Deliver({{Key("Left Shift"), "", false},
                 {Key("Left Alt", KeyMod_Shift | KeyMod_LeftAlt), "", false},
                 {Key("Left Shift", KeyMod_LeftAlt, false), "", false},
                 {Key("Left Alt", 0, false), "", false}}),
            (Strings{"down 16 0", "up 16"}));
  // Pressed with Alt and released after it: the game saw no press, so it sees no release.
  EXPECT_EQ(Deliver({{Key("Left Alt"), "", false},
                 {Key("S", KeyMod_LeftAlt), "", false},
                 {Key("Left Alt", 0, false), "", false},
                 {Key("S", 0, false), "", false}}),
            Strings{});
  // Autorepeat repeats the key-down; an unmapped key gives nothing either way.
  EXPECT_EQ(Deliver({{Key("Down"), "", false},
                 {Key("Down"), "", true},
                 {Key("Down", 0, false), "", false},
                 {Key("PrintScreen"), "", false},
                 {Key("PrintScreen", 0, false), "", false}}),
            (Strings{"down 40 0", "down 40 0", "up 40"}));
}

// A text that no key-down took types each of its code points, in order, by a press and release
// of the processed key; so do the code points a key typed beyond its first, and the text of a key
// the game has no code for, right after that key's own press.
TEST(KeyTranslator, EveryCodePointOfATextIsTypedInOrder) {
  CMessageQueue queue;
  CKeyTranslator::TranslateText("\xC3\xA9", queue);
  EXPECT_EQ(Taken(queue), (Strings{"down 229 233", "up 229"}));
  CKeyTranslator::TranslateText("Zo\xC3\xAB", queue);
  EXPECT_EQ(Taken(queue), (Strings{"down 229 90", "up 229", "down 229 111", "up 229", "down 229 235", "up 229"}));
  CKeyTranslator::TranslateText("", queue);
  CKeyTranslator::TranslateText("\xC3", queue);
  EXPECT_EQ(Taken(queue), Strings{}) << "empty or cut short";
  EXPECT_EQ(Deliver({{Key("A"), "a\xCC\x81", false},  // a and a combining acute from one key
                     {Key("A", 0, false), "", false},
                     {Key("B"), "b", false}}),
            (Strings{"down 65 97", "down 229 769", "up 229", "up 65", "down 66 98"}));
  ASSERT_EQ(MapVirtualKey(ScancodeFromName("Keypad ="), KeycodeFromName("Keypad =")), 0);
  EXPECT_EQ(Deliver({{Key("Keypad ="), "=", false}, {Key("Keypad =", 0, false), "", false}}),
            (Strings{"down 229 61", "up 229"}));
}

TEST(KeyTranslator, CodePointsOfUtf8) {
  const struct {
    const char* Utf8;
    std::wstring Expected;
    const char* Why;
  } cases[] = {
      {"", L"", "empty"},
      {"ab", L"ab", "ASCII"},
      {"\xC3\xA9x", L"\u00E9x", "two bytes"},
      {"\xE2\x82\xAC", L"\u20AC", "three bytes"},
      {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600)), "four bytes"},
      {"\xC3", L"", "cut short"},
      {"\xC0\xAF", L"", "overlong"},
      {"\xED\xA0\x80", L"", "surrogate"},
      {"\x80", L"", "continuation byte first"},
      {"a\xFF" "b\xC3", L"ab", "malformed bytes among good ones"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePoints(c.Utf8), c.Expected) << c.Why;
}

}  // namespace
