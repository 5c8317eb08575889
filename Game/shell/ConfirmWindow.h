#pragma once
// The one modal message and question dialog of the game, laid out by
// "xml/screens/common/dialog.xml": a title (label 400), a message (label 401), and either an OK
// button (100, with its optional panel 300) or a yes and a no button (101 and 102, panels 301
// and 302).
//
// Every caller follows the same protocol:
//   1. GetConfirmWindow();
//   2. AddChild it to the current scene (or to the window it is asked from);
//   3. Setup(mode, yes, no);
//   4. SetLocalizedTexts(title key, text key), or SetTexts(title, text);
//   5. Show().
// A button click or Esc closes it. When the close animation has ended, the dialog forgets its
// result and both callbacks, detaches itself from its parent, and only then runs the callback of
// the answer: yes for OK or yes, no for no or Esc. A callback may therefore open the dialog again
// with callbacks of its own, which stay.
#include <functional>
#include <string>

#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WindowWidget.h"

enum ConfirmWindowMode {
  ConfirmWindowMode_Ok = 0,     // one OK button
  ConfirmWindowMode_YesNo = 1,  // a yes and a no button
};

class CConfirmWindow : public ZEP::veldra::ui::CWindowWidget {
 public:
  using Callback = std::function<void()>;

  static constexpr const char* kLayoutPath = "xml/screens/common/dialog.xml";
  // Tags of the layout's controls.
  static constexpr int kOkButton = 100;
  static constexpr int kYesButton = 101;
  static constexpr int kNoButton = 102;
  static constexpr int kOkPanel = 300;
  static constexpr int kYesPanel = 301;
  static constexpr int kNoPanel = 302;
  static constexpr int kTitleLabel = 400;
  static constexpr int kTextLabel = 401;
  // The result while no button has closed the dialog (also after Esc).
  static constexpr int kNoResult = -1;

  CConfirmWindow() = default;

  // Empties the window, initialises it as a window, marks it persistent (a scene that goes only
  // detaches it), reads the layout, and gives the three buttons their click handling. Missing
  // buttons or labels are reported.
  void Init() override;

  // Prepares the dialog before it is shown: no result, every button hidden and disabled, every
  // panel hidden, then the buttons and panels of the mode shown and enabled (mode 0: OK; mode 1:
  // yes and no; any other mode: none, so only Esc closes it). The callbacks replace the stored
  // ones; an empty one clears its slot.
  void Setup(int mode, const Callback& yes, const Callback& no);
  // The title and the message from two localization keys.
  void SetLocalizedTexts(const std::string& titleKey, const std::string& textKey);
  // The title and the message as given.
  void SetTexts(const std::wstring& title, const std::wstring& text);

  // The end of the close animation: result and callbacks reset, detached, then the answer's
  // callback (see the top of this file).
  void OnHidden() override;

  int GetResult() const { return Result; }
  int GetMode() const { return Mode; }
  ZEP::veldra::ui::CButtonWidget* GetButton(int tag);
  ZEP::veldra::ui::CTextWidget* GetLabel(int tag);

 private:
  // A click on one of the three buttons: the result is its tag, and the dialog closes.
  void OnButton(ZEP::veldra::ui::CBaseWidget* sender, ZEP::veldra::ui::CButtonWidget_EventType type);
  // Shows or hides a panel, when the layout has one of that tag.
  void ShowPanel(int tag, bool visible);

  int Result = kNoResult;
  int Mode = ConfirmWindowMode_Ok;
  Callback Yes;
  Callback No;
};

// The widget factory of the dialog: built, initialised and registered; null when it cannot be made.
CConfirmWindow* CreateConfirmWindow();
// The game's one dialog, made on first use (and made again should it ever have been deleted).
CConfirmWindow* GetConfirmWindow();
