/*
 * Maps requested resource paths to the real paths listed in the current edition's
 * resources_map.xml. Init must run before GetRealPath gives anything but the path itself.
 */
#include "ZEP/ResourcesMap.h"

#include "ZEP/Application.h"
#include "ZEP/Config.h"

namespace ZEP {

void CResourcesMap::Init(const std::string& editionFile, const std::string& editionsFolder) {
  // Start from an empty map, so the edition file itself is read unmapped.
  Map.clear();
  CConfig edition;
  edition.LoadFromXML(editionFile);
  std::string name;
  edition.GetString("edition", &name);
  // A missing or empty "edition" value falls back to desktop_paid.
  Edition = name.empty() ? "desktop_paid" : name;
  EditionsFolder = editionsFolder;
  LoadMap();
}

void CResourcesMap::LoadMap() {
  if (g_Application == nullptr) return;
  CXMLResource* map = g_Application->Resources.GetXML(EditionsFolder + "/" + Edition + "/resources_map.xml");
  if (map == nullptr) return;
  for (pugi::xml_node resource : map->Document.document_element().children("resource"))
    Map[resource.attribute("path").value()] = resource.attribute("real_path").value();
  // Gives back the reference that GetXML took.
  map->Release();
}

std::string CResourcesMap::GetRealPath(const std::string& path) const {
  auto it = Map.find(path);
  // A path with no entry is used as it is.
  return it == Map.end() ? path : it->second;
}

}  // namespace ZEP
