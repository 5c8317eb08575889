// A dealt level drawn for real on the OpenGL device of an offscreen window and read back: tiles
// from the game's atlases show their bone where they lie, blocked tiles under their shadow.
// Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SceneMahjongPixelRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using zeptest::Blue;
using zeptest::Green;
using zeptest::Red;

namespace {

// One row of floor 0: x 10, 12 and 14 side by side (12 is held on both sides), and x 20 apart.
const char* const kRow = R"(<?xml version="1.0"?>
<tiles pack="-1" level="-1" distance="0">
	<object x="10" y="8" floor="0" type="1" suit="0" />
	<object x="12" y="8" floor="0" type="1" suit="0" />
	<object x="14" y="8" floor="0" type="1" suit="0" />
	<object x="20" y="8" floor="0" type="1" suit="0" />
</tiles>
)";

using SceneMahjongPixels = zeptest::SceneMahjongPixelsTest;

TEST_F(SceneMahjongPixels, DealtTilesDrawBonesAndFacesAndBlockedOnesAreShaded) {
  CSceneMahjong* scene = LoadScene(kRow);
  ASSERT_EQ(scene->GetTiles().size(), 4u);
  const std::vector<CGameTile*>& tiles = scene->GetTiles();
  ASSERT_TRUE(tiles[1]->IsBlocked());
  for (int free : {0, 2, 3}) ASSERT_FALSE(tiles[static_cast<size_t>(free)]->IsBlocked());
  // The bone comes from the tile set's atlas, as in the game.
  ASSERT_TRUE(tiles[0]->GetBone()->IsFromAtlas());

  Draw(scene);
  // The silver bone is near white there; the shadow takes about four tenths of it away.
  for (int free : {0, 2, 3}) {
    const uint32_t colour = At(BonePoint(tiles[static_cast<size_t>(free)]));
    EXPECT_GT(Red(colour), 225) << free;
    EXPECT_GT(Green(colour), 220) << free;
    EXPECT_GT(Blue(colour), 205) << free;
  }
  const uint32_t shaded = At(BonePoint(tiles[1]));
  EXPECT_LT(Red(shaded), 185);
  EXPECT_GT(Red(shaded), 110);

  // Each tile shows the face of its dealt suit: hiding the faces changes pixels of every tile.
  const zeptest::CanvasFrame withFaces = Frame;
  for (CGameTile* tile : tiles) {
    EXPECT_GT(tile->GetSuit(), 0);
    tile->GetFace()->SetVisible(false);
  }
  Draw(scene);
  for (CGameTile* tile : tiles) {
    const Vector centre = Centre(tile);
    int changed = 0;
    for (int dy = -30; dy <= 30; ++dy) {
      for (int dx = -25; dx <= 25; ++dx) {
        const Vector point = centre + Vector(static_cast<float>(dx), static_cast<float>(dy), 0.0f);
        const int x = static_cast<int>(point.x), y = static_cast<int>(point.y);
        const uint32_t was = withFaces.At(x, y), now = Frame.At(x, y);
        changed += Red(was) != Red(now) || Green(was) != Green(now);
      }
    }
    EXPECT_GT(changed, 50) << "suit " << tile->GetSuit();
  }

  // Without the tiles the same points show the background.
  const uint32_t before = At(BonePoint(tiles[3]));
  scene->GetTilesContainer()->SetVisible(false);
  Draw(scene);
  EXPECT_NE(At(BonePoint(tiles[3])), before);
}

}  // namespace
