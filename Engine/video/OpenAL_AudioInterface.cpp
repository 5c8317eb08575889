/*
 * Feeds a video clip's decoded sound to an OpenAL source and serves as the clip's clock.
 * InsertData turns float samples into 16-bit ones in Pending, and every FlushSamples samples
 * FlushBuffer queues them as one buffer on the source. Update takes back finished buffers, adds
 * their frames to PlayedFrames and derives Time from that plus the offset inside the current
 * buffer. Without a source the sound is dropped and Time comes from TheoraTimer::Update. Seek
 * empties the source queue and Pending and restarts the frame counts at the given time.
 */
#include "ZEP/video/OpenAL_AudioInterface.h"

#include <AL/al.h>

#include <algorithm>

#include "ZEP/SoundManager.h"
#include "ZEP/video/VideoClip.h"

namespace ZEP {

// Channels are held to 1 or 2 and the rate to at least 1, so later divisions by either never see
// zero. A flush is a tenth of a second: 44100 Hz stereo gives 4410 frames, 8820 samples.
OpenAL_AudioInterface::OpenAL_AudioInterface(CSoundManager& sounds, CVideoClip* clip, int channels, int rate)
    : TheoraAudioInterface(clip, std::clamp(channels, 1, 2), std::max(rate, 1)), Sounds(sounds) {
  // Whole frames only: an odd stereo sample count is refused by OpenAL.
  FlushSamples = std::max(1, Rate / 10) * Channels;
  Pending.reserve(static_cast<size_t>(FlushSamples));
  Source = Sounds.AcquireSource();
  if (Source != 0) {
    alSourcef(Source, AL_PITCH, 1.0f);
    alSourcef(Source, AL_GAIN, 1.0f);
    alSourcei(Source, AL_LOOPING, AL_FALSE);
  }
  if (Clip != nullptr) Clip->SetTimer(this);
}

OpenAL_AudioInterface::~OpenAL_AudioInterface() {
  if (Clip != nullptr && Clip->GetTimer() == this) Clip->SetTimer(nullptr);
  if (Source == 0) return;
  ClearQueue();
  Sounds.ReleaseSource(Source);
}

void OpenAL_AudioInterface::ClearQueue() {
  if (Source == 0) return;
  // A stopped source has finished every buffer, so each can be taken off and deleted.
  alSourceStop(Source);
  for (const QueuedBuffer& entry : Queued) {
    ALuint buffer = entry.Buffer;
    alSourceUnqueueBuffers(Source, 1, &buffer);
    alDeleteBuffers(1, &buffer);
  }
  alSourcei(Source, AL_BUFFER, 0);
  Queued.clear();
}

void OpenAL_AudioInterface::FlushBuffer() {
  ALuint buffer = 0;
  // Clears any earlier error so that the check below sees only the error from alGenBuffers.
  alGetError();
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR || buffer == 0) {
    Pending.clear();
    return;
  }
  const ALenum format = Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  alBufferData(buffer, format, Pending.data(), static_cast<ALsizei>(Pending.size() * sizeof(int16_t)), Rate);
  alSourceQueueBuffers(Source, 1, &buffer);
  const int frames = static_cast<int>(Pending.size()) / Channels;
  Queued.push_back(QueuedBuffer{buffer, frames});
  ProcessedFrames += frames;
  Pending.clear();
  ALint state = AL_STOPPED;
  alGetSourcei(Source, AL_SOURCE_STATE, &state);
  // Starts playback on the first buffer, or again after the source ran dry and stopped, unless the
  // clip is paused.
  if (state != AL_PLAYING && !Paused) alSourcePlay(Source);
}

void OpenAL_AudioInterface::InsertData(const float* samples, int count) {
  // Without a source the sound is dropped; the clock runs on the frame time.
  if (Source == 0) return;
  for (int i = 0; i < count; ++i) {
    const float value = std::clamp(samples[i], -1.0f, 1.0f);
    Pending.push_back(static_cast<int16_t>(value * 32767.0f));
    if (static_cast<int>(Pending.size()) == FlushSamples) FlushBuffer();
  }
}

void OpenAL_AudioInterface::Update(float dt) {
  const float duration = Clip != nullptr ? Clip->GetDuration() : 0.0f;
  if (Source == 0) {
    TheoraTimer::Update(dt);
  } else {
    ALint processed = 0;
    alGetSourcei(Source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && !Queued.empty(); ++i) {
      ALuint buffer = Queued.front().Buffer;
      PlayedFrames += Queued.front().Frames;
      Queued.pop_front();
      alSourceUnqueueBuffers(Source, 1, &buffer);
      alDeleteBuffers(1, &buffer);
    }
    // Once buffers have come off, the offset is relative to the new head buffer, so it is read
    // afresh; in between, dt advances it.
    if (processed > 0) alGetSourcef(Source, AL_SEC_OFFSET, &TimeOffset);
    ALint state = AL_STOPPED;
    alGetSourcei(Source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
      TimeOffset += dt;
    } else if (state != AL_PAUSED && Queued.empty() && !Paused) {
      // Nothing left to play: the sound ended before the pictures (or has not come yet).
      TimeOffset += dt;
    }
    // At 44100 Hz, 88200 played frames give 2.0 s plus the offset.
    Time = static_cast<float>(static_cast<double>(PlayedFrames) / Rate) + TimeOffset;
  }
  if (duration > 0.0f) Time = std::min(Time, duration);
}

void OpenAL_AudioInterface::Pause() {
  if (Source != 0) alSourcePause(Source);
  Paused = true;
}

void OpenAL_AudioInterface::Play() {
  if (Source != 0 && !Queued.empty()) alSourcePlay(Source);
  Paused = false;
}

void OpenAL_AudioInterface::Seek(float time) {
  ClearQueue();
  Pending.clear();
  TimeOffset = 0.0f;
  Time = time;
  // Both counts restart at the sought time: 2.5 s at 48000 Hz gives 120000 frames.
  ProcessedFrames = PlayedFrames = static_cast<int64_t>(static_cast<double>(Rate) * time);
}

TheoraAudioInterface* OpenAL_AudioInterfaceFactory::CreateInstance(CVideoClip* clip, int channels, int rate) {
  return new OpenAL_AudioInterface(Sounds, clip, channels, rate);
}

}  // namespace ZEP
