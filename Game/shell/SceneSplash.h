#pragma once
// The first scene of the game: the logo pictures "Branch/1" to "Branch/5" (".jpg", ".png" or
// ".jpeg"; every one that exists) fade in, stay and fade out one after another, then the scene
// named by the configuration's "after_splash_scene" follows. A click skips ahead. Its logos are
// made from the pictures found; under them, the layout "xml/screens/splash/splash.xml", when it
// exists, adds moving pictures (a clip, animations) that play while the splash lasts.
#include <string>
#include <vector>

#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"

class CSceneSplash : public ZEP::veldra::ui::CBaseWidget {
 public:
  // Becomes the splash scene's instance.
  CSceneSplash();
  // Clears the instance slot when it still names this scene. The logos belong to the registry.
  ~CSceneSplash() override;

  // Starts afresh: no children, no logos, then the logos and their sequence.
  void Init() override;
  // A release that no child handled skips the sequence's current action.
  ZEP::veldra::ui::ReturnCodes OnMouseUp(const ZEP::Vector& position, int button) override;

  // Makes a logo for every picture found and queues each one's fade in, stay and fade out,
  // followed by the switch to the next scene.
  virtual void ShowLogos();

  // Switches to the scene named by "after_splash_scene".
  void GoToNextScene();

  const std::vector<ZEP::veldra::ui::CImageWidget*>& GetLogos() const { return Logos; }
  ZEP::veldra::helpers::CActionQueue* GetSequence() const { return Sequence; }
  float GetStayTime() const { return StayTime; }

  // The newest splash scene, or null once it is deleted.
  static CSceneSplash* GetInstance() { return Instance; }

 private:
  std::vector<ZEP::veldra::ui::CImageWidget*> Logos;
  float StayTime = 2.3f;
  ZEP::veldra::helpers::CActionQueue* Sequence = nullptr;

  static CSceneSplash* Instance;
};
