#include "ZEP/Log.h"

#include "ZEP/Application.h"

namespace ZEP {

CLog::~CLog() {
  if (File) std::fclose(File);
}

bool CLog::Open(const std::string& path) {
  if (File) {
    std::fclose(File);
    File = nullptr;
  }
  // Created or emptied relative to the working folder; a log that cannot be opened stays closed.
  if (g_Application && g_Application->FileSystem) File = g_Application->FileSystem->OpenMappedFile(path, "w");
  return File != nullptr;
}

}  // namespace ZEP
