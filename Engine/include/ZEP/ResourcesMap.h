#pragma once
#include <map>
#include <string>

namespace ZEP {

// The edition path map: resource path to real path. Empty until the edition's map is read.
class CResourcesMap {
 public:
  // Reads the edition file and the edition's resources_map.xml (filled in with the content access layer).
  void Init(const std::string& editionFile, const std::string& editionsFolder);
  // The mapped path, or the path itself when the map has no entry for it.
  std::string GetRealPath(const std::string& path) const;

 private:
  std::map<std::string, std::string> Map;
  std::string Edition;
  std::string EditionsFolder;
};

}  // namespace ZEP
