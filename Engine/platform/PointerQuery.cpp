/*
 * Both functions reach the X11 window behind an SDL window through SDL_GetWindowWMInfo. When built
 * without the X11 video driver, they always answer false.
 */
#include "platform/PointerQuery.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace ZEP::platform {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The window's X11 connection and id; false when it is not an X11 window.
bool GetX11Window(SDL_Window* window, Display*& display, ::Window& id) {
  SDL_SysWMinfo info;
  // SDL fills the info only after its version field is set to the SDL version the program was
  // built with.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  display = info.info.x11.display;
  id = info.info.x11.window;
  return true;
}

}  // namespace

bool QueryPointerInWindow(SDL_Window* window, int& x, int& y) {
  Display* display = nullptr;
  ::Window id = 0;
  if (!GetX11Window(window, display, id)) return false;
  ::Window root = 0, child = 0;
  int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
  unsigned int buttons = 0;
  // XQueryPointer returns false when the pointer is on a different screen from the window.
  if (!XQueryPointer(display, id, &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons)) return false;
  x = windowX;
  y = windowY;
  return true;
}

bool IsPlacementOf(const SDL_Event& event, SDL_Window* window) {
  if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& xevent = event.syswm.msg->msg.x11.event;
  Display* display = nullptr;
  ::Window id = 0;
  // Only a ConfigureNotify for this very window counts; those for other windows on the same
  // connection are ignored.
  return xevent.type == ConfigureNotify && GetX11Window(window, display, id) && xevent.xconfigure.window == id;
}

#else

bool QueryPointerInWindow(SDL_Window* /*window*/, int& /*x*/, int& /*y*/) { return false; }
bool IsPlacementOf(const SDL_Event& /*event*/, SDL_Window* /*window*/) { return false; }

#endif

}  // namespace ZEP::platform
