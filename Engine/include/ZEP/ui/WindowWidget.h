#pragma once
// The base of every dialog and popup: a widget that is created hidden, appears with a fade and a
// growth and vanishes with a fade and a swell, plays a sound on each, darkens the screen behind it,
// can block all input and updates below it (modal), and closes on Esc.
//
// Life cycle: hidden (after Init: disabled, alpha 0) -> Show -> opening -> shown (OnShown) -> Hide
// -> closing (disabled at once) -> hidden (OnHidden). Derived windows fill their content in OnShow
// and usually detach themselves in OnHidden. Showing a window again while it closes starts a
// second animation; both run.
//
// Layout attributes of the window's root node: "is_modal" (absent: not modal), "is_darker"
// (default on) and "esc" (default on).
#include <string>

#include <pugixml.hpp>

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {
class CBaseAction;
}

namespace ZEP::veldra::ui {

class CWindowWidget : public CBaseWidget {
 public:
  // Length of the open and the close animation, seconds.
  static constexpr float kAnimationSeconds = 0.2f;
  // Scale the window grows from when it opens, and swells to when it closes.
  static constexpr float kOpenStartScale = 0.4f;
  static constexpr float kCloseEndScale = 1.3f;
  // Virtual key that closes a window.
  static constexpr int kEscapeKey = 27;

  CWindowWidget() = default;

  // Catches keys and touch, updatable, disabled, alpha 0 (children re-coloured), not shown, and
  // the defaults: not modal, darker, closed by Esc, sounds "open_window" and "close_window".
  void Init() override;
  void ReadXmlAttributes(pugi::xml_node node) override;

  // The walk over the children first; a modal window then consumes the event.
  ReturnCodes OnMouseMove(const Vector& position) override;
  ReturnCodes OnMouseDown(const Vector& position, int button) override;
  ReturnCodes OnMouseUp(const Vector& position, int button) override;
  ReturnCodes OnKeyDown(int key) override;
  // As the others, and Esc released closes the window when close-by-Esc is on and no child
  // consumed the key.
  ReturnCodes OnKeyUp(int key) override;
  // The children (the animations among them) always run; a modal window that is shown then
  // returns Handled, which freezes the siblings below it for the frame.
  ReturnCodes Update(float seconds) override;
  // The darkened backdrop over the whole screen, at half the window's displayed alpha, while the
  // window is shown and darker is on.
  ReturnCodes Draw() override;

  // Shown, enabled, OnShow, the open animation, then the open sound.
  void Show();
  // Not shown, disabled, OnHide, the close animation, then the close sound.
  void Hide();

  // Hooks for derived windows; the base does nothing.
  virtual void OnShow();
  virtual void OnShown();
  virtual void OnHide();
  virtual void OnHidden();

  // Alpha 0 and scale 0.4 at once, then a fade in and a growth to 1 together, then OnShown.
  // Windows that appear at once override it and call OnShown themselves.
  virtual void PlayOpenAnimation();
  // From the current alpha and scale: a fade out and a growth to 1.3 together, then OnHidden.
  virtual void PlayCloseAnimation();

  virtual bool IsDarker() const { return Darker; }
  virtual void SetDarker(bool value) {
    if (value != Darker && Shown) MarkFrameChanged();
    Darker = value;
  }
  virtual bool IsCloseByEsc() const { return CloseByEsc; }
  virtual void SetCloseByEsc(bool value) { CloseByEsc = value; }
  virtual std::string GetOpenSound() const { return OpenSound; }
  virtual void SetOpenSound(const std::string& name) { OpenSound = name; }
  virtual std::string GetCloseSound() const { return CloseSound; }
  virtual void SetCloseSound(const std::string& name) { CloseSound = name; }

  bool IsModal() const { return Modal; }
  void SetModal(bool value) { Modal = value; }
  bool IsShown() const { return Shown; }

 protected:
  // A modal window consumes whatever its children left.
  ReturnCodes BlockIfModal(ReturnCodes result) const;
  // Adds an animation queue that runs the two tweens and then the hook, and that destroys
  // itself once the hook has run, so that a window opened and closed all session long does not
  // collect idle queues among its children.
  void RunAnimation(helpers::CBaseAction* fade, helpers::CBaseAction* scale,
                    void (CWindowWidget::*hook)());

  bool Modal = false;
  bool Shown = false;
  bool Darker = true;
  bool CloseByEsc = true;
  std::string OpenSound = "open_window";
  std::string CloseSound = "close_window";
};

}  // namespace ZEP::veldra::ui
