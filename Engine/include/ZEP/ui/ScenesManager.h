#pragma once
// The owner of the widget tree's root: it switches between named scenes, hands the hooks' input,
// update and drawing to the root, draws the custom mouse cursor over the tree, keeps the frame
// statistics of the developer overlay, applies the end-of-frame child changes and serves a hot
// reload of configuration, texts and the current scene. With the configuration flag "cheats" it
// also answers the developer keys.
//
// One manager exists, kept in g_ScenesManager; the game's init hook creates it, registers the
// scene factories and builds the root. Everything runs on the main thread.
#include <functional>
#include <map>
#include <string>

#include "ZEP/ui/BaseWidget.h"

namespace ZEP::veldra::helpers {
class CReplayHelper;
}

namespace ZEP::veldra::ui {
class CCursorWidget;
class CTextWidget;
}  // namespace ZEP::veldra::ui

namespace ZEP::veldra::managers {

// Makes a new scene (built, initialised, registered) or returns null.
using SceneFactory = std::function<ui::CBaseWidget*()>;
using SceneFactoryMap = std::map<std::string, SceneFactory>;

// The developer overlay's text before it is filled: draw calls, polygons, frames per second,
// memory in megabytes, average update and draw time in milliseconds.
extern const wchar_t* const kStatisticsTemplate;

// Virtual-key codes of the developer keys.
enum DeveloperKey {
  DeveloperKey_Shift = 16,
  DeveloperKey_Console = 67,     // C
  DeveloperKey_ClearCache = 70,  // F
  DeveloperKey_Cursor = 75,      // K
  DeveloperKey_CacheStats = 76,  // L
  DeveloperKey_Reload = 82,      // R
  DeveloperKey_WindowSize = 86,  // V
  DeveloperKey_Overlay = 192,    // backquote
};

class CScenesManager {
 public:
  // The cursor widget (overlay, hot spot at its upper-left corner) and the three playback
  // callbacks of the input replayer; no root yet.
  CScenesManager();
  // Gives the root (with the tree under it) and the cursor to the registry and takes the
  // playback callbacks back out of the replayer. The game never destroys its manager.
  virtual ~CScenesManager();
  CScenesManager(const CScenesManager&) = delete;
  CScenesManager& operator=(const CScenesManager&) = delete;

  virtual ui::CCursorWidget* GetCursor() { return Cursor; }
  virtual void SetCursor(ui::CCursorWidget* cursor) { Cursor = cursor; }

  // The root, sized to the logical screen, and under it the hidden statistics overlay.
  void CreateRoot();

  // Replaces the current scene. The old one leaves the root and is destroyed (deleted at the end
  // of the frame, after which the resources nobody holds are released); a null scene leaves no
  // scene current. The new scene goes under the root, is published to scripts as "g_Scene", and
  // the overlay is kept in front of it.
  void SetScene(ui::CBaseWidget* scene);
  // The scene made by the factory registered under the name. A name without a factory, or a
  // factory that makes nothing, is reported and the current scene stays.
  void SetSceneByName(const std::string& name);

  // The mouse input the hooks hand over: recorded for replay, then given to the root.
  void OnMouseMove(const Vector& position);
  void OnMouseDown(const Vector& position, int button);
  void OnMouseUp(const Vector& position, int button);
  // The root's key handling, then, with "cheats" on, the developer keys.
  void OnKeyUp(int key);

  // Once per frame: replay, the tree, and the statistics once a second.
  void Update(float seconds);
  // The tree, then the custom cursor when the current player chose it. Only drawn frames are
  // counted and timed by the statistics.
  void Draw();
  // After every gated turn, drawn or not: pending children join the tree, then a requested hot
  // reload runs.
  void EndFrame();

  ui::CBaseWidget* GetRoot() const { return Root; }
  ui::CBaseWidget* GetCurrentScene() const { return CurrentScene; }
  ui::CTextWidget* GetStatisticsOverlay() const { return Overlay; }
  // Scene name to factory; a name registered again replaces the earlier factory.
  SceneFactoryMap& GetSceneFactories() { return Factories; }
  bool IsHotReloadRequested() const { return HotReloadRequested; }
  void RequestHotReload() { HotReloadRequested = true; }

  // The current player's custom cursor on or off: off gives the system arrow back at once, on
  // lets the window hide the system pointer at its next move; the cursor widget shows exactly
  // while it is on, at the pointer.
  void SetCustomCursor(bool on);

  // The statistics of the last full second.
  float GetFramesPerSecond() const { return FramesPerSecond; }
  float GetAverageUpdateTime() const { return AverageUpdateTime; }
  float GetAverageDrawTime() const { return AverageDrawTime; }

 private:
  // The shift-held developer keys; true when the key was one of them.
  bool HandleShiftKey(int key);
  void ToggleCustomCursor();
  // The averages of the second that just ended, then the counters start again.
  void CloseStatisticsSecond();
  void RefreshOverlayText();
  void HotReload();
  // The time manager's clock in milliseconds (0 without one).
  static double Now();

  ui::CBaseWidget* Root = nullptr;
  ui::CTextWidget* Overlay = nullptr;
  ui::CBaseWidget* CurrentScene = nullptr;
  float FramesPerSecond = 0.0f;
  float SecondAccumulator = 0.0f;
  float UpdateTimeSum = 0.0f;
  float UpdateCount = 0.0f;
  float DrawTimeSum = 0.0f;
  float DrawCount = 0.0f;
  float AverageUpdateTime = 0.0f;
  float AverageDrawTime = 0.0f;
  // Whether Draw ran since the last EndFrame.
  bool Drawn = false;
  int FrameCount = 0;
  double DrawStart = 0.0;
  bool HotReloadRequested = false;
  ui::CCursorWidget* Cursor = nullptr;
  helpers::CReplayHelper* Replayer = nullptr;
  SceneFactoryMap Factories;
};

// The one manager (null until the game creates it).
extern CScenesManager* g_ScenesManager;

}  // namespace ZEP::veldra::managers
