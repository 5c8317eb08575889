#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace ZEP {

class CProfileStore;
class IProfileFiles;

// The settings every game's player record shares. The game's player classes add their progress
// by extending Reset, Save and Load.
class CBasePlayer {
 public:
  CBasePlayer() = default;
  virtual ~CBasePlayer() = default;

  // In use, not corrupted, windowed, both volumes 50, the system cursor.
  virtual void Reset();
  // Appends the "system" element with the six settings to the document.
  virtual void Save(pugi::xml_node document);
  // Reads the "system" element of the document; missing settings read as false, 0 or empty.
  virtual void Load(pugi::xml_node document);
  // Called on every slot once all profile files are loaded.
  virtual void AfterLoad() {}
  virtual int GetClassConstant() const { return 35; }

  void SetName(const std::wstring& name) { Name = name; }
  std::wstring GetName() const { return Name; }

  bool Created = false;    // the slot holds a player
  bool Corrupted = false;  // its file failed the check at start-up; cleared by whoever tells the user
  std::wstring Name = L"Player";
  int SlotIndex = -1;      // 0 to 6, or -1 for the default player
  bool Fullscreen = false;
  float SoundVolume = 50.0f;  // 0 to 100
  float MusicVolume = 50.0f;  // 0 to 100
  bool CustomCursor = false;  // the game draws its own cursor and hides the system one
};

// Up to seven players and one default player, kept in the profile folder:
//   "players.dat"            plain XML <config current_player="N" players="M"> with a
//                            <player slot="S" name=".."/> per player in use, M their count
//   "player_N.dat"           the player's document, scrambled (core/ProfileStore.h)
//   "player_N.dat.size"      the stored length of "player_N.dat", 4 bytes little-endian
// Until InitPlayers only a base default player exists; until a profile folder is set nothing is
// read or written.
// "players.dat" is the commit point of every change to the set of players: the files of every
// player it counts are complete before it is replaced, so a process stopped at any moment leaves
// either the change or none of it, which the next load finishes or undoes (see LoadAll).
class CPlayersManager {
 public:
  static constexpr int kMaxSlots = 7;

  CPlayersManager();
  ~CPlayersManager();

  // Seven players from the factory (not in use, slots 0 to 6) and the default player (slot -1,
  // in use, reset, with an empty name). The manager owns what the factory returns.
  void InitPlayers(const std::function<CBasePlayer*()>& makePlayer);
  // The profile folder made of the configured names (created when missing).
  void SetProfileFolder(const std::string& company, const std::string& product, const std::string& publisher);
  // A profile folder given as a path (ends with "/"), for tools and tests.
  void SetProfileFolderPath(const std::string& folder);
  const std::string& GetProfileFolder() const { return ProfileFolder; }
  // Replaces the disk operations (tests make them fail).
  void SetProfileFiles(std::unique_ptr<IProfileFiles> files);

  // Reads "players.dat" and every slot's files, then applies the current player's settings. A
  // change that a stopped process left half done is settled first: a removal whose slot is
  // already free is completed (the players after it move down, the current index follows them),
  // a player added after the last "players.dat" was written is dropped.
  void LoadAll();
  // AfterLoad on every slot.
  void AfterLoadAll();
  // Every slot in use, then "players.dat", then the files of the slots not in use deleted.
  void SaveAll();
  // The current slot, then "players.dat"; "players.dat" alone while the default player is current
  // (it has no slot, and stays current).
  void SaveCurrentPlayer();
  void SaveConfig();
  void LoadConfig();
  // How the current player's window mode is applied: always (at start-up, where only this picks a
  // windowed size that fits the desktop), or only when the window is not in that mode already (a
  // switch to the mode it is in would only make it flicker).
  enum class WindowModeApply { Always, WhenDifferent };
  // Full screen, cursor and group volumes from the current player.
  void ApplyCurrentPlayerSettings(WindowModeApply windowMode = WindowModeApply::Always);
  // The music and the sound volume of the current player (the ambience follows the sound volume).
  void ApplyCurrentPlayerVolumes();

  // The slot at the current index, or the default player at -1 (or before InitPlayers).
  CBasePlayer* GetCurrentPlayer();
  // The player object of a slot; null outside the slots.
  CBasePlayer* GetPlayer(int slot);
  CBasePlayer* GetDefaultPlayer() { return DefaultPlayer.get(); }
  int GetPlayersInUse() const;
  // A new player in the first free slot, made current, with the current player's volumes, full
  // screen and cursor; everything saved. False (and nothing changes) when all slots are in use.
  bool AddPlayer(const std::wstring& name);
  // Frees the slot, moves the players after it down by one and saves everything. A slot outside
  // the slots or not in use is ignored.
  void RemovePlayer(int slot);
  // Whether a player in use has this name, the letters A to Z compared without regard to case;
  // with skipCurrent the current player's own name does not count.
  bool IsNameTaken(bool skipCurrent, const std::wstring& name) const;
  // Profile folder + "player_" + slot + ".dat".
  std::string GetPlayerPath(int slot) const;

  int SlotCount = 0;
  // A slot, or -1 for the default player. The players window sets it directly.
  int CurrentIndex = -1;

 private:
  void LoadSlot(int slot);
  // Writes the slot's files when it is in use, or deletes them when it is not.
  void SaveSlot(int slot);
  // Moves the players after a free slot down by one (objects and slot numbers) and fixes the
  // current index as a removal of that slot does; the moves are appended as {from, to} pairs.
  void CloseSlot(int slot, std::vector<std::pair<int, int>>* moves);
  // The removal or addition that a stopped process left unfinished, settled after loading.
  void SettleInterruptedChange();
  // A current index that a file put outside -1 to 6: 0 when slot 0 is in use, otherwise -1.
  void BringCurrentIndexIntoRange();

  std::string ProfileFolder;
  std::string ConfigPath;
  std::vector<std::unique_ptr<CBasePlayer>> Players;
  std::unique_ptr<CBasePlayer> DefaultPlayer;
  std::unique_ptr<CProfileStore> Store;
  // The players in use that the last "players.dat" read counted; -1 when it did not say.
  int ListedPlayers = -1;
  // The name "players.dat" lists for each slot; empty where it names none.
  std::vector<std::wstring> ListedNames;
};

}  // namespace ZEP
