// Input replay: a recorded click sequence keeps its timing and plays back one event per frame,
// moves put the pointer on whole units, and a playback that runs out (or never had anything)
// ends once without touching an empty queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/FakeServices.h"
#include "ZEP/ReplayHelper.h"

using namespace ZEP;
using namespace ZEP::veldra::helpers;

namespace {

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// A helper whose callbacks write "frame: event" lines.
class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    app = zeptest::MakeTestApplication();
    replay.SetMouseMoveCallback([this](const Vector& p) { Note("move", p, -1); });
    replay.SetMouseDownCallback([this](const Vector& p, int button) { Note("down", p, button); });
    replay.SetMouseUpCallback([this](const Vector& p, int button) { Note("up", p, button); });
  }

  void Note(const char* what, const Vector& p, int button) {
    std::string line = std::to_string(frame) + ": " + what + " " + std::to_string(static_cast<int>(p.x * 10)) +
                       "," + std::to_string(static_cast<int>(p.y * 10));
    if (button >= 0) line += " b" + std::to_string(button);
    played.push_back(line);
  }

  // Runs one frame of that length.
  void Frame(float seconds) {
    ++frame;
    replay.Update(seconds);
  }

  CGameApplication* app = nullptr;
  CReplayHelper replay;
  int frame = 0;
  std::vector<std::string> played;
};

TEST_F(Replay, RecordedClicksKeepTheirWaitsAndPlayOneEventPerFrame) {
  // Nothing is kept before recording starts.
  replay.RecordMouseMove(Vector(1, 1));
  replay.Update(1.0f);
  EXPECT_TRUE(replay.GetRecords().empty());

  replay.StartRecording();
  replay.Update(0.25f);
  replay.RecordMouseMove(Vector(10.7f, -3.5f));
  replay.Update(0.25f);
  replay.Update(0.25f);
  // A press 0.5 s after the move, and its release in the same frame.
  replay.RecordMouseDown(Vector(10.7f, -3.5f), 0);
  replay.RecordMouseUp(Vector(10.7f, -3.5f), 0);
  replay.Update(1.0f);
  replay.RecordMouseDown(Vector(-20, 30), 2);
  replay.StopRecording();
  replay.RecordMouseUp(Vector(-20, 30), 2);  // after the stop: not kept

  const std::vector<ReplayEvent>& records = replay.GetRecords();
  ASSERT_EQ(records.size(), 8u);
  const int types[8] = {ReplayEventType_Wait, ReplayEventType_MouseMove, ReplayEventType_Wait,
                        ReplayEventType_MouseDown, ReplayEventType_Wait, ReplayEventType_MouseUp,
                        ReplayEventType_Wait, ReplayEventType_MouseDown};
  const float waits[4] = {0.25f, 0.5f, 0.0f, 1.0f};
  for (size_t k = 0; k < records.size(); ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    EXPECT_EQ(records[k].Type, types[k]);
    if (k % 2 == 0) {
      EXPECT_FLOAT_EQ(records[k].WaitTime, waits[k / 2]);
    }
  }
  EXPECT_EQ(records[3].Button, 0);
  EXPECT_EQ(records[7].Button, 2);

  replay.StartPlayback();
  testing::internal::CaptureStderr();
  for (int k = 0; k < 30 && replay.IsPlaying(); ++k) {
    Frame(0.1f);
    if (frame == 3) {
      // The move has just been played: the pointer is on whole units, cut toward zero.
      EXPECT_EQ(app->Input.MousePosition.x, 10.0f);
      EXPECT_EQ(app->Input.MousePosition.y, -3.0f);
    }
  }
  const std::string output = testing::internal::GetCapturedStderr();
  // 0.25 s is reached in frame 3; 0.5 s more in frame 8; the release waits 0 but comes one frame
  // later; the right press 1 s after that; the frame after it ends the replay.
  EXPECT_EQ(played, (std::vector<std::string>{"3: move 107,-35", "8: down 107,-35 b0", "9: up 107,-35 b0",
                                              "18: down -200,300 b2"}));
  EXPECT_EQ(frame, 19);
  EXPECT_EQ(CountOf(output, "End replay\n"), 1);
}

TEST_F(Replay, PlaybackEndsOnceWhenItsQueueRunsOutOrWasEmpty) {
  // Nothing recorded: the first update ends the playback and reads nothing.
  replay.StartPlayback();
  testing::internal::CaptureStderr();
  Frame(0.04f);
  Frame(0.04f);
  std::string output = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(replay.IsPlaying());
  EXPECT_EQ(CountOf(output, "End replay\n"), 1);
  EXPECT_TRUE(played.empty());

  // A recording that ends with its event: the event's frame plays it, the next ends the replay.
  replay.StartRecording();
  replay.RecordMouseUp(Vector(5, 5), 0);
  replay.StopRecording();
  replay.StartPlayback();
  testing::internal::CaptureStderr();
  for (int k = 0; k < 4; ++k) Frame(0.04f);
  output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(played, (std::vector<std::string>{"3: up 50,50 b0"}));
  EXPECT_EQ(CountOf(output, "End replay\n"), 1);
  EXPECT_FALSE(replay.IsPlaying());

  // Stopping drops the rest of the queue.
  replay.StartPlayback();
  replay.StopPlayback();
  Frame(1.0f);
  EXPECT_EQ(played.size(), 1u);
  EXPECT_TRUE(replay.GetQueue().empty());
}

TEST_F(Replay, ACallbackMayRestartThePlaybackItIsCalledFrom) {
  replay.StartRecording();
  replay.RecordMouseMove(Vector(1, 2));
  replay.RecordMouseDown(Vector(1, 2), 0);
  replay.StopRecording();
  bool restarted = false;
  replay.SetMouseMoveCallback([&](const Vector& p) {
    Note("move", p, -1);
    if (!restarted) {
      restarted = true;
      replay.StartPlayback();
    }
  });
  replay.StartPlayback();
  for (int k = 0; k < 6; ++k) Frame(0.04f);
  EXPECT_EQ(played, (std::vector<std::string>{"1: move 10,20", "2: move 10,20", "3: down 10,20 b0"}));
}

}  // namespace
