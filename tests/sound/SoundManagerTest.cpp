// The sound manager and its sounds on a real OpenAL Soft device (the null driver).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "support/SoundTestSupport.h"

using namespace ZEP;
using zeptest::SourceState;
using zeptest::UpdateFor;
using zeptest::UpdateUntil;

namespace {
// Without a driver chosen by the caller the tests use the null driver, never a sound card.
const bool kNullDriverChosen = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

// Five fixtures that add nothing to zeptest::SoundTest; each only gives its group of tests a name
// of its own.
class SoundList : public zeptest::SoundTest {};
class Playback : public zeptest::SoundTest {};
class Streaming : public zeptest::SoundTest {};
class Pausing : public zeptest::SoundTest {};
class SourcePool : public zeptest::SoundTest {};
}  // namespace

// Each name in sounds/list.xml is checked against the volume, streaming, looping and group it
// should end with. An attribute that is absent shows up as volume 1.0, not streamed, not looped
// and group "sounds".
TEST_F(SoundList, FirstDefinitionOfANameWinsAndAbsentAttributesTakeTheirDefaults) {
  Start();
  struct Case {
    const char* name;
    float volume;
    bool streamed;
    bool looped;
    const char* group;
  };
  // "no_path" has no file, yet it still gets an entry with all the defaults. So a sound object
  // exists even when nothing could be loaded for it.
  for (const Case& c : {Case{"beep", 0.5f, false, false, "sounds"}, Case{"stereo", 1.0f, false, false, "sounds"},
                        Case{"hum", 0.8f, false, true, "ambience"}, Case{"song", 1.0f, true, false, "music"},
                        Case{"song_loop", 1.0f, true, true, "music"}, Case{"three", 1.0f, false, false, "sounds"},
                        Case{"no_path", 1.0f, false, false, "sounds"}}) {
    CSound& sound = Sound(c.name);
    EXPECT_FLOAT_EQ(sound.GetVolume(), c.volume) << c.name;
    EXPECT_EQ(sound.IsStreamed(), c.streamed) << c.name;
    EXPECT_EQ(sound.IsLooped(), c.looped) << c.name;
    EXPECT_EQ(sound.GetGroup(), c.group) << c.name;
  }
  // The channel counts come from the decoded files, so a mono and a stereo file must read 1 and 2.
  EXPECT_EQ(Sound("beep").GetChannels(), 1);
  EXPECT_EQ(Sound("stereo").GetChannels(), 2);
  EXPECT_EQ(Sound("beep").GetRate(), 44100);

  // Loading the list again changes nothing: the same sound objects, nothing reloaded.
  CSound* first = &Sound("beep");
  ASSERT_TRUE(Sounds().LoadSounds("sounds/list.xml"));
  EXPECT_EQ(&Sound("beep"), first);
  EXPECT_FLOAT_EQ(Sound("beep").GetVolume(), 0.5f);
}

// Loading is done by hand here instead of through Start(), so that everything the loader prints
// goes into the captured stderr.
TEST_F(SoundList, OnlyReadableMonoOrStereoOggFilesLoadAndTheOthersStaySilent) {
  Sounds().Init();
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Sounds().LoadSounds("sounds/list.xml"));
  std::string printed = testing::internal::GetCapturedStderr();
  struct Case {
    const char* name;
    bool loaded;
  };
  // "truncated" and "damaged" count as loaded because part of each file decodes. The other five
  // fail for different reasons: three channels, not OGG, a wrong-case extension, no file, or no
  // path.
  for (const Case& c : {Case{"beep", true}, Case{"song", true}, Case{"truncated", true}, Case{"damaged", true},
                        Case{"three", false}, Case{"not_ogg", false}, Case{"upper_case", false},
                        Case{"missing", false}, Case{"no_path", false}}) {
    EXPECT_EQ(Sound(c.name).IsLoaded(), c.loaded) << c.name;
    if (!c.loaded) {
      // Playing a sound that failed to load is harmless. It takes no source, so GetSource() stays
      // 0 and IsPlaying is false.
      Sounds().Play(c.name);
      EXPECT_FALSE(Sounds().IsPlaying(c.name)) << c.name;
      EXPECT_EQ(Sound(c.name).GetSource(), 0u) << c.name;
    }
  }
  EXPECT_NE(printed.find("Error: this is not OGG file! sounds/not_ogg.ogg\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("sounds/three_channels.ogg"), std::string::npos) << printed;
  EXPECT_NE(printed.find("No such file - sounds/missing.ogg"), std::string::npos) << printed;
  // A path without the exact extension is refused without a word.
  EXPECT_EQ(printed.find("tone_mono.OGG"), std::string::npos) << printed;
  // None of the refused plays may keep a source from the pool.
  EXPECT_EQ(Sounds().GetFreeSourceCount(), Sounds().GetSourceCount());
}

// The group volumes are set before Start() loads the list. The sounds must still pick them up when
// they are created.
TEST_F(SoundList, GroupVolumesSetBeforeTheListLoadsAreKept) {
  Sounds().SetGroupVolume(0.25f, "music");
  Sounds().SetGroupVolume(0.0f, "ambience");
  Start();
  EXPECT_FLOAT_EQ(Sound("song").GetGroupVolume(), 0.25f);
  EXPECT_FLOAT_EQ(Sound("hum").GetGroupVolume(), 0.0f);
  // "beep" is in the "sounds" group, which was never set, so it reads 1.0.
  EXPECT_FLOAT_EQ(Sound("beep").GetGroupVolume(), 1.0f);
  Sounds().Play("song");
  EXPECT_FLOAT_EQ(zeptest::SourceGain(Sound("song").GetSource()), 0.25f);
}

// Unknown names must neither take a source nor throw. FindSound returns nullptr for them.
TEST_F(SoundList, NamesThatDoNotExistDoNothing) {
  Start();
  Sounds().Play("nothing");
  Sounds().Stop("nothing");
  EXPECT_FALSE(Sounds().IsPlaying("nothing"));
  EXPECT_EQ(Sounds().FindSound("nothing"), nullptr);
  EXPECT_EQ(Sounds().GetFreeSourceCount(), Sounds().GetSourceCount());
}

TEST_F(Playback, AOneShotPlaysAndGivesBackItsSourceWhenItEnds) {
  Start();
  // After Start() the pool holds exactly kMaxSources sources.
  EXPECT_EQ(Sounds().GetSourceCount(), CSoundManager::kMaxSources);
  Sounds().Play("beep");
  unsigned int source = Sound("beep").GetSource();
  ASSERT_NE(source, 0u);
  EXPECT_EQ(SourceState(source), AL_PLAYING);
  EXPECT_TRUE(Sounds().IsPlaying("beep"));
  // The gain is beep's own volume of 0.5, because its group volume is 1.0.
  EXPECT_FLOAT_EQ(zeptest::SourceGain(source), 0.5f);
  EXPECT_EQ(Sounds().GetFreeSourceCount(), CSoundManager::kMaxSources - 1);

  // Updates run until the finished one-shot has handed its source back. A source of 0 means the
  // sound holds none.
  EXPECT_TRUE(UpdateUntil(Sounds(), [&] { return Sound("beep").GetSource() == 0; }));
  EXPECT_FALSE(Sounds().IsPlaying("beep"));
  EXPECT_EQ(Sounds().GetFreeSourceCount(), CSoundManager::kMaxSources);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Playback, PlayingAOneShotAgainRestartsItOnTheSameSource) {
  Start();
  Sounds().Play("long");
  unsigned int source = Sound("long").GetSource();
  // 4410 samples is 0.1 s at 44100 Hz. Playing again has to reset the offset below that, on the
  // same source.
  ASSERT_TRUE(UpdateUntil(Sounds(), [&] { return zeptest::SourceInt(source, AL_SAMPLE_OFFSET) > 4410; }));
  Sounds().Play("long");
  EXPECT_EQ(Sound("long").GetSource(), source);
  EXPECT_LT(zeptest::SourceInt(source, AL_SAMPLE_OFFSET), 4410);
  EXPECT_EQ(SourceState(source), AL_PLAYING);
}

TEST_F(Playback, ALoopedSoundOutlivesItsLengthAndStopEndsItAtOnce) {
  Start();
  Sounds().Play("hum");  // 0.2 s, looped
  // 350 ms is longer than the 0.2 s sound, so only looping keeps it playing. Stop then has to free
  // the source at once, without waiting for an Update.
  UpdateFor(Sounds(), 350);
  EXPECT_TRUE(Sounds().IsPlaying("hum"));
  EXPECT_EQ(SourceState(Sound("hum").GetSource()), AL_PLAYING);

  Sounds().Stop("hum");
  EXPECT_FALSE(Sounds().IsPlaying("hum"));
  EXPECT_EQ(Sound("hum").GetSource(), 0u);
  EXPECT_FALSE(Sound("hum").IsPlaying());
  EXPECT_EQ(Sounds().GetFreeSourceCount(), CSoundManager::kMaxSources);
}

TEST_F(Playback, TruncatedAndDamagedFilesPlayWhatTheyHoldAndEnd) {
  Start();
  for (const char* name : {"truncated", "damaged"}) {
    CSound& sound = Sound(name);
    ASSERT_TRUE(sound.IsLoaded()) << name;
    Sounds().Play(name);
    unsigned int source = sound.GetSource();
    ASSERT_NE(source, 0u) << name;
    EXPECT_EQ(SourceState(source), AL_PLAYING) << name;
    ALint bytes = 0;
    // This asks the source for its single buffer and reads that buffer's size in bytes.
    alGetBufferi(static_cast<ALuint>(zeptest::SourceInt(source, AL_BUFFER)), AL_SIZE, &bytes);
    // The intact pages were decoded: the truncated file keeps 60 % of its 3 s, and decoding of
    // the damaged one went on after the overwritten middle.
    EXPECT_GT(bytes, 44100 * 2) << name;
    Sounds().Stop(name);
  }
  // As streams: the truncated file ends after its intact part and frees its source.
  Sounds().Play("truncated_stream");
  unsigned int source = Sound("truncated_stream").GetSource();
  ASSERT_NE(source, 0u);
  alSourcef(source, AL_PITCH, 4.0f);  // four times faster, so the test does not wait 1.4 s
  // At pitch 4 the intact part plays in about 0.35 s. The limit of 3000 ms leaves room for the
  // stream to notice its end and release the source.
  EXPECT_TRUE(UpdateUntil(Sounds(), [&] { return Sound("truncated_stream").GetSource() == 0; }, 3000));
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Streaming, AStreamShorterThanItsBuffersQueuesOnlyFilledOnesAndEnds) {
  Start();
  alGetError();
  Sounds().Play("song");  // 0.2 s of stereo: one buffer's worth
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  unsigned int source = Sound("song").GetSource();
  ASSERT_NE(source, 0u);
  // Only one buffer is queued, because a non-looped stream queues only the buffers it could fill.
  // A 0.2 s sound fills just one of kStreamBufferCount.
  EXPECT_EQ(zeptest::SourceInt(source, AL_BUFFERS_QUEUED), 1);
  EXPECT_EQ(SourceState(source), AL_PLAYING);
  // The source itself does not loop, because the stream does its own queuing.
  EXPECT_EQ(zeptest::SourceInt(source, AL_LOOPING), AL_FALSE);

  EXPECT_TRUE(UpdateUntil(Sounds(), [&] { return Sound("song").GetSource() == 0; }));
  EXPECT_FALSE(Sound("song").IsPlaying());
  EXPECT_EQ(Sounds().GetFreeSourceCount(), CSoundManager::kMaxSources);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);

  // It plays again from its start.
  Sounds().Play("song");
  // After ending, the stream must rewind. Otherwise a second Play would find nothing to decode and
  // queue no buffer.
  EXPECT_EQ(zeptest::SourceInt(Sound("song").GetSource(), AL_BUFFERS_QUEUED), 1);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Streaming, ALoopedStreamGoesOnFromItsStartAndItsBuffersAreRefilled) {
  Start();
  Sounds().Play("song_loop");  // 0.2 s of mono, looped: each buffer holds one pass
  unsigned int source = Sound("song_loop").GetSource();
  ASSERT_NE(source, 0u);
  // A looped stream wraps back to its start while filling. Every buffer gets filled, even though
  // the file holds less than one buffer.
  EXPECT_EQ(zeptest::SourceInt(source, AL_BUFFERS_QUEUED), CSound::kStreamBufferCount);
  UpdateFor(Sounds(), 450);
  EXPECT_EQ(SourceState(source), AL_PLAYING);
  EXPECT_EQ(Sound("song_loop").GetSource(), source);
  // Passes were heard by now; they came off the queue and went back on it refilled.
  EXPECT_EQ(zeptest::SourceInt(source, AL_BUFFERS_QUEUED), CSound::kStreamBufferCount);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);

  Sounds().Stop("song_loop");
  EXPECT_EQ(Sound("song_loop").GetSource(), 0u);
  // Stop must unqueue all of the stream's buffers, not only halt the source.
  EXPECT_EQ(zeptest::SourceInt(source, AL_BUFFERS_QUEUED), 0);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Streaming, AStreamThatRanDryDuringAStallPlaysOnOnceRefilled) {
  Start();
  Sounds().Play("song_loop");
  unsigned int source = Sound("song_loop").GetSource();
  ASSERT_NE(source, 0u);
  // No updates while the source plays all ten buffers (32 times faster, about 60 ms): it stops.
  alSourcef(source, AL_PITCH, 32.0f);
  // The test polls for up to 2 s without calling Update, so that nothing refills the queue and the
  // source stops by itself.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (SourceState(source) != AL_STOPPED && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(SourceState(source), AL_STOPPED);

  // While everything is paused the stalled stream stays quiet...
  Os->Foreground = false;
  Sounds().PauseAll();
  Sounds().Update();
  EXPECT_EQ(SourceState(source), AL_STOPPED);
  // ...and the first update after the pause refills it and plays on.
  Os->Foreground = true;
  Sounds().ResumeAll();
  // Pitch goes back to normal before the Update. One Update must then refill all buffers and
  // restart the same source.
  alSourcef(source, AL_PITCH, 1.0f);
  Sounds().Update();
  EXPECT_EQ(SourceState(source), AL_PLAYING);
  EXPECT_TRUE(Sounds().IsPlaying("song_loop"));
  EXPECT_EQ(Sound("song_loop").GetSource(), source);
  EXPECT_EQ(zeptest::SourceInt(source, AL_BUFFERS_QUEUED), CSound::kStreamBufferCount);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

TEST_F(Streaming, PlayingAPlayingStreamOnlyTakesTheNewGain) {
  Start();
  Sounds().Play("song_loop");
  unsigned int source = Sound("song_loop").GetSource();
  // 2205 samples is 0.05 s. The offset must not go backwards when Play is called again: a stream
  // that is already playing only takes the new gain.
  ASSERT_TRUE(UpdateUntil(Sounds(), [&] { return zeptest::SourceInt(source, AL_SAMPLE_OFFSET) > 2205; }));
  int offset = zeptest::SourceInt(source, AL_SAMPLE_OFFSET);
  Sounds().SetGroupVolume(0.5f, "music");
  Sounds().Play("song_loop");
  EXPECT_EQ(Sound("song_loop").GetSource(), source);
  EXPECT_GE(zeptest::SourceInt(source, AL_SAMPLE_OFFSET), offset);
  EXPECT_FLOAT_EQ(zeptest::SourceGain(source), 0.5f);
}

TEST_F(Streaming, AGroupVolumeChangesTheGainOfItsGroupOnlyPlayingOrNot) {
  Start();
  Sounds().Play("song_loop");
  Sounds().Play("beep");
  Sounds().SetGroupVolume(0.5f, "music");
  EXPECT_FLOAT_EQ(zeptest::SourceGain(Sound("song_loop").GetSource()), 0.5f);
  // beep is in "sounds", so changing the "music" group leaves its gain at its own 0.5.
  EXPECT_FLOAT_EQ(zeptest::SourceGain(Sound("beep").GetSource()), 0.5f);  // its own volume, untouched
  EXPECT_FLOAT_EQ(Sound("beep").GetGroupVolume(), 1.0f);
  EXPECT_FLOAT_EQ(Sound("song").GetGroupVolume(), 0.5f);
  // "song" was not playing when its group changed. It still gets the group volume when it starts.
  Sounds().Play("song");
  EXPECT_FLOAT_EQ(zeptest::SourceGain(Sound("song").GetSource()), 0.5f);
  EXPECT_FLOAT_EQ(Sounds().GetGroupVolume("music"), 0.5f);
  // A group that was never set reads 1.0.
  EXPECT_FLOAT_EQ(Sounds().GetGroupVolume("never set"), 1.0f);
}

TEST_F(Pausing, PausedSoundsKeepTheirSourcesAndStoppedOnesStayStopped) {
  Start();
  Sounds().Play("hum");
  Sounds().Play("beep");
  unsigned int hum = Sound("hum").GetSource();
  unsigned int beep = Sound("beep").GetSource();
  // Out of the foreground, or the watcher would resume at once what PauseAll paused.
  Os->Foreground = false;
  Sounds().PauseAll();
  EXPECT_FALSE(Sounds().IsActive());
  EXPECT_EQ(SourceState(hum), AL_PAUSED);
  EXPECT_EQ(SourceState(beep), AL_PAUSED);
  EXPECT_TRUE(Sounds().IsPlaying("beep"));
  // Longer than the one-shot: a paused sound is not taken for an ended one.
  UpdateFor(Sounds(), 300);
  EXPECT_EQ(Sound("beep").GetSource(), beep);
  EXPECT_EQ(Sound("hum").GetSource(), hum);

  Os->Foreground = true;
  Sounds().ResumeAll();
  EXPECT_TRUE(Sounds().IsActive());
  EXPECT_EQ(SourceState(hum), AL_PLAYING);
  EXPECT_EQ(SourceState(beep), AL_PLAYING);
  // ResumeAll restarts only what PauseAll paused. "stereo" was never played and stays without a
  // source.
  EXPECT_EQ(Sound("stereo").GetSource(), 0u);
  EXPECT_FALSE(Sound("beep").IsPausedMark());
  // The resumed one-shot ends and frees its source as usual.
  EXPECT_TRUE(UpdateUntil(Sounds(), [&] { return Sound("beep").GetSource() == 0; }));
}

TEST_F(Pausing, TheWatcherPausesWhileTheWindowIsNotInTheForeground) {
  Start();
  Sounds().Play("hum");
  Sounds().Play("song_loop");
  unsigned int hum = Sound("hum").GetSource();
  unsigned int song = Sound("song_loop").GetSource();
  Os->Foreground = false;
  // The watcher reacts to the foreground flag by itself, within the 1000 ms limit. The test makes
  // no PauseAll or ResumeAll call.
  EXPECT_TRUE(UpdateUntil(Sounds(), [&] { return !Sounds().IsActive(); }, 1000));
  EXPECT_EQ(SourceState(hum), AL_PAUSED);
  EXPECT_EQ(SourceState(song), AL_PAUSED);
  Os->Foreground = true;
  EXPECT_TRUE(UpdateUntil(Sounds(), [&] { return Sounds().IsActive(); }, 1000));
  EXPECT_EQ(SourceState(hum), AL_PLAYING);
  EXPECT_EQ(SourceState(song), AL_PLAYING);
  EXPECT_EQ(Sound("beep").GetSource(), 0u);
}

TEST_F(Pausing, ShutdownEndsTheWatcherAndLeavesHeldSoundsSilent) {
  Start();
  CSound* beep = &Sound("beep");
  Sounds().Play("beep");
  Sounds().Shutdown();
  EXPECT_FALSE(Sounds().HasDevice());
  EXPECT_EQ(Sounds().FindSound("beep"), nullptr);
  // Code that still holds the sound may call it; nothing plays any more.
  beep->Play();
  beep->Update();
  beep->Stop();
  EXPECT_EQ(beep->GetSource(), 0u);
  // The manager's own calls also run with no device present.
  Sounds().Update();
  Sounds().PauseAll();
  Sounds().ResumeAll();
}

TEST_F(SourcePool, WithEverySourceTakenPlayStaysSilentUntilOneIsFreed) {
  Start();
  std::set<unsigned int> taken;
  for (int i = 0; i < CSoundManager::kMaxSources; ++i) taken.insert(Sounds().AcquireSource());
  EXPECT_EQ(taken.size(), static_cast<size_t>(CSoundManager::kMaxSources));
  EXPECT_EQ(taken.count(0u), 0u);
  EXPECT_EQ(Sounds().AcquireSource(), 0u);

  Sounds().Play("beep");
  Sounds().Play("song");
  EXPECT_FALSE(Sounds().IsPlaying("beep"));
  EXPECT_FALSE(Sounds().IsPlaying("song"));
  EXPECT_EQ(Sound("beep").GetSource(), 0u);

  unsigned int freed = *taken.begin();
  // The source given back is the one the next Play receives. An id that does not come from the
  // pool is ignored, so the free count stays 0.
  Sounds().ReleaseSource(freed);
  Sounds().Play("beep");
  EXPECT_EQ(Sound("beep").GetSource(), freed);
  EXPECT_TRUE(Sounds().IsPlaying("beep"));
  Sounds().ReleaseSource(123456);  // not of the pool: ignored
  EXPECT_EQ(Sounds().GetFreeSourceCount(), 0);
}
