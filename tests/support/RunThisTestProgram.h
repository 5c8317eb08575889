#pragma once
// Runs this test program again in a child process, for tests whose work needs a process of its
// own (an audio driver chosen by the environment, a whole game run with a switch set).
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace zeptest {

// "/proc/self/exe --gtest_filter=<filter>" with this process's environment, less the variables
// whose entry starts with one of `drop`, plus the "NAME=value" entries of `add`. Its wait status
// once it has ended; -1 when it could not be started.
inline int RunThisTestProgram(const std::string& filter, const std::vector<std::string>& add,
                              const std::vector<std::string>& drop = {}) {
  std::vector<std::string> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    bool dropped = false;
    for (const std::string& prefix : drop) dropped = dropped || text.rfind(prefix, 0) == 0;
    if (!dropped) env.push_back(text);
  }
  env.insert(env.end(), add.begin(), add.end());
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string exe = "/proc/self/exe";
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {exe.data(), filterArgument.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return status;
}

}  // namespace zeptest
