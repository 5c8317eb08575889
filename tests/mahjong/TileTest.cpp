// The tile widgets on their own and on a small board of the real scene: pictures chosen from
// suit, kind and tile set, the shadow fades, clicks on free and blocked tiles (blocked tiles
// shake with what blocks them) and the hover highlight.
#include <gtest/gtest.h>

#include <string>

#include "SceneMahjongTestRig.h"
#include "ZEP/helpers/ActionQueue.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::helpers::CActionQueue;

namespace {

class TileTest : public zeptest::SceneMahjongTest {
 protected:
  CGameTile* MakeTile(int tileSet = 1) {
    CGameTile* tile = CreateGameTile();
    Made.push_back(tile);
    tile->Setup(tileSet);
    return tile;
  }

  static std::string Picture(CImageWidget* image) { return image->GetTextureName(); }
  static std::string Path(int set, const std::string& file) { return CBaseTile::GetPicturePath(set, file); }

  // Steps one widget (and what hangs below it) as frames do.
  static void Step(CBaseWidget* widget, float seconds, float step = 0.02f) {
    for (float t = 0.0f; t < seconds; t += step) {
      widget->Update(step);
      EndRenderedFrame(widget);
    }
  }

  static int CountQueues(CBaseWidget* widget) {
    int count = 0;
    for (CBaseWidget* child : widget->GetChildren()) {
      if (dynamic_cast<CActionQueue*>(child) && !child->IsDestroyed()) ++count;
    }
    return count;
  }
};

TEST_F(TileTest, SetupBuildsThePicturesInDrawingOrder) {
  CGameTile* tile = MakeTile();
  const std::vector<CBaseWidget*>& children = tile->GetChildren();
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(children[0], tile->GetBone());
  EXPECT_EQ(children[1], tile->GetFace());
  EXPECT_EQ(children[2], tile->GetShadow());
  EXPECT_EQ(children[3], tile->GetSelectionHighlight());
  EXPECT_EQ(children[4], tile->GetHoverHighlight());

  EXPECT_EQ(Picture(tile->GetBone()), Path(1, "bone_silver.png"));
  EXPECT_EQ(Picture(tile->GetShadow()), Path(1, "shadow.png"));
  EXPECT_EQ(Picture(tile->GetSelectionHighlight()), Path(1, "active_light.png"));
  EXPECT_EQ(Picture(tile->GetHoverHighlight()), Path(1, "bone_normal.png"));
  EXPECT_EQ(tile->GetHoverHighlight()->GetBlendMode(), BlendMode_Add);
  EXPECT_EQ(tile->GetHoverHighlight()->GetOwnColor().GetA(), CGameTile::kHoverAlpha);
  for (CBaseWidget* hidden : {children[1], children[2], children[3], children[4]}) EXPECT_FALSE(hidden->IsVisible());

  // The tile is its bone's size, centred on its position, anchored to the parent's corner.
  EXPECT_EQ(tile->GetSize(), tile->GetBone()->GetSize());
  EXPECT_GT(tile->GetSize().x, 0.0f);
  EXPECT_EQ(tile->GetHotSpot(), HS_MID);
  EXPECT_EQ(tile->GetAnchor(), HS_UL);
  EXPECT_EQ(tile->GetScale(), Vector(0.75f, 0.75f, 0.75f));
  EXPECT_TRUE(tile->IsCatchTouch());
  EXPECT_EQ(tile->GetId(), -1);
  EXPECT_EQ(tile->GetCell(), BoardCell());
  EXPECT_EQ(tile->GetType(), TileType_Ordinary);
  EXPECT_EQ(tile->GetSuit(), TileSuit_None);
  EXPECT_TRUE(tile->IsInPlay());
}

TEST_F(TileTest, BoneFollowsKindSilverFlagAndMarkSuit) {
  struct Case {
    int Type;
    bool Silver;
    int Suit;
    const char* Bone;
  };
  const Case cases[] = {
      {3, false, 0, "bone_gold.png"},    {3, true, 0, "bone_silver.png"},  {1, false, 0, "bone_silver.png"},
      {2, false, 7, "bone_silver.png"},  {3, false, 43, "bone_gold.png"},  {3, false, 44, "bone_normal.png"},
      {1, false, 49, "bone_normal.png"}, {3, true, 47, "bone_normal.png"},
  };
  for (const Case& c : cases) {
    CGameTile* tile = MakeTile();
    tile->SetSuit(c.Suit);
    tile->SetType(c.Type, c.Silver);
    EXPECT_EQ(Picture(tile->GetBone()), Path(1, c.Bone)) << c.Type << " " << c.Silver << " " << c.Suit;
  }

  // The bone follows the suit held when the kind is set: a later mark suit leaves it stale.
  CGameTile* stale = MakeTile();
  stale->SetType(3, false);
  stale->SetSuit(44);
  EXPECT_EQ(Picture(stale->GetBone()), Path(1, "bone_gold.png"));
}

TEST_F(TileTest, FaceShowsTheSuitPictureAndRefusesBadSuits) {
  const std::pair<int, const char*> faces[] = {{1, "1.png"}, {34, "34.png"}, {38, "38.png"}, {43, "43.png"},
                                               {44, "mark_1.png"}, {49, "mark_6.png"}};
  CGameTile* tile = MakeTile();
  for (const auto& [suit, file] : faces) {
    tile->SetSuit(suit);
    EXPECT_EQ(tile->GetSuit(), suit);
    EXPECT_TRUE(tile->GetFace()->IsVisible()) << suit;
    EXPECT_EQ(Picture(tile->GetFace()), Path(1, file));
  }
  tile->SetSuit(0);
  EXPECT_FALSE(tile->GetFace()->IsVisible());

  tile->SetSuit(12);
  for (int bad : {50, -1}) {
    testing::internal::CaptureStderr();
    tile->SetSuit(bad);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: WRONG SUIT !"), std::string::npos) << bad;
    EXPECT_EQ(tile->GetSuit(), 12);
    EXPECT_TRUE(tile->GetFace()->IsVisible());
    EXPECT_EQ(Picture(tile->GetFace()), Path(1, "12.png"));
  }
}

TEST_F(TileTest, TileSetChangeReloadsBoneFaceAndShadowOnly) {
  CGameTile* tile = MakeTile(1);
  tile->SetSuit(45);
  tile->SetType(1, false);
  tile->SetTileSet(2);
  EXPECT_EQ(tile->GetTileSet(), 2);
  EXPECT_EQ(Picture(tile->GetBone()), Path(2, "bone_normal.png"));
  EXPECT_EQ(Picture(tile->GetFace()), Path(2, "mark_2.png"));
  EXPECT_EQ(Picture(tile->GetShadow()), Path(2, "shadow.png"));
  // The highlights keep the set the tile was set up with.
  EXPECT_EQ(Picture(tile->GetSelectionHighlight()), Path(1, "active_light.png"));

  // -1 and the set already held change nothing.
  tile->SetTileSet(-1);
  tile->SetTileSet(2);
  EXPECT_EQ(tile->GetTileSet(), 2);

  // A change of set reapplies the kind without the silver flag: a relaxed-mode gold tile turns gold.
  CGameTile* gold = MakeTile(1);
  gold->SetType(3, true);
  EXPECT_EQ(Picture(gold->GetBone()), Path(1, "bone_silver.png"));
  gold->SetTileSet(3);
  EXPECT_EQ(Picture(gold->GetBone()), Path(3, "bone_gold.png"));
}

TEST_F(TileTest, DimmingFadesOnceAndTheEndedFadeLeavesNothingBehind) {
  CGameTile* tile = MakeTile();
  CImageWidget* shadow = tile->GetShadow();

  tile->SetDarker(true);
  CActionQueue* fade = tile->GetDimQueue();
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(tile->IsDarker());
  EXPECT_TRUE(shadow->IsVisible());
  tile->SetDarker(true);
  EXPECT_EQ(tile->GetDimQueue(), fade);
  EXPECT_EQ(CountQueues(tile), 1);

  // The first dimming shows the shadow at full alpha at once.
  Step(tile, 0.5f);
  EXPECT_EQ(shadow->GetColor().GetA(), 255);
  EXPECT_EQ(tile->GetDimQueue(), nullptr);
  EXPECT_EQ(CountQueues(tile), 0);
  EXPECT_EQ(tile->GetChildren().size(), 5u);

  tile->SetDarker(false);
  Step(tile, 0.5f);
  EXPECT_EQ(shadow->GetColor().GetA(), 0);
  EXPECT_FALSE(shadow->IsVisible());
  EXPECT_EQ(tile->GetChildren().size(), 5u);

  // Later dimmings fade in from 0; undimming halfway fades out from the alpha reached.
  tile->SetDarker(true);
  EXPECT_TRUE(shadow->IsVisible());
  Step(tile, 0.16f);
  const int reached = shadow->GetColor().GetA();
  EXPECT_GT(reached, 40);
  EXPECT_LT(reached, 215);
  tile->SetDarker(false);
  EXPECT_EQ(shadow->GetColor().GetA(), reached);
  Step(tile, 0.06f);
  EXPECT_LT(shadow->GetColor().GetA(), reached);
  Step(tile, 0.5f);
  EXPECT_EQ(shadow->GetColor().GetA(), 0);
  EXPECT_EQ(CountQueues(tile), 0);
}

// Row 0 of floor 0: A (x 0), B (2), C (4), E (8), F (10); D on floor 1 at (3, 1) lies half over
// B and C. B is blocked on both sides and from above, C only from above.
const char* const kSmallBoard = R"(<?xml version="1.0"?>
<tiles pack="-1" level="-1" distance="0">
	<object x="0" y="0" floor="0" type="1" suit="5" />
	<object x="2" y="0" floor="0" type="1" suit="6" />
	<object x="4" y="0" floor="0" type="1" suit="6" />
	<object x="3" y="1" floor="1" type="1" suit="5" />
	<object x="8" y="0" floor="0" type="1" suit="7" />
	<object x="10" y="0" floor="0" type="1" suit="7" />
</tiles>
)";
enum { A, B, C, D, E, F };

class TileOnBoardTest : public TileTest {
 protected:
  void SetUp() override {
    TileTest::SetUp();
    Scene = LoadScene(kSmallBoard);
    ASSERT_EQ(Scene->GetTiles().size(), 6u);
    Layer = Scene->GetChildByTag(SceneMahjongTag_AnimationLayer);
    ASSERT_NE(Layer, nullptr);
  }

  CGameTile* Tile(int id) const { return Scene->GetTiles()[static_cast<size_t>(id)]; }

  // A point of the tile that no other tile covers: its middle moved by (dx, dy) design units.
  Vector PointOn(int id, float dx = 0.0f, float dy = 0.0f) {
    const Vector point = Centre(Tile(id)) + Vector(dx, dy, 0.0f);
    for (int other = 0; other < 6; ++other) {
      EXPECT_EQ(Tile(other)->IsPointInside(point), other == id) << "tile " << other << " at the point for " << id;
    }
    return point;
  }

  std::vector<bool> Shaking() const {
    std::vector<bool> shaking;
    for (CGameTile* tile : Scene->GetTiles()) shaking.push_back(tile->IsShaking());
    return shaking;
  }

  CSceneMahjong* Scene = nullptr;
  CBaseWidget* Layer = nullptr;
};

TEST_F(TileOnBoardTest, FreeClickGoesToTheScene) {
  EXPECT_FALSE(Tile(A)->IsBlocked());
  Click(Scene, PointOn(A));
  EXPECT_EQ(Scene->GetSelectedTileId(), A);
  EXPECT_FALSE(Tile(A)->IsShaking());
  EXPECT_EQ(CountQueues(Layer), 0);

  // Only the click is the tile's: a press alone lets dispatch go on.
  EXPECT_EQ(Tile(A)->OnClick(Tile(A), CBaseWidget_EventType_MouseDown, CBaseWidget_EventData()), ReturnCodes_Ok);
  EXPECT_EQ(Tile(A)->OnClick(Tile(A), CBaseWidget_EventType_MouseUpInside, CBaseWidget_EventData()),
            ReturnCodes_Handled);
}

TEST_F(TileOnBoardTest, BlockedClickShakesTheTileAndWhatBlocksIt) {
  ASSERT_TRUE(Tile(B)->IsBlocked());
  ASSERT_TRUE(Tile(C)->IsBlocked());

  // B is held on both sides and from above: A, C and D shake with it.
  Click(Scene, PointOn(B, -5.0f));
  EXPECT_EQ(Scene->GetSelectedTileId(), -1);
  EXPECT_EQ(Shaking(), (std::vector<bool>{true, true, true, true, false, false}));
  EXPECT_EQ(CountQueues(Layer), 4);

  // A second quick click is swallowed: no second shake.
  Click(Scene, PointOn(B, -5.0f));
  EXPECT_EQ(CountQueues(Layer), 4);

  Run(Scene, 0.1f);
  EXPECT_NE(Tile(B)->GetRotation(), 0.0f);

  // The shake ends level and the flags clear.
  Run(Scene, 0.6f);
  for (CGameTile* tile : Scene->GetTiles()) {
    EXPECT_FALSE(tile->IsShaking());
    EXPECT_EQ(tile->GetRotation(), 0.0f);
  }
  const int finished = CountQueues(Layer);

  // C is held from above only: D shakes with it, its side neighbour B does not.
  Click(Scene, PointOn(C, 15.0f));
  EXPECT_EQ(Shaking(), (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_EQ(CountQueues(Layer), finished + 2);
}

TEST_F(TileOnBoardTest, ShakeSwingsAlternatelyAndShrinks) {
  // 10 degrees in 4 steps over 0.4 s: 10, -7.5, 5, -2.5, then level again.
  Click(Scene, PointOn(E));  // a free tile: no shake
  Tile(E)->SetBlocked(true);
  Click(Scene, PointOn(E));
  ASSERT_TRUE(Tile(E)->IsShaking());
  float highest = 0.0f, lowest = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    Run(Scene, 0.01f, 0.01f);
    const float angle = CBaseWidget::WrapAngle(Tile(E)->GetRotation());
    const float signedAngle = angle > 180.0f ? angle - 360.0f : angle;
    highest = std::max(highest, signedAngle);
    lowest = std::min(lowest, signedAngle);
  }
  EXPECT_NEAR(highest, 10.0f, 0.5f);
  EXPECT_NEAR(lowest, -7.5f, 0.5f);
  Run(Scene, 0.2f);
  EXPECT_EQ(Tile(E)->GetRotation(), 0.0f);
  EXPECT_FALSE(Tile(E)->IsShaking());
}

TEST_F(TileOnBoardTest, HoverLightsOneFreeTileAtATime) {
  Scene->OnMouseMove(PointOn(A));
  EXPECT_TRUE(Tile(A)->IsHoverShown());
  EXPECT_EQ(Scene->GetHoverTile(), Tile(A));

  Scene->OnMouseMove(PointOn(E));
  EXPECT_FALSE(Tile(A)->IsHoverShown());
  EXPECT_TRUE(Tile(E)->IsHoverShown());
  EXPECT_EQ(Scene->GetHoverTile(), Tile(E));

  // A blocked tile never lights up; the tile left behind goes dark.
  Scene->OnMouseMove(PointOn(B, -5.0f));
  EXPECT_FALSE(Tile(B)->IsHoverShown());
  EXPECT_FALSE(Tile(E)->IsHoverShown());
  EXPECT_EQ(Scene->GetHoverTile(), nullptr);

  Scene->OnMouseMove(PointOn(F));
  Scene->OnMouseMove(Vector(-2000.0f, -2000.0f, 0.0f));
  EXPECT_FALSE(Tile(F)->IsHoverShown());
  EXPECT_EQ(Scene->GetHoverTile(), nullptr);
}

}  // namespace
