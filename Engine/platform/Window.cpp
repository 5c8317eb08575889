#include "platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/KeyMap.h"
#include "platform/MessageQueue.h"
#include "platform/PointerQuery.h"

namespace ZEP::platform {

namespace {

// The window class name other programs and the window manager know the game by.
constexpr const char* kWindowClass = "ZeplandGameEngineClass";

unsigned ModifiersOf(Uint16 mod) {
  unsigned result = 0;
  if (mod & KMOD_SHIFT) result |= KeyMod_Shift;
  if (mod & KMOD_CTRL) result |= KeyMod_Ctrl;
  if (mod & KMOD_LALT) result |= KeyMod_LeftAlt;
  if (mod & (KMOD_RALT | KMOD_MODE)) result |= KeyMod_RightAlt;
  return result;
}

// SDL unloads the GL library, and with it the driver, when the last GL window goes; a window made
// after that loads them again. Mesa's software driver leaves memory behind at each unloading, so
// the first window takes one more hold of the library, which is kept until the process ends.
void KeepGLLibraryLoaded() {
  static bool kept = false;
  if (!kept) kept = SDL_GL_LoadLibrary(nullptr) == 0;
}

// A 32 x 32 icon drawn in code: an ivory tile with a shaded edge and a red disc.
SDL_Surface* MakeIcon() {
  const int size = 32;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  const Uint32 clear = SDL_MapRGBA(surface->format, 0, 0, 0, 0);
  const Uint32 edge = SDL_MapRGBA(surface->format, 40, 110, 70, 255);
  const Uint32 face = SDL_MapRGBA(surface->format, 245, 238, 215, 255);
  const Uint32 mark = SDL_MapRGBA(surface->format, 200, 30, 40, 255);
  SDL_LockSurface(surface);
  for (int y = 0; y < size; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < size; ++x) {
      Uint32 color = clear;
      if (x >= 4 && x < 28 && y >= 1 && y < 31) color = edge;
      if (x >= 5 && x < 25 && y >= 2 && y < 28) color = face;
      int dx = x - 15, dy = y - 15;
      if (color == face && dx * dx + dy * dy <= 36) color = mark;
      row[x] = color;
    }
  }
  SDL_UnlockSurface(surface);
  return surface;
}

class CSDLWindow : public IWindow {
 public:
  ~CSDLWindow() override {
    if (Context) SDL_GL_DeleteContext(Context);
    if (Window) SDL_DestroyWindow(Window);
    if (ArrowCursor) SDL_FreeCursor(ArrowCursor);
  }

  bool Create(const std::string& title, int width, int height, bool fullscreen) override {
    if (Window) {
      Error = "the main window exists already";
      return false;
    }
    if (!InitVideo()) {
      Error = std::string("the video subsystem cannot be started: ") + SDL_GetError();
      return false;
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);

    // Resizable so that a window manager offers to maximise it (the title bar's double click):
    // maximising is the way to full screen, and a size the window manager imposes is followed.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE;
    Window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!Window) {
      Error = std::string("the main window cannot be created: ") + SDL_GetError();
      return false;
    }
    Context = SDL_GL_CreateContext(Window);
    if (!Context || SDL_GL_MakeCurrent(Window, Context) != 0) {
      Error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
      if (Context) SDL_GL_DeleteContext(Context);
      Context = nullptr;
      SDL_DestroyWindow(Window);
      Window = nullptr;
      return false;
    }
    SDL_GL_SetSwapInterval(0);
    KeepGLLibraryLoaded();
    if (SDL_Surface* icon = MakeIcon()) {
      SDL_SetWindowIcon(Window, icon);
      SDL_FreeSurface(icon);
    }
    if (fullscreen) {
      int desktopWidth = 0, desktopHeight = 0;
      if (platform::GetDesktopSize(desktopWidth, desktopHeight)) EnterFullscreen(desktopWidth, desktopHeight);
    }
    // The window system's own events, to see every placement of the window (see PollMessage).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_ShowWindow(Window);
    SDL_StartTextInput();
    return true;
  }

  void SetFullscreen(bool on, int width, int height) override {
    if (!Window) return;
    if (on) {
      EnterFullscreen(width, height);
      return;
    }
    SDL_SetWindowFullscreen(Window, 0);
    // A window maximised on its way to full screen comes back at the size asked for.
    if (SDL_GetWindowFlags(Window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(Window);
    SDL_SetWindowSize(Window, width, height);
    SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }

  void Raise() override {
    if (Window) SDL_RaiseWindow(Window);
  }
  void Restore() override {
    if (Window) SDL_RestoreWindow(Window);
  }
  void Minimize() override {
    if (Window) SDL_MinimizeWindow(Window);
  }
  void Focus() override {
    // Only some video drivers can move the focus; the others refuse, which is fine.
    if (Window) SDL_SetWindowInputFocus(Window);
  }
  void SetTitle(const std::string& title) override {
    if (Window) SDL_SetWindowTitle(Window, title.c_str());
  }
  void ShowSystemCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
  void SetArrowCursor() override {
    if (!ArrowCursor) ArrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    if (ArrowCursor) SDL_SetCursor(ArrowCursor);
  }
  bool HasInputFocus() override {
    return Window && (SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  }
  bool GetDesktopSize(int& width, int& height) override { return platform::GetDesktopSize(width, height); }
  // Window sizes here are pixels of a desktop at 100 % scale.
  int GetDisplayDpi() override { return 96; }

  bool PollMessage(WindowMessage& out) override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Convert(event);
    if (PointerToAskFor) QueuePointerAsItStands();
    return Queue.Take(out);
  }

  bool GetClientSize(int& width, int& height) override {
    if (!Window) return false;
    SDL_GetWindowSize(Window, &width, &height);
    return true;
  }

  bool GetPointerPosition(int& x, int& y) override { return Window && QueryPointerInWindow(Window, x, y); }

  bool GetContextInfo(ContextInfo& out) override {
    if (!Context) return false;
    int doubleBuffer = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &out.Major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &out.Minor);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &out.DepthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &out.StencilBits);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffer);
    out.DoubleBuffered = doubleBuffer != 0;
    return true;
  }

  std::string GetLastError() const override { return Error; }

 private:
  bool IsOurs(Uint32 windowId) const { return Window && windowId == SDL_GetWindowID(Window); }

  // Without a window manager nobody honours a full-screen request, so the window first covers the
  // desktop by its own geometry (SDL only records sizes asked for while it is in full screen);
  // then the request lets a window manager put it above its panels.
  void EnterFullscreen(int width, int height) {
    if (width > 0 && height > 0 && !(SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN)) {
      SDL_SetWindowPosition(Window, 0, 0);
      SDL_SetWindowSize(Window, width, height);
    }
    SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // The X server reports no motion when the window moves under a pointer that stands still, and
  // the motion SDL makes of a pointer entering the window carries its place in the window as it
  // was when it entered, which a window manager that moves the window after a switch of mode has
  // changed since. SDL reports no move to where it believes the window is already (where it asked
  // it to be), while the window manager may put it there later: the window system's own
  // placement events tell. After either, the pointer's place as the window stands now is queued
  // behind them, so that the newest move of the run is right.
  void QueuePointerAsItStands() {
    PointerToAskFor = false;
    int x = 0, y = 0, width = 0, height = 0;
    if (!GetPointerPosition(x, y)) return;
    SDL_GetWindowSize(Window, &width, &height);
    if (x >= 0 && y >= 0 && x < width && y < height) Queue.Push(WindowMessage::MouseMoveMessage(x, y));
  }

  void Convert(const SDL_Event& event) {
    using Kind = WindowMessage::Kind;
    switch (event.type) {
      case SDL_QUIT:
        Queue.Push(WindowMessage::Make(Kind::Quit));
        break;
      case SDL_WINDOWEVENT:
        if (!IsOurs(event.window.windowID)) break;
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: Queue.Push(WindowMessage::Make(Kind::Close)); break;
          case SDL_WINDOWEVENT_MAXIMIZED: Queue.Push(WindowMessage::Make(Kind::Maximized)); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            Queue.Push(WindowMessage::SizeMessage(event.window.data1, event.window.data2));
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: Queue.Push(WindowMessage::Make(Kind::Exposed)); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Queue.Push(WindowMessage::Make(Kind::FocusGained)); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Queue.Push(WindowMessage::Make(Kind::FocusLost)); break;
          case SDL_WINDOWEVENT_DISPLAY_CHANGED: Queue.Push(WindowMessage::Make(Kind::DisplayChanged)); break;
          case SDL_WINDOWEVENT_ENTER: PointerToAskFor = true; break;
          default: break;
        }
        break;
      case SDL_SYSWMEVENT:
        if (IsPlacementOf(event, Window)) PointerToAskFor = true;
        break;
      case SDL_DISPLAYEVENT:
        if (event.display.event == SDL_DISPLAYEVENT_CONNECTED ||
            event.display.event == SDL_DISPLAYEVENT_DISCONNECTED)
          Queue.Push(WindowMessage::Make(Kind::DisplayChanged));
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        KeyPress key;
        key.Scancode = static_cast<int>(event.key.keysym.scancode);
        key.Keycode = static_cast<int>(event.key.keysym.sym);
        key.Modifiers = ModifiersOf(event.key.keysym.mod);
        key.Down = event.type == SDL_KEYDOWN;
        std::string text;
        SDL_Event next;
        // The text a key typed is queued right behind its key-down.
        if (key.Down && SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT &&
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1)
          text = next.text.text;
        Keys.Translate(key, text, event.key.repeat != 0, Queue);
        break;
      }
      case SDL_TEXTINPUT:
        // A text no key-down took: a letter composed with a dead key or a text an input method
        // committed.
        CKeyTranslator::TranslateText(event.text.text, Queue);
        break;
      case SDL_MOUSEMOTION:
        Queue.Push(WindowMessage::MouseMoveMessage(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int button = -1;
        if (event.button.button == SDL_BUTTON_LEFT) button = 0;
        if (event.button.button == SDL_BUTTON_RIGHT) button = 2;
        if (button >= 0) Queue.Push(WindowMessage::ButtonMessage(event.type == SDL_MOUSEBUTTONDOWN, button));
        break;
      }
      case SDL_MOUSEWHEEL: {
        int steps = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        if (steps != 0) Queue.Push(WindowMessage::WheelMessage(steps));
        break;
      }
      default:
        break;
    }
  }

  SDL_Window* Window = nullptr;
  SDL_GLContext Context = nullptr;
  SDL_Cursor* ArrowCursor = nullptr;
  bool PointerToAskFor = false;  // the window was placed or the pointer entered it in this poll
  CMessageQueue Queue;
  CKeyTranslator Keys;
  std::string Error;
};

}  // namespace

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Read when the video subsystem starts: the X11 and Wayland window class, no mouse capture
  // while a button is held (a release outside the window is not ours), and no minimising behind
  // our back when the full-screen window loses the focus (the engine decides that).
  setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 0);
  SDL_SetHint("SDL_VIDEO_X11_WMCLASS", kWindowClass);
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::string FindMissingDisplay() {
  // A driver asked for by name is the caller's choice (the tests' offscreen one among them).
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return std::string();
  auto described = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::string(name) + "=\"" + value + "\"" : std::string();
  };
  const std::string display = described("DISPLAY");
  const std::string wayland = described("WAYLAND_DISPLAY");
  // Nothing to show a window on (as over ssh): said before SDL looks for a console of its own.
  if (display.empty() && wayland.empty())
    return "no display was found: neither DISPLAY nor WAYLAND_DISPLAY is set. Start the game from a desktop "
           "session.";
  if (!InitVideo()) return std::string("no display was found: ") + SDL_GetError();
  // A window system that cannot be reached makes SDL fall back to a driver that draws nowhere: the
  // game would run unseen and look hung.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)
    return std::string();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return "no display could be opened (" + (display.empty() ? std::string("DISPLAY not set") : display) + ", " +
         (wayland.empty() ? std::string("WAYLAND_DISPLAY not set") : wayland) +
         "). Start the game from a desktop session.";
}

bool GetDesktopSize(int& width, int& height) {
  width = 0;
  height = 0;
  SDL_DisplayMode mode;
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
  width = mode.w;
  height = mode.h;
  return width > 0 && height > 0;
}

void ShowErrorBox(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

std::unique_ptr<IWindow> CreateSDLWindow() { return std::make_unique<CSDLWindow>(); }

}  // namespace ZEP::platform
