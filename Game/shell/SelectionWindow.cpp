/*
 * Implements what the selection windows share. LoadSelectionLayout turns the numbered hit areas
 * into items whose pointer events go to OnItemEvent, and ShowItem switches an item between its
 * open and locked looks. The instant flags let PlayOpenAnimation, PlayCloseAnimation and SwapTo
 * set the final state at once instead of animating.
 */
#include "shell/SelectionWindow.h"

#include "ZEP/Application.h"
#include "ZEP/Render.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra::ui;

void CSelectionWindow::LoadSelectionLayout(const char* path) {
  LoadFromXmlFile(path);
  // Both flags start cleared after every load.
  InstantOpen = false;
  InstantClose = false;
  OnClick(*this, kCloseTag, [this] { OnClose(); });
  Pages.Collect(*this);
  Items.clear();
  // Items end at the first missing hit area tag: hit areas 110, 111 and 113 give two items.
  for (int k = 0;; ++k) {
    CBaseWidget* hit = GetChildByTag(kFirstHitAreaTag + k);
    if (hit == nullptr) break;
    hit->SetOpacity(kHitAreaOpacity);
    hit->SetCatchTouch(true);
    // k is captured by value, so each callback reports its own item.
    hit->SetEventCallback([this, k](CBaseWidget*, CBaseWidget_EventType type, CBaseWidget_EventData) {
      return OnItemEvent(k, type);
    });
    Items.push_back(Item{hit, GetChildByTag(kFirstOpenLookTag + k), GetChildByTag(kFirstLockedLookTag + k)});
  }
}

ReturnCodes CSelectionWindow::OnItemEvent(int index, CBaseWidget_EventType type) {
  // An index outside the current items passes the event on untouched.
  if (index < 0 || index >= static_cast<int>(Items.size())) return ReturnCodes_Ok;
  CBaseWidget* hit = Items[index].HitArea;
  switch (type) {
    case CBaseWidget_EventType_MouseOver:
      hit->SetBlendMode(ZEP::BlendMode_Add);
      hit->SetVisible(true);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseOut:
      hit->SetBlendMode(ZEP::BlendMode_Normal);
      hit->SetVisible(false);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseUpInside:
      OnItemClick(index);
      return ReturnCodes_Handled;
    default:
      return ReturnCodes_Ok;
  }
}

void CSelectionWindow::ShowItem(const Item& item, bool open) {
  // A locked item's hit area stops taking the pointer, so it neither lights up nor clicks.
  item.HitArea->SetCatchTouch(open);
  SetShown(item.OpenLook, open);
  SetShown(item.LockedLook, !open);
}

void CSelectionWindow::ShowEverythingOpen() {
  for (const Item& item : Items) {
    item.HitArea->SetVisible(false);
    ShowItem(item, true);
  }
}

ReturnCodes CSelectionWindow::OnKeyUp(int key) {
  const ReturnCodes result = CWindowWidget::OnKeyUp(key);
  bool cheats = false;
  // "cheats" is read on every key release and counts as off without an application or the setting.
  if (ZEP::g_Application != nullptr) ZEP::g_Application->Config.GetBool("cheats", &cheats);
  if (cheats && key == kOpenAllKey) ShowEverythingOpen();
  // The base's result is returned whether or not S opened everything.
  return result;
}

void CSelectionWindow::PlayOpenAnimation() {
  if (!InstantOpen) {
    CWindowWidget::PlayOpenAnimation();
    return;
  }
  SetOpacity(255.0f);
  SetScaleOne(1.0f);
  OnShown();
}

void CSelectionWindow::PlayCloseAnimation() {
  if (!InstantClose) {
    CWindowWidget::PlayCloseAnimation();
    return;
  }
  SetOpacity(0.0f);
  SetScaleOne(0.0f);
  OnHidden();
}

void CSelectionWindow::SwapTo(CSelectionWindow& other) {
  CBaseWidget* parent = GetParent();
  // When this window has no parent, the other window is not moved.
  if (parent != nullptr && other.GetParent() != parent) parent->AddChild(&other);
  other.BringToFront();
  other.Show();
  // The other window is shown before this one hides.
  Hide();
}
