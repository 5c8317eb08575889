#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../tools/pack/PackWriter.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/FileSystem.h"
#include "ZEP/GamePack.h"
#include "platform/Paths.h"
#include "support/Skips.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {

std::string Text(const FileData& data) {
  if (data.NotFound) return "<not found>";
  return std::string(reinterpret_cast<const char*>(data.Data.get()), static_cast<size_t>(data.Size));
}

int32_t Int32At(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int32_t>(value);
}

void PatchInt32(std::string& bytes, size_t at, int32_t value) {
  std::string encoded;
  pack::PutInt32(encoded, value);
  bytes.replace(at, 4, encoded);
}

// Byte position of the size field of table entry `index` (its offset field follows it).
size_t EntrySizeAt(int index) { return pack::kHeaderSize + pack::kEntrySize * index + pack::kNameSize; }

// A pack laid out by hand: header, table, listing, then each entry's bytes in table order. The
// stored names are taken as given, so the test decides what the reader has to strip.
std::string RawPack(const std::vector<std::pair<std::string, std::string>>& entries, const std::string& listing) {
  int32_t tableLength = pack::kEntrySize * static_cast<int32_t>(entries.size());
  int32_t offset = pack::kHeaderSize + tableLength + 4 + static_cast<int32_t>(listing.size());
  std::string out = pack::EncodeHeader(1, tableLength);
  std::string contents;
  for (const auto& [name, bytes] : entries) {
    out += pack::EncodeEntry(name, static_cast<int32_t>(bytes.size()), offset + static_cast<int32_t>(contents.size()));
    contents += bytes;
  }
  pack::PutInt32(out, static_cast<int32_t>(listing.size()));
  return out + listing + contents;
}

// A Resources folder inside a temporary root, a working folder of its own (so that no stray
// "game.pack" is picked up), and a content folder that becomes the pack beside Resources.
class GamePackFiles : public testing::Test {
 protected:
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    App->Environment.ResourcesPath = Root / "Resources/";
    fs::create_directories(Root / "Resources");
    fs::create_directories(Root / "work");
    Work = std::make_unique<zeptest::ScopedCurrentFolder>(Root / "work");
    Files = App->FileSystem.get();
  }

  void Loose(const std::string& path, const std::string& text) { zeptest::WriteText(Root / ("Resources/" + path), text); }
  void Content(const std::string& path, const std::string& text) { zeptest::WriteText(Root / ("content/" + path), text); }

  // Packs the content folder into `packPath` (beside Resources by default).
  void MakePack(const std::string& packName = "game.pack") {
    std::string error;
    ASSERT_TRUE(pack::WritePack(Root / "content", Root / packName, &error)) << error;
  }

  // Runs the file system's Init and answers what it printed.
  std::string InitFiles() {
    testing::internal::CaptureStderr();
    Files->Init();
    return testing::internal::GetCapturedStderr();
  }

  zeptest::TempFolder Root;
  std::unique_ptr<zeptest::ScopedCurrentFolder> Work;
  CGameApplication* App = nullptr;
  IFileSystem* Files = nullptr;
};

}  // namespace

TEST_F(GamePackFiles, PackShadowsLooseFilesAndListsItsFolders) {
  Content("xml/config.xml", "packed config");
  Content("only_packed.txt", "from the pack");
  Content("empty.bin", "");
  Content("atlases/a.xml", "<a/>");
  Content("atlases/b.png", "png");
  Content("localization/en/title.png", "title");
  MakePack();
  Loose("xml/config.xml", "loose config");
  Loose("xml/loose.xml", "loose only");
  Loose("atlases/a.xml", "<loose/>");
  Loose("atlases/c.xml", "<c/>");
  Loose("sounds/click.ogg", "ogg");

  EXPECT_EQ(InitFiles(), "") << "a sound pack opens silently";

  EXPECT_EQ(Text(Files->ReadFile("xml/config.xml")), "packed config");
  EXPECT_EQ(Text(Files->ReadFile("xml/loose.xml")), "loose only");
  EXPECT_EQ(Text(Files->ReadFile("only_packed.txt")), "from the pack");
  FileData empty = Files->ReadFile("empty.bin");
  EXPECT_FALSE(empty.NotFound);
  EXPECT_EQ(empty.Size, 0);
  for (const char* path : {"xml/config.xml", "xml/loose.xml", "only_packed.txt", "empty.bin"}) {
    EXPECT_TRUE(Files->IsFileExists(path)) << path;
  }
  // Keys are exact: another case, a folder or a missing name is no file.
  for (const char* path : {"XML/config.xml", "xml", "atlases", "missing.txt", "xml/config.xm"}) {
    EXPECT_TRUE(Files->ReadFile(path).NotFound) << path;
    EXPECT_FALSE(Files->IsFileExists(path)) << path;
  }

  // A folder the pack lists answers the pack's names only; others come from the disk.
  EXPECT_EQ(Files->GetFilesInFolder("atlases"), (std::vector<std::string>{"a.xml", "b.png"}));
  EXPECT_EQ(Files->GetFilesInFolder("localization"), (std::vector<std::string>{"en"}));
  EXPECT_EQ(Files->GetFilesInFolder("localization/en"), (std::vector<std::string>{"title.png"}));
  EXPECT_EQ(Files->GetFilesInFolder("sounds"), (std::vector<std::string>{"click.ogg"}));
  EXPECT_TRUE(Files->IsFolderExists("localization/en")) << "listed in the pack only";
  EXPECT_TRUE(Files->IsFolderExists("sounds")) << "on disk only";
  EXPECT_FALSE(Files->IsFolderExists("localization/ru"));
  EXPECT_FALSE(Files->IsFolderExists("localization/en/")) << "listing keys carry no trailing slash";
}

TEST_F(GamePackFiles, PackBesideResourcesWinsOverTheWorkingFolder) {
  Content("where.txt", "beside");
  MakePack();
  fs::remove_all(Root / "content");
  Content("where.txt", "working folder");
  MakePack("work/game.pack");
  Loose("where.txt", "loose");

  InitFiles();
  EXPECT_EQ(Text(Files->ReadFile("where.txt")), "beside");

  fs::remove(Root / "game.pack");
  fs::create_directories(Root / "game.pack");  // a folder in its place is no pack
  InitFiles();
  EXPECT_EQ(Text(Files->ReadFile("where.txt")), "working folder");

  fs::remove(Root / "work/game.pack");
  InitFiles();
  EXPECT_EQ(Text(Files->ReadFile("where.txt")), "loose");
}

TEST_F(GamePackFiles, EditionMapAppliesToReadsAndExistenceTestsOnly) {
  Loose("xml/editions/desktop_paid/resources_map.xml",
        "<resources>"
        "<resource path=\"game.pack\" real_path=\"editions/hd.pack\"/>"
        "<resource path=\"xml/a.xml\" real_path=\"xml/b.xml\"/>"
        "<resource path=\"notes/a.txt\" real_path=\"notes/b.txt\"/>"
        "<resource path=\"folder_a\" real_path=\"folder_b\"/>"
        "<resource path=\"atlases\" real_path=\"folder_b\"/>"
        "</resources>");
  Content("xml/b.xml", "packed b");
  Content("atlases/packed.xml", "<p/>");
  fs::create_directories(Root / "editions");
  MakePack("editions/hd.pack");
  Loose("xml/a.xml", "loose a");
  Loose("notes/b.txt", "loose b");
  Loose("folder_b/x.txt", "x");

  testing::internal::CaptureStderr();  // no edition file: the default edition's map is read
  App->ResourcesMap.Init(App->EditionFile, App->EditionsFolder);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(InitFiles(), "");

  // The pack is found under its mapped name, and mapped paths are looked up in it.
  EXPECT_EQ(Text(Files->ReadFile("xml/a.xml")), "packed b");
  EXPECT_EQ(Text(Files->ReadFile("notes/a.txt")), "loose b");
  EXPECT_TRUE(Files->IsFileExists("notes/a.txt"));
  EXPECT_TRUE(Files->IsFileExists("xml/a.xml"));

  // Folder tests and listings take their paths as given.
  EXPECT_FALSE(Files->IsFolderExists("folder_a"));
  EXPECT_TRUE(Files->GetFilesInFolder("folder_a").empty());
  EXPECT_EQ(Files->GetFilesInFolder("atlases"), (std::vector<std::string>{"packed.xml"}));

  // Writes go to the path as given, on disk.
  EXPECT_TRUE(Files->WriteResourceFile("xml/a.xml", "written", 7));
  EXPECT_EQ(zeptest::ReadText(Root / "Resources/xml/a.xml"), "written");
  EXPECT_FALSE(fs::exists(Root / "Resources/xml/b.xml"));
  EXPECT_EQ(Text(Files->ReadFile("xml/a.xml")), "packed b");
}

TEST_F(GamePackFiles, StoredNamesAndListingAreReadAsKeys) {
  std::string longName(pack::kNameSize, 'n');  // no zero byte at all: 256 bytes, less the last
  std::string pack = RawPack({{"xml\\config.xmlZ", "config"},
                              {"a", "one character"},
                              {std::string("\0hidden", 7), "first byte zero"},
                              {longName, "long"},
                              {"dup.txt1", "first"},
                              {"dup.txt2", "second"},
                              {"shared.txtX", "unused"}},
                             "<any>"
                             "<directory name=\"atlases\"><file name=\"sub\\a.png\"/><file name=\"b.png\"/></directory>"
                             "<directory name=\"atlases\"><file name=\"c.png\"/></directory>"
                             "<directory name=\"localization\\en\"><file name=\"t.png\"/></directory>"
                             "</any>");
  // "shared.txt" points at the bytes of "xml/config.xml": entries may share bytes.
  PatchInt32(pack, EntrySizeAt(6), Int32At(pack, EntrySizeAt(0)));
  PatchInt32(pack, EntrySizeAt(6) + 4, Int32At(pack, EntrySizeAt(0) + 4));
  zeptest::WriteText(Root / "raw.pack", pack);

  CGamePack reader;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(reader.OpenAt(Root / "raw.pack"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  EXPECT_EQ(Text(reader.ReadEntry("xml/config.xml")), "config");
  EXPECT_TRUE(reader.ReadEntry("xml\\config.xml").NotFound);
  // "a" and a name starting with a zero byte both give the empty key; the later one is kept.
  EXPECT_EQ(Text(reader.ReadEntry("")), "first byte zero");
  EXPECT_EQ(Text(reader.ReadEntry(std::string(pack::kNameSize - 1, 'n'))), "long");
  EXPECT_EQ(Text(reader.ReadEntry("dup.txt")), "second");
  EXPECT_EQ(Text(reader.ReadEntry("shared.txt")), "config");
  EXPECT_TRUE(reader.HasEntry("shared.txt"));
  EXPECT_FALSE(reader.HasEntry("missing"));

  // File names get "/" for "\", folder names are taken unchanged, repeated folders collect.
  EXPECT_EQ(reader.GetFolderFiles("atlases"), (std::vector<std::string>{"sub/a.png", "b.png", "c.png"}));
  EXPECT_EQ(reader.GetFolderFiles("localization\\en"), (std::vector<std::string>{"t.png"}));
  EXPECT_TRUE(reader.GetFolderFiles("localization/en").empty());

  reader.Close();
  EXPECT_TRUE(reader.ReadEntry("xml/config.xml").NotFound);
  EXPECT_TRUE(reader.GetFolderFiles("atlases").empty());
}

TEST_F(GamePackFiles, TableLengthOfZeroOrBelowStillReadsTheListing) {
  const std::string listing = "<l><directory name=\"atlases\"><file name=\"a.png\"/></directory></l>";
  for (int32_t tableLength : {0, -264, -5}) {
    SCOPED_TRACE(tableLength);
    std::string pack = RawPack({}, listing);
    PatchInt32(pack, 12, tableLength);
    zeptest::WriteText(Root / "raw.pack", pack);
    CGamePack reader;
    ASSERT_TRUE(reader.OpenAt(Root / "raw.pack"));
    EXPECT_EQ(reader.GetFolderFiles("atlases"), (std::vector<std::string>{"a.png"}));
  }
  // An unparsable listing leaves the folders unlisted; the entries still serve.
  zeptest::WriteText(Root / "raw.pack", RawPack({{"a.txt_", "a"}}, "<not xml"));
  CGamePack reader;
  ASSERT_TRUE(reader.OpenAt(Root / "raw.pack"));
  EXPECT_EQ(Text(reader.ReadEntry("a.txt")), "a");
}

// Every refused pack leaves the loose files serving, and nothing of it is used.
TEST_F(GamePackFiles, DamagedOrForeignPacksAreRefused) {
  Content("xml/config.xml", "packed");
  Content("atlases/packed.png", "png");
  MakePack();
  const std::string good = zeptest::ReadText(Root / "game.pack");
  const int32_t tableLength = pack::kEntrySize * 2;
  const size_t listingAt = pack::kHeaderSize + tableLength;

  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    std::string printed;  // the start of what is printed
  };
  const std::vector<Case> cases = {
      {"wrong magic", [](std::string& p) { p[6] = 'X'; }, "This is dont ZEP Game Pack!\n"},
      {"empty file", [](std::string& p) { p.clear(); }, "This is dont ZEP Game Pack!\n"},
      {"shorter than the magic", [](std::string& p) { p.resize(5); }, "This is dont ZEP Game Pack!\n"},
      {"version 2", [](std::string& p) { PatchInt32(p, 8, 2); }, "Pack version isn't 1!\n"},
      {"cut inside the header", [](std::string& p) { p.resize(14); }, "ERROR: Damaged game pack"},
      {"table of 100 bytes", [](std::string& p) { PatchInt32(p, 12, 100); }, "ERROR: Damaged game pack"},
      {"table beyond the file", [](std::string& p) { PatchInt32(p, 12, 264 * 100000); }, "ERROR: Damaged game pack"},
      {"table of the largest length", [](std::string& p) { PatchInt32(p, 12, 0x7fffffff); }, "ERROR: Damaged game pack"},
      {"cut inside the table", [&](std::string& p) { p.resize(pack::kHeaderSize + 300); }, "ERROR: Damaged game pack"},
      {"listing length 0x7fffffff", [&](std::string& p) { PatchInt32(p, listingAt, 0x7fffffff); }, "ERROR: Damaged game pack"},
      {"negative listing length", [&](std::string& p) { PatchInt32(p, listingAt, -1); }, "ERROR: Damaged game pack"},
      {"cut inside the listing", [&](std::string& p) { p.resize(listingAt + 10); }, "ERROR: Damaged game pack"},
  };
  Loose("xml/config.xml", "loose");
  Loose("atlases/loose.png", "png");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = good;
    c.damage(damaged);
    zeptest::WriteText(Root / "game.pack", damaged);
    std::string printed = InitFiles();
    EXPECT_EQ(printed.rfind(c.printed, 0), 0u) << printed;
    EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line: " << printed;
    EXPECT_EQ(Text(Files->ReadFile("xml/config.xml")), "loose");
    EXPECT_EQ(Files->GetFilesInFolder("atlases"), (std::vector<std::string>{"loose.png"}));
    EXPECT_FALSE(static_cast<CFileSystem*>(Files)->GetPack().IsOpen());
  }
}

TEST_F(GamePackFiles, EntriesOutsideThePackAreLeftOut) {
  Content("atlases/a.png", "aaaa");
  Content("xml/config.xml", "packed");
  MakePack();
  const std::string good = zeptest::ReadText(Root / "game.pack");
  const int32_t end = static_cast<int32_t>(good.size());
  Loose("xml/config.xml", "loose");

  struct Case {
    const char* what;
    int32_t size, offset;
  };
  // Entry 1 is "xml/config.xml" (the table is sorted by key).
  for (const Case& c : {Case{"past the end", 7, end - 6}, Case{"offset past the end", 1, end + 1},
                        Case{"sum overflows", 0x7fffff00, 0x7fffff00}, Case{"negative size", -1, 0},
                        Case{"negative offset", 3, -4}}) {
    SCOPED_TRACE(c.what);
    std::string damaged = good;
    PatchInt32(damaged, EntrySizeAt(1), c.size);
    PatchInt32(damaged, EntrySizeAt(1) + 4, c.offset);
    zeptest::WriteText(Root / "game.pack", damaged);
    EXPECT_EQ(InitFiles(), "ERROR: Game pack entry lies outside the pack and is left out - xml/config.xml\n");
    EXPECT_EQ(Text(Files->ReadFile("xml/config.xml")), "loose");
    EXPECT_EQ(Text(Files->ReadFile("atlases/a.png")), "aaaa") << "the other entries still serve";
    EXPECT_EQ(Files->GetFilesInFolder("atlases"), (std::vector<std::string>{"a.png"}));
  }
  // An entry that ends exactly at the end of the file is whole.
  std::string last = good;
  PatchInt32(last, EntrySizeAt(1), 2);
  PatchInt32(last, EntrySizeAt(1) + 4, end - 2);
  zeptest::WriteText(Root / "game.pack", last);
  EXPECT_EQ(InitFiles(), "");
  EXPECT_EQ(Text(Files->ReadFile("xml/config.xml")), "ed");
}

TEST_F(GamePackFiles, ShortReadIsNotFound) {
  Content("a.txt", "first");
  Content("b.txt", "second");
  MakePack();
  InitFiles();
  // The pack is cut after it was indexed: the bytes of the last entry are gone.
  fs::resize_file(Root / "game.pack", fs::file_size(Root / "game.pack") - 3);
  FileData cut = Files->ReadFile("b.txt");
  EXPECT_TRUE(cut.NotFound);
  EXPECT_EQ(cut.Data, nullptr);
  EXPECT_EQ(cut.Size, 0);
  EXPECT_EQ(Text(Files->ReadFile("a.txt")), "first");
}

TEST_F(GamePackFiles, ReadsFromSeveralThreadsGetTheirOwnBytes) {
  std::vector<std::string> names;
  for (int i = 0; i < 8; ++i) {
    names.push_back("file" + std::to_string(i) + ".bin");
    Content(names.back(), std::string(1000 + i * 37, static_cast<char>('a' + i)));
  }
  MakePack();
  InitFiles();
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&, t] {
      for (int round = 0; round < 300; ++round) {
        int i = (round + t * 3) % 8;
        if (Text(Files->ReadFile(names[i])) != std::string(1000 + i * 37, static_cast<char>('a' + i))) ++wrong[t];
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST_F(GamePackFiles, FailedWritesAreReported) {
  EXPECT_TRUE(Files->WriteResourceFile("saved.bin", "abc", 3));
  EXPECT_EQ(zeptest::ReadText(Root / "Resources/saved.bin"), "abc");
  EXPECT_TRUE(Files->WriteFile(Root / "empty.bin", nullptr, 0));
  EXPECT_EQ(fs::file_size(Root / "empty.bin"), 0u);

  EXPECT_FALSE(Files->WriteResourceFile("no_folder/saved.bin", "abc", 3)) << "cannot open";
  EXPECT_FALSE(Files->WriteFile(Root / "Resources", "abc", 3)) << "a folder";
  if (fs::exists("/dev/full")) {
    // The device takes the open but refuses the bytes; the buffered write fails at the latest on close.
    EXPECT_FALSE(Files->WriteFile("/dev/full", "abc", 3));
  }
}

TEST(PackTool, PrintsUsageOnBadArguments) {
  // The tool is built beside the tests: <build>/tools/zep-pack next to <build>/tests/.
  const std::string tool = platform::FolderOf(platform::ExecutablePath()) + "/../tools/zep-pack";
  if (!fs::exists(tool)) ZEP_SKIP_FOR_WANT_OF("zep-pack built in " + tool);
  zeptest::TempFolder root;
  zeptest::WriteText(root / "in/xml/a.xml", "<a/>");
  EXPECT_EQ(std::system((tool + " > /dev/null 2>&1").c_str()), 2 << 8);
  EXPECT_EQ(std::system((tool + " " + root / "in" + " > /dev/null 2>&1").c_str()), 2 << 8);
  EXPECT_EQ(std::system((tool + " " + root / "missing " + root / "out.pack > /dev/null 2>&1").c_str()), 1 << 8);
  ASSERT_EQ(std::system((tool + " " + root / "in " + root / "out.pack > /dev/null").c_str()), 0);

  CGamePack reader;
  ASSERT_TRUE(reader.OpenAt(root / "out.pack"));
  EXPECT_EQ(Text(reader.ReadEntry("xml/a.xml")), "<a/>");
  EXPECT_EQ(reader.GetFolderFiles("xml"), (std::vector<std::string>{"a.xml"}));
}
