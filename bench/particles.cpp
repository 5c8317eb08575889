// Frame cost of a particle emitter of 500 live particles: one update (age, move, turn, recolour
// and the four world corners of every particle, placed through a rotated, scaled parent) and one
// draw (500 meshes into the batch, one draw call), on the recording device, so the figure is the
// engine's own CPU work. Also each half alone, and a playing emitter that keeps its pool full.
// The "allocs/frame" counter counts heap allocations inside the measured loop; it must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"
#include "support/EngineSetup.h"
#include "AllocationCounter.h"

using namespace ZEP;
using ZEP::veldra::particles::CEmmiterWidget;
using ZEP::veldra::particles::EmitterParameters;

namespace {

constexpr int kParticles = 500;
constexpr float kFrame = 1.0f / 60.0f;

// An application with a recording device and the particle picture of the test fixtures, and an
// emitter of 500 slots under a rotated, scaled parent.
struct Scene {
  Scene() {
    zeptest::PrepareWidgetProcess();
    SeedRandom(1);
    App = new CGameApplication();
    g_Application = App;
    App->Environment.ResourcesPath =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/fixtures/particles").string() + "/";
    Device = zeptest::UseRecordingDevice(App);

    Parent = veldra::ui::CreateWidget<veldra::ui::CBaseWidget>();
    Parent->SetPosition(Vector(200, 100));
    Parent->SetRotation(30);
    Parent->SetScaleF(1.5f, 1.5f, 1);
    Emitter = veldra::ui::CreateWidget<CEmmiterWidget>();
    Parent->AddChild(Emitter);
    Emitter->LoadFromFile("xml/effects/sparks.xml");
    Emitter->CreatePool(kParticles, "images/spark.png");
    Base = Emitter->GetParameters();
  }

  // Every slot alive, with lives far longer than the run, so every frame moves 500 particles.
  void FillForever() {
    EmitterParameters p = Base;
    p.LifeTime = p.MaxLifeTime = 1e6f;
    Emitter->SetParameters(p);
    Emitter->Stop();
    Emitter->ClearParticles();
    Emitter->Shoot(kParticles);
  }

  // A playing emitter whose rate keeps the pool full while particles die and restart.
  void PlayFull() {
    EmitterParameters p = Base;
    p.EmissionRate = 1000.0f;
    Emitter->SetParameters(p);
    Emitter->ClearParticles();
    Emitter->Play(0);
    for (int i = 0; i < 200; ++i) Emitter->Update(kFrame);
  }

  void Draw() {
    App->Renderer.BeginFrame();
    Emitter->Render();
    App->Renderer.EndFrame();
    Device->ClearRecords();
  }

  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  veldra::ui::CBaseWidget* Parent = nullptr;
  CEmmiterWidget* Emitter = nullptr;
  EmitterParameters Base;
};

Scene& GetScene() {
  static Scene scene;
  return scene;
}

template <typename Body>
void Measure(benchmark::State& state, Body body) {
  Scene& scene = GetScene();
  body(scene);  // one frame first, so that the batch and the device records have their room
  const long long before = zepbench::g_Allocations.load();
  for (auto _ : state) body(scene);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(zepbench::g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["live"] = scene.Emitter->GetLiveCount();
}

void BM_EmitterFrame500(benchmark::State& state) {
  GetScene().FillForever();
  Measure(state, [](Scene& s) {
    s.Emitter->Update(kFrame);
    s.Draw();
  });
}
BENCHMARK(BM_EmitterFrame500);

void BM_EmitterUpdate500(benchmark::State& state) {
  GetScene().FillForever();
  Measure(state, [](Scene& s) { s.Emitter->Update(kFrame); });
}
BENCHMARK(BM_EmitterUpdate500);

void BM_EmitterDraw500(benchmark::State& state) {
  GetScene().FillForever();
  Measure(state, [](Scene& s) { s.Draw(); });
}
BENCHMARK(BM_EmitterDraw500);

// Dying and restarting particles: spawning draws eight random numbers and a cosine and sine each.
void BM_EmitterPlayingFullPool(benchmark::State& state) {
  GetScene().PlayFull();
  Measure(state, [](Scene& s) {
    s.Emitter->Update(kFrame);
    s.Draw();
  });
}
BENCHMARK(BM_EmitterPlayingFullPool);

}  // namespace

BENCHMARK_MAIN();
