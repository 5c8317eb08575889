/*
 * Keeps one player's progress for each play mode, the stars of each level index and a map of
 * trophies by id, and writes and reads them under the profile's "mahjong" element. The level count
 * is read once, at construction, into ListLength; the pack size is read from the configuration on
 * each use. Reset and Load both merge in the definitions of the trophies file. SetLevelStars
 * advances the pack and star trophies through AddTrophyProgress, and SaveHold makes such nested
 * changes save only once, at the end. Earned trophies go to a presenter, or wait in PopupQueue
 * while one is on screen until ShowNextTrophy hands them on one at a time.
 */
#include "shell/MahjongPlayer.h"

#include <algorithm>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Flags.h"
#include "ZEP/SaturatedMath.h"
#include "shell/TrophyWindow.h"

using ZEP::g_Application;

namespace {

constexpr int kDefaultLevelsInPack = 20;
constexpr int kDefaultTileSet = 1;
// The first pack's trophy is "trophy_4": pack p completes "trophy_" + (p + 3).
constexpr int kPackTrophyOffset = 3;
const char* const kStarTrophies[] = {"trophy_1", "trophy_2", "trophy_3"};
const char* const kTileSetsFolder = "images/game/tiles/";

// Null means the trophy popup presenter, which ActivePresenter then returns.
ITrophyPresenter* g_TrophyPresenter = nullptr;

ITrophyPresenter& ActivePresenter() {
  return g_TrophyPresenter ? *g_TrophyPresenter : GetTrophyPopupPresenter();
}

// "levels_count" has no sound default; without it the game has no levels and says so once.
int ReadLevelsCount() {
  // Starting at -1 makes a missing key invalid. A value of 0 is accepted and gives no levels.
  int count = -1;
  g_Application->Config.GetInt("levels_count", &count);
  if (count >= 0) return count;
  // Static, so the error is printed at most once per run, however many players are built.
  static bool reported = false;
  if (!reported) ZEP::PrintError("The configuration has no valid \"levels_count\"; no level progress is kept");
  reported = true;
  return 0;
}

int ReadLevelsInPack() {
  // A missing key keeps the default of 20. Only a value of 0 or below is reported and replaced.
  int perPack = kDefaultLevelsInPack;
  g_Application->Config.GetInt("levels_in_pack", &perPack);
  if (perPack > 0) return perPack;
  static bool reported = false;
  if (!reported) ZEP::PrintError("\"levels_in_pack\" is %d; using %d", perPack, kDefaultLevelsInPack);
  reported = true;
  return kDefaultLevelsInPack;
}

struct TrophyDefinition {
  std::string id;
  int need = 0;
};

// The trophies the game defines, in file order; false when the file could not be read.
bool ReadTrophyDefinitions(std::vector<TrophyDefinition>& out) {
  // The file's name is mapped to its real path. The resource is released even when it did not
  // load, in which case out is left unchanged.
  ZEP::CXMLResource* xml =
      g_Application->Resources.GetXML(g_Application->ResourcesMap.GetRealPath(CMahjongPlayer::kTrophiesFile));
  if (xml == nullptr) return false;
  const bool loaded = xml->Loaded;
  if (loaded)
    for (pugi::xml_node node : xml->Document.first_child().children("trophy"))
      out.push_back({node.attribute("id").as_string(), node.attribute("need").as_int()});
  xml->Release();
  return loaded;
}

// A set is known when its pictures are there: as a folder of the game's content, or packed into an
// atlas (whose image ids keep the folder's path).
bool IsKnownTileSet(int set) {
  if (set <= 0) return false;
  // Example: set 2 gives "images/game/tiles/2". The trailing slash of the prefix keeps an atlas
  // image of set 20 from matching set 2.
  const std::string folder = kTileSetsFolder + std::to_string(set);
  if (g_Application->FileSystem->IsFolderExists(folder)) return true;
  const std::string prefix = folder + "/";
  // lower_bound gives the first id not below the prefix. Any id that starts with the prefix sorts
  // at or just after it, so checking that one id is enough.
  auto packed = g_Application->Atlases.lower_bound(prefix);
  return packed != g_Application->Atlases.end() && packed->first.compare(0, prefix.size(), prefix) == 0;
}

const char* BoolText(bool value) { return value ? "true" : "false"; }

// A level earns 0 to 3 stars.
constexpr int kMaxLevelStars = 3;

// Star sums and trophy counts stop at the int range instead of overflowing.
using ZEP::SaturatedAdd;

}  // namespace

std::string GetModeName(int mode) {
  if (mode == GameMode_Normal) return "normal";
  if (mode == GameMode_Relaxed) return "relaxed";
  return "undefined mode";
}

GameMode GetModeByName(const std::string& name) { return name == "relaxed" ? GameMode_Relaxed : GameMode_Normal; }

void SetTrophyPresenter(ITrophyPresenter* presenter) { g_TrophyPresenter = presenter; }

CMahjongPlayer::CMahjongPlayer() {
  // Index 0 is not a level, so levels_count 60 gives 61 entries and level indices 1 to 60.
  ListLength = ReadLevelsCount() + 1;
  for (auto& stars : Stars) stars.assign(ListLength, 0);
}

void CMahjongPlayer::Reset() {
  Created = true;
  Corrupted = false;
  SoundVolume = 50.0f;
  MusicVolume = 50.0f;
  Fullscreen = true;
  CustomCursor = true;
  CurrentSet = kDefaultTileSet;
  SetName(g_Application->Localization.GetText("common_default_player_name"));

  // A slot's object is reused after a removal: nothing of its former owner may remain.
  for (auto& trophies : Trophies) trophies.clear();
  TrophyTotal = 0;
  std::vector<TrophyDefinition> definitions;
  // A file that fails to read leaves no trophies and a TrophyTotal of 0.
  ReadTrophyDefinitions(definitions);
  for (const TrophyDefinition& definition : definitions) {
    ++TrophyTotal;
    // A duplicate id in the file is counted twice in TrophyTotal, while the map keeps only its
    // last definition.
    for (auto& trophies : Trophies) trophies[definition.id] = Trophy{definition.id, definition.need, 0, false};
  }
  for (auto& stars : Stars) std::fill(stars.begin(), stars.end(), 0);
  for (auto& beyond : LevelsBeyond) beyond.clear();
  StoredUnknownSet = 0;
  PopupQueue.clear();
  Mode = GameMode_Relaxed;

  FirstComicsShowed = false;
  FirstStart = true;
}

void CMahjongPlayer::Save(pugi::xml_node document) {
  CBasePlayer::Save(document);
  pugi::xml_node game = document.append_child("mahjong");
  game.append_attribute("first_comics_showed").set_value(BoolText(FirstComicsShowed));
  game.append_child("current_mode").append_attribute("value").set_value(GetModeName(Mode).c_str());
  pugi::xml_node config = game.append_child("config");
  config.append_attribute("max_trophies").set_value(TrophyTotal);
  config.append_attribute("first_start").set_value(BoolText(FirstStart));
  // A set that could not be found at load is written back instead of the fallback set in use.
  config.append_attribute("current_set").set_value(StoredUnknownSet != 0 ? StoredUnknownSet : CurrentSet);

  pugi::xml_node trophies = game.append_child("trophies");
  // Each mode gets its own list, "normal_mode" or "relaxed_mode", inside "trophies".
  for (int mode = 0; mode < kGameModeCount; ++mode) {
    pugi::xml_node list = trophies.append_child((GetModeName(mode) + "_mode").c_str());
    for (const auto& [id, trophy] : Trophies[mode]) {
      pugi::xml_node node = list.append_child("trophy");
      node.append_attribute("id").set_value(trophy.id.c_str());
      node.append_attribute("count").set_value(trophy.count);
      node.append_attribute("need").set_value(trophy.need);
      node.append_attribute("done").set_value(BoolText(trophy.done));
    }
  }
  for (int mode = 0; mode < kGameModeCount; ++mode) {
    pugi::xml_node list = game.append_child((GetModeName(mode) + "_mode").c_str());
    // Index 0 is written as well, and Load reads it back into slot 0.
    for (int index = 0; index < ListLength; ++index) {
      pugi::xml_node level = list.append_child("level");
      level.append_attribute("id").set_value(index);
      level.append_attribute("stars").set_value(Stars[mode][index]);
    }
    // Levels beyond the configured count follow, with their "id" and "stars" strings exactly as
    // they were read.
    for (const auto& [id, stars] : LevelsBeyond[mode]) {
      pugi::xml_node level = list.append_child("level");
      level.append_attribute("id").set_value(id.c_str());
      level.append_attribute("stars").set_value(stars.c_str());
    }
  }
}

void CMahjongPlayer::Load(pugi::xml_node document) {
  CBasePlayer::Load(document);
  pugi::xml_node game = document.child("mahjong");
  SetMode(GetModeByName(game.child("current_mode").attribute("value").as_string()));
  FirstComicsShowed = ZEP::ParseFlag(game.attribute("first_comics_showed").as_string());
  pugi::xml_node config = game.child("config");
  FirstStart = ZEP::ParseFlag(config.attribute("first_start").as_string());
  TrophyTotal = config.attribute("max_trophies").as_int();
  // A missing or zero "current_set" reads as 0 and becomes set 1. A negative set fails
  // IsKnownTileSet, but only a set above 0 is kept in StoredUnknownSet.
  CurrentSet = config.attribute("current_set").as_int();
  if (CurrentSet == 0) CurrentSet = kDefaultTileSet;
  StoredUnknownSet = 0;
  if (!IsKnownTileSet(CurrentSet)) {
    ZEP::PrintError("The profile's tile set %d does not exist; using %d", CurrentSet, kDefaultTileSet);
    // Kept for the next save: its pictures may only have failed to load this time.
    if (CurrentSet > 0) StoredUnknownSet = CurrentSet;
    CurrentSet = kDefaultTileSet;
  }

  for (int mode = 0; mode < kGameModeCount; ++mode) {
    const std::string element = GetModeName(mode) + "_mode";
    // The stars are cleared first, so levels missing from the profile read 0 stars and no earlier
    // player's stars remain.
    std::fill(Stars[mode].begin(), Stars[mode].end(), 0);
    LevelsBeyond[mode].clear();
    for (pugi::xml_node level : game.child(element.c_str()).children("level")) {
      // A missing "id" gives -1 and is skipped. The beyond test comes first, so indices past the
      // list are kept as text, not dropped.
      int index = level.attribute("id").as_int(-1);
      if (index >= ListLength) {
        LevelsBeyond[mode].emplace_back(level.attribute("id").value(), level.attribute("stars").value());
        continue;
      }
      if (index < 0) continue;
      const int stars = level.attribute("stars").as_int();
      if (stars < 0 || stars > kMaxLevelStars) {
        // An edited or damaged profile: a level earns 0 to 3 stars, and sums over a pack rely on it.
        ZEP::PrintError("The profile gives level %d %d stars; a level has 0 to %d", index, stars, kMaxLevelStars);
        continue;
      }
      Stars[mode][index] = stars;
    }
    // A mode without a trophy list stays empty here and is filled below from the definitions.
    Trophies[mode].clear();
    for (pugi::xml_node node : game.child("trophies").child(element.c_str()).children("trophy")) {
      Trophy trophy{node.attribute("id").as_string(), node.attribute("need").as_int(),
                    node.attribute("count").as_int(), ZEP::ParseFlag(node.attribute("done").as_string())};
      Trophies[mode][trophy.id] = trophy;
    }
  }

  // Trophies the game defined after this profile was saved start not earned, with their need.
  std::vector<TrophyDefinition> definitions;
  if (ReadTrophyDefinitions(definitions)) {
    for (const TrophyDefinition& definition : definitions)
      for (auto& trophies : Trophies)
        trophies.emplace(definition.id, Trophy{definition.id, definition.need, 0, false});
    // Example: a profile saved with 28 trophies and a file that now defines 30 gives 30.
    TrophyTotal = std::max(TrophyTotal, static_cast<int>(definitions.size()));
  }
}

int CMahjongPlayer::GetLevelsInPack() { return ReadLevelsInPack(); }

void CMahjongPlayer::StepToNextLevel(int& pack, int& level) {
  // Example with 20 levels in a pack: pack 1, level 20 becomes pack 2, level 1.
  if (++level > GetLevelsInPack()) {
    level = 1;
    ++pack;
  }
}

int CMahjongPlayer::GetLevelIndex(int pack, int level) {
  const int perPack = ReadLevelsInPack();
  if (pack < 1 || level < 1 || level > perPack) return 0;
  // Example with 20 levels in a pack: pack 2, level 3 gives 23, or 0 when levels_count is 22.
  const int index = (pack - 1) * perPack + level;
  return index <= ReadLevelsCount() ? index : 0;
}

void CMahjongPlayer::SaveProgress() {
  // Each change raises SaveHold around its nested trophy updates, so only the outermost call
  // saves.
  if (SaveHold == 0) g_Application->Players.SaveCurrentPlayer();
}

void CMahjongPlayer::SetLevelStars(int index, int stars) {
  // Index 0 returns without an error. A negative stars value is never stored, because it cannot
  // beat the stored value of 0 or more.
  if (index < 1 || index >= ListLength) {
    if (index != 0) ZEP::PrintError("Level index %d is outside the %d levels; no stars kept", index, ListLength - 1);
    return;
  }
  if (stars > kMaxLevelStars) {
    ZEP::PrintError("Level %d cannot earn %d stars; %d are kept", index, stars, kMaxLevelStars);
    stars = kMaxLevelStars;
  }
  std::vector<int>& modeStars = ModeStars();
  if (stars <= modeStars[index]) return;
  modeStars[index] = stars;

  ++SaveHold;
  const int perPack = ReadLevelsInPack();
  // Only a pack's last level matches. Example with 20 levels in a pack: index 40 ends pack 2 and
  // advances "trophy_5".
  if (index % perPack == 0) AddTrophyProgress("trophy_" + std::to_string(index / perPack + kPackTrophyOffset), 1);
  // Resetting and then adding the sum sets each unearned star trophy's count to the current total
  // stars. Example: a total of 45 earns every star trophy whose need is 45 or less.
  for (const char* id : kStarTrophies) ResetTrophyCount(id);
  int total = 0;
  for (int i = 1; i < ListLength; ++i) total = SaturatedAdd(total, modeStars[i]);
  for (const char* id : kStarTrophies) AddTrophyProgress(id, total);
  --SaveHold;
  SaveProgress();
}

void CMahjongPlayer::ResetTrophyCount(const std::string& id) {
  auto found = ModeTrophies().find(id);
  if (found != ModeTrophies().end() && !found->second.done) found->second.count = 0;
}

void CMahjongPlayer::AddTrophyProgress(const std::string& id, int amount) {
  auto found = ModeTrophies().find(id);
  if (found == ModeTrophies().end()) {
    ZEP::PrintError("No trophy \"%s\" is defined; its progress is not kept", id.c_str());
    return;
  }
  Trophy& trophy = found->second;
  if (trophy.done) return;
  ++SaveHold;
  trophy.count = SaturatedAdd(trophy.count, amount);
  if (trophy.count >= trophy.need) {
    trophy.done = true;
    // The trophy-count trophy is advanced before this trophy is shown. If that earns it, its own
    // ShowTrophy runs first, and this trophy is queued behind it while its popup shows.
    const Trophy earned = trophy;
    // The guard stops the count trophy from counting itself and calling itself again.
    if (id != kTrophyCountId) AddTrophyProgress(kTrophyCountId, 1);
    ShowTrophy(earned);
  }
  --SaveHold;
  SaveProgress();
}

int CMahjongPlayer::GetLevelStars(int index) const {
  if (index < 0 || index >= ListLength) return 0;
  return ModeStars()[index];
}

int CMahjongPlayer::GetPackStars(int pack) const {
  const int perPack = ReadLevelsInPack();
  if (pack < 0) return 0;
  int sum = 0;
  // Indices past the levels read 0 stars; one beyond the int range has none either.
  const long long first = static_cast<long long>(pack) * perPack;
  // Example with 20 levels in a pack: pack 1 sums indices 21 to 40. A pack whose first index lies
  // past the list gives 0. Using long long keeps a huge pack number from overflowing.
  if (first >= ListLength) return 0;
  for (int level = 1; level <= perPack; ++level)
    sum = SaturatedAdd(sum, GetLevelStars(static_cast<int>(first) + level));
  return sum;
}

int CMahjongPlayer::GetLastCompletedLevel() const {
  const std::vector<int>& stars = ModeStars();
  const int last = ListLength - 1;
  // A starred final level wins over gaps before it. Example with 5 levels and stars on 1, 2 and 4:
  // 2 is returned; with stars on 5, 5 is returned.
  if (last >= 1 && stars[last] > 0) return last;
  for (int index = 1; index <= last; ++index)
    if (stars[index] == 0) return index - 1;
  // With no levels, last is 0 and the loop does not run, so 0 is returned.
  return std::max(0, last);
}

const Trophy* CMahjongPlayer::FindTrophy(const std::string& id) const {
  const auto& trophies = Trophies[Mode == GameMode_Relaxed ? 1 : 0];
  auto found = trophies.find(id);
  return found == trophies.end() ? nullptr : &found->second;
}

void CMahjongPlayer::ShowTrophy(const Trophy& trophy) {
  ITrophyPresenter& presenter = ActivePresenter();
  // Trophies are shown in the order they were earned: one that arrives while a popup is up waits
  // in the queue.
  if (presenter.IsShowing()) {
    PopupQueue.push_back(trophy);
    return;
  }
  presenter.Present(trophy);
}

void CMahjongPlayer::ShowNextTrophy() {
  if (PopupQueue.empty()) return;
  // The trophy is copied out before pop_front, because a reference to the front would not survive
  // the pop.
  Trophy next = PopupQueue.front();
  PopupQueue.pop_front();
  ActivePresenter().Present(next);
}
