// Animation cost of a whole board flying in: 144 tiles, each with its own action queue as a
// child running a move, a scale and a fade together, all eased; one frame is one Update of the
// root over the tiles (the widget walk plus every queue step and tween). The queues repeat, so
// every measured frame has all three tweens running (a frame that refills a queue is included
// in its share).
#include <benchmark/benchmark.h>

#include <vector>

#include "ZEP/Application.h"
#include "ZEP/helpers/Actions.h"
#include "support/EngineSetup.h"

using namespace ZEP;
using namespace ZEP::veldra::helpers;
using ZEP::veldra::ui::CBaseWidget;
using ZEP::veldra::ui::CreateWidget;

namespace {

constexpr int kTiles = 144;

struct FlyingBoard {
  FlyingBoard() {
    zeptest::PrepareWidgetProcess();
    if (g_Application == nullptr) g_Application = new CGameApplication();
    Root = CreateWidget<CBaseWidget>();
    for (int n = 0; n < kTiles; ++n) {
      CBaseWidget* tile = CreateWidget<CBaseWidget>();
      tile->SetSize(Vector(40, 52, 0));
      tile->SetPosition(Vector(0, -600, 0));
      tile->SetOpacity(0.0f);
      Root->AddChild(tile);
      CActionQueue* queue = CreateWidget<CActionQueue>();
      const Vector place(-240.0f + (n % 12) * 40.0f, -234.0f + (n / 12) * 52.0f, 0);
      queue->AddAction(CreateAction<CMoveToAction>(tile, 0.6f, place, EasingType_SineOut, 0.0f));
      queue->AddAction(
          CreateAction<CScaleToAction>(tile, 0.6f, Vector(1, 1, 1), EasingType_CubicOut, 0.0f));
      queue->AddAction(CreateAction<CShowAction>(tile, 0.6f, EasingType_QuadIn, -1.0f));
      queue->SetRepeatType(RepeatType_Unlimited, 0);
      tile->AddChild(queue);
    }
  }

  CBaseWidget* Root = nullptr;
};

void BM_BoardFlyInFrame(benchmark::State& state) {
  static FlyingBoard board;
  for (auto _ : state) {
    benchmark::DoNotOptimize(board.Root->Update(0.016f));
  }
  state.SetItemsProcessed(state.iterations() * kTiles);
}
BENCHMARK(BM_BoardFlyInFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
