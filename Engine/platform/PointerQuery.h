#pragma once
// Asking the window system where the pointer is, apart from the window code because the X11
// headers define names (None, KeyPress, Window ...) that the rest of the layer uses for its own.
struct SDL_Window;
union SDL_Event;

namespace ZEP::platform {

// The pointer in pixels from the window's client area's upper-left corner, as the X server has it
// now; false when the window is not an X11 one or the pointer is on another screen.
bool QueryPointerInWindow(SDL_Window* window, int& x, int& y);

// Whether a window-system event (SDL_SYSWMEVENT) says that the window was moved or resized, by
// anyone: on X11 its ConfigureNotify. False for any other event.
bool IsPlacementOf(const SDL_Event& event, SDL_Window* window);

}  // namespace ZEP::platform
