// The trophy popup and the trophies window with their real layouts, texts and fonts: trophies
// earned together show one after another, a popup over a scene that is replaced still closes and
// hands over to the queued trophies, and the window's cells, summary, tabs and pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZEP/Font.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/ScenesManager.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetFactory.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/WindowTestSupport.h"
#include "shell/MahjongPlayer.h"
#include "support/ShellWindowsRig.h"
#include "shell/TrophiesWindow.h"
#include "shell/TrophyWindow.h"
#include "shell/WindowSlot.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using ZEP::veldra::managers::CScenesManager;
using ZEP::veldra::managers::g_ScenesManager;

namespace {

// Fixed length of one loop frame in seconds. Run(0.3f) advances about fifteen frames, which these
// tests rely on to let a popup or window finish hiding.
constexpr float kStep = 0.02f;

// Each test gets real config, strings and fonts drawn by a recording renderer, a new scenes
// manager holding an empty scene, and a current CMahjongPlayer whose profiles live in a temporary
// folder.
class TrophyWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zeptest::PrepareWidgetProcess();
    Rig = zeptest::MakeWindowRig();
    // App is read out of the rig, so the rig has to be made first.
    App = Rig->App;
    // Textures need a device that keeps them.
    zeptest::StartRecordingRenderer(App);
    App->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
    ASSERT_TRUE(App->Config.LoadFromXML("xml/config.xml"));
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    LoadFonts("xml/fonts.xml");
    // The factory is process-wide and outlives each test, so "image" is registered only by the
    // first test that gets here.
    if (!CWidgetTypeFactory::Get().IsRegistered("image")) CWidgetTypeFactory::Get().RegisterType<CImageWidget>("image");

    // A manager left in the global by an earlier test is deleted before this test's own takes its
    // place; TearDown deletes it again and clears the global.
    delete g_ScenesManager;
    Manager = new CScenesManager();
    g_ScenesManager = Manager;
    Manager->CreateRoot();
    Manager->SetScene(CreateWidget<CBaseWidget>());
    Manager->EndFrame();

    App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    // The profile folder is the fixture's temporary folder, so the players loaded here come only
    // from that folder.
    App->Players.SetProfileFolderPath(Folder.Path + "/");
    App->Players.LoadAll();
    // The cast checks that the player factory above made the current player; the assertion ends
    // the test when there is none.
    Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
    ASSERT_NE(Player, nullptr);
    // Trophies are kept per mode, so the tests earn and read the normal ones unless they switch
    // tabs.
    Player->SetMode(GameMode_Normal);
  }

  void TearDown() override {
    // Silent is a member and is destroyed after TearDown, so no presenter may still point at it.
    SetTrophyPresenter(nullptr);
    // Both trophy windows are persistent and are reached through their slots. They are made
    // non-persistent so Destroy can queue them, and DeleteQueued below frees them after the
    // manager is gone.
    for (CWindowWidget* window : {static_cast<CWindowWidget*>(CWindowSlot<CTrophyWindow>::Find()),
                                  static_cast<CWindowWidget*>(CWindowSlot<CTrophiesWindow>::Find())}) {
      if (window == nullptr) continue;
      window->SetPersistent(false);
      window->Destroy();
    }
    delete Manager;
    g_ScenesManager = nullptr;
    CWidgetRegistry::Get().DeleteQueued();
    ClearFonts(App->Fonts);
  }

  // Frames of the loop for that long: update, then the end of a rendered frame.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kStep) {
      Manager->Update(kStep);
      Manager->EndFrame();
      CWidgetRegistry::Get().DeleteQueued();
    }
  }

  // A click through the root at the middle of the widget.
  void Click(CBaseWidget* widget) {
    const std::vector<Vector>& quad = widget->GetWorldQuad();
    Vector middle = (quad[0] + quad[2]) * 0.5f;
    Manager->GetRoot()->OnMouseMove(middle);
    Manager->GetRoot()->OnMouseDown(middle, 0);
    Manager->GetRoot()->OnMouseUp(middle, 0);
  }

  std::wstring Text(CBaseWidget* widget) {
    auto* text = dynamic_cast<CTextWidget*>(widget);
    // A widget that is not a text widget yields a placeholder, so a wrong tag fails the comparison
    // instead of dereferencing null.
    return text ? text->GetShownText() : L"<no text>";
  }

  std::unique_ptr<zeptest::WindowRig> Rig;
  CGameApplication* App = nullptr;
  CScenesManager* Manager = nullptr;
  zeptest::TempFolder Folder;
  CMahjongPlayer* Player = nullptr;
  // Given to SetTrophyPresenter by the trophies-window tests; the popup tests leave the presenter
  // unset and get the popup.
  zeptest::SilentTrophies Silent;
};

TEST_F(TrophyWindowsTest, TrophiesEarnedTogetherShowOneAfterTheOther) {
  // The first trophy opens the popup at once; the second waits in the player's queue, hence the
  // count of 1.
  Player->AddTrophyProgress("trophy_4", 1);
  Player->AddTrophyProgress("trophy_5", 1);
  CTrophyWindow* popup = CWindowSlot<CTrophyWindow>::Find();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetParent(), Manager->GetRoot());
  EXPECT_TRUE(popup->IsShown());
  EXPECT_TRUE(popup->IsModal());
  EXPECT_EQ(popup->GetLayer(), CTrophyWindow::kPopupLayer);
  EXPECT_EQ(popup->GetOpenSound(), "trophy");
  EXPECT_EQ(Text(popup->GetTitleLabel()), L"First Pack");
  EXPECT_EQ(Text(popup->GetDescriptionLabel()), L"Win the last level of pack 1.");
  EXPECT_EQ(Player->GetQueuedTrophies(), 1u);

  Run(0.3f);
  auto* close = dynamic_cast<CButtonWidget*>(popup->GetChildByTag(CTrophyWindow::kCloseTag));
  ASSERT_NE(close, nullptr);
  Click(close);
  EXPECT_FALSE(popup->IsShown());
  // Still closing: a trophy earned now waits as well.
  Player->AddTrophyProgress("trophy_6", 1);
  // trophy_5 and trophy_6 both wait while the popup closes.
  EXPECT_EQ(Player->GetQueuedTrophies(), 2u);

  Run(0.3f);
  // The same popup object is shown again for the next queued trophy, and the queue drops by one.
  EXPECT_EQ(popup->GetParent(), Manager->GetRoot()) << "the next trophy opened the popup again";
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(Text(popup->GetTitleLabel()), L"Second Pack");
  EXPECT_EQ(Player->GetQueuedTrophies(), 1u);

  popup->Hide();
  Run(0.3f);
  EXPECT_EQ(Text(popup->GetTitleLabel()), L"Third Pack");
  popup->Hide();
  Run(0.3f);
  // Once the last queued trophy is hidden, the popup is detached from the root and nothing opens
  // it again.
  EXPECT_EQ(popup->GetParent(), nullptr);
  EXPECT_FALSE(popup->IsShown());
}

TEST_F(TrophyWindowsTest, APopupOverAReplacedSceneStillClosesAndTheQueueFollows) {
  Player->AddTrophyProgress("trophy_4", 1);
  CTrophyWindow* popup = CWindowSlot<CTrophyWindow>::Find();
  Run(0.1f);
  // The scene is replaced while the popup is still opening. The popup hangs from the root, not
  // from the scene, so it survives.
  Manager->SetScene(CreateWidget<CBaseWidget>());
  Run(0.2f);
  EXPECT_EQ(popup->GetParent(), Manager->GetRoot());
  EXPECT_TRUE(popup->IsShown());

  // Earned while the popup is shown, so it is queued rather than shown.
  Player->AddTrophyProgress("trophy_5", 1);
  EXPECT_EQ(Player->GetQueuedTrophies(), 1u);
  popup->Hide();
  Run(0.3f);
  EXPECT_TRUE(popup->IsShown());
  EXPECT_EQ(Text(popup->GetTitleLabel()), L"Second Pack");
  EXPECT_EQ(Player->GetQueuedTrophies(), 0u);
}

TEST_F(TrophyWindowsTest, CellsShowEarnedPicturesProgressAndTheSummary) {
  SetTrophyPresenter(&Silent);
  Player->AddTrophyProgress("trophy_4", 1);
  // trophy_10 is only started: 3 of the 100 it needs.
  Player->AddTrophyProgress("trophy_10", 3);
  CTrophiesWindow* window = GetTrophiesWindow();
  // 18 cells over 3 pages makes six cells a page.
  ASSERT_EQ(window->GetCells().size(), 18u);
  ASSERT_EQ(window->GetPageCount(), 3);
  Manager->GetCurrentScene()->AddChild(window);
  window->Show();

  // Cell index is the trophy number minus one: trophy_4 is cell 3 and trophy_10 is cell 9.
  CBaseWidget* earned = window->GetCells()[3];
  EXPECT_TRUE(earned->GetChildByTag(CTrophiesWindow::kEarnedPictureTag, false)->IsVisible());
  EXPECT_FALSE(earned->GetChildByTag(CTrophiesWindow::kLockedPictureTag, false)->IsVisible());
  EXPECT_FALSE(earned->GetChildByTag(CTrophiesWindow::kProgressTag, false)->IsVisible());
  EXPECT_EQ(Text(earned->GetChildByTag(CTrophiesWindow::kCellTitleTag, false)), L"First Pack");

  CBaseWidget* started = window->GetCells()[9];
  EXPECT_FALSE(started->GetChildByTag(CTrophiesWindow::kEarnedPictureTag, false)->IsVisible());
  EXPECT_TRUE(started->GetChildByTag(CTrophiesWindow::kLockedPictureTag, false)->IsVisible());
  CBaseWidget* progress = started->GetChildByTag(CTrophiesWindow::kProgressTag, false);
  EXPECT_TRUE(progress->IsVisible());
  EXPECT_EQ(Text(progress), L"3/100");
  EXPECT_EQ(Text(started->GetChildByTag(CTrophiesWindow::kCellDescriptionTag, false)), L"Take 100 pairs.");
  CBaseWidget* summary = window->GetChildByTag(CTrophiesWindow::kSummaryTag);
  // Only finished trophies count, so the started trophy_10 is left out of the summary.
  EXPECT_EQ(Text(summary), L"Trophies earned: 1 of 18");

  window->Hide();
  Run(0.3f);
  // Hiding detaches the window; trophy_5 is earned while it is away, and showing it again recounts
  // the summary.
  EXPECT_EQ(window->GetParent(), nullptr);
  Player->AddTrophyProgress("trophy_5", 1);
  Manager->GetCurrentScene()->AddChild(window);
  window->Show();
  EXPECT_EQ(Text(summary), L"Trophies earned: 2 of 18") << "refilled from the layout's template";
}

// The progress is its cell's last line, right under the description however many lines that
// wraps to, and stands well apart from the title of the cell below; the Russian descriptions of
// the pack trophies wrap to two lines.
TEST_F(TrophyWindowsTest, EachProgressReadsAsTheLastLineOfItsOwnCell) {
  SetTrophyPresenter(&Silent);
  for (const char* locale : {"en", "ru"}) {
    SCOPED_TRACE(locale);
    // The window from the previous locale is freed so GetTrophiesWindow builds a new one with the
    // strings just loaded.
    if (CTrophiesWindow* old = CWindowSlot<CTrophiesWindow>::Find()) {
      old->SetPersistent(false);
      old->Destroy();
      CWidgetRegistry::Get().DeleteQueued();
    }
    App->Environment.Locale = locale;
    ASSERT_TRUE(App->Localization.LoadFromXML("xml/strings.xml"));
    CTrophiesWindow* window = GetTrophiesWindow();
    Manager->GetCurrentScene()->AddChild(window);
    window->Show();
    Run(0.5f);  // opened to its full size
    const std::vector<CBaseWidget*>& cells = window->GetCells();
    int wrapped = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
      SCOPED_TRACE(k);
      auto* description = dynamic_cast<CTextWidget*>(cells[k]->GetChildByTag(CTrophiesWindow::kCellDescriptionTag, false));
      auto* progress = dynamic_cast<CTextWidget*>(cells[k]->GetChildByTag(CTrophiesWindow::kProgressTag, false));
      ASSERT_NE(description, nullptr);
      ASSERT_NE(progress, nullptr);
      ASSERT_TRUE(progress->IsVisible());
      // The gap the font leaves between lines: line height minus the glyph height of twice the
      // half size. A line height of 30 with a half size of 12, for example, gives a gap of 6.
      const float lineGap = static_cast<float>(description->GetLineHeight() - 2 * description->GetHalfSize());
      // A description taller than one glyph height has wrapped.
      if (description->GetSize().y > 2.0f * static_cast<float>(description->GetHalfSize())) ++wrapped;
      const float descriptionBottom = description->GetWorldQuad()[2].y;
      const float progressTop = progress->GetWorldQuad()[0].y;
      const float progressBottom = progress->GetWorldQuad()[2].y;
      // The progress starts one line gap under the description's bottom, give or take half a
      // pixel, whatever the description's height.
      EXPECT_NEAR(progressTop - descriptionBottom, lineGap, 0.5f);
      EXPECT_LE(progressBottom, cells[k]->GetWorldQuad()[2].y) << "inside its cell";
      // The cell below in the same column, on the same page.
      if (k + 2 < cells.size() && (k % 6) < 4) {
        const CBaseWidget* title = cells[k + 2]->GetChildByTag(CTrophiesWindow::kCellTitleTag, false);
        EXPECT_GE(title->GetWorldQuad()[0].y - progressBottom, 2.0f * lineGap) << "apart from the next title";
      }
    }
    // Only the Russian strings are known to wrap, so the wrap count is checked for that locale
    // alone.
    if (std::string(locale) == "ru") {
      EXPECT_GT(wrapped, 0) << "some description takes two lines";
    }
    window->Hide();
    Run(0.3f);
  }
}

TEST_F(TrophyWindowsTest, TabsSwitchTheModeShownAndThePlayerKeepsIt) {
  SetTrophyPresenter(&Silent);
  Player->AddTrophyProgress("trophy_4", 1);
  CTrophiesWindow* window = GetTrophiesWindow();
  Manager->GetCurrentScene()->AddChild(window);
  window->Show();
  CBaseWidget* normalTab = window->GetChildByTag(CTrophiesWindow::kNormalTabTag);
  CBaseWidget* relaxedTab = window->GetChildByTag(CTrophiesWindow::kRelaxedTabTag);
  // The tab of the mode being shown is disabled; the player starts in normal mode.
  EXPECT_TRUE(normalTab->IsDisabled());
  EXPECT_FALSE(relaxedTab->IsDisabled());

  window->ChooseMode(GameMode_Relaxed);
  EXPECT_EQ(Player->GetMode(), GameMode_Relaxed);
  EXPECT_FALSE(normalTab->IsDisabled());
  EXPECT_TRUE(relaxedTab->IsDisabled());
  // trophy_4 was earned in normal mode, so the relaxed view shows it locked.
  EXPECT_FALSE(window->GetCells()[3]->GetChildByTag(CTrophiesWindow::kEarnedPictureTag, false)->IsVisible())
      << "relaxed trophies are separate";
  EXPECT_EQ(Text(window->GetChildByTag(CTrophiesWindow::kSummaryTag)), L"Trophies earned: 0 of 18");
  window->Hide();
  Run(0.3f);
  // The chosen mode stays with the player after the window closes.
  EXPECT_EQ(Player->GetMode(), GameMode_Relaxed);
}

TEST_F(TrophyWindowsTest, PagesShowOnePanelAndTheArrowsStopAtTheEnds) {
  CTrophiesWindow* window = GetTrophiesWindow();
  Manager->GetCurrentScene()->AddChild(window);
  window->Show();
  CBaseWidget* previous = window->GetChildByTag(CTrophiesWindow::kPreviousTag);
  CBaseWidget* next = window->GetChildByTag(CTrophiesWindow::kNextTag);
  struct Case {
    int Asked;
    int Shown;
    bool PreviousEnabled;
    bool NextEnabled;
  };
  // Asked pages outside 0 to 2 are clamped: 5 shows page 2 and -3 shows page 0. Previous is
  // disabled on the first page and next on the last.
  const Case cases[] = {{0, 0, false, true}, {1, 1, true, true}, {2, 2, true, false}, {5, 2, true, false}, {-3, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Asked);
    window->ShowPage(c.Asked);
    EXPECT_EQ(window->GetCurrentPage(), c.Shown);
    EXPECT_EQ(!previous->IsDisabled(), c.PreviousEnabled);
    EXPECT_EQ(!next->IsDisabled(), c.NextEnabled);
    // Only the shown page's panel is visible and catches touches, and its page button is the one
    // disabled.
    for (int page = 0; page < 3; ++page) {
      CBaseWidget* panel = window->GetChildByTag(CTrophiesWindow::kFirstPagePanelTag + page);
      EXPECT_EQ(panel->IsVisible(), page == c.Shown);
      EXPECT_EQ(panel->IsCatchTouch(), page == c.Shown);
      EXPECT_EQ(window->GetChildByTag(CTrophiesWindow::kFirstPageButtonTag + page)->IsDisabled(), page == c.Shown);
    }
  }
  // The arrows go through the pages by clicks.
  window->ShowPage(0);
  // The window runs its frames before the arrows are clicked through the root.
  Run(0.3f);
  Click(next);
  EXPECT_EQ(window->GetCurrentPage(), 1);
  Click(previous);
  EXPECT_EQ(window->GetCurrentPage(), 0);
}

}  // namespace
