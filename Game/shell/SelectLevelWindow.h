#pragma once
// The levels of one pack in pages, open up to the current player's last completed level, each
// open level with its stars. A click on an open level starts it: on the title through the title
// starter, in a game (the win and pause windows open it with the in-game flag) through the game
// starter. Back swaps at once to the pack window.
//
// Layout "xml/screens/common/select_level.xml": one item per level of a pack (see
// CSelectionWindow). Direct children of both looks: 1, the number label; of the open look also
// 2, 3 and 4, the earned stars, and 12, 13 and 14, the empty stars. The root's "esc" decides Esc.
#include <functional>

#include "shell/SelectionWindow.h"

class CSelectLevelWindow : public CSelectionWindow {
 public:
  static constexpr const char* kLayoutFile = "xml/screens/common/select_level.xml";
  static constexpr int kNumberTag = 1;
  static constexpr int kFirstEarnedStarTag = 2;
  static constexpr int kFirstEmptyStarTag = 12;
  static constexpr int kStarCount = 3;

  // Starts a level: pack and level counted from 1.
  using LevelStarter = std::function<void(int pack, int level)>;

  // Repeatable: emptied, made a persistent window again from the layout, wired; not in game.
  void Init() override;
  // Page 0 (in game: the page of the level being played), every level's number, look and stars.
  void OnShow() override;

  virtual int GetPack() const { return Pack; }
  virtual void SetPack(int pack) { Pack = pack; }
  virtual int GetCurrentLevel() const { return CurrentLevel; }
  virtual void SetCurrentLevel(int level) { CurrentLevel = level; }
  virtual bool IsInGame() const { return InGame; }
  virtual void SetInGame(bool value) { InGame = value; }

  // Who starts a chosen level: the title (CSceneTitle::StartLevel) and the running game
  // (CSceneMahjong::StartLevel, which also closes the win windows). They are looked up when a
  // level is clicked; a missing one is reported and nothing starts.
  void SetTitleStarter(LevelStarter starter) { TitleStarter = std::move(starter); }
  void SetGameStarter(LevelStarter starter) { GameStarter = std::move(starter); }

 protected:
  void ShowEverythingOpen() override;
  void OnItemClick(int index) override;
  void OnClose() override;

 private:
  // The stars of an open level: earned star i shows while i < stars, empty star i otherwise.
  static void ShowStars(const Item& item, int stars);

  int Pack = 0;
  int CurrentLevel = -1;
  bool InGame = false;
  LevelStarter TitleStarter;
  LevelStarter GameStarter;
};

// The window's widget factory: built, initialised and registered; null when it cannot be made.
CSelectLevelWindow* CreateSelectLevelWindow();
// The game's one window of this kind, made on first use (and made again should it have been
// deleted).
CSelectLevelWindow* GetSelectLevelWindow();
