/*
 * Implements the fake window's non-inline calls: setters store their arguments in public fields,
 * mode switches and cursor changes are counted, and getters report the fields, failing when those
 * hold no usable value.
 */
#include "platform/FakeWindow.h"

namespace ZEP::platform {

bool CFakeWindow::Create(const std::string& title, int width, int height, bool fullscreen) {
  // With CreateFails set nothing is stored and Created stays false.
  if (CreateFails) return false;
  Created = true;
  Title = title;
  Width = width;
  Height = height;
  Fullscreen = fullscreen;
  return true;
}

void CFakeWindow::SetFullscreen(bool on, int width, int height) {
  ++FullscreenCalls;
  Fullscreen = on;
  Width = width;
  Height = height;
  if (Log) Log->push_back((on ? "full " : "framed ") + std::to_string(width) + "x" + std::to_string(height));
}

void CFakeWindow::ShowSystemCursor(bool show) {
  if (show)
    ++CursorShowCalls;
  else
    ++CursorHideCalls;
  CursorShown = show;
}

bool CFakeWindow::GetClientSize(int& width, int& height) {
  // Zero or negative sizes, as before Create, mean no client area.
  if (Width <= 0 || Height <= 0) return false;
  width = Width;
  height = Height;
  return true;
}

bool CFakeWindow::GetPointerPosition(int& x, int& y) {
  if (!PointerKnown) return false;
  x = PointerX;
  y = PointerY;
  return true;
}

bool CFakeWindow::GetDesktopSize(int& width, int& height) {
  width = DesktopWidth;
  height = DesktopHeight;
  return width > 0 && height > 0;
}

}  // namespace ZEP::platform
