// Frame animations and clip animations stepped by hand-given frame times: the five orders, frame
// callbacks, key-frame interpolation, nested parts, the stop callback, and the faults that must
// not hang or crash (no frames, no interval, a clip file that is not there or loaded twice).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/SpriteAnimationWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"
#include "support/UiTestApp.h"

using namespace ZEP::veldra;
using namespace ZEP::veldra::ui;

namespace {

class AnimationWidgets : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/media/";
    zeptest::StartRecordingRenderer(App);
  }

  // The frame number the sprite shows, read from its picture's name ("images/fx/spin/3.png").
  static int Shown(const CSpriteAnimationWidget* sprite) {
    const std::string& name = sprite->GetImage()->GetTextureName();
    const size_t slash = name.rfind('/');
    return std::stoi(name.substr(slash + 1));
  }
  // Frame numbers shown over `steps` updates of one interval each (the first: the one shown now).
  static std::vector<int> Run(CSpriteAnimationWidget* sprite, int steps, float dt) {
    std::vector<int> shown{Shown(sprite)};
    for (int k = 1; k < steps; ++k) {
      sprite->Update(dt);
      shown.push_back(Shown(sprite));
    }
    return shown;
  }
};

struct OrderCase {
  const char* Layout;
  std::vector<int> Shown;
};

TEST_F(AnimationWidgets, SpriteOrdersShowTheirFrames) {
  const OrderCase cases[] = {
      // Count 4 from frame 1: 1 2 3 4 1 ...
      {R"(<o texture="images/fx/spin.png" frames_count="4" start_frame="1" interval="0.1" animation_type="forward_loop" play_from_start="1"/>)",
       {1, 2, 3, 4, 1, 2}},
      // Ends on its last frame and stays there.
      {R"(<o texture="images/fx/spin.png" frames_count="3" interval="0.1" play_from_start="1"/>)", {0, 1, 2, 2, 2}},
      {R"(<o texture="images/fx/spin.png" frames_count="3" interval="0.1" animation_type="backward_once" play_from_start="1"/>)",
       {2, 1, 0, 0}},
      {R"(<o texture="images/fx/spin.png" frames_count="3" interval="0.1" animation_type="backward_loop" play_from_start="1"/>)",
       {2, 1, 0, 2, 1}},
      // The end frames are shown for two steps.
      {R"(<o texture="images/fx/spin.png" frames_count="3" interval="0.1" animation_type="ping_pong" play_from_start="1"/>)",
       {0, 1, 2, 2, 1, 0, 0, 1}},
      {R"(<o texture="images/fx/spin.png" frames_map="5,0,7,0" interval="0.1" animation_type="forward_loop" play_from_start="1"/>)",
       {5, 0, 7, 0, 5}},
      // An unknown order plays forward once.
      {R"(<o texture="images/fx/spin.png" frames_count="2" interval="0.1" animation_type="sideways" play_from_start="1"/>)",
       {0, 1, 1}},
  };
  for (const OrderCase& c : cases) {
    auto* sprite = Read<CSpriteAnimationWidget>(c.Layout);
    // A little more than one interval per update: one step each.
    EXPECT_EQ(Run(sprite, static_cast<int>(c.Shown.size()), 0.101f), c.Shown) << c.Layout;
  }
}

TEST_F(AnimationWidgets, SpriteStepsWholeIntervalsAndTakesEachFramesSize) {
  auto* sprite = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_count="8" interval="0.1" animation_type="forward_loop" play_from_start="1"/>)");
  EXPECT_FLOAT_EQ(sprite->GetSize().x, 2.0f);
  sprite->Update(0.35f);
  EXPECT_EQ(Shown(sprite), 3);
  EXPECT_NEAR(sprite->GetElapsed(), 0.05f, 1e-6f);
  // Frame n is (n + 2) pixels square.
  EXPECT_FLOAT_EQ(sprite->GetSize().x, 5.0f);
  sprite->SetSpeed(2.0f);
  sprite->Update(0.1f);
  EXPECT_EQ(Shown(sprite), 5);
}

TEST_F(AnimationWidgets, ASpriteAsksForAFrameWhenItsPictureChangesAndNotInBetween) {
  const std::string layout =
      R"(<o texture="images/fx/spin.png" frames_count="8" interval="0.1" animation_type="forward_loop" play_from_start="1" width="2" height="2")";
  auto* sprite = Read<CSpriteAnimationWidget>(layout + "/>");
  auto updateMarks = [&](float seconds) { return zeptest::MarksFrame(App, [&] { sprite->Update(seconds); }); };
  EXPECT_FALSE(updateMarks(0.05f)) << "within the first frame's interval";
  EXPECT_TRUE(updateMarks(0.1f)) << "the next frame";
  sprite->Stop();
  EXPECT_FALSE(updateMarks(0.3f)) << "stopped";

  // Read again over itself (as a node over a template), a node that gives the first frame's own
  // size changes nothing; with "repeated" only the texture's wrap addressing changes, and is drawn.
  auto readMarks = [&](const std::string& xml) {
    return zeptest::MarksFrame(App, [&] { zeptest::ReadLayoutNode(sprite, xml); });
  };
  EXPECT_FALSE(readMarks(layout + "/>"));
  EXPECT_TRUE(readMarks(layout + R"( repeated="1"/>)"));
  EXPECT_TRUE(sprite->GetImage()->WrapTexture);
  EXPECT_FALSE(readMarks(layout + R"( repeated="1"/>)")) << "wrapped already";
}

TEST_F(AnimationWidgets, SpriteCallbacksRunBeforeTheirFrameEachTimeItComes) {
  auto* sprite = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_map="7,1,7" interval="0.1" animation_type="forward_loop" play_from_start="1"/>)");
  std::vector<int> seen;
  sprite->SetCallback(7, new helpers::CCallbackAction([&] { seen.push_back(Shown(sprite)); }));
  Run(sprite, 5, 0.101f);  // shows 7 1 7 7 1: the callback at each step onto a 7
  // When the callback runs, the frame before it is still shown.
  EXPECT_EQ(seen, (std::vector<int>{1, 7}));
  // Replaced: the first callback is deleted, the new one runs.
  int second = 0;
  sprite->SetCallback(7, new helpers::CCallbackAction([&] { ++second; }));
  Run(sprite, 3, 0.101f);  // onto 7 twice more
  EXPECT_EQ(second, 2);
}

TEST_F(AnimationWidgets, SpriteStopShowsTheFirstFrameOfItsOrderAndPlayGoesOn) {
  auto* sprite = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_count="4" interval="0.1" animation_type="backward_loop" play_from_start="1"/>)");
  sprite->Update(0.25f);
  EXPECT_EQ(Shown(sprite), 1);
  sprite->Stop();
  EXPECT_EQ(Shown(sprite), 3);
  sprite->Update(1.0f);
  EXPECT_EQ(Shown(sprite), 3);
  sprite->Play();
  sprite->Update(0.11f);
  EXPECT_EQ(Shown(sprite), 2);

  // A forward-once animation that ended stays ended; Play steps on from where it is.
  auto* once = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_count="2" interval="0.1" play_from_start="1"/>)");
  once->Update(0.5f);
  EXPECT_TRUE(once->IsEnded());
  once->Play();
  once->Update(0.11f);
  EXPECT_EQ(Shown(once), 1);
}

TEST_F(AnimationWidgets, SpritesWithoutFramesOrIntervalNeitherHangNorCrash) {
  auto* empty = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_count="0" interval="0.1" animation_type="backward_loop" play_from_start="1" random_start_frame="1"/>)");
  empty->Update(1.0f);
  empty->RandomFrame();
  empty->Stop();
  EXPECT_EQ(empty->GetFrameIndex(), 0);

  // No interval: one step per update, never an endless loop.
  auto* fast = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_count="3" animation_type="forward_loop" play_from_start="1"/>)");
  fast->Update(0.02f);
  EXPECT_EQ(Shown(fast), 1);

  // A shorter map keeps the place inside the new list.
  auto* mapped = Read<CSpriteAnimationWidget>(
      R"(<o texture="images/fx/spin.png" frames_count="6" interval="0.1" animation_type="forward_loop" play_from_start="1"/>)");
  mapped->Update(0.55f);
  mapped->SetFramesMap("2,x,4");
  EXPECT_EQ(mapped->GetFrameList(), (std::vector<int>{2, 4}));
  EXPECT_EQ(mapped->GetFrameIndex(), 1);
  mapped->Update(0.1f);
  EXPECT_EQ(Shown(mapped), 2);
}

// ---- clip animations ------------------------------------------------------------------------

CClipWidget* PartNamed(CClipWidget* root, size_t index) { return root->GetParts().at(index); }

TEST_F(AnimationWidgets, ClipKeyFramesInterpolateAtChosenTimes) {
  auto* clip = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" animation="slide"/>)");
  ASSERT_EQ(clip->GetParts().size(), 3u);
  CClipWidget* straight = PartNamed(clip, 0);
  CClipWidget* eased = PartNamed(clip, 1);
  CClipWidget* unseen = PartNamed(clip, 2);
  ASSERT_NE(straight->GetImage(), nullptr);
  EXPECT_EQ(straight->GetImage()->GetTag(), kClipPartImageTag);
  EXPECT_FLOAT_EQ(straight->GetSize().x, 20.0f);
  EXPECT_EQ(straight->GetLayer(), 2);
  EXPECT_EQ(straight->GetHotSpot(), HS_CUSTOM);

  struct Case {
    float T;
    float StraightX, StraightScaleX, StraightAngle, EasedX;
  };
  const Case cases[] = {
      {0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
      {0.25f, 25.0f, 1.25f, 22.5f, 100.0f * (1.0f - std::cos(3.14159265f * 0.25f)) / 2.0f},
      {0.5f, 50.0f, 1.5f, 45.0f, 50.0f},
      {1.0f, 100.0f, 2.0f, 90.0f, 100.0f},
  };
  for (const Case& c : cases) {
    clip->ShowFraction(c.T);
    EXPECT_NEAR(straight->GetPosition().x, c.StraightX, 1e-3f) << c.T;
    EXPECT_NEAR(straight->GetScale().x, c.StraightScaleX, 1e-4f) << c.T;
    EXPECT_NEAR(straight->GetRotation(), c.StraightAngle, 1e-3f) << c.T;
    // Sine in-out through the engine's sine table.
    EXPECT_NEAR(eased->GetPosition().x, c.EasedX, 0.05f) << c.T;
  }
  // Without "alpha" a key frame makes its part invisible.
  EXPECT_EQ(unseen->GetOwnColor().GetA(), 0);
  EXPECT_FLOAT_EQ(unseen->GetPosition().x, 5.0f);
}

TEST_F(AnimationWidgets, ClipNestedPartsHoldTheirEndsAndClampTheirAlpha) {
  auto* clip = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" animation="slide"/>)");
  CClipWidget* nested = PartNamed(clip, 1)->GetParts().at(0);
  EXPECT_EQ(nested->GetDepth(), 2);
  EXPECT_EQ(nested->GetAnchor(), ZEP::HS_UL);
  EXPECT_EQ(nested->GetParent(), PartNamed(clip, 1));
  const struct {
    float T, Y;
    int Alpha;
  } cases[] = {{0.0f, 10.0f, 127}, {0.375f, 15.0f, 204}, {0.5f, 20.0f, 255}, {1.0f, 30.0f, 255}};
  for (const auto& c : cases) {
    clip->ShowFraction(c.T);
    EXPECT_NEAR(nested->GetPosition().y, c.Y, 1e-3f) << c.T;
    // 1.7 in the file stays opaque instead of wrapping.
    EXPECT_NEAR(nested->GetOwnColor().GetA(), c.Alpha, 1) << c.T;
  }
}

TEST_F(AnimationWidgets, ClipStepsInWholeThirtiethsInEveryOrder) {
  auto* loop = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" anim_type="whatever" play_from_start="1"/>)");
  EXPECT_EQ(loop->GetAnimationType(), AnimationType_ForwardLoop);
  loop->Update(0.1f);
  EXPECT_NEAR(loop->GetCurrentTime(), 0.1, 1e-9);
  for (int k = 0; k < 56; ++k) loop->Update(1.0f / 30.0f);
  EXPECT_NEAR(loop->GetCurrentTime(), 2.0 - 1.0 / 30.0, 1e-9);
  loop->Update(1.0f / 30.0f);  // the 60th step wraps
  EXPECT_NEAR(loop->GetCurrentTime(), 0.0, 1e-9);

  auto* bounce = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" anim_type="ping_pong" play_from_start="1"/>)");
  bounce->Update(2.0f);
  EXPECT_NEAR(bounce->GetCurrentTime(), 2.0, 1e-9);
  bounce->Update(0.5f);
  EXPECT_NEAR(bounce->GetCurrentTime(), 1.5, 1e-9);

  // The backward orders are put at their end by Play and do not advance.
  auto* backward = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" anim_type="backward_loop"/>)");
  backward->Play(true);
  backward->Update(0.5f);
  EXPECT_NEAR(backward->GetCurrentTime(), 2.0, 1e-9);
  EXPECT_NEAR(PartNamed(backward, 0)->GetPosition().x, 100.0f, 1e-3f);
}

TEST_F(AnimationWidgets, ClipStopRunsItsCallbackAndShowsTheEndOfItsOrder) {
  auto* once = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" anim_type="forward_once" play_from_start="1"/>)");
  int stops = 0;
  once->SetAnimationType(AnimationType_ForwardOnce, new helpers::CCallbackAction([&] { ++stops; }));
  once->Update(1.9f);
  EXPECT_EQ(stops, 0);
  once->Update(0.2f);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(once->IsStopped());
  EXPECT_NEAR(PartNamed(once, 0)->GetPosition().x, 100.0f, 1e-3f);
  once->Update(1.0f);
  EXPECT_EQ(stops, 1);

  auto* loop = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" play_from_start="1"/>)");
  loop->Update(1.0f);
  loop->Stop();
  EXPECT_NEAR(PartNamed(loop, 0)->GetPosition().x, 0.0f, 1e-3f);
}

TEST_F(AnimationWidgets, ClipsWithoutAFileAreEmptyAndASecondLoadReplacesTheParts) {
  for (const char* path : {"xml/clips/missing.xml", "xml/clips/no_extension", "xml/clips/moves.txt"}) {
    auto* clip = Make<CClipWidget>();
    clip->LoadFromXML(path, "");
    EXPECT_TRUE(clip->GetParts().empty()) << path;
    EXPECT_EQ(clip->GetTotalTime(), 0.0) << path;
    clip->Play(false);
    clip->Update(1.0f);
  }
  auto* clip = Read<CClipWidget>(R"(<o path="xml/clips/moves.xml" animation="slide"/>)");
  clip->LoadFromXML("xml/clips/moves.xml", "second");
  ASSERT_EQ(clip->GetParts().size(), 1u);
  EXPECT_EQ(clip->GetChildren().size(), 1u);
  EXPECT_DOUBLE_EQ(clip->GetTotalTime(), 1.0);
}

TEST_F(AnimationWidgets, TheFactoryMakesTheAnimationAndVideoTypes) {
  for (const char* type : {"sprite_animation", "clip", "video"}) {
    EXPECT_TRUE(CWidgetTypeFactory::Get().IsRegistered(type)) << type;
  }
}

}  // namespace
