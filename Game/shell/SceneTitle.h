#pragma once
// The main menu: play, options, trophies, exit and players, the current player's name and the
// title music. It opens behind a cover that fades out, then tells of player profiles that were
// found damaged. Play leads through the game mode, pack and level windows into a level: the
// cover fades in, then the start comics on a player's first game, then the level's scene.
//
// Layout "xml/screens/title/title.xml": direct children play 100, options 102, trophies 103
// (optional), exit 104 (picture buttons) and players 105 (a text button); anywhere below, the
// screen cover 200 (opaque at load) and the player name label 400.
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/TextWidget.h"

class CSceneTitle : public ZEP::veldra::ui::CBaseWidget {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/title/title.xml";
  static constexpr const char* kStartComicsFile = "xml/comics/start.xml";
  static constexpr const char* kMusic = "title";
  static constexpr int kPlayTag = 100;
  static constexpr int kOptionsTag = 102;
  static constexpr int kTrophiesTag = 103;
  static constexpr int kExitTag = 104;
  static constexpr int kPlayersTag = 105;
  static constexpr int kCoverTag = 200;
  static constexpr int kPlayerNameTag = 400;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kLaunchPauseSeconds = 0.1f;

  // Becomes the title's instance.
  CSceneTitle();
  // Clears the instance when it still names this scene.
  ~CSceneTitle() override;

  // Layout, opening fade, the selection windows taken back, buttons, music, name (see the top).
  void Init() override;
  // Hot reload: the menu's windows read their layouts again.
  void Reload() override;
  // A restored device: the scene takes the screen size again.
  void OnRenderChange(ZEP::RenderChangeType type) override;

  // The end of the opening fade: the damaged-profile dialog (the last one stays), everything
  // saved when a profile was damaged, and a first player asked for when there is none.
  void OnIntroFadeDone();
  void ShowExitDialog();
  // The game mode window, then the pack and level windows.
  void OnPlay();
  void OnGameModeChosen();
  // A level chosen (pack and level from 1): the cover fades in, a pause, then LaunchLevel.
  void StartLevel(int pack, int level);
  // The start comics on a player's first game, otherwise the game at once.
  void LaunchLevel();
  void OnStartComicsFinished();
  // The current player's name in the label.
  void ShowPlayerName();

  int GetPackToStart() const { return PackToStart; }
  int GetLevelToStart() const { return LevelToStart; }
  ZEP::veldra::ui::CBaseWidget* GetCover() const { return Cover; }
  ZEP::veldra::ui::CTextWidget* GetPlayerNameLabel() const { return PlayerNameLabel; }

  // The title scene, or null while there is none.
  static CSceneTitle* GetInstance() { return Instance; }

 private:
  // The in-game music instead of the title's, then the configured game's scene for the level.
  void StartGame();
  void OpenWindow(ZEP::veldra::ui::CBaseWidget* window);

  ZEP::veldra::ui::CBaseWidget* Cover = nullptr;
  ZEP::veldra::ui::CTextWidget* PlayerNameLabel = nullptr;
  int PackToStart = -1;
  int LevelToStart = -1;

  static CSceneTitle* Instance;
};
