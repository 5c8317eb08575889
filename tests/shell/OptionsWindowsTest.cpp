// The game mode and options windows on their real layouts: the mode stored and saved in the
// player before the callback runs once, Esc refused; the options filled from the player without
// events, the music and sound sliders, the boxes, the tile sets (each previewed as the board
// draws its tiles) and the low-resolution refusal.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/CursorWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "mahjong/GameTile.h"
#include "shell/ConfirmWindow.h"
#include "shell/CreditsWindow.h"
#include "shell/GameHooks.h"
#include "support/ShellWindowsRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// ---- game mode --------------------------------------------------------------------------------

class GameModeWindowTest : public zeptest::ShellWindowsTest {
 protected:
  void Open() {
    Window = Attach(GetGameModeWindow());
    Window->Show();
    Run(0.3f);
  }
  CGameModeWindow* Window = nullptr;
  int Calls = 0;
};

TEST_F(GameModeWindowTest, TheChoiceIsSavedBeforeTheCallbackRunsOnce) {
  Player->SetMode(GameMode_Relaxed);
  Open();
  GameMode saved = GameMode_Relaxed;
  Window->SetCallback([&] {
    ++Calls;
    // The pack window opens from here: the profile on disk already holds the mode.
    saved = StartPlayers()->GetMode();
  });
  Scene()->OnKeyUp(CWindowWidget::kEscapeKey);
  Run(0.3f);
  EXPECT_TRUE(Window->IsShown()) << "Esc does not close it";

  Click(Window->GetChildByTag(CGameModeWindow::kNormalTag));
  EXPECT_EQ(Calls, 0) << "after the close animation";
  Run(0.3f);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(saved, GameMode_Normal);
  EXPECT_EQ(Window->GetParent(), nullptr);

  // Shown again without a new callback: the choice is stored, nothing else runs.
  Player = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  Open();
  Click(Window->GetChildByTag(CGameModeWindow::kRelaxedTag));
  Run(0.3f);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Player->GetMode(), GameMode_Relaxed);
}

TEST_F(GameModeWindowTest, WithTheDefaultPlayerCurrentTheChoiceStaysWithIt) {
  SetFlag("use_default_player", false);
  Player = StartPlayers();
  ASSERT_EQ(App->Players.CurrentIndex, -1);
  Player->SetMode(GameMode_Relaxed);
  Open();
  Click(Window->GetChildByTag(CGameModeWindow::kNormalTag));
  Run(0.3f);
  EXPECT_EQ(App->Players.CurrentIndex, -1);
  auto* current = dynamic_cast<CMahjongPlayer*>(App->Players.GetCurrentPlayer());
  ASSERT_EQ(current, Player);
  EXPECT_EQ(current->GetMode(), GameMode_Normal) << "the level is played in the mode chosen";
}

// ---- options ----------------------------------------------------------------------------------

class OptionsWindowTest : public zeptest::ShellWindowsTest {
 protected:
  explicit OptionsWindowTest(int desktopWidth = 1920, int desktopHeight = 1080)
      : ShellWindowsTest(desktopWidth, desktopHeight) {}

  void SetUp() override {
    ShellWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    // The manager's cursor, which it destroys with itself.
    Cursor = CreateWidget<CCursorWidget>();
    Manager->SetCursor(Cursor);
    Window = GetOptionsWindow();
    ASSERT_NE(Window, nullptr);
    Music = dynamic_cast<CSliderWidget*>(Window->GetChildByTag(COptionsWindow::kMusicTag));
    Sound = dynamic_cast<CSliderWidget*>(Window->GetChildByTag(COptionsWindow::kSoundTag));
    Fullscreen = dynamic_cast<CCheckboxWidget*>(Window->GetChildByTag(COptionsWindow::kFullscreenTag));
    CustomCursor = dynamic_cast<CCheckboxWidget*>(Window->GetChildByTag(COptionsWindow::kCursorTag));
    ASSERT_TRUE(Music && Sound && Fullscreen && CustomCursor);
  }
  void Open() {
    Attach(Window);
    Window->Show();
    Run(0.3f);
  }

  // The point at that share of the slider's width, on its middle line.
  static Vector Along(CSliderWidget* slider, float share) {
    const std::vector<Vector>& quad = slider->GetWorldQuad();
    return Vector(quad[0].x + (quad[1].x - quad[0].x) * share, (quad[0].y + quad[2].y) / 2, 0);
  }

  float Group(const char* name) { return App->SoundManager.GetGroupVolume(name); }

  COptionsWindow* Window = nullptr;
  CCursorWidget* Cursor = nullptr;
  CSliderWidget* Music = nullptr;
  CSliderWidget* Sound = nullptr;
  CCheckboxWidget* Fullscreen = nullptr;
  CCheckboxWidget* CustomCursor = nullptr;
};

TEST_F(OptionsWindowTest, OpeningFillsTheControlsFromThePlayerAndChangesNothing) {
  Player->MusicVolume = 30.0f;
  Player->SoundVolume = 70.0f;
  Player->Fullscreen = true;
  Player->CustomCursor = false;
  App->SoundManager.SetGroupVolume(0.9f, "music");
  App->SoundManager.SetGroupVolume(0.9f, "sounds");
  Open();
  EXPECT_FLOAT_EQ(Music->GetPercent(), 0.3f);
  EXPECT_FLOAT_EQ(Sound->GetPercent(), 0.7f);
  EXPECT_TRUE(Fullscreen->IsChecked());
  EXPECT_FALSE(CustomCursor->IsChecked());
  EXPECT_FLOAT_EQ(Group("music"), 0.9f);
  EXPECT_FLOAT_EQ(Group("sounds"), 0.9f);
  EXPECT_FLOAT_EQ(Player->MusicVolume, 30.0f);

  // Closing saves the player even though nothing was changed through the window.
  Player->SoundVolume = 64.0f;
  Click(Window->GetChildByTag(COptionsWindow::kCloseTag));
  Run(0.3f);
  EXPECT_EQ(Window->GetParent(), nullptr);
  EXPECT_FLOAT_EQ(StartPlayers()->SoundVolume, 64.0f);
}

TEST_F(OptionsWindowTest, MusicFollowsTheDragAndSoundChangesOnRelease) {
  Open();
  CButtonWidget* knob = Music->GetKnob();
  ASSERT_NE(knob, nullptr);
  Manager->GetRoot()->OnMouseMove(Middle(knob));
  Manager->GetRoot()->OnMouseDown(Middle(knob), 0);
  Manager->GetRoot()->OnMouseMove(Along(Music, 0.8f));
  EXPECT_NEAR(Group("music"), 0.8f, 0.01f) << "while dragging";
  EXPECT_NEAR(Player->MusicVolume, 80.0f, 1.0f);
  Manager->GetRoot()->OnMouseMove(Along(Music, 0.25f));
  EXPECT_NEAR(Group("music"), 0.25f, 0.01f);
  Manager->GetRoot()->OnMouseUp(Along(Music, 0.25f), 0);
  EXPECT_FALSE(Music->IsDragging());

  const float before = Group("sounds");
  knob = Sound->GetKnob();
  Manager->GetRoot()->OnMouseMove(Middle(knob));
  Manager->GetRoot()->OnMouseDown(Middle(knob), 0);
  Manager->GetRoot()->OnMouseMove(Along(Sound, 0.9f));
  EXPECT_FLOAT_EQ(Group("sounds"), before) << "nothing until the release";
  EXPECT_FLOAT_EQ(Player->SoundVolume, 50.0f);
  Manager->GetRoot()->OnMouseUp(Along(Sound, 0.9f), 0);
  EXPECT_NEAR(Group("sounds"), 0.9f, 0.01f);
  EXPECT_NEAR(Group("ambience"), 0.9f, 0.01f) << "ambience follows the sound volume";
  EXPECT_NEAR(Player->SoundVolume, 90.0f, 1.0f);
  EXPECT_FLOAT_EQ(Group("music"), Music->GetPercent());
}

// The options with the game's sound list on a real OpenAL device (the null driver).
class OptionsWindowSoundTest : public OptionsWindowTest {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 0);
    OptionsWindowTest::SetUp();
    if (HasFatalFailure()) return;
    App->SoundManager.Init();
    ASSERT_TRUE(App->SoundManager.LoadSounds("xml/sounds.xml"));
  }
  void TearDown() override {
    App->SoundManager.Shutdown();
    OptionsWindowTest::TearDown();
  }
  bool Playing(const char* sound) { return App->SoundManager.IsPlaying(sound); }
};

// A release of the sound slider plays the click as a sample of the new level; the press before it
// and the music slider stay silent. The pointer goes down on the track away
// from the knob, so that no button of the slider plays a click of its own.
TEST_F(OptionsWindowSoundTest, ReleasingTheSoundSliderPlaysTheClick) {
  Open();
  App->SoundManager.Stop("button_click");
  for (CSliderWidget* slider : {Music, Sound}) {
    SCOPED_TRACE(slider == Music ? "music" : "sound");
    const Vector at = Along(slider, 0.2f);
    Manager->GetRoot()->OnMouseMove(at);
    Manager->GetRoot()->OnMouseDown(at, 0);
    EXPECT_FALSE(Playing("button_click"));
    Manager->GetRoot()->OnMouseUp(at, 0);
    EXPECT_NEAR(slider->GetPercent(), 0.2f, 0.01f);
    EXPECT_EQ(Playing("button_click"), slider == Sound);
  }
}

TEST_F(OptionsWindowTest, TileSetButtonsMarkTheCurrentSetAndStoreTheChoice) {
  Open();
  const std::vector<CBaseWidget*>& sets = Window->GetTileSetButtons();
  ASSERT_EQ(sets.size(), 3u);
  auto alphas = [&] {
    std::string shown;
    for (CBaseWidget* set : sets) shown += set->GetOwnColor().GetA() == 255 ? 'X' : (set->GetOwnColor().GetA() == 120 ? '.' : '?');
    return shown;
  };
  EXPECT_EQ(alphas(), "X..");
  Manager->GetRoot()->OnMouseMove(Middle(sets[1]));
  EXPECT_EQ(alphas(), "XX.");
  Manager->GetRoot()->OnMouseMove(Middle(sets[0]));
  EXPECT_EQ(alphas(), "X..") << "the pointer left set 2";
  Manager->GetRoot()->OnMouseMove(Vector(0, -300, 0));
  EXPECT_EQ(alphas(), "X..") << "the current set stays marked";

  Click(sets[2]);
  EXPECT_EQ(Player->GetCurrentSet(), 3);
  EXPECT_EQ(alphas(), "..X");
  EXPECT_EQ(StartPlayers()->GetCurrentSet(), 3) << "saved at once";
}

TEST_F(OptionsWindowTest, EachTileSetShowsATileAsTheBoardDrawsIt) {
  // An ordinary tile of the set, dealt the suit that the preview shows: the preview's bone and
  // face are the pictures that the board draws for it.
  for (CBaseWidget* set : Window->GetTileSetButtons()) {
    auto* bone = dynamic_cast<CImageWidget*>(set->GetChildByName("bone"));
    auto* face = dynamic_cast<CImageWidget*>(set->GetChildByName("face"));
    ASSERT_TRUE(bone && face) << set->GetName();
    CGameTile* tile = CreateGameTile();
    tile->Setup(set->GetTag());
    tile->SetSuit(5);
    tile->SetType(TileType_Ordinary, false);
    EXPECT_EQ(bone->GetTextureName(), tile->GetBone()->GetTextureName()) << set->GetName();
    EXPECT_EQ(face->GetTextureName(), tile->GetFace()->GetTextureName()) << set->GetName();
    tile->Destroy();
  }
}

TEST_F(OptionsWindowTest, TheBoxesSwitchFullScreenAndTheCursor) {
  Player->Fullscreen = true;
  App->SetFullscreen(true);
  Player->CustomCursor = true;
  Open();
  Click(Fullscreen);
  EXPECT_FALSE(Player->Fullscreen);
  EXPECT_FALSE(App->Fullscreen);
  EXPECT_FALSE(Rig->Window->Fullscreen);
  Click(Fullscreen);
  EXPECT_TRUE(Player->Fullscreen);
  EXPECT_TRUE(Rig->Window->Fullscreen);

  Click(CustomCursor);
  EXPECT_FALSE(Player->CustomCursor);
  EXPECT_FALSE(Cursor->IsVisible());
  Click(CustomCursor);
  EXPECT_TRUE(Player->CustomCursor);
  EXPECT_TRUE(Cursor->IsVisible());
}

TEST_F(OptionsWindowTest, TheFullScreenBoxShowsAndSavesTheModeTheWindowIsIn) {
  App->SetRenderChangeHandler(HandleRenderChange);
  // A switch made elsewhere (Alt+Enter, the title bar) leaves the player's setting as it was.
  Player->Fullscreen = true;
  App->SetFullscreen(false);
  Open();
  EXPECT_FALSE(Fullscreen->IsChecked()) << "the window is framed";
  // A switch while the window is open moves the box with it.
  App->SetFullscreen(true);
  EXPECT_TRUE(Fullscreen->IsChecked());
  App->SetFullscreen(false);
  EXPECT_FALSE(Fullscreen->IsChecked());
  // Each click switches the window the way the box now shows.
  for (bool on : {true, false, true}) {
    Click(Fullscreen);
    EXPECT_EQ(Fullscreen->IsChecked(), on);
    EXPECT_EQ(App->Fullscreen, on);
    EXPECT_EQ(Rig->Window->Fullscreen, on);
  }
  App->SetFullscreen(false);
  Click(Window->GetChildByTag(COptionsWindow::kCloseTag));
  Run(0.3f);
  EXPECT_FALSE(StartPlayers()->Fullscreen) << "saved as the window is";
}

TEST_F(OptionsWindowTest, TheCreditsButtonOpensTheCreditsOverTheOptions) {
  Open();
  Click(Window->GetChildByTag(COptionsWindow::kCreditsTag));
  CCreditsWindow* credits = GetCreditsWindow();
  ASSERT_NE(credits, nullptr);
  EXPECT_EQ(credits->GetParent(), Window);
  EXPECT_TRUE(credits->IsShown());
  EXPECT_EQ(credits->GetColor().GetA(), 255) << "at once";
  // Esc closes the credits, not the options under them.
  Run(0.1f);
  Scene()->OnKeyUp(CWindowWidget::kEscapeKey);
  Run(0.4f);
  EXPECT_EQ(credits->GetParent(), nullptr);
  EXPECT_TRUE(Window->IsShown());
  credits->SetPersistent(false);
  credits->Destroy();
}

// A desktop on which not even 640 x 480 fits with its margin.
class OptionsOnASmallDesktopTest : public OptionsWindowTest {
 protected:
  OptionsOnASmallDesktopTest() : OptionsWindowTest(680, 520) {}
};

TEST_F(OptionsOnASmallDesktopTest, LeavingFullScreenIsRefusedWithTheLowResolutionDialog) {
  Player->Fullscreen = true;
  App->SetFullscreen(true);
  Open();
  Click(Fullscreen);
  EXPECT_TRUE(Fullscreen->IsChecked()) << "the box shows the true state again";
  EXPECT_TRUE(Player->Fullscreen);
  EXPECT_TRUE(App->Fullscreen);
  CConfirmWindow* dialog = GetConfirmWindow();
  EXPECT_EQ(dialog->GetParent(), Window);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(dialog->GetMode(), ConfirmWindowMode_Ok);
  EXPECT_EQ(dialog->GetLabel(CConfirmWindow::kTitleLabel)->GetShownText(),
            App->Localization.GetText("dialog_low_resolution_title"));
  Run(0.3f);
  dialog->Hide();
  Run(0.3f);
  EXPECT_EQ(dialog->GetParent(), nullptr);
}

}  // namespace
