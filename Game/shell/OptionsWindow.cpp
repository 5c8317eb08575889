/*
 * Runs the options window. Init loads the layout and connects the sliders, checkboxes, close,
 * credits and tile-set buttons to handlers. OnShow fills the controls from the current player, and
 * the handlers pass each change on to the player, the sound manager, the scenes manager or the
 * application. FollowWindowMode keeps the full-screen box and the player's flag on the
 * application's actual mode on show, after a device restore, after a toggle and on hide. Hiding
 * saves the current player and takes the window off its parent.
 */
#include "shell/OptionsWindow.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/ConfirmWindow.h"
#include "shell/CreditsWindow.h"
#include "shell/MahjongPlayer.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;
using ZEP::g_Application;

namespace {

constexpr float kFullOpacity = 255.0f;

ZEP::CBasePlayer* CurrentPlayer() { return g_Application != nullptr ? g_Application->Players.GetCurrentPlayer() : nullptr; }

}  // namespace

void COptionsWindow::Init() {
  // Clearing the children first lets a repeated Init rebuild the layout without duplicating
  // controls.
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);

  OnClick(*this, kCloseTag, [this] { Hide(); });
  OnClick(*this, kCreditsTag, [this] { OpenCredits(); });
  // A control that is missing or of another type gives null, and every later use checks for it.
  Music = dynamic_cast<CSliderWidget*>(GetChildByTag(kMusicTag));
  Sound = dynamic_cast<CSliderWidget*>(GetChildByTag(kSoundTag));
  Cursor = dynamic_cast<CCheckboxWidget*>(GetChildByTag(kCursorTag));
  Fullscreen = dynamic_cast<CCheckboxWidget*>(GetChildByTag(kFullscreenTag));
  if (Music) Music->SetCallback([this](CSliderWidget*, CSliderWidget_EventType type, float value) { OnMusic(type, value); });
  if (Sound) Sound->SetCallback([this](CSliderWidget*, CSliderWidget_EventType type, float value) { OnSound(type, value); });
  if (Cursor) Cursor->SetCallback([this](CBaseWidget*, CCheckboxWidget_EventType type) { OnCursor(type); });
  if (Fullscreen) Fullscreen->SetCallback([this](CBaseWidget*, CCheckboxWidget_EventType type) { OnFullscreen(type); });

  // Each child of the tile-set container is a button whose tag is compared with the player's set
  // number.
  TileSetButtons.clear();
  if (CBaseWidget* sets = GetChildByTag(kTileSetsTag)) {
    for (CBaseWidget* button : sets->GetChildren()) {
      button->SetCatchTouch(true);
      button->SetEventCallback([this](CBaseWidget* sender, CBaseWidget_EventType type, CBaseWidget_EventData) {
        return OnTileSetEvent(sender, type);
      });
      TileSetButtons.push_back(button);
    }
  }
  // Missing controls are only reported here; the window works without them.
  for (int tag : {kMusicTag, kSoundTag, kCursorTag, kFullscreenTag, kTileSetsTag})
    if (GetChildByTag(tag) == nullptr) ZEP::PrintError("The options layout %s has no control %d", kLayoutFile, tag);
}

void COptionsWindow::OnShow() {
  if (const ZEP::CBasePlayer* player = CurrentPlayer()) {
    // Profiles keep volumes from 0 to 100 while the sliders use 0 to 1, so 50 shows as 0.5.
    if (Music) Music->SetPercent(false, player->MusicVolume / 100.0f);
    if (Sound) Sound->SetPercent(false, player->SoundVolume / 100.0f);
    if (Cursor) Cursor->SetChecked(player->CustomCursor);
  }
  FollowWindowMode();
  RefreshTileSets();
}

void COptionsWindow::OnRenderChange(ZEP::RenderChangeType type) {
  CWindowWidget::OnRenderChange(type);
  // Every mode switch resets the device, whoever asked for it (Alt+Enter, the title bar).
  if (type == ZEP::RenderChangeType_Restored) FollowWindowMode();
}

void COptionsWindow::FollowWindowMode() {
  if (g_Application == nullptr) return;
  const bool on = g_Application->Fullscreen;
  if (Fullscreen) Fullscreen->SetChecked(on);
  if (ZEP::CBasePlayer* player = CurrentPlayer()) player->Fullscreen = on;
}

void COptionsWindow::OnMusic(CSliderWidget_EventType type, float value) {
  ZEP::CBasePlayer* player = CurrentPlayer();
  // Music follows every change while the slider is dragged. Sound below changes only on release,
  // and then plays a click at the new volume.
  if (type != CSliderWidget_EventType_Changed || player == nullptr) return;
  player->MusicVolume = value * 100.0f;
  g_Application->SoundManager.SetGroupVolume(value, "music");
}

void COptionsWindow::OnSound(CSliderWidget_EventType type, float value) {
  ZEP::CBasePlayer* player = CurrentPlayer();
  if (type != CSliderWidget_EventType_Released || player == nullptr) return;
  player->SoundVolume = value * 100.0f;
  g_Application->SoundManager.SetSoundVolume(value);
  g_Application->SoundManager.Play("button_click");
}

void COptionsWindow::OnCursor(CCheckboxWidget_EventType type) {
  const bool on = type == CCheckboxWidget_EventType_Checked;
  // With a scenes manager the cursor is set through it; without one, only the player's flag
  // changes.
  if (ZEP::veldra::managers::g_ScenesManager != nullptr) {
    ZEP::veldra::managers::g_ScenesManager->SetCustomCursor(on);
  } else if (ZEP::CBasePlayer* player = CurrentPlayer()) {
    player->CustomCursor = on;
  }
}

void COptionsWindow::OnFullscreen(CCheckboxWidget_EventType type) {
  if (g_Application == nullptr) return;
  const bool on = type == CCheckboxWidget_EventType_Checked;
  // Switching to full screen is always tried. A window is tried only when the operating system
  // reports that it can run windowed.
  if (on || (g_Application->OperatingSystem && g_Application->OperatingSystem->CanRunWindowed())) {
    g_Application->SetFullscreen(on);
    FollowWindowMode();
    return;
  }
  // No window fits this desktop: the box shows full screen again, and the dialog says why.
  FollowWindowMode();
  CConfirmWindow* dialog = GetConfirmWindow();
  if (dialog == nullptr) return;
  AddChild(dialog);
  dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
  dialog->SetLocalizedTexts("dialog_low_resolution_title", "dialog_low_resolution_text");
  dialog->Show();
}

ReturnCodes COptionsWindow::OnTileSetEvent(CBaseWidget* button, CBaseWidget_EventType type) {
  CMahjongPlayer* player = CurrentGamePlayer();
  switch (type) {
    case CBaseWidget_EventType_MouseOver:
      button->SetOpacity(kFullOpacity);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseOut:
      // Moving off a button dims it unless it is the player's current set.
      if (player == nullptr || button->GetTag() != player->GetCurrentSet()) button->SetOpacity(kOtherSetOpacity);
      return ReturnCodes_Handled;
    case CBaseWidget_EventType_MouseUpInside:
      if (player != nullptr) {
        // SetCurrentSet also drops any stored unknown set, and the choice is saved at once.
        player->SetCurrentSet(button->GetTag());
        g_Application->Players.SaveCurrentPlayer();
      }
      RefreshTileSets();
      g_Application->SoundManager.Play("tile_select");
      return ReturnCodes_Handled;
    default:
      // Other events are returned as not handled.
      return ReturnCodes_Ok;
  }
}

void COptionsWindow::RefreshTileSets() {
  const CMahjongPlayer* player = CurrentGamePlayer();
  // With no player, current is 0, so every button dims except one tagged 0.
  const int current = player ? player->GetCurrentSet() : 0;
  for (CBaseWidget* button : TileSetButtons)
    button->SetOpacity(button->GetTag() == current ? kFullOpacity : kOtherSetOpacity);
}

void COptionsWindow::OpenCredits() {
  CCreditsWindow* credits = GetCreditsWindow();
  if (credits == nullptr) return;
  AddChild(credits);
  credits->Show();
}

void COptionsWindow::OnHidden() {
  // The player's full-screen flag is brought up to date before it is saved.
  FollowWindowMode();
  if (g_Application != nullptr) g_Application->Players.SaveCurrentPlayer();
  DetachFromParent();
}

COptionsWindow* CreateOptionsWindow() { return CreateWidget<COptionsWindow>(); }

COptionsWindow* GetOptionsWindow() { return GetWindowSlot(CreateOptionsWindow); }
