#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/EndChild.h"
#include "support/TempFolder.h"
#include "platform/SingleInstance.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {
// Each test works in its own runtime folder under a name no other test program uses.
class InstanceGuard : public testing::Test {
 protected:
  InstanceGuard() : Runtime(), Env("XDG_RUNTIME_DIR", Runtime.Path) {
    static int counter = 0;
    Name = "ZEP_TEST_GUARD_" + std::to_string(getpid()) + "_" + std::to_string(++counter);
    chmod(Runtime.Path.c_str(), 0700);
  }
  ~InstanceGuard() override { platform::ReleaseInstanceLock(); }

  // Runs `body` in a child process and returns its exit code.
  template <typename Body>
  static int InChild(Body body) {
    pid_t child = fork();
    if (child == 0) zeptest::EndChild(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string LockPath() const { return Runtime / (Name + ".lock"); }

  zeptest::TempFolder Runtime;
  zeptest::ScopedEnv Env;
  std::string Name;
};
}  // namespace

TEST_F(InstanceGuard, SecondProcessIsRefusedWhileTheFirstHoldsTheLock) {
  ASSERT_TRUE(platform::AcquireInstanceLock(Name));
  EXPECT_TRUE(platform::AcquireInstanceLock(Name)) << "the holder asking again keeps it";
  EXPECT_EQ(InChild([&] { return platform::AcquireInstanceLock(Name) ? 1 : 0; }), 0);

  struct stat info{};
  ASSERT_EQ(lstat(LockPath().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(InstanceGuard, LockIsFreeOnceItsHolderHasDied) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = fork();
  if (holder == 0) {
    close(ready[0]);
    char took = platform::AcquireInstanceLock(Name) ? 1 : 0;
    (void)!write(ready[1], &took, 1);
    pause();  // holds the lock until killed
    zeptest::EndChild(0);
  }
  close(ready[1]);
  char took = 0;
  ASSERT_EQ(read(ready[0], &took, 1), 1);
  close(ready[0]);
  ASSERT_EQ(took, 1);

  EXPECT_FALSE(platform::AcquireInstanceLock(Name));
  kill(holder, SIGKILL);  // no orderly end: the kernel drops the lock all the same
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(platform::AcquireInstanceLock(Name));
}

TEST_F(InstanceGuard, EachActivationIsTakenOnce) {
  ASSERT_TRUE(platform::AcquireInstanceLock(Name));
  // Before the listener exists a second start sends nothing and says nothing.
  testing::internal::CaptureStderr();
  EXPECT_EQ(InChild([&] {
              platform::SendActivationRequest(Name);
              return 0;
            }),
            0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // A socket file left behind by an earlier instance does not stop the listener.
  zeptest::WriteText(Runtime / (Name + ".sock"), "stale");
  platform::StartActivationListener();
  EXPECT_FALSE(platform::TakeActivationRequest());

  EXPECT_EQ(InChild([&] {
              platform::SendActivationRequest(Name);
              return 0;
            }),
            0);
  EXPECT_TRUE(platform::TakeActivationRequest());
  EXPECT_FALSE(platform::TakeActivationRequest());

  // Several requests before the next turn are drained together.
  for (int i = 0; i < 3; ++i) platform::SendActivationRequest(Name);
  EXPECT_TRUE(platform::TakeActivationRequest());
  EXPECT_FALSE(platform::TakeActivationRequest());

  platform::ReleaseInstanceLock();
  EXPECT_FALSE(fs::exists(Runtime / (Name + ".sock")));
}

TEST_F(InstanceGuard, SymbolicLinkInPlaceOfTheLockIsNotFollowed) {
  std::string target = Runtime / "elsewhere";
  fs::create_symlink(target, LockPath());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(platform::AcquireInstanceLock(Name)) << "without a usable lock the process runs as the first";
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: "), std::string::npos);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_symlink(LockPath()));
}

TEST_F(InstanceGuard, WithoutARuntimeFolderAPrivateTemporaryFolderIsUsed) {
  zeptest::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  std::string lower = Name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string folder = "/tmp/" + lower + "-" + std::to_string(getuid());
  struct Cleanup {
    std::string Path;
    ~Cleanup() {
      std::error_code ignored;
      fs::remove_all(Path, ignored);
    }
  } cleanup{folder};

  ASSERT_TRUE(platform::AcquireInstanceLock(Name));
  struct stat info{};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(fs::exists(folder + "/" + Name + ".lock"));
  EXPECT_EQ(InChild([&] { return platform::AcquireInstanceLock(Name) ? 1 : 0; }), 0);
  platform::ReleaseInstanceLock();

  // A folder that others may enter is not trusted: no guard, and nothing is made in it.
  fs::remove_all(folder);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  chmod(folder.c_str(), 0777);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(platform::AcquireInstanceLock(Name));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("ERROR: "), std::string::npos);
  EXPECT_FALSE(fs::exists(folder + "/" + Name + ".lock"));
}
