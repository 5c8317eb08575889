/*
 * Reads a pack file: a 16-byte header (an 8-byte magic field, a 32-bit version that must be 1, the
 * entry table's length in bytes), a table of 264-byte entries, then a 32-bit length and an XML
 * directory listing. Open or OpenAt hand the opened file to Index, which checks all of this, fills
 * Entries (key to byte range) and Folders, and only then stores the file. HasEntry and
 * GetFolderFiles answer nothing until a file is stored, and Close clears all three under ReadLock.
 */
#include "ZEP/GamePack.h"

#include <algorithm>
#include <cstring>
#include <pugixml.hpp>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "platform/Paths.h"

namespace ZEP {

namespace {
constexpr int64_t kHeaderSize = 16;
constexpr int64_t kNameSize = 256;
// A 256-byte name followed by two 32-bit values that form the entry's PackEntry.
constexpr int64_t kEntrySize = 264;

// Little-endian on any host: bytes 01 00 00 00 give 1, and a set top bit gives a negative value
// after the cast.
int32_t Int32At(const unsigned char* bytes) {
  uint32_t bits = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                  static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return static_cast<int32_t>(bits);
}

std::string Slashed(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// A stored name: the bytes up to its zero byte (all 256 when it has none), less its last character.
std::string KeyOf(const unsigned char* name) {
  std::string key(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), kNameSize));
  if (!key.empty()) key.pop_back();
  // Backslashes become forward slashes, so a stored name "ui\x.png" followed by a zero byte gives
  // the key "ui/x.pn".
  return Slashed(std::move(key));
}

// Reads exactly `count` bytes at `offset`; false on a short read.
bool ReadAt(FILE* file, int64_t offset, void* into, size_t count) {
  if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return false;
  // A zero count reads nothing and succeeds, so an empty table or listing is not taken as a short
  // read.
  return count == 0 || std::fread(into, 1, count, file) == count;
}

int64_t SizeOf(FILE* file) {
  // Leaves the position at the end, which is harmless because every read seeks first; -1 when
  // seeking fails.
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  return static_cast<int64_t>(std::ftell(file));
}

FILE* OpenRegular(const std::string& path) {
  // Only regular files are opened, so a folder of that name gives nullptr just as a missing file
  // does.
  if (!platform::IsRegularFile(path)) return nullptr;
  FILE* file = std::fopen(path.c_str(), "rb");
  // Every read seeks first, so a stream buffer would only add a copy.
  if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}
}  // namespace

CGamePack::~CGamePack() { Close(); }

bool CGamePack::Open() {
  // Closing first means a failed open leaves no earlier pack in use.
  Close();
  FILE* file = nullptr;
  std::string name;
  if (g_Application != nullptr) {
    // First the pack beside the resources folder under the name the resources map gives for
    // game.pack, then game.pack in the working directory; the name that opened is kept for
    // messages.
    name = g_Application->Environment.GetResourcesPath() + "../" + g_Application->ResourcesMap.GetRealPath("game.pack");
    file = OpenRegular(name);
  }
  if (file == nullptr) {
    name = "game.pack";
    file = OpenRegular(name);
  }
  return file != nullptr && Index(file, name);
}

bool CGamePack::OpenAt(const std::string& diskPath) {
  Close();
  FILE* file = OpenRegular(diskPath);
  return file != nullptr && Index(file, diskPath);
}

void CGamePack::Close() {
  std::lock_guard<std::mutex> lock(ReadLock);
  if (File != nullptr) std::fclose(File);
  File = nullptr;
  Entries.clear();
  Folders.clear();
}

// Takes ownership of file: every refusal closes it, and success stores it in File.
bool CGamePack::Index(FILE* file, const std::string& name) {
  auto refuse = [&](const char* reason) {
    std::fclose(file);
    PrintError("Damaged game pack ignored (%s) - %s", reason, name.c_str());
    return false;
  };

  const int64_t fileSize = SizeOf(file);
  unsigned char header[kHeaderSize] = {};
  // A file shorter than the header still reads what it has, and the length checks below say which
  // part is missing.
  const int64_t headerBytes = std::min(fileSize, kHeaderSize);
  if (headerBytes < 0 || !ReadAt(file, 0, header, static_cast<size_t>(headerBytes))) return refuse("unreadable");

  std::string magic(reinterpret_cast<const char*>(header), strnlen(reinterpret_cast<const char*>(header), 8));
  // A foreign magic and a version other than 1 are reported as notices, not as a damaged pack.
  if (headerBytes < 8 || magic.find("ZEPPACK") == std::string::npos) {
    std::fclose(file);
    PrintNotice("This is dont ZEP Game Pack!");
    return false;
  }
  if (headerBytes < 12) return refuse("header cut short");
  if (Int32At(header + 8) != 1) {
    std::fclose(file);
    PrintNotice("Pack version isn't 1!");
    return false;
  }
  if (headerBytes < kHeaderSize) return refuse("header cut short");

  // A table length of 0 or below holds no entries; the listing length then follows the header.
  const int64_t tableLength = std::max<int64_t>(Int32At(header + 12), 0);
  // Example: a length of 528 holds two entries, while 530 is refused.
  if (tableLength % kEntrySize != 0) return refuse("entry table is not a whole number of entries");
  const int64_t listingAt = kHeaderSize + tableLength;
  // The 4-byte listing length must also fit: a pack with one entry needs at least 16 + 264 + 4 =
  // 284 bytes.
  if (listingAt + 4 > fileSize) return refuse("entry table runs past the end of the file");
  std::vector<unsigned char> table(static_cast<size_t>(tableLength));
  unsigned char listingLengthBytes[4];
  if (!ReadAt(file, kHeaderSize, table.data(), table.size()) || !ReadAt(file, listingAt, listingLengthBytes, 4))
    return refuse("entry table cut short");

  // Read as signed, so a length with the top bit set is negative and refused.
  const int64_t listingLength = Int32At(listingLengthBytes);
  if (listingLength < 0 || listingAt + 4 + listingLength > fileSize)
    return refuse("directory listing runs past the end of the file");
  std::vector<char> listing(static_cast<size_t>(listingLength));
  if (!ReadAt(file, listingAt + 4, listing.data(), listing.size())) return refuse("directory listing cut short");

  for (int64_t at = 0; at < tableLength; at += kEntrySize) {
    const unsigned char* entry = table.data() + at;
    std::string key = KeyOf(entry);
    PackEntry found{Int32At(entry + kNameSize), Int32At(entry + kNameSize + 4)};
    // Entries may share bytes with each other, but every byte must lie inside the file.
    if (found.Size < 0 || found.Offset < 0 || static_cast<int64_t>(found.Offset) + found.Size > fileSize) {
      PrintError("Game pack entry lies outside the pack and is left out - %s", key.c_str());
      continue;
    }
    Entries[key] = found;  // a key stored twice keeps its later entry
  }

  // An unparsable listing leaves the folders unlisted; the entries still serve.
  pugi::xml_document document;
  // pugixml parses from the given length, so the listing needs no terminating zero.
  if (!listing.empty() && document.load_buffer(listing.data(), listing.size(), pugi::parse_default)) {
    for (pugi::xml_node directory : document.document_element().children("directory")) {
      // Folder names are used as written and only file names get forward slashes; two directory
      // elements with one name add to the same list.
      std::vector<std::string>& names = Folders[directory.attribute("name").value()];
      for (pugi::xml_node entry : directory.children("file")) names.push_back(Slashed(entry.attribute("name").value()));
    }
  }

  // File is stored only after both maps are filled; until then HasEntry and GetFolderFiles answer
  // nothing.
  std::lock_guard<std::mutex> lock(ReadLock);
  File = file;
  return true;
}

bool CGamePack::HasEntry(const std::string& key) const { return File != nullptr && Entries.count(key) != 0; }

// The buffer is allocated before locking; only the seek and read on the shared stream are
// serialised, because both move its single position. A zero-size entry gives a found, empty
// result.
FileData CGamePack::ReadEntry(const std::string& key) const {
  FileData result;
  auto it = Entries.find(key);
  if (it == Entries.end()) return result;
  auto bytes = std::make_unique<unsigned char[]>(static_cast<size_t>(it->second.Size));
  {
    std::lock_guard<std::mutex> lock(ReadLock);
    if (File == nullptr || !ReadAt(File, it->second.Offset, bytes.get(), static_cast<size_t>(it->second.Size)))
      return result;
  }
  result.Data = std::move(bytes);
  result.Size = it->second.Size;
  result.NotFound = false;
  return result;
}

// Returns a copy of the list, which is empty for an unknown folder or a closed pack.
std::vector<std::string> CGamePack::GetFolderFiles(const std::string& folder) const {
  auto it = Folders.find(folder);
  if (File == nullptr || it == Folders.end()) return {};
  return it->second;
}

}  // namespace ZEP
