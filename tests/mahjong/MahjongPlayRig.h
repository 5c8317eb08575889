#pragma once
// The mahjong scene at play: a scene class that notes the sounds it plays and stands in for the
// level flow around play (win windows, goals, restart), the game's texts, a current player whose
// profile lives in a temporary folder, trophies kept off the screen, and helpers that take pairs
// by clicking tiles where they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneMahjongTestRig.h"
#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/TempFolder.h"
#include "mahjong/PathBuilder.h"
#include "shell/ConfirmWindow.h"
#include "shell/MahjongPlayer.h"

namespace zeptest {

class PlayScene : public CSceneMahjong {
 public:
  void ShowNormalWinWindow() override { ++NormalWins; }
  void ShowRelaxedWinWindow() override { ++RelaxedWins; }
  void ShowGoalsWindow() override { ++Goals; }
  void RestartLevel() override { ++Restarts; }

  int CountSound(const std::string& name) const {
    return static_cast<int>(std::count(Sounds.begin(), Sounds.end(), name));
  }

  std::vector<std::string> Sounds;
  int NormalWins = 0;
  int RelaxedWins = 0;
  int Goals = 0;
  int Restarts = 0;

 protected:
  void PlaySound(const char* name) override { Sounds.push_back(name); }
};

// Records the trophies that would pop up.
class SilentTrophies : public ITrophyPresenter {
 public:
  bool IsShowing() override { return false; }
  void Present(const Trophy& trophy) override { Shown.push_back(trophy.id); }
  std::vector<std::string> Shown;
};

template <typename Base>
class MahjongPlayRig : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure() || this->IsSkipped()) return;
    ASSERT_TRUE(this->App->Localization.LoadFromXML("xml/strings.xml"));
    ASSERT_TRUE(ZEP::LoadFonts(this->App->FontsFile));
    if (this->App->Atlases.empty()) ZEP::LoadAtlases("atlases");
    SetTrophyPresenter(&Trophies);
    this->App->Players.InitPlayers([] { return new CMahjongPlayer(); });
    this->App->Players.SetProfileFolderPath(Profiles.Path + "/");
    this->App->Players.LoadAll();
    Player = dynamic_cast<CMahjongPlayer*>(this->App->Players.GetCurrentPlayer());
    ASSERT_NE(Player, nullptr);
    Player->SetMode(GameMode_Normal);
  }

  void TearDown() override {
    SetTrophyPresenter(nullptr);
    Base::TearDown();
    if (this->App != nullptr) ZEP::ClearFonts(this->App->Fonts);
  }

  // A stand-in scene with the level text loaded as the editor's level.
  PlayScene* LoadPlay(const std::string& levelText, bool relaxed = false) {
    this->View.WriteTempLevel(levelText);
    PlayScene* scene = this->template MakeScene<PlayScene>();
    scene->LoadLevel(-1, -1, relaxed);
    scene->FinishOpeningAtOnce();
    return scene;
  }

  // A stand-in scene with a level of the game.
  PlayScene* LoadGameLevel(int pack, int level, bool relaxed = false) {
    PlayScene* scene = this->template MakeScene<PlayScene>();
    scene->LoadLevel(pack, level, relaxed);
    scene->FinishOpeningAtOnce();
    return scene;
  }

  static CGameTile* Tile(CSceneMahjong* scene, int id) { return scene->GetTiles()[static_cast<size_t>(id)]; }

  // Clicks a tile in the middle of where it is drawn.
  static void ClickTile(CSceneMahjong* scene, CGameTile* tile) { SceneMahjongTest::Click(scene, SceneMahjongTest::Centre(tile)); }
  static void ClickTile(CSceneMahjong* scene, int id) { ClickTile(scene, Tile(scene, id)); }

  // Clicks the two tiles of a free pair that the builder finds; false when there is none.
  static bool TakeAnyPair(CSceneMahjong* scene) {
    const CPathBuilder::TilePair pair = GetPathBuilder()->FindPair(scene->GetBoard());
    if (pair.first < 0) return false;
    ClickTile(scene, pair.first);
    ClickTile(scene, pair.second);
    return true;
  }

  // The dialog, when it is up in the scene's window layer.
  static CConfirmWindow* OpenDialog(CSceneMahjong* scene) {
    CConfirmWindow* dialog = GetConfirmWindow();
    if (dialog == nullptr || dialog->GetParent() != scene->GetWindowLayer() || !dialog->IsShown()) return nullptr;
    return dialog;
  }

  // The dialog's title as shown.
  static std::wstring DialogTitle(CConfirmWindow* dialog) {
    ZEP::veldra::ui::CTextWidget* title = dialog ? dialog->GetLabel(CConfirmWindow::kTitleLabel) : nullptr;
    return title ? title->GetShownText() : std::wstring();
  }

  std::wstring Text(const std::string& key) { return this->App->Localization.GetText(key); }

  int TrophyCount(const char* id) const {
    const Trophy* trophy = Player->FindTrophy(id);
    return trophy ? trophy->count : -1;
  }

  TempFolder Profiles;
  SilentTrophies Trophies;
  CMahjongPlayer* Player = nullptr;
};

}  // namespace zeptest
