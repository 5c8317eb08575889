/*
 * Asks for a player name, either to add a player or to rename the current one. ShowAdd or ShowEdit
 * set the mode and the title, and the OK button leads to Accept, which trims and checks the name
 * and then adds or renames through the players manager. A refusal opens a confirm dialog over the
 * window and leaves the window open. A hidden window detaches from its parent, and
 * GetAddPlayerWindow fetches it again through its slot.
 */
#include "shell/AddPlayerWindow.h"

#include <string>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/ConfirmWindow.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;

namespace {

// The name without the blanks at its ends: a space typed before or after it is no part of it.
std::wstring TrimBlanks(const std::wstring& name) {
  const wchar_t* const blanks = L" \t";
  const size_t first = name.find_first_not_of(blanks);
  // For example, L"  Ann \t" gives first 2 and last 4, so substr(2, 3) is "Ann"; a name of blanks
  // only has no first character and comes back empty.
  if (first == std::wstring::npos) return std::wstring();
  return name.substr(first, name.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void CAddPlayerWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);
  EditMode = false;
  AfterClose = nullptr;
  TitleLabel = dynamic_cast<CTextWidget*>(GetChildByTag(kTitleTag));
  NameInput = dynamic_cast<CInputTextWidget*>(GetChildByTag(kInputTag));
  auto* ok = dynamic_cast<CButtonWidget*>(GetChildByTag(kOkTag));
  auto* cancel = dynamic_cast<CButtonWidget*>(GetChildByTag(kCancelTag));
  if (TitleLabel == nullptr) ZEP::PrintError("Warning! Window add player title text cant find");
  if (NameInput == nullptr) ZEP::PrintError("Warning! Window add player input text cant find");
  if (ok == nullptr) ZEP::PrintError("Warning! Window add Player ok btn cant find");
  if (cancel == nullptr) ZEP::PrintError("Warning! Window add Player cancel btn cant find");
  // Both buttons share one handler, which tells them apart by tag; a missing button is skipped.
  for (CButtonWidget* button : {ok, cancel}) {
    if (button != nullptr)
      button->SetCallback([this](CBaseWidget* sender, CButtonWidget_EventType type) { OnButton(sender, type); });
  }
}

void CAddPlayerWindow::ShowTitle(const char* key) {
  if (TitleLabel == nullptr) {
    ZEP::PrintError("Warning! Window AddPlayer title label cant find");
    return;
  }
  TitleLabel->SetText(ZEP::g_Application->Localization.GetText(key));
}

void CAddPlayerWindow::ShowAdd() {
  EditMode = false;
  // Emptied before showing, so a name left from an earlier use does not appear.
  if (NameInput != nullptr) NameInput->SetText(L"");
  ShowTitle("add_player_title");
  ShowWindow();
}

void CAddPlayerWindow::ShowEdit() {
  // Shown before the name is filled in, so whatever showing does to the field happens before the
  // current name and caret are set.
  ShowWindow();
  if (NameInput != nullptr) {
    const std::wstring name = ZEP::g_Application->Players.GetCurrentPlayer()->GetName();
    NameInput->SetText(name);
    NameInput->SetCaretIndex(static_cast<int>(name.size()));
  }
  EditMode = true;
  ShowTitle("edit_player_title");
}

void CAddPlayerWindow::OnShow() {
  if (NameInput == nullptr) return;
  NameInput->SetText(L"");
  NameInput->SetCaretIndex(0);
  NameInput->SetFocused(true);
}

void CAddPlayerWindow::OnButton(CBaseWidget* sender, CButtonWidget_EventType type) {
  if (type != CButtonWidget_EventType_Click || sender == nullptr) return;
  if (sender->GetTag() == kOkTag) {
    Accept();
  } else if (sender->GetTag() == kCancelTag) {
    HideWindow();
  }
}

void CAddPlayerWindow::Accept() {
  ZEP::CPlayersManager& players = ZEP::g_Application->Players;
  // A name of blanks only is as empty as no name at all.
  const std::wstring name = TrimBlanks(NameInput != nullptr ? NameInput->GetText() : std::wstring());
  if (name.empty()) {
    Refuse("dialog_empty_name_title", "dialog_empty_name_text");
    return;
  }
  // Checked after the empty test, so an empty name gets the empty-name dialog and not the
  // duplicate one.
  if (players.IsNameTaken(EditMode, name)) {
    Refuse("dialog_duplicate_name_title", "dialog_duplicate_name_text");
    return;
  }
  if (EditMode) {
    players.GetCurrentPlayer()->SetName(name);
    // Kept at once, so that a crash before the player's next save does not lose the new name.
    players.SaveCurrentPlayer();
  } else {
    players.AddPlayer(name);
  }
  // The callback runs after the profiles have changed and before the window hides.
  if (AfterClose) AfterClose();
  HideWindow();
}

void CAddPlayerWindow::Refuse(const char* titleKey, const char* textKey) {
  CConfirmWindow* dialog = GetConfirmWindow();
  if (dialog == nullptr) return;
  // The dialog becomes a child of this window, so it shows over it while the window stays open
  // with the typed name.
  AddChild(dialog);
  dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
  dialog->SetLocalizedTexts(titleKey, textKey);
  dialog->Show();
}

void CAddPlayerWindow::OnHidden() {
  // A window without a parent has nothing to leave.
  if (GetParent() != nullptr) DetachFromParent();
}

CAddPlayerWindow* CreateAddPlayerWindow() { return CreateWidget<CAddPlayerWindow>(); }

// The slot keeps one window and uses the factory to make it when it has none.
CAddPlayerWindow* GetAddPlayerWindow() { return GetWindowSlot(CreateAddPlayerWindow); }
