#pragma once
#include <memory>
#include <string>

#include "platform/WindowMessage.h"

namespace ZEP::platform {

// Starts the video subsystem (and its event queue). Safe to call more than once; false when the
// video subsystem cannot be started. The desktop size can be read right after it, before any window.
bool InitVideo();
// Why no window could be seen: empty when a display is there, or when a video driver was asked for
// by name (SDL_VIDEODRIVER). Otherwise a message naming DISPLAY and WAYLAND_DISPLAY, and the video
// subsystem is stopped again.
std::string FindMissingDisplay();
// The pixel size of the primary display; false (and 0 x 0) when it cannot be read.
bool GetDesktopSize(int& width, int& height);
// A modal message box for fatal start-up errors; silently nothing when none can be shown.
void ShowErrorBox(const std::string& title, const std::string& text);

// What the window's OpenGL context actually got.
struct ContextInfo {
  int Major = 0;
  int Minor = 0;
  int DepthBits = 0;
  int StencilBits = 0;
  bool DoubleBuffered = false;
};

// The program's main window and its OpenGL context.
class IWindow {
 public:
  virtual ~IWindow() = default;

  // Creates the window (centred, with an OpenGL 3.3 core context made current and vsync off) with
  // a client area of width x height, or covering the desktop when fullscreen. The title is UTF-8.
  // False on failure; GetLastError says why. The window manager may maximise it (which the engine
  // turns into full screen), so it is not marked fixed-size.
  virtual bool Create(const std::string& title, int width, int height, bool fullscreen) = 0;
  // On: borderless at (0, 0) with a client area of width x height (the desktop's size), whether or
  // not a window manager runs to honour the full-screen request. Off: framed, not maximised, with
  // a client area of width x height, centred on the desktop.
  virtual void SetFullscreen(bool on, int width, int height) = 0;
  virtual void Raise() = 0;
  virtual void Restore() = 0;
  virtual void Minimize() = 0;
  virtual void Focus() = 0;
  virtual void SetTitle(const std::string& title) = 0;
  // Shows or hides the system pointer over the window.
  virtual void ShowSystemCursor(bool show) = 0;
  // Makes the system pointer the standard arrow.
  virtual void SetArrowCursor() = 0;
  // True when the window has the keyboard focus right now.
  virtual bool HasInputFocus() = 0;
  virtual bool GetDesktopSize(int& width, int& height) = 0;
  // Logical pixels per inch of the desktop (96 at 100 % scale).
  virtual int GetDisplayDpi() = 0;
  // The client size the window has now, as far as the window system has told or been asked
  // since; false when there is no window.
  virtual bool GetClientSize(int& width, int& height) = 0;
  // Where the pointer stands right now, in pixels from the client area's upper-left corner as the
  // window is placed now (outside the client area too): a pointer that did not move has other
  // window pixels once the window moved, as a switch to or from full screen moves it. False when
  // the window system cannot tell.
  virtual bool GetPointerPosition(int& x, int& y) = 0;
  // Takes the next message without waiting; false when there is none.
  virtual bool PollMessage(WindowMessage& out) = 0;
  virtual bool GetContextInfo(ContextInfo& out) = 0;
  virtual std::string GetLastError() const = 0;
};

// The SDL window with its OpenGL context.
std::unique_ptr<IWindow> CreateSDLWindow();

}  // namespace ZEP::platform
