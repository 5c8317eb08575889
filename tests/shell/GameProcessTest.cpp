// The game executable started for real, twice, on the offscreen video driver.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "core/ProfileStore.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The environment of a game run: its own runtime and data folders, the offscreen video driver.
std::vector<std::string> GameEnvironment(const zeptest::TempFolder& home) {
  return {"SDL_VIDEODRIVER=offscreen", "ALSOFT_DRIVERS=null", "XDG_RUNTIME_DIR=" + home / "run",
          "XDG_DATA_HOME=" + home / "share", "HOME=" + home.Path, "PATH=/usr/bin:/bin"};
}

// Starts `exe` in `folder` with that environment, its standard error into `errors` when given;
// returns the process id.
pid_t StartGame(const std::string& folder, std::vector<std::string> env, const std::string& exe = ZEP_GAME_EXE,
                const std::string& errors = std::string()) {
  // Under the sanitized suite the game reports, into the same files, and fails as the test
  // programs do.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    const char* value = std::getenv(name);
    if (value != nullptr) env.push_back(std::string(name) + "=" + value);
  }
  std::vector<char*> envp;
  for (auto& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = exe;
  char* argv[] = {program.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

pid_t StartGame(const zeptest::TempFolder& home, const std::string& folder) {
  return StartGame(folder, GameEnvironment(home));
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

// Every file of a folder and its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = zeptest::ReadText(entry.path().string());
  return files;
}

// A player with three stars on every level of both modes, as the game stores it, in the profile
// folder of the data folder `share`.
void WriteProfiles(const std::string& share) {
  const std::string folder = share + "/Zepland/Mahjong/";
  fs::create_directories(folder);
  std::string text = "<system><name value=\"Anna\"/><created value=\"true\"/></system><mahjong>";
  for (const char* mode : {"normal_mode", "relaxed_mode"}) {
    text += std::string("<") + mode + ">";
    for (int level = 0; level <= 120; ++level)
      text += "<level id=\"" + std::to_string(level) + "\" stars=\"" + (level > 0 ? "3" : "0") + "\"/>";
    text += std::string("</") + mode + ">";
  }
  text += "</mahjong>";
  const std::string stored = ZEP::EncodeProfileText(text);
  zeptest::WriteText(folder + "player_0.dat", stored);
  zeptest::WriteText(folder + "player_0.dat.size", ZEP::EncodeStoredLength(static_cast<uint32_t>(stored.size())));
  zeptest::WriteText(folder + "players.dat", "<config current_player=\"0\" players=\"1\"/>");
}

// A game folder of its own: a copy of the executable (the game finds its Resources beside it) and
// Resources that are the real ones but for the configuration, which is `config` or, without it,
// missing.
std::string MakeGameFolder(const zeptest::TempFolder& home, const std::optional<std::string>& config) {
  const fs::path game = fs::weakly_canonical(home / "game");
  const fs::path real = fs::path(ZEP_SOURCE_DIR) / "Resources";
  fs::create_directories(game / "Resources/xml");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "xml") fs::create_symlink(entry.path(), game / "Resources" / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "xml"))
    if (entry.path().filename() != "config.xml")
      fs::create_symlink(entry.path(), game / "Resources/xml" / entry.path().filename());
  if (config) zeptest::WriteText((game / "Resources/xml/config.xml").string(), *config);
  fs::copy_file(ZEP_GAME_EXE, game / "zep-mahjong");
  return game.string();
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

// A configuration the game cannot run with stops the start with a message that names the file and
// what is wrong, and a non-zero exit; no profile changes by a byte.
TEST(GameProcess, AConfigurationItCannotRunWithStopsTheStartAndTouchesNoProfile) {
  const std::string real = zeptest::ReadText(std::string(ZEP_SOURCE_DIR) + "/Resources/xml/config.xml");
  std::string withoutCount = real;
  const size_t line = withoutCount.find("  <element id=\"levels_count\"");
  ASSERT_NE(line, std::string::npos);
  withoutCount.erase(line, withoutCount.find('\n', line) + 1 - line);
  std::string unknownScene = real;
  const std::string splash = "value=\"splash\"";
  const size_t at = unknownScene.find(splash);
  ASSERT_NE(at, std::string::npos);
  unknownScene.replace(at, splash.size(), "value=\"splahs\"");
  const struct {
    const char* What;
    std::optional<std::string> Config;
    const char* Says;
  } cases[] = {
      {"missing", std::nullopt, " is missing or cannot be read"},
      {"cut in half", real.substr(0, real.size() / 2), " does not parse: "},
      {"without levels_count", withoutCount, " has no \"levels_count\" (an int above 0)"},
      {"an unknown start scene", unknownScene, " has no \"start_scene\" naming one of the game's scenes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    zeptest::TempFolder home;
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    WriteProfiles(home / "share");
    const auto before = Snapshot(home / "share");
    const std::string game = MakeGameFolder(home, c.Config);

    pid_t pid = StartGame(game, GameEnvironment(home), game + "/zep-mahjong", home / "errors.txt");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 1) << "a start that cannot go on ends with 1, at once";
    const std::string errors = zeptest::ReadText(home / "errors.txt");
    EXPECT_NE(errors.find("ERROR: The game cannot start: the configuration " + game + "/Resources/xml/config.xml" + c.Says),
              std::string::npos)
        << errors;
    EXPECT_EQ(Snapshot(home / "share"), before);
  }
}

// Without a display the game says so at once and ends with 1, whatever else it finds; a driver
// asked for by name (the offscreen one of the other tests) is the caller's choice.
TEST(GameProcess, WithoutADisplayItSaysSoAndEnds) {
  const struct {
    const char* What;
    std::vector<std::string> Display;
    const char* Says;
  } cases[] = {
      {"none set", {}, "no display was found: neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"one that cannot be opened", {"DISPLAY=:4093"}, "no display could be opened (DISPLAY=\":4093\", WAYLAND_DISPLAY not set)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    zeptest::TempFolder home;
    fs::create_directories(home / "run");
    fs::permissions(home / "run", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(home / "work");
    WriteProfiles(home / "share");
    const auto before = Snapshot(home / "share");
    std::vector<std::string> env = GameEnvironment(home);
    env.erase(env.begin());  // no SDL_VIDEODRIVER
    env.insert(env.end(), c.Display.begin(), c.Display.end());

    pid_t pid = StartGame(home / "work", env, ZEP_GAME_EXE, home / "errors.txt");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(WaitForExit(pid, std::chrono::seconds(20)), 1);
    const std::string errors = zeptest::ReadText(home / "errors.txt");
    EXPECT_NE(errors.find(std::string("ERROR: The game cannot start: ") + c.Says), std::string::npos) << errors;
    EXPECT_EQ(Snapshot(home / "share"), before);
    EXPECT_TRUE(fs::is_empty(home / "work")) << "no file written";
  }
}
