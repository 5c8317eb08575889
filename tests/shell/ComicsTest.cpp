// The comics player with the game's own comics: pages, subtitles and sounds from the documents,
// the opening whatever the order of attaching and loading, page turning on a fake clock to the
// finish callback, the scene behind it frozen, a comics without pages, and a page on a real frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "shell/Comics.h"
#include "shell/StoryScreenRig.h"
#include "support/Skips.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class ComicsTest : public zeptest::StoryScreenTest {
 protected:
  // The callers' order: made, loaded, given its callback, attached to the scene.
  CComics* Open(const std::string& path) {
    CComics* comics = CreateComics();
    comics->Load(path);
    comics->SetFinishCallback([this] { ++Finished; });
    Scene->AddChild(comics);
    return comics;
  }

  bool Playing(const std::string& sound) { return App->SoundManager.IsPlaying(sound); }
  std::wstring Subtitle(CComics* comics) { return comics->GetSubtitleLabel()->GetShownText(); }

  int Finished = 0;
};

TEST_F(ComicsTest, TheDocumentsGiveFourPagesWithSubtitlesAndSounds) {
  struct Case {
    const char* Path;
    std::vector<std::string> Sounds;
    const char* FirstKey;
  };
  const Case cases[] = {
      {"xml/comics/start.xml", {"comics_dawn", "comics_storm", "comics_scatter", "comics_journey"}, "comics_start_1_text"},
      {"xml/comics/final.xml", {"comics_last_pair", "comics_lake", "comics_homecoming", "comics_lanterns"}, "comics_final_1_text"},
      // The nonograms edition's own story, which its edition map puts in their place.
      {"xml/comics/nonograms/start.xml", {"comics_dawn", "comics_rain", "comics_numbers", "comics_journey"},
       "nonograms_comics_start_1_text"},
      {"xml/comics/nonograms/final.xml", {"comics_last_square", "comics_pictures", "comics_dawn", "comics_lanterns"},
       "nonograms_comics_final_1_text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Path);
    CComics* comics = CreateComics();
    EXPECT_TRUE(comics->IsDisabled()) << "disabled until loaded";
    comics->Load(c.Path);
    EXPECT_FALSE(comics->IsDisabled());
    EXPECT_TRUE(comics->IsCatchTouch());
    EXPECT_FALSE(comics->IsVisible());
    EXPECT_EQ(comics->GetColor().GetA(), 0);
    ASSERT_EQ(comics->GetPageCount(), 4);
    EXPECT_EQ(comics->GetPageSounds(), c.Sounds);
    ASSERT_EQ(comics->GetSubtitles().size(), 4u);
    ASSERT_EQ(comics->GetPageTimes().size(), 4u);
    for (int page = 0; page < 4; ++page) {
      CImageWidget* picture = comics->GetPages()[page];
      EXPECT_EQ(picture->GetParent(), comics->GetChildByTag(CComics::kPageContainerTag));
      EXPECT_FLOAT_EQ(picture->GetScale().x, CComics::kPageScale);
      EXPECT_EQ(picture->IsVisible(), page == 0);
      EXPECT_EQ(picture->GetOwnColor().GetA(), page == 0 ? 255 : 0);
      EXPECT_FLOAT_EQ(picture->GetSize().x, 1366.0f) << "the page picture was found";
      EXPECT_NE(comics->GetSubtitles()[page], L"default_text");
      EXPECT_NE(App->SoundManager.FindSound(c.Sounds[page]), nullptr);
      EXPECT_GT(comics->GetPageTimes()[page], 0.0f);
    }
    EXPECT_EQ(Subtitle(comics), App->Localization.GetText(c.FirstKey));
    comics->Destroy();
  }
}

TEST_F(ComicsTest, TheOpeningStartsWhateverTheOrderOfAttachingAndLoading) {
  enum Order { LoadThenAttach, AttachThenLoad, AttachDuringAWalkThenLoad };
  for (Order order : {LoadThenAttach, AttachThenLoad, AttachDuringAWalkThenLoad}) {
    SCOPED_TRACE(order);
    CComics* comics = CreateComics();
    if (order == LoadThenAttach) {
      comics->Load("xml/comics/start.xml");
      Scene->AddChild(comics);
    } else if (order == AttachThenLoad) {
      Scene->AddChild(comics);
      comics->Load("xml/comics/start.xml");
    } else {
      // As a scene's own update does: the attachment waits for the end of the frame.
      CBaseWidget::ChildrenWalk walking(*Scene);
      Scene->AddChild(comics);
      comics->Load("xml/comics/start.xml");
    }
    Run(0.2f);
    const int halfway = comics->GetColor().GetA();
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 200);
    EXPECT_TRUE(comics->IsVisible());
    Run(0.3f);
    EXPECT_EQ(comics->GetColor().GetA(), 255);
    // The first page's sound 1.4 s after the attachment (a few frames of the queue's steps
    // later), not before.
    EXPECT_FALSE(Playing("comics_dawn"));
    Run(0.86f);
    EXPECT_FALSE(Playing("comics_dawn"));
    Run(0.2f);
    EXPECT_TRUE(Playing("comics_dawn"));
    App->SoundManager.Stop("comics_dawn");
    comics->Destroy();
    Run(kStep);
  }
}

TEST_F(ComicsTest, TheButtonTurnsThePagesOneByOneAndClosesAfterTheLast) {
  CComics* comics = Open("xml/comics/final.xml");
  const uint64_t serial = comics->GetSerial();
  Run(1.5f);
  EXPECT_TRUE(Playing("comics_last_pair"));
  CButtonWidget* button = comics->GetButton();
  ASSERT_NE(button, nullptr);

  const std::vector<std::string>& sounds = comics->GetPageSounds();
  for (int page = 1; page < 4; ++page) {
    SCOPED_TRACE(page);
    Click(button);
    EXPECT_EQ(comics->GetCurrentPage(), page);
    EXPECT_EQ(Subtitle(comics), comics->GetSubtitles()[page]);
    EXPECT_FALSE(Playing(sounds[page - 1])) << "the page left stops its sound";
    // A click while the page turns is ignored.
    Click(button);
    EXPECT_EQ(comics->GetCurrentPage(), page);
    Run(0.2f);
    const int from = comics->GetPages()[page - 1]->GetOwnColor().GetA(), to = comics->GetPages()[page]->GetOwnColor().GetA();
    EXPECT_LT(from, 200);
    EXPECT_GT(to, 60);
    Run(0.3f);
    EXPECT_FALSE(comics->GetPages()[page - 1]->IsVisible());
    EXPECT_EQ(comics->GetPages()[page]->GetColor().GetA(), 255);
    EXPECT_TRUE(Playing(sounds[page])) << "the new page's sound after the fade";
  }

  // The last page: the button closes the comics.
  Click(button);
  EXPECT_TRUE(comics->IsClosing());
  EXPECT_TRUE(button->IsDisabled());
  comics->OnButton(button, CButtonWidget_EventType_Click);  // a second click during the fade-out
  EXPECT_EQ(comics->GetCurrentPage(), 3);
  Run(0.3f);
  EXPECT_EQ(Finished, 0) << "the callback waits for the end of the fade";
  EXPECT_TRUE(CBaseWidget::Exists(comics, serial));
  Run(0.3f);
  EXPECT_EQ(Finished, 1);
  EXPECT_FALSE(CBaseWidget::Exists(comics, serial)) << "destroyed after its callback";
  Run(0.5f);
  EXPECT_EQ(Finished, 1);
}

TEST_F(ComicsTest, TheSceneBehindIsFrozenAndGetsNoInputWhileItShows) {
  auto* behind = CreateWidget<zeptest::CountingWidget>();
  behind->SetCatchTouch(true);
  behind->SetSize(Vector(2000, 2000, 0));
  Scene->AddChild(behind);
  CComics* comics = Open("xml/comics/start.xml");
  Run(0.6f);
  const int updates = behind->Updates;
  Scene->OnMouseDown(Vector(-300, -100, 0), 0);
  Scene->OnKeyDown('A');
  Run(0.4f);
  EXPECT_EQ(behind->Updates, updates);
  EXPECT_EQ(behind->Presses, 0);

  // Closed (a comics of one click per page), the scene runs again.
  for (int click = 0; click < 4; ++click) {
    Click(comics->GetButton());
    Run(0.5f);
  }
  Run(0.2f);
  EXPECT_EQ(Finished, 1);
  const int after = behind->Updates;
  Run(0.1f);
  EXPECT_GT(behind->Updates, after);
  behind->Destroy();
}

TEST_F(ComicsTest, AComicsWithoutPagesShowsNothingAndClosesOnItsButton) {
  // A missing document, and one that parses but lists no pages.
  for (const char* path : {"xml/comics/missing.xml", "xml/music.xml"}) {
    SCOPED_TRACE(path);
    Finished = 0;
    CComics* comics = Open(path);
    EXPECT_EQ(comics->GetPageCount(), 0);
    EXPECT_TRUE(comics->GetSubtitles().empty());
    EXPECT_EQ(Subtitle(comics), L"");
    Run(1.6f);
    EXPECT_EQ(comics->GetColor().GetA(), 255);
    Click(comics->GetButton());
    Run(0.6f);
    EXPECT_EQ(Finished, 1);
  }
}

TEST_F(ComicsTest, AFinishCallbackThatReplacesTheSceneDoesNotDeleteTheComicsTwice) {
  CComics* comics = CreateComics();
  comics->Load("xml/comics/missing.xml");
  comics->SetFinishCallback([this] {
    ++Finished;
    Scene = CreateWidget<CBaseWidget>();
    Manager->SetScene(Scene);
  });
  Scene->AddChild(comics);
  Run(0.6f);
  Click(comics->GetButton());
  Run(0.6f);
  EXPECT_EQ(Finished, 1);
  EXPECT_EQ(Manager->GetCurrentScene(), Scene);
}

class ComicsPixels : public zeptest::StoryScreenPixels {};

TEST_F(ComicsPixels, APageShowsOnARealFrameWithItsSubtitle) {
  if (Skipped) ZEP_SKIP_FOR_WANT_OF(zeptest::NoVideoDriver());
  CComics* comics = CreateComics();
  comics->Load("xml/comics/start.xml");
  Scene->AddChild(comics);
  Run(0.6f);
  const zeptest::CanvasFrame page = Draw();
  Keep(page, "comics_start_1");
  comics->GetSubtitleLabel()->SetText(L"");
  const zeptest::CanvasFrame silent = Draw();

  // The page (1038 x 584 around y = -54) is a picture of many colours; the backdrop around it is
  // flat and dark; the subtitle is drawn below the page.
  EXPECT_GT(Colours(page, -500, -350, 500, 200), 200);
  const uint32_t backdrop = page.At(-505, 370);
  EXPECT_LT((backdrop >> 16) & 0xFF, 0x30u) << std::hex << backdrop;
  EXPECT_GT(CountDifferences(page, silent, -420, 240, 420, 330), 500) << "subtitle";
  EXPECT_EQ(CountDifferences(page, silent, -512, -384, 512, 230), 0);
  comics->Destroy();
}

}  // namespace
