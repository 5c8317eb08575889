// The hint marker: its two pictures land over the two tiles it is shown over, it pulses from
// transparent to opaque and back only while shown, and a hide sends the next pulse back to 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEP/HotSpot.h"
#include "ZEP/Transform.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "mahjong/HintMarker.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

Vector QuadCentre(const CBaseWidget* widget) {
  const std::vector<Vector>& quad = widget->GetWorldQuad();
  return Vector((quad[0].x + quad[2].x) / 2, (quad[0].y + quad[2].y) / 2);
}

class HintMarkerTest : public testing::Test {
 protected:
  void SetUp() override {
    CGameApplication* app = zeptest::MakeWidgetApplication();
    app->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    zeptest::StartRecordingRenderer(app);
    // A tiles container as the scene lays it out: off centre, with a size of its own.
    Container = CreateWidget<CBaseWidget>();
    Container->SetSizeF(896, 720, 0);
    Container->SetPosition(Vector(40, -12));
    Marker = CreateHintMarker();
    Container->AddChild(Marker);
  }
  void TearDown() override {
    Container->Destroy();
    CWidgetRegistry::Get().DeleteQueued();
  }

  int PictureAlpha(CImageWidget* picture) { return picture->GetColor().GetA(); }

  CBaseWidget* Container = nullptr;
  CHintMarker* Marker = nullptr;
};

TEST_F(HintMarkerTest, PicturesLieOverTheTilesOfThePairItWasGiven) {
  // Two stand-ins for tiles placed as the board places them: anchored to the container's upper
  // left, their position their centre, drawn at scale 0.75.
  const Vector homeA(100, 200), homeB(532, 420);
  CBaseWidget* tiles[2];
  const Vector homes[2] = {homeA, homeB};
  for (int i = 0; i < 2; ++i) {
    tiles[i] = CreateWidget<CBaseWidget>();
    tiles[i]->SetSizeF(64, 84, 0);
    tiles[i]->SetAnchor(HS_UL);
    tiles[i]->SetScaleOne(0.75f);
    Container->AddChild(tiles[i]);
    tiles[i]->SetPosition(homes[i]);
  }
  Marker->ShowOver(homeA, homeB);
  EXPECT_TRUE(Marker->IsShown());
  EXPECT_TRUE(Marker->IsVisible());
  const CImageWidget* pictures[2] = {Marker->GetFirstPicture(), Marker->GetSecondPicture()};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(pictures[i], nullptr);
    EXPECT_EQ(pictures[i]->GetTextureName(), "images/game/tiles/1/hint.png");
    EXPECT_EQ(pictures[i]->GetScale().x, 0.75f);
    const Vector tile = QuadCentre(tiles[i]), picture = QuadCentre(pictures[i]);
    EXPECT_NEAR(picture.x, tile.x, 1e-3f);
    EXPECT_NEAR(picture.y, tile.y, 1e-3f);
  }
}

TEST_F(HintMarkerTest, PulsesUpThenDownWhileShownTruncatingTheAlpha) {
  Marker->ShowOver(Vector(10, 10), Vector(50, 10));
  EXPECT_EQ(PictureAlpha(Marker->GetFirstPicture()), 0);
  const struct {
    float dt;
    float alpha;
    bool rising;
    int shownAlpha;
  } steps[] = {
      {0.0015f, 0.45f, true, 0},   // below 1: the pictures stay transparent
      {0.5f, 150.45f, true, 150},  // truncated, not rounded
      {0.5f, 255.0f, false, 255},  // capped at the top, then falling
      {0.1f, 225.0f, false, 225},
      {1.0f, 0.0f, true, 0},  // floored at the bottom, then rising again
      {0.1f, 30.0f, true, 30},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.alpha);
    Marker->Update(step.dt);
    EXPECT_NEAR(Marker->GetAlpha(), step.alpha, 1e-3f);
    EXPECT_EQ(Marker->IsRising(), step.rising);
    EXPECT_EQ(PictureAlpha(Marker->GetFirstPicture()), step.shownAlpha);
    EXPECT_EQ(PictureAlpha(Marker->GetSecondPicture()), step.shownAlpha);
    EXPECT_EQ(Marker->GetSecondPicture()->GetOwnColor().GetA(), step.shownAlpha);
  }
}

TEST_F(HintMarkerTest, AHideStopsThePulseAndTheNextShowStartsTransparent) {
  // Not yet shown: time passes without any change.
  Marker->Update(0.4f);
  EXPECT_EQ(Marker->GetAlpha(), 0.0f);

  Marker->ShowOver(Vector(10, 10), Vector(50, 10));
  Marker->Update(0.6f);
  Marker->Update(0.4f);  // falling from 255
  ASSERT_FALSE(Marker->IsRising());
  Marker->Hide();
  EXPECT_FALSE(Marker->IsShown());
  EXPECT_FALSE(Marker->IsVisible());
  EXPECT_EQ(Marker->GetAlpha(), 0.0f);
  Marker->Update(0.5f);
  EXPECT_EQ(Marker->GetAlpha(), 0.0f);

  Marker->ShowOver(Vector(20, 20), Vector(60, 20));
  EXPECT_EQ(PictureAlpha(Marker->GetFirstPicture()), 0);
  EXPECT_TRUE(Marker->IsRising());
  Marker->Update(0.1f);
  EXPECT_NEAR(Marker->GetAlpha(), 30.0f, 1e-3f);
}

TEST_F(HintMarkerTest, TakesTheHintPictureOfTheTileSetItIsGiven) {
  Marker->SetTileSet(3);
  EXPECT_EQ(Marker->GetFirstPicture()->GetTextureName(), "images/game/tiles/3/hint.png");
  EXPECT_EQ(Marker->GetSecondPicture()->GetTextureName(), "images/game/tiles/3/hint.png");
  // The real picture was found: the widget took its size, not the fallback's.
  EXPECT_GT(Marker->GetFirstPicture()->GetSize().x, 1.0f);
}

}  // namespace
