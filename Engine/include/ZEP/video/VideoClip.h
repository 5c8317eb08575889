#pragma once
// One open Theora clip: its decoder (driven by the manager's worker thread), a bounded queue of
// decoded pictures, its clock, and the decoded sound on its way to the clip's audio interface.
//
// Threads: the worker decodes under the decoding lock and hands pictures and sound over under the
// queue lock; everything else, the clock included, belongs to the main thread. The picture a
// caller got from GetNextFrame stays untouched by the worker until PopFrame.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ZEP/video/VideoFrame.h"
#include "ZEP/video/VideoInterfaces.h"

namespace ZEP {

class CVideoDecoder;
class CVideoManager;

class CVideoClip {
 public:
  // The clip over a data source it owns, keeping `cacheSize` pictures decoded ahead.
  CVideoClip(std::unique_ptr<TheoraDataSource> source, int cacheSize);
  ~CVideoClip();
  CVideoClip(const CVideoClip&) = delete;
  CVideoClip& operator=(const CVideoClip&) = delete;

  // Reads the headers and the duration, makes the picture buffers and, for a clip with sound and
  // a factory, its audio interface. False with the reason when the clip cannot be played.
  bool Open(TheoraAudioInterfaceFactory* audioFactory, std::string* error);

  // The picture region's size.
  int GetWidth() const { return Width; }
  int GetHeight() const { return Height; }
  float GetDuration() const { return Duration; }
  float GetFrameDuration() const { return FrameDuration; }
  int GetCacheSize() const { return static_cast<int>(Slots.size()); }

  // A looping clip starts again from its first picture when it reaches its end and is never done.
  void SetAutoRestart(bool value);
  bool GetAutoRestart() const { return AutoRestart.load(); }
  // The end of the file was decoded, every picture shown and the clock reached the end.
  bool IsDone();

  // The clip's clock: the plain frame clock, or the audio interface that took its place.
  TheoraTimer* GetTimer() { return Timer; }
  // Replaces the clock (null restores the plain one); the clip does not own what it is given.
  void SetTimer(TheoraTimer* timer) { Timer = timer != nullptr ? timer : &FrameClock; }
  // Advances the clock; a looping clip that reached its end goes back to its start.
  void Update(float dt);
  // Hands the sound decoded so far for the current run to the audio interface.
  void DecodedAudioCheck();

  // The newest picture that is due by the clock, or null; older due pictures are dropped.
  CVideoFrame* GetNextFrame();
  // Gives the picture from GetNextFrame back to the decoder and counts it as shown.
  void PopFrame();
  int GetNumDisplayedFrames() const { return DisplayedFrames; }
  int GetNumDroppedFrames() const { return DroppedFrames.load(); }
  // Pictures decoded and waiting.
  int GetNumReadyFrames();
  // Drops every waiting picture.
  void ClearFrameQueue();
  // Blocks until `fraction` of the cache holds pictures, the file has ended, or `maxSeconds`
  // have passed.
  void WaitForCache(float fraction, float maxSeconds);
  // Starts again from the first picture (the only position a clip seeks to): the decoder
  // reopens, the queue and the waiting sound are dropped and the clock reads 0.
  void SeekToStart();
  // Forgets that the end of the file was reached, so that decoding goes on.
  void ClearEndOfFile();
  bool IsEndOfFile() const { return EndOfFile.load(); }

  TheoraAudioInterface* GetAudioInterface() const { return Audio.get(); }
  const std::string& GetName() const { return Name; }

 private:
  friend class CVideoManager;

  // Worker side: whether a picture can be decoded now, and decoding it. A picture already late by
  // more than two frame times is counted as dropped without being converted.
  bool NeedsDecoding();
  void DecodeOne();
  // Under the queue lock: the waiting pictures from the front, ring-wise.
  CVideoFrame* QueuedAt(size_t index) const { return Queue[(QueueHead + index) % Queue.size()]; }
  void DropFrontLocked();
  // Releases the audio interface (its sound source) once the sound output is about to close;
  // the frame clock goes on from the sound clock's reading.
  void ReleaseAudio();
  // Moves the decoder's samples to the waiting sound as part of the run, when there is an audio
  // interface to take them. Under the queue lock.
  void HandOverSamplesLocked(int run);
  void WakeWorker();
  // The end of the file was reached and no further run follows.
  bool IsFinalEnd() const;

  CVideoManager* Manager = nullptr;
  std::unique_ptr<TheoraDataSource> Source;
  std::unique_ptr<CVideoDecoder> Decoder;
  std::string Name;
  int Width = 0;
  int Height = 0;
  float Duration = 0.0f;
  float FrameDuration = 1.0f / 30.0f;
  int CacheSize;

  std::unique_ptr<TheoraAudioInterface> Audio;
  TheoraTimer FrameClock;
  TheoraTimer* Timer = &FrameClock;
  int DisplayedFrames = 0;

  // Guards the decoder and the data source.
  std::mutex DecodeLock;
  // Guards the pictures, the waiting sound and the end time.
  std::mutex QueueLock;
  std::condition_variable QueueChanged;
  std::vector<std::unique_ptr<CVideoFrame>> Slots;
  std::vector<CVideoFrame*> Free;
  std::vector<CVideoFrame*> Queue;  // a ring of Slots.size() entries
  size_t QueueHead = 0;
  size_t QueueCount = 0;
  // Sound by run: the samples, and where each run's stretch of them ends.
  std::vector<float> PendingSamples;
  std::vector<std::pair<int, size_t>> PendingRuns;
  std::vector<float> HandedSamples;
  // How far the decoder got in the run, in seconds: the end of its last picture, or of the
  // pictures it skipped after a lost page.
  float DecodedEnd = 0.0f;

  std::atomic<bool> AutoRestart{false};
  std::atomic<bool> EndOfFile{false};
  std::atomic<bool> Shut{false};
  // Nothing more can be decoded until the clip seeks to its start.
  std::atomic<bool> Broken{false};
  int PicturesThisRun = 0;
  std::atomic<int> DroppedFrames{0};
  // The run the clock is in, and the run the decoder is in (ahead after a restart).
  std::atomic<int> PlayIteration{0};
  int DecodeIteration = 0;
  // The clock's reading, published for the worker's lateness test.
  std::atomic<float> PublishedTime{0.0f};
};

}  // namespace ZEP
