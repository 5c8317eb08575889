#pragma once
// A video clip's sound through one source of the sound manager's pool, and the clip's clock read
// from what that source has played. Used on the main thread only: the clip hands it the decoded
// samples from its update.
#include <cstdint>
#include <deque>
#include <vector>

#include "ZEP/video/VideoInterfaces.h"

namespace ZEP {

class CSoundManager;

class OpenAL_AudioInterface : public TheoraAudioInterface, public TheoraTimer {
 public:
  // Takes a source from the pool and becomes the clip's clock. Without a free source the sound is
  // dropped and the clock counts the frame time instead.
  OpenAL_AudioInterface(CSoundManager& sounds, CVideoClip* clip, int channels, int rate);
  // Stops the source, takes every buffer off it and deletes them, then gives the source back.
  ~OpenAL_AudioInterface() override;

  // Samples clamped to [-1, 1] as 16-bit; every tenth of a second of whole frames is queued as
  // one buffer, and the source is started when it is not playing.
  void InsertData(const float* samples, int count) override;

  // Time = frames of finished buffers / rate + the position inside the queued ones, never past
  // the clip's duration. Once the source has played everything it was given (or has no source),
  // the clock goes on with the frame time, so that a clip whose sound is shorter still ends.
  void Update(float dt) override;
  void Pause() override;
  void Play() override;
  // Drops everything queued; both frame counters become t seconds' worth.
  void Seek(float time) override;

  unsigned int GetSource() const { return Source; }
  int64_t GetProcessedFrames() const { return ProcessedFrames; }
  int64_t GetPlayedFrames() const { return PlayedFrames; }
  int GetQueuedBufferCount() const { return static_cast<int>(Queued.size()); }
  // Samples in one queued buffer: a tenth of the rate in frames, times the channels.
  int GetBufferSamples() const { return FlushSamples; }

 private:
  struct QueuedBuffer {
    unsigned int Buffer = 0;
    int Frames = 0;
  };

  void ClearQueue();
  void FlushBuffer();

  CSoundManager& Sounds;
  unsigned int Source = 0;
  std::vector<int16_t> Pending;
  int FlushSamples = 0;
  std::deque<QueuedBuffer> Queued;
  int64_t ProcessedFrames = 0;
  int64_t PlayedFrames = 0;
  float TimeOffset = 0.0f;
};

// Makes an OpenAL_AudioInterface on the given sound manager for every clip with sound.
class OpenAL_AudioInterfaceFactory : public TheoraAudioInterfaceFactory {
 public:
  explicit OpenAL_AudioInterfaceFactory(CSoundManager& sounds) : Sounds(sounds) {}
  TheoraAudioInterface* CreateInstance(CVideoClip* clip, int channels, int rate) override;

 private:
  CSoundManager& Sounds;
};

}  // namespace ZEP
