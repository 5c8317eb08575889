// Drawing cost of a full board: a frame that adds 432 textured quads from one atlas texture
// (BeginFrame, 432 AddMesh of prebuilt sprite quads, EndFrame), on the recording device (the
// engine's own CPU work alone) and on the real OpenGL device of an offscreen window (run with
// SDL_VIDEODRIVER=offscreen for the headless figure); and the cost of one AddMesh.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ZEP/Application.h"
#include "platform/RecordingDevice.h"
#include "platform/Window.h"
#include "support/EngineSetup.h"

using namespace ZEP;

namespace {

constexpr int BoardQuads = 432;

// An application whose renderer has a device, one 1024 x 1024 atlas texture and the board's
// sprite quads: 4 layers of 12 x 9 tiles of 40 x 52 units, built once as the tile widgets do.
struct Board {
  explicit Board(bool realDevice) {
    zeptest::PrepareWidgetProcess();
    App = new CGameApplication();
    g_Application = App;
    zeptest::SetWindowSize(App, 1366, 768);
    if (realDevice) {
      if (!platform::InitVideo() || !App->OperatingSystem->CreateMainWindow()) return;
    } else {
      auto recording = std::make_unique<platform::CRecordingDevice>();
      Recording = recording.get();
      App->Renderer.SetDevice(std::move(recording));
    }
    App->Renderer.CreateDirect3D();
    if (!App->Renderer.HasDevice()) return;

    Atlas.Texture = App->Renderer.GetDevice()->CreateTexture(1024, 1024);
    Atlas.Size = Vector(1024, 1024, 0);
    if (Atlas.Texture == nullptr) return;
    uint8_t* pixels = Atlas.Texture->Lock();
    for (size_t k = 0; k < 1024u * 1024u * 4u; ++k) pixels[k] = static_cast<uint8_t>(k * 7);
    Atlas.Texture->Unlock();

    Quads.resize(BoardQuads);
    for (int n = 0; n < BoardQuads; ++n) {
      const int layer = n / 108, column = n % 12, row = (n / 12) % 9;
      Transform transform;
      transform.Position = Vector(-240.0f + column * 40.0f + layer * 4.0f, -234.0f + row * 52.0f - layer * 4.0f, 0);
      const float u = (n % 42) * 24.0f / 1024.0f, v = (n % 42 / 6) * 64.0f / 1024.0f;
      const float uv[4] = {u, v, u + 40.0f / 1024.0f, v + 52.0f / 1024.0f};
      Quads[n] = std::make_unique<CMesh>();
      Quads[n]->Allocate(4, 6);
      Quads[n]->BuildSpriteQuad(uv, transform, 40.0f, 52.0f, Color(0xFFFFFFFF), Atlas.Size, false, -20.0f, -26.0f);
    }
    Ready = true;
  }

  void Frame() {
    CRender& render = App->Renderer;
    render.BeginFrame();
    for (auto& quad : Quads) render.AddMesh(&Atlas, *quad);
    render.EndFrame();
    if (Recording) Recording->ClearRecords();
  }

  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Recording = nullptr;
  TextureRecord Atlas;
  std::vector<std::unique_ptr<CMesh>> Quads;
  bool Ready = false;
};

Board& RecordingBoard() {
  static Board board(false);
  g_Application = board.App;
  return board;
}

Board& OffscreenBoard() {
  static Board board(true);
  g_Application = board.App;
  return board;
}

void BM_BoardFrameRecording(benchmark::State& state) {
  Board& board = RecordingBoard();
  if (!board.Ready) {
    state.SkipWithError("no renderer");
    return;
  }
  for (auto _ : state) board.Frame();
  state.counters["draws"] = board.App->Renderer.GetDrawCallCount();
  state.counters["triangles"] = board.App->Renderer.GetTriangleCount();
  state.counters["per_mesh"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * BoardQuads,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BoardFrameRecording)->Unit(benchmark::kMicrosecond);

// One AddMesh into a batch of one texture; a full batch is drawn every 9999 quads.
void BM_AddMeshRecording(benchmark::State& state) {
  Board& board = RecordingBoard();
  if (!board.Ready) {
    state.SkipWithError("no renderer");
    return;
  }
  CRender& render = board.App->Renderer;
  render.BeginFrame();
  size_t n = 0;
  for (auto _ : state) {
    render.AddMesh(&board.Atlas, *board.Quads[n]);
    if (++n == board.Quads.size()) n = 0;
  }
  render.EndFrame();
  board.Recording->ClearRecords();
}
BENCHMARK(BM_AddMeshRecording)->Unit(benchmark::kNanosecond);

// The same frame on OpenGL. With argument 1 a one-pixel read-back after the frame waits until the
// driver has drawn it, so the figure includes the rasterisation of the software renderer.
void BM_BoardFrameOffscreen(benchmark::State& state) {
  Board& board = OffscreenBoard();
  if (!board.Ready) {
    state.SkipWithError("no OpenGL window");
    return;
  }
  const bool wait = state.range(0) != 0;
  std::vector<uint8_t> pixel;
  for (auto _ : state) {
    board.Frame();
    if (wait) board.App->Renderer.GetDevice()->ReadPixels(0, 0, 1, 1, pixel);
  }
  state.counters["draws"] = board.App->Renderer.GetDrawCallCount();
}
BENCHMARK(BM_BoardFrameOffscreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
