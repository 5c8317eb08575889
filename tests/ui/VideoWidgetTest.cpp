// The video widget on a real offscreen frame: a decoded picture read back from the screen, opaque
// and colour-plus-alpha clips, play, stop and focus, the end with destroy at end, a missing file,
// and the clip and texture given back with the widget.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "ZEP/VideoManager.h"
#include "ZEP/helpers/CallbackAction.h"
#include "ZEP/ui/VideoWidget.h"
#include "support/VideoClipSupport.h"
#include "support/PixelRig.h"
#include "support/UiTestApp.h"

using namespace ZEP::veldra;
using namespace ZEP::veldra::ui;
using zeptest::MakeSolidClip;
using zeptest::Rgb;

namespace {

// The disk's files, and clips made by the test under "clips/".
class ClipFiles : public ZEP::CFileSystem {
 public:
  ZEP::FileData ReadFile(const std::string& path, const char* mode) override {
    auto found = Clips.find(path);
    if (found == Clips.end()) return ZEP::CFileSystem::ReadFile(path, mode);
    ZEP::FileData file;
    file.Data = std::make_unique<unsigned char[]>(found->second.size());
    std::memcpy(file.Data.get(), found->second.data(), found->second.size());
    file.Size = static_cast<int32_t>(found->second.size());
    file.NotFound = false;
    return file;
  }
  std::map<std::string, std::vector<uint8_t>> Clips;
};

// A clip whose pictures are `width` x `height`: blue on the left half, and on the right half an
// alpha picture white above and black below.
std::vector<uint8_t> MakeAlphaClip(int width, int height, int pictures) {
  ZEP::tools::ClipSettings settings;
  settings.Width = width;
  settings.Height = height;
  settings.Quality = 63;
  ZEP::tools::CClipEncoder encoder(settings);
  encoder.Start(nullptr);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      const uint8_t grey = y < height / 2 ? 255 : 0;
      if (x < width / 2) {
        p[0] = 20, p[1] = 40, p[2] = 220;
      } else {
        p[0] = p[1] = p[2] = grey;
      }
    }
  for (int k = 0; k < pictures; ++k) encoder.AddFrame(rgb.data());
  encoder.Finish();
  return encoder.GetBytes();
}

class VideoWidget : public zeptest::WidgetPixelsTest {
 protected:
  VideoWidget() : WidgetPixelsTest("media") {}
  void SetUp() override {
    WidgetPixelsTest::SetUp();
    if (!Ready()) return;
    auto files = std::make_unique<ClipFiles>();
    Files = files.get();
    App->SetFileSystem(std::move(files));
    App->FileSystem->Init();
    App->StartVideoManager();
    Files->Clips["clips/red.ogv"] = MakeSolidClip(std::vector<Rgb>(6, Rgb{220, 30, 30}), 64, 48);
    Files->Clips["clips/colours.ogv"] =
        MakeSolidClip({{220, 30, 30}, {30, 200, 30}, {30, 30, 220}, {220, 30, 30}, {30, 200, 30}}, 64, 48);
    Files->Clips["clips/alpha.ogv"] = MakeAlphaClip(128, 48, 4);
    Files->Clips["clips/large.ogv"] = MakeSolidClip(std::vector<Rgb>(3, Rgb{30, 200, 30}), 96, 64);
  }

  CVideoWidget* Video(const std::string& attributes) { return Read<CVideoWidget>("<o " + attributes + "/>"); }
  // The colour of the picture the widget shows (its texture's centre pixel, blue-green-red).
  static Rgb Showing(CVideoWidget* video) {
    ZEP::platform::ITexture* texture = video->GetVideoTexture().Texture;
    const uint8_t* pixels = texture->Lock();
    const size_t at = (static_cast<size_t>(texture->GetHeight() / 2) * texture->GetWidth() + texture->GetWidth() / 2) * 4;
    const Rgb colour{pixels[at + 2], pixels[at + 1], pixels[at]};
    texture->Unlock();
    return colour;
  }
  // Plays like the frame loop: updates then draws, for that many frames of 1/30 s.
  void PlayFrames(CVideoWidget* video, int frames) {
    for (int k = 0; k < frames; ++k) {
      video->GetClip() ? video->GetClip()->WaitForCache(1.0f, 1.0f) : void();
      video->Update(1.0f / 30.0f);
      Draw({video});
    }
  }

  ClipFiles* Files = nullptr;
};

bool NearColour(uint32_t pixel, const Rgb& want, int tolerance = 14) {
  return zeptest::Near(Rgb{uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)}, want, tolerance);
}

TEST_F(VideoWidget, AnOpaqueClipDrawsItsDecodedPictureOnTheScreen) {
  if (!Ready()) return;
  CVideoWidget* video = Video(R"(video="clips/red.ogv" opaque="1" play_from_start="1")");
  ASSERT_NE(video->GetClip(), nullptr);
  EXPECT_FLOAT_EQ(video->GetSize().x, 64.0f);
  EXPECT_FLOAT_EQ(video->GetSize().y, 48.0f);
  Draw({video});
  zeptest::SaveFrameShot(Frame, "video_opaque");
  EXPECT_TRUE(NearColour(At(0, 0), Rgb{220, 30, 30})) << std::hex << At(0, 0);
  EXPECT_TRUE(NearColour(At(-31, -23), Rgb{220, 30, 30})) << std::hex << At(-31, -23);
  EXPECT_EQ(At(-40, 0), 0u);
  EXPECT_EQ(At(0, 30), 0u);
  EXPECT_EQ(DrawCalls, 1);
}

TEST_F(VideoWidget, AColourAndAlphaClipIsHalfItsWidthAtHalfItsScale) {
  if (!Ready()) return;
  CVideoWidget* half = Video(R"(video="clips/alpha.ogv")");
  EXPECT_FLOAT_EQ(half->GetSize().x, 64.0f);
  EXPECT_FLOAT_EQ(half->GetScale().x, 0.5f);
  // Shown at the picture's width with "sx" 2.
  CVideoWidget* video = Video(R"(video="clips/alpha.ogv" sx="2" play_from_start="1")");
  EXPECT_FLOAT_EQ(video->GetScale().x, 1.0f);
  half->SetVisible(false);
  Draw({half, video});
  zeptest::SaveFrameShot(Frame, "video_alpha");
  EXPECT_TRUE(NearColour(At(0, -12), Rgb{20, 40, 220})) << std::hex << At(0, -12);
  EXPECT_TRUE(NearColour(At(-30, -20), Rgb{20, 40, 220})) << std::hex << At(-30, -20);
  // The lower half is transparent over the black canvas.
  EXPECT_EQ(At(0, 12), 0u);
  EXPECT_EQ(At(40, -12), 0u);
}

TEST_F(VideoWidget, PicturesFollowTheClockAndStopGoesBackToTheStart) {
  if (!Ready()) return;
  CVideoWidget* video = Video(R"(video="clips/colours.ogv" opaque="1")");
  ASSERT_NE(video->GetClip(), nullptr);
  EXPECT_TRUE(video->IsStopped());
  EXPECT_TRUE(zeptest::Near(Showing(video), Rgb{220, 30, 30}, 14));
  // Stopped: neither the clock nor the pictures move.
  PlayFrames(video, 3);
  EXPECT_TRUE(zeptest::Near(Showing(video), Rgb{220, 30, 30}, 14));
  // Focus coming back does not start a stopped clip.
  video->OnFocusChange(ZEP::FocusChangeType_Gained);
  EXPECT_TRUE(video->GetClip()->GetTimer()->IsPaused());

  video->Play();
  PlayFrames(video, 2);
  EXPECT_TRUE(zeptest::Near(Showing(video), Rgb{30, 30, 220}, 14));
  video->OnFocusChange(ZEP::FocusChangeType_Lost);
  PlayFrames(video, 2);
  EXPECT_TRUE(zeptest::Near(Showing(video), Rgb{30, 30, 220}, 14));
  video->OnFocusChange(ZEP::FocusChangeType_Gained);
  PlayFrames(video, 8);
  EXPECT_TRUE(video->GetClip()->IsDone());
  // Play on a clip that is done does nothing; Stop then Play replays it.
  video->Play();
  EXPECT_TRUE(video->GetClip()->IsDone());
  video->Stop();
  video->Play();
  PlayFrames(video, 1);
  EXPECT_TRUE(zeptest::Near(Showing(video), Rgb{30, 200, 30}, 14));
}

TEST_F(VideoWidget, AtTheEndWithDestroyAtEndTheActionRunsOnceAndTheClipGoes) {
  if (!Ready()) return;
  CVideoWidget* video = Video(R"(video="clips/red.ogv" opaque="1" play_from_start="1" destroy_at_end="1")");
  int ends = 0;
  video->SetCallback(new helpers::CCallbackAction([&] { ++ends; }));
  EXPECT_EQ(App->VideoManager->GetClipCount(), 1);
  PlayFrames(video, 12);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(video->IsVisible());
  EXPECT_EQ(video->GetClip(), nullptr);
  EXPECT_EQ(video->GetVideoTexture().Texture, nullptr);
  EXPECT_EQ(App->VideoManager->GetClipCount(), 0);
  // Later calls find no clip and do nothing.
  video->Play();
  video->Stop();
  video->OnFocusChange(ZEP::FocusChangeType_Lost);
  video->SetVisible(true);
  PlayFrames(video, 2);
  EXPECT_EQ(ends, 1);

  // A looping clip starts again and never ends.
  CVideoWidget* loop = Video(R"(video="clips/red.ogv" opaque="1" play_from_start="1" loop="1" destroy_at_end="1")");
  PlayFrames(loop, 20);
  EXPECT_NE(loop->GetClip(), nullptr);
  EXPECT_TRUE(loop->IsVisible());
}

TEST_F(VideoWidget, EveryUpdateWhileTheClockRunsAsksForAFrameAndTheOneAfterItStops) {
  if (!Ready()) return;
  // Whether an update marked the record, from a presented screen.
  auto updateMarks = [&](CVideoWidget* video) {
    if (video->GetClip() != nullptr) video->GetClip()->WaitForCache(1.0f, 1.0f);
    return zeptest::MarksFrame(App, [&] { video->Update(1.0f / 30.0f); });
  };
  CVideoWidget* video = Video(R"(video="clips/colours.ogv" opaque="1")");
  ASSERT_NE(video->GetClip(), nullptr);
  EXPECT_FALSE(updateMarks(video)) << "stopped";
  video->Play();
  EXPECT_TRUE(updateMarks(video));
  EXPECT_TRUE(updateMarks(video));
  video->Stop();
  EXPECT_TRUE(updateMarks(video)) << "the picture it went back to is drawn";
  EXPECT_FALSE(updateMarks(video));

  // A clip that goes at its end asks for the draw that takes it away, and then for nothing.
  CVideoWidget* ending = Video(R"(video="clips/red.ogv" opaque="1" play_from_start="1" destroy_at_end="1")");
  ASSERT_NE(ending->GetClip(), nullptr);
  video->SetVisible(false);
  // The draws take the pictures out of the clip's queue; it is done once they have all been shown.
  int frames = 0;
  for (; ending->GetClip() != nullptr && frames < 60; ++frames) {
    EXPECT_TRUE(updateMarks(ending)) << "frame " << frames;
    Draw({ending});
  }
  EXPECT_LT(frames, 60) << "the clip went at its end";
  EXPECT_FALSE(updateMarks(ending));
}

// A missing file, a file that is no clip, and an element without its path.
TEST_F(VideoWidget, AMissingFileIsReportedAndShowsNothing) {
  if (!Ready()) return;
  testing::internal::CaptureStderr();
  CVideoWidget* video = Video(R"(video="clips/none.ogv" play_from_start="1")");
  CVideoWidget* broken = nullptr;
  Files->Clips["clips/noise.ogv"] = std::vector<uint8_t>(3000, 0x41);
  broken = Video(R"(video="clips/noise.ogv" play_from_start="1")");
  CVideoWidget* pathless = Video(R"(opaque="1" play_from_start="1")");
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("ERROR: Cannot load video: clips/none.ogv\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("ERROR: Cannot load video: clips/noise.ogv\n"), std::string::npos) << errors;
  EXPECT_NE(errors.find("ERROR: Cannot load video: \n"), std::string::npos) << errors;
  for (CVideoWidget* widget : {video, broken, pathless}) {
    EXPECT_EQ(widget->GetClip(), nullptr);
    widget->Play();
    widget->Stop();
    widget->OnFocusChange(ZEP::FocusChangeType_Gained);
    widget->Update(0.1f);
  }
  EXPECT_TRUE(pathless->IsOpaque());
  EXPECT_EQ(pathless->GetPath(), "");
  Draw({video, broken, pathless});
  EXPECT_EQ(DrawCalls, 0);
  EXPECT_EQ(Count(0), zeptest::kCanvasWidth * zeptest::kCanvasHeight);
  // The empty widget takes a clip later and shows it.
  pathless->Init("clips/red.ogv", true, false, false, true);
  ASSERT_NE(pathless->GetClip(), nullptr);
  Draw({pathless});
  EXPECT_TRUE(NearColour(At(0, 0), Rgb{220, 30, 30})) << std::hex << At(0, 0);
}

TEST_F(VideoWidget, TheWidgetGivesItsClipBackAndASecondInitFollowsTheNewSize) {
  if (!Ready()) return;
  CVideoWidget* video = Video(R"(video="clips/red.ogv" opaque="1" play_from_start="1")");
  EXPECT_EQ(video->GetVideoTexture().Texture->GetWidth(), 64);
  video->Init("clips/large.ogv", true, false, false, true);
  EXPECT_EQ(App->VideoManager->GetClipCount(), 1);
  EXPECT_EQ(video->GetVideoTexture().Texture->GetWidth(), 96);
  EXPECT_FLOAT_EQ(video->GetSize().x, 96.0f);
  Draw({video});
  EXPECT_TRUE(NearColour(At(40, 25), Rgb{30, 200, 30})) << std::hex << At(40, 25);
  video->Destroy();
  CWidgetRegistry::Get().DeleteQueued();
  Made.clear();
  EXPECT_EQ(App->VideoManager->GetClipCount(), 0);
}

}  // namespace
