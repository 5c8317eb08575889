// The splash scene on a fake clock: which pictures become logos and in what order, the timing
// of the sequence up to the next scene, clicks that skip ahead, clicks once nothing is left, and
// what the splash leaves behind once it is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ZEP/ResourceManager.h"
#include "ZEP/SoundManager.h"
#include "ZEP/Transform.h"
#include "ZEP/VideoManager.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/SpriteAnimationWidget.h"
#include "ZEP/ui/VideoWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TestApplication.h"
#include "support/TempFolder.h"
#include "shell/SceneFactories.h"
#include "shell/SceneSplash.h"
#include "support/Skips.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::managers::CScenesManager;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 0.02f;

class SplashSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeWidgetApplication();
    App->Environment.ResourcesPath = Resources.Path + "/";
    Device = zeptest::StartRecordingRenderer(App);
    SetNextScene("next");

    delete g_ScenesManager;
    Manager = new CScenesManager();
    g_ScenesManager = Manager;
    Manager->CreateRoot();
    Manager->GetSceneFactories()["splash"] = CreateSceneSplash;
    Manager->GetSceneFactories()["next"] = [this]() -> CBaseWidget* {
      ++NextScenes;
      if (NextPicture.empty()) return CreateWidget<CBaseWidget>();
      auto* scene = CreateWidget<CImageWidget>();
      scene->SetTexture(NextPicture);
      return scene;
    };
  }

  void TearDown() override {
    delete Manager;
    CWidgetRegistry::Get().DeleteQueued();
    // The clips' sound goes before the sound device it plays on.
    if (App->VideoManager) App->VideoManager->Shutdown();
    App->SoundManager.Shutdown();
  }

  void SetNextScene(const std::string& name) {
    zeptest::ParseConfig(App, "<element id='after_splash_scene' type='string' value='" + name + "'/>");
  }

  // Picture files under Resources/Branch/, each a copy of a small PNG fixture.
  void AddPictures(const std::vector<std::string>& names) {
    fs::create_directories(Resources / "Branch");
    for (const std::string& name : names)
      fs::copy_file(std::string(ZEP_FIXTURES_DIR) + "/pictures/images/corners.png", Resources / ("Branch/" + name));
  }

  CSceneSplash* StartSplash() {
    Manager->SetSceneByName("splash");
    EndFrame();
    auto* splash = dynamic_cast<CSceneSplash*>(Manager->GetCurrentScene());
    EXPECT_NE(splash, nullptr);
    return splash;
  }

  void EndFrame() {
    Manager->EndFrame();
    CWidgetRegistry::Get().DeleteQueued();
  }

  // One frame: update, draw, end of frame.
  void Frame() {
    Manager->Update(kStep);
    Manager->Draw();
    EndFrame();
  }

  // Frames until the splash is no longer the scene; the seconds they took (-1 after `limit`).
  float SecondsUntilSwitch(CBaseWidget* splash, float limit) {
    for (int frames = 1; frames * kStep <= limit; ++frames) {
      Frame();
      if (Manager->GetCurrentScene() != splash) return frames * kStep;
    }
    return -1.0f;
  }

  // Each logo takes 1 + 2.3 + 1 seconds. An action's end takes the queue up to two steps to
  // pass on (released in one, removed in the next), so each logo may add a few steps.
  static void ExpectSplashTime(float seconds, int logos) {
    const float nominal = logos * (1.0f + 2.3f + 1.0f);
    EXPECT_GE(seconds, nominal - kStep / 2);
    EXPECT_LE(seconds, nominal + logos * 8 * kStep);
  }

  void Click() { Manager->OnMouseUp(Vector(0, 0, 0), 0); }

  // The paths of the cached resources that somebody holds.
  std::set<std::string> HeldResources() const {
    std::set<std::string> held;
    for (const ResourceUsage& usage : App->Resources.GetUsage())
      if (usage.RefCount > 0) held.insert(usage.Name);
    return held;
  }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
  platform::CRecordingDevice* Device = nullptr;
  CScenesManager* Manager = nullptr;
  int NextScenes = 0;
  // The picture the next scene shows; none when empty.
  std::string NextPicture;
};

TEST_F(SplashSceneTest, EveryPictureFoundBecomesALogoInNumberThenExtensionOrder) {
  AddPictures({"3.jpeg", "2.png", "2.jpg", "1.png", "6.png", "0.png", "4.PNG", "5.gif", "5.jpeg", "5.png"});
  CSceneSplash* splash = StartSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(CSceneSplash::GetInstance(), splash);

  // A ".jpeg" logo is found like the others, though the cache loads no picture of that kind and
  // the logo shows the fallback texture; the paths tell the order.
  std::vector<std::string> shown;
  for (CImageWidget* logo : splash->GetLogos()) {
    shown.push_back(logo->GetTextureName().empty() ? "fallback" : logo->GetTextureName());
    EXPECT_EQ(logo->GetParent(), splash);
    EXPECT_EQ(logo->GetOwnColor().GetA(), 0) << "each logo starts transparent";
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Branch/1.png", "Branch/2.jpg", "Branch/2.png", "fallback",
                                              "Branch/5.png", "fallback"}));
  // Three actions per logo and the switch at the end.
  ASSERT_NE(splash->GetSequence(), nullptr);
  EXPECT_EQ(splash->GetSequence()->GetPendingActions().size(), 6u * 3u + 1u);
  EXPECT_EQ(splash->GetSequence()->GetParent(), splash);
}

TEST_F(SplashSceneTest, OneLogoFadesInStaysFadesOutAndThenTheNextSceneFollows) {
  AddPictures({"1.png"});
  CSceneSplash* splash = StartSplash();
  ASSERT_NE(splash, nullptr);
  CImageWidget* logo = splash->GetLogos().at(0);

  for (int i = 0; i < 25; ++i) Frame();  // 0.5 s
  EXPECT_NEAR(logo->GetColor().GetA(), 128, 16) << "halfway through the fade-in";
  for (int i = 0; i < 50; ++i) Frame();  // 1.5 s
  EXPECT_EQ(logo->GetColor().GetA(), 255);
  for (int i = 0; i < 80; ++i) Frame();  // 3.1 s
  EXPECT_EQ(logo->GetColor().GetA(), 255) << "still staying";
  EXPECT_EQ(NextScenes, 0);

  const float total = 3.1f + SecondsUntilSwitch(splash, 2.0f);
  ExpectSplashTime(total, 1);
  EXPECT_EQ(NextScenes, 1);
  EXPECT_EQ(CSceneSplash::GetInstance(), nullptr) << "the deleted splash leaves its slot";
}

TEST_F(SplashSceneTest, TwoLogosTakeEightPointSixSeconds) {
  AddPictures({"1.png", "2.png"});
  CSceneSplash* splash = StartSplash();
  ExpectSplashTime(SecondsUntilSwitch(splash, 10.0f), 2);
  EXPECT_EQ(NextScenes, 1);
}

TEST_F(SplashSceneTest, WithoutLogosTheNextSceneFollowsAtTheFirstUpdate) {
  CSceneSplash* splash = StartSplash();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->GetLogos().empty());
  EXPECT_EQ(SecondsUntilSwitch(splash, 1.0f), kStep);
  EXPECT_EQ(NextScenes, 1);
}

TEST_F(SplashSceneTest, ClicksSkipOneActionEach) {
  AddPictures({"1.png", "2.png"});
  CSceneSplash* splash = StartSplash();
  CImageWidget* first = splash->GetLogos().at(0);
  CImageWidget* second = splash->GetLogos().at(1);
  Frame();

  Click();  // the fade-in ends at once
  EXPECT_EQ(first->GetColor().GetA(), 255);
  Click();  // the stay
  Click();  // the fade-out
  EXPECT_EQ(first->GetColor().GetA(), 0);
  EXPECT_EQ(splash->GetSequence()->GetPendingActions().size(), 4u);
  Frame();
  EXPECT_GT(second->GetColor().GetA(), 0) << "the second logo starts";

  // The second logo skipped too: the click that finishes the switch itself switches once.
  Click();
  Click();
  Click();
  EXPECT_EQ(NextScenes, 0);
  Click();
  EXPECT_EQ(NextScenes, 1);
  EXPECT_NE(Manager->GetCurrentScene(), splash);
  Frame();
  Frame();
  EXPECT_EQ(NextScenes, 1);
}

TEST_F(SplashSceneTest, ClicksAfterTheSequenceHasGoneIdleDoNothing) {
  for (const char* next : {"", "nowhere"}) {
    SCOPED_TRACE(next);
    SetNextScene(next);
    CSceneSplash* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    testing::internal::CaptureStderr();
    Frame();
    Frame();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no scene factory"), std::string::npos);
    EXPECT_EQ(Manager->GetCurrentScene(), splash) << "the splash stays when the switch fails";

    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) {
      Click();
      Frame();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing runs again";
    EXPECT_EQ(splash->GetSequence(), nullptr);
    EXPECT_EQ(NextScenes, 0);
  }
}


// The game's own splash content: the media layout's clip, clip animation and sparkles play under
// the logo, and the clip takes itself away at its end while the splash goes on.
TEST_F(SplashSceneTest, TheShippedSplashPlaysItsMovingPicturesUnderTheLogo) {
  App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  App->StartVideoManager();
  CSceneSplash* splash = StartSplash();
  ASSERT_NE(splash, nullptr);
  ASSERT_FALSE(splash->GetLogos().empty());
  ASSERT_GE(splash->GetChildren().size(), 2u);
  // The media come first among the children, so the logo is drawn over them.
  CBaseWidget* media = splash->GetChildren().front();
  const auto& children = splash->GetChildren();
  EXPECT_NE(std::find(children.begin() + 1, children.end(), splash->GetLogos().front()), children.end());
  auto* video = dynamic_cast<CVideoWidget*>(media->GetChildByName("splash_glow"));
  auto* tiles = dynamic_cast<CClipWidget*>(media->GetChildByName("splash_tiles"));
  auto* sparkle = dynamic_cast<CSpriteAnimationWidget*>(media->GetChildByName("splash_sparkle_left"));
  ASSERT_NE(video, nullptr);
  ASSERT_NE(tiles, nullptr);
  ASSERT_NE(sparkle, nullptr);
  ASSERT_NE(video->GetClip(), nullptr);
  EXPECT_FALSE(video->IsStopped());
  EXPECT_NEAR(video->GetDuration(), 4.0f, 0.05f);
  EXPECT_EQ(tiles->GetParts().size(), 3u);
  EXPECT_FALSE(tiles->IsStopped());
  EXPECT_FALSE(sparkle->IsStopped());

  const int first = sparkle->GetFrameIndex();
  for (int frames = 0; frames * kStep < 1.0f; ++frames) {
    video->GetClip()->WaitForCache(0.5f, 1.0f);
    Frame();
  }
  EXPECT_GT(video->GetClip()->GetNumDisplayedFrames(), 20);
  EXPECT_NE(sparkle->GetFrameIndex(), first);
  EXPECT_GT(tiles->GetCurrentTime(), 0.9);
  for (int frames = 0; frames * kStep < 3.2f && video->GetClip() != nullptr; ++frames) {
    video->GetClip()->WaitForCache(0.5f, 1.0f);
    Frame();
  }
  EXPECT_EQ(video->GetClip(), nullptr);
  EXPECT_FALSE(video->IsVisible());
  EXPECT_EQ(Manager->GetCurrentScene(), splash);
}

// Whatever the splash made for itself goes with it, however it ends: its clip with the clip's
// sound source, the pictures of its logo, clip animation and sparkles, their device textures and
// its widgets. A picture that the next scene shows too stays, the same resource, loaded once.
TEST_F(SplashSceneTest, AFinishedSplashLeavesNothingOfItsOwnBehind) {
  App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  App->StartVideoManager();
  App->SoundManager.Init();
  if (!App->SoundManager.HasDevice()) ZEP_SKIP_FOR_WANT_OF(zeptest::NoSoundDevice());
  const int freeSources = App->SoundManager.GetFreeSourceCount();
  const int textures = Device->GetLiveTextureCount();
  const std::set<std::string> held = HeldResources();
  const std::size_t widgets = CWidgetRegistry::Get().GetLiveCount();

  struct Case {
    const char* Name;
    bool Clicked;
    std::string Shared;
  };
  for (const Case& test : {Case{"played to its end", false, ""}, Case{"clicked through while its clip plays", true, ""},
                           Case{"its logo shown by the next scene", true, "Branch/1.png"}}) {
    SCOPED_TRACE(test.Name);
    NextPicture = test.Shared;
    CSceneSplash* splash = StartSplash();
    ASSERT_NE(splash, nullptr);
    auto* video = dynamic_cast<CVideoWidget*>(splash->GetChildren().front()->GetChildByName("splash_glow"));
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->GetClip(), nullptr);
    video->GetClip()->WaitForCache(0.5f, 1.0f);
    Frame();
    EXPECT_EQ(App->VideoManager->GetClipCount(), 1);
    EXPECT_EQ(App->SoundManager.GetFreeSourceCount(), freeSources - 1) << "the clip's chime has a source";
    EXPECT_GT(Device->GetLiveTextureCount(), textures + 2) << "the clip, the logo and the animations are drawn";
    CTextureResource* logo = App->Resources.GetTexture("Branch/1.png");
    ASSERT_NE(logo, nullptr);
    logo->Release();

    if (test.Clicked) {
      for (int clicks = 0; clicks < 8 && Manager->GetCurrentScene() == splash; ++clicks) {
        Click();
        Frame();
      }
      ASSERT_NE(Manager->GetCurrentScene(), splash);
    } else {
      for (int frames = 0; frames * kStep < 6.0f && Manager->GetCurrentScene() == splash; ++frames) {
        if (video->GetClip() != nullptr) video->GetClip()->WaitForCache(0.5f, 1.0f);
        Frame();
      }
      ASSERT_NE(Manager->GetCurrentScene(), splash);
    }
    EXPECT_EQ(CSceneSplash::GetInstance(), nullptr) << "the splash is deleted at the end of its last frame";

    EXPECT_EQ(App->VideoManager->GetClipCount(), 0);
    EXPECT_EQ(App->SoundManager.GetFreeSourceCount(), freeSources);
    std::set<std::string> expected = held;
    if (!test.Shared.empty()) expected.insert(test.Shared);
    EXPECT_EQ(HeldResources(), expected);
    for (const ResourceUsage& usage : App->Resources.GetUsage()) EXPECT_GT(usage.RefCount, 0) << usage.Name;
    EXPECT_EQ(Device->GetLiveTextureCount(), textures + (test.Shared.empty() ? 0 : 1));
    EXPECT_EQ(CWidgetRegistry::Get().GetLiveCount(), widgets + 1) << "only the next scene";
    if (!test.Shared.empty()) {
      EXPECT_EQ(zeptest::CacheHolders(App, test.Shared), 1);
      EXPECT_EQ(App->Resources.GetTexture(test.Shared), logo) << "not read again";
      logo->Release();
      ASSERT_NE(logo->Texture, nullptr);
      EXPECT_NE(logo->Texture->Texture, nullptr) << "its device texture stays";
    }
  }
}

}  // namespace
