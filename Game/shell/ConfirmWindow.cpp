/*
 * The game's shared confirm dialog. Init builds it from its layout and wires every button to
 * OnButton. Setup picks which buttons and panels show and stores the callbacks. A click stores the
 * button's tag as the result and hides the window, and OnHidden turns that result into one
 * callback call after clearing the dialog's state. GetConfirmWindow hands out the single instance
 * through the window slot.
 */
#include "shell/ConfirmWindow.h"

#include <utility>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowSlot.h"

using ZEP::veldra::ui::CBaseWidget;
using ZEP::veldra::ui::CButtonWidget;
using ZEP::veldra::ui::CButtonWidget_EventType;
using ZEP::veldra::ui::CTextWidget;

namespace {

// The two arrays run in parallel, button then panel, for OK, yes and no.
const int kButtonTags[] = {CConfirmWindow::kOkButton, CConfirmWindow::kYesButton, CConfirmWindow::kNoButton};
const int kPanelTags[] = {CConfirmWindow::kOkPanel, CConfirmWindow::kYesPanel, CConfirmWindow::kNoPanel};

// Disabling as well as hiding keeps a hidden button from taking clicks; a missing button is
// skipped.
void ShowButton(CButtonWidget* button, bool shown) {
  if (button == nullptr) return;
  button->SetDisabled(!shown);
  button->SetVisible(shown);
}

}  // namespace

void CConfirmWindow::Init() {
  // Emptying first lets Init run again without the layout's widgets being added twice.
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutPath);
  Result = kNoResult;
  Yes = nullptr;
  for (int tag : kButtonTags) {
    CButtonWidget* button = GetButton(tag);
    if (button == nullptr) {
      ZEP::PrintError("The dialog layout %s has no button %d", kLayoutPath, tag);
      continue;
    }
    // The handler captures this, so it is only valid while this window owns the button.
    button->SetCallback([this](CBaseWidget* sender, CButtonWidget_EventType type) { OnButton(sender, type); });
  }
  for (int tag : {kTitleLabel, kTextLabel}) {
    if (GetLabel(tag) == nullptr) ZEP::PrintError("The dialog layout %s has no text %d", kLayoutPath, tag);
  }
}

CButtonWidget* CConfirmWindow::GetButton(int tag) {
  return dynamic_cast<CButtonWidget*>(GetChildByTag(tag, true));
}

CTextWidget* CConfirmWindow::GetLabel(int tag) { return dynamic_cast<CTextWidget*>(GetChildByTag(tag, true)); }

void CConfirmWindow::ShowPanel(int tag, bool visible) {
  if (CBaseWidget* panel = GetChildByTag(tag, true)) panel->SetVisible(visible);
}

void CConfirmWindow::Setup(int mode, const Callback& yes, const Callback& no) {
  Result = kNoResult;
  Mode = mode;
  // Everything is hidden first, so buttons and panels left over from a previous mode never stay
  // visible.
  for (int tag : kButtonTags) ShowButton(GetButton(tag), false);
  for (int tag : kPanelTags) ShowPanel(tag, false);
  if (mode == ConfirmWindowMode_Ok) {
    ShowButton(GetButton(kOkButton), true);
    ShowPanel(kOkPanel, true);
  } else if (mode == ConfirmWindowMode_YesNo) {
    ShowButton(GetButton(kYesButton), true);
    ShowButton(GetButton(kNoButton), true);
    ShowPanel(kYesPanel, true);
    ShowPanel(kNoPanel, true);
  }
  Yes = yes;
  No = no;
}

void CConfirmWindow::SetLocalizedTexts(const std::string& titleKey, const std::string& textKey) {
  // Without an application the texts are left as they were.
  if (ZEP::g_Application == nullptr) return;
  ZEP::CLocalization& localization = ZEP::g_Application->Localization;
  SetTexts(localization.GetText(titleKey), localization.GetText(textKey));
}

void CConfirmWindow::SetTexts(const std::wstring& title, const std::wstring& text) {
  if (CTextWidget* label = GetLabel(kTitleLabel)) label->SetText(title);
  if (CTextWidget* label = GetLabel(kTextLabel)) label->SetText(text);
}

void CConfirmWindow::OnButton(CBaseWidget* sender, CButtonWidget_EventType type) {
  // Only clicks count. The result is the clicked widget's tag, for example 101 for yes.
  if (type != ZEP::veldra::ui::CButtonWidget_EventType_Click || sender == nullptr) return;
  Result = sender->GetTag();
  Hide();
}

void CConfirmWindow::OnHidden() {
  // Everything of this answer is taken out and the dialog is detached before a callback runs,
  // so that a callback that sets the dialog up and shows it again keeps what it set.
  const int result = Result;
  Callback yes = std::move(Yes);
  Callback no = std::move(No);
  Yes = nullptr;
  No = nullptr;
  Result = kNoResult;
  DetachFromParent();

  // Result 100 or 101 runs yes; 102 or kNoResult, which is what Esc leaves, runs no; any other
  // value runs neither.
  if (result == kOkButton || result == kYesButton) {
    if (yes) yes();
  } else if (result == kNoButton || result == kNoResult) {
    if (no) no();
  }
}

CConfirmWindow* CreateConfirmWindow() { return ZEP::veldra::ui::CreateWidget<CConfirmWindow>(); }

CConfirmWindow* GetConfirmWindow() { return GetWindowSlot(CreateConfirmWindow); }
