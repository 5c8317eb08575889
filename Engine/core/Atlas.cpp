// The atlas table: atlas files read into CGameApplication::Atlases.
#include "ZEP/Atlas.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/StringUtils.h"

namespace ZEP {

namespace {

// A missing attribute reads as 0; numbers use the C library's conversion (the "C" locale).
float Number(const pugi::xml_node& node, const char* name) {
  // strtod reads only the leading number, so trailing text is ignored ("12px" gives 12).
  return static_cast<float>(std::strtod(node.attribute(name).value(), nullptr));
}

// Each UV edge is widened by half a texel so that the stored texel centres become the outer edges
// of the picture's texels; with a page width of 1024 and u1 of 0.25, Left becomes 0.25 − 0.5/1024
// = 0.24951171875.
std::unique_ptr<AtlasImage> ReadImage(const pugi::xml_node& image, const std::string& folder,
                                      const std::string& atlasName, float width, float height) {
  auto entry = std::make_unique<AtlasImage>();
  entry->TexturePath = folder + "/" + image.attribute("atlas").value();
  entry->AtlasName = atlasName;
  entry->UV.Left = Number(image, "u1") - 0.5f / width;
  entry->UV.Top = Number(image, "v1") - 0.5f / height;
  entry->UV.Right = Number(image, "u2") + 0.5f / width;
  entry->UV.Bottom = Number(image, "v2") + 0.5f / height;
  entry->Size = Vector(Number(image, "width"), Number(image, "height"), 0.0f);
  entry->FullSize = Vector(Number(image, "bwidth"), Number(image, "bheight"), 0.0f);
  entry->CellSize = Vector(Number(image, "cw"), Number(image, "ch"), 0.0f);
  entry->Offset = Vector(Number(image, "ox"), Number(image, "oy"), 0.0f);
  return entry;
}

// The texel centres a file stores must lie on the page (NaN does not).
bool IsOnPage(const pugi::xml_node& image) {
  float u1 = Number(image, "u1"), v1 = Number(image, "v1");
  float u2 = Number(image, "u2"), v2 = Number(image, "v2");
  return u1 >= 0.0f && v1 >= 0.0f && u2 <= 1.0f && v2 <= 1.0f;
}

// This rejects a missing side (read as 0), a negative one, infinity and NaN, because ReadImage
// divides by both sides.
bool IsPageSide(float side) { return side > 0.0f && std::isfinite(side); }

// Reads the entries of a parsed file; false (and nothing kept) when the file is unusable.
bool ReadAtlas(const pugi::xml_document& document, const std::string& folder, const std::string& path,
               const std::string& atlasName, std::vector<std::unique_ptr<AtlasImage>>& entries,
               std::vector<std::string>& ids) {
  // The root is the first element child, so declarations and comments before it are skipped; a
  // document without an element gives an empty node whose sizes read as 0 and fail the page check.
  pugi::xml_node root = document.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
  const float width = Number(root, "width");
  const float height = Number(root, "height");
  if (!IsPageSide(width) || !IsPageSide(height)) {
    PrintError("Atlas %s has no page size, its pictures are not used", path.c_str());
    return false;
  }
  for (const pugi::xml_node& image : root.children("image")) {
    // A single picture off the page rejects the whole file; entries read so far are dropped by the
    // caller, which installs nothing unless this returns true.
    if (!IsOnPage(image)) {
      PrintError("Atlas %s places \"%s\" outside its page, its pictures are not used", path.c_str(),
                 image.attribute("id").value());
      return false;
    }
    entries.push_back(ReadImage(image, folder, atlasName, width, height));
    // The ids run in step with the entries, so index i of one names index i of the other.
    ids.push_back(image.attribute("id").value());
  }
  return true;
}

}  // namespace

// The names come from the pack when it lists the folder and from the disk otherwise; only ".xml"
// files are read, each named after its file stem.
void LoadAtlases(const std::string& folder) {
  if (!g_Application || !g_Application->FileSystem) return;
  for (const std::string& name : g_Application->FileSystem->GetFilesInFolder(folder)) {
    if (GetFileExtension(name) == "xml") LoadAtlasFile(folder, folder + "/" + name, GetFileStem(name));
  }
}

void LoadAtlasFile(const std::string& folder, const std::string& path, const std::string& atlasName) {
  if (!g_Application) return;
  CXMLResource* xml = g_Application->Resources.GetXML(path);
  if (!xml) return;
  std::vector<std::unique_ptr<AtlasImage>> entries;
  std::vector<std::string> ids;
  // A file that could not be read has been reported by the cache already.
  if (xml->Loaded && ReadAtlas(xml->Document, folder, path, atlasName, entries, ids)) {
    std::map<std::string, AtlasImage*>& atlases = g_Application->Atlases;
    for (size_t i = 0; i < entries.size(); ++i) {
      // For a new id, operator[] inserts a null slot, and deleting null does nothing; an id that
      // is already present, from this file or an earlier one, is replaced and its old entry freed.
      // The map then owns the released pointer until ReleaseAtlases frees it.
      AtlasImage*& slot = atlases[ids[i]];
      delete slot;
      slot = entries[i].release();
    }
  }
  xml->Release();
}

void ReleaseAtlases(std::map<std::string, AtlasImage*>& atlases) {
  // The map is left empty, so a second call frees nothing twice.
  for (auto& entry : atlases) delete entry.second;
  atlases.clear();
}

}  // namespace ZEP
