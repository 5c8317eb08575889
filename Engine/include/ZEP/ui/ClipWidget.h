#pragma once
// A key-frame animation of pictures (layout type "clip") read from a clip file: a tree of parts,
// each one picture with key frames of position, scale, angle and opacity, parts nested in parts.
// Every part is a CClipWidget too, with an image child (tag 333); the root only passes the time on.
// The animation advances in fixed steps of 1/30 s times the speed, counted in double precision so
// that a 2 s animation wraps after exactly 60 steps. The two backward orders do not advance.
//
// Clip file: root element (any name) > one element per animation ("time": total seconds) > parts
// ("centerX", "centerY", "texture", "moving_type" "line" or sine in-out, "order") > key frames
// ("time" 0-1, "x", "y", "scaleX", "scaleY", "angle" radians, "alpha" 0-1, absent alpha 0) and
// nested "movingPart" parts.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/helpers/BaseAction.h"
#include "ZEP/helpers/Easing.h"
#include "ZEP/ui/AnimationType.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP::veldra::ui {

// The tag of a part's picture.
constexpr int kClipPartImageTag = 333;

class CClipWidget : public CBaseWidget {
 public:
  // One key frame of a part, as read: the part's centre, position, scale, angle in degrees, alpha
  // on the 0-255 scale and the time as a fraction of the animation.
  struct KeyFrame {
    float CenterX = 0.0f, CenterY = 0.0f;
    float X = 0.0f, Y = 0.0f;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    float Angle = 0.0f;
    float Alpha = 0.0f;
    float Time = 0.0f;
  };

  // The fixed animation step.
  static constexpr double kStep = 1.0 / 30.0;

  CClipWidget() = default;

  // Speed 1, depth 0, not loaded, colour cascading, updatable.
  void Init() override;
  // "path" and "animation" load the clip; "anim_type" (any other text is a forward loop);
  // "play_from_start".
  void ReadXmlAttributes(pugi::xml_node node) override;
  ReturnCodes Update(float seconds) override;

  virtual float GetSpeed() const { return Speed; }
  virtual void SetSpeed(float speed) { Speed = speed; }

  // Reads the animation (the root's first one when the name is empty) from the cached clip file,
  // replacing the parts loaded before; stopped at time 0, forward loop. A file that is missing or
  // not XML gives no parts and a total time of 0.
  void LoadFromXML(const std::string& path, const std::string& animation);
  // The order and the action started when the clip stops (owned by the widget).
  void SetAnimationType(int type, helpers::CBaseAction* endAction);
  // Runs; from the start it shows the first point of the order.
  void Play(bool fromStart);
  // Stops: the time becomes 1 for forward-once and backward-loop clips and 0 otherwise (kept as
  // the file's players expect, although the time is counted in seconds), the end action starts,
  // and that value is shown as the fraction.
  void Stop();
  // Shows the point t (0-1) of the animation on every part, then re-anchors and re-colours.
  void ShowFraction(float t);

  bool IsLoaded() const { return Loaded; }
  bool IsStopped() const { return Stopped; }
  int GetAnimationType() const { return Type; }
  double GetCurrentTime() const { return CurrentTime; }
  double GetTotalTime() const { return TotalTime; }
  int GetDepth() const { return Depth; }
  const std::vector<CClipWidget*>& GetParts() const { return Parts; }
  const std::vector<KeyFrame>& GetKeyFrames() const { return KeyFrames; }
  CImageWidget* GetImage() const { return Image; }

 private:
  // A part for the element, under this clip, with its nested parts and key frames.
  void BuildPart(pugi::xml_node element);
  // The point t of this clip's own key frames, then of its parts.
  void ApplyFraction(float t);
  void DestroyParts();

  std::vector<KeyFrame> KeyFrames;
  std::vector<CClipWidget*> Parts;
  float Speed = 1.0f;
  int Depth = 0;
  helpers::EasingFunction Easing = nullptr;
  CImageWidget* Image = nullptr;
  bool Loaded = false;
  bool Stopped = true;
  double Accumulator = 0.0;
  double TotalTime = 0.0;
  double CurrentTime = 0.0;
  bool PingPongForward = true;
  int Type = AnimationType_ForwardLoop;
  std::unique_ptr<helpers::CBaseAction> EndAction;
};

}  // namespace ZEP::veldra::ui
