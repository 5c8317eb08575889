// Cost of starting and stopping a sound on a real OpenAL Soft device (the null driver unless the
// caller chose another): a short effect decoded at load time, and a music track, whose start
// decodes its ten streaming buffers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ZEP/Application.h"
#include "ZEP/OperatingSystem.h"
#include "ZEP/SoundManager.h"
#include "support/FakeServices.h"

using namespace ZEP;

namespace {

// The application with the game's own sound list loaded, made once.
CSoundManager& Manager() {
  static CSoundManager* manager = [] {
    setenv("ALSOFT_DRIVERS", "null", 0);
    g_Application = new CGameApplication();
    // Always in the foreground, so the watcher never pauses the sounds being measured.
    g_Application->SetOperatingSystem(std::make_unique<zeptest::FakeOperatingSystem>());
    std::string source = __FILE__;
    g_Application->Environment.ResourcesPath = source.substr(0, source.rfind("/bench/")) + "/Resources/";
    g_Application->SoundManager.Init();
    g_Application->SoundManager.LoadSounds("xml/sounds.xml");
    return &g_Application->SoundManager;
  }();
  return *manager;
}

void StartAndStop(benchmark::State& state, const char* name) {
  CSound* sound = Manager().FindSound(name);
  if (!sound || !sound->IsLoaded()) {
    state.SkipWithError("the sound did not load (no device or no content)");
    return;
  }
  for (auto _ : state) {
    sound->Play();
    sound->Stop();
  }
}

void BM_StartAndStopEffect(benchmark::State& state) { StartAndStop(state, "button_click"); }
void BM_StartAndStopMusic(benchmark::State& state) { StartAndStop(state, "title"); }

}  // namespace

BENCHMARK(BM_StartAndStopEffect);
BENCHMARK(BM_StartAndStopMusic)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  if (g_Application) g_Application->SoundManager.Shutdown();
  return 0;
}
