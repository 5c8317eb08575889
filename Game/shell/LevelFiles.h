#pragma once
// The number of levels a game plays: the configuration's "levels_count", or, when it gives none,
// the level files it ships. Files count for packs and levels from 1 without a gap: the first
// missing file ends a pack, the first empty pack ends the count.
#include <functional>
#include <string>

using LevelPathFunction = std::function<std::string(int pack, int level)>;

int CountLevelFiles(const LevelPathFunction& pathOf);
// "levels_count" when it is above 0; otherwise the level files found, with an error printed.
int GetPlayedLevelsCount(const LevelPathFunction& pathOf);
