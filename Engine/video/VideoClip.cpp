/*
 * Plays a video file by splitting work between a decoding worker and the caller's frame loop. Open
 * builds a decoder, a fixed pool of CacheSize picture slots and an optional audio interface. The
 * worker calls NeedsDecoding and DecodeOne, which take a Free slot, decode a picture into it and
 * append it to the ring Queue; GetNextFrame and PopFrame pick the frame due at the Timer's time
 * and return slots to Free. QueueLock guards the ring, Free, pending sound and DecodedEnd, and
 * DecodeLock keeps DecodeOne and SeekToStart apart. Each frame and each stretch of sound carries
 * the play run it was decoded for, so a looping clip can decode its next run while the current one
 * still plays.
 */
#include "ZEP/video/VideoClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "ZEP/VideoManager.h"
#include "video/VideoDecoder.h"

namespace ZEP {

// A cache size of 0 or 1 is raised to 2.
CVideoClip::CVideoClip(std::unique_ptr<TheoraDataSource> source, int cacheSize)
    : Source(std::move(source)), CacheSize(std::max(2, cacheSize)) {}

CVideoClip::~CVideoClip() {
  // The audio interface may be the clock; it goes before anything it could reach.
  Timer = &FrameClock;
  Audio.reset();
}

// Fails with a reason in *error when there is no source or the decoder cannot open. On success the
// slot pool is rebuilt at the picture size, and every slot starts free.
bool CVideoClip::Open(TheoraAudioInterfaceFactory* audioFactory, std::string* error) {
  if (!Source) {
    if (error) *error = "no data";
    return false;
  }
  Name = Source->Repr();
  Decoder = std::make_unique<CVideoDecoder>(*Source);
  Source->Seek(0);
  if (!Decoder->Open(error)) return false;
  Width = Decoder->GetWidth();
  Height = Decoder->GetHeight();
  FrameDuration = Decoder->GetFrameDuration();
  Duration = Decoder->ScanDuration();
  Slots.clear();
  Free.clear();
  for (int i = 0; i < CacheSize; ++i) {
    Slots.push_back(std::make_unique<CVideoFrame>(Width, Height));
    Free.push_back(Slots.back().get());
  }
  // Queue is a ring of CacheSize entries, read through QueueHead and QueueCount.
  Queue.assign(Slots.size(), nullptr);
  if (Decoder->HasAudio() && audioFactory != nullptr)
    Audio.reset(audioFactory->CreateInstance(this, Decoder->GetAudioChannels(), Decoder->GetAudioRate()));
  return true;
}

void CVideoClip::SetAutoRestart(bool value) {
  AutoRestart.store(value);
  // A clip already at its end starts its next run.
  WakeWorker();
}

// The end is final once the file has ended and will not loop, either because AutoRestart is off or
// because decoding broke.
bool CVideoClip::IsFinalEnd() const {
  return EndOfFile.load() && (!AutoRestart.load() || Broken.load());
}

void CVideoClip::WakeWorker() {
  if (Manager != nullptr) Manager->WakeWorker();
}

// Done only when no more pictures will come and none is waiting. For a normal end, the clock must
// also reach the end: if decoding reached 10.0 s and Duration is 9.96 s, the clip ends at 9.96 s.
bool CVideoClip::IsDone() {
  const bool broken = Broken.load();
  if ((AutoRestart.load() && !broken) || !EndOfFile.load()) return false;
  float end;
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    if (QueueCount > 0) return false;
    end = DecodedEnd;
  }
  // A clip that cannot decode any further ends once its last picture has gone.
  if (broken) return true;
  // The file's own length, or where its pictures really ended when it was cut short.
  if (Duration > 0.0f) end = std::min(end, Duration);
  // The 1e-4 s allowance absorbs float rounding in the clock.
  return Timer->GetTime() + 1e-4f >= end;
}

// When a looping clip's clock passes Duration, the clock goes back to 0 and PlayIteration moves
// on. This makes frames and sound of the old run stale and lets those of the next run, decoded
// ahead, come due.
void CVideoClip::Update(float dt) {
  Timer->Update(dt);
  if (AutoRestart.load() && Duration > 0.0f && Timer->GetTime() >= Duration) {
    Timer->Seek(0.0f);
    PlayIteration.fetch_add(1);
    WakeWorker();
  }
  // PublishedTime lets the worker read the clock time without touching Timer.
  PublishedTime.store(Timer->GetTime());
}

// The caller holds QueueLock. PendingRuns holds pairs of a run and the end offset of that run's
// samples, and consecutive samples of one run extend the last pair. Example: 1000 pending samples
// of run 3 plus 500 more give (3, 1500); 200 of run 4 then add (4, 1700). Without audio the
// samples are discarded.
void CVideoClip::HandOverSamplesLocked(int run) {
  std::vector<float>& samples = Decoder->GetDecodedSamples();
  if (samples.empty()) return;
  if (Audio) {
    PendingSamples.insert(PendingSamples.end(), samples.begin(), samples.end());
    if (!PendingRuns.empty() && PendingRuns.back().first == run) {
      PendingRuns.back().second = PendingSamples.size();
    } else {
      PendingRuns.emplace_back(run, PendingSamples.size());
    }
  }
  samples.clear();
}

// Hands the current run's sound to the audio interface, drops older runs and keeps later ones.
// With the pairs above and play run 3, samples 0 to 1500 go out and (4, 1700) becomes (4, 200).
void CVideoClip::DecodedAudioCheck() {
  if (!Audio) return;
  HandedSamples.clear();
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    const int play = PlayIteration.load();
    size_t begin = 0;
    size_t runs = 0;
    for (; runs < PendingRuns.size(); ++runs) {
      const auto& [run, end] = PendingRuns[runs];
      // A later run's sound waits for the clock to get there.
      if (run > play) break;
      if (run == play) HandedSamples.insert(HandedSamples.end(), PendingSamples.begin() + begin, PendingSamples.begin() + end);
      begin = end;
    }
    PendingSamples.erase(PendingSamples.begin(), PendingSamples.begin() + begin);
    PendingRuns.erase(PendingRuns.begin(), PendingRuns.begin() + runs);
    for (auto& entry : PendingRuns) entry.second -= begin;
  }
  // InsertData runs outside the lock, on the member HandedSamples.
  if (!HandedSamples.empty()) Audio->InsertData(HandedSamples.data(), static_cast<int>(HandedSamples.size()));
}

// The caller holds QueueLock and needs QueueCount above 0.
void CVideoClip::DropFrontLocked() {
  Free.push_back(Queue[QueueHead]);
  QueueHead = (QueueHead + 1) % Queue.size();
  --QueueCount;
}

// Returns the frame to show now without removing it. Frames of an earlier run, and due frames
// whose successor is also due, are dropped. With frames at 1.0, 1.04 and 1.08 s and the clock at
// 1.05 s, the 1.0 frame goes and 1.04 is returned. Returns null when the front frame is not due
// yet.
CVideoFrame* CVideoClip::GetNextFrame() {
  const float time = Timer->GetTime();
  const int play = PlayIteration.load();
  bool dropped = false;
  CVideoFrame* result = nullptr;
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    while (QueueCount > 0) {
      CVideoFrame* front = QueuedAt(0);
      const bool stale = front->Iteration < play;
      const bool due = front->Iteration == play && front->Time <= time;
      if (!stale && !due) break;
      if (!stale && QueueCount > 1) {
        const CVideoFrame* next = QueuedAt(1);
        if (!(next->Iteration == play && next->Time <= time)) {
          result = front;
          break;
        }
      } else if (!stale) {
        result = front;
        break;
      }
      DropFrontLocked();
      DroppedFrames.fetch_add(1);
      dropped = true;
    }
  }
  // Freed slots let the worker decode again.
  if (dropped) WakeWorker();
  return result;
}

// With an empty queue, nothing is removed or counted.
void CVideoClip::PopFrame() {
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    if (QueueCount == 0) return;
    DropFrontLocked();
  }
  ++DisplayedFrames;
  WakeWorker();
}

int CVideoClip::GetNumReadyFrames() {
  std::lock_guard<std::mutex> hold(QueueLock);
  return static_cast<int>(QueueCount);
}

void CVideoClip::ClearFrameQueue() {
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    while (QueueCount > 0) DropFrontLocked();
  }
  WakeWorker();
}

// Waits at most maxSeconds for enough frames, a final end or shutdown. With 8 slots, a fraction of
// 0.5 waits for 4 frames, and a fraction of 0 still waits for 1.
void CVideoClip::WaitForCache(float fraction, float maxSeconds) {
  if (Slots.empty()) return;
  const size_t target =
      std::clamp<size_t>(static_cast<size_t>(std::ceil(fraction * static_cast<float>(Slots.size()))), 1, Slots.size());
  WakeWorker();
  std::unique_lock<std::mutex> hold(QueueLock);
  QueueChanged.wait_for(hold, std::chrono::duration<float>(maxSeconds),
                        [&] { return QueueCount >= target || IsFinalEnd() || Shut.load(); });
}

// Runs under DecodeLock, so the worker is not inside DecodeOne. Queued frames and pending sound
// are thrown away, and decoder and clock both move to a new run; a failed reopen marks the clip as
// broken and ended.
void CVideoClip::SeekToStart() {
  if (!Decoder) return;
  {
    std::lock_guard<std::mutex> decoding(DecodeLock);
    Decoder->Close();
    Source->Seek(0);
    const bool reopened = Decoder->Open(nullptr);
    // QueueLock is taken inside DecodeLock, in the same order as in DecodeOne, which keeps the two
    // from deadlocking.
    std::lock_guard<std::mutex> hold(QueueLock);
    while (QueueCount > 0) DropFrontLocked();
    PendingSamples.clear();
    PendingRuns.clear();
    DecodedEnd = 0.0f;
    EndOfFile.store(!reopened);
    Broken.store(!reopened);
    PicturesThisRun = 0;
    const int run = PlayIteration.load() + 1;
    PlayIteration.store(run);
    DecodeIteration = run;
  }
  Timer->Seek(0.0f);
  PublishedTime.store(0.0f);
  WakeWorker();
}

void CVideoClip::ClearEndOfFile() {
  EndOfFile.store(false);
  WakeWorker();
}

// The worker's test: there is work only while a slot is free and the clip is not shut, broken, or
// ended without looping.
bool CVideoClip::NeedsDecoding() {
  if (Shut.load() || !Decoder) return false;
  if (Broken.load() || (EndOfFile.load() && !AutoRestart.load())) return false;
  std::lock_guard<std::mutex> hold(QueueLock);
  return !Free.empty();
}

void CVideoClip::DecodeOne() {
  std::lock_guard<std::mutex> decoding(DecodeLock);
  // A decoder that failed to reopen ends the clip as broken.
  if (!Decoder->IsOpen()) {
    EndOfFile.store(true);
    Broken.store(true);
    return;
  }
  CVideoFrame* slot = nullptr;
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    if (Free.empty()) return;
    slot = Free.back();
    Free.pop_back();
  }
  int64_t number = 0;
  if (!Decoder->DecodeNextPicture(&number)) {
    {
      std::lock_guard<std::mutex> hold(QueueLock);
      HandOverSamplesLocked(DecodeIteration);
      Free.push_back(slot);
      // Pictures skipped after a lost page still count: the last good one stays until the end.
      DecodedEnd = Decoder->GetTimeReached();
    }
    if (AutoRestart.load()) {
      // A looping clip decodes its next run at once; the clock joins it at the end of this one.
      // A run without a single picture would restart for ever: such a clip ends instead.
      Decoder->Close();
      Source->Seek(0);
      if (PicturesThisRun > 0 && Decoder->Open(nullptr)) {
        // The decode run moves on by one but never falls behind the play run: decode run 3 with
        // play run 5 gives 5.
        DecodeIteration = std::max(DecodeIteration + 1, PlayIteration.load());
        PicturesThisRun = 0;
        EndOfFile.store(false);
      } else {
        Broken.store(true);
        EndOfFile.store(true);
      }
    } else {
      EndOfFile.store(true);
    }
    {
      // Taken so that a waiter between its test and its sleep does not miss the news.
      std::lock_guard<std::mutex> hold(QueueLock);
    }
    QueueChanged.notify_all();
    return;
  }
  ++PicturesThisRun;
  // Frame 90 at 1/30 s lies at 3.0 s.
  const float time = static_cast<float>(static_cast<double>(number) * FrameDuration);
  // A frame of the current run more than two frame durations behind the clock is not converted,
  // and its slot goes straight back to Free as a dropped frame. Frames of any other run are never
  // late.
  const bool late = DecodeIteration == PlayIteration.load() && time + 2.0f * FrameDuration < PublishedTime.load();
  if (!late) Decoder->ConvertPicture(slot->GetBuffer());
  slot->FrameNumber = number;
  slot->Time = time;
  slot->Iteration = DecodeIteration;
  {
    std::lock_guard<std::mutex> hold(QueueLock);
    HandOverSamplesLocked(DecodeIteration);
    DecodedEnd = Decoder->GetTimeReached();
    if (late) {
      Free.push_back(slot);
      DroppedFrames.fetch_add(1);
    } else {
      // Appends at the ring's tail: head 6, count 3 and size 8 give index 1.
      Queue[(QueueHead + QueueCount) % Queue.size()] = slot;
      ++QueueCount;
    }
  }
  QueueChanged.notify_all();
}

// The frame clock takes over at the audio clock's time and pause state before the interface is
// destroyed, so Timer never points at a freed object. Pending sound is discarded.
void CVideoClip::ReleaseAudio() {
  if (!Audio) return;
  const float time = Timer->GetTime();
  const bool paused = Timer->IsPaused();
  Timer = &FrameClock;
  FrameClock.Seek(time);
  if (paused) FrameClock.Pause(); else FrameClock.Play();
  Audio.reset();
  std::lock_guard<std::mutex> hold(QueueLock);
  PendingSamples.clear();
  PendingRuns.clear();
}

}  // namespace ZEP
