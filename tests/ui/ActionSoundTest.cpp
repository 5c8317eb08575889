// The sound action plays through the application's real sound manager (OpenAL Soft, null driver)
// with the sound fixtures as content.
#include <gtest/gtest.h>

#include "ZEP/helpers/ActionQueue.h"
#include "ZEP/helpers/PlaySoundAction.h"
#include "support/SoundTestSupport.h"

using namespace ZEP::veldra::helpers;

namespace {

class ActionSound : public zeptest::SoundTest {};

TEST_F(ActionSound, PlaysItsSoundWhenItStartsAndWhenItIsFinished) {
  Start();
  CActionQueue queue;
  queue.Init();
  queue.AddAction(new CPlaySoundAction("beep"));
  queue.Update(0.01f);
  EXPECT_TRUE(Sounds().IsPlaying("beep"));

  Sounds().Stop("beep");
  CPlaySoundAction finished("beep");
  finished.Finish();
  EXPECT_TRUE(Sounds().IsPlaying("beep"));
  Sounds().Stop("beep");

  // A name missing from the sound list plays nothing and the queue goes on.
  queue.AddAction(new CPlaySoundAction("no_such_sound"));
  queue.Update(0.01f);
  EXPECT_TRUE(queue.GetPendingActions().empty());
  EXPECT_FALSE(Sounds().IsPlaying("beep"));
}

}  // namespace
