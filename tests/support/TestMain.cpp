// The main function of every test program. GoogleTest alone ends with success a run that passed
// no test: a filter that matches nothing (say after a test was renamed), or tests that all
// skipped. Here such a run fails, so that a ctest entry or a child run of a test program cannot
// pass without testing.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Listing the tests runs none, and is no fault.
  if (GTEST_FLAG_GET(list_tests)) return result;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  if (result == 0 && unit.successful_test_count() == 0) {
    std::fprintf(stderr, "ERROR: no test passed (%d skipped, filter \"%s\"); a run that tests nothing fails\n",
                 unit.skipped_test_count(), GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return result;
}
