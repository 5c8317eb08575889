/*
 * Plays a cut-out animation read from an XML file: each part becomes a child clip holding one
 * image and a list of key frames, and nested movingPart elements become parts of parts. Update
 * advances the time in fixed kStep steps according to Type, and ShowFraction hands the time, as a
 * fraction of TotalTime, down the part tree. Each part finds the key frames around that fraction
 * and eases position, scale, rotation and opacity between them. Play and Stop start and halt the
 * clock, and Stop also starts EndAction.
 */
#include "ZEP/ui/ClipWidget.h"

#include <algorithm>

#include "ZEP/Application.h"
#include "ZEP/StringUtils.h"
#include "ZEP/ui/WidgetLayout.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

namespace {
// Slack for comparisons of times made of many added steps.
constexpr double kTimeSlack = 1e-9;
// Converts the angles read from the file to the degrees given to SetRotation.
constexpr float kRadiansToDegrees = 180.0f / 3.1415927f;
}  // namespace

void CClipWidget::Init() {
  CBaseWidget::Init();
  Speed = 1.0f;
  Depth = 0;
  Loaded = false;
  EndAction.reset();
  SetCascadeColorChange(true);
  // The clip must be updatable, or Update never advances the animation.
  SetUpdatable(true);
}

// Each part is detached before it is destroyed, so the child list holds no destroyed part
// afterwards.
void CClipWidget::DestroyParts() {
  for (CClipWidget* part : Parts) {
    RemoveChild(part);
    part->Destroy();
  }
  Parts.clear();
}

void CClipWidget::LoadFromXML(const std::string& path, const std::string& animation) {
  // A second load replaces the parts instead of adding a second set.
  DestroyParts();
  Loaded = true;
  Accumulator = 0.0;
  CurrentTime = 0.0;
  TotalTime = 0.0;
  Stopped = true;
  PingPongForward = true;
  Type = AnimationType_ForwardLoop;
  Depth = 0;
  // An unknown extension gives no resource at all: the clip stays empty.
  CXMLResource* file = g_Application != nullptr ? g_Application->Resources.GetXML(path) : nullptr;
  if (file != nullptr) {
    pugi::xml_node root = file->Document.document_element();
    // A named animation that is absent gives an empty node, whose time reads as 0; Update then
    // never advances the clip.
    pugi::xml_node node = animation.empty() ? root.first_child() : root.child(animation.c_str());
    TotalTime = node.attribute("time").as_float(0.0f);
    for (pugi::xml_node element : node.children()) {
      if (element.type() == pugi::node_element) BuildPart(element);
    }
  }
  // Shows the first frame before the file is released, so the parts start in their initial pose.
  ShowFraction(0.0f);
  if (file != nullptr) file->Release();
}

void CClipWidget::BuildPart(pugi::xml_node element) {
  CClipWidget* part = CreateWidget<CClipWidget>();
  if (part == nullptr) return;
  part->SetChildrenLocked(true);
  // Depth counts nesting from the loaded clip; parts nested two levels or deeper are anchored with
  // HS_UL.
  part->Depth = Depth + 1;
  if (part->Depth >= 2) {
    part->SetAnchor(HS_UL);
    part->UpdateAnchor();
  }
  const float centerX = element.attribute("centerX").as_float(0.0f);
  const float centerY = element.attribute("centerY").as_float(0.0f);

  CImageWidget* image = CreateWidget<CImageWidget>();
  if (image != nullptr) {
    image->SetChildrenLocked(true);
    image->SetTag(kClipPartImageTag);
    image->SetTexture(ReplaceAll(element.attribute("texture").as_string(), "\\", "/"));
    image->SetTransformLocked(true);
    part->AddChild(image);
    part->Image = image;
    // The part takes the image's size so its hot spot and anchor work in the picture's frame.
    part->SetSize(image->GetSize());
    part->UpdateAnchor();
  }
  // Only "line" selects linear easing; any other or missing value gives sine in-out.
  part->Easing = std::string(element.attribute("moving_type").as_string()) == "line"
                     ? helpers::GetEasingFunction(helpers::EasingType_Linear)
                     : helpers::GetEasingFunction(helpers::EasingType_SineInOut);
  AddChild(part);
  Parts.push_back(part);
  part->SetLayer(element.attribute("order").as_int(0));

  for (pugi::xml_node child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    if (std::string(child.name()) == "movingPart") {
      part->BuildPart(child);
      continue;
    }
    KeyFrame key;
    // The part's centre is copied into every key frame and becomes the hot spot when the frame is
    // applied.
    key.CenterX = centerX;
    key.CenterY = centerY;
    key.Time = child.attribute("time").as_float(0.0f);
    key.X = child.attribute("x").as_float(0.0f);
    key.Y = child.attribute("y").as_float(0.0f);
    key.ScaleX = child.attribute("scaleX").as_float(1.0f);
    key.ScaleY = child.attribute("scaleY").as_float(1.0f);
    key.Angle = child.attribute("angle").as_float(0.0f) * kRadiansToDegrees;
    // Alpha is read as 0..1 and scaled to 0..255; a missing alpha gives a fully transparent key.
    key.Alpha = child.attribute("alpha").as_float(0.0f) * 255.0f;
    part->KeyFrames.push_back(key);
  }
}

void CClipWidget::ApplyFraction(float t) {
  if (!KeyFrames.empty()) {
    // p: the last key frame before t; q: the first at or after it.
    size_t p = KeyFrames.size();
    size_t q = KeyFrames.size();
    for (size_t k = 0; k < KeyFrames.size(); ++k) {
      if (KeyFrames[k].Time < t) p = k;
      if (q == KeyFrames.size() && KeyFrames[k].Time >= t) q = k;
    }
    if (p == KeyFrames.size()) p = 0;
    if (q == KeyFrames.size()) q = KeyFrames.size() - 1;
    const KeyFrame& a = KeyFrames[p];
    const KeyFrame& b = KeyFrames[q];
    KeyFrame value = a;
    if (p != q) {
      const float elapsed = t - a.Time;
      const float span = b.Time - a.Time;
      // Easing receives the elapsed time, the start value, the change and the span.
      auto ease = [&](float from, float to) { return Easing(elapsed, from, to - from, span); };
      value.X = ease(a.X, b.X);
      value.Y = ease(a.Y, b.Y);
      value.ScaleX = ease(a.ScaleX, b.ScaleX);
      value.ScaleY = ease(a.ScaleY, b.ScaleY);
      value.Angle = ease(a.Angle, b.Angle);
      value.Alpha = ease(a.Alpha, b.Alpha);
    }
    // Locks are held while the pose is set and released after, so these setters do not trigger
    // layout or transform work one by one; ShowFraction updates the transform once afterwards.
    SetLayoutLocked(true);
    SetTransformLocked(true);
    SetPosition(Vector(value.X, value.Y, 0.0f));
    SetScale(Vector(value.ScaleX, value.ScaleY, 0.0f));
    SetHotSpot(HS_CUSTOM, Vector(a.CenterX, a.CenterY, 0.0f));
    SetRotation(value.Angle);
    // Clamped, not wrapped: an alpha above 1 in a file stays opaque.
    SetOpacity(std::clamp(value.Alpha, 0.0f, 255.0f));
    SetLayoutLocked(false);
    SetTransformLocked(false);
  }
  // Parts are posed after their parent, at the same fraction.
  for (CClipWidget* part : Parts) part->ApplyFraction(t);
}

void CClipWidget::ShowFraction(float t) {
  ApplyFraction(t);
  UpdateTransform();
  UpdateAnchor();
  // Colour is set again after the pose so the cascading colour reaches the parts.
  SetColor(GetOwnColor());
}

void CClipWidget::SetAnimationType(int type, helpers::CBaseAction* endAction) {
  Type = type;
  // The clip takes the action over and drops any earlier one.
  EndAction.reset(endAction);
}

void CClipWidget::Play(bool fromStart) {
  Stopped = false;
  // Without fromStart the clip resumes at its current time and shows nothing new until the next
  // step.
  if (!fromStart) return;
  const bool backward = IsBackwardType(Type);
  // Backward orders start at the end, shown as fraction 1.
  CurrentTime = backward ? TotalTime : 0.0;
  ShowFraction(backward ? 1.0f : 0.0f);
}

void CClipWidget::Stop() {
  Stopped = true;
  const bool atEnd = Type == AnimationType_ForwardOnce || Type == AnimationType_BackwardLoop;
  CurrentTime = atEnd ? 1.0 : 0.0;
  if (EndAction) EndAction->Start();
  ShowFraction(atEnd ? 1.0f : 0.0f);
}

ReturnCodes CClipWidget::Update(float seconds) {
  // Children are updated first, whether or not the clip itself advances.
  const ReturnCodes result = CBaseWidget::Update(seconds);
  if (TotalTime <= 0.0 || !Loaded || Stopped) return result;
  Accumulator += static_cast<double>(Speed) * seconds;
  bool moved = false;
  // The slack lets an accumulator a hair under one step count as a full step; example: 2.5 steps'
  // worth advances twice and keeps half a step for the next frame.
  while (Accumulator > kStep - kTimeSlack) {
    Accumulator -= kStep;
    switch (Type) {
      case AnimationType_ForwardOnce:
        CurrentTime += kStep;
        if (CurrentTime >= TotalTime - kTimeSlack) {
          // Stop shows the final pose and starts EndAction; the rest of the accumulator is left as
          // it is.
          Stop();
          return result;
        }
        moved = true;
        break;
      case AnimationType_ForwardLoop:
        CurrentTime += kStep;
        if (CurrentTime >= TotalTime - kTimeSlack) CurrentTime = 0.0;
        moved = true;
        break;
      case AnimationType_PingPong:
        if (PingPongForward) {
          CurrentTime += kStep;
          if (CurrentTime >= TotalTime - kTimeSlack) {
            // Ping-pong clamps to each end and turns around there, so the end frames are shown
            // once per pass.
            CurrentTime = TotalTime;
            PingPongForward = false;
          }
        } else {
          CurrentTime -= kStep;
          if (CurrentTime < kTimeSlack) {
            CurrentTime = 0.0;
            PingPongForward = true;
          }
        }
        moved = true;
        break;
      default:
        // The backward orders stay where Play put them.
        break;
    }
  }
  // The pose is redrawn once after all steps, not once per step.
  if (moved) ShowFraction(static_cast<float>(CurrentTime / TotalTime));
  return result;
}

void CClipWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  // The file is loaded before anim_type is read because loading resets Type to a forward loop.
  if (pugi::xml_attribute path = node.attribute("path")) LoadFromXML(path.as_string(), node.attribute("animation").as_string());
  if (pugi::xml_attribute type = node.attribute("anim_type"))
    Type = ParseAnimationType(type.as_string(), AnimationType_ForwardLoop);
  // Only unstops the clip; the time stays where loading left it.
  if (ReadLayoutFlag(node, "play_from_start", false)) Stopped = false;
}

}  // namespace ZEP::veldra::ui
