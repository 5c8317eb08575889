// What a screen that stands still costs.
//
// Headless, on the recording device, so that the figures are the engine's and the game's own CPU
// work: one turn of the message loop when nothing on the screen changes, that is the
// application's Update and Render as the loop runs them, the clock stepping 16 ms per turn so that
// every turn is due to draw (the loop's cap of 60 frames a second still drops a turn now and
// then). The game runs as its main starts it, through the splash and the preloader, on a fresh
// profile folder; its message loop is the benchmarks:
//   BM_RestTitle   the title, two seconds after it shows;
//   BM_RestLevel   the 144-tile level entered from the title, after its fly-in with the goals
//                  window standing open, no pair taken. Ten seconds after a load without a click
//                  the hint marker comes and pulses, so the level is entered afresh (untimed)
//                  before that.
// Per turn the counters give the calls that reached the device ("calls/turn"), among them the
// draws and the presents. Run it in the environment of the tests (SDL_AUDIODRIVER=dummy,
// ALSOFT_DRIVERS=null).
//
// Child modes for bench/real_window_rest.sh, on whatever display SDL finds, each with a fresh
// profile folder given by the script:
//   --title       the game as its main starts it; prints "title" when the title shows and ends
//                 kTitleStay seconds later;
//   --level       the same, then one second into the title the level; prints "level" once it is
//                 at rest after its fly-in and ends kLevelStay seconds later.
// The bare window the script measures against is bench_bare_window, which links nothing of the
// game.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ChildProcess.h"
#include "GameChild.h"
#include "ZEP/Application.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/SingleInstance.h"
#include "platform/RecordingDevice.h"
#include "shell/GameMain.h"
#include "shell/SceneTitle.h"
#include "support/FakeServices.h"
#include "../tests/support/TempFolder.h"

namespace {

using zepbench::CurrentScene;
using zepbench::IsLevelOpened;
using zepbench::NowSeconds;

constexpr double kTurnMs = 16.0;
constexpr double kTurnSeconds = kTurnMs / 1000.0;
// A margin after the sampled window, so that the script's last reading finds the child alive.
constexpr double kMargin = 2.0;
// The script samples the title from 2 s after it shows for 5 s, the level for 7 s once it is at
// rest, the bare window from 2 s after its first frame.
constexpr double kTitleStay = 2.0 + 5.0 + kMargin;
constexpr double kLevelStay = 7.0 + kMargin;
// The longest wait for a scene, in seconds of the game's clock headless, of the wall clock in a
// child.
constexpr double kSceneTimeout = 60.0;

bool IsTitleShown() { return dynamic_cast<CSceneTitle*>(CurrentScene()) != nullptr; }

// The game's application as its main makes it: the render mutex, the single-instance guard (in
// the child's own runtime folder), the application. False when another instance holds the guard.
bool CreateGameAsMainDoes() {
  if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex();
  if (!ZEP::AcquireSingleInstance("ZEP_MAHJONG_GAME")) return false;
  CreateGameApplication();
  return true;
}

// ---- headless: the game on the recording device ---------------------------------------------

// The device calls of the turns measured.
struct TurnCalls {
  double Calls = 0;
  double Draws = 0;
  double Presents = 0;
};

// An operating system without a window whose message loop is a function of the benchmark.
class CLoopOperatingSystem : public zeptest::FakeOperatingSystem {
 public:
  std::function<void()> Loop;
  void RunMessageLoop() override { Loop(); }
};

struct RestingGame {
  zeptest::FakeTimeManager* Clock = nullptr;
  ZEP::platform::CRecordingDevice* Device = nullptr;
  // Turns since the level was last entered.
  int TurnsInLevel = 0;

  void Turn(TurnCalls& calls) {
    Clock->Now += kTurnMs;
    ZEP::g_Application->Update();
    ZEP::g_Application->Render();
    ++TurnsInLevel;
    calls.Calls += static_cast<double>(Device->Calls.size());
    calls.Draws += static_cast<double>(Device->Draws.size());
    calls.Presents += Device->CountCalls(ZEP::platform::DeviceCall::Present);
    Device->ClearRecords();
  }

  // Turns until `done` holds, for at most `seconds` of the game's time.
  bool TurnUntil(const std::function<bool()>& done, double seconds) {
    TurnCalls ignored;
    for (double turned = 0; turned < seconds; turned += kTurnSeconds) {
      Turn(ignored);
      if (done()) return true;
    }
    return false;
  }

  void TurnFor(double seconds) {
    TurnUntil([] { return false; }, seconds);
  }

  // The title two seconds after it shows: from the splash on the first call, from the level by
  // the scenes manager's way back.
  bool ReachTitle() {
    if (IsTitleShown()) return true;
    if (dynamic_cast<CSceneMahjong*>(CurrentScene()) != nullptr) GetScenesManager()->SetSceneByName("title");
    if (!TurnUntil(IsTitleShown, kSceneTimeout)) return false;
    TurnFor(2.0);
    return true;
  }

  // The level entered as the title enters it, turned until it is at rest and half a second more.
  bool EnterLevel() {
    if (zepbench::StartLevel(zepbench::kLevelPack, zepbench::kLevelNumber) == nullptr) return false;
    TurnsInLevel = 0;
    if (!TurnUntil(IsLevelOpened, kSceneTimeout)) return false;
    TurnFor(0.5);
    return true;
  }

  double SecondsInLevel() const { return TurnsInLevel * kTurnSeconds; }
};

RestingGame g_Game;

// The hint marker shows ten seconds after a load without a click; the level is entered afresh
// a second before.
constexpr double kLevelRestEnds = 9.0;

void SetCounters(benchmark::State& state, const TurnCalls& calls) {
  const auto perTurn = benchmark::Counter::kAvgIterations;
  state.counters["calls/turn"] = benchmark::Counter(calls.Calls, perTurn);
  state.counters["draws/turn"] = benchmark::Counter(calls.Draws, perTurn);
  state.counters["presents/turn"] = benchmark::Counter(calls.Presents, perTurn);
}

void BM_RestTitle(benchmark::State& state) {
  if (!g_Game.ReachTitle()) {
    state.SkipWithError("the title did not show");
    return;
  }
  TurnCalls calls;
  for (auto _ : state) g_Game.Turn(calls);
  SetCounters(state, calls);
}
BENCHMARK(BM_RestTitle);

void BM_RestLevel(benchmark::State& state) {
  if (!g_Game.ReachTitle() || !g_Game.EnterLevel()) {
    state.SkipWithError("the level did not come to rest");
    return;
  }
  if (g_Game.SecondsInLevel() >= kLevelRestEnds) {
    state.SkipWithError("the level's opening outlasts its rest before the hint");
    return;
  }
  TurnCalls calls;
  for (auto _ : state) {
    if (g_Game.SecondsInLevel() >= kLevelRestEnds) {
      state.PauseTiming();
      const bool entered = g_Game.EnterLevel();
      state.ResumeTiming();
      if (!entered) {
        state.SkipWithError("the level did not come to rest");
        break;
      }
    }
    g_Game.Turn(calls);
  }
  SetCounters(state, calls);
  if (CSceneMahjong* scene = CSceneMahjong::GetCurrent())
    state.counters["tiles"] = static_cast<double>(scene->GetTiles().size());
}
BENCHMARK(BM_RestLevel);

// The game as its main starts it, with the recording device, the stepping clock and the loop of
// the benchmarks in place of the window's, on a fresh profile folder.
int RunBenchmarks() {
  zeptest::TempFolder home;
  setenv("XDG_DATA_HOME", home.Path.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", home.Path.c_str(), 1);
  if (!CreateGameAsMainDoes()) return 1;
  ZEP::CGameApplication* app = ZEP::g_Application;
  auto clock = std::make_unique<zeptest::FakeTimeManager>();
  clock->StepMs = kTurnMs;
  g_Game.Clock = clock.get();
  app->SetTimeManager(std::move(clock));
  auto device = std::make_unique<ZEP::platform::CRecordingDevice>();
  g_Game.Device = device.get();
  app->Renderer.SetDevice(std::move(device));
  auto system = std::make_unique<CLoopOperatingSystem>();
  system->Loop = [] { benchmark::RunSpecifiedBenchmarks(); };
  app->SetOperatingSystem(std::move(system));
  if (!app->Run()) {
    std::fprintf(stderr, "The game did not start on the recording device\n");
    return 1;
  }
  return 0;
}

// ---- children of the real-window script ------------------------------------------------------

void Tell(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

// The game as its main starts it; the update hook watches for the moments and ends the run. The
// level is entered before the turn's update, so that the new scene is updated before it is drawn.
int ChildGame(bool level) {
  if (!CreateGameAsMainDoes()) return 1;
  static const double start = NowSeconds();
  static double titleSince = -1, restSince = -1;
  static bool entered = false;
  ZEP::g_Application->SetUpdateHandler([level] {
    const double now = NowSeconds();
    if (level && !entered && titleSince >= 0 && now - titleSince >= 1.0) {
      entered = true;
      if (zepbench::StartLevel(zepbench::kLevelPack, zepbench::kLevelNumber) == nullptr) std::_Exit(1);
    }
    HandleUpdate();
    if (titleSince < 0 && IsTitleShown()) {
      titleSince = now;
      if (!level) Tell("title");
    }
    if (level && entered && restSince < 0 && IsLevelOpened()) {
      restSince = now;
      Tell("level");
    }
    const double told = level ? restSince : titleSince;
    const bool done = told >= 0 && now - told >= (level ? kLevelStay : kTitleStay);
    if (done || now - start >= kSceneTimeout + kTitleStay + kLevelStay) ZEP::g_Application->Quit();
  });
  const bool ran = ZEP::g_Application->Run();
  return ran && (level ? restSince : titleSince) >= 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--title") == 0) return ChildGame(false);
  if (argc == 2 && std::strcmp(argv[1], "--level") == 0) return ChildGame(true);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const int result = RunBenchmarks();
  benchmark::Shutdown();
  return result;
}
