#pragma once
// A frame animation (layout type "sprite_animation"): numbered picture files shown in turn in one
// image child at a fixed interval, in one of the five orders of AnimationType. An animation named
// "images/fx/fire.png" with frames 0 to 4 shows "images/fx/fire/0.png" to "images/fx/fire/4.png".
// A script callback can be attached to any frame number.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/ResourceManager.h"
#include "ZEP/helpers/BaseAction.h"
#include "ZEP/ui/AnimationType.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP::veldra::ui {

class CSpriteAnimationWidget : public CBaseWidget {
 public:
  CSpriteAnimationWidget() = default;
  // Deletes the callbacks and gives back the frames kept by "repeated".
  ~CSpriteAnimationWidget() override;

  // Makes the image child; stopped and ended, speed 1, colour cascading to the image.
  void Init() override;
  void OnBlendChanged() override;
  // "texture", "frames_count", "start_frame", "interval", "animation_type", "frames_map",
  // "play_from_start", "random_start_frame", "uv", "repeated"; see the layout documentation.
  void ReadXmlAttributes(pugi::xml_node node) override;
  // Steps the frames while playing: one step per whole interval of speed x the frame time. An
  // interval of 0 or less makes one step per update; no frames make none.
  ReturnCodes Update(float seconds) override;

  virtual float GetSpeed() const { return Speed; }
  virtual void SetSpeed(float speed) { Speed = speed; }
  virtual int GetFramesCount() const { return FramesCount; }
  virtual void SetFramesCount(int count) { FramesCount = count; }
  virtual float GetInterval() const { return Interval; }
  virtual void SetInterval(float interval) { Interval = interval; }
  virtual int GetStartFrame() const { return StartFrame; }
  virtual void SetStartFrame(int frame) { StartFrame = frame; }

  // The frames start frame .. start frame + count - 1 of the named animation; the first frame of
  // the order is shown. Stopped and ended stay as they are.
  void SetFrames(float interval, const std::string& name, int count, int type, int startFrame);
  // The same with an explicit list of frame numbers.
  void SetFramesList(const std::string& name, const std::vector<int>& frames, int type, float interval);
  // Shows one picture by name and takes its size (the custom uv, when set, applies to it).
  void ShowFrame(const std::string& picture);
  void Play();
  // Back to the first frame of the order, shown at once, without a callback.
  void Stop();
  // A random place in the list, then one step.
  void RandomFrame();
  // The action started each time the frame number is reached (before it is shown); the widget
  // owns it and deletes the one it replaces.
  void SetCallback(int frameNumber, helpers::CBaseAction* action);
  // A new list from comma-separated numbers; the place is kept inside the new list. Nothing shown.
  void SetFramesMap(const std::string& text);
  // One step of the order, its callback, and the frame shown.
  void NextFrame();

  int GetFrameIndex() const { return FrameIndex; }
  int GetAnimationType() const { return Type; }
  bool IsStopped() const { return Stopped; }
  bool IsEnded() const { return Ended; }
  float GetElapsed() const { return Elapsed; }
  const std::vector<int>& GetFrameList() const { return Frames; }
  CImageWidget* GetImage() const { return Image; }
  // The picture name of a frame number: base path + "/" + number + extension.
  std::string GetFramePicture(int frameNumber) const;

 private:
  // The frames in use: the count, never more than the list holds.
  int UsableCount() const;
  int FirstIndexOfOrder() const;
  void ShowCurrent();
  void ApplyCustomUV();

  float Speed = 1.0f;
  CImageWidget* Image = nullptr;
  int FrameIndex = 0;
  int FramesCount = 0;
  float Interval = 0.0f;
  float Elapsed = 0.0f;
  int StartFrame = 0;
  bool Stopped = true;
  std::string BasePath;
  std::string Extension;
  int Type = AnimationType_ForwardOnce;
  bool Ended = true;
  bool PingPongForward = true;
  std::map<int, std::unique_ptr<helpers::CBaseAction>> Callbacks;
  std::vector<int> Frames;
  bool HasCustomUV = false;
  UVRect CustomUV{0.0f, 0.0f, 1.0f, 1.0f};
  std::vector<CTextureResource*> KeptFrames;
};

}  // namespace ZEP::veldra::ui
