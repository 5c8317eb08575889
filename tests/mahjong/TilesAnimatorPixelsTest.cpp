// The tile animations drawn for real on the OpenGL device of an offscreen window and read back:
// a level flies in (its tiles gone from the board at the start, every bone back in place at the
// end), then a pair flies out with its spark trails and leaves the board, the other tiles
// untouched. Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "SceneMahjongPixelRig.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "mahjong/PathBuilder.h"
#include "mahjong/TilesAnimator.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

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

class EndlessPlay : public CSceneMahjong {
 public:
  bool IsShuffling() const override { return false; }
  void SetShuffling(bool) override {}
  void RedealSuits() override {}
  void CheckEndOfMove(bool) override { ++EndsOfMove; }
  int EndsOfMove = 0;
};

class TilesAnimatorPixels : public zeptest::SceneMahjongPixelsTest {
 protected:
  void SetUp() override {
    SceneMahjongPixelsTest::SetUp();
    if (!Ready()) return;
    Animator = std::make_unique<CTilesAnimator>();
    Animator->Init();
  }

  void TearDown() override {
    // The pool goes before the application that holds its texture.
    Animator.reset();
    SceneMahjongPixelsTest::TearDown();
  }

  // A scene of the play stand-in with the level loaded, the animator on it.
  EndlessPlay* Load(int pack, int level) {
    Scene = MakeScene<EndlessPlay>();
    Scene->LoadLevel(pack, level, false);
    Scene->FinishOpeningAtOnce();
    Animator->Reset();
    return Scene;
  }

  // What the point of each tile's bone showed: with the board at rest, and at the first frame of
  // the fly-in.
  struct FlyInColours {
    std::vector<Vector> Bones;
    std::vector<uint32_t> InPlace, AtStart;
  };

  // Draws the board at rest, then flies all its tiles in: at the first frame every tile is outside
  // the board, the background where it lies; after `seconds` every bone is back in place.
  FlyInColours ExpectFlyIn(const std::vector<CGameTile*>& tiles, float seconds) {
    FlyInColours seen;
    seen.Bones = BonePoints(tiles);
    Draw(Scene);
    seen.InPlace = ColoursAt(seen.Bones);
    Animator->FlyTilesIn(tiles, nullptr);
    Draw(Scene);
    seen.AtStart = ColoursAt(seen.Bones);
    for (size_t i = 0; i < tiles.size(); ++i) {
      EXPECT_NE(seen.AtStart[i], seen.InPlace[i]) << "in place at the start: " << i;
    }
    Run(Scene, seconds);
    Draw(Scene);
    for (size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ(At(seen.Bones[i]), seen.InPlace[i]) << "not back: " << i;
    return seen;
  }

  // The pair taken and sent flying out; 0.2 s later the drawn frame has both trails sparkling.
  void ExpectPairFliesOut(CGameTile* a, CGameTile* b) {
    Take(a, b);
    Animator->FlyPair(a, b);
    Run(Scene, 0.2f);
    Draw(Scene);
    EXPECT_EQ(Sparkling(), 2);
  }

  // How many of the animator's emitters have sparks alive.
  int Sparkling() const {
    int sparkling = 0;
    for (const auto& record : Animator->GetEmitterPool()) sparkling += record.Emitter->GetLiveCount() > 0;
    return sparkling;
  }

  EndlessPlay* Scene = nullptr;
  std::unique_ptr<CTilesAnimator> Animator;
};

TEST_F(TilesAnimatorPixels, ALevelFliesInAndAPairFliesOutWithItsTrails) {
  View.WriteTempLevel(kLevel);
  Load(-1, -1);
  const std::vector<CGameTile*> tiles = Scene->GetTiles();
  ASSERT_EQ(tiles.size(), 6u);

  // The board as laid out, then flown in; a point of each bone just below its top edge.
  const FlyInColours seen = ExpectFlyIn(tiles, 1.6f);
  const std::vector<Vector>& bones = seen.Bones;

  // The free pair at x 8 and x 20 is taken and flies out with two trails.
  CGameTile* a = tiles[0];
  CGameTile* b = tiles[3];
  ExpectPairFliesOut(a, b);
  EXPECT_NE(At(bones[0]), seen.InPlace[0]);  // the tile has left its place

  Run(Scene, 0.5f);
  Draw(Scene);
  EXPECT_EQ(Scene->EndsOfMove, 1);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
  // Once the last sparks are gone the pair's places show the background, the others their bones.
  Run(Scene, 1.0f);
  Draw(Scene);
  for (size_t i : {0u, 3u}) EXPECT_EQ(At(bones[i]), seen.AtStart[i]) << i;
  for (size_t i : {1u, 2u, 4u, 5u}) EXPECT_EQ(At(bones[i]), seen.InPlace[i]) << i;
}

TEST_F(TilesAnimatorPixels, APackLevelFliesInAndItsHintPairFliesOut) {
  Load(1, 2);
  const std::vector<CGameTile*> tiles = Scene->GetTiles();
  ASSERT_GE(tiles.size(), 36u);

  ExpectFlyIn(tiles, 3.0f);

  // The pair a hint would show flies out with its trails.
  const auto pair = GetPathBuilder()->FindPair(Scene->GetBoard());
  ASSERT_GE(pair.first, 0);
  ASSERT_GE(pair.second, 0);
  CGameTile* a = tiles[static_cast<size_t>(pair.first)];
  CGameTile* b = tiles[static_cast<size_t>(pair.second)];
  ExpectPairFliesOut(a, b);
  Run(Scene, 0.5f);
  EXPECT_EQ(Scene->EndsOfMove, 1);
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(b->IsVisible());
}

}  // namespace
