#pragma once
#include <cstdio>
#include <string>

namespace ZEP {

// The optional log file, created empty in the working folder.
class CLog {
 public:
  CLog() = default;
  CLog(const CLog&) = delete;
  CLog& operator=(const CLog&) = delete;
  ~CLog();
  bool Open(const std::string& path);
  bool IsOpen() const { return File != nullptr; }

 private:
  FILE* File = nullptr;
};

}  // namespace ZEP
