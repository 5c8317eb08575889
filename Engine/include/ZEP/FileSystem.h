#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ZEP {

class CGamePack;

// The result of a whole-file read. The caller owns the bytes.
struct FileData {
  std::unique_ptr<unsigned char[]> Data;
  int32_t Size = 0;
  bool NotFound = true;
};

// Every content file is reached through this service. Content paths are relative UTF-8 paths
// with "/" separators ("xml/config.xml"); disk paths are UTF-8 too.
class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // Opens and indexes the game pack.
  virtual bool Init() = 0;
  // Creates one folder level; true on success (an existing folder counts as success).
  virtual bool CreateFolder(const std::string& path) = 0;
  virtual std::string GetCurrentFolder() = 0;
  virtual bool SetCurrentFolder(const std::string& path) = 0;
  // The path names an existing folder on disk (taken as given).
  virtual bool IsFolderOnDisk(const std::string& path) = 0;
  // The pack's listing has files for the content folder, else Resources + folder is a folder.
  virtual bool IsFolderExists(const std::string& folder) = 0;
  // The per-user data folder (created when missing), without a trailing "/".
  virtual std::string GetAppDataFolder() = 0;
  // Full path of the running executable.
  virtual std::string GetExecutablePath() = 0;
  // Names in a content folder: the pack's listing, else the disk's (sorted).
  virtual std::vector<std::string> GetFilesInFolder(const std::string& folder) = 0;
  // Whole-file read of a content path.
  virtual FileData ReadFile(const std::string& path, const char* mode = "rb") = 0;
  // Opens a file exactly as named; the caller closes it.
  virtual FILE* OpenFile(const std::string& path, const char* mode) = 0;
  // Opens the mapped content path relative to the working folder; the caller closes it.
  virtual FILE* OpenMappedFile(const std::string& path, const char* mode) = 0;
  // Creates or truncates the file and writes the bytes; false when it cannot be opened, written
  // completely or closed.
  virtual bool WriteFile(const std::string& path, const void* bytes, size_t length) = 0;
  // WriteFile into Resources + path, on disk only (neither the pack nor the edition map apply).
  virtual bool WriteResourceFile(const std::string& path, const void* bytes, size_t length) = 0;
  virtual bool DeleteFile(const std::string& path) = 0;
  // Makes the names created, renamed and deleted in a disk folder durable; false on failure.
  virtual bool SyncFolder(const std::string& path) = 0;
  virtual bool IsFileExists(const std::string& path) = 0;
  virtual bool CopyFile(const std::string& path, const std::string& destination) = 0;
};

// Content paths go through the edition map, then the game pack, then the Resources folder on disk.
// Folder tests and listings use the pack's listing unmapped; writes go to the disk only.
class CFileSystem : public IFileSystem {
 public:
  CFileSystem();
  ~CFileSystem() override;

  // Opens the game pack (a missing pack is fine: every file is then a loose file).
  bool Init() override;
  bool CreateFolder(const std::string& path) override;
  std::string GetCurrentFolder() override;
  bool SetCurrentFolder(const std::string& path) override;
  bool IsFolderOnDisk(const std::string& path) override;
  bool IsFolderExists(const std::string& folder) override;
  std::string GetAppDataFolder() override;
  std::string GetExecutablePath() override;
  std::vector<std::string> GetFilesInFolder(const std::string& folder) override;
  FileData ReadFile(const std::string& path, const char* mode = "rb") override;
  FILE* OpenFile(const std::string& path, const char* mode) override;
  FILE* OpenMappedFile(const std::string& path, const char* mode) override;
  bool WriteFile(const std::string& path, const void* bytes, size_t length) override;
  bool WriteResourceFile(const std::string& path, const void* bytes, size_t length) override;
  bool DeleteFile(const std::string& path) override;
  bool SyncFolder(const std::string& path) override;
  bool IsFileExists(const std::string& path) override;
  bool CopyFile(const std::string& path, const std::string& destination) override;

  const CGamePack& GetPack() const { return *Pack; }

 private:
  std::unique_ptr<CGamePack> Pack;
};

}  // namespace ZEP
