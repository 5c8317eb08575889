// A dealt level drawn for real on the OpenGL device of an offscreen window and read back: tiles
// from the game's atlases show their bone where they lie, blocked tiles under their shadow.
// Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include "SceneMahjongTestRig.h"
#include "ZEP/Atlas.h"
#include "platform/Device.h"
#include "platform/Window.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// One row of floor 0: x 10, 12 and 14 side by side (12 is held on both sides), and x 20 apart.
const char* const kRow = R"(<?xml version="1.0"?>
<tiles pack="-1" level="-1" distance="0">
	<object x="10" y="8" floor="0" type="1" suit="0" />
	<object x="12" y="8" floor="0" type="1" suit="0" />
	<object x="14" y="8" floor="0" type="1" suit="0" />
	<object x="20" y="8" floor="0" type="1" suit="0" />
</tiles>
)";

class SceneMahjongPixels : public ::testing::Test {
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
  }

  void TearDown() override {
    if (Scene) Scene->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
  }

  // Draws the scene in one frame and reads the back buffer: rows top-down, RGB.
  void Draw() {
    CRender& render = App->Renderer;
    render.BeginFrame();
    Scene->Render();
    render.Flush(true);
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(render.GetDevice()->ReadPixels(0, 0, kWidth, kHeight, rgba));
    Pixels = rgba;
    render.EndFrame();
  }

  // Where the pixel of a design point lies in the read-back bytes, (0, 0) being the middle of
  // the window.
  static size_t Offset(const Vector& point) {
    const int x = static_cast<int>(point.x) + kWidth / 2;
    const int y = static_cast<int>(point.y) + kHeight / 2;
    return (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
  }

  // The colour at a design point.
  std::array<int, 3> At(const Vector& point) const {
    const size_t k = Offset(point);
    return {Pixels[k], Pixels[k + 1], Pixels[k + 2]};
  }

  // A point of a tile's bone that no face picture of set 1 covers: just below its top edge.
  static Vector BonePoint(CGameTile* tile) {
    return zeptest::SceneMahjongTest::Centre(tile) + Vector(-3.0f, -35.0f, 0.0f);
  }

  zeptest::ResourcesView View;
  CGameApplication* App = nullptr;
  CSceneMahjong* Scene = nullptr;
  std::vector<uint8_t> Pixels;
};

TEST_F(SceneMahjongPixels, DealtTilesDrawBonesAndFacesAndBlockedOnesAreShaded) {
  View.WriteTempLevel(kRow);
  Scene = CreateWidget<CSceneMahjong>();
  Scene->LoadLevel(-1, -1, false);
  ASSERT_EQ(Scene->GetTiles().size(), 4u);
  const std::vector<CGameTile*>& tiles = Scene->GetTiles();
  ASSERT_TRUE(tiles[1]->IsBlocked());
  for (int free : {0, 2, 3}) ASSERT_FALSE(tiles[static_cast<size_t>(free)]->IsBlocked());
  // The bone comes from the tile set's atlas, as in the game.
  ASSERT_TRUE(tiles[0]->GetBone()->IsFromAtlas());

  Draw();
  // The silver bone is near white there; the shadow takes about four tenths of it away.
  for (int free : {0, 2, 3}) {
    const auto colour = At(BonePoint(tiles[static_cast<size_t>(free)]));
    EXPECT_GT(colour[0], 225) << free;
    EXPECT_GT(colour[1], 220) << free;
    EXPECT_GT(colour[2], 205) << free;
  }
  const auto shaded = At(BonePoint(tiles[1]));
  EXPECT_LT(shaded[0], 185);
  EXPECT_GT(shaded[0], 110);

  // Each tile shows the face of its dealt suit: hiding the faces changes pixels of every tile.
  const std::vector<uint8_t> withFaces = Pixels;
  for (CGameTile* tile : tiles) {
    EXPECT_GT(tile->GetSuit(), 0);
    tile->GetFace()->SetVisible(false);
  }
  Draw();
  for (CGameTile* tile : tiles) {
    const Vector centre = zeptest::SceneMahjongTest::Centre(tile);
    int changed = 0;
    for (int dy = -30; dy <= 30; ++dy) {
      for (int dx = -25; dx <= 25; ++dx) {
        const size_t k = Offset(centre + Vector(static_cast<float>(dx), static_cast<float>(dy), 0.0f));
        changed += withFaces[k] != Pixels[k] || withFaces[k + 1] != Pixels[k + 1];
      }
    }
    EXPECT_GT(changed, 50) << "suit " << tile->GetSuit();
  }

  // Without the tiles the same points show the background.
  const auto before = At(BonePoint(tiles[3]));
  Scene->GetTilesContainer()->SetVisible(false);
  Draw();
  EXPECT_NE(At(BonePoint(tiles[3])), before);
}

}  // namespace
