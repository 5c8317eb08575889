// A clip's sound through the sound manager's pool on OpenAL Soft's null driver: the clock that
// follows what the source played, seeking, the clip's end, a full pool and the teardown.
#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <thread>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/video/OpenAL_AudioInterface.h"
#include "support/FakeServices.h"
#include "support/VideoClipSupport.h"
#include "support/SoundTestSupport.h"
#include "support/Skips.h"

namespace {

using zeptest::MakeSolidClip;
using zeptest::MemorySource;
using zeptest::Rgb;

// Each test gets a fresh application whose sound manager owns the OpenAL source pool; clips get
// their sound through the application's video audio factory.
class VideoAudio : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    App->SetOperatingSystem(std::make_unique<zeptest::FakeOperatingSystem>());
    App->SoundManager.Init();
    // Without a sound device the test is skipped, not failed.
    if (!App->SoundManager.HasDevice()) ZEP_SKIP_FOR_WANT_OF(zeptest::NoSoundDevice());
    // Set before any clip is opened, so that every clip gets the OpenAL sound interface.
    Manager.SetAudioInterfaceFactory(&App->VideoAudioFactory);
  }
  void TearDown() override {
    // The video manager goes first and the sound manager after it, the reverse of SetUp.
    Manager.Shutdown();
    App->SoundManager.Shutdown();
  }

  // A clip of `pictures` grey pictures with sound of the same length.
  ZEP::CVideoClip* Open(int pictures, int channels = 2, int rate = 44100) {
    return Manager.CreateVideoClip(
        MemorySource(MakeSolidClip(std::vector<Rgb>(pictures, Rgb{90, 90, 90}), 32, 32, 420, channels, rate)));
  }
  static ZEP::OpenAL_AudioInterface* SoundOf(ZEP::CVideoClip* clip) {
    // Null when the clip's audio interface is not the OpenAL one.
    return dynamic_cast<ZEP::OpenAL_AudioInterface*>(clip->GetAudioInterface());
  }
  // Plays the clip as the video widget does, for that long in real time; the seconds played.
  static double PlayFor(ZEP::CVideoClip* clip, int ms) {
    const auto start = std::chrono::steady_clock::now();
    auto last = start;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const auto now = std::chrono::steady_clock::now();
      clip->Update(std::chrono::duration<float>(now - last).count());
      clip->DecodedAudioCheck();
      last = now;
      if (clip->GetNextFrame() != nullptr) clip->PopFrame();
      if (now - start >= std::chrono::milliseconds(ms)) return std::chrono::duration<double>(now - start).count();
    }
  }

  ZEP::CGameApplication* App = nullptr;
  ZEP::CVideoManager Manager;
};

TEST_F(VideoAudio, TheClockFollowsThePlayedSoundAndStopsAtTheEnd) {
  ZEP::CVideoClip* clip = Open(30);
  ASSERT_NE(clip, nullptr);
  ZEP::OpenAL_AudioInterface* sound = SoundOf(clip);
  ASSERT_NE(sound, nullptr);
  // The sound interface itself serves as the clip's timer.
  EXPECT_EQ(clip->GetTimer(), static_cast<ZEP::TheoraTimer*>(sound));
  ASSERT_NE(sound->GetSource(), 0u);
  // A tenth of a second of stereo per buffer.
  EXPECT_EQ(sound->GetBufferSamples(), 8820);
  clip->WaitForCache(1.0f, 1.0f);

  const double played = PlayFor(clip, 450);
  EXPECT_GT(sound->GetPlayedFrames(), 0);
  EXPECT_NEAR(clip->GetTimer()->GetTime(), played, 0.15);

  PlayFor(clip, 900);
  // Never past the clip's length, even while the last buffers drain.
  EXPECT_LE(clip->GetTimer()->GetTime(), clip->GetDuration());
  EXPECT_TRUE(clip->IsDone());
}

TEST_F(VideoAudio, SeekingEmptiesTheQueueAndSetsBothCounters) {
  ZEP::CVideoClip* clip = Open(30);
  ASSERT_NE(clip, nullptr);
  ZEP::OpenAL_AudioInterface* sound = SoundOf(clip);
  ASSERT_NE(sound, nullptr);
  clip->WaitForCache(1.0f, 1.0f);
  PlayFor(clip, 100);
  ASSERT_GT(sound->GetQueuedBufferCount(), 0);
  // Worked: 2 s at 44100 frames a second is 88200 frames, set on both counters while the queue is
  // emptied.
  sound->Seek(2.0f);
  EXPECT_EQ(sound->GetTime(), 2.0f);
  EXPECT_EQ(sound->GetProcessedFrames(), 88200);
  EXPECT_EQ(sound->GetPlayedFrames(), 88200);
  EXPECT_EQ(sound->GetQueuedBufferCount(), 0);
  // Checked on the OpenAL side too, not only by the interface's own count.
  EXPECT_EQ(zeptest::SourceInt(sound->GetSource(), AL_BUFFERS_QUEUED), 0);
}

TEST_F(VideoAudio, StereoAtAnOddTenthIsQueuedInWholeFramesAndPlays) {
  ZEP::CVideoClip* clip = Open(15, 2, 11025);
  ASSERT_NE(clip, nullptr);
  ZEP::OpenAL_AudioInterface* sound = SoundOf(clip);
  ASSERT_NE(sound, nullptr);
  // Worked: 11025 × 2 / 10 = 2205, cut to an even 2204 so that each buffer holds whole stereo
  // frames.
  EXPECT_EQ(sound->GetBufferSamples(), 2204);
  clip->WaitForCache(1.0f, 1.0f);
  // Clears any pending OpenAL error, so the check after playing sees only errors raised while
  // queuing.
  alGetError();
  PlayFor(clip, 300);
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  EXPECT_GT(sound->GetPlayedFrames(), 0);
}

TEST_F(VideoAudio, WithoutAFreeSourceTheClipPlaysSilentOnTheFrameTime) {
  std::vector<unsigned int> taken;
  while (unsigned int source = App->SoundManager.AcquireSource()) taken.push_back(source);
  ZEP::CVideoClip* clip = Open(30);
  ASSERT_NE(clip, nullptr);
  ZEP::OpenAL_AudioInterface* sound = SoundOf(clip);
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->GetSource(), 0u);
  clip->WaitForCache(1.0f, 1.0f);
  for (int k = 0; k < 4; ++k) {
    // With no source, the clock advances by the Update times alone: 4 × 0.1 = 0.4 s.
    clip->Update(0.1f);
    clip->DecodedAudioCheck();
  }
  EXPECT_NEAR(clip->GetTimer()->GetTime(), 0.4f, 1e-5f);
  // The sources go back so that TearDown finds the pool whole.
  for (unsigned int source : taken) App->SoundManager.ReleaseSource(source);
}

TEST_F(VideoAudio, DestroyingAPlayingClipStopsItsSourceAndGivesItBackEmpty) {
  // While alive, the clip holds one source from the pool; destroying it must stop that source,
  // empty its queue and hand it back.
  const int freeBefore = App->SoundManager.GetFreeSourceCount();
  ZEP::CVideoClip* clip = Open(30);
  ASSERT_NE(clip, nullptr);
  const unsigned int source = SoundOf(clip)->GetSource();
  clip->WaitForCache(1.0f, 1.0f);
  PlayFor(clip, 100);
  ASSERT_EQ(zeptest::SourceState(source), AL_PLAYING);
  EXPECT_EQ(App->SoundManager.GetFreeSourceCount(), freeBefore - 1);
  Manager.DestroyVideoClip(clip);
  EXPECT_EQ(App->SoundManager.GetFreeSourceCount(), freeBefore);
  EXPECT_NE(zeptest::SourceState(source), AL_PLAYING);
  EXPECT_EQ(zeptest::SourceInt(source, AL_BUFFERS_QUEUED), 0);
}

}  // namespace
