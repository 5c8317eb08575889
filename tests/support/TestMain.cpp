// The main function of every test program. GoogleTest alone ends with success a run that passed
// no test: a filter that matches nothing (say after a test was renamed), tests that all skipped,
// or a global environment whose set-up skipped (GoogleTest then counts every test it did not run
// as passed). Here such a run fails, so that a ctest entry or a child run of a test program
// cannot pass without testing.
//
// A program that ends in the middle of a test (code under test taking a quit path, exit or
// _exit) never comes back here, and the tests after it never run. With TEST_PREMATURE_EXIT_FILE
// naming a file (tests/suite/run-whole sets it for every ctest entry), the file holds the name of
// the test running from the first test's start, and is removed once the last one has ended: a
// file left behind names the test the program ended in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The tests that ran and passed.
class PassCount : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo& test) override {
    if (test.result()->Passed()) ++Passed;
  }
  int Passed = 0;
};

class RunningTestFile : public testing::EmptyTestEventListener {
 public:
  explicit RunningTestFile(std::string path) : Path(std::move(path)) {}

  void OnTestProgramStart(const testing::UnitTest&) override { Write("before its first test"); }
  void OnTestStart(const testing::TestInfo& test) override {
    Write(std::string("in test ") + test.test_suite_name() + "." + test.name());
  }
  void OnTestEnd(const testing::TestInfo& test) override {
    Write(std::string("after test ") + test.test_suite_name() + "." + test.name());
  }
  void OnTestProgramEnd(const testing::UnitTest&) override { std::remove(Path.c_str()); }

 private:
  void Write(const std::string& where) const {
    if (std::FILE* file = std::fopen(Path.c_str(), "w")) {
      std::fputs(where.c_str(), file);
      std::fclose(file);
    }
  }

  const std::string Path;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  auto* passes = new PassCount;  // the listeners own it
  listeners.Append(passes);
  // The file is this process's alone: GoogleTest would make it as well, and so would every child
  // run of this program and every death test's new process, each removing it at its own end.
  if (const char* path = std::getenv("TEST_PREMATURE_EXIT_FILE")) {
    if (*path != '\0') listeners.Append(new RunningTestFile(path));
    unsetenv("TEST_PREMATURE_EXIT_FILE");
  }
  const int result = RUN_ALL_TESTS();
  // Listing the tests runs none, and is no fault.
  if (GTEST_FLAG_GET(list_tests)) return result;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  if (result == 0 && passes->Passed == 0) {
    std::fprintf(stderr, "ERROR: no test passed (%d selected, %d skipped%s, filter \"%s\"); a run that tests nothing fails\n",
                 unit.test_to_run_count(), unit.skipped_test_count(),
                 unit.ad_hoc_test_result().Skipped() ? ", the whole run skipped in its set-up" : "",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return result;
}
