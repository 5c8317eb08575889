// Frame cost of pictures: a container of 432 image widgets (a full board's worth) rendered on the
// recording device, standing still (quads built once) and all moving every frame (every quad
// rebuilt); and the cost of laying out a nine-slice frame for a new size.
#include <benchmark/benchmark.h>

#include <vector>

#include "ZEP/Application.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/EngineSetup.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int BoardImages = 432;

// An application on the recording device with one 64 x 64 texture resource that every picture
// shares, as the tiles share their atlas page.
struct Scene {
  Scene() {
    zeptest::PrepareWidgetProcess();
    App = new CGameApplication();
    g_Application = App;
    zeptest::SetWindowSize(App, 1366, 768);
    zeptest::UseRecordingDevice(App);
    Picture.Texture = new TextureRecord();
    Picture.Texture->Size = Vector(64, 64, 0);
    Picture.Texture->Texture = App->Renderer.GetDevice()->CreateTexture(64, 64);
    Picture.Width = 64;
    Picture.Height = 64;
    Picture.Path = "bench/picture.png";

    Root = CreateWidget<CBaseWidget>();
    for (int n = 0; n < BoardImages; ++n) {
      CImageWidget* image = CreateWidget<CImageWidget>();
      image->SetTextureResource(&Picture);
      image->SetSize(Vector(40, 52, 0));
      image->SetPosition(Vector(-240.0f + (n % 12) * 40.0f, -234.0f + (n / 12 % 9) * 52.0f, 0));
      Root->AddChild(image);
      Images.push_back(image);
    }
  }

  void Frame() {
    App->Renderer.BeginFrame();
    Root->Render();
    App->Renderer.EndFrame();
  }

  CGameApplication* App = nullptr;
  CTextureResource Picture;
  CBaseWidget* Root = nullptr;
  std::vector<CImageWidget*> Images;
};

Scene& GetScene() {
  static Scene* scene = new Scene();
  return *scene;
}

void BM_FrameOfStillImages(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.Frame();
  for (auto _ : state) scene.Frame();
  state.SetItemsProcessed(state.iterations() * BoardImages);
}
BENCHMARK(BM_FrameOfStillImages);

void BM_FrameOfMovingImages(benchmark::State& state) {
  Scene& scene = GetScene();
  float shift = 0.0f;
  for (auto _ : state) {
    shift = shift > 10.0f ? 0.0f : shift + 1.0f;
    scene.Root->SetPositionX(shift);
    scene.Frame();
  }
  state.SetItemsProcessed(state.iterations() * BoardImages);
}
BENCHMARK(BM_FrameOfMovingImages);

void BM_NineSliceLayout(benchmark::State& state) {
  Scene& scene = GetScene();
  CImageWidget* frame = CreateWidget<CImageWidget>();
  frame->SetTextureResource(&scene.Picture);
  frame->SetScale9(true);
  float width = 100.0f;
  for (auto _ : state) {
    width = width > 300.0f ? 100.0f : width + 7.0f;
    frame->SetSize(Vector(width, 90, 0));
  }
}
BENCHMARK(BM_NineSliceLayout);

}  // namespace

BENCHMARK_MAIN();
