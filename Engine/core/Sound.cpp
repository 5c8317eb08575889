// One sound of the sound list: loading from the resource cache, playing, stopping and streaming.
#include "ZEP/Sound.h"

#include <AL/al.h>

#include <climits>
#include <mutex>

#include "SoundDecoder.h"
#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/SoundManager.h"
#include "ZEP/StringUtils.h"

namespace ZEP {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

// Bytes decoded per step while a whole sound is decoded, so that a damaged length in the file
// cannot ask for a huge block at once.
constexpr size_t kDecodeStep = 1u << 20;

bool IsFinished(int state) { return state == AL_STOPPED || state == AL_INITIAL; }
}  // namespace

CSound::CSound(CSoundManager& manager) : Manager(manager), Decoder(std::make_unique<CSoundDecoder>()) {}

CSound::~CSound() {
  if (Buffer != 0) alDeleteBuffers(1, &Buffer);
  if (HasStreamBuffers) alDeleteBuffers(kStreamBufferCount, StreamBuffers);
}

bool CSound::Load(const std::string& path, bool looped, bool streamed, float volume) {
  Guard guard(Manager.GetLock());
  Looped = looped;
  Streamed = streamed;
  Volume = volume;
  if (GetFileExtension(path) != "ogg" || path.find('.') == std::string::npos) return false;
  return LoadOGG(path, streamed);
}

bool CSound::LoadOGG(const std::string& path, bool streamed) {
  Path = path;
  if (!g_Application) return false;
  // The bytes stay in the cache for the sound's whole life: the decoder reads them in place.
  Resource = g_Application->Resources.GetOGG(path);
  if (!Resource || !Resource->Loaded || !Resource->Data || Resource->Size <= 0) return false;
  if (!Decoder->Open(Resource->Data.get(), static_cast<size_t>(Resource->Size))) {
    PrintNotice("Error: this is not OGG file! %s", path.c_str());
    return false;
  }
  Channels = Decoder->GetChannels();
  Rate = Decoder->GetRate();
  if (Channels < 1 || Channels > 2 || Rate <= 0) {
    // More channels would be played with the wrong layout; only mono and stereo are played.
    PrintNotice("Error: this OGG file is not mono or stereo (%d channels)! %s", Channels, path.c_str());
    return false;
  }
  Format = Channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
  if (!streamed) {
    alGetError();  // clears an error left by an earlier call
    alGenBuffers(1, &Buffer);
    if (alGetError() != AL_NO_ERROR) Buffer = 0;
    size_t filled = 0;
    // As many bytes as the stream holds at its own channel count, 16 bits a sample; a damaged
    // length ends at the real end of the data.
    FillBuffer(Buffer, static_cast<size_t>(Decoder->GetTotalFrames()) * static_cast<size_t>(Channels) * 2, &filled);
    // The whole sound is in the buffer; the block is not needed any more.
    std::vector<char>().swap(Scratch);
  }
  // Neither is the decoder's state (its codebooks among it): a stream holds it only while it
  // plays, Play opening the stream again over the cached bytes and Stop letting go of it.
  Decoder->Close();
  Loaded = true;
  return true;
}

bool CSound::FillBuffer(unsigned int buffer, size_t bytes, size_t* filled) {
  *filled = 0;
  CSoundDecoder::Result result = CSoundDecoder::Result::Data;
  while (*filled < bytes && result == CSoundDecoder::Result::Data) {
    size_t step = bytes - *filled < kDecodeStep ? bytes - *filled : kDecodeStep;
    if (Scratch.size() < *filled + step) Scratch.resize(*filled + step);
    size_t got = 0;
    result = Decoder->Read(Scratch.data() + *filled, step, &got);
    *filled += got;
  }
  DecodeFailed = result == CSoundDecoder::Result::Error;
  if (DecodeFailed) PrintError("Damaged OGG data - %s", Path.c_str());
  if (*filled > static_cast<size_t>(INT_MAX)) *filled = static_cast<size_t>(INT_MAX) & ~static_cast<size_t>(3);
  if (*filled > 0 && buffer != 0) {
    alBufferData(buffer, Format, Scratch.data(), static_cast<ALsizei>(*filled), Rate);
  }
  return result == CSoundDecoder::Result::Data;
}

bool CSound::RefillStreamBuffer(unsigned int buffer) {
  if (StreamEnded) return false;
  size_t filled = 0;
  if (FillBuffer(buffer, kStreamBufferBytes, &filled)) return true;
  // The stream ended or failed. A looped stream that merely ended goes on from its beginning;
  // a failed one ends like a stream without looping, so a damaged file cannot loop for ever.
  if (Looped && !DecodeFailed && Decoder->Rewind()) {
    if (filled > 0) return true;
    size_t again = 0;
    if (!FillBuffer(buffer, kStreamBufferBytes, &again) && again == 0) StreamEnded = true;
    return again > 0;
  }
  StreamEnded = true;
  return filled > 0;
}

void CSound::Play() {
  Guard guard(Manager.GetLock());
  if (!Loaded) return;
  if (Source == 0) {
    Source = Manager.AcquireSource();
    if (Source == 0) return;
    alSourcef(Source, AL_PITCH, 1.0f);
    alSourcef(Source, AL_GAIN, GetGain());
    if (Streamed) {
      alSourcei(Source, AL_LOOPING, AL_FALSE);
      if (!Decoder->Open(Resource->Data.get(), static_cast<size_t>(Resource->Size))) {
        Stop();
        return;
      }
      alGetError();  // clears an error left by an earlier call
      alGenBuffers(kStreamBufferCount, StreamBuffers);
      HasStreamBuffers = alGetError() == AL_NO_ERROR;
      if (!HasStreamBuffers) {
        Stop();
        return;
      }
      // OpenAL refuses buffers without data, so a stream shorter than the ten buffers queues
      // only those it filled.
      for (unsigned int buffer : StreamBuffers) {
        if (!RefillStreamBuffer(buffer)) break;
        alSourceQueueBuffers(Source, 1, &buffer);
      }
    } else {
      alSourcei(Source, AL_LOOPING, Looped ? AL_TRUE : AL_FALSE);
      alSourcei(Source, AL_BUFFER, static_cast<ALint>(Buffer));
    }
  }
  ApplyGain();
  if (Streamed) {
    if (SourceState() == AL_PLAYING) return;
    alSourceStop(Source);
    alSourceRewind(Source);
  }
  alSourcePlay(Source);
  Playing = true;
  PausedMark = false;
}

void CSound::Stop() {
  Guard guard(Manager.GetLock());
  if (Source != 0) {
    alSourceStop(Source);
    // A stopped source has finished every queued buffer, so all of them come off the queue.
    if (Streamed) {
      ALint queued = 0;
      alGetSourcei(Source, AL_BUFFERS_QUEUED, &queued);
      for (ALint i = 0; i < queued; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(Source, 1, &buffer);
      }
    }
    alSourcei(Source, AL_BUFFER, 0);
    Manager.ReleaseSource(Source);
    Source = 0;
  }
  if (Streamed) {
    if (HasStreamBuffers) alDeleteBuffers(kStreamBufferCount, StreamBuffers);
    HasStreamBuffers = false;
    // The next Play opens the stream at its beginning again.
    Decoder->Close();
    std::vector<char>().swap(Scratch);
    StreamEnded = false;
    DecodeFailed = false;
  }
  Playing = false;
  PausedMark = false;
}

void CSound::Unload() {
  Guard guard(Manager.GetLock());
  Stop();
  if (Buffer != 0) alDeleteBuffers(1, &Buffer);
  Buffer = 0;
  Loaded = false;
  // The file's bytes go back to the cache, which frees them once nobody else holds them.
  if (Resource) Resource->Release();
  Resource = nullptr;
}

void CSound::Update() {
  Guard guard(Manager.GetLock());
  if (!Loaded || Source == 0) return;
  if (!Streamed) {
    // Only a stopped source has ended; a paused one keeps its source until it is resumed.
    if (IsFinished(SourceState())) Stop();
    return;
  }
  ALint processed = 0;
  alGetSourcei(Source, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(Source, 1, &buffer);
    if (buffer != 0 && RefillStreamBuffer(buffer)) alSourceQueueBuffers(Source, 1, &buffer);
  }
  const int state = SourceState();
  if (StreamEnded) {
    if (IsFinished(state)) Stop();
    return;
  }
  // A source that played every queued buffer before the frames came back to refill them (a
  // stall longer than the queued sound) stops by itself, although the stream goes on; with the
  // buffers refilled it plays on. While everything is paused it waits for the next update.
  if (state == AL_STOPPED && Manager.IsActive()) {
    ALint queued = 0;
    alGetSourcei(Source, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0) alSourcePlay(Source);
  }
}

void CSound::SetGroupVolume(float value) {
  Guard guard(Manager.GetLock());
  GroupVolume = value;
  ApplyGain();
}

bool CSound::PauseIfPlaying() {
  Guard guard(Manager.GetLock());
  if (Source == 0 || SourceState() != AL_PLAYING) return false;
  alSourcePause(Source);
  PausedMark = true;
  return true;
}

void CSound::ResumeIfPaused() {
  Guard guard(Manager.GetLock());
  if (!PausedMark) return;
  PausedMark = false;
  if (Source != 0) alSourcePlay(Source);
}

size_t CSound::GetHeldBytes() const {
  Guard guard(Manager.GetLock());
  auto bufferBytes = [](unsigned int buffer) -> size_t {
    ALint size = 0;
    if (buffer != 0) alGetBufferi(buffer, AL_SIZE, &size);
    return size > 0 ? static_cast<size_t>(size) : 0;
  };
  size_t bytes = bufferBytes(Buffer) + Scratch.capacity();
  if (HasStreamBuffers) {
    for (unsigned int buffer : StreamBuffers) bytes += bufferBytes(buffer);
  }
  return bytes;
}

bool CSound::IsSourceActive() const {
  Guard guard(Manager.GetLock());
  if (Source == 0) return false;
  int state = SourceState();
  return state == AL_PLAYING || state == AL_PAUSED;
}

void CSound::ApplyGain() {
  if (Source != 0) alSourcef(Source, AL_GAIN, GetGain());
}

int CSound::SourceState() const {
  ALint state = AL_INITIAL;
  alGetSourcei(Source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace ZEP
