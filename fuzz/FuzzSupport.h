#pragma once
// What every reader's fuzz target needs: one application for the whole run, made on the first
// input, with a Resources folder of its own where an input is written as a content file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZEP/Application.h"
#include "support/EngineSetup.h"
#include "support/FakeServices.h"

namespace zepfuzz {

// The application, made once. (fuzz/run closes the targets' standard streams, so that the
// readers' diagnostics neither hide the fuzzer's output nor slow the run.)
inline ZEP::CGameApplication* Application() {
  static ZEP::CGameApplication* app = [] {
    zeptest::PrepareWidgetProcess();
    ZEP::CGameApplication* made = zeptest::MakeTestApplication();
    char pattern[] = "/tmp/zep-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    made->Environment.ResourcesPath = std::string(folder ? folder : "/tmp") + "/";
    return made;
  }();
  return app;
}

// The Resources folder of the run, ending with "/".
inline const std::string& ResourcesFolder() { return Application()->Environment.ResourcesPath; }

// Writes the bytes as a content file (the folder must exist) and lets the resource cache forget
// what the previous input left in it, so that the next read takes the new bytes.
inline void WriteContent(const std::string& path, const uint8_t* data, size_t size) {
  ZEP::CGameApplication* app = Application();
  app->Resources.ReleaseUnused();
  const std::string full = ResourcesFolder() + path;
  if (FILE* file = std::fopen(full.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
}

inline void WriteContent(const std::string& path, const std::string& text) {
  WriteContent(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

inline void MakeFolder(const std::string& path) {
  const std::string command = "mkdir -p '" + ResourcesFolder() + path + "'";
  if (std::system(command.c_str()) != 0) std::abort();
}

}  // namespace zepfuzz
