/*
 * Turns player documents into their stored bytes and back, encodes lengths as four little-endian
 * bytes, and reads and writes the profile files so that an interrupted save can be finished or
 * discarded. CDiskProfileFiles does the raw disk work, through the application's file system when
 * there is one and the C library otherwise. CProfileStore owns one IProfileFiles and makes each
 * save current only by renaming a complete temporary file, then syncing its folder. Loading
 * removes left-over temporaries; LoadPair first uses a pending ".size.tmp" that matches the ".dat"
 * length to complete a pair save.
 */
#include "core/ProfileStore.h"

#include <cstdio>
#include <unistd.h>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "platform/Paths.h"

namespace ZEP {

namespace {
constexpr char kLineFeed = 0x0A;
constexpr char kCarriageReturn = 0x0D;
const char* const kTempSuffix = ".tmp";
const char* const kSizeSuffix = ".size";

FILE* OpenProfileFile(const std::string& path, const char* mode) {
  if (g_Application && g_Application->FileSystem) return g_Application->FileSystem->OpenFile(path, mode);
  return std::fopen(path.c_str(), mode);
}
}  // namespace

std::string EncodeProfileText(const std::string& text) {
  std::string stored;
  // One eighth extra is only a guess for the inserted 0x0D bytes; push_back still grows the string
  // when more are needed.
  stored.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    char scrambled = static_cast<char>(static_cast<unsigned char>(c) ^ kProfileScrambleByte);
    if (scrambled == kLineFeed) stored.push_back(kCarriageReturn);
    stored.push_back(scrambled);
  }
  return stored;
}

std::string DecodeProfileBytes(const std::string& stored) {
  std::string text;
  text.reserve(stored.size());
  for (size_t i = 0; i < stored.size(); ++i) {
    char c = stored[i];
    // Only a 0x0D directly followed by 0x0A is dropped; a lone 0x0D is kept. Example: stored 0x0D
    // 0x0D 0x0A, from a scrambled 0x0D then a scrambled 0x0A, gives back both bytes.
    if (c == kCarriageReturn && i + 1 < stored.size() && stored[i + 1] == kLineFeed) c = stored[++i];
    text.push_back(static_cast<char>(static_cast<unsigned char>(c) ^ kProfileScrambleByte));
  }
  return text;
}

std::string EncodeStoredLength(uint32_t length) {
  std::string bytes(4, '\0');
  // Least significant byte first: 300 (0x12C) becomes 0x2C 0x01 0x00 0x00.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return bytes;
}

bool DecodeStoredLength(const std::string& bytes, uint32_t* length) {
  if (bytes.size() < 4) return false;
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  *length = value;
  return true;
}

bool CDiskProfileFiles::Read(const std::string& path, std::string& out) {
  FILE* file = OpenProfileFile(path, "rb");
  if (file == nullptr) return false;
  // The string is cleared only once the file has opened, so a missing file leaves the caller's
  // string as it was.
  out.clear();
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) out.append(buffer, got);
  // fread returns 0 both at end of file and on an error; ferror tells the two apart.
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool CDiskProfileFiles::Write(const std::string& path, const std::string& bytes) {
  FILE* file = OpenProfileFile(path, "wb");
  if (file == nullptr) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The bytes must be on the disk before a rename makes them the profile.
  if (std::fflush(file) != 0) ok = false;
  if (ok && fsync(fileno(file)) != 0) ok = false;
  // fclose is checked too, since it can report a write failure the earlier calls did not.
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

bool CDiskProfileFiles::Rename(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool CDiskProfileFiles::Remove(const std::string& path) {
  if (g_Application && g_Application->FileSystem) return g_Application->FileSystem->DeleteFile(path);
  return std::remove(path.c_str()) == 0;
}

bool CDiskProfileFiles::SyncFolder(const std::string& folder) {
  if (g_Application && g_Application->FileSystem) return g_Application->FileSystem->SyncFolder(folder);
  return platform::SyncFolder(folder);
}

CProfileStore::CProfileStore() : DiskFiles(std::make_unique<CDiskProfileFiles>()) {}

CProfileStore::CProfileStore(std::unique_ptr<IProfileFiles> files) : DiskFiles(std::move(files)) {}

CProfileStore::~CProfileStore() = default;

bool CProfileStore::RenameDurably(const std::string& from, const std::string& to) {
  if (!DiskFiles->Rename(from, to)) return false;
  const std::string folder = platform::FolderOf(to);
  if (!DiskFiles->SyncFolder(folder))
    PrintError("The profile folder %s could not be synced: the last change may not survive a power cut",
               folder.c_str());
  return true;
}

bool CProfileStore::SavePair(const std::string& datPath, const std::string& stored) {
  const std::string sizePath = datPath + kSizeSuffix;
  const std::string datTemp = datPath + kTempSuffix;
  const std::string sizeTemp = sizePath + kTempSuffix;
  // Both temporaries are complete on disk before the first rename, so a stop at any point leaves
  // either the old pair or a new ".dat" with a matching ".size.tmp".
  if (!DiskFiles->Write(datTemp, stored) ||
      !DiskFiles->Write(sizeTemp, EncodeStoredLength(static_cast<uint32_t>(stored.size()))) ||
      !RenameDurably(datTemp, datPath)) {
    // Nothing of the old pair has been touched yet.
    DiskFiles->Remove(datTemp);
    DiskFiles->Remove(sizeTemp);
    return false;
  }
  // From here on the ".size.tmp" is what the next load needs when this rename does not happen.
  return RenameDurably(sizeTemp, sizePath);
}

bool CProfileStore::MovePair(const std::string& fromDat, const std::string& toDat) {
  const std::string toSize = toDat + kSizeSuffix;
  const std::string toSizeTemp = toSize + kTempSuffix;
  std::string sizeBytes;
  // A source slot without a readable ".size" is still moved; only the destination's length file is
  // then missing.
  const bool sized = DiskFiles->Read(fromDat + kSizeSuffix, sizeBytes);
  if (sized && !DiskFiles->Write(toSizeTemp, sizeBytes)) {
    DiskFiles->Remove(toSizeTemp);
    return false;
  }
  // A ".size" left in the free slot must not vouch for the moved file.
  if (!sized) DiskFiles->Remove(toSize);
  // When this rename fails the source pair is unchanged, and only the destination's temporary is
  // removed.
  if (!RenameDurably(fromDat, toDat)) {
    DiskFiles->Remove(toSizeTemp);
    return false;
  }
  // "<to>" already holds the file here; the ".size.tmp" stays for LoadPair to finish, and
  // "<from>.size" remains until a later LoadPair finds that slot empty and deletes it.
  if (sized && !RenameDurably(toSizeTemp, toSize)) return true;  // the next load finishes it
  DiskFiles->Remove(fromDat + kSizeSuffix);
  return true;
}

bool CProfileStore::SaveFile(const std::string& path, const std::string& bytes) {
  const std::string temp = path + kTempSuffix;
  // When the write or the rename fails, the temporary is removed and the old "<path>" is
  // untouched.
  if (DiskFiles->Write(temp, bytes) && RenameDurably(temp, path)) return true;
  DiskFiles->Remove(temp);
  return false;
}

StoredProfile CProfileStore::LoadPair(const std::string& datPath) {
  const std::string sizePath = datPath + kSizeSuffix;
  const std::string sizeTemp = sizePath + kTempSuffix;
  StoredProfile result;
  result.Found = DiskFiles->Read(datPath, result.Bytes);
  if (result.Found) {
    const uint32_t length = static_cast<uint32_t>(result.Bytes.size());
    std::string sizeBytes;
    uint32_t stored = 0;
    // A missing, short or different ".size" leaves LengthMatches false until the recovery below.
    result.LengthMatches = DiskFiles->Read(sizePath, sizeBytes) && DecodeStoredLength(sizeBytes, &stored) &&
                           stored == length;
    if (!result.LengthMatches) {
      // A save that stopped between its renames left the new length in the ".size.tmp".
      std::string pending;
      uint32_t pendingLength = 0;
      // The pending file must be exactly four bytes and hold this very ".dat" length; a failed
      // rename leaves LengthMatches false.
      if (DiskFiles->Read(sizeTemp, pending) && pending.size() == 4 && DecodeStoredLength(pending, &pendingLength) &&
          pendingLength == length && RenameDurably(sizeTemp, sizePath))
        result.LengthMatches = true;
    }
  } else {
    // Cleared because a read error after the file opened may have left part of the file in Bytes.
    result.Bytes.clear();
    // A free slot: a ".size" left by a deletion that stopped half way goes too.
    DiskFiles->Remove(sizePath);
  }
  // Runs after the recovery above, which needs the ".size.tmp"; removing temporaries first would
  // discard the pending length.
  RemoveTemporaries(datPath);
  return result;
}

bool CProfileStore::LoadFile(const std::string& path, std::string& out) {
  // Only an unfinished SaveFile leaves "<path>.tmp", since its rename otherwise consumes it, so it
  // is discarded before reading.
  DiskFiles->Remove(path + kTempSuffix);
  return DiskFiles->Read(path, out);
}

void CProfileStore::RemovePair(const std::string& datPath) {
  DiskFiles->Remove(datPath);
  DiskFiles->Remove(datPath + kSizeSuffix);
  RemoveTemporaries(datPath);
}

void CProfileStore::RemoveTemporaries(const std::string& datPath) {
  DiskFiles->Remove(datPath + kTempSuffix);
  DiskFiles->Remove(datPath + kSizeSuffix + kTempSuffix);
}

}  // namespace ZEP
