// The mahjong scene's level flow around play: the opening and the goals, the win windows, the
// leaving fade and what follows it, the pause and the keys. The board and the rules of play are
// in SceneMahjong.cpp.
#include "mahjong/SceneMahjong.h"

#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/AlphaActions.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/SleepAction.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "mahjong/GameTile.h"
#include "mahjong/LevelFile.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/PauseWindow.h"
#include "mahjong/RelaxedGoalsWindow.h"
#include "mahjong/RelaxedWinWindow.h"
#include "mahjong/LevelWindows.h"
#include "mahjong/TilesAnimator.h"
#include "mahjong/WinWindow.h"
#include "mahjong/editor/SceneMahjongEditor.h"
#include "shell/ConfirmWindow.h"
#include "shell/FinalStory.h"
#include "shell/GameHooks.h"
#include "shell/LevelFiles.h"
#include "shell/MahjongPlayer.h"
#include "shell/SceneFactories.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"
#include "shell/WindowControls.h"

using namespace ZEP::veldra;

// ---- opening ---------------------------------------------------------------------------------

void CSceneMahjong::StartOpening() {
  // The overlay starts fully opaque and catching touch, so the board can't be clicked while it
  // fades out.
  if (Overlay) {
    Overlay->SetVisible(true);
    Overlay->SetOpacity(255);
    Overlay->SetCatchTouch(true);
  }
  helpers::CBaseAction* fade =
      Overlay ? ui::CreateAction<helpers::CHideAction>(Overlay, kOpeningFadeSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration)
              : nullptr;
  // The queue is a child of this scene and goes with it, so the callback never outlives it.
  OpeningQueue = helpers::RunActionsOnce(this, {fade, ui::CreateAction<helpers::CCallbackAction>([this] {
                                                  // The queue is finishing, so the pointer is dropped
                                                  // here and FinishOpeningAtOnce then finds nothing to
                                                  // destroy.
                                                  OpeningQueue = nullptr;
                                                  // Faded out, it is not drawn either.
                                                  if (Overlay) {
                                                    Overlay->SetCatchTouch(false);
                                                    Overlay->SetVisible(false);
                                                  }
                                                  // The scene may be replaced while the tiles fly in.
                                                  // The serial lets the callback check that this scene
                                                  // still exists before it shows the goals.
                                                  const uint64_t serial = GetSerial();
                                                  Animator->FlyTilesIn(Tiles, [this, serial] {
                                                    if (Exists(this, serial)) ShowGoals();
                                                  });
                                                })});
  // The queue's serial is kept so that FinishOpeningAtOnce can tell whether the pointer still
  // names a live queue before it destroys it.
  OpeningQueueSerial = OpeningQueue ? OpeningQueue->GetSerial() : 0;
}

void CSceneMahjong::FinishOpeningAtOnce() {
  // Destroying the queue before it ends also drops its callback, so no fly-in and no goals follow.
  if (OpeningQueue && Exists(OpeningQueue, OpeningQueueSerial)) OpeningQueue->Destroy();
  OpeningQueue = nullptr;
  if (Overlay) {
    Overlay->SetOpacity(0);
    Overlay->SetVisible(false);
    Overlay->SetCatchTouch(false);
  }
  // The overlay is now hidden at once, so the tiles are placed at their home positions without any
  // animation.
  RevealTiles();
}

void CSceneMahjong::ShowGoals() {
  // A level that could not be loaded gets its dialog instead of both the tutorial question and the
  // goals.
  if (LevelUnreadable) {
    ShowUnreadableLevelDialog();
    return;
  }
  if (IsTutorialLevel()) {
    // The answer arrives later through the callback. The goals window below opens whatever the
    // answer is.
    ShowDialog(ConfirmWindowMode_YesNo, "dialog_tutorial_title", "dialog_tutorial_text", [this](bool yes) {
      if (yes) StartTutorial();
    });
  }
  ShowGoalsWindow();
}

void CSceneMahjong::ShowUnreadableLevelDialog() {
  // The callback ignores its argument, so any answer that reaches it opens the level selection.
  // SelectionOffered records that the selection was offered for another level.
  const bool shown = ShowDialog(ConfirmWindowMode_Ok, "dialog_level_unreadable_title", "dialog_level_unreadable_text",
                                [this](bool) {
                                  AttachSelectionWindows();
                                  CWinWindow::ShowLevelSelection();
                                  SelectionOffered = true;
                                });
  // The error sound plays only when a dialog actually appeared.
  if (shown) PlaySound("error");
}

void CSceneMahjong::StartTutorial() {
  Tutorial.Fade(Tutorial.GetArea(), true);
  Tutorial.SetActive(true);
  Tutorial.ShowStep(0);
}

void CSceneMahjong::ShowGoalsWindow() {
  ui::CWindowWidget* goals = nullptr;
  // The relaxed goals window takes no values. The normal one gets the gold total and both step
  // tasks before it opens. A missing window opens nothing.
  if (Relaxed) {
    goals = GetRelaxedGoalsWindow();
  } else if (CNormalGoalsWindow* normal = GetNormalGoalsWindow()) {
    normal->SetGoals(GoldTotal, MinStepTask, MaxStepTask);
    goals = normal;
  }
  if (goals != nullptr) OpenOnWindowLayer(goals);
}

// ---- win windows and leaving -----------------------------------------------------------------

void CSceneMahjong::ShowNormalWinWindow() {
  CNormalWinWindow* win = GetNormalWinWindow();
  if (win == nullptr) return;
  // The result is set before opening, so the window shows this level's gold, steps and the stars
  // that CheckWin computed.
  win->SetResult(GoldTaken, Steps, Stars);
  OpenOnWindowLayer(win);
}

void CSceneMahjong::ShowRelaxedWinWindow() {
  if (CRelaxedWinWindow* win = GetRelaxedWinWindow()) OpenOnWindowLayer(win);
}

// `pending` points at LoadPending or TitlePending. The flag is set only at the end, and the next
// Update acts on it.
void CSceneMahjong::FadeOut(bool CSceneMahjong::*pending) {
  helpers::CBaseAction* fade =
      Overlay ? ui::CreateAction<helpers::CShowAction>(Overlay, kLeavingFadeSeconds, helpers::EasingType_Linear, helpers::kHoldForDuration)
              : nullptr;
  // The overlay keeps every click off the board while the scene goes.
  if (Overlay) Overlay->SetCatchTouch(true);
  // For a leaving fade this runs as 0.2 s of fade-in, then 0.1 s of pause, then the flag is set,
  // about 0.3 s in all.
  helpers::RunActionsOnce(this, {fade, ui::CreateAction<helpers::CSleepAction>(kLeavingPauseSeconds),
                                 ui::CreateAction<helpers::CCallbackAction>([this, pending] { this->*pending = true; })});
}

void CSceneMahjong::StartLevel(int pack, int level) {
  // A level has now been chosen, so the offer is closed. Pack and Level are stored here, and
  // LoadPendingLevel reads them once the fade ends.
  SelectionOffered = false;
  Pack = pack;
  Level = level;
  FadeOut(&CSceneMahjong::LoadPending);
}

void CSceneMahjong::NextLevel() {
  int pack = Pack;
  int level = Level;
  // StepToNextLevel works on copies, so the scene's own Pack and Level change only through
  // StartLevel.
  CMahjongPlayer::StepToNextLevel(pack, level);
  StartLevel(pack, level);
}

void CSceneMahjong::HideLevelWindows() {
  for (ui::CWindowWidget* window :
       {static_cast<ui::CWindowWidget*>(GetNormalWinWindow()), static_cast<ui::CWindowWidget*>(GetRelaxedWinWindow()),
        static_cast<ui::CWindowWidget*>(GetSelectLevelWindow()), static_cast<ui::CWindowWidget*>(GetSelectPackWindow())}) {
    // Null windows are skipped, and only windows that are shown are hidden.
    if (window && window->IsShown()) window->Hide();
  }
}

void CSceneMahjong::RestartLevel() {
  // Pack and Level stay as they are, so the pending load brings back the same level.
  HideLevelWindows();
  FadeOut(&CSceneMahjong::LoadPending);
}

void CSceneMahjong::LeaveToTitle() {
  HideLevelWindows();
  FadeOut(&CSceneMahjong::TitlePending);
}

int CSceneMahjong::GetLevelsCount() { return GetPlayedLevelsCount(GetLevelPath); }

void CSceneMahjong::LoadPendingLevel() {
  // The level's running number across packs. For example, if a pack held 20 levels, pack 2 level 3
  // would give 23.
  const int number = (Pack - 1) * CMahjongPlayer::GetLevelsInPack() + Level;
  // A pack below 1 never leads to the comics. Past the last level, the comics play and the credits
  // follow them.
  if (Pack >= 1 && number > GetLevelsCount()) {
    ShowFinalComics(this, [this] { ShowCredits(); });
    return;
  }
  // If the factory does not return a mahjong scene, nothing is loaded and this scene stays.
  auto* next = dynamic_cast<CSceneMahjong*>(CreateSceneMahjong());
  if (next == nullptr) return;
  // The new scene loads the level in this scene's mode before it is made the active scene, and
  // this one is marked as replaced first.
  next->LoadLevel(Pack, Level, Relaxed);
  Replaced = true;
  GetScenesManager()->SetScene(next);
}

void CSceneMahjong::ShowCredits() {
  ShowCreditsOver(this, [this] { LeaveToTitle(); });
}

// ---- pause and keys --------------------------------------------------------------------------

bool CSceneMahjong::IsModalWindowShown() const {
  const CPauseWindow* pause = GetPauseWindow();
  // Only direct children are checked, and the pause window is never counted.
  auto anyModal = [pause](const ui::CBaseWidget* parent) {
    for (const ui::CBaseWidget* child : parent->GetChildren()) {
      const auto* window = dynamic_cast<const ui::CWindowWidget*>(child);
      if (window && window != pause && window->IsShown() && window->IsModal()) return true;
    }
    return false;
  };
  // The check against `this` avoids scanning the same children twice when the window layer is the
  // scene itself.
  return anyModal(this) || (WindowLayer != this && anyModal(WindowLayer));
}

bool CSceneMahjong::CanPause() const {
  const CPauseWindow* pause = GetPauseWindow();
  return pause && !pause->IsShown() && !IsModalWindowShown();
}

void CSceneMahjong::ShowPauseWindow() {
  CPauseWindow* pause = GetPauseWindow();
  if (pause == nullptr) return;
  // The pause window is moved here from wherever it hangs, for example the layer of a previous
  // scene.
  if (pause->GetParent() != PauseParent) PauseParent->AddChild(pause);
  pause->BringToFront();
  // The very high layer keeps the pause window above every other window.
  pause->SetLayer(kPauseLayer);
  pause->Show();
}

void CSceneMahjong::OnPauseClosed() {
  const int tileSet = GetCurrentPlayerTileSet();
  if (tileSet != TileSet) {
    // The hint is hidden because the tiles it marks are about to fly out.
    HideHint();
    TileSet = tileSet;
    const uint64_t serial = GetSerial();
    // The new pictures are applied only after the fly-out, and only if the scene still exists.
    Animator->FlyTilesOut(Tiles, [this, serial] {
      if (Exists(this, serial)) ApplyTileSet();
    });
  }
  // This runs at once, even when the tile set is unchanged and while the tiles may still hold
  // their old pictures.
  if (ZEP::g_Application) ZEP::g_Application->Resources.ReleaseUnused();
}

void CSceneMahjong::ApplyTileSet() {
  for (CGameTile* tile : Tiles) {
    // Tiles already taken keep their old set.
    if (tile && tile->IsInPlay()) tile->SetTileSet(TileSet);
  }
  UpdateFreeTiles(DarkerMode, false);
  Animator->FlyTilesIn(Tiles, nullptr);
}

void CSceneMahjong::OnFocusChange(ZEP::FocusChangeType type) {
  CBaseWidget::OnFocusChange(type);
  // Only a lost focus matters here; gaining focus changes nothing.
  if (type != ZEP::FocusChangeType_Lost) return;
  if (CanPause()) ShowPauseWindow();
}

ui::ReturnCodes CSceneMahjong::OnKeyUp(int key) {
  const ui::ReturnCodes result = CBaseWidget::OnKeyUp(key);
  // A result other than Ok means a child took the key, so Esc and the cheats are skipped.
  if (result != ui::ReturnCodes_Ok) return result;
  if (key == kEscapeKey) {
    if (CanPause()) ShowPauseWindow();
    return result;
  }
  bool cheats = false;
  // `cheats` starts false before the configuration is read on every key.
  if (ZEP::g_Application) ZEP::g_Application->Config.GetBool("cheats", &cheats);
  if (!cheats) return result;
  switch (key) {
    case kEditorKey:
      OpenLevelEditor(Pack, Level);
      break;
    case kWinKey: {
      const int index = CMahjongPlayer::GetLevelIndex(Pack, Level);
      CMahjongPlayer* player = CurrentGamePlayer();
      // Three stars are recorded only for a valid level index. The forced end of move then wins
      // the level without waiting for a pair in flight.
      if (player && index > 0) player->SetLevelStars(index, 3);
      CheckEndOfMove(true);
      break;
    }
    case kShuffleKey:
      // This shuffle goes straight through the animator. It does not touch the charge, the
      // trophies or the hint.
      Animator->Shuffle(Tiles);
      break;
    default:
      break;
  }
  return result;
}
