// Deliberately faulty runs that prove the sanitized suite's wrapper (scripts/sanitized): run
// through it, each one must fail and show its sanitizer's report. Built only in the sanitized
// build; tests/CMakeLists.txt makes a test of each.
//   sanitizer_faults FAULT
// FAULT is address-error, undefined-behaviour or leak; child-FAULT starts this program with
// that fault as a child and drops its output and exit code, as a test that expects a tool to
// fail may do; forked-child-leak leaks in a forked child that ends as the tests' children do.
// Every run first sends its standard error where a test that captures it would, and never
// reads it back: a report is seen only when it went to the report file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "support/EndChild.h"

extern char** environ;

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

__attribute__((noinline)) int Leak() {
  Kept = new char[64];
  Kept = nullptr;  // the block's last pointer is gone
  return 0;
}

int Fault(const std::string& name, int argc) {
  if (name == "address-error") return AddressError();
  if (name == "undefined-behaviour") return UndefinedBehaviour(argc);
  if (name == "leak") return Leak();
  std::fprintf(stdout, "sanitizer_faults: no fault \"%s\"\n", name.c_str());
  return 2;
}

// Runs this program with the fault as a child and ignores how it ended.
int InChild(const std::string& name) {
  std::string self = "/proc/self/exe";
  std::string fault = name;
  char* argv[] = {self.data(), fault.data(), nullptr};
  pid_t child = -1;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0) return 2;
  waitpid(child, nullptr, 0);
  return 0;
}

// Overwrites the stack below the caller, where a copy of the lost pointer may linger and keep the
// block reachable for a leak check that runs right after (as an exit's does not).
__attribute__((noinline)) void OverwriteStack() {
  volatile char bytes[16384];
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = 0;
}

int LeakInForkedChild() {
  const pid_t child = fork();
  if (child == 0) {
    const int status = Leak();
    OverwriteStack();
    zeptest::EndChild(status);
  }
  waitpid(child, nullptr, 0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = argc > 1 ? argv[1] : "";
  DropStandardError();
  const std::string child = "child-";
  if (name.rfind(child, 0) == 0) return InChild(name.substr(child.size()));
  if (name == "forked-child-leak") return LeakInForkedChild();
  return Fault(name, argc);
}
