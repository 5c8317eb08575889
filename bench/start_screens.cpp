// The two start-up figures of the game, each from processes of their own on whatever video
// driver SDL picks (SDL_VIDEODRIVER=offscreen for the headless figures):
//   BM_PreloaderToTitle      the preloader's first frame to the title's first frame; its own
//                            specified least time is 0.5 s before the first target, 1 s for the
//                            bar and 0.9 s for the finish (wait, fade, pause): 2.4 s;
//   BM_StartToSplashFrame    the process start to the splash scene's first frame, against
//   BM_StartToBareFrame      a bare window with an OpenGL 3.3 context started the same way and
//                            its first presented frame.
// Each iteration starts this program again in a child mode; the child reports its own figure.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "ChildProcess.h"
#include "ZEP/Application.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/ui/ScenesManager.h"
#include "platform/Device.h"
#include "platform/Window.h"
#include "shell/GameHooks.h"
#include "shell/GameMain.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneSplash.h"
#include "shell/SceneTitle.h"

namespace {

using zepbench::NowSeconds;

double StartOfProcess() {
  const char* start = std::getenv("ZEP_BENCH_START");
  return start != nullptr ? std::atof(start) : NowSeconds();
}

[[noreturn]] void Report(double seconds) {
  std::printf("%.6f\n", seconds);
  std::fflush(stdout);
  std::_Exit(0);
}

ZEP::veldra::ui::CBaseWidget* CurrentScene() {
  auto* scenes = ZEP::veldra::managers::g_ScenesManager;
  return scenes != nullptr ? scenes->GetCurrentScene() : nullptr;
}

// The game started as its main starts it; the frame-end hook watches for the scene.
int ChildSplash() {
  const double start = StartOfProcess();
  if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex();
  CreateGameApplication();
  ZEP::g_Application->SetFrameEndHandler([start] {
    HandleFrameEnd();
    if (dynamic_cast<CSceneSplash*>(CurrentScene()) != nullptr) Report(NowSeconds() - start);
  });
  ZEP::g_Application->Run();
  return 1;
}

// The preloader made the first scene; from its first rendered frame to the title's.
int ChildPreloader() {
  if (!ZEP::g_RenderMutex) ZEP::g_RenderMutex = new std::mutex();
  CreateGameApplication();
  ZEP::g_Application->SetInitHandler([] {
    HandleInit();
    GetScenesManager()->SetSceneByName("preloader");
  });
  static double first = -1;
  ZEP::g_Application->SetFrameEndHandler([] {
    HandleFrameEnd();
    ZEP::veldra::ui::CBaseWidget* scene = CurrentScene();
    if (first < 0 && dynamic_cast<CScenePreloader*>(scene) != nullptr) first = NowSeconds();
    if (first >= 0 && dynamic_cast<CSceneTitle*>(scene) != nullptr) Report(NowSeconds() - first);
  });
  ZEP::g_Application->Run();
  return 1;
}

// The window and the context alone, cleared and presented once.
int ChildBare() {
  const double start = StartOfProcess();
  if (!ZEP::platform::InitVideo()) return 1;
  std::unique_ptr<ZEP::platform::IWindow> window = ZEP::platform::CreateSDLWindow();
  if (!window->Create("bare", 1366, 768, false)) return 1;
  std::unique_ptr<ZEP::platform::IDevice> device = ZEP::platform::CreateGLDevice();
  if (!device->Create(1366, 768)) return 1;
  device->Clear(0xFF000000u);
  device->Present();
  Report(NowSeconds() - start);
}

// Starts this program in a child mode and reads its figure; negative when it failed.
double RunChild(const char* mode) {
  std::string output;
  if (!zepbench::RunChild(mode, output)) return -1;
  return std::atof(output.c_str());
}

void Measure(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    const double seconds = RunChild(mode);
    if (seconds < 0) {
      state.SkipWithError("the child could not run");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_PreloaderToTitle(benchmark::State& state) { Measure(state, "--preloader"); }
void BM_StartToSplashFrame(benchmark::State& state) { Measure(state, "--splash"); }
void BM_StartToBareFrame(benchmark::State& state) { Measure(state, "--bare"); }

}  // namespace

BENCHMARK(BM_PreloaderToTitle)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToSplashFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToBareFrame)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--splash") == 0) return ChildSplash();
  if (argc == 2 && std::strcmp(argv[1], "--preloader") == 0) return ChildPreloader();
  if (argc == 2 && std::strcmp(argv[1], "--bare") == 0) return ChildBare();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
