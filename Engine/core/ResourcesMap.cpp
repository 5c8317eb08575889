#include "ZEP/ResourcesMap.h"

namespace ZEP {

// Filled in when the content access layer exists; until then no path is mapped.
void CResourcesMap::Init(const std::string& editionFile, const std::string& editionsFolder) {
  EditionsFolder = editionsFolder;
  Edition = "desktop_paid";
}

std::string CResourcesMap::GetRealPath(const std::string& path) const {
  auto it = Map.find(path);
  return it == Map.end() ? path : it->second;
}

}  // namespace ZEP
