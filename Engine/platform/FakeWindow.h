#pragma once
#include <string>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace ZEP::platform {

// A window without a display for tests: messages are pushed into its queue, the desktop size and
// dpi are set by hand, and every call is recorded in plain counters and fields.
class CFakeWindow : public IWindow {
 public:
  bool Create(const std::string& title, int width, int height, bool fullscreen) override;
  void SetFullscreen(bool on, int width, int height) override;
  void Raise() override { ++RaiseCount; }
  void Restore() override { ++RestoreCount; }
  void Minimize() override { ++MinimizeCount; }
  void Focus() override { ++FocusCount; }
  void SetTitle(const std::string& title) override { Title = title; }
  void ShowSystemCursor(bool show) override;
  void SetArrowCursor() override { ++ArrowCursorCount; }
  bool HasInputFocus() override { return InputFocus; }
  bool GetDesktopSize(int& width, int& height) override;
  int GetDisplayDpi() override { return Dpi; }
  bool PollMessage(WindowMessage& out) override { return Queue.Take(out); }
  bool GetContextInfo(ContextInfo& out) override { return false; }
  std::string GetLastError() const override { return CreateFails ? "no display" : ""; }

  void Push(const WindowMessage& message) { Queue.Push(message); }

  CMessageQueue Queue;
  int DesktopWidth = 1920;
  int DesktopHeight = 1080;
  int Dpi = 96;
  bool CreateFails = false;
  bool InputFocus = false;

  bool Created = false;
  std::string Title;
  bool Fullscreen = false;
  int Width = 0;   // client size of the framed window
  int Height = 0;
  int FullscreenCalls = 0;
  int RaiseCount = 0;
  int RestoreCount = 0;
  int MinimizeCount = 0;
  int FocusCount = 0;
  int ArrowCursorCount = 0;
  int CursorShowCalls = 0;
  int CursorHideCalls = 0;
  bool CursorShown = true;
};

}  // namespace ZEP::platform
