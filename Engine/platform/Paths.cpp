/*
 * Thin wrappers over POSIX calls for paths, folders and files, answering with an empty string, an
 * empty list or false when a call fails. Calls whose result size is not known beforehand
 * (readlink, getcwd, getpwuid_r) retry with a growing buffer. AppDataFolder chooses a base from
 * the environment or the user database, then creates it through MakeFolders.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace ZEP::platform {

namespace {
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Drops trailing "/" so that appending "/name" never doubles the separator ("/" itself stays).
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HomeFromUserDatabase() {
  long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no hint. On ERANGE the buffer grows fourfold, so without a hint
  // the tries use 16384, 65536, 262144 and 1048576 bytes.
  size_t size = suggested > 0 ? static_cast<size_t>(suggested) : 16384;
  for (int attempt = 0; attempt < 4; ++attempt, size *= 4) {
    std::vector<char> buffer(size);
    passwd entry{};
    passwd* found = nullptr;
    int error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE) continue;
    // A home folder that is not an absolute path counts as none found.
    if (error != 0 || found == nullptr || !IsAbsolute(found->pw_dir)) return std::string();
    return found->pw_dir;
  }
  return std::string();
}
}  // namespace

std::string ExecutablePath() {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) return std::string();
    // readlink writes no terminator and silently stops at the buffer's end. Only a result shorter
    // than the buffer is known to be whole.
    if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);  // possibly cut: try again with more room
  }
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  // "game" has no folder part and gives "."; "/game" gives "/" rather than an empty string.
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat info{};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat info{};
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool MakeFolder(const std::string& path, unsigned int mode) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return true;
  // mkdir also fails with EEXIST when a file has the name, so the folder test decides.
  return errno == EEXIST && IsFolder(path);
}

bool MakeFolders(const std::string& path, unsigned int mode) {
  if (path.empty()) return false;
  // Every prefix that ends just before a "/" is one level; the whole path is the last one.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (path[slash - 1] == '/') continue;  // "a//b": the empty level is no folder of its own
    // The search starts at index 1, so a leading "/" makes no empty level. For "/a/b/c" the levels
    // are "/a" and "/a/b", then the whole path. A level that cannot be made is not reported; the
    // final check decides.
    std::string level = path.substr(0, slash);
    if (!IsFolder(level)) MakeFolder(level, mode);
  }
  return IsFolder(path) || MakeFolder(path, mode);
}

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  for (;;) {
    if (getcwd(buffer.data(), buffer.size()) != nullptr) return std::string(buffer.data());
    // getcwd sets ERANGE when the buffer is too small; any other error ends the search.
    if (errno != ERANGE) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

bool SetCurrentFolder(const std::string& path) { return !path.empty() && chdir(path.c_str()) == 0; }

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  DIR* folder = opendir(path.c_str());
  if (folder == nullptr) return names;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  closedir(folder);
  // readdir gives entries in the file system's own order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string AppDataFolder() {
  std::string folder;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (IsAbsolute(dataHome)) {
    folder = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    std::string homeFolder = IsAbsolute(home) ? std::string(home) : HomeFromUserDatabase();
    if (homeFolder.empty()) return std::string();
    std::string base = WithoutTrailingSlash(homeFolder);
    // A home of "/" would otherwise give "//.local/share"; clearing it gives "/.local/share".
    if (base == "/") base.clear();
    folder = base + "/.local/share";
  }
  folder = WithoutTrailingSlash(folder);
  // On a fresh account the folder may not exist yet; its new levels are private to the user.
  MakeFolders(folder, 0700);
  return folder;
}

bool RemoveFile(const std::string& path) { return !path.empty() && unlink(path.c_str()) == 0; }

bool SyncFolder(const std::string& path) {
  if (path.empty()) return false;
  // O_DIRECTORY makes the open fail for anything but a folder.
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool synced = fsync(folder) == 0;
  // A failing close is not retried: on Linux the descriptor is gone either way.
  return close(folder) == 0 && synced;
}

}  // namespace ZEP::platform
