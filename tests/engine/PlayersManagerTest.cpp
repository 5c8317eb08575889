// The players manager over real profile files in a temporary folder: the stored form (scrambling,
// text-mode line ends, the size file), corrupted and unreadable profiles, saves interrupted at
// every step, slots, names, and the settings applied at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/TempFolder.h"
#include "support/WindowTestSupport.h"
#include "ZEP/PlayersManager.h"
#include "core/ProfileStore.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {

void ConfigureFlag(CGameApplication* app, const char* key, bool value) {
  pugi::xml_document document;
  pugi::xml_node element = document.append_child("elements").append_child("element");
  element.append_attribute("id") = key;
  element.append_attribute("type") = "bool";
  element.append_attribute("value") = value ? "true" : "false";
  app->Config.ParseElements(document.child("elements"));
}

// The disk, except that one operation fails; the process is then taken to have stopped there, so
// nothing else reaches the disk (temporary files stay behind as after a crash). A failing write
// leaves half of its bytes.
class InterruptedFiles : public IProfileFiles {
 public:
  InterruptedFiles(std::string operation, std::string fileName)
      : Operation(std::move(operation)), FileName(std::move(fileName)) {}

  bool Read(const std::string& path, std::string& out) override { return !Stopped && Disk.Read(path, out); }
  bool Write(const std::string& path, const std::string& bytes) override {
    if (Stopped) return false;
    if (Hits("write", path)) {
      Disk.Write(path, bytes.substr(0, bytes.size() / 2));
      return false;
    }
    return Disk.Write(path, bytes);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Stopped && !Hits("rename", from) && Disk.Rename(from, to);
  }
  bool Remove(const std::string& path) override { return !Stopped && Disk.Remove(path); }
  bool SyncFolder(const std::string& folder) override { return !Stopped && Disk.SyncFolder(folder); }

  bool Stopped = false;

 private:
  bool Hits(const char* operation, const std::string& path) {
    if (Operation != operation || fs::path(path).filename() != FileName) return false;
    Stopped = true;
    return true;
  }

  std::string Operation;
  std::string FileName;
  CDiskProfileFiles Disk;
};

// The disk until a given number of changes (writes, renames, deletions) has been made; the
// process is then taken to have been killed there: that change fails (a write leaves half of its
// bytes) and nothing else reaches the disk. Writes are not flushed to the device (the test kills
// no machine), which keeps a test of hundreds of kills fast.
class KilledFiles : public IProfileFiles {
 public:
  explicit KilledFiles(int changesBeforeKill = INT_MAX) : Left(changesBeforeKill) {}

  bool Read(const std::string& path, std::string& out) override { return !Killed && Disk.Read(path, out); }
  bool Write(const std::string& path, const std::string& bytes) override {
    if (Kill()) {
      WriteUnflushed(path, bytes.substr(0, bytes.size() / 2));
      return false;
    }
    return !Killed && WriteUnflushed(path, bytes);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    return !Kill() && !Killed && Disk.Rename(from, to);
  }
  bool Remove(const std::string& path) override { return !Kill() && !Killed && Disk.Remove(path); }
  // Nothing to make durable: no machine loses its power here.
  bool SyncFolder(const std::string&) override { return !Killed; }

  bool Killed = false;

 private:
  // True for the change at which the process dies.
  bool Kill() {
    if (Killed) return false;
    if (Left-- > 0) return false;
    Killed = true;
    return true;
  }

  static bool WriteUnflushed(const std::string& path, const std::string& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
  }

  int Left;
  CDiskProfileFiles Disk;
};

// The disk, keeping a line for every write, rename and folder sync, and for every deletion of a
// file that was there, with the names relative to the profile folder. Its folder syncs can be made
// to fail.
class RecordingFiles : public IProfileFiles {
 public:
  explicit RecordingFiles(std::string folder) : Folder(std::move(folder)) {}

  bool Read(const std::string& path, std::string& out) override { return Disk.Read(path, out); }
  bool Write(const std::string& path, const std::string& bytes) override {
    Steps.push_back("write " + Name(path));
    return Disk.Write(path, bytes);
  }
  bool Rename(const std::string& from, const std::string& to) override {
    Steps.push_back("rename " + Name(from) + " " + Name(to));
    return Disk.Rename(from, to);
  }
  bool Remove(const std::string& path) override {
    const bool removed = Disk.Remove(path);
    if (removed) Steps.push_back("remove " + Name(path));
    return removed;
  }
  bool SyncFolder(const std::string& folder) override {
    Steps.push_back(folder == Folder ? "sync folder" : "sync " + folder);
    return !SyncFails && Disk.SyncFolder(folder);
  }

  std::vector<std::string> Steps;
  bool SyncFails = false;

 private:
  std::string Name(const std::string& path) const {
    return path.rfind(Folder + "/", 0) == 0 ? path.substr(Folder.size() + 1) : path;
  }

  std::string Folder;
  CDiskProfileFiles Disk;
};

class PlayersManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Rig = zeptest::MakeWindowRig(); }

  // A manager with seven base players over the temporary folder, loaded.
  std::unique_ptr<CPlayersManager> Load(std::unique_ptr<IProfileFiles> files = nullptr) {
    auto manager = std::make_unique<CPlayersManager>();
    manager->InitPlayers([] { return new CBasePlayer(); });
    manager->SetProfileFolderPath(Folder.Path + "/");
    if (files) manager->SetProfileFiles(std::move(files));
    manager->LoadAll();
    return manager;
  }

  std::string File(const std::string& name) const { return Folder / name; }

  std::vector<std::string> Names(CPlayersManager& manager) {
    std::vector<std::string> names;
    for (int slot = 0; slot < CPlayersManager::kMaxSlots; ++slot)
      if (manager.GetPlayer(slot)->Created) names.push_back(pugi::as_utf8(manager.GetPlayer(slot)->GetName()));
    return names;
  }

  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Folder.Path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::unique_ptr<zeptest::WindowRig> Rig;
  zeptest::TempFolder Folder;
};

TEST(ProfileEncoding, ScramblesAndStoresEveryLineFeedAsCarriageReturnLineFeed) {
  const char lineFeedBefore = static_cast<char>(0x0A ^ kProfileScrambleByte);
  const char carriageReturnBefore = static_cast<char>(0x0D ^ kProfileScrambleByte);
  struct Case {
    std::string Text;
    std::string Stored;
  };
  const Case cases[] = {
      {std::string(1, lineFeedBefore), "\x0D\x0A"},
      // A scrambled CR before a scrambled LF: the pair read back must not swallow the CR.
      {std::string{carriageReturnBefore, lineFeedBefore}, "\x0D\x0D\x0A"},
      {std::string(1, carriageReturnBefore), "\x0D"},
      {std::string{lineFeedBefore, lineFeedBefore}, "\x0D\x0A\x0D\x0A"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeProfileText(c.Text), c.Stored);
    EXPECT_EQ(DecodeProfileBytes(c.Stored), c.Text);
  }
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every.push_back(static_cast<char>(byte));
  EXPECT_EQ(EncodeProfileText(every).size(), every.size() + 1);
  EXPECT_EQ(DecodeProfileBytes(EncodeProfileText(every)), every);
}

TEST(ProfileEncoding, StoredLengthIsFourBytesLittleEndian) {
  EXPECT_EQ(EncodeStoredLength(0x01020304u), std::string("\x04\x03\x02\x01", 4));
  uint32_t length = 7;
  EXPECT_TRUE(DecodeStoredLength(std::string("\x04\x03\x02\x01", 4), &length));
  EXPECT_EQ(length, 0x01020304u);
  EXPECT_FALSE(DecodeStoredLength(std::string("\x04\x03", 2), &length)) << "a short size file is no length";
}

TEST_F(PlayersManagerTest, ProfileRoundTripsThroughTheStoredFiles) {
  {
    auto manager = Load();
    ASSERT_TRUE(manager->AddPlayer(L"Anna Maria \u00e9"));
    CBasePlayer* anna = manager->GetCurrentPlayer();
    anna->SoundVolume = 12.5f;
    anna->MusicVolume = 100.0f;
    anna->Fullscreen = true;
    anna->CustomCursor = true;
    manager->SaveCurrentPlayer();
  }
  // The stored file: the document in the default writer's text, scrambled, each byte that
  // scrambles to 0x0A stored as 0x0D 0x0A; the size file holds that longer length.
  const std::string stored = zeptest::ReadText(File("player_0.dat"));
  std::string text;
  size_t expansions = 0;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] == 0x0D && i + 1 < stored.size() && stored[i + 1] == 0x0A) {
      ++i;
      ++expansions;
    }
    text.push_back(static_cast<char>(stored[i] ^ kProfileScrambleByte));
  }
  EXPECT_GT(expansions, 0u) << "the spaces of the document scramble to line feeds";
  EXPECT_EQ(stored.size(), text.size() + expansions);
  EXPECT_EQ(zeptest::ReadText(File("player_0.dat.size")), EncodeStoredLength(static_cast<uint32_t>(stored.size())));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(text.c_str()));
  EXPECT_STREQ(document.child("system").child("sound_volume").attribute("value").value(), "12.5");
  EXPECT_STREQ(document.child("system").child("name").attribute("value").value(), "Anna Maria \xc3\xa9");
  EXPECT_NE(zeptest::ReadText(File("players.dat")).find("<config current_player=\"0\""), std::string::npos);

  auto reloaded = Load();
  EXPECT_EQ(reloaded->CurrentIndex, 0);
  CBasePlayer* anna = reloaded->GetCurrentPlayer();
  EXPECT_EQ(anna->GetName(), L"Anna Maria \u00e9");
  EXPECT_TRUE(anna->Created);
  EXPECT_FALSE(anna->Corrupted);
  EXPECT_EQ(anna->SlotIndex, 0);
  EXPECT_FLOAT_EQ(anna->SoundVolume, 12.5f);
  EXPECT_FLOAT_EQ(anna->MusicVolume, 100.0f);
  EXPECT_TRUE(anna->Fullscreen);
  EXPECT_TRUE(anna->CustomCursor);
  EXPECT_FALSE(reloaded->GetPlayer(1)->Created);
}

TEST_F(PlayersManagerTest, WrongLengthOrUnparsableProfileIsCorruptedAndKeepsItsName) {
  struct Case {
    const char* What;
    void (*Damage)(const std::string& dat);
    bool Corrupted;
    bool NameKept;
  };
  const Case cases[] = {
      {"one byte changed, same length",
       [](const std::string& dat) {
         std::string bytes = zeptest::ReadText(dat);
         // The name's first letter, 'L', becomes 'M'.
         size_t at = bytes.find(static_cast<char>('L' ^ kProfileScrambleByte));
         bytes[at] = static_cast<char>('M' ^ kProfileScrambleByte);
         zeptest::WriteText(dat, bytes);
       },
       false, false},
      {"a byte added",
       [](const std::string& dat) { zeptest::WriteText(dat, zeptest::ReadText(dat) + "x"); }, true, true},
      {"truncated",
       [](const std::string& dat) {
         std::string bytes = zeptest::ReadText(dat);
         zeptest::WriteText(dat, bytes.substr(0, bytes.size() - 12));
       },
       true, true},
      {"size file missing", [](const std::string& dat) { fs::remove(dat + ".size"); }, true, true},
      {"size file short", [](const std::string& dat) { zeptest::WriteText(dat + ".size", "\x01\x02"); }, true, true},
      {"does not parse although the size matches",
       [](const std::string& dat) {
         std::string bytes = EncodeProfileText("<system><name value=\"Lena\"/></system><mahjong></sys");
         zeptest::WriteText(dat, bytes);
         zeptest::WriteText(dat + ".size", EncodeStoredLength(static_cast<uint32_t>(bytes.size())));
       },
       true, true},
      // Nothing of the name is left in the file: it comes from the players list.
      {"garbage of the same length",
       [](const std::string& dat) {
         std::string bytes = zeptest::ReadText(dat);
         for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 151 + 7) & 0xFF);
         zeptest::WriteText(dat, bytes);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    {
      auto manager = Load();
      ASSERT_TRUE(manager->AddPlayer(L"Lena"));
      manager->GetCurrentPlayer()->SoundVolume = 3.0f;
      manager->SaveAll();
    }
    c.Damage(File("player_0.dat"));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto reloaded = Load();
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    CBasePlayer* player = reloaded->GetPlayer(0);
    EXPECT_EQ(player->Corrupted, c.Corrupted);
    EXPECT_TRUE(player->Created) << "never taken for an empty slot that a later save overwrites";
    if (c.Corrupted) {
      EXPECT_NE(printed.find("File is corrupted! " + File("player_0.dat") + " (the profile of Lena)"), std::string::npos)
          << printed;
      EXPECT_FLOAT_EQ(player->SoundVolume, 50.0f) << "reset";
    } else {
      EXPECT_FLOAT_EQ(player->SoundVolume, 3.0f);
    }
    EXPECT_EQ(player->GetName(), c.NameKept ? L"Lena" : L"Mena");
  }
}

// Where a save of the pair may stop: the profile was "Old", the interrupted save writes a longer
// name. Before the first rename the old profile stays; between the renames the new one is taken
// (the size file's new length waits in its temporary file); both ways nothing is corrupted and no
// temporary file survives the next load.
TEST_F(PlayersManagerTest, InterruptedSaveLosesNothingAndIsRecoveredAtTheNextLoad) {
  struct Case {
    const char* Operation;
    const char* FileName;
    const wchar_t* NameAfter;
  };
  const Case cases[] = {
      {"write", "player_0.dat.tmp", L"Old"},
      {"write", "player_0.dat.size.tmp", L"Old"},
      {"rename", "player_0.dat.tmp", L"Old"},
      {"rename", "player_0.dat.size.tmp", L"A much longer new name"},
      {"none", "", L"A much longer new name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Operation) + " " + c.FileName);
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    {
      auto manager = Load();
      ASSERT_TRUE(manager->AddPlayer(L"Old"));
      manager->SetProfileFiles(std::make_unique<InterruptedFiles>(c.Operation, c.FileName));
      manager->GetCurrentPlayer()->SetName(L"A much longer new name");
      manager->SaveCurrentPlayer();
    }
    auto reloaded = Load();
    CBasePlayer* player = reloaded->GetPlayer(0);
    EXPECT_EQ(player->GetName(), c.NameAfter);
    EXPECT_FALSE(player->Corrupted);
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"player_0.dat", "player_0.dat.size", "players.dat"}));
    EXPECT_EQ(zeptest::ReadText(File("player_0.dat.size")),
              EncodeStoredLength(static_cast<uint32_t>(fs::file_size(File("player_0.dat")))));
  }
}

// The order in which changes reach the disk: a file is complete and flushed before a rename makes
// it a profile file, and every rename is followed by a sync of the folder before the next step, so
// that a power cut keeps the renames in their order and loses none of a change that finished.
TEST_F(PlayersManagerTest, EveryRenameIsFollowedByASyncOfTheProfileFolder) {
  const std::vector<std::string> saveSlot0 = {
      "write player_0.dat.tmp",
      "write player_0.dat.size.tmp",
      "rename player_0.dat.tmp player_0.dat",
      "sync folder",
      "rename player_0.dat.size.tmp player_0.dat.size",
      "sync folder",
  };
  const std::vector<std::string> saveConfig = {"write players.dat.tmp", "rename players.dat.tmp players.dat",
                                               "sync folder"};
  auto join = [](std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  struct Case {
    const char* Name;
    std::function<void(CPlayersManager&)> Before;
    std::function<void(CPlayersManager&)> Change;
    std::vector<std::string> Steps;
  };
  const Case cases[] = {
      {"add the first player", [](CPlayersManager&) {}, [](CPlayersManager& m) { m.AddPlayer(L"A"); },
       join({saveSlot0, saveConfig})},
      {"switch players",
       [](CPlayersManager& m) {
         m.AddPlayer(L"A");
         m.AddPlayer(L"B");
       },
       [](CPlayersManager& m) {
         m.CurrentIndex = 0;
         m.SaveConfig();
       },
       saveConfig},
      {"remove slot 0 of two",
       [](CPlayersManager& m) {
         m.AddPlayer(L"A");
         m.AddPlayer(L"B");
       },
       [](CPlayersManager& m) { m.RemovePlayer(0); },
       join({{"remove player_0.dat", "remove player_0.dat.size"},
             saveConfig,
             {"write player_0.dat.size.tmp", "rename player_1.dat player_0.dat", "sync folder",
              "rename player_0.dat.size.tmp player_0.dat.size", "sync folder", "remove player_1.dat.size"},
             saveSlot0,
             saveConfig})},
      {"a load finishing a save that stopped between its renames",
       [](CPlayersManager& m) {
         m.AddPlayer(L"A");
         m.SetProfileFiles(std::make_unique<InterruptedFiles>("rename", "player_0.dat.size.tmp"));
         m.GetCurrentPlayer()->SetName(L"A longer name");
         m.SaveCurrentPlayer();
       },
       [](CPlayersManager& m) { m.LoadAll(); },
       {"rename player_0.dat.size.tmp player_0.dat.size", "sync folder"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    auto manager = Load();
    c.Before(*manager);
    auto files = std::make_unique<RecordingFiles>(Folder.Path);
    RecordingFiles* recorded = files.get();
    manager->SetProfileFiles(std::move(files));
    c.Change(*manager);
    EXPECT_EQ(recorded->Steps, c.Steps);
  }
}

TEST_F(PlayersManagerTest, AFolderThatCannotBeSyncedIsReportedAndTheSaveGoesOn) {
  // The real disk refuses what is no folder.
  CDiskProfileFiles disk;
  EXPECT_TRUE(disk.SyncFolder(Folder.Path));
  EXPECT_FALSE(disk.SyncFolder(Folder.Path + "/missing"));
  zeptest::WriteText(File("plain"), "x");
  EXPECT_FALSE(disk.SyncFolder(File("plain")));
  fs::remove(File("plain"));

  auto files = std::make_unique<RecordingFiles>(Folder.Path);
  files->SyncFails = true;
  auto manager = Load(std::move(files));
  testing::internal::CaptureStderr();
  EXPECT_TRUE(manager->AddPlayer(L"Kept"));
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(printed.find("ERROR: The profile folder " + Folder.Path + " could not be synced"), std::string::npos)
      << printed;
  EXPECT_EQ(Names(*Load()), (std::vector<std::string>{"Kept"}));
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"player_0.dat", "player_0.dat.size", "players.dat"}));
}

TEST_F(PlayersManagerTest, RemovingMovesLaterPlayersDownAndAddingTakesTheFirstFreeSlot) {
  auto manager = Load();
  for (const wchar_t* name : {L"A", L"B", L"C"}) ASSERT_TRUE(manager->AddPlayer(name));
  ASSERT_EQ(manager->CurrentIndex, 2);

  manager->RemovePlayer(1);
  EXPECT_EQ(Names(*manager), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(manager->CurrentIndex, 1) << "C moved down and is still current";
  EXPECT_EQ(manager->GetPlayer(1)->SlotIndex, 1);
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"player_0.dat", "player_0.dat.size", "player_1.dat",
                                                        "player_1.dat.size", "players.dat"}));
  // Slots out of range, the default player's -1 and free slots are ignored.
  for (int slot : {-1, 5, 7, 100}) manager->RemovePlayer(slot);
  EXPECT_EQ(Names(*manager), (std::vector<std::string>{"A", "C"}));

  auto reloaded = Load();
  EXPECT_EQ(Names(*reloaded), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(reloaded->CurrentIndex, 1);

  // A hole (slot 1 gone beside slot 2) is a removal that stopped half way: it is completed at
  // the load, so D moves down and stays current, and a new player comes after it.
  reloaded->AddPlayer(L"D");
  fs::remove(File("player_1.dat"));
  fs::remove(File("player_1.dat.size"));
  auto holed = Load();
  EXPECT_EQ(Names(*holed), (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(pugi::as_utf8(holed->GetPlayer(1)->GetName()), "D");
  EXPECT_EQ(holed->CurrentIndex, 1);
  ASSERT_TRUE(holed->AddPlayer(L"E"));
  EXPECT_EQ(holed->CurrentIndex, 2);
  EXPECT_EQ(pugi::as_utf8(holed->GetPlayer(1)->GetName()), "D");

  // Full: the eighth player is refused and nothing changes.
  for (const wchar_t* name : {L"F", L"G", L"H", L"I"}) ASSERT_TRUE(holed->AddPlayer(name));
  EXPECT_FALSE(holed->AddPlayer(L"J"));
  EXPECT_EQ(holed->GetPlayersInUse(), 7);
  EXPECT_EQ(holed->CurrentIndex, 6);
}

TEST_F(PlayersManagerTest, RemovalInterruptedWhileSavingLosesNoOtherPlayer) {
  // The removal of slot 0 stops while the player moving into it is written: the next start must
  // still find every player that was not removed.
  for (const char* operation : {"write", "rename"}) {
    SCOPED_TRACE(operation);
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    {
      auto manager = Load();
      for (const wchar_t* name : {L"A", L"B", L"C"}) ASSERT_TRUE(manager->AddPlayer(name));
      manager->SetProfileFiles(std::make_unique<InterruptedFiles>(operation, "player_0.dat.tmp"));
      manager->RemovePlayer(0);
    }
    auto reloaded = Load();
    const std::vector<std::string> names = Names(*reloaded);
    EXPECT_NE(std::find(names.begin(), names.end(), "B"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "C"), names.end());
  }
}

// What a player sees after a restart: the players by slot and the current one's name.
struct PlayersSeen {
  std::vector<std::string> Names;
  std::string Current;
  bool operator==(const PlayersSeen& o) const { return Names == o.Names && Current == o.Current; }
};

std::ostream& operator<<(std::ostream& out, const PlayersSeen& seen) {
  out << "{";
  for (const std::string& name : seen.Names) out << name << " ";
  return out << "current " << seen.Current << "}";
}

// A change to the players killed after every number of disk changes it makes: the next start
// finds either the state before it or the state after it, players in slots 0 upwards, each in one
// slot, none corrupted, the current index on one of them, and only the files of those players.
TEST_F(PlayersManagerTest, ChangesKilledAtEveryStepLeaveTheStateBeforeOrAfter) {
  struct Scenario {
    const char* Name;
    int Current;  // of the players A, B, C
    std::function<void(CPlayersManager&)> Change;
    int Players = 3;  // A, B, C or fewer
  };
  const Scenario scenarios[] = {
      {"add D", 1, [](CPlayersManager& m) { m.AddPlayer(L"D"); }},
      {"remove the only player", 0, [](CPlayersManager& m) { m.RemovePlayer(0); }, 1},
      {"remove slot 0, current 2", 2, [](CPlayersManager& m) { m.RemovePlayer(0); }},
      {"remove slot 0, current 1", 1, [](CPlayersManager& m) { m.RemovePlayer(0); }},
      {"remove slot 1, current 1", 1, [](CPlayersManager& m) { m.RemovePlayer(1); }},
      {"remove slot 2, current 2", 2, [](CPlayersManager& m) { m.RemovePlayer(2); }},
      {"remove slot 1, current 0", 0, [](CPlayersManager& m) { m.RemovePlayer(1); }},
      {"rename the current player", 1,
       [](CPlayersManager& m) {
         m.GetCurrentPlayer()->SetName(L"Renamed");
         m.SaveCurrentPlayer();
       }},
      {"switch to slot 2", 0,
       [](CPlayersManager& m) {
         m.CurrentIndex = 2;
         m.SaveConfig();
       }},
  };
  auto seen = [this](CPlayersManager& manager) {
    CBasePlayer* current = manager.GetCurrentPlayer();
    return PlayersSeen{Names(manager), current->Created && manager.GetPlayersInUse() > 0
                                           ? pugi::as_utf8(current->GetName())
                                           : "(none)"};
  };
  auto start = [this](int current, int players) {
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    auto manager = Load(std::make_unique<KilledFiles>());
    const wchar_t* names[] = {L"A", L"B", L"C"};
    for (int i = 0; i < players; ++i) manager->AddPlayer(names[i]);
    manager->CurrentIndex = current;
    manager->SaveConfig();
  };
  testing::internal::CaptureStderr();
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.Name);
    start(scenario.Current, scenario.Players);
    const PlayersSeen before = seen(*Load(std::make_unique<KilledFiles>()));
    {
      auto manager = Load(std::make_unique<KilledFiles>());
      scenario.Change(*manager);
    }
    const PlayersSeen after = seen(*Load(std::make_unique<KilledFiles>()));
    ASSERT_FALSE(before == after);

    bool completed = false;
    for (int changes = 0; !completed && changes < 100; ++changes) {
      SCOPED_TRACE("killed after " + std::to_string(changes) + " disk changes");
      start(scenario.Current, scenario.Players);
      {
        auto manager = Load(std::make_unique<KilledFiles>());
        auto files = std::make_unique<KilledFiles>(changes);
        KilledFiles* watched = files.get();
        manager->SetProfileFiles(std::move(files));
        scenario.Change(*manager);
        completed = !watched->Killed;
      }
      auto restarted = Load(std::make_unique<KilledFiles>());
      const PlayersSeen now = seen(*restarted);
      EXPECT_TRUE(now == before || now == after) << now << " is neither " << before << " nor " << after;
      const int players = restarted->GetPlayersInUse();
      std::vector<std::string> expectedFiles{"players.dat"};
      for (int slot = 0; slot < players; ++slot) {
        EXPECT_TRUE(restarted->GetPlayer(slot)->Created) << "slot " << slot;
        EXPECT_FALSE(restarted->GetPlayer(slot)->Corrupted) << "slot " << slot;
        expectedFiles.push_back("player_" + std::to_string(slot) + ".dat");
        expectedFiles.push_back("player_" + std::to_string(slot) + ".dat.size");
      }
      std::sort(expectedFiles.begin(), expectedFiles.end());
      if (players > 0) {
        EXPECT_GE(restarted->CurrentIndex, 0);
        EXPECT_LT(restarted->CurrentIndex, players);
      } else {
        // No player left: the folder may still hold the list, or nothing at all.
        std::vector<std::string> files = FilesInFolder();
        if (files.empty()) expectedFiles.clear();
      }
      // A second start finds the same, and the folder holds nothing but those players' files.
      EXPECT_EQ(seen(*Load(std::make_unique<KilledFiles>())), now);
      EXPECT_EQ(FilesInFolder(), expectedFiles);
    }
    EXPECT_TRUE(completed) << "the change never finished";
  }
  testing::internal::GetCapturedStderr();
}

// Removing a player moves the ones after it down; the current player stays current wherever it
// moves, and when the removed one was current the next one (or the last) takes its place.
TEST_F(PlayersManagerTest, RemovalKeepsTheCurrentPlayerCurrent) {
  struct Case {
    int Current;  // of A, B, C, D
    int Removed;
    std::vector<std::string> Names;
    const char* CurrentAfter;
  };
  const Case cases[] = {
      {2, 0, {"B", "C", "D"}, "C"}, {2, 1, {"A", "C", "D"}, "C"}, {1, 3, {"A", "B", "C"}, "B"},
      {1, 1, {"A", "C", "D"}, "C"}, {3, 3, {"A", "B", "C"}, "C"}, {0, 2, {"A", "B", "D"}, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("current " + std::to_string(c.Current) + ", removing " + std::to_string(c.Removed));
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    {
      auto manager = Load();
      for (const wchar_t* name : {L"A", L"B", L"C", L"D"}) manager->AddPlayer(name);
      manager->CurrentIndex = c.Current;
      manager->RemovePlayer(c.Removed);
      EXPECT_EQ(Names(*manager), c.Names);
      EXPECT_EQ(pugi::as_utf8(manager->GetCurrentPlayer()->GetName()), c.CurrentAfter);
    }
    auto reloaded = Load();
    EXPECT_EQ(Names(*reloaded), c.Names);
    EXPECT_EQ(pugi::as_utf8(reloaded->GetCurrentPlayer()->GetName()), c.CurrentAfter);
  }
}

TEST_F(PlayersManagerTest, RemovingTheOnlyPlayerLeavesIndexZeroWithNoPlayer) {
  auto manager = Load();
  manager->AddPlayer(L"Solo");
  manager->RemovePlayer(0);
  EXPECT_EQ(manager->CurrentIndex, 0);
  EXPECT_EQ(manager->GetPlayersInUse(), 0);
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"players.dat"}));
}

TEST_F(PlayersManagerTest, NewPlayerTakesTheCurrentPlayersSettings) {
  auto manager = Load();
  ASSERT_EQ(manager->CurrentIndex, -1);
  manager->AddPlayer(L"First");
  CBasePlayer* first = manager->GetCurrentPlayer();
  EXPECT_FLOAT_EQ(first->SoundVolume, 50.0f) << "made while the default player was current";
  first->SoundVolume = 10.0f;
  first->MusicVolume = 20.0f;
  first->Fullscreen = true;
  first->CustomCursor = true;
  manager->AddPlayer(L"Second");
  CBasePlayer* second = manager->GetCurrentPlayer();
  EXPECT_EQ(second->SlotIndex, 1);
  EXPECT_FLOAT_EQ(second->SoundVolume, 10.0f);
  EXPECT_FLOAT_EQ(second->MusicVolume, 20.0f);
  EXPECT_TRUE(second->Fullscreen);
  EXPECT_TRUE(second->CustomCursor);
}

TEST_F(PlayersManagerTest, NamesCompareWithoutCaseForTheLettersAToZOnly) {
  auto manager = Load();
  manager->AddPlayer(L"anna");
  manager->AddPlayer(L"\u00e4ra");
  EXPECT_TRUE(manager->IsNameTaken(false, L"ANNA"));
  EXPECT_FALSE(manager->IsNameTaken(false, L"\u00c4RA")) << "only A to Z fold";
  EXPECT_TRUE(manager->IsNameTaken(false, L"\u00e4RA"));
  // "\u00e4ra" is current: with skip-current its own name does not count.
  EXPECT_FALSE(manager->IsNameTaken(true, L"\u00e4ra"));
  EXPECT_TRUE(manager->IsNameTaken(true, L"Anna"));
  EXPECT_FALSE(manager->IsNameTaken(false, L"Ann"));
}

TEST_F(PlayersManagerTest, SavingWhileTheDefaultPlayerIsCurrentKeepsItCurrentAndWritesNoSlot) {
  auto manager = Load();
  ASSERT_EQ(manager->CurrentIndex, -1);
  EXPECT_EQ(manager->GetCurrentPlayer(), manager->GetDefaultPlayer());
  EXPECT_EQ(manager->GetDefaultPlayer()->GetName(), L"");
  manager->GetDefaultPlayer()->MusicVolume = 70.0f;
  manager->SaveCurrentPlayer();
  EXPECT_EQ(manager->CurrentIndex, -1);
  EXPECT_EQ(manager->GetCurrentPlayer(), manager->GetDefaultPlayer());
  EXPECT_FLOAT_EQ(manager->GetCurrentPlayer()->MusicVolume, 70.0f) << "the choice stays with the player";
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"players.dat"}));
}

TEST_F(PlayersManagerTest, CurrentPlayerOutsideTheSlotsIsBroughtIntoRange) {
  {
    auto manager = Load();
    manager->AddPlayer(L"A");
    manager->AddPlayer(L"B");
  }
  const std::pair<const char*, int> cases[] = {{"9", 0}, {"-5", 0}, {"7", 0}, {"-1", -1}, {"1", 1}, {"x", 0}};
  for (const auto& [stored, expected] : cases) {
    zeptest::WriteText(File("players.dat"), std::string("<config current_player=\"") + stored + "\"/>");
    auto manager = Load();
    EXPECT_EQ(manager->CurrentIndex, expected) << stored;
  }
}

TEST_F(PlayersManagerTest, WithoutProfilesTheDefaultPlayerOrAResetSlotZeroIsUsed) {
  auto manager = Load();
  EXPECT_EQ(manager->CurrentIndex, -1);
  ConfigureFlag(Rig->App, "use_default_player", true);
  auto withSlot = Load();
  EXPECT_EQ(withSlot->CurrentIndex, 0);
  EXPECT_TRUE(withSlot->GetPlayer(0)->Created);
  EXPECT_TRUE(FilesInFolder().empty()) << "loading writes nothing";
}

TEST_F(PlayersManagerTest, LoadingAppliesTheCurrentPlayersScreenAndVolumes) {
  {
    auto manager = Load();
    manager->AddPlayer(L"Loud");
    manager->GetCurrentPlayer()->Fullscreen = true;
    manager->GetCurrentPlayer()->SoundVolume = 40.0f;
    manager->GetCurrentPlayer()->MusicVolume = 80.0f;
    manager->SaveAll();
  }
  ASSERT_FALSE(Rig->App->Fullscreen);
  auto manager = Load();
  EXPECT_TRUE(Rig->App->Fullscreen);
  EXPECT_TRUE(Rig->Window->Fullscreen);
  EXPECT_FLOAT_EQ(Rig->App->SoundManager.GetGroupVolume("sounds"), 0.4f);
  EXPECT_FLOAT_EQ(Rig->App->SoundManager.GetGroupVolume("ambience"), 0.4f);
  EXPECT_FLOAT_EQ(Rig->App->SoundManager.GetGroupVolume("music"), 0.8f);
}

// A windowed player on a desktop of 1366 x 768: the window was made at the windowed size 1366 x
// 768, which does not fit, and the load gives it the first size that does; the cursor choice
// takes effect at the load, before any pointer move.
TEST_F(PlayersManagerTest, LoadingGivesAWindowedPlayerAWindowThatFitsAndItsCursor) {
  for (bool customCursor : {false, true}) {
    SCOPED_TRACE(customCursor ? "game cursor" : "system cursor");
    fs::remove_all(Folder.Path);
    fs::create_directories(Folder.Path);
    {
      auto manager = Load();
      manager->AddPlayer(L"Windowed");
      manager->GetCurrentPlayer()->Fullscreen = false;
      manager->GetCurrentPlayer()->CustomCursor = customCursor;
      manager->SaveAll();
    }
    Rig = zeptest::MakeWindowRig(1366, 768);
    ASSERT_TRUE(Rig->System->CreateMainWindow());
    ASSERT_EQ(Rig->Window->Width, 1366);
    ASSERT_TRUE(Rig->Window->CursorShown);
    auto manager = Load();
    EXPECT_FALSE(Rig->App->Fullscreen);
    EXPECT_FALSE(Rig->Window->Fullscreen);
    EXPECT_EQ(Rig->Window->Width, 1067);
    EXPECT_EQ(Rig->Window->Height, 600);
    EXPECT_EQ(Rig->Window->CursorShown, !customCursor);
    if (!customCursor) {
      EXPECT_GT(Rig->Window->ArrowCursorCount, 0);
    }
  }
}

TEST_F(PlayersManagerTest, ConfiguredNamesMakeTheFolderUnderTheDataFolder) {
  zeptest::ScopedEnv data("XDG_DATA_HOME", Folder.Path);
  CPlayersManager manager;
  manager.InitPlayers([] { return new CBasePlayer(); });
  manager.SetProfileFolder("Zepland", "Mahjong", "");
  EXPECT_EQ(manager.GetProfileFolder(), Folder.Path + "/Zepland/Mahjong/");
  manager.AddPlayer(L"Here");
  EXPECT_TRUE(fs::exists(Folder / "Zepland/Mahjong/player_0.dat"));
}

TEST(PlayersManagerWithoutFolder, SavesNothingAndKeepsTheDefaultPlayer) {
  zeptest::TempFolder folder;
  zeptest::ScopedCurrentFolder inside(folder.Path);
  CPlayersManager manager;
  EXPECT_NE(manager.GetCurrentPlayer(), nullptr);
  manager.SaveAll();
  manager.SaveCurrentPlayer();
  EXPECT_TRUE(fs::is_empty(folder.Path));
}

}  // namespace
