// The game executable started for real, twice, on the offscreen video driver.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the game in `folder` with its own runtime and data folders; returns the process id.
pid_t StartGame(const zeptest::TempFolder& home, const std::string& folder) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null",
                                  "XDG_RUNTIME_DIR=" + home / "run", "XDG_DATA_HOME=" + home / "share",
                                  "HOME=" + home.Path, "PATH=/usr/bin:/bin"};
  // Under the sanitized suite the game reports, into the same files, and fails as the test
  // programs do.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    const char* value = std::getenv(name);
    if (value != nullptr) env.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string exe = ZEP_GAME_EXE;
  char* argv[] = {exe.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

// Waits for the process to end; its exit code, or -1 when it did not end in time or crashed.
int WaitForExit(pid_t pid, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

bool WaitForFile(const std::string& path, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (fs::exists(path)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

TEST(GameProcess, SecondStartRaisesTheFirstAndEndsWithZero) {
  zeptest::TempFolder home;
  fs::create_directories(home / "run");
  fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
  fs::create_directories(home / "first");
  fs::create_directories(home / "second");

  pid_t first = StartGame(home, home / "first");
  ASSERT_GT(first, 0);
  // The activation socket appears once the first window exists.
  ASSERT_TRUE(WaitForFile(home / "run/ZEP_MAHJONG_GAME.sock", std::chrono::seconds(20)));

  pid_t second = StartGame(home, home / "second");
  ASSERT_GT(second, 0);
  EXPECT_EQ(WaitForExit(second, std::chrono::seconds(20)), 0);
  EXPECT_TRUE(fs::is_empty(home / "second")) << "the second start writes no file";
  EXPECT_EQ(kill(first, 0), 0) << "the first instance keeps running";

  // A terminal's kill arrives as a quit message: profiles are saved and the run ends with 0.
  kill(first, SIGTERM);
  EXPECT_EQ(WaitForExit(first, std::chrono::seconds(20)), 0);
  EXPECT_FALSE(fs::exists(home / "first/log.txt")) << "no log unless \"use_log\" is set";
}
