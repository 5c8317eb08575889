// The sound manager: the OpenAL device, the source pool, the sound list, group volumes, pausing
// and the foreground watcher.
#include "ZEP/SoundManager.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <chrono>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/Flags.h"
#include "ZEP/OperatingSystem.h"

namespace ZEP {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
}  // namespace

CSoundManager::CSoundManager() = default;

CSoundManager::~CSoundManager() { Shutdown(); }

// Does nothing while a device is held; after any failure Device stays null, so a later Init tries
// again.
void CSoundManager::Init() {
  Guard guard(Lock);
  if (Device != nullptr) return;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    PrintNotice("Default sound device not present");
    return;
  }
  // Room for the pool's sources and nothing more: no effect sends (the game uses none), and no
  // more voices than the pool can ever play; the library's defaults hold megabytes of mixing
  // state for hundreds of voices.
  const ALCint attributes[] = {ALC_MONO_SOURCES, kMaxSources, ALC_STEREO_SOURCES, kMaxSources,
                               ALC_MAX_AUXILIARY_SENDS, 0, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  // Both failure paths release what was made, so Device and Context are only ever set together.
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    PrintError("The sound device gave no context; the game runs silent");
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return;
  }
  Device = device;
  Context = context;

  const ALfloat orientation[6] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alListenerfv(AL_ORIENTATION, orientation);

  // Clears any pending error so the loop's check sees only the error from its own alGenSources.
  alGetError();
  // Stops at the first refusal, so the pool may hold fewer than kMaxSources; every entry starts
  // free and none is source 0.
  while (static_cast<int>(Pool.size()) < kMaxSources) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) break;
    Pool.push_back(PoolEntry{source, true});
  }
  PrintNotice("Sound Buffers count: %d", static_cast<int>(Pool.size()));

  // Without an operating system IsForeground answers true, so the watcher never pauses anything.
  OperatingSystem = g_Application ? g_Application->OperatingSystem.get() : nullptr;
  // Active must be true before the watcher starts, since the watcher compares it with the
  // foreground state.
  Active = true;
  StopWatching = false;
  Watcher = std::thread(&CSoundManager::WatchForeground, this);
}

bool CSoundManager::LoadSounds(const std::string& path) {
  if (!g_Application) return false;
  CXMLResource* list = g_Application->Resources.GetXML(path);
  if (!list) return false;
  {
    Guard guard(Lock);
    for (pugi::xml_node node : list->Document.document_element().children("sound")) {
      std::string name = node.attribute("name").as_string();
      // A duplicate name keeps the sound loaded first; later entries with it are ignored.
      if (Sounds.count(name) != 0) continue;
      auto sound = std::make_unique<CSound>(*this);
      sound->Load(node.attribute("path").as_string(), ParseFlag(node.attribute("looped").as_string()),
                  ParseFlag(node.attribute("streamed").as_string()), node.attribute("volume").as_float(1.0f));
      std::string group = node.attribute("group").as_string();
      sound->SetGroup(group);
      // A group volume set before loading is applied to the new sound here; unknown groups get
      // 1.0.
      sound->SetGroupVolume(GetGroupVolume(group));
      Sounds[name] = std::move(sound);
    }
    // Set even when the list has no sounds, which lets Update walk the (possibly empty) map.
    SoundsLoaded = true;
  }
  // The result reports whether the XML parsed, not whether any sound was added.
  bool parsed = list->Loaded;
  list->Release();
  return parsed;
}

CSound* CSoundManager::FindSound(const std::string& name) {
  Guard guard(Lock);
  auto found = Sounds.find(name);
  return found == Sounds.end() ? nullptr : found->second.get();
}

void CSoundManager::Play(const std::string& name) {
  Guard guard(Lock);
  // FindSound locks again; the recursive mutex lets the same thread take it twice.
  if (CSound* sound = FindSound(name)) sound->Play();
}

void CSoundManager::Stop(const std::string& name) {
  Guard guard(Lock);
  if (CSound* sound = FindSound(name)) sound->Stop();
}

bool CSoundManager::IsPlaying(const std::string& name) {
  Guard guard(Lock);
  CSound* sound = FindSound(name);
  return sound != nullptr && sound->IsSourceActive();
}

void CSoundManager::Update() {
  Guard guard(Lock);
  if (!SoundsLoaded) return;
  for (auto& entry : Sounds) entry.second->Update();
}

void CSoundManager::SetGroupVolume(float value, const std::string& group) {
  Guard guard(Lock);
  // Stored so that sounds loaded later pick the volume up in LoadSounds.
  GroupVolumes[group] = value;
  for (auto& entry : Sounds) {
    if (entry.second->GetGroup() == group) entry.second->SetGroupVolume(value);
  }
}

void CSoundManager::SetSoundVolume(float value) {
  SetGroupVolume(value, "sounds");
  SetGroupVolume(value, "ambience");
}

float CSoundManager::GetGroupVolume(const std::string& group) {
  Guard guard(Lock);
  auto found = GroupVolumes.find(group);
  return found == GroupVolumes.end() ? 1.0f : found->second;
}

void CSoundManager::PauseAll() {
  Guard guard(Lock);
  for (auto& entry : Sounds) entry.second->PauseIfPlaying();
  // A PauseAll made while the game is in the foreground is undone by the watcher's next ResumeAll.
  Active = false;
}

void CSoundManager::ResumeAll() {
  Guard guard(Lock);
  for (auto& entry : Sounds) entry.second->ResumeIfPaused();
  Active = true;
}

// Returns 0 when every source is taken; 0 never names a pooled source because Init drops it.
unsigned int CSoundManager::AcquireSource() {
  Guard guard(Lock);
  for (PoolEntry& entry : Pool) {
    if (entry.Free) {
      entry.Free = false;
      return entry.Source;
    }
  }
  return 0;
}

// An unknown source, or one already free, leaves the pool unchanged.
void CSoundManager::ReleaseSource(unsigned int source) {
  Guard guard(Lock);
  for (PoolEntry& entry : Pool) {
    if (entry.Source == source) entry.Free = true;
  }
}

int CSoundManager::GetSourceCount() {
  Guard guard(Lock);
  return static_cast<int>(Pool.size());
}

int CSoundManager::GetFreeSourceCount() {
  Guard guard(Lock);
  int free = 0;
  for (const PoolEntry& entry : Pool) free += entry.Free ? 1 : 0;
  return free;
}

size_t CSoundManager::GetHeldBytes() {
  Guard guard(Lock);
  size_t bytes = 0;
  for (const auto& entry : Sounds) bytes += entry.second->GetHeldBytes();
  return bytes;
}

bool CSoundManager::IsForeground() { return OperatingSystem == nullptr || OperatingSystem->IsForeground(); }

void CSoundManager::WatchForeground() {
  while (!StopWatching) {
    {
      // Shutdown wakes the watcher at once instead of letting it sleep out the interval.
      std::unique_lock<std::mutex> wait(WatchMutex);
      if (WatchWake.wait_for(wait, std::chrono::milliseconds(kWatchIntervalMs),
                             [this] { return StopWatching.load(); }))
        break;
    }
    // Asked outside the manager's lock; StopWatching is checked again because the call can take
    // time.
    bool foreground = IsForeground();
    if (StopWatching) break;
    if (Active && !foreground) PauseAll();
    else if (!Active && foreground) ResumeAll();
  }
}

void CSoundManager::StopWatcher() {
  {
    std::lock_guard<std::mutex> wait(WatchMutex);
    // Set under WatchMutex so the watcher cannot miss the notify between testing its predicate and
    // going to sleep.
    StopWatching = true;
  }
  WatchWake.notify_all();
  // The watcher takes the manager's lock in PauseAll and ResumeAll, so it is joined without it.
  if (Watcher.joinable()) Watcher.join();
}

// Also run by the destructor; a second call finds the watcher joined, the lists empty and both
// pointers null, so it does nothing more.
void CSoundManager::Shutdown() {
  StopWatcher();
  Guard guard(Lock);
  for (auto& entry : Sounds) {
    entry.second->Unload();
    // Unloaded sounds are kept in Retired rather than destroyed here.
    Retired.push_back(std::move(entry.second));
  }
  Sounds.clear();
  // Sources are deleted while their context still exists.
  for (PoolEntry& entry : Pool) alDeleteSources(1, &entry.Source);
  Pool.clear();
  if (Context != nullptr) {
    // The context is made non-current before it is destroyed.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(Context));
    Context = nullptr;
  }
  if (Device != nullptr) {
    alcCloseDevice(static_cast<ALCdevice*>(Device));
    Device = nullptr;
  }
  OperatingSystem = nullptr;
}

}  // namespace ZEP
