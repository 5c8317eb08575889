#pragma once
#include <map>
#include <string>

namespace ZEP {

// The edition path map: resource path to real path, read once at start-up from the edition's
// "resources_map.xml". Both edition files are always loose files in the Resources folder.
class CResourcesMap {
 public:
  // Reads the edition name from the typed config `editionFile` ("desktop_paid" when it is absent or
  // empty), keeps `editionsFolder` and loads the edition's map.
  void Init(const std::string& editionFile, const std::string& editionsFolder);
  // Adds every <resource path=".." real_path=".."/> of editionsFolder/edition/resources_map.xml;
  // a later duplicate wins, a missing file leaves the map as it is.
  void LoadMap();
  // The mapped path, or the path itself when the map has no entry for it (exact comparison).
  std::string GetRealPath(const std::string& path) const;

  const std::string& GetEdition() const { return Edition; }
  const std::string& GetEditionsFolder() const { return EditionsFolder; }

 private:
  std::map<std::string, std::string> Map;
  std::string Edition;
  std::string EditionsFolder;
};

}  // namespace ZEP
