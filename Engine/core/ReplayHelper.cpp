/*
 * Records mouse input as a list of timed events and plays it back later. While recording, each
 * event is stored after a wait record that holds the seconds gathered since the previous event.
 * While playing, Update spends those waits against the frame time and hands the next event to the
 * input system and to the move, down or up callback. Update must be called every frame for either
 * mode to advance. While recording is on, playback does not advance, because Update checks
 * recording first.
 */
#include "ZEP/ReplayHelper.h"

#include <cmath>
#include <utility>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"

namespace ZEP::veldra::helpers {

CReplayHelper& CReplayHelper::Get() {
  // Never destroyed: the scenes manager keeps using it until the process ends.
  static CReplayHelper* helper = new CReplayHelper();
  return *helper;
}

ReplayMoveCallback CReplayHelper::GetMouseMoveCallback() const { return MoveCallback; }
void CReplayHelper::SetMouseMoveCallback(ReplayMoveCallback callback) { MoveCallback = std::move(callback); }
ReplayButtonCallback CReplayHelper::GetMouseDownCallback() const { return DownCallback; }
void CReplayHelper::SetMouseDownCallback(ReplayButtonCallback callback) { DownCallback = std::move(callback); }
ReplayButtonCallback CReplayHelper::GetMouseUpCallback() const { return UpCallback; }
void CReplayHelper::SetMouseUpCallback(ReplayButtonCallback callback) { UpCallback = std::move(callback); }

// Calls made outside a recording are dropped. The list alternates wait and event. For example,
// events 0.5 s and 1.2 s after StartRecording are stored as wait 0.5, event, wait 0.7, event.
void CReplayHelper::Append(const ReplayEvent& event) {
  if (!Recording) return;
  ReplayEvent wait;
  wait.Type = ReplayEventType_Wait;
  wait.WaitTime = TimeSinceLastEvent;
  TimeSinceLastEvent = 0.0f;
  Records.push_back(wait);
  Records.push_back(event);
}

namespace {

// A pointer record; a move carries button 0.
ReplayEvent MouseEvent(ReplayEventType type, const Vector& position, int button) {
  ReplayEvent event;
  event.Type = type;
  event.Position = position;
  event.Button = button;
  return event;
}

}  // namespace

void CReplayHelper::RecordMouseMove(const Vector& position) {
  Append(MouseEvent(ReplayEventType_MouseMove, position, 0));
}

void CReplayHelper::RecordMouseDown(const Vector& position, int button) {
  Append(MouseEvent(ReplayEventType_MouseDown, position, button));
}

void CReplayHelper::RecordMouseUp(const Vector& position, int button) {
  Append(MouseEvent(ReplayEventType_MouseUp, position, button));
}

// An earlier recording is thrown away; only one recording is held at a time.
void CReplayHelper::StartRecording() {
  Records.clear();
  TimeSinceLastEvent = 0.0f;
  Recording = true;
}

void CReplayHelper::StopRecording() { Recording = false; }

// Works on a copy of the records, so the same recording can be played again with another
// StartPlayback.
void CReplayHelper::StartPlayback() {
  Queue.assign(Records.begin(), Records.end());
  PlaybackTime = 0.0f;
  Playing = true;
}

// Drops what is left of the queue. EndPlayback instead only clears the flag, once the queue has
// run out.
void CReplayHelper::StopPlayback() {
  Queue.clear();
  Playing = false;
}

void CReplayHelper::EndPlayback() {
  Playing = false;
  PrintNotice("End replay");
}

void CReplayHelper::Update(float seconds) {
  if (Recording) {
    TimeSinceLastEvent += seconds;
    return;
  }
  if (!Playing) return;
  PlaybackTime += seconds;
  // An empty queue ends the playback here: there is no front record to look at.
  if (Queue.empty()) {
    EndPlayback();
    return;
  }
  // Leftover time carries over to the next wait. For example, with 0.8 s gathered and a 0.5 s wait
  // in front, 0.3 s remains and the event plays. Because every event sits behind a wait, at most
  // one event plays per Update, even when the wait is zero.
  while (Queue.front().Type == ReplayEventType_Wait) {
    const float wait = Queue.front().WaitTime;
    // The wait is not over yet; the gathered time is kept for the next frame.
    if (PlaybackTime < wait) return;
    PlaybackTime -= wait;
    Queue.pop_front();
    if (Queue.empty()) {
      EndPlayback();
      return;
    }
  }
  PlayFront();
}

void CReplayHelper::PlayFront() {
  // Taken off the queue before any callback runs, so a callback may record, stop or restart.
  const ReplayEvent event = Queue.front();
  Queue.pop_front();
  switch (event.Type) {
    case ReplayEventType_MouseMove: {
      // Whole units, cut toward zero, written as they are (no window-to-design conversion).
      if (g_Application != nullptr)
        g_Application->Input.SetMousePosition(std::trunc(event.Position.x), std::trunc(event.Position.y), false);
      // The callback is copied before it is called, so a callback that sets a new one does not
      // destroy the function that is running.
      ReplayMoveCallback callback = MoveCallback;
      if (callback) callback(event.Position);
      break;
    }
    case ReplayEventType_MouseDown: {
      ReplayButtonCallback callback = DownCallback;
      if (callback) callback(event.Position, event.Button);
      break;
    }
    case ReplayEventType_MouseUp: {
      ReplayButtonCallback callback = UpCallback;
      if (callback) callback(event.Position, event.Button);
      break;
    }
    default:
      break;
  }
}

}  // namespace ZEP::veldra::helpers
