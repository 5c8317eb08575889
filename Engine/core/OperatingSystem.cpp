#include "ZEP/OperatingSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/InputState.h"
#include "platform/Process.h"
#include "platform/SingleInstance.h"
#include "platform/Window.h"

namespace ZEP {

namespace {

// The sizes tried after the application's windowed and base sizes, largest first.
const int kFallbackSizes[][2] = {{1067, 600}, {854, 480}, {800, 600}, {640, 480}};

// Room left around the window for the desktop's panels, in 96-dpi pixels.
constexpr int kDesktopMargin = 50;

void SleepMilliseconds(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace

COperatingSystem::COperatingSystem() : COperatingSystem(platform::CreateSDLWindow()) {}

COperatingSystem::COperatingSystem(std::unique_ptr<platform::IWindow> window)
    : Window(std::move(window)), Sleep(SleepMilliseconds) {}

COperatingSystem::~COperatingSystem() = default;

bool COperatingSystem::CreateMainWindow() {
  CGameApplication* app = g_Application;
  std::string title = pugi::as_utf8(app->Localization.GetText("common_window_title"));
  const Vector& size = app->Environment.WindowSize;
  if (!Window->Create(title, static_cast<int>(size.x), static_cast<int>(size.y), app->Fullscreen)) {
    PrintError("%s", Window->GetLastError().c_str());
    return false;
  }
  Foreground = Window->HasInputFocus();
  platform::StartActivationListener();
  return true;
}

void COperatingSystem::RunMessageLoop() {
  while (!g_Application->Stopped) RunTurn();
  PrintNotice("Stopped");
}

void COperatingSystem::RunTurn() {
  CGameApplication* app = g_Application;
  HandleActivationRequest();

  platform::WindowMessage message;
  if (Window->PollMessage(message)) {
    if (message.Type == platform::WindowMessage::Kind::Quit) PrintNotice("WM_Quit");
    HandleMessage(message);
  } else {
    Sleep(1);
  }

  // The picture is drawn again on this turn however the window lost it; an active turn's own
  // frame does that.
  const bool pictureLost = std::exchange(PictureLost, false);
  if (app->Inactive) {
    // An inactive window is not updated, but it still shows the game: a picture the window system
    // lost (uncovered, mapped, resized) is drawn again from the tree as it stands, once.
    if (pictureLost) app->DrawFrame();
    Sleep(100);
  } else {
    app->Update();
    app->Render();
    g_IgnoreMouseClick = false;
  }
}

void COperatingSystem::HandleActivationRequest() {
  if (!platform::TakeActivationRequest()) return;
  Window->Restore();
  Window->Raise();
  Window->Focus();
}

void COperatingSystem::HandleMessage(const platform::WindowMessage& message) {
  using Kind = platform::WindowMessage::Kind;
  CGameApplication* app = g_Application;

  // What the window shows is gone or has another size: the next frame is drawn whatever changed.
  if (message.Type == Kind::Exposed || message.Type == Kind::SizeChanged || message.Type == Kind::Maximized ||
      message.Type == Kind::ToggleFullscreen)
    app->FrameChanges.Mark();
  if (message.Type == Kind::Exposed || message.Type == Kind::SizeChanged) PictureLost = true;

  switch (message.Type) {
    case Kind::None:
    case Kind::Exposed:
      break;

    case Kind::Close:
    case Kind::Quit:
      app->Quit();
      break;

    case Kind::Maximized:
      // A maximised framed window is never kept: maximising means full screen.
      app->SetFullscreen(true);
      break;

    case Kind::SizeChanged: {
      // The window manager may give the window another size than the one asked for, and later
      // than asked; the viewport and the device follow so that the frame and the pointer
      // conversion stay right. A report may also come after a switch made since: the size the
      // window has now is the one taken. A zero (minimised) size has no viewport.
      int width = message.Width, height = message.Height;
      Window->GetClientSize(width, height);
      const Vector& current = app->Environment.WindowSize;
      if (width > 0 && height > 0 && (width != static_cast<int>(current.x) || height != static_cast<int>(current.y))) {
        app->Environment.UpdateViewport(Vector(static_cast<float>(width), static_cast<float>(height), 0),
                                        app->CurrentSize);
        app->Renderer.CreateDevice();
        ConvertPointerForViewport();
      }
      break;
    }

    case Kind::FocusLost:
      Foreground = false;
      app->Inactive = true;
      app->Renderer.CheckDevice();
      NotifyFocusLost();
      if (app->Fullscreen) Window->Minimize();
      break;

    case Kind::FocusGained:
      Foreground = true;
      g_IgnoreMouseClick = true;
      AwaitingActivatingClick = true;
      FocusGainedTime = app->TimeManager->GetTime();
      app->Inactive = false;
      app->Renderer.CheckDevice();
      // The time spent inactive is dropped, not replayed as one long step.
      app->TimeManager->GetDeltaTime();
      NotifyFocusGained();
      UpdateCursor();
      break;

    case Kind::DisplayChanged:
      app->Renderer.CreateDevice();
      app->SetFullscreen(app->Fullscreen);
      break;

    case Kind::KeyDown:
      app->Input.BeginKeyDown();
      if (message.Character != 0) app->Input.SetTypedChar(message.Character);
      if (app->KeyDownHandler) app->KeyDownHandler(message.Key);
      if (message.Key >= 0 && message.Key <= 255) app->Input.Keys[message.Key] = 1;
      break;

    case Kind::KeyUp:
      app->OnKeyUp(message.Key);
      if (message.Key >= 0 && message.Key <= 255) app->Input.Keys[message.Key] = 0;
      break;

    case Kind::ToggleFullscreen:
      app->SetFullscreen(!app->Fullscreen);
      break;

    case Kind::MouseMove:
      UpdateCursor();
      app->Input.SetMousePosition(static_cast<float>(message.X), static_cast<float>(message.Y), true);
      if (app->MouseMoveHandler) app->MouseMoveHandler();
      break;

    case Kind::ButtonDown:
      if (g_IgnoreMouseClick) break;
      if (AwaitingActivatingClick) {
        AwaitingActivatingClick = false;
        if (app->TimeManager->GetTime() - FocusGainedTime <= kActivatingClickMs) break;
      }
      app->OnMouseDown(message.Button);
      break;

    case Kind::ButtonUp:
      if (g_IgnoreMouseClick) break;
      app->OnMouseUp(message.Button);
      break;

    case Kind::Wheel: {
      float steps = static_cast<float>(message.WheelSteps);
      app->OnMouseWheel(static_cast<int>(steps));
      CEvent event(0);
      event.Value = steps > 0.0f ? 1.1f : 0.9f;
      event.MousePosition = app->Input.MousePosition;
      app->Input.DispatchEvent(event);
      break;
    }
  }
}

void COperatingSystem::SetFullscreen(bool on) {
  CGameApplication* app = g_Application;
  if (on) {
    int width = 0, height = 0;
    Window->GetDesktopSize(width, height);
    if (width > 0 && height > 0)
      app->Environment.UpdateViewport(Vector(static_cast<float>(width), static_cast<float>(height), 0),
                                      app->CurrentSize);
    app->Renderer.CreateDevice();
    Window->SetFullscreen(true, width, height);
  } else {
    Vector size;
    if (!ChooseWindowSize(size)) {
      // No framed window fits this desktop: full screen it is, and the player keeps it.
      app->Fullscreen = true;
      app->CurrentSize = app->FullscreenSize;
      SetFullscreen(true);
      if (CBasePlayer* player = app->Players.GetCurrentPlayer()) player->Fullscreen = true;
      return;
    }
    app->Environment.UpdateViewport(size, app->CurrentSize);
    app->Renderer.CreateDevice();
    Window->SetFullscreen(false, static_cast<int>(size.x), static_cast<int>(size.y));
  }
  ConvertPointerForViewport();
  Window->Raise();
  Window->Focus();
}

bool COperatingSystem::ChooseWindowSize(Vector& outSize) {
  CGameApplication* app = g_Application;
  const Vector preferred[] = {app->WindowedSize, app->BaseSize};
  for (const Vector& size : preferred) {
    if (DoesSizeFit(static_cast<int>(size.x), static_cast<int>(size.y))) {
      outSize = Vector(size.x, size.y, 0);
      return true;
    }
  }
  for (const auto& size : kFallbackSizes) {
    if (DoesSizeFit(size[0], size[1])) {
      outSize = Vector(static_cast<float>(size[0]), static_cast<float>(size[1]), 0);
      return true;
    }
  }
  return false;
}

bool COperatingSystem::DoesSizeFit(int width, int height) {
  CGameApplication* app = g_Application;
  if (width == -1) width = static_cast<int>(app->WindowedSize.x);
  if (height == -1) height = static_cast<int>(app->WindowedSize.y);
  int desktopWidth = 0, desktopHeight = 0;
  Window->GetDesktopSize(desktopWidth, desktopHeight);
  int dpi = Window->GetDisplayDpi();
  if (dpi <= 0) dpi = 96;  // an unknown density is taken as 100 % scale
  float factor = static_cast<float>(dpi) / 96.0f;
  int width96 = static_cast<int>(static_cast<float>(desktopWidth) / factor);
  int height96 = static_cast<int>(static_cast<float>(desktopHeight) / factor);
  return width + kDesktopMargin < width96 && height + kDesktopMargin < height96;
}

bool COperatingSystem::CanRunWindowed() {
  Vector size;
  return ChooseWindowSize(size);
}

void COperatingSystem::SetWindowTitle(const std::wstring& title) { Window->SetTitle(pugi::as_utf8(title)); }

void COperatingSystem::RestoreArrowCursor() {
  Window->SetArrowCursor();
  Window->ShowSystemCursor(true);
  SystemCursorShown = true;
}

void COperatingSystem::ApplyCursorChoice(bool customCursor) {
  const bool show = !customCursor;
  if (show) Window->SetArrowCursor();
  Window->ShowSystemCursor(show);
  SystemCursorShown = show;
}

bool COperatingSystem::IsCustomCursorChosen() {
  CBasePlayer* player = g_Application->Players.GetCurrentPlayer();
  return player && player->CustomCursor;
}

void COperatingSystem::UpdateCursor() {
  const bool custom = IsCustomCursorChosen();
  if (custom != SystemCursorShown) return;  // already as chosen
  ApplyCursorChoice(custom);
}

void COperatingSystem::ConvertPointerForViewport() {
  CGameApplication* app = g_Application;
  const Vector before = app->Input.MousePosition;
  int x = 0, y = 0;
  if (Window->GetPointerPosition(x, y)) {
    // A pointer outside the client area is taken at the edge where it left the window, as its
    // last move over the window would have put it.
    const Vector& size = app->Environment.WindowSize;
    x = std::clamp(x, 0, std::max(0, static_cast<int>(size.x) - 1));
    y = std::clamp(y, 0, std::max(0, static_cast<int>(size.y) - 1));
    app->Input.SetMousePosition(static_cast<float>(x), static_cast<float>(y), true);
  } else {
    app->Input.ConvertMousePositionAgain();
  }
  // The custom cursor is drawn where the pointer is: its move is a change of the picture.
  if (app->Input.MousePosition != before && IsCustomCursorChosen()) app->FrameChanges.Mark();
}

void COperatingSystem::NotifyFocusLost() {
  if (g_Application->FocusChangeHandler) g_Application->FocusChangeHandler(FocusChangeType_Lost);
}

void COperatingSystem::NotifyFocusGained() {
  if (g_Application->FocusChangeHandler) g_Application->FocusChangeHandler(FocusChangeType_Gained);
}

unsigned long long GetProcessWorkingSetBytes() { return platform::GetWorkingSetBytes(); }

}  // namespace ZEP
