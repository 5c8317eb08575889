#pragma once
// What the clip player asks of the code around it: where a clip's bytes come from, the clock a
// clip follows, and where a clip's decoded sound goes.
#include <cstdint>
#include <string>

namespace ZEP {

class CVideoClip;

// The bytes of one clip file. Used only by the clip player, under the clip's decoding lock.
class TheoraDataSource {
 public:
  virtual ~TheoraDataSource() = default;
  // Copies up to `count` bytes from the position and advances it; the count copied, 0 at the end.
  virtual int Read(void* destination, int count) = 0;
  // A name for messages.
  virtual std::string Repr() = 0;
  virtual void Seek(uint64_t position) = 0;
  virtual uint64_t GetSize() = 0;
  virtual uint64_t Tell() = 0;
};

// A clip's clock in seconds. The plain one counts the frame time it is given; a clip with sound
// follows the sound's clock instead (TheoraAudioInterface). Used on the main thread only.
class TheoraTimer {
 public:
  virtual ~TheoraTimer() = default;
  // Advances the clock by dt seconds unless it is paused.
  virtual void Update(float dt) {
    if (!Paused) Time += dt * Speed;
  }
  virtual void Pause() { Paused = true; }
  virtual void Play() { Paused = false; }
  virtual bool IsPaused() const { return Paused; }
  virtual void Seek(float time) { Time = time; }
  virtual float GetTime() const { return Time; }
  float GetSpeed() const { return Speed; }

 protected:
  float Time = 0.0f;
  bool Paused = false;
  float Speed = 1.0f;
};

// Receives a clip's decoded sound as interleaved floats, on the main thread, from
// CVideoClip::DecodedAudioCheck. An implementation may make itself the clip's timer.
class TheoraAudioInterface {
 public:
  TheoraAudioInterface(CVideoClip* clip, int channels, int rate) : Clip(clip), Channels(channels), Rate(rate) {}
  virtual ~TheoraAudioInterface() = default;
  virtual void InsertData(const float* samples, int count) = 0;

  CVideoClip* GetClip() const { return Clip; }
  int GetChannels() const { return Channels; }
  int GetRate() const { return Rate; }

 protected:
  CVideoClip* Clip;
  int Channels;
  int Rate;
};

// Makes the audio interface of a clip that has sound when the clip is opened; the clip owns and
// deletes it.
class TheoraAudioInterfaceFactory {
 public:
  virtual ~TheoraAudioInterfaceFactory() = default;
  virtual TheoraAudioInterface* CreateInstance(CVideoClip* clip, int channels, int rate) = 0;
};

}  // namespace ZEP
