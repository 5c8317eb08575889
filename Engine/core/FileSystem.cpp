#include "ZEP/FileSystem.h"

#include <sys/stat.h>

#include "ZEP/Application.h"
#include "ZEP/GamePack.h"
#include "platform/Paths.h"

namespace ZEP {

namespace {
// Resources folder (ending with "/") + content path, taken unchanged.
std::string DiskPath(const std::string& contentPath) {
  return g_Application->Environment.GetResourcesPath() + contentPath;
}

std::string MappedPath(const std::string& contentPath) {
  return g_Application->ResourcesMap.GetRealPath(contentPath);
}

// Opens a file for reading the way the engine expects of content files: only a regular file is a
// file (the system lets a folder be opened for reading, and a device or pipe has no size).
FILE* OpenContentFile(const std::string& diskPath, const char* mode) {
  FILE* file = std::fopen(diskPath.c_str(), mode);
  if (file == nullptr) return nullptr;
  struct stat info{};
  if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}
}  // namespace

CFileSystem::CFileSystem() : Pack(std::make_unique<CGamePack>()) {}

CFileSystem::~CFileSystem() = default;

bool CFileSystem::Init() {
  Pack->Open();
  return true;
}

bool CFileSystem::CreateFolder(const std::string& path) { return platform::MakeFolder(path); }

std::string CFileSystem::GetCurrentFolder() { return platform::CurrentFolder(); }

bool CFileSystem::SetCurrentFolder(const std::string& path) { return platform::SetCurrentFolder(path); }

bool CFileSystem::IsFolderOnDisk(const std::string& path) { return platform::IsFolder(path); }

bool CFileSystem::IsFolderExists(const std::string& folder) {
  return !Pack->GetFolderFiles(folder).empty() || platform::IsFolder(DiskPath(folder));
}

std::string CFileSystem::GetAppDataFolder() { return platform::AppDataFolder(); }

std::string CFileSystem::GetExecutablePath() { return platform::ExecutablePath(); }

std::vector<std::string> CFileSystem::GetFilesInFolder(const std::string& folder) {
  std::vector<std::string> packed = Pack->GetFolderFiles(folder);
  if (!packed.empty()) return packed;
  return platform::ListFolder(DiskPath(folder));
}

FileData CFileSystem::ReadFile(const std::string& path, const char* mode) {
  const std::string mapped = MappedPath(path);
  FileData result = Pack->ReadEntry(mapped);
  if (!result.NotFound) return result;
  FILE* file = OpenContentFile(DiskPath(mapped), mode);
  if (file == nullptr) return result;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  // The size is a 32-bit count: a larger (or unmeasurable) file is not read at all.
  if (size < 0 || size > INT32_MAX || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return result;
  }
  result.Data = std::make_unique<unsigned char[]>(static_cast<size_t>(size));
  size_t read = std::fread(result.Data.get(), 1, static_cast<size_t>(size), file);
  std::fclose(file);
  // Only bytes that were really read are handed out.
  result.Size = static_cast<int32_t>(read);
  result.NotFound = false;
  return result;
}

FILE* CFileSystem::OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

FILE* CFileSystem::OpenMappedFile(const std::string& path, const char* mode) {
  return std::fopen(MappedPath(path).c_str(), mode);
}

bool CFileSystem::WriteFile(const std::string& path, const void* bytes, size_t length) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool ok = length == 0 || std::fwrite(bytes, 1, length, file) == length;
  // Buffered bytes reach the disk only at the close, so a failing close is a failed write too.
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

bool CFileSystem::WriteResourceFile(const std::string& path, const void* bytes, size_t length) {
  return WriteFile(DiskPath(path), bytes, length);
}

bool CFileSystem::DeleteFile(const std::string& path) { return platform::RemoveFile(path); }

bool CFileSystem::SyncFolder(const std::string& path) { return platform::SyncFolder(path); }

bool CFileSystem::IsFileExists(const std::string& path) {
  const std::string mapped = MappedPath(path);
  if (Pack->HasEntry(mapped)) return true;
  FILE* file = OpenContentFile(DiskPath(mapped), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

bool CFileSystem::CopyFile(const std::string& path, const std::string& destination) {
  FILE* source = OpenContentFile(DiskPath(MappedPath(path)), "rb");
  if (source == nullptr) return false;
  FILE* target = std::fopen(destination.c_str(), "wb");
  if (target == nullptr) {
    std::fclose(source);
    return false;
  }
  bool ok = true;
  unsigned char buffer[64 * 1024];
  for (;;) {
    size_t count = std::fread(buffer, 1, sizeof buffer, source);
    if (count > 0 && std::fwrite(buffer, 1, count, target) != count) ok = false;
    if (count < sizeof buffer || !ok) break;
  }
  if (std::ferror(source)) ok = false;
  std::fclose(source);
  // A copy that could not be written out completely is reported as failed.
  if (std::fclose(target) != 0) ok = false;
  return ok;
}

}  // namespace ZEP
