#pragma once
// Ends a test's forked child. A child of a test ends with _exit, so that it runs none of the
// parent's atexit handlers and static destructors (GoogleTest's among them). In the sanitized
// build _exit first runs the leak check that those handlers would have run
// (scripts/sanitizer_reports.cpp), so a leak in the child ends it with the sanitizer's exit
// code and its report, whether it ends here or with a bare _exit.
#include <unistd.h>

namespace zeptest {

[[noreturn]] inline void EndChild(int status) { _exit(status); }

}  // namespace zeptest
