#pragma once
// A Theora clip in the widget tree (layout type "video"): the whole file is read into memory and
// played by the application's video manager; each drawn frame shows the newest decoded picture.
// Opaque clips are plain colour pictures; the others carry the colour in the left half and a grey
// alpha in the right half, so the widget is half the file's width and drawn at half its x scale.
//
// Pictures come from the clip player as red, green, blue bytes (converted from Y'CbCr on the
// decoding worker); the upload turns them into the texture's blue, green, red, alpha on the main
// thread.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "ZEP/TextureManager.h"
#include "ZEP/helpers/BaseAction.h"
#include "ZEP/ui/ImageWidget.h"

namespace ZEP {
class CVideoClip;
class CVideoFrame;
}

namespace ZEP::veldra::ui {

class CVideoWidget : public CImageWidget {
 public:
  // How long Init, Play and Stop wait for half the picture cache.
  static constexpr float kCacheWaitSeconds = 1.0f;

  CVideoWidget() = default;
  // Destroys the clip (and with it its sound source) and gives the texture back.
  ~CVideoWidget() override;

  void Init() override;
  // Opens the clip at `path` (any extension; read directly, not through the cache). A missing or
  // unplayable file prints "Cannot load video: <path>" and leaves the widget without a clip. A
  // second call first destroys the clip it had.
  void Init(const std::string& path, bool playFromStart, bool loop, bool destroyAtEnd, bool opaque);
  // "video" (path), "play_from_start", "loop", "destroy_at_end", "opaque", then Init with them,
  // also when the path is missing.
  void ReadXmlAttributes(pugi::xml_node node) override;
  // Device changes are not passed on: the texture is filled again from the next picture anyway.
  void OnRenderChange(RenderChangeType type) override;
  // A playing clip pauses while the application is in the background; a stopped one stays so.
  void OnFocusChange(FocusChangeType type) override;
  // Advances the clip's clock and hands its decoded sound on, while it plays.
  ReturnCodes Update(float seconds) override;
  // Shows the newest due picture; at the end of a clip with destroy at end, runs the end action,
  // hides the widget and destroys the clip.
  ReturnCodes Draw() override;

  virtual float GetDuration() const { return Duration; }
  virtual void SetDuration(float duration) { Duration = duration; }

  // Nothing without a clip or when it is done; otherwise the clock runs (after waiting for the
  // cache).
  void Play();
  // Pauses, drops the queued pictures and goes back to the start.
  void Stop();
  // The action started when the clip ends with destroy at end; the widget owns it.
  void SetCallback(helpers::CBaseAction* action) { EndAction.reset(action); }

  CVideoClip* GetClip() const { return Clip; }
  const TextureRecord& GetVideoTexture() const { return VideoTexture; }
  bool IsStopped() const { return Stopped; }
  bool IsOpaque() const { return Opaque; }
  const std::string& GetPath() const { return Path; }

 private:
  void DestroyClip();
  // The clip back to its first picture, paused.
  void Rewind();
  // Uploads the picture, counts it as shown and gives it back.
  void ShowFrame(CVideoFrame* frame);

  float Duration = 0.0f;
  CVideoClip* Clip = nullptr;
  TextureRecord VideoTexture;
  bool Opaque = false;
  bool DestroyAtEnd = false;
  bool Stopped = false;
  // Whether the clip's timer ran at the last update.
  bool TimerWasRunning = false;
  std::string Path;
  std::unique_ptr<helpers::CBaseAction> EndAction;
};

}  // namespace ZEP::veldra::ui
