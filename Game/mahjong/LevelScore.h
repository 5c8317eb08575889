#pragma once
// The arithmetic of a level's result: the stars a number of steps earns against the level's two
// step tasks, what the steps counter shows on the way, and the share of the shuffle bar that the
// charge fills. The scene shows these; the rules live only here.

// What the steps counter shows after a number of pairs: the steps, the task they are measured
// against (none once both tasks are passed) and the picture key of the scene's store.
struct StepsCounterLook {
  int Steps = 0;
  // The task shown after a "/", or -1 when only the steps are shown.
  int Task = -1;
  const char* PictureKey = "steps_counter_gold";
};

// Gold while the steps stay within the smaller task, silver within the larger, bronze beyond.
inline StepsCounterLook GetStepsCounterLook(int steps, int minStepTask, int maxStepTask) {
  if (steps <= minStepTask) return {steps, minStepTask, "steps_counter_gold"};
  if (steps <= maxStepTask) return {steps, maxStepTask, "steps_counter_silver"};
  return {steps, -1, "steps_counter_bronze"};
}

// The stars of a won level: always 3 in relaxed mode; otherwise 3 within the smaller task, 2
// within the larger, 1 beyond.
inline int GetLevelStarsFor(bool relaxed, int steps, int minStepTask, int maxStepTask) {
  if (relaxed || steps <= minStepTask) return 3;
  return steps <= maxStepTask ? 2 : 1;
}

// The share of its height the shuffle bar shows, from the bottom: 0.1 + 0.8 x charge / required,
// and nothing at charge 0. A requirement of 0 or less (relaxed mode, where the bar stays hidden)
// shows nothing instead of dividing by it.
inline float GetShuffleBarFraction(int charge, int required) {
  if (charge <= 0 || required <= 0) return 0.0f;
  return 0.1f + 0.8f * static_cast<float>(charge) / static_cast<float>(required);
}
