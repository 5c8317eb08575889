// Text typed on the keyboard as the window system reports it: real SDL key and text events
// pushed into the event queue of an offscreen SDL window, taken by the platform window and handed
// to the window procedure, reach the input state and the add-player window's name field.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZEP/ui/InputTextWidget.h"
#include "platform/KeyMap.h"
#include "platform/Window.h"
#include "shell/AddPlayerWindow.h"
#include "shell/GameHooks.h"
#include "support/ShellWindowsRig.h"
#include "support/Skips.h"

using namespace ZEP;

namespace {

class TypedText : public zeptest::TitleScreenTest {
 protected:
  void SetUp() override {
    ZEP_NEED_VIDEO();
    TitleScreenTest::SetUp();
    Window = platform::CreateSDLWindow();
    ASSERT_TRUE(Window->Create("typed text", 320, 240, false)) << Window->GetLastError();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    Deliver();  // the window's own first events
  }

  void TearDown() override {
    Window.reset();
    TitleScreenTest::TearDown();
  }

  static void PushKey(SDL_Scancode scancode, SDL_Keycode keycode, bool down, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    event.key.keysym.mod = modifiers;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // A key pressed and released, with the text its press typed right behind the press.
  static void PushTypingKey(SDL_Scancode scancode, SDL_Keycode keycode, const char* text, Uint16 modifiers = KMOD_NONE) {
    PushKey(scancode, keycode, true, modifiers);
    if (*text != '\0') PushText(text);
    PushKey(scancode, keycode, false, modifiers);
  }
  static void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // Every message the platform window has, one per turn as the loop takes them.
  void Deliver() {
    platform::WindowMessage message;
    while (Window->PollMessage(message)) Rig->System->HandleMessage(message);
  }

  std::unique_ptr<platform::IWindow> Window;
};

TEST_F(TypedText, KeysDeadKeysAndCommittedTextsReachTheNameFieldInOrder) {
  OpenTitle();
  CAddPlayerWindow* add = Attach(GetAddPlayerWindow());
  add->ShowAdd();
  Run(0.4f);
  veldra::ui::CInputTextWidget* name = add->GetNameInput();
  ASSERT_TRUE(name->IsFocused());
  ASSERT_EQ(name->GetText(), L"");
  // What the key-down hook sees of each key: its code and the character the input state gives it.
  std::vector<std::wstring> seen;
  App->SetKeyDownHandler([&](int key) {
    seen.push_back(std::to_wstring(key) + L":" + App->Input.GetTypedCharOfThisKey());
    HandleKeyDown(key);
  });
  App->SetKeyUpHandler(HandleKeyUp);

  // Plain keys: Shift and Z for a capital, then o.
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, KMOD_LSHIFT);
  PushTypingKey(SDL_SCANCODE_Z, SDLK_z, "Z", KMOD_LSHIFT);
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
  PushTypingKey(SDL_SCANCODE_O, SDLK_o, "o");
  // A dead key types nothing; the letter it composes with the next key comes as a text without a
  // key press (the system kept the press of E), then E's release.
  PushTypingKey(SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, "");
  PushText("\xC3\xAB");
  PushKey(SDL_SCANCODE_E, SDLK_e, false);
  // A letter with no key press at all, then a text of several code points that an input method
  // committed at once, then a plain key after them.
  PushText("\xC3\x9F");
  PushText("\xC3\x85sa");
  PushTypingKey(SDL_SCANCODE_X, SDLK_x, "x");
  Deliver();

  EXPECT_EQ(name->GetText(), L"Zo\u00EB\u00DF\u00C5sax");
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"16:", L"90:Z", L"79:o", L"222:", L"229:\u00EB", L"229:\u00DF",
                                              L"229:\u00C5", L"229:s", L"229:a", L"88:x"}));
  for (int key : {16, 90, 79, 222, platform::CKeyTranslator::kProcessedKey, 88})
    EXPECT_EQ(App->Input.Keys[key], 0) << "key " << key << " was released";
  EXPECT_TRUE(App->Input.TypedChar.empty()) << "the field took every character";
}

}  // namespace
