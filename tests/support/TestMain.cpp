// The main function of every test program. GoogleTest alone ends a run that executed no test
// (a filter that matches nothing, say after a test was renamed) with success; here such a run
// fails, so that a ctest entry or a child run of a test program cannot pass without testing.
#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  // Listing the tests runs none, and is no fault.
  if (GTEST_FLAG_GET(list_tests)) return result;
  const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
  if (result == 0 && unit.test_to_run_count() == 0) {
    std::fprintf(stderr, "ERROR: no test ran (filter \"%s\"); a run that tests nothing fails\n",
                 GTEST_FLAG_GET(filter).c_str());
    return 1;
  }
  return result;
}
