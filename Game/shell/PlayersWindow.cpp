/*
 * Lists the player profiles and changes them through other windows. Init wires the buttons and the
 * rows by tag. Every change (a row click, a name taken in the add-player window, a confirmed
 * delete) ends in RefreshList, which redraws the rows from the players manager and applies the
 * current cursor. While no slot is used, RefreshList opens the add-player window, or, with no
 * title yet, sets AddPending so that the title's OnIntroFadeDone can call OpenPendingAdd later.
 * The window is shown on the title and leaves it once hidden.
 */
#include "shell/PlayersWindow.h"

#include "ZEP/Application.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/AddPlayerWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/SceneTitle.h"
#include "shell/WindowControls.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

namespace {

// The running application's players manager, read anew on each call.
ZEP::CPlayersManager& Players() { return ZEP::g_Application->Players; }

// The game's cursor when the current player chose it, the system arrow otherwise.
void ApplyCurrentCursor() {
  ZEP::CBasePlayer* player = Players().GetCurrentPlayer();
  // With no current player or no scenes manager the cursor is left as it is.
  if (player != nullptr && ZEP::veldra::managers::g_ScenesManager != nullptr)
    ZEP::veldra::managers::g_ScenesManager->SetCustomCursor(player->CustomCursor);
}

}  // namespace

void CPlayersWindow::Init() {
  // Emptying first lets Init run again without the layout's widgets being added a second time.
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);
  OnClick(*this, kCloseTag, [this] { Hide(); });
  OnClick(*this, kAddTag, [this] { OpenAddPlayer(false); });
  OnClick(*this, kRenameTag, [this] { OpenAddPlayer(true); });
  OnClick(*this, kDeleteTag, [this] { AskDelete(); });
  // Row tags count up from kFirstRowTag: slot 0 is row 400 and slot 3 is row 403. A slot whose row
  // the layout lacks is skipped here and in RefreshList.
  for (int slot = 0; slot < Players().SlotCount; ++slot) {
    CBaseWidget* row = GetChildByTag(kFirstRowTag + slot);
    if (row == nullptr) continue;
    // Lets the row take the pointer events that OnRowEvent turns into a choice of player.
    row->SetCatchTouch(true);
    row->SetEventCallback([this](CBaseWidget* sender, CBaseWidget_EventType type, CBaseWidget_EventData) {
      return OnRowEvent(sender, type);
    });
  }
  RefreshList();
}

void CPlayersWindow::RefreshList() {
  ZEP::CPlayersManager& players = Players();
  for (int slot = 0; slot < players.SlotCount; ++slot) {
    CBaseWidget* row = GetChildByTag(kFirstRowTag + slot);
    if (row == nullptr) continue;
    const ZEP::CBasePlayer* player = players.GetPlayer(slot);
    // A slot counts as used only when it holds a player that was created; unused rows are hidden,
    // and OnRowEvent then ignores them.
    const bool used = player != nullptr && player->Created;
    row->SetVisible(used);
    if (!used) continue;
    row->SetOpacity(slot == players.CurrentIndex ? kCurrentRowAlpha : kOtherRowAlpha);
    if (auto* name = dynamic_cast<CTextWidget*>(row->GetChildByTag(kRowNameTag, false))) name->SetText(player->GetName());
  }
  const int inUse = players.GetPlayersInUse();
  // Add is disabled once every slot is taken, e.g. with SlotCount 4 and 4 players in use.
  if (auto* add = dynamic_cast<CButtonWidget*>(GetChildByTag(kAddTag))) add->SetDisabled(inUse >= players.SlotCount);
  if (CSceneTitle* title = CSceneTitle::GetInstance()) title->ShowPlayerName();
  ApplyCurrentCursor();

  // With no player the window cannot be left: the close button is disabled and Esc no longer
  // closes it until a player is added and this runs again.
  auto* close = dynamic_cast<CButtonWidget*>(GetChildByTag(kCloseTag));
  if (close != nullptr) close->SetDisabled(inUse == 0);
  SetCloseByEsc(inUse > 0);
  if (inUse > 0) return;
  // A player must be made before the game goes on. Before the title exists (the preloader makes
  // this window) there is nothing to show the question on: it waits for the title.
  if (CSceneTitle::GetInstance() == nullptr) {
    AddPending = true;
    return;
  }
  OpenAddPlayer(false);
}

void CPlayersWindow::OpenPendingAdd() {
  // The flag is cleared before RefreshList, which sets it again only while there is still no
  // title. With a title and still no player it opens the add-player window; if a player was made
  // meanwhile, it opens nothing.
  if (!AddPending) return;
  AddPending = false;
  RefreshList();
}

ReturnCodes CPlayersWindow::OnRowEvent(CBaseWidget* row, CBaseWidget_EventType type) {
  // Only a release inside a visible row picks a player, since hidden rows belong to unused slots.
  if (type != CBaseWidget_EventType_MouseUpInside || row == nullptr || !row->IsVisible()) return ReturnCodes_Ok;
  ZEP::CPlayersManager& players = Players();
  // The slot comes from the tag, so row 402 makes slot 2 current; the choice is saved and the
  // cursor follows before the list is redrawn.
  players.CurrentIndex = row->GetTag() - kFirstRowTag;
  players.SaveConfig();
  ApplyCurrentCursor();
  RefreshList();
  return ReturnCodes_Ok;
}

void CPlayersWindow::OpenAddPlayer(bool edit) {
  CSceneTitle* title = CSceneTitle::GetInstance();
  CAddPlayerWindow* window = GetAddPlayerWindow();
  // A window with nowhere to be shown would play its sound and stay invisible.
  if (title == nullptr || window == nullptr) return;
  title->AddChild(window);
  // The callback is set on each opening, so this list is redrawn after the add or rename window
  // reports a name.
  window->SetCallback([this] { RefreshList(); });
  if (edit) {
    window->ShowEdit();
  } else {
    window->ShowAdd();
  }
}

void CPlayersWindow::AskDelete() {
  CSceneTitle* title = CSceneTitle::GetInstance();
  CConfirmWindow* dialog = GetConfirmWindow();
  if (title == nullptr || dialog == nullptr) return;
  title->AddChild(dialog);
  dialog->Setup(
      ConfirmWindowMode_YesNo,
      [this] {
        ZEP::CPlayersManager& players = Players();
        // The default player (no slot current) has nothing to remove.
        const ZEP::CBasePlayer* current = players.GetPlayer(players.CurrentIndex);
        // Removes only a created player in the current slot. The RefreshList that follows asks for
        // a new player when that was the last one.
        if (current != nullptr && current->Created) players.RemovePlayer(players.CurrentIndex);
        RefreshList();
      },
      nullptr);
  dialog->SetLocalizedTexts("dialog_delete_player_title", "dialog_delete_player_text");
  dialog->Show();
}

void CPlayersWindow::OnHide() {
  // The chosen player's settings; its window mode only when the window is not in it already.
  Players().ApplyCurrentPlayerSettings(ZEP::CPlayersManager::WindowModeApply::WhenDifferent);
}

// After the hide the window has no parent, so the next opener can add it to its own scene.
void CPlayersWindow::OnHidden() { DetachFromParent(); }

CPlayersWindow* CreatePlayersWindow() { return CreateWidget<CPlayersWindow>(); }

CPlayersWindow* GetPlayersWindow() { return GetWindowSlot(CreatePlayersWindow); }
