/*
 * Runs one worker thread that decodes for all registered clips, one DecodeOne call at a time,
 * picking the clip with the fewest ready frames among those that need decoding and sleeping on
 * Wake when none does. Lock guards the clip list, Stopping, WakeRequested and Busy. Busy names the
 * clip being decoded outside the lock, so DestroyVideoClip can wait until the worker has left it.
 * Shutdown marks each clip shut, joins the worker, then releases audio and wakes picture waiters.
 */
#include "ZEP/VideoManager.h"

#include <algorithm>

namespace ZEP {

CVideoManager::CVideoManager() { Worker = std::thread([this] { WorkerLoop(); }); }

CVideoManager::~CVideoManager() {
  Shutdown();
  Clips.clear();
}

CVideoClip* CVideoManager::CreateVideoClip(std::unique_ptr<TheoraDataSource> source, int cacheSize) {
  if (!source) return nullptr;
  auto clip = std::make_unique<CVideoClip>(std::move(source), cacheSize);
  std::string error;
  // A manager that is not running opens the clip without an audio factory.
  if (!clip->Open(IsRunning() ? AudioFactory : nullptr, &error)) {
    Print("Cannot open the clip " + clip->GetName() + ": " + error);
    return nullptr;
  }
  Print("Opened the clip " + clip->GetName());
  CVideoClip* result = clip.get();
  result->Manager = this;
  {
    std::lock_guard<std::mutex> hold(Lock);
    // A manager that is shut down keeps the clip still, at no decoded picture.
    if (Stopping) result->Shut.store(true);
    Clips.push_back(std::move(clip));
    WakeRequested = true;
  }
  Wake.notify_one();
  return result;
}

void CVideoManager::DestroyVideoClip(CVideoClip* clip) {
  if (clip == nullptr) return;
  std::unique_ptr<CVideoClip> doomed;
  {
    std::unique_lock<std::mutex> hold(Lock);
    auto found = std::find_if(Clips.begin(), Clips.end(), [&](const auto& entry) { return entry.get() == clip; });
    if (found == Clips.end()) return;
    // Waits, with the lock released, until the worker is not inside this clip's DecodeOne.
    WorkerIdle.wait(hold, [&] { return Busy != clip; });
    doomed = std::move(*found);
    Clips.erase(found);
  }
  // The clip is destroyed after the lock is dropped, so the worker is not held up meanwhile.
  doomed.reset();
}

int CVideoManager::GetClipCount() {
  std::lock_guard<std::mutex> hold(Lock);
  return static_cast<int>(Clips.size());
}

void CVideoManager::WakeWorker() {
  {
    std::lock_guard<std::mutex> hold(Lock);
    WakeRequested = true;
  }
  Wake.notify_one();
}

void CVideoManager::WorkerLoop() {
  std::unique_lock<std::mutex> hold(Lock);
  while (!Stopping) {
    // The clip with the fewest pictures waiting goes first, so every clip keeps some in hand.
    CVideoClip* next = nullptr;
    int fewest = 0;
    for (const auto& clip : Clips) {
      if (!clip->NeedsDecoding()) continue;
      const int ready = clip->GetNumReadyFrames();
      if (next == nullptr || ready < fewest) {
        next = clip.get();
        fewest = ready;
      }
    }
    if (next == nullptr) {
      Wake.wait(hold, [&] { return Stopping || WakeRequested; });
      // A request made while a clip was decoding is still set, so the wait returns at once and the
      // list is scanned again.
      WakeRequested = false;
      continue;
    }
    Busy = next;
    hold.unlock();
    next->DecodeOne();
    hold.lock();
    Busy = nullptr;
    WorkerIdle.notify_all();
  }
}

void CVideoManager::Shutdown() {
  {
    std::lock_guard<std::mutex> hold(Lock);
    // A second call, after the worker has been joined, does nothing.
    if (Stopping && !Worker.joinable()) return;
    Stopping = true;
    for (auto& clip : Clips) clip->Shut.store(true);
  }
  Wake.notify_all();
  if (Worker.joinable()) Worker.join();
  for (auto& clip : Clips) {
    clip->ReleaseAudio();
    // Whoever waits for pictures stops waiting.
    clip->QueueChanged.notify_all();
  }
}

}  // namespace ZEP
