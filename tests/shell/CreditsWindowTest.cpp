// The credits window with its real layout and texts: it opens at once, scrolls its column from
// below the screen at 768 units per 15 s and starts again, restarts when shown again, runs its
// callback once after closing, hides what is drawn after it while opaque, takes the screen size,
// copes with a column that has nothing to scroll, and is readable on a real frame.
#include <gtest/gtest.h>

#include <string>

#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/ui/TextWidget.h"
#include "shell/CreditsWindow.h"
#include "shell/StoryScreenRig.h"
#include "support/Skips.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class CreditsWindowTest : public zeptest::StoryScreenTest {
 protected:
  void SetUp() override {
    zeptest::StoryScreenTest::SetUp();
    if (HasFatalFailure()) return;
    Credits = GetCreditsWindow();
    ASSERT_NE(Credits, nullptr);
  }
  // The game keeps the window for the whole run; each test makes its own.
  void TearDown() override {
    if (Credits != nullptr) DestroyWindow(Credits);
    zeptest::StoryScreenTest::TearDown();
  }

  void Open() {
    Scene->AddChild(Credits);
    Credits->Show();
  }

  // The column with one line of that height whose top is at y.
  void OneLineAt(float y, float height) {
    CBaseWidget* content = Credits->GetContent();
    content->RemoveAllChildren();
    CBaseWidget* line = CreateWidget<CBaseWidget>();
    line->SetSize(Vector(100, height, 0));
    line->SetPosition(Vector(0, y, 0));
    content->AddChild(line);
  }

  // The scroll queues the window holds that are still alive.
  int LiveScrolls() {
    int count = 0;
    for (CBaseWidget* child : Credits->GetChildren())
      if (dynamic_cast<veldra::helpers::CActionQueue*>(child) != nullptr && !child->IsDestroyed()) ++count;
    return count;
  }

  CCreditsWindow* Credits = nullptr;
};

TEST_F(CreditsWindowTest, TheOneWindowIsMadeOnceAndOpensAtOnce) {
  EXPECT_EQ(GetCreditsWindow(), Credits);
  EXPECT_TRUE(Credits->IsPersistent());
  EXPECT_TRUE(Credits->IsModal());
  ASSERT_NE(Credits->GetContent(), nullptr);
  ASSERT_NE(Credits->GetChildByTag(CCreditsWindow::kCloseTag), nullptr);
  // Every line of the credits is a text of both languages.
  for (CBaseWidget* line : Credits->GetContent()->GetChildren()) {
    auto* text = dynamic_cast<CTextWidget*>(line);
    ASSERT_NE(text, nullptr) << line->GetName();
    EXPECT_FALSE(text->GetShownText().empty()) << line->GetName();
    EXPECT_NE(text->GetShownText(), L"default_text") << line->GetName();
    EXPECT_GT(line->GetPosition().y, 0.0f) << line->GetName();
  }
  EXPECT_NE(Credits->GetContent()->GetChildByName("made_by")->GetSize().x, 0.0f);

  Open();
  EXPECT_TRUE(Credits->IsShown());
  EXPECT_EQ(Credits->GetColor().GetA(), 255);
  EXPECT_FLOAT_EQ(Credits->GetScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Credits->GetContent()->GetPosition().y, 768.0f);
}

TEST_F(CreditsWindowTest, ALineEndingAt1536Scrolls2304UnitsIn45SecondsThenStartsAgain) {
  OneLineAt(1500, 36);
  Open();
  EXPECT_FLOAT_EQ(Credits->GetScrollDistance(), 2304.0f);
  EXPECT_FLOAT_EQ(Credits->GetScrollDuration(), 45.0f);
  CBaseWidget* content = Credits->GetContent();
  EXPECT_FLOAT_EQ(content->GetPosition().y, 768.0f);
  Run(15.0f);
  // 51.2 units a second, give or take a frame.
  EXPECT_NEAR(content->GetPosition().y, 768.0f - 768.0f, 3.0f);
  Run(29.9f);
  EXPECT_NEAR(content->GetPosition().y, 768.0f - 2304.0f, 8.0f);
  Run(0.3f);
  EXPECT_GT(content->GetPosition().y, 700.0f) << "back below the screen";
  Run(15.0f);
  EXPECT_NEAR(content->GetPosition().y, 0.0f, 16.0f);
}

TEST_F(CreditsWindowTest, TheRealColumnScrollsItsLowestLinePastTheTop) {
  Open();
  CBaseWidget* last = Credits->GetContent()->GetChildByName("thanks");
  ASSERT_NE(last, nullptr);
  const float expected = last->GetPosition().y + last->GetSize().y + 768.0f;
  EXPECT_FLOAT_EQ(Credits->GetScrollDistance(), expected);
  EXPECT_FLOAT_EQ(Credits->GetScrollDuration(), expected / 768.0f * 15.0f);
}

TEST_F(CreditsWindowTest, AColumnWithNothingBelowItsTopDoesNotScroll) {
  for (float y : {0.0f, -40.0f}) {
    SCOPED_TRACE(y);
    OneLineAt(y, 30);
    const float before = Credits->GetContent()->GetPosition().y;
    Open();
    EXPECT_EQ(Credits->GetScrollQueue(), nullptr);
    EXPECT_EQ(LiveScrolls(), 0);
    Run(1.0f);
    EXPECT_FLOAT_EQ(Credits->GetContent()->GetPosition().y, before);
    Credits->Hide();
    Run(0.3f);
  }
  // No child at all.
  Credits->GetContent()->RemoveAllChildren();
  Open();
  EXPECT_EQ(Credits->GetScrollQueue(), nullptr);
}

TEST_F(CreditsWindowTest, ShowingAgainRestartsTheOneScrollFromTheBottom) {
  Open();
  Run(5.0f);
  EXPECT_LT(Credits->GetContent()->GetPosition().y, 600.0f);
  Credits->Hide();
  Run(0.3f);
  EXPECT_EQ(Credits->GetParent(), nullptr);
  Open();
  Run(kStep);
  EXPECT_EQ(LiveScrolls(), 1);
  EXPECT_NEAR(Credits->GetContent()->GetPosition().y, 768.0f, 2.0f);
}

TEST_F(CreditsWindowTest, TheCallbackRunsOnceAfterTheCloseAnimationAndIsThenForgotten) {
  int calls = 0;
  Credits->SetCallback([&calls] { ++calls; });
  Open();
  Run(1.0f);
  Credits->Hide();
  EXPECT_EQ(calls, 0);
  Run(0.1f);
  EXPECT_EQ(calls, 0) << "still closing";
  Run(0.3f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Credits->GetParent(), nullptr);
  // Opened again (from the options window): no callback.
  Open();
  Run(0.5f);
  Credits->Hide();
  Run(0.5f);
  EXPECT_EQ(calls, 1);
}

TEST_F(CreditsWindowTest, WhileOpaqueNothingDrawnAfterItShows) {
  auto* after = CreateWidget<zeptest::CountingWidget>();
  Open();
  Scene->AddChild(after);
  EXPECT_EQ(Credits->Render(), ReturnCodes_Handled);
  Manager->Draw();
  Manager->EndFrame();
  EXPECT_EQ(after->Draws, 0);
  Credits->Hide();
  Run(0.1f);
  EXPECT_LT(Credits->GetColor().GetA(), 255);
  EXPECT_EQ(Credits->Render(), ReturnCodes_Ok);
  Manager->Draw();
  Manager->EndFrame();
  EXPECT_EQ(after->Draws, 1);
  after->Destroy();
}

TEST_F(CreditsWindowTest, ARestoredDeviceGivesTheWindowAndItsBackdropTheScreenSize) {
  zeptest::SetWindowSize(App, 1024, 768);
  Credits->OnRenderChange(RenderChangeType_Lost);
  EXPECT_FLOAT_EQ(Credits->GetSize().x, 1366.0f) << "only a restored device counts";
  Credits->OnRenderChange(RenderChangeType_Restored);
  const Vector screen = GetScreenSize();
  EXPECT_FLOAT_EQ(Credits->GetSize().x, screen.x);
  for (int tag : {CCreditsWindow::kBackdropTag, CCreditsWindow::kShadeTag}) {
    CBaseWidget* part = Credits->GetChildByTag(tag);
    ASSERT_NE(part, nullptr) << tag;
    EXPECT_FLOAT_EQ(part->GetSize().x, screen.x) << tag;
    EXPECT_FLOAT_EQ(part->GetSize().y, screen.y) << tag;
  }
}

class CreditsPixels : public zeptest::StoryScreenPixels {
 protected:
  void TearDown() override {
    if (Credits != nullptr) DestroyWindow(Credits);
    zeptest::StoryScreenPixels::TearDown();
  }
  CCreditsWindow* Credits = nullptr;
};

TEST_F(CreditsPixels, TheScrollingCreditsAreReadableOnARealFrame) {
  if (Skipped) ZEP_SKIP_FOR_WANT_OF(zeptest::NoVideoDriver());
  CCreditsWindow* credits = Credits = GetCreditsWindow();
  Scene->AddChild(credits);
  credits->Show();
  // Ten seconds in, the title and the first sections are on the screen.
  Run(10.0f);
  const zeptest::CanvasFrame shown = Draw();
  Keep(shown, "credits");
  credits->GetContent()->SetVisible(false);
  const zeptest::CanvasFrame empty = Draw();
  credits->GetContent()->SetVisible(true);

  // The lines draw over the middle of the screen; the darkened lake behind stays dark.
  EXPECT_GT(CountDifferences(shown, empty, -400, -300, 400, 300), 4000);
  int bright = 0;
  for (int y = -300; y < 300; ++y)
    for (int x = -400; x < 400; ++x) {
      const uint32_t p = shown.At(x, y);
      if (((p >> 16) & 0xFF) > 0xD0 && ((p >> 8) & 0xFF) > 0xC0) ++bright;
    }
  EXPECT_GT(bright, 2000) << "light letters";
  const uint32_t dark = empty.At(0, 0);
  EXPECT_LT(((dark >> 16) & 0xFF) + ((dark >> 8) & 0xFF) + (dark & 0xFF), 3u * 0x60) << std::hex << dark;
}

}  // namespace
