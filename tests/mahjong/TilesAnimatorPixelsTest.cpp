// The tile animations drawn for real on the OpenGL device of an offscreen window and read back:
// a level flies in (its tiles gone from the board at the start, every bone back in place at the
// end), then a pair flies out with its spark trails and leaves the board, the other tiles
// untouched. Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "SceneMahjongTestRig.h"
#include "ZEP/Atlas.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TilesAnimator.h"
#include "platform/Device.h"
#include "platform/Window.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Two floors: a row of four on floor 0 and one tile on top of the middle.
const char* const kLevel = R"(<?xml version="1.0"?>
<tiles pack="-1" level="-1" distance="0">
	<object x="8" y="8" floor="0" type="1" suit="3" />
	<object x="10" y="8" floor="0" type="1" suit="3" />
	<object x="12" y="8" floor="0" type="1" suit="5" />
	<object x="20" y="8" floor="0" type="1" suit="5" />
	<object x="11" y="6" floor="1" type="1" suit="7" />
	<object x="22" y="4" floor="0" type="1" suit="7" />
</tiles>
)";

class EndlessPlay : public CSceneMahjong, public IMahjongPlay {
 public:
  bool IsShuffling() const override { return false; }
  void SetShuffling(bool) override {}
  void RedealSuits() override {}
  void CheckEndOfMove(bool) override { ++EndsOfMove; }
  int EndsOfMove = 0;
};

class TilesAnimatorPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::InitVideo()) GTEST_SKIP() << "no video driver";
    if (!g_RenderMutex) g_RenderMutex = new std::mutex;
    App = zeptest::MakeTestApplication();
    InitSinTable();
    App->Environment.ResourcesPath = View.Path();
    App->WindowedSize = Vector(kWidth, kHeight, 0);
    App->CurrentSize = App->WindowedSize;
    App->Environment.UpdateViewport(App->WindowedSize, App->CurrentSize);
    auto* system = static_cast<COperatingSystem*>(App->OperatingSystem.get());
    ASSERT_TRUE(system->CreateMainWindow());
    App->Renderer.CreateDirect3D();
    ASSERT_TRUE(App->Renderer.HasDevice());
    App->TextureManager->Init();
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    LoadAtlases("atlases");
    Animator = std::make_unique<CTilesAnimator>();
    Animator->Init();
  }

  void TearDown() override {
    Animator.reset();
    if (Scene) Scene->Destroy();
    ReleaseTilesAnimatorPool();
    CWidgetRegistry::Get().DeleteQueued();
  }

  void Draw() {
    CRender& render = App->Renderer;
    render.BeginFrame();
    Scene->Render();
    render.Flush(true);
    ASSERT_TRUE(render.GetDevice()->ReadPixels(0, 0, kWidth, kHeight, Pixels));
    render.EndFrame();
  }

  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.02f) {
      Scene->Update(0.02f);
      EndRenderedFrame(Scene);
    }
  }

  // The colour at a design point, (0, 0) being the middle of the window.
  std::array<int, 3> At(const Vector& point) const {
    const int x = static_cast<int>(point.x) + kWidth / 2;
    const int y = static_cast<int>(point.y) + kHeight / 2;
    const size_t k = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
    return {Pixels[k], Pixels[k + 1], Pixels[k + 2]};
  }

  zeptest::ResourcesView View;
  CGameApplication* App = nullptr;
  EndlessPlay* Scene = nullptr;
  std::unique_ptr<CTilesAnimator> Animator;
  std::vector<uint8_t> Pixels;
};

TEST_F(TilesAnimatorPixels, ALevelFliesInAndAPairFliesOutWithItsTrails) {
  View.WriteTempLevel(kLevel);
  Scene = CreateWidget<EndlessPlay>();
  Scene->LoadLevel(-1, -1, false);
  Animator->Reset();
  const std::vector<CGameTile*> tiles = Scene->GetTiles();
  ASSERT_EQ(tiles.size(), 6u);

  // The board as laid out: a point of each bone just below its top edge.
  std::vector<Vector> bones;
  for (CGameTile* tile : tiles) bones.push_back(zeptest::SceneMahjongTest::Centre(tile) + Vector(-3.0f, -35.0f, 0.0f));
  Draw();
  std::vector<std::array<int, 3>> inPlace;
  for (const Vector& point : bones) inPlace.push_back(At(point));

  // The first frame of the fly-in: every tile outside the board, the background where they lie.
  Animator->FlyTilesIn(tiles, nullptr);
  Draw();
  std::vector<std::array<int, 3>> empty;
  for (size_t i = 0; i < tiles.size(); ++i) {
    empty.push_back(At(bones[i]));
    EXPECT_NE(empty[i], inPlace[i]) << i;
  }
  Run(1.6f);
  Draw();
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(At(bones[i]), inPlace[i]) << i;

  // The free pair at x 8 and x 20 is taken and flies out with two trails.
  CGameTile* a = tiles[0];
  CGameTile* b = tiles[3];
  for (CGameTile* tile : {a, b}) {
    tile->SetRemoved(true);
    tile->SetLayer(9999999);
  }
  Animator->FlyPair(a, b);
  Run(0.2f);
  Draw();
  int sparkling = 0;
  for (const auto& record : Animator->GetEmitterPool()) sparkling += record.Emitter->GetLiveCount() > 0;
  EXPECT_EQ(sparkling, 2);
  EXPECT_NE(At(bones[0]), inPlace[0]);  // the tile has left its place

  Run(0.5f);
  Draw();
  EXPECT_EQ(Scene->EndsOfMove, 1);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  // Once the last sparks are gone the pair's places show the background, the others their bones.
  Run(1.0f);
  Draw();
  for (size_t i : {0u, 3u}) EXPECT_EQ(At(bones[i]), empty[i]) << i;
  for (size_t i : {1u, 2u, 4u, 5u}) EXPECT_EQ(At(bones[i]), inPlace[i]) << i;
}

TEST_F(TilesAnimatorPixels, APackLevelFliesInAndItsHintPairFliesOut) {
  Scene = CreateWidget<EndlessPlay>();
  Scene->LoadLevel(1, 2, false);
  Animator->Reset();
  const std::vector<CGameTile*> tiles = Scene->GetTiles();
  ASSERT_GE(tiles.size(), 36u);

  std::vector<Vector> bones;
  for (CGameTile* tile : tiles) bones.push_back(zeptest::SceneMahjongTest::Centre(tile) + Vector(-3.0f, -35.0f, 0.0f));
  Draw();
  std::vector<std::array<int, 3>> inPlace;
  for (const Vector& point : bones) inPlace.push_back(At(point));

  Animator->FlyTilesIn(tiles, nullptr);
  Draw();
  int away = 0;
  for (size_t i = 0; i < tiles.size(); ++i) away += At(bones[i]) != inPlace[i];
  EXPECT_EQ(away, static_cast<int>(tiles.size())) << "every place shows the background at the start";
  Run(3.0f);
  Draw();
  for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(At(bones[i]), inPlace[i]) << i;

  // The pair a hint would show flies out with its trails.
  const auto pair = GetPathBuilder()->FindPair(Scene->GetBoard());
  ASSERT_GE(pair.first, 0);
  ASSERT_GE(pair.second, 0);
  CGameTile* a = tiles[static_cast<size_t>(pair.first)];
  CGameTile* b = tiles[static_cast<size_t>(pair.second)];
  for (CGameTile* tile : {a, b}) {
    tile->SetRemoved(true);
    tile->SetLayer(9999999);
  }
  Animator->FlyPair(a, b);
  Run(0.2f);
  Draw();
  int sparkling = 0;
  for (const auto& record : Animator->GetEmitterPool()) sparkling += record.Emitter->GetLiveCount() > 0;
  EXPECT_EQ(sparkling, 2);
  Run(0.5f);
  EXPECT_EQ(Scene->EndsOfMove, 1);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
}

}  // namespace
