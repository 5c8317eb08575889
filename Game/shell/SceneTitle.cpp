/*
 * Runs the title menu. Init loads the layout, fades the cover out, takes over the shared selection
 * windows and wires the menu buttons. Once the cover is gone, OnIntroFadeDone reports damaged
 * profiles and lets the players window ask for a first player. Play leads through the game-mode,
 * pack and level windows to StartLevel, which fades the cover back in, shows the start comics once
 * per player and replaces the scene with the game named by "game_type". Instance points at the
 * newest title for the level starter and other windows.
 */
#include "shell/SceneTitle.h"

#include <string>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/helpers/Actions.h"
#include "ZEP/ui/TextButtonWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "mahjong/SceneMahjong.h"
#include "nonograms/SceneNonograms.h"
#include "shell/AddPlayerWindow.h"
#include "shell/Comics.h"
#include "shell/ConfirmWindow.h"
#include "shell/GameHooks.h"
#include "shell/GameModeWindow.h"
#include "shell/InGameMusic.h"
#include "shell/MahjongPlayer.h"
#include "shell/OptionsWindow.h"
#include "shell/PlayersWindow.h"
#include "shell/SceneFactories.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"
#include "shell/TrophiesWindow.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra;
using ui::CBaseWidget;

// Set by each constructor and cleared only by the destructor of the title it names.
CSceneTitle* CSceneTitle::Instance = nullptr;

namespace {

// The selection window leaves the parent it was left on (an ended game, an earlier title) and
// opens and closes with its animation again.
void TakeBack(CSelectionWindow* window) {
  if (window == nullptr) return;
  window->DetachFromParent();
  window->SetInstantOpen(false);
  window->SetInstantClose(false);
}

}  // namespace

CSceneTitle::CSceneTitle() { Instance = this; }

CSceneTitle::~CSceneTitle() {
  if (Instance == this) Instance = nullptr;
}

void CSceneTitle::Init() {
  // -1 means no level has been chosen; StartLevel sets both.
  PackToStart = -1;
  LevelToStart = -1;
  LoadFromXmlFile(kLayoutFile);

  // While the intro runs the cover catches touches, so the menu under it cannot be clicked until
  // OnIntroFadeDone lets go.
  Cover = GetChildByTag(kCoverTag, true);
  if (Cover == nullptr) ZEP::PrintError("%s has no screen cover %d", kLayoutFile, kCoverTag);
  helpers::CActionQueue* intro = ui::CreateWidget<helpers::CActionQueue>();
  if (intro != nullptr) {
    if (Cover != nullptr) {
      Cover->SetCatchTouch(true);
      intro->AddAction(ui::CreateAction<helpers::CHideAction>(Cover, kFadeSeconds, helpers::EasingType_Linear,
                                                               helpers::kHoldForDuration));
    }
    // The callback follows the fade in the same queue, so it runs once the cover is fully hidden,
    // or at once when there is no cover.
    intro->AddAction(ui::CreateAction<helpers::CCallbackAction>([this] { OnIntroFadeDone(); }));
    AddChild(intro);
  }

  CSelectLevelWindow* levels = GetSelectLevelWindow();
  TakeBack(GetSelectPackWindow());
  TakeBack(levels);
  if (levels != nullptr) {
    levels->SetInGame(false);
    // The starter reaches the title through Instance rather than this, because the level window
    // outlives any one title: a later title takes over the starts, and none is made while no title
    // exists.
    levels->SetTitleStarter([](int pack, int level) {
      if (Instance != nullptr) Instance->StartLevel(pack, level);
    });
  }

  // Looks among direct children only; OnClick gets whatever is found, null included.
  auto button = [this](int tag) { return dynamic_cast<ui::CButtonWidget*>(GetChildByTag(tag, false)); };
  OnClick(button(kPlayTag), [this] { OnPlay(); });
  OnClick(button(kOptionsTag), [this] { OpenWindow(GetOptionsWindow()); });
  OnClick(button(kTrophiesTag), [this] { OpenWindow(GetTrophiesWindow()); });
  OnClick(button(kExitTag), [this] { ShowExitDialog(); });
  OnClick(dynamic_cast<ui::CTextButtonWidget*>(GetChildByTag(kPlayersTag, false)),
          [this] { OpenWindow(GetPlayersWindow()); });
  // Only play, options and exit are reported when missing; the trophies and players buttons are
  // not checked.
  for (int tag : {kPlayTag, kOptionsTag, kExitTag}) {
    if (button(tag) == nullptr) ZEP::PrintError("%s has no button %d", kLayoutFile, tag);
  }

  // The in-game music stops before the title music starts, so a return from a game does not leave
  // both playing.
  GetInGameMusic()->StopAll();
  ZEP::g_Application->SoundManager.Play(kMusic);

  PlayerNameLabel = dynamic_cast<ui::CTextWidget*>(GetChildByTag(kPlayerNameTag, true));
  if (PlayerNameLabel == nullptr) ZEP::PrintError("%s has no player name text %d", kLayoutFile, kPlayerNameTag);
  ShowPlayerName();
  // Sizes the title to the screen the same way a device restore does.
  OnRenderChange(ZEP::RenderChangeType_Restored);
}

void CSceneTitle::Reload() {
  // Init is run again on each shared window, rebuilding it from its layout.
  CBaseWidget* windows[] = {GetOptionsWindow(),  GetSelectPackWindow(), GetSelectLevelWindow(),
                            GetPlayersWindow(),  GetAddPlayerWindow(),  GetTrophiesWindow()};
  for (CBaseWidget* window : windows) {
    if (window != nullptr) window->Init();
  }
}

void CSceneTitle::OnRenderChange(ZEP::RenderChangeType type) {
  // Only a restore resizes the title; every change still goes on to the children.
  if (type == ZEP::RenderChangeType_Restored && ZEP::g_Application) SetSize(ZEP::GetScreenSize());
  CBaseWidget::OnRenderChange(type);
}

void CSceneTitle::ShowPlayerName() {
  if (PlayerNameLabel == nullptr) return;
  // Also called from the players window's RefreshList, so the label follows a change of current
  // player.
  PlayerNameLabel->SetText(ZEP::g_Application->Players.GetCurrentPlayer()->GetName());
}

void CSceneTitle::OpenWindow(CBaseWidget* window) {
  // A widget that is not a window is ignored.
  auto* shown = dynamic_cast<ui::CWindowWidget*>(window);
  if (shown == nullptr) return;
  AddChild(shown);
  shown->Show();
}

void CSceneTitle::OnIntroFadeDone() {
  if (Cover != nullptr) Cover->SetCatchTouch(false);
  ZEP::CPlayersManager& players = ZEP::g_Application->Players;
  bool cleared = false;
  const int inUse = players.GetPlayersInUse();
  // Only slots 0 to inUse−1 are checked; with 2 in use, slots 0 and 1. Each damaged profile gets
  // its flag cleared and a notice.
  for (int slot = 0; slot < inUse; ++slot) {
    ZEP::CBasePlayer* player = players.GetPlayer(slot);
    if (player == nullptr || !player->Corrupted) continue;
    player->Corrupted = false;
    cleared = true;
    CConfirmWindow* dialog = GetConfirmWindow();
    if (dialog == nullptr) continue;
    AddChild(dialog);
    dialog->Setup(ConfirmWindowMode_Ok, nullptr, nullptr);
    ZEP::CLocalization& texts = ZEP::g_Application->Localization;
    std::wstring text = texts.GetText("dialog_profile_corrupted_text");
    // Only the first "%s" is replaced: "Profile %s is damaged" with the name Kim becomes "Profile
    // Kim is damaged". A text without the mark is shown as it is.
    const std::wstring::size_type mark = text.find(L"%s");
    if (mark != std::wstring::npos) text.replace(mark, 2, player->GetName());
    dialog->SetTexts(texts.GetText("dialog_profile_corrupted_title"), text);
    dialog->Show();
  }
  // The cleared flags are saved once, after the loop, so that the notices do not return on the
  // next start.
  if (cleared) players.SaveAll();
  // A question for a first player that the players window had to hold back until now.
  if (CPlayersWindow* window = GetPlayersWindow()) window->OpenPendingAdd();
}

void CSceneTitle::ShowExitDialog() {
  CConfirmWindow* dialog = GetConfirmWindow();
  if (dialog == nullptr) return;
  AddChild(dialog);
  dialog->Setup(ConfirmWindowMode_YesNo, [] { ZEP::g_Application->Quit(); }, nullptr);
  dialog->SetLocalizedTexts("dialog_exit_title", "dialog_exit_text");
  dialog->Show();
}

void CSceneTitle::OnPlay() {
  CGameModeWindow* modes = GetGameModeWindow();
  if (modes == nullptr) return;
  modes->BringToFront();
  // The callback is set on each opening; it opens the pack window once a mode is chosen.
  modes->SetCallback([this] { OnGameModeChosen(); });
  AddChild(modes);
  modes->Show();
}

void CSceneTitle::OnGameModeChosen() {
  CSelectPackWindow* packs = GetSelectPackWindow();
  CSelectLevelWindow* levels = GetSelectLevelWindow();
  if (packs == nullptr || levels == nullptr) return;
  AddChild(packs);
  // The level window is added too but not shown; only the pack window comes to the front and
  // opens.
  AddChild(levels);
  packs->BringToFront();
  packs->Show();
}

void CSceneTitle::StartLevel(int pack, int level) {
  PackToStart = pack;
  LevelToStart = level;
  // The cover fades in over kFadeSeconds, a pause follows, then LaunchLevel; without a cover there
  // is only the pause.
  helpers::CActionQueue* launch = ui::CreateWidget<helpers::CActionQueue>();
  if (launch == nullptr) return;
  if (Cover != nullptr)
    launch->AddAction(
        ui::CreateAction<helpers::CShowAction>(Cover, kFadeSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration));
  launch->AddAction(ui::CreateAction<helpers::CSleepAction>(kLaunchPauseSeconds));
  launch->AddAction(ui::CreateAction<helpers::CCallbackAction>([this] { LaunchLevel(); }));
  AddChild(launch);
}

void CSceneTitle::LaunchLevel() {
  const CMahjongPlayer* player = CurrentGamePlayer();
  // With no game player, or once the comics have been seen, the game starts at once.
  if (player == nullptr || player->IsFirstComicsShowed()) {
    StartGame();
    return;
  }
  CComics* comics = CreateComics();
  // A comics that cannot be made does not hold up the start.
  if (comics == nullptr) {
    StartGame();
    return;
  }
  AddChild(comics);
  BringChildToFront(comics);
  comics->Load(kStartComicsFile);
  comics->SetFinishCallback([this] { OnStartComicsFinished(); });
}

void CSceneTitle::OnStartComicsFinished() {
  // The player is marked only when the comics finish, and only then does the game start.
  if (CMahjongPlayer* player = CurrentGamePlayer()) player->SetFirstComicsShowed(true);
  StartGame();
}

void CSceneTitle::StartGame() {
  ZEP::g_Application->SoundManager.Stop(kMusic);
  GetInGameMusic()->Play(CInGameMusic::kNoTrack);
  std::string type;
  ZEP::g_Application->Config.GetString("game_type", &type);
  CBaseWidget* scene = nullptr;
  if (type == "mahjong") {
    auto* mahjong = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
    const CMahjongPlayer* player = CurrentGamePlayer();
    // Relaxed mode is passed only when there is a game player and that player is in relaxed mode.
    if (mahjong != nullptr) mahjong->LoadLevel(PackToStart, LevelToStart, player && player->GetMode() == GameMode_Relaxed);
    scene = mahjong;
  } else if (type == "nonograms") {
    auto* nonograms = dynamic_cast<CSceneNonograms*>(CreateSceneNonograms());
    if (nonograms != nullptr) nonograms->SetLevel(PackToStart, LevelToStart);
    scene = nonograms;
  }
  // A made scene replaces the title; any other game type, or a failed creation, falls through to
  // the recovery below.
  if (scene != nullptr) {
    GetScenesManager()->SetScene(scene);
    return;
  }
  // Nothing to play: the menu comes back rather than staying under its cover.
  ZEP::PrintError("No game scene could be started for game type \"%s\"", type.c_str());
  if (Cover != nullptr) {
    // Making the cover fully transparent again shows the menu; its touches were already let go
    // after the intro.
    ZEP::Color color = Cover->GetOwnColor();
    color.SetA(0);
    Cover->SetColor(color);
  }
}
