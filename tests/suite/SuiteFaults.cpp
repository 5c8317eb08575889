// Deliberately faulty test runs, which the suite's own entries (suite.* in tests/CMakeLists.txt)
// run with a filter each and must see fail: a program that ends in the middle of a test (after a
// child run of itself too), and one whose every test skips (each test, or the whole run at once).
// The last group is the control: a skip by design stays a skip.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "support/RunThisTestProgram.h"
#include "support/Skips.h"

namespace {

// Code under test that takes a quit path, with the status of a clean end.
void QuitWithExit() { std::exit(0); }
void QuitWithUnderscoreExit() { _exit(0); }

TEST(EndsByExit, QuitsInTheMiddle) {
  QuitWithExit();
  ADD_FAILURE() << "exit returned";
}
TEST(EndsByExit, NeverRuns) {}

TEST(EndsByUnderscoreExit, QuitsInTheMiddle) {
  QuitWithUnderscoreExit();
  ADD_FAILURE() << "_exit returned";
}
TEST(EndsByUnderscoreExit, NeverRuns) {}

// A child run of the program, which ends as it should, before the parent quits in the same test.
TEST(EndsByExitAfterAChild, QuitsInTheMiddle) {
  const int status = zeptest::RunThisTestProgram("ByDesign.Passes", {});
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  QuitWithExit();
}
TEST(EndsByExitAfterAChild, NeverRuns) {}

TEST(AllSkip, First) { ZEP_SKIP_BY_DESIGN("every test of this group skips"); }
TEST(AllSkip, Second) { ZEP_SKIP_BY_DESIGN("every test of this group skips"); }

// A global set-up that skips the whole run, when the run is of this group alone: GoogleTest then
// counts the test it never ran as passed.
class SkipsTheWholeRun : public testing::Environment {
  void SetUp() override {
    if (GTEST_FLAG_GET(filter) == "InASkippedRun.*") ZEP_SKIP_BY_DESIGN("the whole run skips in its set-up");
  }
};
testing::Environment* const g_SkipsTheWholeRun = testing::AddGlobalTestEnvironment(new SkipsTheWholeRun);

TEST(InASkippedRun, WouldPass) { SUCCEED(); }

TEST(ByDesign, Skips) { ZEP_SKIP_BY_DESIGN("a skip by design is no fault, under the suite too"); }
TEST(ByDesign, Passes) { SUCCEED(); }

}  // namespace
