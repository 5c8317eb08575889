/*
 * Shows one trophy at a time as a popup window. The presenter puts the shared trophy window,
 * filled with the trophy's texts, on the root, or on the current scene when there is no root. The
 * popup's OnHidden detaches it and asks the current player for the next trophy. IsShowing counts
 * the popup as showing while it has a parent, so it turns false once the popup has been hidden.
 */
#include "shell/TrophyWindow.h"

#include "ZEP/Application.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;
using ZEP::g_Application;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

// Where the popup goes: the root, so that it outlives a scene switch; the current scene when there
// is no root.
CBaseWidget* PopupHost() {
  // Without a scenes manager there is no host, and Present shows nothing.
  if (g_ScenesManager == nullptr) return nullptr;
  if (CBaseWidget* root = g_ScenesManager->GetRoot()) return root;
  return g_ScenesManager->GetCurrentScene();
}

class CTrophyPopupPresenter : public ITrophyPresenter {
 public:
  bool IsShowing() override {
    const CTrophyWindow* popup = CWindowSlot<CTrophyWindow>::Find();
    // A popup that was never made, or one that has left its parent, is not showing.
    return popup != nullptr && popup->GetParent() != nullptr;
  }

  void Present(const Trophy& trophy) override {
    // Without a widget tree there is no screen to show it on.
    CBaseWidget* host = PopupHost();
    CTrophyWindow* popup = host != nullptr ? GetTrophyWindow() : nullptr;
    // No host or no window: the trophy is dropped without a popup.
    if (popup == nullptr) return;
    popup->ShowTrophy(trophy.id);
    host->AddChild(popup);
    popup->BringToFront();
    popup->SetLayer(CTrophyWindow::kPopupLayer);
    popup->Show();
  }
};

}  // namespace

void CTrophyWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);
  TitleLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kTitleTag));
  DescriptionLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kDescriptionTag));
  OnClick(*this, kCloseTag, [this] { Hide(); });
  SetOpenSound("trophy");
}

void CTrophyWindow::ShowTrophy(const std::string& id) {
  TrophyId = id;
  if (TitleLabel) TitleLabel->SetText(g_Application->Localization.GetText(id + "_title"));
  if (DescriptionLabel) DescriptionLabel->SetText(g_Application->Localization.GetText(id + "_description"));
}

void CTrophyWindow::OnHidden() {
  // Detached first, so IsShowing already reports false when the player is asked for the next
  // trophy.
  DetachFromParent();
  if (CMahjongPlayer* player = CurrentGamePlayer()) player->ShowNextTrophy();
}

CTrophyWindow* CreateTrophyWindow() { return CreateWidget<CTrophyWindow>(); }

CTrophyWindow* GetTrophyWindow() { return GetWindowSlot(CreateTrophyWindow); }

ITrophyPresenter& GetTrophyPopupPresenter() {
  // One presenter for the whole program, made on the first call.
  static CTrophyPopupPresenter presenter;
  return presenter;
}
