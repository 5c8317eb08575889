// Deliberately faulty test runs, which the suite's own entries (suite.* in tests/CMakeLists.txt)
// run with a filter each. The group below is the control: a skip by design stays a skip.
#include <gtest/gtest.h>

#include "support/Skips.h"

namespace {

TEST(ByDesign, Skips) { ZEP_SKIP_BY_DESIGN("a skip by design is no fault, under the suite too"); }
TEST(ByDesign, Passes) { SUCCEED(); }

}  // namespace
