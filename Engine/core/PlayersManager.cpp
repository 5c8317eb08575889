#include "ZEP/PlayersManager.h"

#include <charconv>
#include <sstream>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Flags.h"
#include "core/ProfileStore.h"

namespace ZEP {

namespace {
const char* const kConfigFileName = "players.dat";

const char* BoolText(bool value) { return value ? "true" : "false"; }

// "%.9g" in the "C" locale whatever the process locale is.
std::string FloatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 9);
  return std::string(buffer, result.ptr);
}

void AppendValue(pugi::xml_node parent, const char* name, const char* value) {
  parent.append_child(name).append_attribute("value").set_value(value);
}

const char* ReadValue(pugi::xml_node system, const char* name) {
  return system.child(name).attribute("value").as_string();
}

// The default writer's text of a document.
std::string Serialise(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out);
  return out.str();
}

// The letters A to Z folded to a to z, nothing else touched.
std::wstring FoldAsciiCase(const std::wstring& text) {
  std::wstring folded = text;
  for (wchar_t& c : folded)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return folded;
}
}  // namespace

// ---- CBasePlayer ----------------------------------------------------------------------------

void CBasePlayer::Reset() {
  Created = true;
  Corrupted = false;
  Fullscreen = false;
  SoundVolume = 50.0f;
  MusicVolume = 50.0f;
  CustomCursor = false;
}

void CBasePlayer::Save(pugi::xml_node document) {
  pugi::xml_node system = document.append_child("system");
  AppendValue(system, "name", pugi::as_utf8(Name).c_str());
  AppendValue(system, "created", BoolText(Created));
  AppendValue(system, "fullscreen", BoolText(Fullscreen));
  AppendValue(system, "sound_volume", FloatText(SoundVolume).c_str());
  AppendValue(system, "music_volume", FloatText(MusicVolume).c_str());
  AppendValue(system, "custom_cursor", BoolText(CustomCursor));
}

void CBasePlayer::Load(pugi::xml_node document) {
  pugi::xml_node system = document.child("system");
  Name = pugi::as_wide(ReadValue(system, "name"));
  Created = ParseFlag(ReadValue(system, "created"));
  Fullscreen = ParseFlag(ReadValue(system, "fullscreen"));
  SoundVolume = system.child("sound_volume").attribute("value").as_float(0.0f);
  MusicVolume = system.child("music_volume").attribute("value").as_float(0.0f);
  CustomCursor = ParseFlag(ReadValue(system, "custom_cursor"));
}

// ---- CPlayersManager ------------------------------------------------------------------------

CPlayersManager::CPlayersManager()
    : DefaultPlayer(std::make_unique<CBasePlayer>()), Store(std::make_unique<CProfileStore>()) {}

CPlayersManager::~CPlayersManager() = default;

void CPlayersManager::InitPlayers(const std::function<CBasePlayer*()>& makePlayer) {
  SlotCount = kMaxSlots;
  Players.clear();
  for (int slot = 0; slot < SlotCount; ++slot) {
    Players.emplace_back(makePlayer());
    Players.back()->Created = false;
    Players.back()->SlotIndex = slot;
  }
  DefaultPlayer.reset(makePlayer());
  DefaultPlayer->SlotIndex = -1;
  DefaultPlayer->Created = true;
  DefaultPlayer->Reset();
  DefaultPlayer->SetName(std::wstring());
}

void CPlayersManager::SetProfileFolder(const std::string& company, const std::string& product,
                                       const std::string& publisher) {
  std::string folder;
  if (g_Application) g_Application->Environment.GetProfilePath(folder, company, product, publisher);
  SetProfileFolderPath(folder);
}

void CPlayersManager::SetProfileFolderPath(const std::string& folder) {
  ProfileFolder = folder;
  ConfigPath = folder + kConfigFileName;
}

void CPlayersManager::SetProfileFiles(std::unique_ptr<IProfileFiles> files) {
  Store = std::make_unique<CProfileStore>(std::move(files));
}

std::string CPlayersManager::GetPlayerPath(int slot) const {
  return ProfileFolder + "player_" + std::to_string(slot) + ".dat";
}

CBasePlayer* CPlayersManager::GetCurrentPlayer() {
  if (CBasePlayer* player = GetPlayer(CurrentIndex)) return player;
  return DefaultPlayer.get();
}

CBasePlayer* CPlayersManager::GetPlayer(int slot) {
  if (slot < 0 || slot >= static_cast<int>(Players.size())) return nullptr;
  return Players[slot].get();
}

int CPlayersManager::GetPlayersInUse() const {
  int count = 0;
  for (const auto& player : Players)
    if (player->Created) ++count;
  return count;
}

void CPlayersManager::SaveConfig() {
  if (ProfileFolder.empty()) return;
  pugi::xml_document document;
  pugi::xml_node config = document.append_child("config");
  config.append_attribute("current_player").set_value(CurrentIndex);
  // The count lets the next load tell a change that completed from one that stopped half way.
  config.append_attribute("players").set_value(GetPlayersInUse());
  // The names, apart from the players' own files: a player whose file is damaged keeps the name.
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (!Players[slot]->Created) continue;
    pugi::xml_node entry = config.append_child("player");
    entry.append_attribute("slot").set_value(slot);
    entry.append_attribute("name").set_value(pugi::as_utf8(Players[slot]->Name).c_str());
  }
  Store->SaveFile(ConfigPath, Serialise(document));
}

void CPlayersManager::LoadConfig() {
  if (ProfileFolder.empty()) return;
  std::string text;
  if (!Store->LoadFile(ConfigPath, text)) return;
  pugi::xml_document document;
  document.load_buffer(text.data(), text.size());
  // An edited file may name any number; LoadAll brings it into range once the slots are known,
  // and GetCurrentPlayer never takes it as an index outside the slots.
  CurrentIndex = document.first_child().attribute("current_player").as_int(0);
  ListedPlayers = document.first_child().attribute("players").as_int(-1);
  ListedNames.assign(kMaxSlots, std::wstring());
  for (pugi::xml_node entry : document.first_child().children("player")) {
    const int slot = entry.attribute("slot").as_int(-1);
    if (slot >= 0 && slot < kMaxSlots) ListedNames[slot] = pugi::as_wide(entry.attribute("name").as_string());
  }
}

void CPlayersManager::BringCurrentIndexIntoRange() {
  if (CurrentIndex >= -1 && CurrentIndex < kMaxSlots) return;
  PrintError("players.dat names player %d, which is not a slot", CurrentIndex);
  CBasePlayer* first = GetPlayer(0);
  CurrentIndex = first && first->Created ? 0 : -1;
}

void CPlayersManager::SaveSlot(int slot) {
  CBasePlayer* player = GetPlayer(slot);
  if (player == nullptr || ProfileFolder.empty()) return;
  const std::string path = GetPlayerPath(slot);
  if (!player->Created) {
    Store->RemovePair(path);
    return;
  }
  pugi::xml_document document;
  player->Save(document);
  // A failed save leaves the previous files, which the next load still finds intact.
  Store->SavePair(path, EncodeProfileText(Serialise(document)));
}

void CPlayersManager::SaveAll() {
  if (ProfileFolder.empty()) return;
  // "players.dat" names the current player and counts the players: their files come first.
  for (int slot = 0; slot < SlotCount; ++slot)
    if (Players[slot]->Created) SaveSlot(slot);
  SaveConfig();
  for (int slot = 0; slot < SlotCount; ++slot)
    if (!Players[slot]->Created) SaveSlot(slot);
}

void CPlayersManager::SaveCurrentPlayer() {
  if (ProfileFolder.empty()) return;
  // The default player has no slot: switching to slot 0 here would make slot 0's unused record
  // current (with its settings and mode) and delete its files. It stays current, unsaved.
  CBasePlayer* current = GetPlayer(CurrentIndex);
  if (current && current->Created) SaveSlot(CurrentIndex);
  SaveConfig();
  if (current && !current->Created) SaveSlot(CurrentIndex);
}

void CPlayersManager::LoadSlot(int slot) {
  const std::string path = GetPlayerPath(slot);
  StoredProfile stored = Store->LoadPair(path);
  if (!stored.Found) return;  // the constructed record stays, not in use
  CBasePlayer* player = GetPlayer(slot);
  const std::string text = DecodeProfileBytes(stored.Bytes);
  pugi::xml_document document;
  const bool parsed = document.load_buffer(text.data(), text.size());
  if (stored.LengthMatches && parsed) {
    player->Load(document);
    return;
  }
  // A wrong length and a document that does not parse alike: the player starts over under its
  // old name, and the title tells the user. The name is the one "players.dat" lists for the slot,
  // or else what the damaged document still shows.
  player->Reset();
  player->Corrupted = true;
  pugi::xml_attribute name = document.child("system").child("name").attribute("value");
  const std::wstring listed = slot < static_cast<int>(ListedNames.size()) ? ListedNames[slot] : std::wstring();
  if (!listed.empty()) {
    player->SetName(listed);
  } else if (name) {
    player->SetName(pugi::as_wide(name.as_string()));
  }
  PrintNotice("File is corrupted! %s (the profile of %s)", path.c_str(), pugi::as_utf8(player->GetName()).c_str());
}

void CPlayersManager::LoadAll() {
  if (!ProfileFolder.empty() && SlotCount > 0) {
    // A removal stopped half way may have left slot 0 free with players after it.
    bool anyStored = false;
    std::string probe;
    for (int slot = 0; slot < SlotCount && !anyStored; ++slot)
      anyStored = Store->Files().Read(GetPlayerPath(slot), probe);
    if (!anyStored) {
      // No stored players.
      bool useDefaultPlayer = false;
      if (g_Application) g_Application->Config.GetBool("use_default_player", &useDefaultPlayer);
      if (useDefaultPlayer) {
        Players[0]->Reset();
        CurrentIndex = 0;
      } else {
        CurrentIndex = -1;
      }
      // Temporary files of saves that never completed, and ".size" files of deletions that
      // stopped half way (no slot has a ".dat").
      for (int slot = 0; slot < SlotCount; ++slot) Store->RemovePair(GetPlayerPath(slot));
      Store->Files().Remove(ConfigPath + ".tmp");
    } else {
      LoadConfig();
      for (int slot = 0; slot < SlotCount; ++slot) LoadSlot(slot);
      BringCurrentIndexIntoRange();
      SettleInterruptedChange();
    }
  }
  ApplyCurrentPlayerSettings();
}

void CPlayersManager::CloseSlot(int slot, std::vector<std::pair<int, int>>* moves) {
  for (int i = slot; i + 1 < SlotCount; ++i) {
    if (moves && Players[i + 1]->Created) moves->emplace_back(i + 1, i);
    std::swap(Players[i], Players[i + 1]);
    Players[i]->SlotIndex = i;
    Players[i + 1]->SlotIndex = i + 1;
  }
  if (CurrentIndex > slot) --CurrentIndex;
  if (CurrentIndex >= GetPlayersInUse()) --CurrentIndex;
  if (CurrentIndex < 0) CurrentIndex = 0;
}

void CPlayersManager::SettleInterruptedChange() {
  const int inUse = GetPlayersInUse();
  int firstFree = 0;
  while (firstFree < SlotCount && Players[firstFree]->Created) ++firstFree;
  const bool holes = firstFree < inUse;
  const int indexBefore = CurrentIndex;
  std::vector<std::pair<int, int>> moves;
  std::vector<int> dropped;

  if (ListedPlayers >= 0 && inUse < ListedPlayers) {
    // A removal stopped before "players.dat" was written: the removed player's files are gone,
    // the index still counts the slots as they were. The removal is completed.
    CloseSlot(firstFree, &moves);
  } else if (ListedPlayers >= 0 && inUse > ListedPlayers && !holes) {
    // A player added after the last "players.dat": the addition never took place.
    for (int slot = ListedPlayers; slot < SlotCount; ++slot)
      if (Players[slot]->Created) {
        Players[slot]->Created = false;
        dropped.push_back(slot);
      }
  }
  // Slots left free between players (a removal stopped while the players after it moved down,
  // once "players.dat" was written): the players after them move down, the index is right.
  for (int slot = 0; slot < SlotCount; ++slot) {
    if (Players[slot]->Created) continue;
    int next = slot + 1;
    while (next < SlotCount && !Players[next]->Created) ++next;
    if (next == SlotCount) break;
    const int current = CurrentIndex;
    for (int step = next; step > slot; --step) CloseSlot(step - 1, &moves);
    CurrentIndex = current;
  }
  // Never the current index on a free slot.
  const int players = GetPlayersInUse();
  if (CurrentIndex >= players) CurrentIndex = players > 0 ? players - 1 : -1;

  const bool listRight = ListedPlayers < 0 || ListedPlayers == players;
  if (moves.empty() && dropped.empty() && CurrentIndex == indexBefore && listRight) return;
  PrintNotice("The last change to the players did not finish; it is settled now");
  // The same order as a removal: "players.dat" first, then the files move down into free slots.
  SaveConfig();
  for (const auto& [from, to] : moves) Store->MovePair(GetPlayerPath(from), GetPlayerPath(to));
  for (int slot : dropped) Store->RemovePair(GetPlayerPath(slot));
  ListedPlayers = players;
}

void CPlayersManager::AfterLoadAll() {
  for (auto& player : Players) player->AfterLoad();
}

void CPlayersManager::ApplyCurrentPlayerSettings(WindowModeApply windowMode) {
  if (g_Application == nullptr) return;
  CBasePlayer* player = GetCurrentPlayer();
  // The cursor is set now, not at the first pointer move.
  if (g_Application->OperatingSystem) {
    if (windowMode == WindowModeApply::Always || player->Fullscreen != g_Application->Fullscreen)
      g_Application->SetFullscreen(player->Fullscreen);
    g_Application->OperatingSystem->ApplyCursorChoice(player->CustomCursor);
  }
  ApplyCurrentPlayerVolumes();
}

void CPlayersManager::ApplyCurrentPlayerVolumes() {
  if (g_Application == nullptr) return;
  CBasePlayer* player = GetCurrentPlayer();
  g_Application->SoundManager.SetGroupVolume(player->MusicVolume / 100.0f, "music");
  g_Application->SoundManager.SetSoundVolume(player->SoundVolume / 100.0f);
}

bool CPlayersManager::AddPlayer(const std::wstring& name) {
  int slot = -1;
  for (int i = 0; i < SlotCount && slot < 0; ++i)
    if (!Players[i]->Created) slot = i;
  if (slot < 0) {
    PrintError("All %d player slots are in use; no player added", SlotCount);
    return false;
  }
  CBasePlayer* player = Players[slot].get();
  player->Reset();
  player->SetName(name);
  if (CurrentIndex != -1) {
    const CBasePlayer* current = GetCurrentPlayer();
    player->MusicVolume = current->MusicVolume;
    player->SoundVolume = current->SoundVolume;
    player->Fullscreen = current->Fullscreen;
    player->CustomCursor = current->CustomCursor;
  }
  CurrentIndex = slot;
  SaveAll();
  return true;
}

void CPlayersManager::RemovePlayer(int slot) {
  CBasePlayer* removed = GetPlayer(slot);
  if (removed == nullptr || !removed->Created) return;
  removed->Created = false;
  // The order keeps every moment consistent for a process that stops: the removed player's files
  // go first (a free slot with fewer players than "players.dat" counts is a removal to complete);
  // "players.dat" with the new index and count is the commit point; then the files of the players
  // after the slot move down one by one, never one player in two slots; SaveAll last.
  if (!ProfileFolder.empty()) Store->RemovePair(GetPlayerPath(slot));
  std::vector<std::pair<int, int>> moves;
  CloseSlot(slot, &moves);
  if (ProfileFolder.empty()) return;
  SaveConfig();
  for (const auto& [from, to] : moves) Store->MovePair(GetPlayerPath(from), GetPlayerPath(to));
  SaveAll();
}

bool CPlayersManager::IsNameTaken(bool skipCurrent, const std::wstring& name) const {
  const std::wstring wanted = FoldAsciiCase(name);
  for (int slot = 0; slot < static_cast<int>(Players.size()); ++slot) {
    if (!Players[slot]->Created) continue;
    if (skipCurrent && slot == CurrentIndex) continue;
    if (FoldAsciiCase(Players[slot]->Name) == wanted) return true;
  }
  return false;
}

}  // namespace ZEP
