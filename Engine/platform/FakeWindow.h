#pragma once
#include <string>
#include <vector>

#include "platform/MessageQueue.h"
#include "platform/Window.h"

namespace ZEP::platform {

// A window without a display for tests: messages are pushed into its queue, the desktop size and
// dpi are set by hand, and every call is recorded in plain counters and fields.
class CFakeWindow : public IWindow {
 public:
  bool Create(const std::string& title, int width, int height, bool fullscreen) override;
  void SetFullscreen(bool on, int width, int height) override;
  void Raise() override { Record("raise", RaiseCount); }
  void Restore() override { Record("restore", RestoreCount); }
  void Minimize() override { Record("minimize", MinimizeCount); }
  void Focus() override { Record("focus", FocusCount); }
  void SetTitle(const std::string& title) override { Title = title; }
  void ShowSystemCursor(bool show) override;
  void SetArrowCursor() override { ++ArrowCursorCount; }
  bool HasInputFocus() override { return InputFocus; }
  bool GetDesktopSize(int& width, int& height) override;
  int GetDisplayDpi() override { return Dpi; }
  // Width x Height, which a test changes to play a window manager that gave another size.
  bool GetClientSize(int& width, int& height) override;
  // PointerX, PointerY while PointerKnown is set; false otherwise.
  bool GetPointerPosition(int& x, int& y) override;
  bool PollMessage(WindowMessage& out) override { return Queue.Take(out); }
  bool GetContextInfo(ContextInfo& /*out*/) override { return false; }
  std::string GetLastError() const override { return CreateFails ? "no display" : ""; }

  void Push(const WindowMessage& message) { Queue.Push(message); }

  CMessageQueue Queue;
  int DesktopWidth = 1920;
  int DesktopHeight = 1080;
  int Dpi = 96;
  bool CreateFails = false;
  bool InputFocus = false;
  bool PointerKnown = false;
  int PointerX = 0;
  int PointerY = 0;

  // When set, the mode switches, raises, focus and (de)minimising are also written here as
  // "full WxH", "framed WxH", "raise", "focus", "minimize", "restore", so that a test can see
  // their order among what it writes itself (a device's calls, for one).
  std::vector<std::string>* Log = nullptr;

  bool Created = false;
  std::string Title;
  bool Fullscreen = false;
  int Width = 0;   // client size: the framed size asked for, or the desktop's in full screen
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

 private:
  void Record(const std::string& call, int& count) {
    ++count;
    if (Log) Log->push_back(call);
  }
};

}  // namespace ZEP::platform
