#pragma once
// The credits: a column of texts and pictures (the content, tag 300) that scrolls upwards at a
// fixed speed, 768 design units every 15 seconds, and starts again from below the screen once it
// has passed. The window opens at once, without an animation, covers the screen while it is fully
// opaque (nothing drawn after it shows), and closes with its button (400) or Esc. After its close
// animation it saves the player, leaves its parent and runs the callback given last, once.
//
// Layout "xml/screens/common/credits.xml": the content 300 anchored at the top of the screen, its
// lines placed below its origin (y > 0); the close button 400; the backdrop 200 and the shade 201,
// which follow the screen size as the window does.
//
// Callers: GetCreditsWindow(); AddChild it to the current scene; SetCallback (optional); Show().
#include <functional>

#include "ZEP/ui/WindowWidget.h"

namespace ZEP::veldra::helpers {
class CActionQueue;
}

class CCreditsWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kLayoutFile = "xml/screens/common/credits.xml";
  static constexpr int kContentTag = 300;
  static constexpr int kCloseTag = 400;
  static constexpr int kBackdropTag = 200;
  static constexpr int kShadeTag = 201;
  // The column moves by this many design units ...
  static constexpr float kScrollUnits = 768.0f;
  // ... in this many seconds, and starts this far below the top of the screen.
  static constexpr float kScrollSeconds = 15.0f;

  // Repeatable: the children are made again from the layout; no callback, no scroll.
  void Init() override;
  // Opaque and full size at once, then OnShown.
  void PlayOpenAnimation() override;
  // The scroll starts again from below the screen (a running one is dropped). A content without
  // a line below its origin stays where the layout put it.
  void OnShow() override;
  // Saves the player, leaves the parent, then runs the callback once.
  void OnHidden() override;
  // Stops the render walk while the window is fully opaque.
  ZEP::veldra::ui::ReturnCodes Render() override;
  // A restored device: the window, the backdrop and the shade take the screen size. The change is
  // not passed to the other children.
  void OnRenderChange(ZEP::RenderChangeType type) override;

  // Replaces the callback run after the window has closed; an empty one clears it.
  void SetCallback(Callback callback) { OnClose = std::move(callback); }

  ZEP::veldra::ui::CBaseWidget* GetContent() const { return Content; }
  ZEP::veldra::helpers::CActionQueue* GetScrollQueue() const { return ScrollQueue; }
  // The length of the last scroll started, in design units and seconds (0 when none runs).
  float GetScrollDistance() const { return ScrollDistance; }
  float GetScrollDuration() const { return ScrollDuration; }

 private:
  ZEP::veldra::ui::CBaseWidget* Content = nullptr;
  ZEP::veldra::helpers::CActionQueue* ScrollQueue = nullptr;
  Callback OnClose;
  float ScrollDistance = 0.0f;
  float ScrollDuration = 0.0f;
};

// The credits' widget factory: built, initialised and registered; null when it cannot be made.
CCreditsWindow* CreateCreditsWindow();
// The game's one credits window, made on first use (and made again should it have been deleted).
CCreditsWindow* GetCreditsWindow();
