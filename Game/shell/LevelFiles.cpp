/*
 * Finds how many levels a game plays: the configuration's "levels_count" when it is above 0,
 * otherwise a count of level files found through the application's file system.
 */
#include "shell/LevelFiles.h"

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"

int CountLevelFiles(const LevelPathFunction& pathOf) {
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

int GetPlayedLevelsCount(const LevelPathFunction& pathOf) {
  int count = -1;
  if (ZEP::g_Application) ZEP::g_Application->Config.GetInt("levels_count", &count);
  // A missing key leaves -1, so it falls back to the files just as 0 does.
  if (count > 0) return count;
  const int shipped = CountLevelFiles(pathOf);
  ZEP::PrintError("The configuration has no valid \"levels_count\"; the %d level files found are played", shipped);
  return shipped;
}
