/*
 * Implements the credits window. Init loads the layout, caches the content column and wires the
 * close button. Each OnShow measures the column and builds a repeating action queue that places
 * the column below the screen and moves it up by the measured distance. OnHidden saves the player,
 * detaches the window and runs the stored callback. Render and OnRenderChange keep the window
 * covering the screen.
 */
#include "shell/CreditsWindow.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/helpers/MoveActions.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/WindowSlot.h"

using namespace ZEP::veldra::ui;
using namespace ZEP::veldra::helpers;
using ZEP::g_Application;
using ZEP::PrintError;
using ZEP::PrintNotice;
using ZEP::Vector;

void CCreditsWindow::Init() {
  RemoveAllChildren();
  CWindowWidget::Init();
  SetPersistent(true);
  LoadFromXmlFile(kLayoutFile);
  // Cached once per Init; OnShow measures and moves this widget.
  Content = GetChildByTag(kContentTag);
  if (Content == nullptr) PrintError("The credits layout has no content (%d)", kContentTag);
  OnClose = nullptr;
  ScrollQueue = nullptr;
  ScrollDistance = 0.0f;
  ScrollDuration = 0.0f;
  if (auto* close = dynamic_cast<CButtonWidget*>(GetChildByTag(kCloseTag))) {
    close->SetCallback([this](CBaseWidget*, CButtonWidget_EventType type) {
      if (type == CButtonWidget_EventType_Click) Hide();
    });
  } else {
    PrintError("The credits layout has no close button (%d)", kCloseTag);
  }
}

// Skips the base open animation: the window is made fully scaled and opaque and OnShown is called
// directly.
void CCreditsWindow::PlayOpenAnimation() {
  SetScaleF(1.0f, 1.0f, 1.0f);
  SetOpacity(255);
  OnShown();
}

void CCreditsWindow::OnShow() {
  // A queue from an earlier showing is destroyed, so two scrolls never run on the column at once.
  if (ScrollQueue != nullptr) {
    ScrollQueue->Destroy();
    ScrollQueue = nullptr;
  }
  ScrollDistance = 0.0f;
  ScrollDuration = 0.0f;
  if (Content == nullptr) return;

  // The lowest line: the greatest y among the children below the content's origin.
  CBaseWidget* lowest = nullptr;
  for (CBaseWidget* child : Content->GetChildren()) {
    const float y = child->GetPosition().y;
    // Children at y <= 0 are ignored, so a heading at the origin never counts as the lowest line.
    if (y > 0.0f && (lowest == nullptr || y > lowest->GetPosition().y)) lowest = child;
  }
  if (lowest == nullptr) {
    PrintNotice("The credits have no line below the top of their column; they do not scroll");
    return;
  }
  // The bottom of the lowest line plus the start offset. Example: a line at y = 1200, 40 units
  // high, scale 1, gives 1200 + 40 + 768 = 2008 units, and duration = 2008 / 768 * 15 ≈ 39.2
  // seconds.
  const float distance = lowest->GetPosition().y + lowest->GetSize().y * lowest->GetScale().y + kScrollUnits;
  const float duration = distance / kScrollUnits * kScrollSeconds;

  CActionQueue* queue = CreateWidget<CActionQueue>();
  CBaseWidget* content = Content;
  // Each cycle first resets the column to y = kScrollUnits, so every repeat starts from the same
  // place below the top.
  CCallbackAction* restart = queue != nullptr ? CreateAction<CCallbackAction>([content] {
    content->SetPosition(Vector(0.0f, kScrollUnits, 0.0f));
  }) : nullptr;
  CMoveByAction* move = queue != nullptr ? CreateAction<CMoveByAction>(content, duration, Vector(0.0f, -distance, 0.0f)) : nullptr;
  // On any failed allocation the queue owns none of the actions yet, so they are deleted here and
  // the queue is destroyed.
  if (queue == nullptr || restart == nullptr || move == nullptr) {
    PrintError("No memory for the credits' scroll");
    delete restart;
    delete move;
    if (queue != nullptr) queue->Destroy();
    return;
  }
  queue->AddAction(restart);
  queue->AddAction(move);
  // Reset then move, repeated without end.
  queue->SetRepeatType(RepeatType_Unlimited, 0);
  AddChild(queue);
  ScrollQueue = queue;
  ScrollDistance = distance;
  ScrollDuration = duration;
}

void CCreditsWindow::OnHidden() {
  // The player is saved before the window leaves its parent and before the callback runs.
  g_Application->Players.SaveCurrentPlayer();
  DetachFromParent();
  // Moved out and cleared before the call, so a callback that sets a new one keeps it.
  Callback callback = std::move(OnClose);
  OnClose = nullptr;
  if (callback) callback();
}

ReturnCodes CCreditsWindow::Render() {
  CWindowWidget::Render();
  // For example, alpha 255 returns Handled; alpha 200 returns Ok and the walk goes on.
  return GetColor().GetA() == 255 ? ReturnCodes_Handled : ReturnCodes_Ok;
}

void CCreditsWindow::OnRenderChange(ZEP::RenderChangeType type) {
  if (type != ZEP::RenderChangeType_Restored) return;
  const Vector screen = ZEP::GetScreenSize();
  SetSize(screen);
  for (int tag : {kBackdropTag, kShadeTag})
    if (CBaseWidget* part = GetChildByTag(tag)) part->SetSize(screen);
}

CCreditsWindow* CreateCreditsWindow() { return CreateWidget<CCreditsWindow>(); }

CCreditsWindow* GetCreditsWindow() { return GetWindowSlot(CreateCreditsWindow); }
