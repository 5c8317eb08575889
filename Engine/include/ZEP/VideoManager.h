#pragma once
// The clip player's manager: opens clips over data sources and keeps them decoding ahead on one
// worker thread of its own. Everything but the worker's decoding happens on the main thread.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ZEP/video/VideoClip.h"
#include "ZEP/video/VideoInterfaces.h"

namespace ZEP {

class CVideoManager {
 public:
  using LogFunction = std::function<void(const std::string&)>;
  // Pictures a clip keeps decoded ahead unless its creator asks for another number.
  static constexpr int kDefaultCacheSize = 8;

  // Starts the decoding worker.
  CVideoManager();
  // Shutdown, then every clip still open is destroyed.
  ~CVideoManager();
  CVideoManager(const CVideoManager&) = delete;
  CVideoManager& operator=(const CVideoManager&) = delete;

  // Where the manager's messages go (opened clips, files it cannot play).
  void SetLogFunction(LogFunction log) { Log = std::move(log); }
  // Makes the audio interface of every clip with sound opened from now on; not owned.
  void SetAudioInterfaceFactory(TheoraAudioInterfaceFactory* factory) { AudioFactory = factory; }
  TheoraAudioInterfaceFactory* GetAudioInterfaceFactory() const { return AudioFactory; }

  // Opens a clip over the source (taken over) with red, green, blue output. Null, with a log
  // message, when the source holds no playable clip.
  CVideoClip* CreateVideoClip(std::unique_ptr<TheoraDataSource> source, int cacheSize = kDefaultCacheSize);
  // Waits for the worker to leave the clip, then deletes it. Null or an unknown clip is ignored.
  void DestroyVideoClip(CVideoClip* clip);
  int GetClipCount();

  // Stops the worker and waits for it, then releases every clip's sound source, so that the sound
  // output can close after it. The clips stay valid (frozen) until they are destroyed. Works once.
  void Shutdown();
  bool IsRunning() const { return Worker.joinable(); }

  // Tells the worker that a clip has room or work again.
  void WakeWorker();

 private:
  void WorkerLoop();
  void Print(const std::string& message) const {
    if (Log) Log(message);
  }

  LogFunction Log;
  TheoraAudioInterfaceFactory* AudioFactory = nullptr;
  std::mutex Lock;
  std::condition_variable Wake;
  std::condition_variable WorkerIdle;
  bool Stopping = false;
  bool WakeRequested = false;
  std::vector<std::unique_ptr<CVideoClip>> Clips;
  // The clip the worker is decoding right now, outside the lock.
  CVideoClip* Busy = nullptr;
  std::thread Worker;
};

}  // namespace ZEP
