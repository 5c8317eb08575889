// Runs one program of the sanitized suite for scripts/sanitized and waits for its whole tree of
// processes: as a subreaper, this process becomes the parent of every process that the program
// or its children leave behind, and it returns only once the last of them has ended, so that
// the reports of all of them are written before they are read. A process still running a
// minute after the program ended is named, ended and fails the run.
//   sanitized_tree PROGRAM [ARGUMENTS...]
// Exit code: the program's, 125 when it could not be started, 124 when a process was left
// running. A program ended by a signal gives 128 + the signal, as a shell does.
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

int StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

// The command line of a process, for the message that names it.
std::string CommandOf(pid_t process) {
  std::ifstream file("/proc/" + std::to_string(process) + "/cmdline", std::ios::binary);
  std::string command((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (char& c : command)
    if (c == '\0') c = ' ';
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: sanitized_tree PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("sanitized_tree: cannot become the subreaper of the program's processes");
    return 125;
  }
  pid_t program = -1;
  if (const int error = posix_spawnp(&program, argv[1], nullptr, nullptr, argv + 1, environ)) {
    std::fprintf(stderr, "sanitized_tree: cannot start %s: %s\n", argv[1], std::strerror(error));
    return 125;
  }
  int result = 1;
  auto deadline = std::chrono::steady_clock::time_point::max();
  bool killed = false;
  for (;;) {
    int status = 0;
    // Once the program has ended, the rest of its tree is polled so that the wait has an end.
    const pid_t ended = waitpid(-1, &status, deadline == std::chrono::steady_clock::time_point::max() ? 0 : WNOHANG);
    if (ended == program) {
      result = StatusOf(status);
      deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    } else if (ended < 0 && errno == ECHILD) {
      break;
    } else if (ended == 0) {
      if (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        continue;
      }
      // Every child of this process now is one that the program's tree left behind.
      std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
      for (pid_t left; children >> left;) {
        std::fprintf(stderr, "sanitized_tree: process %d (%s) was still running a minute after the program ended; it is ended\n",
                     left, CommandOf(left).c_str());
        kill(left, SIGKILL);
      }
      killed = true;
      deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    }
  }
  return killed ? 124 : result;
}
