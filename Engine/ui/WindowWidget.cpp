#include "ZEP/ui/WindowWidget.h"

#include <algorithm>
#include <cstdint>

#include "ZEP/Application.h"
#include "ZEP/Environment.h"
#include "ZEP/Flags.h"
#include "ZEP/helpers/Actions.h"
#include "ZEP/ui/WidgetLayout.h"

namespace ZEP::veldra::ui {

namespace {

// The backdrop is one line along y = 0, as wide as the band and half the band's height thick
// (a line is drawn twice its width thick). The band is at least 1368 x 770 design units, slightly
// more than a 1366 x 768 screen, and grows with a wider or taller logical screen so that no
// undarkened strip shows at its sides.
constexpr float kBackdropHalfWidth = 684.0f;
constexpr float kBackdropHalfHeight = 385.0f;
constexpr float kBackdropMargin = 1.0f;

void PlayNamedSound(const std::string& name) {
  if (name.empty() || g_Application == nullptr) return;
  g_Application->SoundManager.Play(name);
}

}  // namespace

void CWindowWidget::Init() {
  CBaseWidget::Init();
  SetCatchKeys(true);
  SetCatchTouch(true);
  SetUpdatable(true);
  SetDisabled(true);
  SetOpacity(0.0f);
  Modal = false;
  Shown = false;
  Darker = true;
  CloseByEsc = true;
  OpenSound = "open_window";
  CloseSound = "close_window";
}

void CWindowWidget::ReadXmlAttributes(pugi::xml_node node) {
  CBaseWidget::ReadXmlAttributes(node);
  Modal = ReadLayoutFlag(node, "is_modal", false);
  if (pugi::xml_attribute darker = node.attribute("is_darker")) SetDarker(ParseFlag(darker.value()));
  if (pugi::xml_attribute esc = node.attribute("esc")) SetCloseByEsc(ParseFlag(esc.value()));
}

ReturnCodes CWindowWidget::BlockIfModal(ReturnCodes result) const {
  return Modal ? ReturnCodes_Handled : result;
}

ReturnCodes CWindowWidget::OnMouseMove(const Vector& position) {
  return BlockIfModal(CBaseWidget::OnMouseMove(position));
}

ReturnCodes CWindowWidget::OnMouseDown(const Vector& position, int button) {
  return BlockIfModal(CBaseWidget::OnMouseDown(position, button));
}

ReturnCodes CWindowWidget::OnMouseUp(const Vector& position, int button) {
  return BlockIfModal(CBaseWidget::OnMouseUp(position, button));
}

ReturnCodes CWindowWidget::OnKeyDown(int key) { return BlockIfModal(CBaseWidget::OnKeyDown(key)); }

ReturnCodes CWindowWidget::OnKeyUp(int key) {
  const ReturnCodes result = CBaseWidget::OnKeyUp(key);
  if (CloseByEsc && key == kEscapeKey && result != ReturnCodes_Handled) {
    Hide();
    return ReturnCodes_Handled;
  }
  return BlockIfModal(result);
}

ReturnCodes CWindowWidget::Update(float seconds) {
  CBaseWidget::Update(seconds);
  return Modal && Shown ? ReturnCodes_Handled : ReturnCodes_Ok;
}

ReturnCodes CWindowWidget::Draw() {
  if (!Darker || !Shown || g_Application == nullptr) return ReturnCodes_Ok;
  const Vector screen = GetScreenSize();
  const float halfWidth = std::max(kBackdropHalfWidth, screen.x / 2 + kBackdropMargin);
  const float halfHeight = std::max(kBackdropHalfHeight, screen.y / 2 + kBackdropMargin);
  const uint32_t alpha = static_cast<uint32_t>(static_cast<float>(GetColor().GetA()) * 0.5f);
  g_Application->Renderer.DrawLine(halfHeight, -halfWidth, 0.0f, halfWidth, 0.0f, alpha << 24);
  return ReturnCodes_Ok;
}

void CWindowWidget::Show() {
  // The backdrop is drawn while the window is shown.
  if (!Shown && Darker) MarkFrameChanged();
  Shown = true;
  SetDisabled(false);
  OnShow();
  PlayOpenAnimation();
  PlayNamedSound(OpenSound);
}

void CWindowWidget::Hide() {
  // The backdrop is drawn while the window is shown.
  if (Shown && Darker) MarkFrameChanged();
  Shown = false;
  SetDisabled(true);
  OnHide();
  PlayCloseAnimation();
  PlayNamedSound(CloseSound);
}

void CWindowWidget::OnShow() {}
void CWindowWidget::OnShown() {}
void CWindowWidget::OnHide() {}
void CWindowWidget::OnHidden() {}

void CWindowWidget::PlayOpenAnimation() {
  using namespace helpers;
  SetOpacity(0.0f);
  SetScaleF(kOpenStartScale, kOpenStartScale, kOpenStartScale);
  RunAnimation(CreateAction<CShowAction>(this, kAnimationSeconds, EasingType_SineIn, 0.0f),
               CreateAction<CScaleToAction>(this, kAnimationSeconds, Vector(1.0f, 1.0f, 1.0f),
                                            EasingType_SineIn, kAnimationSeconds),
               &CWindowWidget::OnShown);
}

void CWindowWidget::PlayCloseAnimation() {
  using namespace helpers;
  const Vector end(kCloseEndScale, kCloseEndScale, kCloseEndScale);
  RunAnimation(CreateAction<CHideAction>(this, kAnimationSeconds, EasingType_SineOut, 0.0f),
               CreateAction<CScaleToAction>(this, kAnimationSeconds, end, EasingType_SineOut,
                                            kAnimationSeconds),
               &CWindowWidget::OnHidden);
}

void CWindowWidget::RunAnimation(helpers::CBaseAction* fade, helpers::CBaseAction* scale,
                                 void (CWindowWidget::*hook)()) {
  using namespace helpers;
  CActionQueue* queue = CreateWidget<CActionQueue>();
  CCallbackAction* finish = nullptr;
  if (queue != nullptr) {
    finish = CreateAction<CCallbackAction>([this, queue, hook] {
      (this->*hook)();
      // Deletion waits for the end of the frame, so the queue may finish the step it is in.
      queue->Destroy();
    });
  }
  if (queue == nullptr || fade == nullptr || scale == nullptr || finish == nullptr) {
    // Out of memory: no animation, but the hook still runs, so the window's life cycle goes on.
    delete fade;
    delete scale;
    delete finish;
    if (queue != nullptr) queue->Destroy();
    (this->*hook)();
    return;
  }
  queue->AddAction(fade);
  queue->AddAction(scale);
  queue->AddAction(finish);
  AddChild(queue);
}

}  // namespace ZEP::veldra::ui
