/*
 * Plays a sequence of pictures in an image child. Each frame number n in Frames names the file
 * BasePath/n plus Extension, and FrameIndex walks that list in one of five orders. Update adds
 * Speed times the elapsed seconds and takes one step per whole Interval. Each step starts the
 * action registered for the new frame number, loads its picture and resizes the widget to it.
 * Frames come from a count and start frame, or from a comma-separated map, set through XML or the
 * setters. With repeated set, the frames' textures stay referenced until destruction.
 */
#include "ZEP/ui/SpriteAnimationWidget.h"

#include <algorithm>
#include <cstdlib>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Random.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {

// Whole-text integer; false for anything else.
bool ParseWholeInt(const std::string& text, int* value) {
  char* end = nullptr;
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // Rejects empty text and text with trailing characters: "12" passes, while "12a" and "" fail.
  if (end == text.c_str() || *end != '\0') return false;
  *value = static_cast<int>(parsed);
  return true;
}

}  // namespace

CSpriteAnimationWidget::~CSpriteAnimationWidget() {
  // Releases the references taken for repeated frames.
  for (CTextureResource* texture : KeptFrames) texture->Release();
}

void CSpriteAnimationWidget::Init() {
  CBaseWidget::Init();
  Image = CreateWidget<CImageWidget>();
  if (Image != nullptr) AddChild(Image);
  // A new animation is stopped and ended until Play or play_from_start starts it.
  Stopped = true;
  Ended = true;
  PingPongForward = true;
  Speed = 1.0f;
  SetCascadeColorChange(true);
  HasCustomUV = false;
}

void CSpriteAnimationWidget::OnBlendChanged() {
  if (Image == nullptr) return;
  Image->SetBlendMode(GetBlendMode());
  Image->OnBlendChanged();
}

int CSpriteAnimationWidget::UsableCount() const {
  // FramesCount can be smaller than the list, so only the shorter of the two is used.
  return std::max(0, std::min(FramesCount, static_cast<int>(Frames.size())));
}

int CSpriteAnimationWidget::FirstIndexOfOrder() const {
  // Backward orders start at the last usable frame, and all others at the first.
  return IsBackwardType(Type) ? std::max(0, UsableCount() - 1) : 0;
}

std::string CSpriteAnimationWidget::GetFramePicture(int frameNumber) const {
  return BasePath + "/" + std::to_string(frameNumber) + Extension;
}

void CSpriteAnimationWidget::ShowCurrent() {
  // With no frames there is nothing to show.
  if (FrameIndex < 0 || FrameIndex >= UsableCount()) return;
  ShowFrame(GetFramePicture(Frames[FrameIndex]));
}

void CSpriteAnimationWidget::ApplyCustomUV() {
  if (!HasCustomUV || Image == nullptr) return;
  Image->SetUVRect(CustomUV);
  Image->SetMeshDirty(true);
}

void CSpriteAnimationWidget::SetFrames(float interval, const std::string& name, int count, int type,
                                       int startFrame) {
  std::vector<int> frames;
  // Numbers run upward from startFrame: a count of 3 with start 5 gives 5, 6 and 7.
  for (int k = 0; k < std::max(0, count); ++k) frames.push_back(startFrame + k);
  SetFramesList(name, frames, type, interval);
  // StartFrame is set after SetFramesList, which resets it to 0.
  StartFrame = startFrame;
}

void CSpriteAnimationWidget::SetFramesList(const std::string& name, const std::vector<int>& frames, int type,
                                           float interval) {
  Extension = "." + GetFileExtension(name);
  BasePath = GetFileStem(name);
  Frames = frames;
  FramesCount = static_cast<int>(Frames.size());
  StartFrame = 0;
  Interval = interval;
  Type = type;
  Elapsed = 0.0f;
  // The clock restarts and the index moves to the order's first frame, which is shown at once.
  FrameIndex = FirstIndexOfOrder();
  ShowCurrent();
}

void CSpriteAnimationWidget::ShowFrame(const std::string& picture) {
  if (Image == nullptr) return;
  Image->SetTexture(picture);
  // The widget takes the size of each picture it shows.
  SetSize(Image->GetSize());
  // Custom UV is applied again after every texture change.
  ApplyCustomUV();
}

void CSpriteAnimationWidget::Play() {
  Stopped = false;
  // Play resumes from the current frame; it resets neither FrameIndex nor Elapsed.
  Ended = false;
}

void CSpriteAnimationWidget::Stop() {
  Stopped = true;
  FrameIndex = FirstIndexOfOrder();
  ShowCurrent();
}

void CSpriteAnimationWidget::RandomFrame() {
  const int count = UsableCount();
  if (count == 0) return;
  // NextFrame steps once from the random place, so the frame shown is the one after the random
  // pick, with its action started.
  FrameIndex = Random() % count;
  NextFrame();
}

void CSpriteAnimationWidget::SetCallback(int frameNumber, helpers::CBaseAction* action) {
  // Replaces any earlier action registered for that frame number.
  Callbacks[frameNumber].reset(action);
}

void CSpriteAnimationWidget::SetFramesMap(const std::string& text) {
  std::vector<int> frames;
  // Example: "1,3,x,5" gives frames 1, 3 and 5, plus a notice for x.
  for (const std::string& piece : SplitString(text, ',')) {
    int value = 0;
    if (ParseWholeInt(piece, &value)) {
      frames.push_back(value);
    } else {
      PrintNotice("Frame number \"%s\" of a frames map is not a number, skipped", piece.c_str());
    }
  }
  Frames = frames;
  FramesCount = static_cast<int>(Frames.size());
  // The place stays inside the new list.
  FrameIndex = std::clamp(FrameIndex, 0, std::max(0, FramesCount - 1));
}

void CSpriteAnimationWidget::NextFrame() {
  const int n = UsableCount();
  if (n == 0) return;
  switch (Type) {
    case AnimationType_ForwardOnce:
      // Once orders stop at their end and set Ended, which halts Update.
      if (++FrameIndex >= n) {
        FrameIndex = n - 1;
        Ended = true;
      }
      break;
    case AnimationType_BackwardOnce:
      if (--FrameIndex < 0) {
        FrameIndex = 0;
        Ended = true;
      }
      break;
    case AnimationType_ForwardLoop:
      if (++FrameIndex >= n) FrameIndex = 0;
      break;
    case AnimationType_BackwardLoop:
      if (--FrameIndex < 0) FrameIndex = n - 1;
      break;
    case AnimationType_PingPong:
      // Ping-pong repeats the end frame for one step when it turns. With 3 frames the indexes run
      // 0,1,2,2,1,0,0,1.
      if (PingPongForward) {
        if (++FrameIndex >= n) {
          FrameIndex = n - 1;
          PingPongForward = false;
        }
      } else if (--FrameIndex < 0) {
        FrameIndex = 0;
        PingPongForward = true;
      }
      break;
    default:
      break;
  }
  // Keeps the index valid for an unknown type or a list that has shrunk.
  FrameIndex = std::clamp(FrameIndex, 0, n - 1);
  const int frameNumber = Frames[FrameIndex];
  auto callback = Callbacks.find(frameNumber);
  // The frame's action starts before its picture is shown.
  if (callback != Callbacks.end() && callback->second) callback->second->Start();
  ShowFrame(GetFramePicture(frameNumber));
}

ReturnCodes CSpriteAnimationWidget::Update(float seconds) {
  CBaseWidget::Update(seconds);
  // The base update runs first, whatever the animation's state.
  if (IsDisabled() || !IsUpdatable() || Ended || Stopped || UsableCount() == 0) return ReturnCodes_Ok;
  if (Interval <= 0.0f) {
    // Without an interval every update is one step; never a loop that cannot end.
    NextFrame();
    return ReturnCodes_Ok;
  }
  Elapsed += Speed * seconds;
  // The test is strict, so reaching exactly one interval waits for the next update. Example: with
  // interval 0.1 and Speed 1, an update of 0.25 s takes two steps and leaves 0.05. A once order
  // that ends also stops the loop.
  while (Elapsed > Interval && !Ended) {
    Elapsed -= Interval;
    NextFrame();
  }
  return ReturnCodes_Ok;
}

void CSpriteAnimationWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  if (pugi::xml_attribute uv = node.attribute("uv")) {
    const std::vector<std::string> pieces = SplitString(uv.as_string(), ' ');
    float values[4];
    // Numbers beyond the first four are ignored.
    const bool valid = pieces.size() >= 4;
    for (size_t k = 0; valid && k < 4; ++k) {
      values[k] = ParseLayoutFloat(pieces[k].c_str());
    }
    if (valid) {
      HasCustomUV = true;
      CustomUV = UVRect{values[0], values[1], values[2], values[3]};
      ApplyCustomUV();
    } else {
      PrintNotice("A sprite animation's uv \"%s\" has fewer than four numbers, ignored", uv.as_string());
    }
  }
  const std::string name = node.attribute("texture").as_string();
  const float interval = ReadLayoutFloat(node, "interval", 0.0f);
  // An unknown order plays forward once, as an absent one does.
  const int type = ParseAnimationType(node.attribute("animation_type").as_string(), AnimationType_ForwardOnce);
  if (pugi::xml_attribute map = node.attribute("frames_map")) {
    // The list is first set empty so that the path, order and interval are stored; the map then
    // supplies the frames.
    SetFramesList(name, {}, type, interval);
    SetFramesMap(map.as_string());
    // The index is placed again because SetFramesList placed it against an empty list.
    FrameIndex = FirstIndexOfOrder();
    ShowCurrent();
  } else {
    SetFrames(interval, name, ReadLayoutInt(node, "frames_count", 0), type, ReadLayoutInt(node, "start_frame", 0));
  }
  if (node.attribute("repeated") && g_Application != nullptr) {
    for (CTextureResource* texture : KeptFrames) texture->Release();
    KeptFrames.clear();
    // One reference is taken for each usable frame, through the resources map's real path. The
    // earlier set is released first, so reading attributes again keeps no stale references.
    for (int k = 0; k < UsableCount(); ++k) {
      const std::string path = g_Application->ResourcesMap.GetRealPath(GetFramePicture(Frames[k]));
      if (CTextureResource* texture = g_Application->Resources.GetTexture(path)) KeptFrames.push_back(texture);
    }
    if (Image != nullptr) {
      Image->WrapTexture = true;
      // The addressing is part of the picture the image notes; noting it now marks the change.
      Image->SetMeshDirty(true);
    }
  }
  if (ReadLayoutFlag(node, "play_from_start", false)) {
    if (ReadLayoutFlag(node, "random_start_frame", false) && UsableCount() > 0) {
      // The random start frame is shown directly, without a step, so its action is not started.
      FrameIndex = Random() % UsableCount();
      ShowCurrent();
    }
    Stopped = false;
    Ended = false;
  }
  // The image child carries the same tag as the widget.
  if (Image != nullptr) Image->SetTag(GetTag());
}

}  // namespace ZEP::veldra::ui
