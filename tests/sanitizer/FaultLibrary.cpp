// The sanitizer faults' stand-in for a system library (tests/sanitizer/FaultLibrary.h).
#include "sanitizer/FaultLibrary.h"

#include <pthread.h>

#include <cstdlib>

namespace {

void* volatile Kept = nullptr;

void* LeakOnThread(void*) {
  Kept = std::malloc(48);
  Kept = nullptr;  // the block's last pointer is gone
  return nullptr;
}

}  // namespace

extern "C" void zep_fault_library_call(void (*callback)()) {
  callback();
}

extern "C" void zep_fault_library_leak_on_thread() {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, LeakOnThread, nullptr) == 0) pthread_join(thread, nullptr);
}
