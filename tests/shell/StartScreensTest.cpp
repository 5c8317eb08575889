// The title scene, the players and add-player windows and the preloader with the game's real
// layouts, texts and profiles in a temporary folder: names typed through the keyboard walk,
// players added, renamed, deleted and chosen (and found so on disk again), refused names, the
// damaged-profile dialog, the road from play to a level for a new and a returning player, the
// preloader's steps and progress, and what the preloader leaves behind for the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/ResourceManager.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "mahjong/SceneMahjong.h"
#include "platform/KeyMap.h"
#include "platform/WindowMessage.h"
#include "shell/AddPlayerWindow.h"
#include "shell/Comics.h"
#include "shell/ConfirmWindow.h"
#include "shell/GameHooks.h"
#include "shell/PlayersWindow.h"
#include "shell/SceneFactories.h"
#include "shell/ScenePreloader.h"
#include "shell/SceneTitle.h"
#include "support/ShellWindowsRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

constexpr int kEnter = 13;

class StartScreensTest : public zeptest::TitleScreenTest {
 protected:
  // The players window opened with the title's players button.
  CPlayersWindow* OpenPlayers(CSceneTitle* title) {
    Click(title->GetChildByTag(CSceneTitle::kPlayersTag, false));
    Run(0.3f);
    CPlayersWindow* players = GetPlayersWindow();
    EXPECT_EQ(players->GetParent(), title);
    EXPECT_TRUE(players->IsShown());
    return players;
  }

  // Keys as the window hands them to the game: a key-down begins, its character, the root's walk.
  void Press(int key, wchar_t typed = 0) {
    App->Input.BeginKeyDown();
    if (typed != 0) App->Input.SetTypedChar(typed);
    Manager->GetRoot()->OnKeyDown(key);
  }
  void Type(const std::wstring& text) {
    for (wchar_t c : text) Press(c == L' ' ? CInputTextWidget::kSpaceKey : 'A', c);
  }

  // Text typed on the keyboard as the platform hands it on: the key translator makes each key's
  // press and release window messages for the window procedure, which gives them to the game's
  // hooks. A character of the US layout is its key, with Shift for a capital; any other letter
  // comes as text of its own, as a dead key or an input method gives it.
  void TypeOnKeyboard(const std::wstring& text) {
    App->SetKeyDownHandler(HandleKeyDown);
    App->SetKeyUpHandler(HandleKeyUp);
    platform::CKeyTranslator keys;
    platform::CMessageQueue queue;
    for (wchar_t c : text) {
      const std::string utf8 = pugi::as_utf8(std::wstring(1, c));
      if (c >= 0x80) {
        platform::CKeyTranslator::TranslateText(utf8, queue);
      } else {
        const std::string name = c == L' ' ? "Space" : std::string(1, static_cast<char>(std::toupper(c)));
        platform::KeyPress press;
        press.Scancode = platform::ScancodeFromName(name);
        press.Keycode = platform::KeycodeFromName(name);
        press.Modifiers = std::isupper(c) ? unsigned{platform::KeyMod_Shift} : 0u;
        keys.Translate(press, utf8, false, queue);
        ASSERT_FALSE(queue.Empty()) << name;
        press.Down = false;
        keys.Translate(press, "", false, queue);
      }
      platform::WindowMessage message;
      while (queue.Take(message)) Rig->System->HandleMessage(message);
    }
  }

  // The add-player window's name made empty by Backspace, the name typed, then OK.
  void EnterName(const std::wstring& name) {
    CAddPlayerWindow* add = GetAddPlayerWindow();
    for (int i = 0; i < 20; ++i) Press(CInputTextWidget::kBackspaceKey);
    Type(name);
    Click(add->GetChildByTag(CAddPlayerWindow::kOkTag));
    Run(0.3f);
  }

  CBaseWidget* Row(int slot) { return GetPlayersWindow()->GetChildByTag(CPlayersWindow::kFirstRowTag + slot); }
  std::wstring RowName(int slot) { return Text(Row(slot)->GetChildByTag(CPlayersWindow::kRowNameTag, false)); }

  // The names of the slots in use, read again from the profile folder.
  std::vector<std::wstring> NamesOnDisk() {
    StartPlayers();
    std::vector<std::wstring> names;
    for (int slot = 0; slot < App->Players.SlotCount; ++slot) {
      if (App->Players.GetPlayer(slot)->Created) names.push_back(App->Players.GetPlayer(slot)->GetName());
    }
    return names;
  }

  bool DialogShows(const std::string& titleKey) {
    CConfirmWindow* dialog = GetConfirmWindow();
    return dialog->GetParent() != nullptr && dialog->IsShown() &&
           Text(dialog->GetLabel(CConfirmWindow::kTitleLabel)) == App->Localization.GetText(titleKey);
  }
};

TEST_F(StartScreensTest, PlayersAreAddedChosenRenamedAndDeletedOnDisk) {
  CSceneTitle* title = OpenTitle();
  EXPECT_EQ(Text(title->GetPlayerNameLabel()), L"Player") << "the first start's player";
  CPlayersWindow* players = OpenPlayers(title);
  EXPECT_TRUE(Row(0)->IsVisible());
  EXPECT_FALSE(Row(1)->IsVisible());

  Click(players->GetChildByTag(CPlayersWindow::kAddTag));
  Run(0.3f);
  CAddPlayerWindow* add = GetAddPlayerWindow();
  EXPECT_TRUE(add->IsShown());
  EXPECT_FALSE(add->IsEditMode());
  EXPECT_TRUE(add->GetNameInput()->IsFocused()) << "the name field has the keyboard";
  Type(L"Аня");
  Click(add->GetChildByTag(CAddPlayerWindow::kOkTag));
  Run(0.3f);
  EXPECT_EQ(add->GetParent(), nullptr);
  EXPECT_EQ(App->Players.CurrentIndex, 1);
  EXPECT_EQ(RowName(1), L"Аня");
  EXPECT_EQ(Row(1)->GetColor().GetA(), 255) << "the current player's row";
  EXPECT_EQ(Row(0)->GetColor().GetA(), 150);
  EXPECT_EQ(Text(title->GetPlayerNameLabel()), L"Аня");

  // A row click makes its player current and writes the players file at once.
  Click(Row(0));
  EXPECT_EQ(App->Players.CurrentIndex, 0);
  EXPECT_EQ(Row(0)->GetColor().GetA(), 255);
  EXPECT_EQ(Row(1)->GetColor().GetA(), 150);
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::wstring>{L"Player", L"Аня"}));
  EXPECT_EQ(App->Players.CurrentIndex, 0) << "read back from players.dat";
  players->RefreshList();

  // Rename: the field holds the name with the caret after it; the new name is saved at once.
  Click(players->GetChildByTag(CPlayersWindow::kRenameTag));
  Run(0.3f);
  EXPECT_TRUE(add->IsEditMode());
  EXPECT_EQ(add->GetNameInput()->GetText(), L"Player");
  EXPECT_EQ(add->GetNameInput()->GetCaretIndex(), 6);
  EnterName(L"Bob");
  EXPECT_EQ(RowName(0), L"Bob");
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::wstring>{L"Bob", L"Аня"}));

  // Delete asks first; yes removes the current player and the next one moves up.
  Click(players->GetChildByTag(CPlayersWindow::kDeleteTag));
  Run(0.3f);
  ASSERT_TRUE(DialogShows("dialog_delete_player_title"));
  Click(GetConfirmWindow()->GetButton(CConfirmWindow::kYesButton));
  Run(0.3f);
  EXPECT_EQ(RowName(0), L"Аня");
  EXPECT_FALSE(Row(1)->IsVisible());
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::wstring>{L"Аня"}));
}

// Names with ё, with the letters of Latin-1 and Latin Extended-A, of two words, with a hyphen or
// an apostrophe, typed on the keyboard, are stored and shown whole; the field's length limit holds.
TEST_F(StartScreensTest, NamesKeepEveryLetterTheirPlayersType) {
  CSceneTitle* title = OpenTitle();
  CPlayersWindow* players = OpenPlayers(title);
  const std::vector<std::wstring> names = {L"Пётр", L"Zoë", L"María José", L"Łucja", L"O'Neil-Brown", L"ÅSA ØRSTED"};
  for (const std::wstring& name : names) {
    Click(players->GetChildByTag(CPlayersWindow::kAddTag));
    Run(0.3f);
    TypeOnKeyboard(name);
    ASSERT_EQ(GetAddPlayerWindow()->GetNameInput()->GetText(), name);
    Click(GetAddPlayerWindow()->GetChildByTag(CAddPlayerWindow::kOkTag));
    Run(0.3f);
  }
  std::vector<std::wstring> stored = {L"Player"};
  stored.insert(stored.end(), names.begin(), names.end());
  EXPECT_EQ(NamesOnDisk(), stored);
  players->RefreshList();
  for (int slot = 1; slot < static_cast<int>(stored.size()); ++slot) {
    auto* label = dynamic_cast<CTextWidget*>(Row(slot)->GetChildByTag(CPlayersWindow::kRowNameTag, false));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Text(label), stored[slot]);
    std::wstring letters = stored[slot];
    letters.erase(std::remove(letters.begin(), letters.end(), L' '), letters.end());
    EXPECT_EQ(label->GetUsedGlyphs(), static_cast<int>(letters.size())) << "every letter drawn";
  }
  EXPECT_EQ(Text(title->GetPlayerNameLabel()), L"ÅSA ØRSTED");

  Click(players->GetChildByTag(CPlayersWindow::kRenameTag));
  Run(0.3f);
  EnterName(L"ÉÈÊËÀÂÄÇÎÏÔÖÙ");
  EXPECT_EQ(RowName(6), L"ÉÈÊËÀÂÄÇÎÏÔÖ") << "no more letters than the field holds";
}

// A row click changes only the cursor; the close applies the chosen player's volumes (ambience with
// the sound volume) and switches the window only when its mode is not the player's.
TEST_F(StartScreensTest, ClosingThePlayersWindowAppliesTheChosenPlayersSettings) {
  struct Case {
    bool PlayerFullscreen;
    bool WindowFullscreen;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string("player ") + (c.PlayerFullscreen ? "full screen" : "windowed") + ", window " +
                 (c.WindowFullscreen ? "full screen" : "windowed"));
    StartPlayers();
    if (App->Players.GetPlayersInUse() < 2) {
      ASSERT_TRUE(App->Players.AddPlayer(L"Chosen"));
    }
    CBasePlayer* chosen = App->Players.GetPlayer(1);
    chosen->MusicVolume = 20.0f;
    chosen->SoundVolume = 70.0f;
    chosen->Fullscreen = c.PlayerFullscreen;
    App->Players.CurrentIndex = 0;
    App->Players.SaveAll();
    App->SetFullscreen(c.WindowFullscreen);
    for (const char* group : {"music", "sounds", "ambience"}) App->SoundManager.SetGroupVolume(0.9f, group);

    CPlayersWindow* players = OpenPlayers(OpenTitle());
    Click(Row(1));
    ASSERT_EQ(App->Players.CurrentIndex, 1);
    EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("music"), 0.9f) << "not before the close";
    const int switches = Rig->Window->FullscreenCalls;
    Click(players->GetChildByTag(CPlayersWindow::kCloseTag));
    Run(0.3f);
    EXPECT_EQ(players->GetParent(), nullptr);
    EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("music"), 0.2f);
    EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("sounds"), 0.7f);
    EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("ambience"), 0.7f);
    EXPECT_EQ(App->Fullscreen, c.PlayerFullscreen);
    EXPECT_EQ(Rig->Window->Fullscreen, c.PlayerFullscreen);
    EXPECT_EQ(Rig->Window->FullscreenCalls - switches, c.PlayerFullscreen != c.WindowFullscreen ? 1 : 0);
  }
}

TEST_F(StartScreensTest, EmptyAndTakenNamesAreRefusedAndTheWindowStays) {
  CSceneTitle* title = OpenTitle();
  ASSERT_TRUE(App->Players.AddPlayer(L"Anna"));
  CPlayersWindow* players = OpenPlayers(title);
  CAddPlayerWindow* add = GetAddPlayerWindow();

  struct Case {
    bool Rename;
    const wchar_t* Name;
    const char* Dialog;  // null: taken
  };
  const Case cases[] = {
      {false, L"", "dialog_empty_name_title"},
      {false, L"   ", "dialog_empty_name_title"},  // blanks only
      {false, L"aNNA", "dialog_duplicate_name_title"},
      {false, L" Anna  ", "dialog_duplicate_name_title"},  // the same name once its blanks are gone
      {false, L"player", "dialog_duplicate_name_title"},
      {true, L"PLAYER", "dialog_duplicate_name_title"},  // another player's name, Anna renaming
      {true, L"  ANNA ", nullptr},                       // the player's own name in another case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.Name)));
    Click(players->GetChildByTag(c.Rename ? CPlayersWindow::kRenameTag : CPlayersWindow::kAddTag));
    Run(0.3f);
    EnterName(c.Name);
    if (c.Dialog != nullptr) {
      EXPECT_TRUE(DialogShows(c.Dialog));
      EXPECT_TRUE(add->IsShown()) << "the window stays";
      EXPECT_EQ(add->GetNameInput()->GetText(), c.Name) << "with the typed name";
      Click(GetConfirmWindow()->GetButton(CConfirmWindow::kOkButton));
      Run(0.3f);
      Press(CWindowWidget::kEscapeKey);
      Manager->GetRoot()->OnKeyUp(CWindowWidget::kEscapeKey);
      Run(0.3f);
    }
    EXPECT_EQ(add->GetParent(), nullptr);
  }
  EXPECT_EQ(App->Players.GetPlayersInUse(), 2);
  EXPECT_EQ(App->Players.GetCurrentPlayer()->GetName(), L"ANNA") << "without its blanks";
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::wstring>{L"Player", L"ANNA"}));
}

TEST_F(StartScreensTest, WithoutPlayersTheWindowCannotBeLeftUntilOneIsMade) {
  CSceneTitle* title = OpenTitle();
  CPlayersWindow* players = OpenPlayers(title);
  auto* close = dynamic_cast<CButtonWidget*>(players->GetChildByTag(CPlayersWindow::kCloseTag));
  auto* add = dynamic_cast<CButtonWidget*>(players->GetChildByTag(CPlayersWindow::kAddTag));

  // The default player (no slot current) has nothing to delete.
  App->Players.CurrentIndex = -1;
  Click(players->GetChildByTag(CPlayersWindow::kDeleteTag));
  Run(0.3f);
  Click(GetConfirmWindow()->GetButton(CConfirmWindow::kYesButton));
  Run(0.3f);
  EXPECT_EQ(App->Players.GetPlayersInUse(), 1);

  // Deleting the last player: the window cannot close and asks for a new one.
  App->Players.CurrentIndex = 0;
  Click(players->GetChildByTag(CPlayersWindow::kDeleteTag));
  Run(0.3f);
  Click(GetConfirmWindow()->GetButton(CConfirmWindow::kYesButton));
  Run(0.3f);
  EXPECT_EQ(App->Players.GetPlayersInUse(), 0);
  EXPECT_TRUE(close->IsDisabled());
  EXPECT_FALSE(players->IsCloseByEsc());
  EXPECT_TRUE(GetAddPlayerWindow()->IsShown());
  EXPECT_EQ(GetAddPlayerWindow()->GetParent(), title);
  EnterName(L"Eve");
  EXPECT_FALSE(close->IsDisabled());
  EXPECT_TRUE(players->IsCloseByEsc());

  for (int i = 2; i <= 7; ++i) {
    EXPECT_FALSE(add->IsDisabled());
    App->Players.AddPlayer(L"P" + std::to_wstring(i));
    players->RefreshList();
  }
  EXPECT_TRUE(add->IsDisabled()) << "every slot in use";
  Click(close);
  Run(0.3f);
  EXPECT_EQ(players->GetParent(), nullptr);
}

TEST_F(StartScreensTest, QuitAsksFirstAndEscapeKeepsTheGame) {
  CSceneTitle* title = OpenTitle();
  Click(title->GetChildByTag(CSceneTitle::kExitTag, false));
  Run(0.3f);
  ASSERT_TRUE(DialogShows("dialog_exit_title"));
  Press(CWindowWidget::kEscapeKey);
  Manager->GetRoot()->OnKeyUp(CWindowWidget::kEscapeKey);
  Run(0.3f);
  EXPECT_EQ(GetConfirmWindow()->GetParent(), nullptr);
  EXPECT_FALSE(App->Stopped) << "Esc answers no";

  Click(title->GetChildByTag(CSceneTitle::kExitTag, false));
  Run(0.3f);
  Click(GetConfirmWindow()->GetButton(CConfirmWindow::kYesButton));
  Run(0.3f);
  EXPECT_TRUE(App->Stopped);
}

TEST_F(StartScreensTest, AFirstPlayerAskedForBeforeTheTitleIsAskedOnTheTitle) {
  App->Players.RemovePlayer(0);
  ASSERT_EQ(App->Players.GetPlayersInUse(), 0);
  // As the preloader makes it: there is no title to show the question on yet.
  CPlayersWindow* players = GetPlayersWindow();
  EXPECT_TRUE(players->IsAddPending());
  EXPECT_EQ(GetAddPlayerWindow()->GetParent(), nullptr);
  EXPECT_FALSE(GetAddPlayerWindow()->IsShown());

  CSceneTitle* title = OpenTitle();
  EXPECT_FALSE(players->IsAddPending());
  EXPECT_EQ(GetAddPlayerWindow()->GetParent(), title);
  EXPECT_TRUE(GetAddPlayerWindow()->IsShown());
  EnterName(L"Zoë");
  EXPECT_EQ(NamesOnDisk(), (std::vector<std::wstring>{L"Zoë"}));
}

TEST_F(StartScreensTest, ADamagedProfileIsToldOnceAndSavedWhole) {
  ASSERT_TRUE(App->Players.AddPlayer(L"Mia"));
  const std::string sizeFile = App->Players.GetPlayerPath(1) + ".size";
  { std::ofstream(sizeFile, std::ios::binary) << "\x01\x00\x00\x00"; }
  StartPlayers();
  ASSERT_TRUE(App->Players.GetPlayer(1)->Corrupted);

  OpenTitle();
  ASSERT_TRUE(DialogShows("dialog_profile_corrupted_title"));
  const std::wstring text = Text(GetConfirmWindow()->GetLabel(CConfirmWindow::kTextLabel));
  EXPECT_NE(text.find(L"Mia"), std::wstring::npos) << "the name in place of %s";
  EXPECT_EQ(text.find(L"%s"), std::wstring::npos);
  EXPECT_FALSE(App->Players.GetPlayer(1)->Corrupted);

  StartPlayers();
  EXPECT_FALSE(App->Players.GetPlayer(1)->Corrupted) << "saved whole: it does not come back";
}

TEST_F(StartScreensTest, PlayLeadsThroughModePackAndLevelIntoTheLevel) {
  struct Case {
    bool SeenComics;
    int ModeTag;
    bool Relaxed;
  };
  for (const Case c : {Case{false, CGameModeWindow::kRelaxedTag, true}, Case{true, CGameModeWindow::kNormalTag, false}}) {
    SCOPED_TRACE(c.SeenComics ? "a returning player" : "a new player");
    Player = StartPlayers();
    Player->SetFirstComicsShowed(c.SeenComics);
    CSceneTitle* title = OpenTitle();
    Click(title->GetChildByTag(CSceneTitle::kPlayTag, false));
    Run(0.3f);
    CGameModeWindow* modes = GetGameModeWindow();
    ASSERT_TRUE(modes->IsShown());
    Click(modes->GetChildByTag(c.ModeTag));
    Run(0.4f);
    CSelectPackWindow* packs = GetSelectPackWindow();
    ASSERT_TRUE(packs->IsShown());
    Click(packs->GetItems()[0].HitArea);
    Run(0.3f);
    CSelectLevelWindow* levels = GetSelectLevelWindow();
    ASSERT_TRUE(levels->IsShown());
    Click(levels->GetItems()[0].HitArea);
    EXPECT_EQ(title->GetPackToStart(), 1);
    EXPECT_EQ(title->GetLevelToStart(), 1);
    // The cover fades in (0.3 s) and a pause (0.1 s) follows before the level starts.
    int frames = 0;
    while (Manager->GetCurrentScene() == title && frames < 100) {
      Run(kStep);
      ++frames;
      if (!c.SeenComics && frames == 40) break;
    }
    if (c.SeenComics) {
      EXPECT_GE(frames, 20) << "not before the fade and the pause";
      EXPECT_LE(frames, 30);
    }

    if (!c.SeenComics) {
      CComics* comics = nullptr;
      for (CBaseWidget* child : title->GetChildren()) {
        if (auto* found = dynamic_cast<CComics*>(child)) comics = found;
      }
      ASSERT_NE(comics, nullptr) << "the start comics on the first game";
      EXPECT_FALSE(Player->IsFirstComicsShowed());
      for (int page = 0; page < comics->GetPageCount() && Manager->GetCurrentScene() == title; ++page) {
        Run(0.6f);
        Click(comics->GetButton());
      }
      Run(1.0f);
      EXPECT_TRUE(Player->IsFirstComicsShowed());
    }
    auto* game = dynamic_cast<CSceneMahjong*>(Manager->GetCurrentScene());
    ASSERT_NE(game, nullptr) << "the level's scene";
    EXPECT_EQ(game->IsRelaxed(), c.Relaxed);
    EXPECT_EQ(CSceneTitle::GetInstance(), nullptr) << "the title is gone";
    EXPECT_EQ(packs->GetParent(), nullptr);
    EXPECT_EQ(levels->GetParent(), nullptr);
  }
}

TEST_F(StartScreensTest, PreloaderStepsFillTheBarNoFasterThanASecondThenTheTitleFollows) {
  RegisterSceneFactories();
  auto* preloader = dynamic_cast<CScenePreloader*>(CreateScenePreloader());
  ASSERT_NE(preloader, nullptr);
  Manager->SetScene(preloader);
  ASSERT_NE(preloader->GetBar(), nullptr);
  ASSERT_NE(preloader->GetPercentText(), nullptr);
  EXPECT_EQ(preloader->GetStepCount(), 16);

  std::vector<float> targets;
  std::vector<std::wstring> percents;
  float time = 0;
  float full = -1;
  while (Manager->GetCurrentScene() == preloader && time < 5) {
    Manager->Update(0.016f);
    time += 0.016f;
    if (targets.empty() || targets.back() != preloader->GetTargetProgress()) targets.push_back(preloader->GetTargetProgress());
    const float shown = preloader->GetShownProgress();
    if (shown <= 1.0f) {
      EXPECT_LE(shown, preloader->GetTargetProgress());
      EXPECT_FLOAT_EQ(preloader->GetBar()->GetPercent(), shown);
    } else if (full < 0) {
      full = time;
    }
    if (Manager->GetCurrentScene() == preloader &&
        (percents.empty() || percents.back() != Text(preloader->GetPercentText())))
      percents.push_back(Text(preloader->GetPercentText()));
    Manager->EndFrame();
    CWidgetRegistry::Get().DeleteQueued();
  }
  EXPECT_EQ(targets, (std::vector<float>{0, 0.2f, 0.22f, 0.25f, 0.3f, 0.5f, 0.55f, 0.65f, 0.75f, 0.85f, 0.9f, 0.96f,
                                         0.98f, 0.99f, 1.0f}));
  ASSERT_FALSE(percents.empty());
  EXPECT_EQ(percents.front(), L"0%");
  EXPECT_EQ(percents.back(), L"100%");
  int previous = 0;
  for (const std::wstring& percent : percents) {
    const int value = std::stoi(percent);
    EXPECT_GE(value, previous) << "the percentage follows the bar";
    EXPECT_LE(value, 100);
    previous = value;
  }
  EXPECT_GE(full, 0.5f + 1.0f) << "the first target comes after half a second, the bar then takes a second";
  EXPECT_NE(CSceneTitle::GetInstance(), nullptr) << "the title follows";
  EXPECT_NEAR(time - full, 0.9f, 0.1f) << "the finishing picture's wait, fade and pause";
  // Every window was made once and is there when asked for.
  EXPECT_NE(GetPlayersWindow(), nullptr);
  EXPECT_NE(GetAddPlayerWindow()->GetNameInput(), nullptr);
}

// Once the sound list is read the groups take the current player's volumes: music from the music
// volume, the sounds and the ambience from the sound volume.
TEST_F(StartScreensTest, PreloaderGivesTheSoundGroupsTheCurrentPlayersVolumes) {
  RegisterSceneFactories();
  Player->MusicVolume = 20.0f;
  Player->SoundVolume = 70.0f;
  for (const char* group : {"music", "sounds", "ambience"}) App->SoundManager.SetGroupVolume(0.9f, group);
  auto* preloader = dynamic_cast<CScenePreloader*>(CreateScenePreloader());
  ASSERT_NE(preloader, nullptr);
  Manager->SetScene(preloader);
  // The volumes are the step after the sound list, before the game mode window's (target 0.25).
  for (float time = 0; preloader->GetTargetProgress() < 0.25f && time < 2; time += 0.016f) {
    Manager->Update(0.016f);
    Manager->EndFrame();
    CWidgetRegistry::Get().DeleteQueued();
  }
  ASSERT_FLOAT_EQ(preloader->GetTargetProgress(), 0.25f);
  EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("music"), 0.2f);
  EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("sounds"), 0.7f);
  EXPECT_FLOAT_EQ(App->SoundManager.GetGroupVolume("ambience"), 0.7f);
}

// Once the title shows, the preloader and what it alone held are gone: a picture only it showed
// is no longer cached, while the pictures that the title shows too stay, the same resources, and
// nothing that nobody holds is kept.
TEST_F(StartScreensTest, OnceTheTitleShowsOnlyThePreloadersOwnPicturesGo) {
  RegisterSceneFactories();
  auto* preloader = dynamic_cast<CScenePreloader*>(CreateScenePreloader());
  ASSERT_NE(preloader, nullptr);
  Manager->SetScene(preloader);
  const std::string own = "images/fx/glint.png";
  auto* picture = CreateWidget<CImageWidget>();
  picture->SetTexture(own);
  preloader->AddChild(picture);
  const std::vector<std::string> shared = {"images/title/background.jpg", "images/title/logo.png"};
  std::vector<IResource*> sharedResources;
  for (const std::string& path : shared) {
    ASSERT_GT(zeptest::CacheHolders(App, path), 0) << path << " is the preloader's too";
    sharedResources.push_back(App->Resources.GetResource(path));
    sharedResources.back()->Release();
  }

  for (float time = 0; Manager->GetCurrentScene() == preloader && time < 5; time += kStep) Run(kStep);
  auto* title = dynamic_cast<CSceneTitle*>(Manager->GetCurrentScene());
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(CWidgetRegistry::Get().IsLive(picture)) << "the preloader went with its subtree";
  EXPECT_EQ(zeptest::CacheHolders(App, own), -1);
  for (std::size_t k = 0; k < shared.size(); ++k) {
    EXPECT_GT(zeptest::CacheHolders(App, shared[k]), 0) << shared[k];
    EXPECT_EQ(App->Resources.GetResource(shared[k]), sharedResources[k]) << shared[k] << " was not read again";
    sharedResources[k]->Release();
  }
  for (const ResourceUsage& usage : App->Resources.GetUsage()) EXPECT_GT(usage.RefCount, 0) << usage.Name;
}

}  // namespace
