#pragma once
// The two ways a test may skip, and no other (tests/suite/skips-sorted refuses a bare GTEST_SKIP).
//
// ZEP_SKIP_FOR_WANT_OF(what): the machine lacks something the test needs (a video or sound
// driver, a content file, a built tool). On a developer's machine the test skips, saying what is
// missing; under the suite's environment (ZEP_TEST_MISSING=fail, set by scripts/test) it fails
// instead, so that a machine without Mesa, the offscreen driver or OpenAL Soft's null driver
// cannot pass the suite by testing nothing.
//
// ZEP_SKIP_BY_DESIGN(why): the test is not meant to run here (the half of a test that runs only in
// the child process its other half starts, a check that a sanitized build cannot make). It skips
// everywhere, the suite included, its reason marked with kSkipByDesign.
//
// Both return from the function they are used in (a SetUp or a test body), as GTEST_SKIP does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Window.h"

namespace zeptest {

inline constexpr const char* kSkipByDesign = "by design: ";

// True under the suite's environment: a test that lacks what it needs fails.
inline bool MissingFails() {
  const char* value = std::getenv("ZEP_TEST_MISSING");
  return value != nullptr && std::string(value) == "fail";
}

// "no video driver (SDL_VIDEODRIVER=bogus)": what is missing, with the setting that chose it.
inline std::string Lacking(const std::string& what, const char* variable) {
  const char* value = std::getenv(variable);
  return "no " + what + " (" + variable + (value != nullptr ? std::string("=") + value : " unset") + ")";
}
inline std::string NoVideoDriver() { return Lacking("video driver", "SDL_VIDEODRIVER"); }
inline std::string NoSoundDevice() { return Lacking("OpenAL device", "ALSOFT_DRIVERS"); }

// Appended to the failure that a missing requirement becomes under the suite.
inline constexpr const char* kMissingFails =
    "; the suite (ZEP_TEST_MISSING=fail) fails a test that lacks what it needs rather than skip it";

}  // namespace zeptest

#define ZEP_SKIP_FOR_WANT_OF(what)                                                     \
  do {                                                                                 \
    if (::zeptest::MissingFails()) GTEST_FAIL() << (what) << ::zeptest::kMissingFails; \
    GTEST_SKIP() << (what);                                                            \
  } while (false)

#define ZEP_SKIP_BY_DESIGN(why) GTEST_SKIP() << ::zeptest::kSkipByDesign << (why)

// The video subsystem started for a test on a real window, or the test skipped (failed under the
// suite) for want of a video driver.
#define ZEP_NEED_VIDEO()                                                                  \
  do {                                                                                    \
    if (!::ZEP::platform::InitVideo()) ZEP_SKIP_FOR_WANT_OF(::zeptest::NoVideoDriver()); \
  } while (false)
