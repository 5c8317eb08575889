#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace ZEP {

class CSoundManager;
class COGGResource;
class CSoundDecoder;

// One named sound of the sound list: an Ogg Vorbis file held in memory. A short sound is decoded
// whole into one OpenAL buffer at load time, at its own channel count; a streamed one (music) is
// decoded into ten rotating buffers while it plays. A sound holds a source of the manager's pool
// only while it plays or is paused. Every operation takes the manager's lock, so any thread may call it.
class CSound {
 public:
  // Bytes decoded into each of the streaming buffers per refill.
  static constexpr size_t kStreamBufferBytes = 128000;
  static constexpr int kStreamBufferCount = 10;

  explicit CSound(CSoundManager& manager);
  virtual ~CSound();
  CSound(const CSound&) = delete;
  CSound& operator=(const CSound&) = delete;

  // Keeps the flags and the volume; only a path ending in exactly ".ogg" is read (anything else
  // fails silently). False when the file is missing, empty, not Ogg Vorbis or has more than two
  // channels; the sound then never plays.
  bool Load(const std::string& path, bool looped, bool streamed, float volume);
  // Starts the sound from its beginning; a streamed sound that is already playing only takes the
  // current gain. Without a free source the sound stays silent.
  void Play();
  // Stops the sound and gives its source back to the pool.
  void Stop();
  // Once a frame: refills the finished buffers of a stream; frees the source of a sound that has
  // stopped playing. A paused sound keeps its source.
  void Update();

  // Stops the sound, frees its OpenAL buffer and gives its file back to the resource cache; the
  // sound never plays again. Used before the device closes.
  void Unload();
  // Sets the group volume and, while the sound holds a source, the source's gain.
  void SetGroupVolume(float value);
  // Pauses a playing source and marks the sound (true when it did); resumes a marked one.
  bool PauseIfPlaying();
  void ResumeIfPaused();
  // True while the sound's source is playing or paused.
  bool IsSourceActive() const;

  // Bytes of decoded samples the sound holds: its OpenAL buffers and its decoding block.
  size_t GetHeldBytes() const;

  bool IsLoaded() const { return Loaded; }
  bool IsStreamed() const { return Streamed; }
  bool IsLooped() const { return Looped; }
  bool IsPlaying() const { return Playing; }
  bool IsPausedMark() const { return PausedMark; }
  // The OpenAL source id while the sound holds one, else 0.
  unsigned int GetSource() const { return Source; }
  float GetVolume() const { return Volume; }
  float GetGroupVolume() const { return GroupVolume; }
  float GetGain() const { return Volume * GroupVolume; }
  int GetChannels() const { return Channels; }
  int GetRate() const { return Rate; }
  const std::string& GetGroup() const { return Group; }
  void SetGroup(const std::string& group) { Group = group; }

 private:
  bool LoadOGG(const std::string& path, bool streamed);
  // Decodes up to `bytes` bytes and gives what was decoded to the buffer. `filled` receives the
  // number of bytes given. True when the last decode still returned data (false at the end of
  // the stream or after a decoding error).
  bool FillBuffer(unsigned int buffer, size_t bytes, size_t* filled);
  // Refills one streaming buffer from where the stream stands; a looped stream that reaches its
  // end starts again from its beginning. True when the buffer received data and may be queued.
  bool RefillStreamBuffer(unsigned int buffer);
  void ApplyGain();
  int SourceState() const;

  CSoundManager& Manager;
  bool Looped = false;
  bool Streamed = false;
  bool Loaded = false;
  bool Playing = false;
  bool PausedMark = false;
  // A stream has decoded its last sample (or failed); it ends once its source runs dry.
  bool StreamEnded = false;
  // The last decode failed on damaged data (not merely reached the end).
  bool DecodeFailed = false;
  unsigned int Source = 0;
  unsigned int Buffer = 0;
  unsigned int StreamBuffers[kStreamBufferCount] = {};
  bool HasStreamBuffers = false;
  int Format = 0;
  int Channels = 0;
  int Rate = 0;
  float Volume = 1.0f;
  float GroupVolume = 1.0f;
  std::string Group;
  std::string Path;
  COGGResource* Resource = nullptr;
  std::unique_ptr<CSoundDecoder> Decoder;
  // Decoded samples on their way into a buffer; kept so that refills do not allocate.
  std::vector<char> Scratch;
};

}  // namespace ZEP
