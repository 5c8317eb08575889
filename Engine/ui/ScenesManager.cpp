/*
 * Owns the widget tree that is drawn: a full-screen root holding the current scene and a
 * statistics text, plus a separate custom cursor widget. Pointer input comes through OnMouseMove,
 * OnMouseDown and OnMouseUp, which are also the replay helper's callbacks; each event is recorded
 * to the replayer and then passed to the root. Key releases always reach the root, and developer
 * keys act only when the cheats setting is on. Each turn expects Update, then Draw, then EndFrame.
 * Update and Draw time themselves, and EndFrame adds the draw time, applies pending child work and
 * runs any requested hot reload. Once a second the sums become the averages that the overlay
 * prints.
 */
#include "ZEP/ui/ScenesManager.h"

#include <locale>
#include <sstream>
#include <string>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Environment.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/ReplayHelper.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/ui/TextFormat.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::managers {

using ui::CBaseWidget;
using ui::CCursorWidget;
using ui::CTextWidget;
using ui::CreateWidget;

// Global instance pointer; the destructor clears it only when it points at this manager.
CScenesManager* g_ScenesManager = nullptr;

// RefreshOverlayText fills these six %s slots in order: draw calls, triangles, frames per second,
// megabytes, update time and draw time.
const wchar_t* const kStatisticsTemplate =
    L"Draw Calls: %s\nPoly Count: %s\nFPS: %s\nMemory: %smb\nUpdate: %s\nDraw: %s";

namespace {

constexpr float kOverlayScale = 0.75f;
// Windowed sizes the developer key switches between.
constexpr float kNarrowWidth = 1024.0f;
constexpr float kWideWidth = 1366.0f;
constexpr float kWindowHeight = 768.0f;

// A scene takes part in every walk of the tree.
void MakeInteractive(CBaseWidget* scene) {
  scene->SetUpdatable(true);
  scene->SetCatchTouch(true);
  scene->SetCatchKeys(true);
}

// Decimal text of a float as the overlay prints it: default stream formatting, "C" locale.
std::wstring FloatText(float value) {
  std::wostringstream stream;
  stream.imbue(std::locale::classic());
  stream << value;
  return stream.str();
}

CBasePlayer* CurrentPlayer() {
  return g_Application != nullptr ? g_Application->Players.GetCurrentPlayer() : nullptr;
}

bool CheatsOn() {
  bool cheats = false;
  // Without an application the flag stays false.
  if (g_Application != nullptr) g_Application->Config.GetBool("cheats", &cheats);
  return cheats;
}

}  // namespace

CScenesManager::CScenesManager() {
  Cursor = CreateWidget<CCursorWidget>();
  if (Cursor != nullptr) {
    Cursor->SetOverlay(true);
    Cursor->SetHotSpot(HS_UL);
  }
  // The replay helper is shared. Its callbacks capture this manager, so the destructor clears them
  // before the manager goes away.
  Replayer = &helpers::CReplayHelper::Get();
  Replayer->SetMouseMoveCallback([this](const Vector& position) { OnMouseMove(position); });
  Replayer->SetMouseDownCallback([this](const Vector& position, int button) { OnMouseDown(position, button); });
  Replayer->SetMouseUpCallback([this](const Vector& position, int button) { OnMouseUp(position, button); });
}

CScenesManager::~CScenesManager() {
  Replayer->SetMouseMoveCallback(nullptr);
  Replayer->SetMouseDownCallback(nullptr);
  Replayer->SetMouseUpCallback(nullptr);
  if (Root != nullptr) Root->Destroy();
  if (Cursor != nullptr) Cursor->Destroy();
  if (g_ScenesManager == this) g_ScenesManager = nullptr;
}

void CScenesManager::CreateRoot() {
  Root = CreateWidget<CBaseWidget>();
  if (Root == nullptr) return;
  Root->SetOverlay(true);
  // The root covers the screen and is made interactive like a scene, so updates, touches and keys
  // reach everything below it.
  Root->SetSize(GetScreenSize());
  MakeInteractive(Root);

  // The overlay is a child of the root and is drawn with the tree, hidden until a developer key
  // shows it.
  Overlay = CreateWidget<CTextWidget>();
  if (Overlay == nullptr) return;
  // No font yet: the text waits as the template until the init hook gives the overlay its font.
  Overlay->SetFontAndText(nullptr, kStatisticsTemplate);
  Overlay->SetVisible(false);
  Overlay->SetAnchor(HS_UL);
  Overlay->UpdateAnchor();
  Overlay->SetHotSpot(HS_UL);
  Overlay->SetScaleF(kOverlayScale, kOverlayScale, kOverlayScale);
  Root->AddChild(Overlay);
}

void CScenesManager::SetScene(CBaseWidget* scene) {
  if (CurrentScene != nullptr) {
    if (Root != nullptr) Root->RemoveChild(CurrentScene);
    // The old scene leaves the tree before Destroy. Its destroy callback then asks the resource
    // manager to release unused resources.
    CurrentScene->Destroy();
    CurrentScene->SetDestroyCallback([] {
      if (g_Application != nullptr) g_Application->Resources.ReleaseUnused();
    });
  }
  // A null scene only clears the current one.
  CurrentScene = scene;
  if (scene == nullptr) return;

  MakeInteractive(scene);
  if (Root != nullptr) Root->AddChild(scene);

  if (g_ScriptManager != nullptr && g_ScriptManager->GetState() != nullptr)
    binder::SetGlobal(g_ScriptManager->GetState(), "g_Scene", scene);

  // The overlay is raised above the scene that was just added, so the statistics stay on top.
  if (Overlay != nullptr) {
    if (CBaseWidget* parent = Overlay->GetParent()) {
      parent->BringChildToFront(Overlay);
    } else {
      Overlay->BringToFront();
    }
  }
}

void CScenesManager::SetSceneByName(const std::string& name) {
  auto found = Factories.find(name);
  // A missing or empty factory is reported and the current scene is kept. The same happens when a
  // factory returns null.
  if (found == Factories.end() || !found->second) {
    PrintError("no scene factory for '%s'", name.c_str());
    return;
  }
  CBaseWidget* scene = found->second();
  if (scene == nullptr) {
    PrintError("the scene factory for '%s' made no scene", name.c_str());
    return;
  }
  SetScene(scene);
}

void CScenesManager::OnMouseMove(const Vector& position) {
  // Every pointer event is recorded before the root reacts to it.
  Replayer->RecordMouseMove(position);
  // The custom cursor follows the pointer in the next drawn frame.
  CBasePlayer* player = CurrentPlayer();
  if (player != nullptr && player->CustomCursor) g_Application->FrameChanges.Mark();
  if (Root != nullptr) Root->OnMouseMove(position);
}

void CScenesManager::OnMouseDown(const Vector& position, int button) {
  Replayer->RecordMouseDown(position, button);
  if (Root != nullptr) Root->OnMouseDown(position, button);
}

void CScenesManager::OnMouseUp(const Vector& position, int button) {
  Replayer->RecordMouseUp(position, button);
  if (Root != nullptr) Root->OnMouseUp(position, button);
}

void CScenesManager::OnKeyUp(int key) {
  // The root always receives the key; the developer keys below act only with cheats on.
  if (Root != nullptr) Root->OnKeyUp(key);
  if (!CheatsOn()) return;

  // With shift held, a key that HandleShiftKey knows ends here. Other keys fall through to the
  // overlay and cursor toggles below.
  if (g_Application->Input.Keys[DeveloperKey_Shift] != 0 && HandleShiftKey(key)) return;
  if (key == DeveloperKey_Overlay && Overlay != nullptr) Overlay->SetVisible(!Overlay->IsVisible());
  if (key == DeveloperKey_Cursor && g_Application->Input.Keys[DeveloperKey_Shift] != 0) ToggleCustomCursor();
}

bool CScenesManager::HandleShiftKey(int key) {
  switch (key) {
    case DeveloperKey_Reload:
      // The reload itself waits for EndFrame, outside the update and draw walks of the tree.
      if (CurrentScene != nullptr) HotReloadRequested = true;
      return true;
    case DeveloperKey_CacheStats:
      g_Application->Resources.PrintStatistics();
      return true;
    case DeveloperKey_ClearCache:
      g_Application->Resources.Clear();
      return true;
    case DeveloperKey_Console:
      // Diagnostics always go to standard error, so there is no console to open.
      PrintNotice("Diagnostics are printed to standard error");
      return true;
    case DeveloperKey_WindowSize: {
      Vector& size = g_Application->WindowedSize;
      // A width of exactly kNarrowWidth switches to kWideWidth, and any other width switches to
      // kNarrowWidth. The height is always kWindowHeight, and the window leaves fullscreen.
      size = Vector(size.x == kNarrowWidth ? kWideWidth : kNarrowWidth, kWindowHeight, 0);
      g_Application->SetFullscreen(false);
      return true;
    }
    default:
      return false;
  }
}

void CScenesManager::ToggleCustomCursor() {
  CBasePlayer* player = CurrentPlayer();
  if (player != nullptr) SetCustomCursor(!player->CustomCursor);
}

void CScenesManager::SetCustomCursor(bool on) {
  CBasePlayer* player = CurrentPlayer();
  if (player == nullptr) return;
  player->CustomCursor = on;
  // The window hides the system pointer at the next pointer move while the custom cursor is on;
  // the arrow comes back at once when it is switched off.
  if (!player->CustomCursor) {
    if (auto* os = dynamic_cast<COperatingSystem*>(g_Application->OperatingSystem.get())) os->RestoreArrowCursor();
  }
  if (Cursor != nullptr) {
    Cursor->SetVisible(player->CustomCursor);
    // The cursor widget is moved to the pointer at once, so it appears in the right place when it
    // is shown.
    Cursor->SetPosition(g_Application->Input.MousePosition);
  }
}

double CScenesManager::Now() {
  // Without a time manager this returns 0, so all timings read 0.
  if (g_Application == nullptr || !g_Application->TimeManager) return 0.0;
  return g_Application->TimeManager->GetTime();
}

void CScenesManager::Update(float seconds) {
  // A draw no frame end closed (the picture an inactive window drew again) has no draw time.
  Drawn = false;
  Replayer->Update(seconds);
  const double start = Now();
  if (Root != nullptr) Root->Update(seconds);

  SecondAccumulator += seconds;
  UpdateCount += 1.0f;
  // Example: at 60 updates per second the accumulator passes 1 on about the sixtieth update. That
  // update closes the second and refreshes the overlay text if the overlay is shown.
  if (SecondAccumulator >= 1.0f) {
    CloseStatisticsSecond();
    if (Overlay != nullptr && Overlay->IsVisible()) RefreshOverlayText();
  }
  // The update time is added after the close. The update that closes a second therefore counts in
  // the closed second's count but in the next second's time sum.
  UpdateTimeSum += static_cast<float>(Now() - start);
}

void CScenesManager::CloseStatisticsSecond() {
  // The averages come from this second's sums and counts (this update included) before they
  // start again; a second without draws averages 0.
  FramesPerSecond = static_cast<float>(FrameCount);
  AverageUpdateTime = UpdateCount > 0.0f ? UpdateTimeSum / UpdateCount : 0.0f;
  AverageDrawTime = DrawCount > 0.0f ? DrawTimeSum / DrawCount : 0.0f;
  SecondAccumulator = 0.0f;
  FrameCount = 0;
  UpdateCount = 0.0f;
  UpdateTimeSum = 0.0f;
  DrawTimeSum = 0.0f;
  DrawCount = 0.0f;
}

void CScenesManager::RefreshOverlayText() {
  const CRender& renderer = g_Application->Renderer;
  // Shifting by 20 turns bytes into whole megabytes, rounded down.
  const int megabytes = static_cast<int>(GetProcessWorkingSetBytes() >> 20);
  const std::wstring values[] = {
      ToWString(renderer.GetDrawCallCount()), ToWString(renderer.GetTriangleCount()),
      FloatText(FramesPerSecond),             ToWString(megabytes),
      FloatText(AverageUpdateTime),           FloatText(AverageDrawTime),
  };
  // Each pass replaces only the first remaining %s, so the values fill the slots in the order
  // listed.
  std::wstring text = Overlay->GetText();
  for (const std::wstring& value : values) text = ReplaceSubstring(text, L"%s", value, false);
  Overlay->SetText(text);
}

void CScenesManager::Draw() {
  ++FrameCount;
  // DrawStart and Drawn let EndFrame add this frame's draw time.
  DrawStart = Now();
  Drawn = true;
  if (Root != nullptr) Root->Render();
  CBasePlayer* player = CurrentPlayer();
  if (player != nullptr && player->CustomCursor && Cursor != nullptr) {
    {
      // Placed for this very frame: its move is drawn right below.
      CFrameChanges::ShownThisFrame shown;
      Cursor->SetPosition(g_Application->Input.MousePosition);
    }
    // Drawn after the root, so the cursor lies over everything else.
    Cursor->Render();
  }
  DrawCount += 1.0f;
}

void CScenesManager::EndFrame() {
  // A turn whose frame was not drawn has no draw time.
  if (Drawn) DrawTimeSum += static_cast<float>(Now() - DrawStart);
  Drawn = false;
  // Pending child work is processed after drawing, and only when some is waiting.
  if (Root != nullptr && CBaseWidget::HasPendingChildWork()) Root->ProcessPendingChildren();
  if (HotReloadRequested) HotReload();
}

void CScenesManager::HotReload() {
  // The flag is cleared first, so each request reloads once.
  HotReloadRequested = false;
  if (CurrentScene == nullptr) return;
  CResourceManager& resources = g_Application->Resources;
  resources.ReleaseUnused();
  g_Application->Config.LoadFromXML("xml/config.xml");
  g_Application->Localization.LoadFromXML(g_Application->StringsFile);
  // Config and strings are reloaded before the scene's children are removed and unused resources
  // are released. Init and Reload then rebuild the scene.
  CurrentScene->RemoveAllChildren();
  resources.ReleaseUnused();
  CurrentScene->Init();
  CurrentScene->Reload();
  // Interactivity is set again after Init and Reload have run.
  MakeInteractive(CurrentScene);
}

}  // namespace ZEP::veldra::managers
