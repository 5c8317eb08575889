#pragma once
// The loading screen between the splash and the title. Its loading steps run one at a time on
// the main thread between frames, each when its wait since the previous one has passed: they
// load the sound list, set the player's volumes and make every window of the game that exists
// once, so that opening them later is instant. A bar and a percentage follow the steps' progress
// no faster than the whole bar per second; at 100 % a finishing picture fades in and the scene
// named by "after_preloader_scene" follows.
//
// Layout "xml/screens/preloader/preloader.xml": the bar 100 (a slider) and the percentage 101
// (a text) anywhere below, the finishing picture 200 a direct child, transparent at load.
#include <functional>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/TextWidget.h"

class CScenePreloader : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/preloader/preloader.xml";
  static constexpr int kBarTag = 100;
  static constexpr int kPercentTag = 101;
  static constexpr int kFinishPictureTag = 200;
  // The shown progress once the finish has started, so that it starts once.
  static constexpr float kFinished = 999.0f;
  static constexpr float kFinishWaitSeconds = 0.5f;
  static constexpr float kFinishFadeSeconds = 0.3f;
  static constexpr float kFinishPauseSeconds = 0.1f;

  // One loading step: it waits so long after the previous one ended, then sets the target
  // progress (unless negative) and does its work.
  struct Step {
    float Wait = 0.0f;
    float Target = -1.0f;
    std::function<void()> Work;
  };

  // Empties the scene, reads the layout, finds the bar and the percentage, and starts the steps
  // from the first with both progress values at 0.
  void Init() override;
  // The children, then at most one due step, then the progress display.
  ZEP::veldra::ui::ReturnCodes Update(float seconds) override;

  // Switches to the scene named by "after_preloader_scene".
  void GoToNextScene();

  // The game's loading steps, in their order.
  static std::vector<Step> MakeSteps();

  float GetShownProgress() const { return ShownProgress; }
  float GetTargetProgress() const { return TargetProgress; }
  int GetNextStep() const { return NextStep; }
  int GetStepCount() const { return static_cast<int>(Steps.size()); }
  ZEP::veldra::ui::CSliderWidget* GetBar() const { return Bar; }
  ZEP::veldra::ui::CTextWidget* GetPercentText() const { return PercentText; }

 private:
  void RunDueStep(float seconds);
  void ShowProgress(float seconds);
  void StartFinish();

  ZEP::veldra::ui::CSliderWidget* Bar = nullptr;
  ZEP::veldra::ui::CTextWidget* PercentText = nullptr;
  float ShownProgress = 0.0f;
  float TargetProgress = 0.0f;
  std::vector<Step> Steps;
  int NextStep = 0;
  // Time since the previous step ended (or since Init), less the waits already served.
  float Waited = 0.0f;
};
