// The clip player at the game's window size: decoding a 1366 x 768 clip (Theora decode and the
// colour conversion to red, green, blue, as the worker does them) in frames per second of one
// thread; and the main thread's share of a played frame: taking the due picture from the queue
// and uploading it into the video texture of the real OpenGL device (run with
// SDL_VIDEODRIVER=offscreen for the headless figure).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/VideoManager.h"
#include "ZEP/ui/TheoraMemoryDataSource.h"
#include "platform/Window.h"
#include "video/VideoDecoder.h"
#include "support/EngineSetup.h"
#include "ClipEncoder.h"

using namespace ZEP;

namespace {

constexpr int kWidth = 1366;
constexpr int kHeight = 768;
constexpr int kPictures = 60;

// Two seconds of moving gradients and circles at 30 per second, made once.
const std::vector<uint8_t>& Clip() {
  static const std::vector<uint8_t> bytes = [] {
    tools::ClipSettings settings;
    settings.Width = kWidth;
    settings.Height = kHeight;
    settings.Quality = 40;
    tools::CClipEncoder encoder(settings);
    encoder.Start(nullptr);
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int k = 0; k < kPictures; ++k) {
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          uint8_t* p = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
          const float dx = x - kWidth / 2.0f - 200 * std::cos(k * 0.1f), dy = y - kHeight / 2.0f;
          const bool inside = dx * dx + dy * dy < 200.0f * 200.0f;
          p[0] = static_cast<uint8_t>((x + k * 8) & 255);
          p[1] = static_cast<uint8_t>(inside ? 230 : (y + k * 4) & 255);
          p[2] = static_cast<uint8_t>((x + y) / 8);
        }
      encoder.AddFrame(rgb.data());
    }
    encoder.Finish();
    return encoder.GetBytes();
  }();
  return bytes;
}

std::unique_ptr<TheoraDataSource> Source() {
  const std::vector<uint8_t>& bytes = Clip();
  auto data = std::make_unique<unsigned char[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), data.get());
  return std::make_unique<veldra::ui::TheoraMemoryDataSource>(std::move(data), static_cast<int32_t>(bytes.size()));
}

void BM_DecodePicture1366x768(benchmark::State& state) {
  std::unique_ptr<TheoraDataSource> source = Source();
  CVideoDecoder decoder(*source);
  if (!decoder.Open(nullptr)) {
    state.SkipWithError("the clip does not open");
    return;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  int64_t number = 0;
  for (auto _ : state) {
    if (!decoder.DecodeNextPicture(&number)) {
      state.PauseTiming();
      source->Seek(0);
      decoder.Open(nullptr);
      decoder.DecodeNextPicture(&number);
      state.ResumeTiming();
    }
    decoder.ConvertPicture(rgb.data());
    benchmark::DoNotOptimize(rgb.data());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodePicture1366x768)->Unit(benchmark::kMillisecond);

// The worker against the clip's clock: every picture of the looping clip decoded and queued, the
// main thread taking each one as soon as it is there.
void BM_WorkerPicturesPerSecond(benchmark::State& state) {
  CVideoManager manager;
  CVideoClip* clip = manager.CreateVideoClip(Source());
  if (clip == nullptr) {
    state.SkipWithError("the clip does not open");
    return;
  }
  clip->SetAutoRestart(true);
  for (auto _ : state) {
    clip->WaitForCache(0.01f, 1.0f);
    // Far ahead on the clock, so that every queued picture is due.
    clip->Update(1.0f / 30.0f);
    if (clip->GetNextFrame() != nullptr) clip->PopFrame();
  }
  state.counters["shown"] = benchmark::Counter(static_cast<double>(clip->GetNumDisplayedFrames()), benchmark::Counter::kIsRate);
  manager.DestroyVideoClip(clip);
}
BENCHMARK(BM_WorkerPicturesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// The main thread's share of a frame: the due picture taken, uploaded into the texture, given back.
void BM_TakeAndUploadPicture(benchmark::State& state) {
  zeptest::PrepareWidgetProcess();
  auto* app = new CGameApplication();
  g_Application = app;
  zeptest::SetWindowSize(app, kWidth, kHeight);
  if (!platform::InitVideo() || !app->OperatingSystem->CreateMainWindow()) {
    state.SkipWithError("no window");
    return;
  }
  app->Renderer.CreateDirect3D();
  CVideoManager manager;
  CVideoClip* clip = manager.CreateVideoClip(Source(), 16);
  if (!app->Renderer.HasDevice() || clip == nullptr) {
    state.SkipWithError("no device or no clip");
    return;
  }
  clip->SetAutoRestart(true);
  TextureRecord texture;
  int uploads = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clip->WaitForCache(0.5f, 1.0f);
    clip->Update(1.0f / 30.0f);
    state.ResumeTiming();
    if (CVideoFrame* frame = clip->GetNextFrame()) {
      const FramePixels pixels = frame->GetPixels();
      app->Renderer.UpdateTextureFromPixels(pixels, &texture);
      clip->PopFrame();
      ++uploads;
    }
  }
  state.counters["uploads"] = uploads;
  app->Renderer.ReleaseVideoTexture(&texture);
  manager.DestroyVideoClip(clip);
}
BENCHMARK(BM_TakeAndUploadPicture)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
