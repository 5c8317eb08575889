/*
 * Shows the splash. Init clears the scene, and ShowLogos builds one transparent image for each
 * logo file found plus a single action queue that fades each logo in, holds it for StayTime and
 * fades it out, ending in the switch to the configured next scene. Instance points at the newest
 * splash, and a click skips the queue's current action.
 */
#include "shell/SceneSplash.h"

#include <string>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/helpers/Actions.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/GameHooks.h"

using namespace ZEP::veldra;

// Set by each constructor and cleared only by the destructor of the splash it names.
CSceneSplash* CSceneSplash::Instance = nullptr;

namespace {

constexpr int kLastLogoNumber = 5;
// Moving pictures shown under the logos while the splash lasts, when the content has them.
const char* const kMediaLayout = "xml/screens/splash/splash.xml";
// Tried in this order for each number; every file that exists becomes its own logo, so
// "Branch/1.jpg" and "Branch/1.png" both show, the jpg first.
const char* const kLogoExtensions[] = {".jpg", ".png", ".jpeg"};
constexpr float kFadeTime = 1.0f;

}  // namespace

CSceneSplash::CSceneSplash() { Instance = this; }

CSceneSplash::~CSceneSplash() {
  if (Instance == this) Instance = nullptr;
}

void CSceneSplash::Init() {
  RemoveAllChildren();
  Logos.clear();
  // Reset so that a failed queue creation leaves Sequence null rather than naming a removed queue.
  Sequence = nullptr;
  ShowLogos();
}

void CSceneSplash::ShowLogos() {
  ZEP::IFileSystem& files = *ZEP::g_Application->FileSystem;
  if (files.IsFileExists(kMediaLayout)) {
    if (ui::CBaseWidget* media = ui::CreateWidget<ui::CBaseWidget>()) {
      media->LoadFromXmlFile(kMediaLayout);
      // Added before the logos, so it lies under them.
      AddChild(media);
    }
  }
  for (int number = 1; number <= kLastLogoNumber; ++number) {
    for (const char* extension : kLogoExtensions) {
      const std::string path = "Branch/" + std::to_string(number) + extension;
      if (!files.IsFileExists(path)) continue;
      ui::CImageWidget* logo = ui::CreateWidget<ui::CImageWidget>();
      if (logo == nullptr) continue;
      logo->SetTexture(path);
      ZEP::Color color = logo->GetOwnColor();
      // Each logo starts fully transparent and stays unseen until its fade-in runs.
      color.SetA(0);
      logo->SetColor(color);
      Logos.push_back(logo);
    }
  }
  for (ui::CImageWidget* logo : Logos) AddChild(logo);

  Sequence = ui::CreateWidget<helpers::CActionQueue>();
  if (Sequence == nullptr) return;
  // Each logo takes 1 s in, StayTime (2.3 s) held and 1 s out, 4.3 s in all, so three logos last
  // 12.9 s. With no logo found the queue holds only the switch.
  for (ui::CImageWidget* logo : Logos) {
    Sequence->AddAction(
        ui::CreateAction<helpers::CShowAction>(logo, kFadeTime, ZEP::veldra::helpers::EasingType_Linear, helpers::kHoldForDuration));
    Sequence->AddAction(ui::CreateAction<helpers::CSleepAction>(StayTime));
    Sequence->AddAction(
        ui::CreateAction<helpers::CHideAction>(logo, kFadeTime, ZEP::veldra::helpers::EasingType_Linear, helpers::kHoldForDuration));
  }
  helpers::CCallbackAction* next = ui::CreateAction<helpers::CCallbackAction>([this] { GoToNextScene(); });
  // Without the callback action the splash never leaves by itself; the error is logged and the
  // logos still play.
  if (next == nullptr) {
    ZEP::PrintError("Action is nullptr!");
  } else {
    Sequence->AddAction(next);
  }
  AddChild(Sequence);
}

ui::ReturnCodes CSceneSplash::OnMouseUp(const ZEP::Vector& position, int button) {
  ui::ReturnCodes result = CBaseWidget::OnMouseUp(position, button);
  // A release that a child already handled (a code other than Ok) skips nothing.
  if (result != ui::ReturnCodes_Ok) return result;
  // An idle sequence has nothing left to skip.
  if (Sequence != nullptr && Sequence->GetPendingActions().empty()) Sequence = nullptr;
  // Each click skips one action of the queue, such as the current fade or hold, and Sequence takes
  // what SkipAction returns.
  if (Sequence != nullptr) Sequence = Sequence->SkipAction();
  return ui::ReturnCodes_Ok;
}

void CSceneSplash::GoToNextScene() {
  std::string next;
  ZEP::g_Application->Config.GetString("after_splash_scene", &next);
  GetScenesManager()->SetSceneByName(next);
}
