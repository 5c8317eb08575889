#pragma once
#include <functional>
#include <memory>
#include <string>

namespace ZEP {

// The settings every game's player record shares.
class CBasePlayer {
 public:
  virtual ~CBasePlayer() = default;
  bool Created = false;
  bool Corrupted = false;
  std::wstring Name = L"Player";
  int SlotIndex = -1;
  bool Fullscreen = false;
  float SoundVolume = 50.0f;
  float MusicVolume = 50.0f;
  bool CustomCursor = false;
};

// Up to seven players and the default one. Filled in with the profile files; until then only
// the default player exists and nothing is saved.
class CPlayersManager {
 public:
  CPlayersManager() : DefaultPlayer(std::make_unique<CBasePlayer>()) {}
  void InitPlayers(const std::function<CBasePlayer*()>& makePlayer) {}
  void SetProfileFolder(const std::string& company, const std::string& product,
                        const std::string& publisher) {}
  void LoadAll() {}
  void AfterLoadAll() {}
  void SaveAll() {}
  CBasePlayer* GetCurrentPlayer() { return DefaultPlayer.get(); }

 private:
  std::unique_ptr<CBasePlayer> DefaultPlayer;
};

}  // namespace ZEP
