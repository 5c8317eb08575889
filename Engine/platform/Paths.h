#pragma once
#include <string>
#include <vector>

namespace ZEP::platform {

// Disk paths are UTF-8 with "/" separators, taken exactly as given (no normalisation).

// Full path of the running executable; empty when it cannot be read.
std::string ExecutablePath();
// The path without its last component ("/a/b/game" -> "/a/b"); "." when there is no folder part.
std::string FolderOf(const std::string& path);
// The path names an existing folder (symbolic links are followed).
bool IsFolder(const std::string& path);
// The path names an existing regular file.
bool IsRegularFile(const std::string& path);
// Creates one folder level; true when the folder exists afterwards (an existing folder is fine,
// a file in its place is not). `mode` is narrowed by the process umask as usual.
bool MakeFolder(const std::string& path, unsigned int mode = 0777);
// Creates every missing level of the path; true when the whole path is a folder afterwards.
bool MakeFolders(const std::string& path, unsigned int mode = 0777);
// The process's working folder; empty when it cannot be read.
std::string CurrentFolder();
bool SetCurrentFolder(const std::string& path);
// The names in a folder, files and sub-folders alike, without "." and "..", sorted by bytes so that
// results do not depend on the disk; empty when the folder cannot be listed.
std::vector<std::string> ListFolder(const std::string& path);
// The per-user data folder: $XDG_DATA_HOME when it is absolute, else $HOME/.local/share (the home
// folder from the user database when HOME is unset). Missing levels are created with mode 0700.
// No trailing "/"; empty when no home folder can be found.
std::string AppDataFolder();
// Deletes a file (never a folder); true on success.
bool RemoveFile(const std::string& path);
// Flushes the folder's own entries to the device, so that the names created, renamed and deleted
// in it survive a power cut (a file's sync covers its bytes, not its name); true on success.
bool SyncFolder(const std::string& path);

}  // namespace ZEP::platform
