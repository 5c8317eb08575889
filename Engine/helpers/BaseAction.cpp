// Timing state shared by every action.
#include "ZEP/helpers/BaseAction.h"

#include "ZEP/helpers/ActionPool.h"

namespace ZEP::veldra::helpers {

namespace {

// A negative delay stands for the duration.
float ResolveDelay(float delay, float duration) { return delay < 0.0f ? duration : delay; }

}  // namespace

// With a zero delay the action is released by its first delay-clock advance, even one of 0
// seconds.
CBaseAction::CBaseAction() : CBaseAction(0.0f, 0.0f) {}

CBaseAction::CBaseAction(float duration, float delay, int easingType) : Duration(duration) {
  // The resolved value is kept twice, so Reset rebuilds the same delay for every repeat. For
  // example, delay -1 with duration 2 gives 2 for both Delay and DelayAsSet.
  Delay = ResolveDelay(delay, duration);
  DelayAsSet = Delay;
  SetEasing(easingType);
}

namespace {
// One process-wide hook, shared by every action and called from each action's destructor.
CBaseAction::DestructionNotice Notice = nullptr;
}  // namespace

CBaseAction::~CBaseAction() {
  // This runs in the base destructor, after the derived parts are already destroyed, so the notice
  // can rely only on the address.
  if (Notice != nullptr) Notice(this);
}

void CBaseAction::SetDestructionNotice(DestructionNotice notice) { Notice = notice; }

// Every action is drawn from the pool. A failed pool allocation becomes std::bad_alloc, as with a
// plain new.
void* CBaseAction::operator new(std::size_t size) {
  if (void* block = CActionPool::Allocate(size)) return block;
  throw std::bad_alloc();
}

void* CBaseAction::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The nothrow form hands on whatever the pool returns, including null.
  return CActionPool::Allocate(size);
}

// Each block goes back to the pool, because every new of this class draws from it.
void CBaseAction::operator delete(void* block) noexcept { CActionPool::Release(block); }

void CBaseAction::operator delete(void* block, const std::nothrow_t&) noexcept { CActionPool::Release(block); }

void CBaseAction::Start() {
  // The delay is counted from Start, including after a Reset.
  DelayClock = 0.0f;
  Started = true;
}

void CBaseAction::Finish() {}

void CBaseAction::Reset() {
  Released = false;
  Started = false;
  DelayClock = 0.0f;
  Elapsed = 0.0f;
  Delay = ResolveDelay(DelayAsSet, Duration);
}

// The base action counts as ended at once; tweens measure Elapsed against Duration instead.
bool CBaseAction::IsEnded() { return true; }

void CBaseAction::Update(float) {}

bool CBaseAction::IsTargetLost() const { return false; }

void CBaseAction::SetEasing(int type) {
  EasingTypeValue = type;
  Easing = GetEasingFunction(type);
}

void CBaseAction::AdvanceDelayClock(float dt) {
  DelayClock += dt;
  // CActionQueue's walk holds the actions after this one until Released turns true. For example,
  // with delay 0.5 and steps of 0.2, release comes on the third advance (0.6).
  if (DelayClock >= Delay) Released = true;
}

}  // namespace ZEP::veldra::helpers
