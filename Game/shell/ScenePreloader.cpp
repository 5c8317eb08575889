/*
 * Runs the loading screen. Init reads the layout and builds the step list; each Update then runs
 * at most one due step and moves the shown progress toward the target that the steps set. When the
 * shown progress reaches exactly 1, an action queue fades in the finishing picture and switches to
 * the configured next scene. Steps do their work inside Update, so a slow step delays that frame.
 */
#include "shell/ScenePreloader.h"

#include <string>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/helpers/Actions.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/NormalGoalsWindow.h"
#include "mahjong/NormalWinWindow.h"
#include "mahjong/PauseWindow.h"
#include "mahjong/RelaxedGoalsWindow.h"
#include "mahjong/RelaxedWinWindow.h"
#include "shell/AddPlayerWindow.h"
#include "shell/ConfirmWindow.h"
#include "shell/CreditsWindow.h"
#include "shell/GameHooks.h"
#include "shell/GameModeWindow.h"
#include "shell/OptionsWindow.h"
#include "shell/PlayersWindow.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"
#include "shell/TrophiesWindow.h"
#include "shell/TrophyWindow.h"

using namespace ZEP::veldra;

namespace {

// 0.033 seconds, about one frame at 30 frames per second, between most steps.
constexpr float kStepWait = 0.033f;
// A negative target leaves the progress where the previous step put it, since RunDueStep only
// takes targets of 0 or more.
constexpr float kUnchanged = -1.0f;

}  // namespace

std::vector<CScenePreloader::Step> CScenePreloader::MakeSteps() {
  // The first step waits 0.5 s. Targets then rise with the work: 0.22 after the sound list and
  // 0.85 after the options window. The last step has no work and only sets 1.0, which lets the
  // finish start.
  return {
      {0.5f, 0.2f, [] { GetAddPlayerWindow(); }},
      {kStepWait, 0.22f, [] { ZEP::g_Application->SoundManager.LoadSounds("xml/sounds.xml"); }},
      {kStepWait, kUnchanged, [] { ZEP::g_Application->Players.ApplyCurrentPlayerVolumes(); }},
      {0.0f, 0.25f, [] { GetGameModeWindow(); }},
      {kStepWait, 0.3f, [] { GetSelectLevelWindow(); }},
      {kStepWait, 0.5f, [] { GetPlayersWindow(); }},
      {kStepWait, 0.55f, [] { GetTrophiesWindow(); }},
      {kStepWait, 0.65f, [] { GetConfirmWindow(); }},
      {kStepWait, 0.75f, [] { GetCreditsWindow(); }},
      {kStepWait, 0.85f, [] { GetOptionsWindow(); }},
      {kStepWait, kUnchanged, [] { GetTrophyWindow(); }},
      {kStepWait, 0.9f, [] { GetSelectPackWindow(); }},
      {kStepWait, 0.96f, [] { GetPauseWindow(); }},
      {kStepWait, 0.98f,
       [] {
         GetNormalWinWindow();
         GetRelaxedWinWindow();
       }},
      // The relaxed goals window too, so that no level's first goals wait for a layout.
      {kStepWait, 0.99f,
       [] {
         GetNormalGoalsWindow();
         GetRelaxedGoalsWindow();
       }},
      {kStepWait, 1.0f, nullptr},
  };
}

void CScenePreloader::Init() {
  RemoveAllChildren();
  LoadFromXmlFile(kLayoutFile);
  // Searched through all descendants, so the bar and the text may be nested anywhere; a missing
  // one is reported and then left out of the display.
  Bar = dynamic_cast<ui::CSliderWidget*>(GetChildByTag(kBarTag, true));
  PercentText = dynamic_cast<ui::CTextWidget*>(GetChildByTag(kPercentTag, true));
  if (Bar == nullptr) ZEP::PrintError("%s has no progress bar %d", kLayoutFile, kBarTag);
  if (PercentText == nullptr) ZEP::PrintError("%s has no percentage text %d", kLayoutFile, kPercentTag);
  ShownProgress = 0.0f;
  TargetProgress = 0.0f;
  // A hot reload starts the steps again; the windows they made are kept and not made twice.
  Steps = MakeSteps();
  NextStep = 0;
  Waited = 0.0f;
  if (ZEP::g_Application != nullptr) SetSize(ZEP::GetScreenSize());
}

ui::ReturnCodes CScenePreloader::Update(float seconds) {
  // The children update first, so the finish queue advances before this frame's step and progress.
  CBaseWidget::Update(seconds);
  RunDueStep(seconds);
  ShowProgress(seconds);
  return ui::ReturnCodes_Ok;
}

void CScenePreloader::RunDueStep(float seconds) {
  // Once the last step has run, nothing more runs here, while the progress keeps moving toward the
  // last target.
  if (NextStep >= static_cast<int>(Steps.size())) return;
  Waited += seconds;
  const Step& step = Steps[static_cast<size_t>(NextStep)];
  // Example: with a wait of 0.033 and frames of 0.02, the first frame gives 0.02 and waits, and
  // the second gives 0.04 and runs the step.
  if (Waited < step.Wait) return;
  // What a frame overshot counts toward the next wait, so that the waits add up as they are.
  Waited -= step.Wait;
  ++NextStep;
  if (step.Target >= 0.0f) TargetProgress = step.Target;
  // A step without work, like the last one, only sets the target.
  if (step.Work) step.Work();
}

void CScenePreloader::ShowProgress(float seconds) {
  // The shown value rises by the frame time, one whole bar per second, and never passes the
  // target: going from 0.2 to 0.22 with 0.016 s frames takes two frames, the second clamped to
  // 0.22.
  if (ShownProgress < TargetProgress) {
    ShownProgress += seconds;
    if (ShownProgress >= TargetProgress) ShownProgress = TargetProgress;
  }
  // Once StartFinish has set kFinished, this is skipped and the display stays at 100 %.
  if (ShownProgress <= 1.0f) {
    if (Bar != nullptr) Bar->SetPercent(false, ShownProgress);
    // In float, as shown: 0.22f x 100 is 22, where the double product would cut to 21.
    const float percent = ShownProgress * 100.0f;
    if (PercentText != nullptr) PercentText->SetText(ZEP::ToWString<int>(static_cast<int>(percent)) + L"%");
  }
  // Exact equality holds because the clamp above copies the target and the last target is exactly
  // 1.0; moving the value to kFinished then keeps this from running twice.
  if (ShownProgress == 1.0f) StartFinish();
}

void CScenePreloader::StartFinish() {
  ShownProgress = kFinished;
  // The queue waits 0.5 s, fades the picture in over 0.3 s when there is one, pauses 0.1 s and
  // switches scene: 0.9 s with a picture, 0.6 s without. If the queue cannot be made, the screen
  // stays at 100 %.
  helpers::CActionQueue* finish = ui::CreateWidget<helpers::CActionQueue>();
  if (finish == nullptr) return;
  finish->AddAction(ui::CreateAction<helpers::CSleepAction>(kFinishWaitSeconds));
  if (CBaseWidget* picture = GetChildByTag(kFinishPictureTag, false)) {
    finish->AddAction(ui::CreateAction<helpers::CShowAction>(picture, kFinishFadeSeconds, helpers::EasingType_Linear,
                                                              helpers::kHoldForDuration));
  }
  finish->AddAction(ui::CreateAction<helpers::CSleepAction>(kFinishPauseSeconds));
  finish->AddAction(ui::CreateAction<helpers::CCallbackAction>([this] { GoToNextScene(); }));
  AddChild(finish);
}

void CScenePreloader::GoToNextScene() {
  std::string next;
  ZEP::g_Application->Config.GetString("after_preloader_scene", &next);
  // The scene is looked up by name, so the configured value has to be one registered with the
  // scenes manager, such as those of RegisterSceneFactories.
  GetScenesManager()->SetSceneByName(next);
}
