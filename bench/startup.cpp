// Start-up cost: application construction to the first presented frame, on whatever video
// driver SDL picks (run with SDL_VIDEODRIVER=offscreen for the headless figure). Each iteration
// builds a fresh application, runs it, and quits from the first frame-end hook.
#include <benchmark/benchmark.h>

#include <chrono>
#include <mutex>

#include "ZEP/Application.h"
#include "ZEP/RenderMutex.h"

using namespace ZEP;

static void BM_StartupToFirstFrame(benchmark::State& state) {
  if (!g_RenderMutex) g_RenderMutex = new std::mutex();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    g_Application = new CGameApplication();
    g_Application->WindowedSize = Vector(1366, 768, 0);
    g_Application->FullscreenSize = Vector(1366, 768, 0);
    g_Application->Init();
    g_Application->SetFrameEndHandler([] { g_Application->Quit(); });
    bool ran = g_Application->Run();
    auto end = std::chrono::steady_clock::now();
    if (!ran) {
      state.SkipWithError("the application could not start");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    // The window of each run stays open, as the application is never torn down.
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(7)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
