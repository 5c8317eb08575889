#pragma once
// How many level files a game ships: packs and levels counted from 1 without a gap, the first
// missing file ending a pack and the first empty pack ending the count. Used where the
// configuration gives no "levels_count".
#include <functional>
#include <string>

int CountLevelFiles(const std::function<std::string(int pack, int level)>& pathOf);
