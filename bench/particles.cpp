// Frame cost of a particle emitter of 500 live particles: one update (age, move, turn, recolour
// and the four world corners of every particle, placed through a rotated, scaled parent) and one
// draw (500 meshes into the batch, one draw call), on the recording device, so the figure is the
// engine's own CPU work. Also each half alone, and a playing emitter that keeps its pool full.
// The "allocs/frame" counter counts heap allocations inside the measured loop; it must stay 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"

using namespace ZEP;
using ZEP::veldra::particles::CEmmiterWidget;
using ZEP::veldra::particles::EmitterParameters;

namespace {
std::atomic<long long> g_Allocations{0};
}

// The replacements below pair malloc with free themselves; the compiler cannot see that through
// the operators it inlines.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

constexpr int kParticles = 500;
constexpr float kFrame = 1.0f / 60.0f;

// An application with a recording device and the particle picture of the test fixtures, and an
// emitter of 500 slots under a rotated, scaled parent.
struct Scene {
  Scene() {
    if (!g_RenderMutex) g_RenderMutex = new std::mutex();
    InitSinTable();
    SeedRandom(1);
    App = new CGameApplication();
    g_Application = App;
    App->Environment.ResourcesPath =
        (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/fixtures/particles").string() + "/";
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    auto recording = std::make_unique<platform::CRecordingDevice>();
    Device = recording.get();
    App->Renderer.SetDevice(std::move(recording));
    App->Renderer.CreateDirect3D();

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
  const long long before = g_Allocations.load();
  for (auto _ : state) body(scene);
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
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
