/*
 * Connects the application's hooks to the scenes manager and the widget tree. HandleInit builds
 * the script manager, scenes manager, root, cursor and overlay, then switches to the start scene.
 * The other hooks forward input, frame and device events. Root() returns null until the manager
 * exists, so most hooks do nothing before init.
 */
#include "shell/GameHooks.h"

#include <string>

#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "shell/SceneFactories.h"

using ZEP::g_Application;
using ZEP::veldra::managers::CScenesManager;
using ZEP::veldra::managers::g_ScenesManager;
using ZEP::veldra::ui::CBaseWidget;

namespace {

constexpr float kCursorScale = 0.75f;

// Null until the scenes manager exists, which lets the key, render and focus hooks do nothing
// before init.
CBaseWidget* Root() { return g_ScenesManager != nullptr ? g_ScenesManager->GetRoot() : nullptr; }

}  // namespace

CScenesManager* GetScenesManager() {
  if (g_ScenesManager == nullptr) g_ScenesManager = new CScenesManager();
  return g_ScenesManager;
}

void HandleInit() {
  // Made only if absent, but Init runs on every call.
  if (ZEP::g_ScriptManager == nullptr) ZEP::g_ScriptManager = new ZEP::CScriptManager();
  ZEP::g_ScriptManager->Init();

  CScenesManager* scenes = GetScenesManager();
  // Factories are registered before the root is made and before SetSceneByName looks a scene up by
  // name.
  RegisterSceneFactories();
  scenes->CreateRoot();

  if (ZEP::veldra::ui::CCursorWidget* cursor = scenes->GetCursor()) {
    cursor->SetTexture("images/cursor.png");
    // The cursor gets the same scale on all three axes; OnScaleChanged and UpdateTransform then
    // apply it at once.
    cursor->SetScaleF(kCursorScale, kCursorScale, kCursorScale);
    cursor->OnScaleChanged();
    cursor->UpdateTransform();
  }
  if (ZEP::veldra::ui::CTextWidget* overlay = scenes->GetStatisticsOverlay())
    overlay->SetFont(ZEP::veldra::ui::FindFontByName("text"));

  // The result is discarded; the call only makes sure the factory exists before a scene loads a
  // layout.
  ZEP::veldra::ui::CWidgetTypeFactory::Get();

  std::string start;
  // "start_scene" has already been checked by FindConfigurationProblem before the hooks were
  // installed.
  g_Application->Config.GetString("start_scene", &start);
  scenes->SetSceneByName(start);
}

void HandleUpdate() {
  if (g_ScenesManager != nullptr) g_ScenesManager->Update(static_cast<float>(g_Application->FrameTime));
}

void HandleMouseMove() {
  if (g_ScenesManager != nullptr) g_ScenesManager->OnMouseMove(g_Application->Input.MousePosition);
}

void HandleMouseDown(int button) {
  if (g_ScenesManager != nullptr) g_ScenesManager->OnMouseDown(g_Application->Input.MousePosition, button);
}

void HandleMouseUp(int button) {
  if (g_ScenesManager != nullptr) g_ScenesManager->OnMouseUp(g_Application->Input.MousePosition, button);
}

void HandleKeyDown(int key) {
  // Key down goes to the root widget, while key up goes through the scenes manager.
  if (CBaseWidget* root = Root()) root->OnKeyDown(key);
}

void HandleKeyUp(int key) {
  if (g_ScenesManager != nullptr) g_ScenesManager->OnKeyUp(key);
}

void HandleDraw() {
  if (g_ScenesManager != nullptr) g_ScenesManager->Draw();
}

void HandleFrameEnd() {
  if (g_ScenesManager != nullptr) g_ScenesManager->EndFrame();
  // Runs even without a manager, so widgets queued for deletion are always released at the end of
  // the frame.
  ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
}

void HandleRenderChange(ZEP::RenderChangeType type) {
  CBaseWidget* root = Root();
  if (root == nullptr) return;
  // The root is resized before the tree hears of the restore, so children that size themselves to
  // the screen read the new size.
  if (type == ZEP::RenderChangeType_Restored) root->SetSize(ZEP::GetScreenSize());
  root->OnRenderChange(type);
}

void HandleFocusChange(ZEP::FocusChangeType type) {
  if (CBaseWidget* root = Root()) root->OnFocusChange(type);
}
