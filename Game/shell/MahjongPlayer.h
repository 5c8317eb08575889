#pragma once
// The game's player record: play mode, start flags, tile set, the stars of every level per mode
// and the trophies with their progress, stored in the "mahjong" element of the profile document.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ZEP/PlayersManager.h"

enum GameMode {
  GameMode_Normal = 0,   // gold tiles must be cleared; steps earn stars
  GameMode_Relaxed = 1,  // the whole board is cleared
};
constexpr int kGameModeCount = 2;

// "normal", "relaxed", or "undefined mode" for any other value.
std::string GetModeName(int mode);
// GameMode_Relaxed for "relaxed", GameMode_Normal for anything else.
GameMode GetModeByName(const std::string& name);

// A trophy's progress: earned once count reaches need.
struct Trophy {
  std::string id;  // "trophy_1" ...; its texts are id + "_title" and id + "_description"
  int need = 0;
  int count = 0;
  bool done = false;
};

// Puts earned trophies on screen. The trophy popup is the real one; tests record instead.
class ITrophyPresenter {
 public:
  virtual ~ITrophyPresenter() = default;
  // Whether a trophy popup is on screen (attached and shown) now.
  virtual bool IsShowing() = 0;
  // Shows the popup for this trophy over the current scene.
  virtual void Present(const Trophy& trophy) = 0;
};

// Replaces the presenter; null gives the trophy popup back.
void SetTrophyPresenter(ITrophyPresenter* presenter);

// The player class of the mahjong game; the nonograms game's class is the same record.
class CMahjongPlayer : public ZEP::CBasePlayer {
 public:
  static constexpr const char* kTrophiesFile = "xml/config/trophies.xml";
  // The trophy that counts the other trophies earned.
  static constexpr const char* kTrophyCountId = "trophy_29";

  CMahjongPlayer();

  // A new player: in use, volumes 50, full screen and the game's cursor on, tile set 1, the
  // default name, every trophy of the trophies file not earned, no stars, relaxed mode, nothing
  // waiting for the popup.
  void Reset() override;
  void Save(pugi::xml_node document) override;
  void Load(pugi::xml_node document) override;

  GameMode GetMode() const { return Mode; }
  void SetMode(GameMode mode) { Mode = mode; }
  bool IsFirstComicsShowed() const { return FirstComicsShowed; }
  void SetFirstComicsShowed(bool value) { FirstComicsShowed = value; }
  bool IsFirstStart() const { return FirstStart; }
  void SetFirstStart(bool value) { FirstStart = value; }
  int GetCurrentSet() const { return CurrentSet; }
  void SetCurrentSet(int set) {
    CurrentSet = set;
    StoredUnknownSet = 0;
  }

  // The configuration's "levels_in_pack" (20 when it is missing or not above 0).
  static int GetLevelsInPack();
  // The level index of a 1-based pack and level: (pack - 1) x levels_in_pack + level; 0 (no level)
  // for the editor's unsaved level (pack or level -1) and anything outside the levels.
  static int GetLevelIndex(int pack, int level);
  // Moves a 1-based pack and level on to the level after it: the next of the pack, or the first of
  // the next pack after the pack's last.
  static void StepToNextLevel(int& pack, int& level);
  // Stores a better result for the level of the current mode, advances the pack and star trophies
  // and saves. A result not better than the stored one, or an index outside 1 to levels_count,
  // changes nothing.
  void SetLevelStars(int index, int stars);
  // Adds to a trophy of the current mode; reaching its need earns it (after advancing the trophy
  // count), shows it and saves. An earned or unknown trophy does not change.
  void AddTrophyProgress(const std::string& id, int amount);
  // Progress of a trophy not yet earned back to 0.
  void ResetTrophyCount(const std::string& id);
  // Stars of the current mode on a 0-based pack; 0 for a pack outside the levels.
  int GetPackStars(int pack) const;
  // The last level index before the first one without stars (levels_count when all have stars).
  int GetLastCompletedLevel() const;
  // Stars of a level in the current mode; 0 outside the levels.
  int GetLevelStars(int index) const;
  // The current mode's record of a trophy, or null when the player has none of that id.
  const Trophy* FindTrophy(const std::string& id) const;
  const std::map<std::string, Trophy>& GetTrophies(int mode) const { return Trophies[mode == 1 ? 1 : 0]; }
  int GetTrophyTotal() const { return TrophyTotal; }
  int GetLevelsCount() const { return ListLength - 1; }

  // Hands the trophy to the popup, or queues it while the popup is showing.
  void ShowTrophy(const Trophy& trophy);
  // The oldest queued trophy to the popup; called when the popup has closed.
  void ShowNextTrophy();
  size_t GetQueuedTrophies() const { return PopupQueue.size(); }

 private:
  // The stars of one mode, indices 0 to levels_count.
  std::vector<int>& ModeStars() { return Stars[Mode == GameMode_Relaxed ? 1 : 0]; }
  const std::vector<int>& ModeStars() const { return Stars[Mode == GameMode_Relaxed ? 1 : 0]; }
  std::map<std::string, Trophy>& ModeTrophies() { return Trophies[Mode == GameMode_Relaxed ? 1 : 0]; }
  // Saves the current player unless a larger change is still being made.
  void SaveProgress();

  GameMode Mode = GameMode_Relaxed;
  bool FirstComicsShowed = false;
  bool FirstStart = false;
  int CurrentSet = 1;
  std::vector<int> Stars[kGameModeCount];
  int ListLength = 1;
  // What the profile held that the content does not know now: level elements beyond the levels
  // the configuration counts (their "id" and "stars" as read), and a tile set whose pictures are
  // missing. They are written back as read, so that content that failed to load, or a shorter
  // level list, costs no progress.
  std::vector<std::pair<std::string, std::string>> LevelsBeyond[kGameModeCount];
  int StoredUnknownSet = 0;
  std::map<std::string, Trophy> Trophies[kGameModeCount];
  int TrophyTotal = 0;
  std::deque<Trophy> PopupQueue;
  // While above 0, progress is saved once by the outermost change instead of at every step.
  int SaveHold = 0;
};
