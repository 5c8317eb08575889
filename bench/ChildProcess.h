#pragma once
// Starts this benchmark program again in a child mode, with a fresh profile folder of its own,
// and gathers what the child prints: benchmarks whose figures need a process of their own
// (start-up times, resident memory).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "../tests/support/TempFolder.h"

extern char** environ;

namespace zepbench {

// The steady clock is the system's monotonic clock: a child reads the parent's start from it.
inline double NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs "/proc/self/exe <mode>" with ZEP_BENCH_START set to the parent's clock and XDG_DATA_HOME
// and XDG_RUNTIME_DIR to an empty folder (so that no other instance of the game holds its lock); `output` receives its standard output. A quiet child's standard error goes
// nowhere. False when it could not be started or did not exit with 0.
inline bool RunChild(const char* mode, std::string& output, bool quiet = false) {
  zeptest::TempFolder home;
  const std::string start = "ZEP_BENCH_START=" + std::to_string(NowSeconds());
  const std::string data = "XDG_DATA_HOME=" + home.Path;
  const std::string runtime = "XDG_RUNTIME_DIR=" + home.Path;
  std::vector<char*> env;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "XDG_DATA_HOME=", 14) != 0 && std::strncmp(*entry, "XDG_RUNTIME_DIR=", 16) != 0)
      env.push_back(*entry);
  }
  env.push_back(const_cast<char*>(start.c_str()));
  env.push_back(const_cast<char*>(data.c_str()));
  env.push_back(const_cast<char*>(runtime.c_str()));
  env.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string self = "/proc/self/exe";
  char* argv[] = {self.data(), const_cast<char*>(mode), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  output.clear();
  char buffer[256];
  ssize_t count = 0;
  while (spawned == 0 && (count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, count);
  close(pipeEnds[0]);
  int status = 0;
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace zepbench
