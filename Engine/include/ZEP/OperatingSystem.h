#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ZEP/Vector.h"

namespace ZEP {

// The program's single top-level window and its message loop.
class IOperatingSystem {
 public:
  virtual ~IOperatingSystem() = default;
  // Creates and places the window; false when it cannot be created.
  virtual bool CreateMainWindow() = 0;
  // Turns of the frame loop until the application is stopped.
  virtual void RunMessageLoop() = 0;
  virtual void SetWindowTitle(const std::wstring& title) = 0;
  // Switches between the framed window and the borderless desktop-sized one.
  virtual void SetFullscreen(bool on) = 0;
  // Returns true and does nothing else.
  virtual bool AlwaysTrue(int a, int b, int c) = 0;
  // True when ChooseWindowSize finds a size.
  virtual bool CanRunWindowed() = 0;
  // True while the main window has the input focus; safe to call from any thread.
  virtual bool IsForeground() = 0;
  // The first windowed size that fits on the desktop; false when none fits.
  virtual bool ChooseWindowSize(Vector& outSize) = 0;
  // A client size fits when width + 50 and height + 50 are below the desktop in 96-dpi units;
  // -1, -1 stands for the windowed size.
  virtual bool DoesSizeFit(int width, int height) = 0;
  // Hides the system pointer for a player who uses the game's own cursor, or shows the arrow;
  // applied at once, not at the next pointer move.
  virtual void ApplyCursorChoice(bool customCursor) = 0;
};

namespace platform {
class IWindow;
struct WindowMessage;
}  // namespace platform

// The main window of the SDL layer, the message loop and the window procedure that turns the
// window's messages into the application's hooks.
class COperatingSystem : public IOperatingSystem {
 public:
  // A click on the window that arrives this soon after the window got the focus is the click that
  // activated it, and is dropped (its release is not).
  static constexpr double kActivatingClickMs = 100.0;

  COperatingSystem();  // the SDL window
  explicit COperatingSystem(std::unique_ptr<platform::IWindow> window);
  ~COperatingSystem() override;

  bool CreateMainWindow() override;
  void RunMessageLoop() override;
  void SetWindowTitle(const std::wstring& title) override;
  void SetFullscreen(bool on) override;
  bool AlwaysTrue(int /*a*/, int /*b*/, int /*c*/) override { return true; }
  bool CanRunWindowed() override;
  bool IsForeground() override { return Foreground.load(); }
  bool ChooseWindowSize(Vector& outSize) override;
  bool DoesSizeFit(int width, int height) override;
  void ApplyCursorChoice(bool customCursor) override;

  // One turn of the loop: the activation request, at most one message, then update and render
  // (or a 100 ms rest while inactive, after drawing the frame once when the window's picture was
  // exposed or resized since the last turn).
  void RunTurn();
  // The window procedure: handles one message.
  void HandleMessage(const platform::WindowMessage& message);
  // Restores, raises and focuses the window when a second start of the game asked for it.
  void HandleActivationRequest();
  // Makes the system pointer the standard arrow and shows it.
  void RestoreArrowCursor();
  // Call the focus hook with FocusChangeType_Lost / FocusChangeType_Gained when it is set.
  void NotifyFocusLost();
  void NotifyFocusGained();

  platform::IWindow* GetWindow() const { return Window.get(); }
  // Replaces the loop's sleeping (milliseconds); tests record instead of waiting.
  void SetSleepFunction(std::function<void(int)> sleep) { Sleep = std::move(sleep); }

 private:
  // Whether the current player uses the game's own cursor.
  static bool IsCustomCursorChosen();
  // Hides the system pointer while the current player uses the game's own cursor.
  void UpdateCursor();
  // After a change of the viewport or of the window's place (a mode switch, a size the window
  // manager gave): the pointer in design units again, from where the window system says it is
  // now, else from its last position in window pixels.
  void ConvertPointerForViewport();

  std::unique_ptr<platform::IWindow> Window;
  std::function<void(int)> Sleep;
  std::atomic<bool> Foreground{false};
  bool AwaitingActivatingClick = false;
  double FocusGainedTime = 0.0;
  bool SystemCursorShown = true;
  // An expose or a size change came since the last turn: the window's picture must be drawn again.
  bool PictureLost = false;
};

// The working-set size of this process in bytes, for the statistics overlay; 0 when unknown.
unsigned long long GetProcessWorkingSetBytes();

}  // namespace ZEP
