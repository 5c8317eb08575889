// Kill test of the profile files. Each round forks a child that loads the players with the game's
// own loader and then changes them without pause (progress on the current player, adding,
// removing, renaming and switching players), and kills it with SIGKILL after a random time. Before
// each change the child tells the parent the state the change must lead to, after it the state it
// reached. The parent then loads the profiles as the game does and checks that it finds either the
// last state reached or the one being made, players in slots 0 upwards, none corrupted, and
// nothing in the folder but their files; a second load must find the same.
//   zep-profile-killtest [rounds, default 1000] [seed] [profile folder, default a new one in /tmp]
// Exit status 0 when every round passed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/PlayersManager.h"
#include "shell/InitPlayers.h"
#include "shell/MahjongPlayer.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSlots = ZEP::CPlayersManager::kMaxSlots;
constexpr int kLevels = 20;  // progress is made on the first pack's levels

// What a player sees: the players by slot (name and the stars of the first levels in their mode)
// and the current index (-1 when there is no player).
struct State {
  std::vector<std::pair<std::string, std::string>> Players;
  int Current = -1;

  std::string Text() const {
    std::ostringstream out;
    out << Current;
    for (const auto& [name, stars] : Players) out << ' ' << name << ':' << stars;
    return out.str();
  }
};

State Describe(ZEP::CPlayersManager& manager) {
  State state;
  for (int slot = 0; slot < kSlots; ++slot) {
    auto* player = dynamic_cast<CMahjongPlayer*>(manager.GetPlayer(slot));
    if (player == nullptr || !player->Created) continue;
    std::string stars;
    for (int level = 1; level <= kLevels; ++level) stars += static_cast<char>('0' + player->GetLevelStars(level));
    state.Players.emplace_back(pugi::as_utf8(player->GetName()), stars);
  }
  state.Current = state.Players.empty() ? -1 : manager.CurrentIndex;
  return state;
}

// Earned trophies are not shown: there is no screen.
class SilentTrophies : public ITrophyPresenter {
 public:
  bool IsShowing() override { return false; }
  void Present(const Trophy&) override {}
};

void LoadPlayers(const std::string& folder) {
  ZEP::CPlayersManager& players = ZEP::g_Application->Players;
  InitPlayers();
  players.SetProfileFolderPath(folder);
  players.LoadAll();
  players.AfterLoadAll();
}

void Send(int pipe, const std::string& line) {
  const std::string text = line + "\n";
  if (write(pipe, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(3);
}

// The child: changes the players until it is killed. Every change is announced with the state
// it must lead to ("want") and confirmed with the state reached ("have").
[[noreturn]] void Change(const std::string& folder, int pipe, unsigned seed) {
  std::mt19937 random(seed);
  LoadPlayers(folder);
  ZEP::CPlayersManager& players = ZEP::g_Application->Players;
  int made = 0;
  for (;;) {
    State state = Describe(players);
    const int count = static_cast<int>(state.Players.size());
    State want = state;
    const int kind = count == 0 ? 1 : static_cast<int>(random() % 5);
    std::function<void()> change;
    if (kind == 0) {
      // Progress: one more star on a level of the current player.
      const int level = 1 + static_cast<int>(random() % kLevels);
      std::string& stars = want.Players[static_cast<size_t>(state.Current)].second;
      const int now = stars[static_cast<size_t>(level - 1)] - '0';
      if (now == 3) continue;
      stars[static_cast<size_t>(level - 1)] = static_cast<char>('0' + now + 1);
      change = [&players, level, now] {
        static_cast<CMahjongPlayer*>(players.GetCurrentPlayer())->SetLevelStars(level, now + 1);
      };
    } else if (kind == 1) {
      if (count == kSlots) continue;
      const std::string name = "p" + std::to_string(seed % 100000) + "_" + std::to_string(++made);
      want.Players.emplace_back(name, std::string(kLevels, '0'));
      want.Current = count;
      change = [&players, name] { players.AddPlayer(pugi::as_wide(name)); };
    } else if (kind == 2) {
      const int slot = static_cast<int>(random() % static_cast<unsigned>(count));
      want.Players.erase(want.Players.begin() + slot);
      int current = state.Current;
      if (current > slot) --current;
      if (current >= count - 1) --current;
      if (current < 0) current = 0;
      want.Current = want.Players.empty() ? -1 : current;
      change = [&players, slot] { players.RemovePlayer(slot); };
    } else if (kind == 3) {
      const std::string name = "r" + std::to_string(seed % 100000) + "_" + std::to_string(++made);
      want.Players[static_cast<size_t>(state.Current)].first = name;
      change = [&players, name] {
        players.GetCurrentPlayer()->SetName(pugi::as_wide(name));
        players.SaveCurrentPlayer();
      };
    } else {
      const int slot = static_cast<int>(random() % static_cast<unsigned>(count));
      want.Current = slot;
      change = [&players, slot] {
        players.CurrentIndex = slot;
        players.SaveConfig();
      };
    }
    Send(pipe, "want " + want.Text());
    change();
    const State have = Describe(players);
    if (have.Text() != want.Text()) {
      Send(pipe, "model " + have.Text());
      _exit(4);
    }
    Send(pipe, "have " + have.Text());
  }
}

// The files the folder may hold once the loader has found these players.
std::vector<std::string> ExpectedFiles(const State& state) {
  std::vector<std::string> files{"players.dat"};
  for (size_t slot = 0; slot < state.Players.size(); ++slot) {
    files.push_back("player_" + std::to_string(slot) + ".dat");
    files.push_back("player_" + std::to_string(slot) + ".dat.size");
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                 : static_cast<unsigned>(std::time(nullptr));
  std::string folder;
  if (argc > 3) {
    folder = argv[3];
  } else {
    char pattern[] = "/tmp/zep-profile-killtest-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 2;
    folder = pattern;
  }
  if (folder.back() != '/') folder += '/';
  fs::create_directories(folder);

  ZEP::g_Application = new ZEP::CGameApplication();
  ZEP::g_Application->Environment.ResourcesPath = std::string(ZEP_SOURCE_DIR) + "/Resources/";
  ZEP::g_Application->Localization.LoadFromXML("xml/strings.xml");
  // The game's configuration, except that without stored players no unsaved slot 0 is made
  // current: the test wants the folder to say everything, so an empty folder means no players.
  pugi::xml_document config;
  if (!config.load_file((ZEP::g_Application->Environment.ResourcesPath + "xml/config.xml").c_str())) return 2;
  pugi::xml_node elements = config.child("elements");
  for (pugi::xml_node element : elements.children("element"))
    if (std::string(element.attribute("id").value()) == "use_default_player") element.attribute("value") = "false";
  ZEP::g_Application->Config.ParseElements(elements);
  // The diagnostics of thousands of loads (the settled changes among them) would drown the report.
  std::FILE* report = fdopen(dup(fileno(stderr)), "w");
  if (std::freopen("/dev/null", "w", stderr) == nullptr) return 2;

  SilentTrophies trophies;
  SetTrophyPresenter(&trophies);

  std::mt19937 random(seed);
  int failures = 0;
  int inFlight = 0;
  std::string previous = Describe(ZEP::g_Application->Players).Text();  // before the first round
  for (int round = 0; round < rounds; ++round) {
    int channel[2];
    if (pipe(channel) != 0) return 2;
    const unsigned childSeed = static_cast<unsigned>(random());
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
      close(channel[0]);
      Change(folder, channel[1], childSeed);
    }
    close(channel[1]);
    usleep(static_cast<useconds_t>(1000 + random() % 40000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    std::string lines;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(channel[0], buffer, sizeof(buffer))) > 0) lines.append(buffer, static_cast<size_t>(got));
    close(channel[0]);
    std::string have;
    std::string want;
    bool modelBroken = false;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("have ", 0) == 0) {
        have = line.substr(5);
        want.clear();
      } else if (line.rfind("want ", 0) == 0) {
        want = line.substr(5);
      } else if (line.rfind("model ", 0) == 0) {
        modelBroken = true;
      }
    }
    if (!want.empty()) ++inFlight;

    LoadPlayers(folder);
    const State found = Describe(ZEP::g_Application->Players);
    bool corrupted = false;
    for (int slot = 0; slot < static_cast<int>(found.Players.size()); ++slot)
      corrupted = corrupted || ZEP::g_Application->Players.GetPlayer(slot)->Corrupted;
    const std::vector<std::string> files = FilesIn(folder);
    LoadPlayers(folder);
    const State again = Describe(ZEP::g_Application->Players);

    std::string problem;
    if (modelBroken) problem = "the child's change did not reach the state it announced";
    else if (corrupted) problem = "a profile is corrupted";
    else if (again.Text() != found.Text()) problem = "a second load found " + again.Text();
    else if (files != ExpectedFiles(found) && !(found.Players.empty() && files.empty()))
    {
      problem = "the folder holds other files:";
      for (const std::string& file : files) problem += " " + file;
    }
    // Killed before its first change was confirmed, the child leaves the state the round began with.
    else if (found.Text() != want && found.Text() != (have.empty() ? previous : have))
      problem = "neither the state reached nor the one being made";
    if (!problem.empty()) {
      ++failures;
      std::fprintf(report, "round %d: %s\n  found %s\n  have  %s\n  want  %s\n", round, problem.c_str(),
                   found.Text().c_str(), have.c_str(), want.c_str());
    }
    previous = found.Text();
  }
  std::fprintf(report, "%d rounds (seed %u, %d killed during a change): %d passed, %d failed\n", rounds, seed,
               inFlight, rounds - failures, failures);
  std::fprintf(report, "profiles left in %s\n", folder.c_str());
  return failures == 0 ? 0 : 1;
}
