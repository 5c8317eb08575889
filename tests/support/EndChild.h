#pragma once
// Ends a test's forked child. A child of a test ends with _exit, so that it runs none of the
// parent's atexit handlers and static destructors (GoogleTest's among them); but _exit also
// skips the leak check that a sanitized program runs at its end. Here the check runs first: a
// leak in the child ends it with the sanitizer's exit code and its report.
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZEP_CHECKS_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEP_CHECKS_LEAKS 1
#endif
#endif

#ifdef ZEP_CHECKS_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

namespace zeptest {

[[noreturn]] inline void EndChild(int status) {
#ifdef ZEP_CHECKS_LEAKS
  __lsan_do_leak_check();
#endif
  _exit(status);
}

}  // namespace zeptest
