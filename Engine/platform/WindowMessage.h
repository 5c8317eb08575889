#pragma once
#include <cstdint>

namespace ZEP::platform {

// One event of the main window, in the form the engine's window procedure handles.
struct WindowMessage {
  enum class Kind {
    None,
    Close,             // the window's close button or the window manager's close request
    Quit,              // the process was asked to end (SDL_QUIT, e.g. a termination signal)
    Maximized,         // the window manager maximised the window
    SizeChanged,       // Width and Height hold the client size reported, which may be older
                       // than a switch made since
    Exposed,           // the window's picture was lost or hidden and must be drawn again: it was
                       // uncovered, shown or restored from a minimised state
    FocusGained,
    FocusLost,
    DisplayChanged,    // a display was added or removed, or the window moved to another one
    KeyDown,           // Key and Character
    KeyUp,             // Key
    MouseMove,         // X and Y in window pixels
    ButtonDown,        // Button: 0 left, 2 right
    ButtonUp,
    Wheel,             // WheelSteps: whole notches, positive away from the user
    ToggleFullscreen,  // Alt+Enter
  };

  Kind Type = Kind::None;
  int Key = 0;             // Windows virtual-key code
  wchar_t Character = 0;   // the character the key typed; 0 when it typed none
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int Button = 0;
  int WheelSteps = 0;

  static WindowMessage Make(Kind type) {
    WindowMessage message;
    message.Type = type;
    return message;
  }
  static WindowMessage KeyDownMessage(int key, wchar_t character = 0) {
    WindowMessage message = Make(Kind::KeyDown);
    message.Key = key;
    message.Character = character;
    return message;
  }
  static WindowMessage KeyUpMessage(int key) {
    WindowMessage message = Make(Kind::KeyUp);
    message.Key = key;
    return message;
  }
  static WindowMessage MouseMoveMessage(int x, int y) {
    WindowMessage message = Make(Kind::MouseMove);
    message.X = x;
    message.Y = y;
    return message;
  }
  static WindowMessage ButtonMessage(bool down, int button) {
    WindowMessage message = Make(down ? Kind::ButtonDown : Kind::ButtonUp);
    message.Button = button;
    return message;
  }
  static WindowMessage WheelMessage(int steps) {
    WindowMessage message = Make(Kind::Wheel);
    message.WheelSteps = steps;
    return message;
  }
  static WindowMessage SizeMessage(int width, int height) {
    WindowMessage message = Make(Kind::SizeChanged);
    message.Width = width;
    message.Height = height;
    return message;
  }
};

}  // namespace ZEP::platform
