// Deliberately faulty test runs, which the suite's own entries (suite.* in tests/CMakeLists.txt)
// run with a filter each and must see fail: a program whose every test skips. The last group is
// the control: a skip by design stays a skip.
#include <gtest/gtest.h>

#include "support/Skips.h"

namespace {

TEST(AllSkip, First) { ZEP_SKIP_BY_DESIGN("every test of this group skips"); }
TEST(AllSkip, Second) { ZEP_SKIP_BY_DESIGN("every test of this group skips"); }

TEST(ByDesign, Skips) { ZEP_SKIP_BY_DESIGN("a skip by design is no fault, under the suite too"); }
TEST(ByDesign, Passes) { SUCCEED(); }

}  // namespace
