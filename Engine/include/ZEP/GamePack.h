#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ZEP/FileSystem.h"

namespace ZEP {

// One file inside the pack: its byte count and where it starts, from the start of the pack file.
struct PackEntry {
  int32_t Size = 0;
  int32_t Offset = 0;
};

// The "game.pack" archive: an entry table and a folder listing, indexed once when opened; the
// file stays open and every read takes exactly one entry's bytes from it.
//
// Every length and position in the file is checked against the file's size before anything is
// allocated or read. A pack whose header or table is damaged is reported and closed, so that the
// loose files serve instead; an entry that reaches past the end of the file is reported and left
// out. Reads may come from several threads at once.
class CGamePack {
 public:
  CGamePack() = default;
  ~CGamePack();
  CGamePack(const CGamePack&) = delete;
  CGamePack& operator=(const CGamePack&) = delete;

  // Opens the mapped "game.pack" beside the Resources folder (Resources + "../"), else "game.pack"
  // in the working folder. No pack at either place is not an error and prints nothing.
  bool Open();
  // Opens and indexes the pack at exactly this disk path (a regular file only).
  bool OpenAt(const std::string& diskPath);
  void Close();
  bool IsOpen() const { return File != nullptr; }

  bool HasEntry(const std::string& key) const;
  // The entry's bytes; NotFound when the pack is closed, the key unknown or the read comes up short.
  FileData ReadEntry(const std::string& key) const;
  // A copy of the listing's names for the folder; empty when closed or the folder is not listed.
  std::vector<std::string> GetFolderFiles(const std::string& folder) const;

 private:
  bool Index(FILE* file, const std::string& name);

  FILE* File = nullptr;
  mutable std::mutex ReadLock;  // one file position is shared by every read
  std::map<std::string, PackEntry> Entries;
  std::map<std::string, std::vector<std::string>> Folders;
};

}  // namespace ZEP
