#pragma once
// The base of every action: a small object that a CActionQueue starts, steps and finishes.
//
// Timing: the queue advances the delay clock from Start on; once it reaches the delay the action
// is released and the queue may run the actions after it. A delay of 0 lets the next action run
// together with this one; a negative delay given to a constructor stands for the duration.
// Tweens also keep the elapsed time, clamped to their duration, and an easing function.
//
// Ownership: the queue that receives an action owns it and deletes it (ActionQueue.h).
//
// Memory: actions are made in and given back to the action pool (ActionPool.h), so that an
// animation started again reuses the blocks of the one before.
#include <cstddef>
#include <new>

#include "ZEP/helpers/Easing.h"

namespace ZEP::veldra::helpers {

// The delay that holds the actions after this one back until it has run its whole duration:
// "wait for the previous action".
constexpr float kHoldForDuration = -1.0f;

class CBaseAction {
 public:
  // A bare action: duration 0, delay 0, linear; it ends at once.
  CBaseAction();
  // A negative delay stands for the duration.
  CBaseAction(float duration, float delay, int easingType = EasingType_Linear);
  CBaseAction(const CBaseAction&) = delete;
  CBaseAction& operator=(const CBaseAction&) = delete;
  virtual ~CBaseAction();

  // From the action pool; the plain form throws std::bad_alloc when the heap is exhausted, the
  // nothrow form gives null.
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* block) noexcept;
  static void operator delete(void* block, const std::nothrow_t&) noexcept;

  // One function told about every action that ends, from its destructor (the script state marks
  // its handles of the action deleted). Null: none. Set on the main thread.
  using DestructionNotice = void (*)(const CBaseAction* action);
  static void SetDestructionNotice(DestructionNotice notice);

  // The delay clock goes back to 0 and the action counts as started.
  virtual void Start();
  // Puts the action's end state in place at once (the queue's Stop and SkipAction); the base
  // does nothing.
  virtual void Finish();
  // Back to the state after construction, ready to run again (the queue's repeats).
  virtual void Reset();
  // Whether the queue may remove the action; the base is always ended.
  virtual bool IsEnded();
  // One step of dt seconds; the base does nothing.
  virtual void Update(float dt);
  // Whether the widget the action works on has been deleted. The queue drops such an action
  // without starting, stepping or finishing it.
  virtual bool IsTargetLost() const;

  // Stores the easing type and the function it selects.
  void SetEasing(int type);
  int GetEasingType() const { return EasingTypeValue; }
  EasingFunction GetEasing() const { return Easing; }

  // Advances the delay clock by dt; the action is released once the clock reaches the delay.
  void AdvanceDelayClock(float dt);

  bool IsReleased() const { return Released; }
  bool IsStarted() const { return Started; }
  float GetDelay() const { return Delay; }
  float GetDelayClock() const { return DelayClock; }
  float GetDuration() const { return Duration; }
  float GetElapsed() const { return Elapsed; }

 protected:
  float DelayClock = 0.0f;
  float Delay = 0.0f;
  float DelayAsSet = 0.0f;  // re-armed by Reset
  float Duration = 0.0f;
  float Elapsed = 0.0f;
  int EasingTypeValue = EasingType_Linear;
  EasingFunction Easing;
  bool Released = false;
  bool Started = false;
};

}  // namespace ZEP::veldra::helpers
