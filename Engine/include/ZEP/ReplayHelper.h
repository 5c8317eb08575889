#pragma once
// Input replay, a developer aid: records the mouse input of a run with the time between events
// and plays it back later, one event per frame, through three callbacks.
//
// The scenes manager owns the use: it hands every mouse move, press and release to the Record
// operations before the widgets see them, advances the helper first in every frame update, and
// installs its own mouse handlers as the playback callbacks. Nothing in the game switches
// recording or playback on, so in a normal run every call returns without effect.
#include <deque>
#include <functional>
#include <vector>

#include "ZEP/Vector.h"

namespace ZEP::veldra::helpers {

enum ReplayEventType {
  ReplayEventType_MouseMove = 0,
  ReplayEventType_MouseUp = 1,
  ReplayEventType_MouseDown = 2,
  ReplayEventType_Wait = 3,
};

// One recorded event. A wait carries only its time; press and release carry the button (0 left,
// 2 right) and the position; a move carries the position (design units, as the input state keeps
// them).
struct ReplayEvent {
  int Type = ReplayEventType_Wait;
  float WaitTime = 0.0f;
  int Button = 0;
  Vector Position;
};

using ReplayMoveCallback = std::function<void(const Vector& position)>;
using ReplayButtonCallback = std::function<void(const Vector& position, int button)>;

class CReplayHelper {
 public:
  // The one helper of the program, made on first use.
  static CReplayHelper& Get();

  CReplayHelper() = default;
  virtual ~CReplayHelper() = default;
  CReplayHelper(const CReplayHelper&) = delete;
  CReplayHelper& operator=(const CReplayHelper&) = delete;

  // Copies of the function objects, in and out.
  virtual ReplayMoveCallback GetMouseMoveCallback() const;
  virtual void SetMouseMoveCallback(ReplayMoveCallback callback);
  virtual ReplayButtonCallback GetMouseDownCallback() const;
  virtual void SetMouseDownCallback(ReplayButtonCallback callback);
  virtual ReplayButtonCallback GetMouseUpCallback() const;
  virtual void SetMouseUpCallback(ReplayButtonCallback callback);

  // While recording: a wait record of the time since the last recorded event (which starts
  // again at 0), then the event record. Otherwise nothing.
  void RecordMouseMove(const Vector& position);
  void RecordMouseDown(const Vector& position, int button);
  void RecordMouseUp(const Vector& position, int button);

  // While recording, counts the time since the last event. While playing back (and not
  // recording), waits out the wait records and then plays at most one event: a move sets the
  // input state's pointer to the position truncated to whole units and calls the move callback;
  // a press or a release calls its callback. When the queue runs out the playback ends with the
  // notice "End replay".
  void Update(float seconds);

  // Starts a new recording: the recorded list is emptied and the time since the last event is 0.
  void StartRecording();
  // Stops recording; the recorded list stays for a later playback.
  void StopRecording();
  // Queues the recorded list for playback from its start (the list itself stays).
  void StartPlayback();
  // Stops the playback and drops what was left of its queue.
  void StopPlayback();

  bool IsRecording() const { return Recording; }
  bool IsPlaying() const { return Playing; }
  const std::vector<ReplayEvent>& GetRecords() const { return Records; }
  const std::deque<ReplayEvent>& GetQueue() const { return Queue; }

 private:
  void Append(const ReplayEvent& event);
  // Plays the front record (a move, press or release) and drops it.
  void PlayFront();
  void EndPlayback();

  std::vector<ReplayEvent> Records;
  std::deque<ReplayEvent> Queue;
  bool Recording = false;
  float TimeSinceLastEvent = 0.0f;
  bool Playing = false;
  float PlaybackTime = 0.0f;
  ReplayMoveCallback MoveCallback;
  ReplayButtonCallback DownCallback;
  ReplayButtonCallback UpCallback;
};

}  // namespace ZEP::veldra::helpers
