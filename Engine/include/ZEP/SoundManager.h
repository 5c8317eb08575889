#pragma once
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ZEP/Sound.h"

namespace ZEP {

class IOperatingSystem;

// All sound output: one OpenAL device and context, a fixed pool of at most 16 sources shared by
// the sounds and the video clips' audio, and every named sound of the sound list. A watcher thread
// pauses everything while the main window is not in the foreground.
//
// The main thread and the watcher both reach the sounds and the pool, so one recursive lock
// guards the map, every sound operation and the pool (a sound's Play takes a source, its Stop
// gives one back, each under the lock it already holds).
class CSoundManager {
 public:
  static constexpr int kMaxSources = 16;
  // How long the watcher sleeps between two looks at the foreground.
  static constexpr int kWatchIntervalMs = 33;

  CSoundManager();
  ~CSoundManager();
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // Opens the default device and context, places the listener, creates the pool and starts the
  // watcher. Without a device it prints a notice and every later call finds nothing to play.
  // The watcher asks the application's operating system, as installed at this call.
  void Init();
  // Reads a sound list: every "sound" element whose name is not known yet becomes a sound, loaded
  // or not. Known names are skipped, so the first definition of a name wins.
  bool LoadSounds(const std::string& path);
  // By name; an unknown name does nothing.
  void Play(const std::string& name);
  void Stop(const std::string& name);
  // True while the named sound's source is playing or paused.
  bool IsPlaying(const std::string& name);
  // Once a frame: every sound's Update, in name order.
  void Update();
  // Remembers the group's volume (a fraction) and gives it to every sound of the group, which
  // takes volume x group volume as its gain. Sounds loaded later take their group's volume too.
  void SetGroupVolume(float value, const std::string& group);
  // The player's sound volume: the "sounds" group, and the "ambience" group, which follows it
  // (there is no volume of its own for the ambience).
  void SetSoundVolume(float value);
  // The remembered volume of a group; 1 for a group never set.
  float GetGroupVolume(const std::string& group);
  // Pauses every playing sound and marks it; the manager becomes inactive.
  void PauseAll();
  // Plays every marked sound again; the manager becomes active.
  void ResumeAll();
  bool IsActive() const { return Active.load(); }

  // The first free source of the pool, now taken; 0 when every source is taken.
  unsigned int AcquireSource();
  // Marks the source's entry free again; a source not of the pool is ignored.
  void ReleaseSource(unsigned int source);
  int GetSourceCount();
  int GetFreeSourceCount();
  bool HasDevice() const { return Device != nullptr; }
  // Decoded samples held by every sound (CSound::GetHeldBytes), for the memory breakdown.
  size_t GetHeldBytes();

  // The sound of that name, or null. The sound stays valid for the manager's whole life.
  CSound* FindSound(const std::string& name);
  std::recursive_mutex& GetLock() { return Lock; }

  // Stops the watcher and waits for it, stops every sound, then frees the sources and closes
  // the device. The sounds are forgotten by name but stay alive for code that still holds them;
  // they can no longer get a source, so they stay silent.
  void Shutdown();

 private:
  struct PoolEntry {
    unsigned int Source = 0;
    bool Free = true;
  };

  // The watcher thread's body.
  void WatchForeground();
  void StopWatcher();
  bool IsForeground();

  std::recursive_mutex Lock;
  void* Device = nullptr;
  void* Context = nullptr;
  std::atomic<bool> Active{true};
  bool SoundsLoaded = false;
  std::map<std::string, std::unique_ptr<CSound>> Sounds;
  // Sounds forgotten by Shutdown; destroyed with the manager.
  std::vector<std::unique_ptr<CSound>> Retired;
  std::map<std::string, float> GroupVolumes;
  std::vector<PoolEntry> Pool;

  IOperatingSystem* OperatingSystem = nullptr;
  std::thread Watcher;
  std::atomic<bool> StopWatching{false};
  std::mutex WatchMutex;
  std::condition_variable WatchWake;
};

}  // namespace ZEP
