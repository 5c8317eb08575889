#include "shell/LevelFiles.h"

#include "ZEP/Application.h"

int CountLevelFiles(const std::function<std::string(int pack, int level)>& pathOf) {
  if (ZEP::g_Application == nullptr || ZEP::g_Application->FileSystem == nullptr) return 0;
  ZEP::IFileSystem& files = *ZEP::g_Application->FileSystem;
  int count = 0;
  for (int pack = 1;; ++pack) {
    int levels = 0;
    while (files.IsFileExists(pathOf(pack, levels + 1))) ++levels;
    if (levels == 0) return count;
    count += levels;
  }
}
