// Deliberately faulty runs that prove the sanitized suite's wrapper (scripts/sanitized): run
// through it, each one must fail and show its sanitizer's report. Built only in the sanitized
// build; tests/CMakeLists.txt makes a test of each.
//   sanitizer_faults FAULT
// FAULT is one of the faults of Fault() below. child-FAULT starts this program with that fault
// as a child and drops its output and exit code, as a test that expects a tool to fail may do;
// fresh-child-FAULT starts it with an empty environment, stdout-child-FAULT with the
// sanitizers' log path set to its standard output. The other names make their fault in a
// process of their own (see main). Every run first sends its standard error where a test that
// captures it would, and never reads it back: a report is seen only when it went to the report
// file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/EndChild.h"
#include "sanitizer/FaultLibrary.h"

extern char** environ;

#ifdef ZEP_FAULT_BUILT_IN_SUPPRESSIONS
// Suppressions built into a program, beside scripts/lsan.supp: refused.
extern "C" const char* __lsan_default_suppressions() { return "leak:Leak"; }
#endif

namespace {

void DropStandardError() {
  const int sink = open("/dev/null", O_WRONLY);
  dup2(sink, STDERR_FILENO);
  close(sink);
}

// Written through a volatile pointer, so that the optimiser keeps every fault.
char* volatile Kept = nullptr;

int AddressError() {
  Kept = new char[8];
  volatile int past = 8;
  const int value = Kept[past];  // one past the end of the block
  delete[] Kept;
  return value;
}

int UndefinedBehaviour(int argc) {
  volatile int largest = INT_MAX;
  return largest + argc;  // a signed overflow
}

int FloatCastOverflow(int argc) {
  volatile float huge = 1e20f * static_cast<float>(argc);
  return static_cast<int>(huge);  // far beyond an int
}

int FloatDivideByZero(int argc) {
  volatile float zero = 0.0f;
  volatile float quotient = static_cast<float>(argc) / zero;
  return quotient > 0.0f ? 0 : 1;
}

__attribute__((noinline)) int* AddressOfLocal(int value) {
  int local = value;
  int* volatile address = &local;
  return address;
}

int StackUseAfterReturn(int argc) {
  return *AddressOfLocal(argc);  // the frame that held it has returned
}

__attribute__((noinline)) int Leak() {
  Kept = new char[64];
  Kept = nullptr;  // the block's last pointer is gone
  return 0;
}

__attribute__((noinline)) void LeakFromCallback() { Leak(); }

// Overwrites the stack below the caller, where a copy of the lost pointer may linger and keep the
// block reachable for a leak check that runs right after (as an exit's does not).
__attribute__((noinline)) void OverwriteStack() {
  volatile char bytes[16384];
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = 0;
}

int Fault(const std::string& name, int argc) {
  if (name == "address-error") return AddressError();
  if (name == "undefined-behaviour") return UndefinedBehaviour(argc);
  if (name == "float-cast-overflow") return FloatCastOverflow(argc);
  if (name == "float-divide-by-zero") return FloatDivideByZero(argc);
  if (name == "stack-use-after-return") return StackUseAfterReturn(argc);
  if (name == "leak") return Leak();
  // A library that calls the program back (as Lua calls a binding) and the leak is the program's.
  if (name == "library-callback-leak") return zep_fault_library_call(LeakFromCallback), 0;
  // A leak of the library's own, on a thread of its own: suppressed by the faults' suppressions.
  if (name == "library-own-leak") return zep_fault_library_leak_on_thread(), 0;
  std::fprintf(stdout, "sanitizer_faults: no fault \"%s\"\n", name.c_str());
  return 2;
}

// Runs this program with the fault as a child and ignores how it ended. The child's environment
// is this one's, empty, or this one's with the sanitizers logging to its standard output, which
// is dropped.
int InChild(const std::string& how, const std::string& name) {
  std::string self = "/proc/self/exe";
  std::string fault = name;
  char* argv[] = {self.data(), fault.data(), nullptr};
  std::vector<std::string> variables;
  if (how == "stdout-") variables = {"ASAN_OPTIONS=log_path=stdout", "UBSAN_OPTIONS=log_path=stdout"};
  std::vector<char*> own;
  for (std::string& variable : variables) own.push_back(variable.data());
  own.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, how.empty() ? environ : own.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return 2;
  waitpid(child, nullptr, 0);
  return 0;
}

// A forked child that leaks and ends as the tests' children do, through EndChild, or (with
// `bare`) with a bare _exit while its parent has a second thread running. The fork waits for
// that thread to be blocked in a read: a thread forked in the middle of its start-up may hold a
// lock of the sanitizer's that the child's leak check then waits for forever.
int LeakInForkedChild(bool bare) {
  int ready[2], wake[2];
  if (pipe(ready) != 0 || pipe(wake) != 0) return 2;
  std::thread waiting([&] {
    char byte = 0;
    if (write(ready[1], &byte, 1) != 1) return;
    while (read(wake[0], &byte, 1) < 0) {
    }
  });
  char byte;
  while (read(ready[0], &byte, 1) < 0) {
  }
  const pid_t child = fork();
  if (child == 0) {
    const int status = Leak();
    OverwriteStack();
    if (bare) _exit(status);
    zeptest::EndChild(status);
  }
  waitpid(child, nullptr, 0);
  close(wake[1]);
  waiting.join();
  for (const int end : {ready[0], ready[1], wake[0]}) close(end);
  return 0;
}

// A grandchild that leaks three seconds after its parent, and this program, have ended.
int LeakInOrphan() {
  const pid_t child = fork();
  if (child == 0) {
    if (fork() == 0) {
      sleep(3);
      const int status = Leak();
      OverwriteStack();
      zeptest::EndChild(status);
    }
    zeptest::EndChild(0);
  }
  waitpid(child, nullptr, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "";
  DropStandardError();
  for (const std::string how : {"", "fresh-", "stdout-"}) {
    const std::string prefix = how + "child-";
    if (name.rfind(prefix, 0) == 0) return InChild(how, name.substr(prefix.size()));
  }
  if (name == "forked-child-leak") return LeakInForkedChild(false);
  if (name == "forked-child-exit-leak") return LeakInForkedChild(true);
  if (name == "orphan-leak") return LeakInOrphan();
  return Fault(name, argc);
}
