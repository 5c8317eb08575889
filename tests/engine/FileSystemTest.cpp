/*
 * Tests the disk file system reached through the application: reading, listing, writing, copying
 * and deleting under the resources folder, and opening files relative to the working folder. It
 * also tests the platform helpers for the executable path, folder creation and the per-user data
 * folder. Temporary folders, scoped environment variables and the scoped working folder restore
 * their state when they leave scope, so the tests do not leak into each other.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/FileSystem.h"
#include "platform/Paths.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {
class DiskFiles : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    // Resource-relative names are resolved inside a fresh temporary folder. The path gets a
    // trailing slash, like the resources paths the environment chooses.
    App->Environment.ResourcesPath = Resources.Path + "/";
    Files = App->FileSystem.get();
  }
  std::string Text(const FileData& data) {
    // Builds the string from exactly Size bytes, so embedded NUL bytes survive the comparison.
    return std::string(reinterpret_cast<const char*>(data.Data.get()), static_cast<size_t>(data.Size));
  }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
  IFileSystem* Files = nullptr;
};
}  // namespace

TEST_F(DiskFiles, ReadsWholeFilesFromTheResourcesFolder) {
  // Nine bytes with a NUL byte at position 4, which shows that reading does not stop at the first
  // zero byte.
  zeptest::WriteText(Resources / "xml/config.xml", std::string("<a/>\0tail", 9));
  zeptest::WriteText(Resources / "empty.txt", "");
  fs::create_directories(Resources / "atlases");

  FileData config = Files->ReadFile("xml/config.xml");
  ASSERT_FALSE(config.NotFound);
  EXPECT_EQ(config.Size, 9);
  EXPECT_EQ(Text(config), std::string("<a/>\0tail", 9));
  EXPECT_TRUE(Files->IsFileExists("xml/config.xml"));

  // An empty file is found and has size 0, which is different from a file that is not found.
  FileData empty = Files->ReadFile("empty.txt");
  EXPECT_FALSE(empty.NotFound);
  EXPECT_EQ(empty.Size, 0);

  // Missing files and folders are not found, and nothing is handed out.
  for (const char* path : {"xml/missing.xml", "atlases", "XML/config.xml"}) {
    SCOPED_TRACE(path);
    FileData missing = Files->ReadFile(path);
    EXPECT_TRUE(missing.NotFound);
    EXPECT_EQ(missing.Data, nullptr);
    EXPECT_EQ(missing.Size, 0);
    EXPECT_FALSE(Files->IsFileExists(path));
  }
}

TEST_F(DiskFiles, ListsAFolderSortedWithoutDotEntries) {
  for (const char* name : {"b.png", "a.png", "C.png", "a.xml"}) zeptest::WriteText(Resources / (std::string("atlases/") + name), "x");
  fs::create_directories(Resources / "atlases/sub");
  EXPECT_EQ(Files->GetFilesInFolder("atlases"),
            (std::vector<std::string>{"C.png", "a.png", "a.xml", "b.png", "sub"}));
  EXPECT_TRUE(Files->GetFilesInFolder("missing").empty());

  EXPECT_TRUE(Files->IsFolderExists("atlases"));
  EXPECT_TRUE(Files->IsFolderExists("atlases/sub"));
  EXPECT_FALSE(Files->IsFolderExists("atlases/a.png"));
  EXPECT_FALSE(Files->IsFolderExists("missing"));
  // IsFolderOnDisk takes absolute paths, unlike the resource-relative IsFolderExists.
  EXPECT_TRUE(Files->IsFolderOnDisk(Resources.Path));
  EXPECT_FALSE(Files->IsFolderOnDisk(Resources / "atlases/a.png"));
}

TEST_F(DiskFiles, WritesCopiesAndDeletesFiles) {
  const std::string longer = "a longer first version";
  Files->WriteResourceFile("saves/state.bin", longer.data(), longer.size());
  // The write fails quietly here because the saves folder does not exist yet.
  EXPECT_FALSE(Files->IsFileExists("saves/state.bin")) << "no folder is made for a write";

  ASSERT_TRUE(Files->CreateFolder(Resources / "saves"));
  Files->WriteResourceFile("saves/state.bin", longer.data(), longer.size());
  Files->WriteResourceFile("saves/state.bin", "short", 5);
  // Writing the shorter text over the longer one leaves no tail of the old contents.
  EXPECT_EQ(Text(Files->ReadFile("saves/state.bin")), "short") << "a write truncates";

  std::string copy = Resources / "copy.bin";
  // The source is resource-relative and the target is an absolute path. A missing source or a
  // missing target folder makes the copy fail and create nothing.
  EXPECT_TRUE(Files->CopyFile("saves/state.bin", copy));
  EXPECT_EQ(zeptest::ReadText(copy), "short");
  EXPECT_FALSE(Files->CopyFile("saves/missing.bin", Resources / "other.bin"));
  EXPECT_FALSE(fs::exists(Resources / "other.bin"));
  EXPECT_FALSE(Files->CopyFile("saves/state.bin", Resources / "no_folder/copy.bin"));

  std::string disk = Resources / "saves/state.bin";
  // DeleteFile takes an absolute path, fails the second time, and refuses to remove folders.
  EXPECT_TRUE(Files->DeleteFile(disk));
  EXPECT_FALSE(Files->IsFileExists("saves/state.bin"));
  EXPECT_FALSE(Files->DeleteFile(disk));
  EXPECT_FALSE(Files->DeleteFile(Resources / "saves")) << "folders are not deleted";
  EXPECT_TRUE(fs::is_directory(Resources / "saves"));
}

TEST_F(DiskFiles, CreatesOneFolderLevel) {
  EXPECT_TRUE(Files->CreateFolder(Resources / "profiles"));
  EXPECT_TRUE(Files->CreateFolder(Resources / "profiles")) << "an existing folder is fine";
  EXPECT_FALSE(Files->CreateFolder(Resources / "a/b")) << "one level only";
  zeptest::WriteText(Resources / "taken", "x");
  EXPECT_FALSE(Files->CreateFolder(Resources / "taken")) << "a file is in the way";
}

TEST_F(DiskFiles, MappedFilesOpenRelativeToTheWorkingFolder) {
  zeptest::TempFolder work;
  // The working folder changes for this test only. Paths are compared in canonical form so that
  // links inside the temporary path do not matter.
  zeptest::ScopedCurrentFolder here(work.Path);
  EXPECT_EQ(fs::canonical(Files->GetCurrentFolder()), fs::canonical(work.Path));
  // The mapped file is created in the working folder, not in the resources folder.
  FILE* file = Files->OpenMappedFile("log.txt", "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_TRUE(fs::exists(work / "log.txt"));
  EXPECT_FALSE(fs::exists(Resources / "log.txt"));

  EXPECT_TRUE(Files->SetCurrentFolder(Resources.Path));
  EXPECT_EQ(fs::canonical(Files->GetCurrentFolder()), fs::canonical(Resources.Path));
  // A missing folder cannot become the working folder.
  EXPECT_FALSE(Files->SetCurrentFolder(Resources / "missing"));
}

TEST(Paths, ExecutablePathNamesTheRunningProgram) {
  std::string exe = platform::ExecutablePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], '/');
  // The path must name the same file as /proc/self/exe. FolderOf gives the parent folder, the root
  // for a top-level name, and "." for a bare name.
  EXPECT_EQ(fs::equivalent(exe, "/proc/self/exe"), true);
  EXPECT_EQ(platform::FolderOf("/a/b/game"), "/a/b");
  EXPECT_EQ(platform::FolderOf("/game"), "/");
  EXPECT_EQ(platform::FolderOf("game"), ".");
}

TEST(Paths, MakeFoldersCreatesEveryMissingLevel) {
  zeptest::TempFolder root;
  // Doubled and trailing slashes are accepted, a repeat call succeeds, and a file in the middle of
  // the path makes the call fail.
  EXPECT_TRUE(platform::MakeFolders(root / "a/b//c/"));
  EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
  EXPECT_TRUE(platform::MakeFolders(root / "a/b/c"));
  zeptest::WriteText(root / "file", "x");
  EXPECT_FALSE(platform::MakeFolders(root / "file/sub"));
}

TEST(Paths, AppDataFolderFollowsTheDataHomeRules) {
  zeptest::TempFolder root;
  std::string home = root / "home";
  fs::create_directories(home);
  zeptest::ScopedEnv homeEnv("HOME", home);
  {
    // Absolute XDG_DATA_HOME, missing: created, new levels private to the user.
    zeptest::ScopedEnv data("XDG_DATA_HOME", root / "xdg/share/");
    // The trailing slash is dropped from the result, and the new levels get mode 0700.
    EXPECT_EQ(platform::AppDataFolder(), root / "xdg/share");
    struct stat info{};
    ASSERT_EQ(stat((root / "xdg/share").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  {
    // A relative XDG_DATA_HOME is ignored.
    zeptest::ScopedEnv data("XDG_DATA_HOME", std::string("relative/share"));
    // A relative value falls back to HOME/.local/share, which is created there, and nothing is
    // made relative to the working folder.
    EXPECT_EQ(platform::AppDataFolder(), home + "/.local/share");
    EXPECT_TRUE(fs::is_directory(home + "/.local/share"));
    EXPECT_FALSE(fs::exists("relative"));
  }
  {
    // Without HOME the user database names the home folder.
    zeptest::ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    zeptest::ScopedEnv noHome("HOME", std::nullopt);
    passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    std::string expected = std::string(user->pw_dir) + "/.local/share";
    while (expected.find("//") != std::string::npos) expected.erase(expected.find("//"), 1);
    EXPECT_EQ(platform::AppDataFolder(), expected);
  }
}
