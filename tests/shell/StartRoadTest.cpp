// The game from its first scene into a level, for real: the application of the game's main on
// the offscreen video driver with the game's Resources, its hooks, a fresh profile folder, and a
// player who only uses the mouse. The clicks are window messages in window pixels handed to the
// window procedure, as the platform layer hands them on: the splash is clicked through, the
// preloader runs its course, and on the title play, normal mode, the first pack and its first
// level are chosen; the start comics are clicked through into the level's scene.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/ui/ScenesManager.h"
#include "support/TempFolder.h"
#include "mahjong/SceneMahjong.h"
#include "platform/Window.h"
#include "platform/WindowMessage.h"
#include "shell/Comics.h"
#include "shell/GameHooks.h"
#include "shell/GameMain.h"
#include "shell/GameModeWindow.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneSplash.h"
#include "shell/SceneTitle.h"
#include "shell/SelectLevelWindow.h"
#include "shell/SelectPackWindow.h"
#include "support/Skips.h"

using namespace ZEP;
using ZEP::platform::WindowMessage;
using ZEP::veldra::managers::g_ScenesManager;
using ZEP::veldra::ui::CBaseWidget;

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A design point of the current screen in window pixels (the inverse of the pointer conversion).
WindowMessage MoveTo(const Vector& design) {
  const CEnvironment& environment = g_Application->Environment;
  const Vector& current = g_Application->CurrentSize;
  const float x = design.x * environment.ScaledWidth / current.x + environment.ScaledWidth / 2 - environment.OffsetX;
  const float y = design.y * environment.ScaledHeight / current.y + environment.ScaledHeight / 2 - environment.OffsetY;
  return WindowMessage::MouseMoveMessage(static_cast<int>(x), static_cast<int>(y));
}

// The player: each frame it looks at the screen and, when the next thing to press is ready,
// moves the pointer there and clicks.
class MousePlayer {
 public:
  // The scenes seen, in order, each once.
  std::vector<std::string> Scenes;
  bool Reached = false;

  void OnFrame() {
    CBaseWidget* scene = g_ScenesManager != nullptr ? g_ScenesManager->GetCurrentScene() : nullptr;
    Note(scene);
    if (dynamic_cast<CSceneMahjong*>(scene) != nullptr) {
      Reached = true;
      g_Application->Quit();
      return;
    }
    if (++Frames % 2 != 0) return;  // a quick hand: a click every other frame at most
    if (dynamic_cast<CSceneSplash*>(scene) != nullptr) {
      Click(Vector(0, 0, 0));
    } else if (auto* title = dynamic_cast<CSceneTitle*>(scene)) {
      OnTitle(title);
    }
  }

 private:
  void Note(CBaseWidget* scene) {
    std::string name = "none";
    if (dynamic_cast<CSceneSplash*>(scene)) name = "splash";
    if (dynamic_cast<CScenePreloader*>(scene)) name = "preloader";
    if (dynamic_cast<CSceneTitle*>(scene)) name = "title";
    if (dynamic_cast<CSceneMahjong*>(scene)) name = "mahjong";
    if (Scenes.empty() || Scenes.back() != name) {
      Scenes.push_back(name);
      SceneStart = Clock::now();
    }
  }

  void OnTitle(CSceneTitle* title) {
    if (SecondsSince(SceneStart) < 0.5) return;  // the opening fade
    CGameModeWindow* modes = GetGameModeWindow();
    CSelectPackWindow* packs = GetSelectPackWindow();
    CSelectLevelWindow* levels = GetSelectLevelWindow();
    for (CBaseWidget* child : title->GetChildren()) {
      if (auto* comics = dynamic_cast<CComics*>(child)) {
        if (comics->GetButton() != nullptr && !comics->GetButton()->IsDisabled()) Click(comics->GetButton());
        return;
      }
    }
    if (Shown(levels)) {
      Click(levels->GetItems()[0].HitArea);
    } else if (Shown(packs)) {
      Click(packs->GetItems()[0].HitArea);
    } else if (Shown(modes)) {
      Click(modes->GetChildByTag(CGameModeWindow::kNormalTag));
    } else if (!Played) {
      Played = true;
      Click(title->GetChildByTag(CSceneTitle::kPlayTag, false));
    }
  }

  // Shown, on a parent, and done opening (fully opaque), so that it takes clicks.
  static bool Shown(ZEP::veldra::ui::CWindowWidget* window) {
    return window != nullptr && window->GetParent() != nullptr && window->IsShown() && !window->IsDisabled() &&
           window->GetColor().GetA() == 255;
  }

  void Click(CBaseWidget* widget) {
    if (widget == nullptr) return;
    const std::vector<Vector>& quad = widget->GetWorldQuad();
    Click((quad[0] + quad[2]) * 0.5f);
  }

  void Click(const Vector& design) {
    auto* system = dynamic_cast<COperatingSystem*>(g_Application->OperatingSystem.get());
    system->HandleMessage(MoveTo(design));
    system->HandleMessage(WindowMessage::ButtonMessage(true, 0));
    system->HandleMessage(WindowMessage::ButtonMessage(false, 0));
  }

  int Frames = 0;
  bool Played = false;
  Clock::time_point SceneStart = Clock::now();
};

// Runs the whole game in this process and ends it: 0 when the level's scene was reached, with the
// scenes seen on standard error.
[[noreturn]] void PlayTheRoad() {
  zeptest::TempFolder home;
  setenv("XDG_DATA_HOME", home.Path.c_str(), 1);
  if (!g_RenderMutex) g_RenderMutex = new std::mutex();

  CreateGameApplication();

  MousePlayer player;
  const Clock::time_point start = Clock::now();
  g_Application->SetFrameEndHandler([&] {
    HandleFrameEnd();
    player.OnFrame();
    // A road that got lost ends the run rather than the test suite.
    if (SecondsSince(start) > 30) g_Application->Quit();
  });
  const bool ran = g_Application->Run();

  std::string seen;
  for (const std::string& scene : player.Scenes) seen += " " + scene;
  auto* game = g_ScenesManager != nullptr ? dynamic_cast<CSceneMahjong*>(g_ScenesManager->GetCurrentScene()) : nullptr;
  std::fprintf(stderr, "road:%s in %.1f s, %s mode\n", seen.c_str(), SecondsSince(start),
               game != nullptr && game->IsRelaxed() ? "relaxed" : "normal");
  std::fflush(stderr);
  std::_Exit(ran && player.Reached ? 0 : 1);
}

// In a process of its own (the game's application, windows and scenes are one per process).
TEST(StartRoad, SplashPreloaderTitleModePackAndLevelByMouse) {
  ZEP_NEED_VIDEO();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayTheRoad(), testing::ExitedWithCode(0), "road: splash preloader title mahjong in .* normal mode");
}

}  // namespace
