// The clip player: pictures decoded to the colours encoded, in order, on the clip's clock; loops,
// ends, damaged and cut files; the worker's start and stop.
#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include "ZEP/VideoManager.h"
#include "support/VideoClipSupport.h"

namespace {

using zeptest::MakeSolidClip;
using zeptest::MemorySource;
using zeptest::Rgb;

const std::vector<Rgb> kColours = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}, {128, 128, 128}};

// Steps the clip's clock by one frame time and takes the picture that is due, if any.
const ZEP::CVideoFrame* Step(ZEP::CVideoClip& clip, float dt) {
  clip.WaitForCache(1.0f, 1.0f);
  clip.Update(dt);
  return clip.GetNextFrame();
}

struct ChromaCase {
  int Format;
  int Width, Height;
};

class VideoClipFormats : public testing::TestWithParam<ChromaCase> {};

TEST_P(VideoClipFormats, PicturesDecodeToTheirColoursInOrderAndTheClipEnds) {
  const ChromaCase format = GetParam();
  ZEP::CVideoManager manager;
  ZEP::CVideoClip* clip =
      manager.CreateVideoClip(MemorySource(MakeSolidClip(kColours, format.Width, format.Height, format.Format)));
  ASSERT_NE(clip, nullptr);
  // The picture region, not the coded frame rounded up to whole blocks.
  EXPECT_EQ(clip->GetWidth(), format.Width);
  EXPECT_EQ(clip->GetHeight(), format.Height);
  EXPECT_NEAR(clip->GetDuration(), 4.0f / 30.0f, 1e-4f);

  std::vector<int64_t> numbers;
  const ZEP::CVideoFrame* frame = Step(*clip, 0.0f);
  for (int turn = 0; turn < 12 && numbers.size() < kColours.size(); ++turn) {
    if (frame != nullptr) {
      numbers.push_back(frame->GetFrameNumber());
      const Rgb centre = zeptest::CentreOf(*frame);
      const Rgb& want = kColours[numbers.size() - 1];
      EXPECT_TRUE(zeptest::Near(centre, want)) << "picture " << numbers.size() - 1 << ": " << int(centre.R) << ","
                                               << int(centre.G) << "," << int(centre.B);
      EXPECT_EQ(frame->GetWidth(), format.Width);
      clip->PopFrame();
    }
    frame = Step(*clip, 1.0f / 30.0f);
  }
  EXPECT_EQ(numbers, (std::vector<int64_t>{0, 1, 2, 3}));
  EXPECT_EQ(clip->GetNumDisplayedFrames(), 4);
  for (int turn = 0; turn < 5 && !clip->IsDone(); ++turn) Step(*clip, 1.0f / 30.0f);
  EXPECT_TRUE(clip->IsDone());
  manager.DestroyVideoClip(clip);
  EXPECT_EQ(manager.GetClipCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Chroma, VideoClipFormats,
                         testing::Values(ChromaCase{420, 60, 44}, ChromaCase{422, 64, 48}, ChromaCase{444, 50, 30}));

TEST(VideoClip, ALoopingClipStartsAgainAndIsNeverDone) {
  ZEP::CVideoManager manager;
  ZEP::CVideoClip* clip = manager.CreateVideoClip(MemorySource(MakeSolidClip(kColours, 32, 32)));
  ASSERT_NE(clip, nullptr);
  clip->SetAutoRestart(true);
  std::vector<int64_t> numbers;
  for (int turn = 0; turn < 14; ++turn) {
    if (const ZEP::CVideoFrame* frame = Step(*clip, turn == 0 ? 0.0f : 1.0f / 30.0f)) {
      numbers.push_back(frame->GetFrameNumber());
      clip->PopFrame();
    }
    EXPECT_FALSE(clip->IsDone());
  }
  // Every picture of each run, the run starting again at 0.
  ASSERT_GE(numbers.size(), 9u);
  EXPECT_EQ(std::vector<int64_t>(numbers.begin(), numbers.begin() + 9), (std::vector<int64_t>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST(VideoClip, LatePicturesAreDroppedForTheNewestDueOne) {
  ZEP::CVideoManager manager;
  ZEP::CVideoClip* clip = manager.CreateVideoClip(MemorySource(MakeSolidClip(kColours, 32, 32)));
  ASSERT_NE(clip, nullptr);
  clip->WaitForCache(1.0f, 1.0f);
  clip->Update(2.5f / 30.0f);
  const ZEP::CVideoFrame* frame = clip->GetNextFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetFrameNumber(), 2);
  EXPECT_EQ(clip->GetNumDroppedFrames(), 2);
}

TEST(VideoClip, SeekingToTheStartShowsTheFirstPictureAgain) {
  ZEP::CVideoManager manager;
  ZEP::CVideoClip* clip = manager.CreateVideoClip(MemorySource(MakeSolidClip(kColours, 32, 32)));
  ASSERT_NE(clip, nullptr);
  for (int turn = 0; turn < 8; ++turn)
    if (Step(*clip, 1.0f / 30.0f)) clip->PopFrame();
  ASSERT_TRUE(clip->IsDone());
  clip->SeekToStart();
  EXPECT_FALSE(clip->IsDone());
  EXPECT_EQ(clip->GetTimer()->GetTime(), 0.0f);
  const ZEP::CVideoFrame* frame = Step(*clip, 0.0f);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetFrameNumber(), 0);
  EXPECT_TRUE(zeptest::Near(zeptest::CentreOf(*frame), kColours[0]));
}

TEST(VideoClip, FilesThatAreNoClipAreRefused) {
  ZEP::CVideoManager manager;
  std::vector<std::string> messages;
  manager.SetLogFunction([&](const std::string& message) { messages.push_back(message); });
  std::vector<uint8_t> noise(5000);
  for (size_t k = 0; k < noise.size(); ++k) noise[k] = static_cast<uint8_t>(k * 7919 % 251);
  const std::vector<uint8_t> clip = MakeSolidClip(kColours, 32, 32);
  const std::vector<uint8_t> headersOnly(clip.begin(), clip.begin() + 60);
  for (const auto& bytes : {std::vector<uint8_t>(), noise, headersOnly}) {
    EXPECT_EQ(manager.CreateVideoClip(MemorySource(bytes)), nullptr);
  }
  EXPECT_EQ(manager.GetClipCount(), 0);
  EXPECT_EQ(messages.size(), 3u);
}

// A clip whose file was cut short or damaged in its middle shows what it can and then ends.
TEST(VideoClip, CutAndDamagedClipsEnd) {
  std::vector<Rgb> colours;
  for (int k = 0; k < 30; ++k) colours.push_back(kColours[k % 4]);
  const std::vector<uint8_t> whole = MakeSolidClip(colours, 48, 32, 420, 2, 22050);
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + whole.size() * 6 / 10);
  std::vector<uint8_t> damaged = whole;
  // Past the headers (the sound's code books fill the first part of so short a file).
  for (size_t k = damaged.size() * 7 / 10; k < damaged.size() * 7 / 10 + 300; ++k) damaged[k] ^= 0x5A;

  for (const auto* bytes : {&cut, &damaged}) {
    ZEP::CVideoManager manager;
    std::string message;
    manager.SetLogFunction([&](const std::string& text) { message = text; });
    ZEP::CVideoClip* clip = manager.CreateVideoClip(MemorySource(*bytes));
    ASSERT_NE(clip, nullptr) << (bytes == &cut ? "cut: " : "damaged: ") << message;
    int shown = 0;
    for (int turn = 0; turn < 120 && !clip->IsDone(); ++turn) {
      if (Step(*clip, 1.0f / 30.0f)) {
        ++shown;
        clip->PopFrame();
      }
    }
    EXPECT_TRUE(clip->IsDone());
    EXPECT_GT(shown, 0);
    EXPECT_LE(shown, 30);
  }
}

// Where each picture of a clip's picture stream lies: the bytes of its Ogg page, and whether it
// is a key frame.
struct PicturePage {
  size_t Begin, End;
  bool Key;
};

std::vector<PicturePage> PicturePages(const std::vector<uint8_t>& bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  std::memcpy(ogg_sync_buffer(&sync, static_cast<long>(bytes.size())), bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
  ogg_stream_state stream;
  bool started = false;
  std::vector<PicturePage> found;
  size_t offset = 0;
  ogg_page page;
  while (ogg_sync_pageout(&sync, &page) == 1) {
    const size_t end = offset + static_cast<size_t>(page.header_len + page.body_len);
    if (!started && ogg_page_bos(&page) && page.body_len > 7 && std::memcmp(page.body + 1, "theora", 6) == 0) {
      ogg_stream_init(&stream, ogg_page_serialno(&page));
      started = true;
    }
    if (started && ogg_page_serialno(&page) == stream.serialno) {
      ogg_stream_pagein(&stream, &page);
      ogg_packet packet;
      while (ogg_stream_packetout(&stream, &packet) == 1)
        if (!th_packet_isheader(&packet)) found.push_back({offset, end, th_packet_iskeyframe(&packet) == 1});
    }
    offset = end;
  }
  if (started) ogg_stream_clear(&stream);
  ogg_sync_clear(&sync);
  return found;
}

// Picture numbers as runs, "0-99 200-259", so that a failure shows where they went wrong.
std::string Runs(const std::vector<int64_t>& numbers) {
  std::string text;
  for (size_t k = 0; k < numbers.size(); ++k) {
    if (k > 0 && numbers[k] == numbers[k - 1] + 1 && k + 1 < numbers.size() && numbers[k + 1] == numbers[k] + 1) continue;
    const bool closesRun = k > 0 && numbers[k] == numbers[k - 1] + 1;
    text += (closesRun ? "-" : text.empty() ? "" : " ") + std::to_string(numbers[k]);
  }
  return text;
}

// The colour of a picture's centre square: a slow ramp, one step every few pictures.
Rgb RampColour(int picture) {
  return Rgb{static_cast<uint8_t>(40 + picture * 3 / 5), static_cast<uint8_t>(200 - picture * 3 / 5), 90};
}

// A lost page: with a key frame (one followed by another key frame, and the last one), the last
// good picture stays until the next key frame; with an other picture, the pictures go on at once.
// Either way they go on under their own numbers and the clip ends on time.
TEST(VideoClip, AfterALostPageThePicturesGoOnUnderTheirOwnNumbersAndTheClipEndsOnTime) {
  constexpr int kPictures = 260;
  constexpr int kSide = 32;
  ZEP::tools::ClipSettings settings;
  settings.Width = kSide;
  settings.Height = kSide;
  settings.Quality = 63;
  settings.KeyFrameInterval = 100;
  // The ramp's square on a fixed noisy ground: a key frame costs far more than a change of the
  // square, so the encoder makes none of its own.
  const std::vector<uint8_t> whole = zeptest::MakeClip(settings, kPictures, [](int k, uint8_t* rgb) {
    const Rgb square = RampColour(k);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = rgb + (y * kSide + x) * 3;
        const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
        const uint8_t ground = static_cast<uint8_t>((x * 7919 + y * 104729) % 251);
        p[0] = inside ? square.R : ground;
        p[1] = inside ? square.G : static_cast<uint8_t>(255 - ground);
        p[2] = inside ? square.B : static_cast<uint8_t>(ground / 2);
      }
  });
  const std::vector<PicturePage> pages = PicturePages(whole);
  ASSERT_EQ(pages.size(), static_cast<size_t>(kPictures));
  std::vector<int> keys;
  for (int k = 0; k < kPictures; ++k)
    if (pages[k].Key) keys.push_back(k);
  // Farther apart than the 64 pictures a decoder counting on from its last key frame can tell.
  ASSERT_EQ(keys, (std::vector<int>{0, 100, 200}));

  for (const int lost : {keys[1], keys[2], keys[1] + 50}) {
    SCOPED_TRACE("lost picture " + std::to_string(lost));
    std::vector<uint8_t> damaged = whole;
    damaged.erase(damaged.begin() + pages[lost].Begin, damaged.begin() + pages[lost].End);
    // The next key frame draws everything afresh; the pictures before it lean on the lost one.
    const int nextKey = lost < keys[2] ? keys[2] : kPictures;
    const int resume = pages[lost].Key ? nextKey : lost + 1;
    std::vector<int64_t> want;
    for (int k = 0; k < kPictures; ++k)
      if (k < lost || k >= resume) want.push_back(k);

    ZEP::CVideoManager manager;
    ZEP::CVideoClip* clip = manager.CreateVideoClip(MemorySource(damaged));
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->GetDuration(), kPictures / 30.0f, 1e-3f);
    // Half a frame past each picture's time, so that every turn has exactly one picture due.
    std::vector<int64_t> shown;
    const ZEP::CVideoFrame* frame = Step(*clip, 0.5f / 30.0f);
    for (int turn = 0; turn < kPictures + 30 && !clip->IsDone(); ++turn) {
      if (frame != nullptr) {
        const int number = static_cast<int>(frame->GetFrameNumber());
        shown.push_back(number);
        const Rgb centre = zeptest::CentreOf(*frame);
        if (number < lost || number >= nextKey) {
          EXPECT_TRUE(zeptest::Near(centre, RampColour(number)))
              << "picture " << number << ": " << int(centre.R) << "," << int(centre.G) << "," << int(centre.B);
        }
        clip->PopFrame();
      }
      frame = Step(*clip, 1.0f / 30.0f);
    }
    EXPECT_TRUE(clip->IsDone());
    EXPECT_NEAR(clip->GetTimer()->GetTime(), kPictures / 30.0f, 1.0f / 30.0f);
    EXPECT_EQ(Runs(shown), Runs(want));
  }
}

// The ids of the process's threads.
std::set<std::string> ThreadIds() {
  std::set<std::string> ids;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ids.insert(entry->d_name);
    closedir(tasks);
  }
  return ids;
}

TEST(VideoManager, TheWorkerStopsAtShutdownAndLeavesNoThread) {
  const std::set<std::string> before = ThreadIds();
  std::string worker;
  {
    ZEP::CVideoManager manager;
    EXPECT_TRUE(manager.IsRunning());
    // Threads of earlier tests may still be ending: the worker is the one new thread.
    for (const std::string& id : ThreadIds())
      if (!before.count(id)) worker = worker.empty() ? id : "more than one";
    ASSERT_FALSE(worker.empty());
    ASSERT_NE(worker, "more than one");
    ZEP::CVideoClip* clip = manager.CreateVideoClip(MemorySource(MakeSolidClip(kColours, 32, 32)));
    ASSERT_NE(clip, nullptr);
    clip->SetAutoRestart(true);
    clip->WaitForCache(1.0f, 1.0f);
    manager.Shutdown();
    EXPECT_FALSE(manager.IsRunning());
    // A joined thread has ended, but the kernel may list it in /proc a moment longer.
    for (int wait = 0; wait < 100 && ThreadIds().count(worker) != 0; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ThreadIds().count(worker), 0u);
    // The clip stays usable, frozen; waiting for pictures returns at once.
    clip->WaitForCache(1.0f, 5.0f);
    clip->Update(0.1f);
    clip->GetNextFrame();
    manager.Shutdown();
  }
  for (const std::string& id : ThreadIds()) EXPECT_TRUE(before.count(id)) << "thread " << id << " is left";
}

}  // namespace
