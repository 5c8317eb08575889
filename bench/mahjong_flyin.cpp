// Frame cost of a whole 144-tile board flying in, on the recording device, so the figures are the
// engine's and the game's own CPU work: the frame in which the fly-in starts (placing every tile
// at its side point and queueing its move, then the frame's update and render), and a frame in
// the middle of the flight with all 144 tiles on their way. The board is one floor of 16 x 9
// tiles, so every tile flies at once; the real scene with its layout and tile set 1. The same
// board at rest gives the share of the animation.
// The "allocs/frame" counter counts heap allocations inside the measured loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "ZEP/Application.h"
#include "ZEP/Random.h"
#include "ZEP/RenderMutex.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/GameTile.h"
#include "mahjong/SceneMahjong.h"
#include "mahjong/TilesAnimator.h"
#include "platform/RecordingDevice.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {
std::atomic<long long> g_Allocations{0};
}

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

constexpr float kFrame = 1.0f / 60.0f;

// The game's Resources seen through a scratch folder whose "xml/levels/temp.xml" is the bench's
// board: every other entry is a link to the real one.
class ResourcesView {
 public:
  ResourcesView() {
    Root = fs::temp_directory_path() / ("zep-bench-flyin-" + std::to_string(getpid()));
    const fs::path real = fs::path(__FILE__).parent_path().parent_path() / "Resources";
    Link(real, Root, "xml");
    Link(real / "xml", Root / "xml", "levels");
    fs::create_directories(Root / "xml/levels");
    std::ofstream level(Root / "xml/levels/temp.xml");
    level << "<tiles pack=\"1\" level=\"1\" distance=\"200\">\n";
    for (int x = 0; x <= 30; x += 2) {
      for (int y = 0; y <= 16; y += 2) {
        level << "<object x=\"" << x << "\" y=\"" << y << "\" floor=\"0\" type=\"1\"/>\n";
      }
    }
    level << "</tiles>\n";
  }
  ~ResourcesView() {
    std::error_code ignored;
    fs::remove_all(Root, ignored);
  }
  std::string Path() const { return Root.string() + "/"; }

 private:
  static void Link(const fs::path& from, const fs::path& to, const std::string& skip) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
      if (entry.path().filename() != skip) fs::create_symlink(entry.path(), to / entry.path().filename());
    }
  }

  fs::path Root;
};

struct Board {
  Board() {
    if (!g_RenderMutex) g_RenderMutex = new std::mutex();
    InitSinTable();
    SeedRandom(1);
    App = new CGameApplication();
    g_Application = App;
    App->Environment.ResourcesPath = View.Path();
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    auto recording = std::make_unique<platform::CRecordingDevice>();
    Device = recording.get();
    App->Renderer.SetDevice(std::move(recording));
    App->Renderer.CreateDirect3D();
    App->TextureManager->Init();
    App->Config.LoadFromXML("xml/config.xml");
    Scene = veldra::ui::CreateWidget<CSceneMahjong>();
    Scene->LoadLevel(-1, -1, false);
    Animator = GetTilesAnimator();
    Animator->Reset();
    Layer = Scene->GetChildByTag(SceneMahjongTag_AnimationLayer);
  }

  // Drops the finished or running fly-in, as the end of a rendered frame deletes it.
  void ClearAnimations() {
    const std::vector<veldra::ui::CBaseWidget*> queues = Layer->GetChildren();
    for (veldra::ui::CBaseWidget* queue : queues) queue->Destroy();
    veldra::ui::EndRenderedFrame(Scene);
  }

  void Frame() {
    Scene->Update(kFrame);
    App->Renderer.BeginFrame();
    Scene->Render();
    App->Renderer.EndFrame();
    veldra::ui::EndRenderedFrame(Scene);
    Device->ClearRecords();
  }

  ResourcesView View;
  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  CSceneMahjong* Scene = nullptr;
  CTilesAnimator* Animator = nullptr;
  veldra::ui::CBaseWidget* Layer = nullptr;
};

Board& GetBoard() {
  static Board board;
  return board;
}

void Count(benchmark::State& state, long long before) {
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(g_Allocations.load() - before), benchmark::Counter::kAvgIterations);
  state.counters["tiles"] = static_cast<double>(GetBoard().Scene->GetTiles().size());
}

// The frame that starts the fly-in of the whole board.
void BM_FlyInStartFrame(benchmark::State& state) {
  Board& board = GetBoard();
  board.Frame();
  const long long before = g_Allocations.load();
  long long paused = 0;
  for (auto _ : state) {
    board.Animator->FlyTilesIn(board.Scene->GetTiles(), nullptr);
    board.Frame();
    state.PauseTiming();
    const long long mark = g_Allocations.load();
    board.ClearAnimations();
    paused += g_Allocations.load() - mark;
    state.ResumeTiming();
  }
  Count(state, before + paused);
}
BENCHMARK(BM_FlyInStartFrame);

// A frame with all 144 tiles in flight (the fly-in is started again every 15 frames, untimed).
void BM_FlyInFlightFrame(benchmark::State& state) {
  Board& board = GetBoard();
  int frame = 0;
  long long paused = 0;
  const long long before = g_Allocations.load();
  for (auto _ : state) {
    if (frame++ % 15 == 0) {
      state.PauseTiming();
      const long long mark = g_Allocations.load();
      board.ClearAnimations();
      board.Animator->FlyTilesIn(board.Scene->GetTiles(), nullptr);
      board.Frame();
      paused += g_Allocations.load() - mark;
      state.ResumeTiming();
    }
    board.Frame();
  }
  Count(state, before + paused);
}
BENCHMARK(BM_FlyInFlightFrame);

// For comparison: the same board at rest, nothing animating.
void BM_BoardAtRestFrame(benchmark::State& state) {
  Board& board = GetBoard();
  board.ClearAnimations();
  board.Frame();
  const long long before = g_Allocations.load();
  for (auto _ : state) board.Frame();
  Count(state, before);
}
BENCHMARK(BM_BoardAtRestFrame);

}  // namespace

BENCHMARK_MAIN();
