/*
 * Caches resources by path, creating the class from the file extension and counting references on
 * every request. Nothing is freed when a count drops; ReleaseUnused (also run by the destructor)
 * deletes the cached entries whose count is zero. Clear moves the entries into a list of forgotten
 * resources, so pointers still held stay valid until their counts reach zero and a later
 * ReleaseUnused deletes them. GetUsage and PrintStatistics report sizes and counts of the cached
 * entries only.
 */
#include "ZEP/ResourceManager.h"

#include <algorithm>
#include <vector>

#include "ZEP/Diagnostics.h"
#include "platform/Device.h"

namespace ZEP {

namespace {
// An unknown extension gives null, which GetResource reports as an unregistered type.
IResource* CreateResource(ResourceType type) {
  switch (type) {
    case ResourceType_Texture: return new CTextureResource();
    case ResourceType_OGG: return new COGGResource();
    case ResourceType_XML: return new CXMLResource();
    case ResourceType_Unknown: break;
  }
  return nullptr;
}

// A typed request: another registered kind gives null without touching the cache, an
// unregistered one goes through GetResource so that it is reported.
template <typename T>
T* GetTyped(CResourceManager& cache, const std::string& path, ResourceType wanted) {
  ResourceType type = CResourceManager::GetResourceType(path);
  if (type != wanted && type != ResourceType_Unknown) return nullptr;
  return static_cast<T*>(cache.GetResource(path));
}
}  // namespace

ResourceType CResourceManager::GetResourceType(const std::string& path) {
  // Only the text after the last dot counts, and the match is case-sensitive. For example,
  // "ui/a.b.png" is a texture, while "A.PNG" and "dir.v/file" are unknown.
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return ResourceType_Unknown;
  std::string extension = path.substr(dot + 1);
  if (extension == "png" || extension == "jpg" || extension == "bmp" || extension == "dds") {
    return ResourceType_Texture;
  }
  if (extension == "ogg") return ResourceType_OGG;
  if (extension == "xml") return ResourceType_XML;
  return ResourceType_Unknown;
}

// Every non-null result carries one reference that the caller must give back with Release. A
// failed load is returned too, so callers check Loaded.
IResource* CResourceManager::GetResource(const std::string& path) {
  auto found = Resources.find(path);
  if (found != Resources.end()) {
    ++found->second->RefCount;
    return found->second;
  }
  IResource* resource = CreateResource(GetResourceType(path));
  if (!resource) {
    PrintError("Resouce type don't registered - %s", path.c_str());
    return nullptr;
  }
  resource->Loaded = resource->Load(path);
  // The failed resource is cached all the same: it is not read again until it has been freed.
  if (!resource->Loaded) PrintError("No such file - %s", path.c_str());
  // The entry is keyed by the path exactly as requested, so two spellings of one file make two
  // entries.
  Resources[path] = resource;
  ++resource->RefCount;
  return resource;
}

CXMLResource* CResourceManager::GetXML(const std::string& path) {
  return GetTyped<CXMLResource>(*this, path, ResourceType_XML);
}

CTextureResource* CResourceManager::GetTexture(const std::string& path) {
  return GetTyped<CTextureResource>(*this, path, ResourceType_Texture);
}

COGGResource* CResourceManager::GetOGG(const std::string& path) {
  return GetTyped<COGGResource>(*this, path, ResourceType_OGG);
}

CResourceManager::~CResourceManager() { ReleaseUnused(); }

void CResourceManager::ReleaseUnused() {
  // Paths are gathered first and erased afterwards, so the loop over the map is not run while
  // entries are removed.
  std::vector<std::string> unused;
  for (const auto& entry : Resources) {
    if (entry.second->RefCount == 0) unused.push_back(entry.first);
  }
  for (const std::string& path : unused) {
    auto entry = Resources.find(path);
    delete entry->second;
    Resources.erase(entry);
  }
  // The forgotten resources still referenced move to the front in their order; the rest are
  // deleted and cut off.
  auto released = std::stable_partition(Forgotten.begin(), Forgotten.end(),
                                        [](IResource* resource) { return resource->RefCount != 0; });
  for (auto it = released; it != Forgotten.end(); ++it) delete *it;
  Forgotten.erase(released, Forgotten.end());
}

void CResourceManager::Clear() {
  // Nothing is deleted here. A later request for the same path loads a new copy, while holders of
  // the old one keep using it.
  for (const auto& entry : Resources) Forgotten.push_back(entry.second);
  Resources.clear();
}

std::vector<ResourceUsage> CResourceManager::GetUsage() const {
  std::vector<ResourceUsage> usage;
  usage.reserve(Resources.size());
  for (const auto& entry : Resources) {
    const IResource* resource = entry.second;
    ResourceUsage record;
    record.Name = resource->Name;
    record.Type = GetResourceType(resource->Name);
    record.FileBytes = resource->Size;
    record.RefCount = resource->RefCount;
    const auto* texture = dynamic_cast<const CTextureResource*>(resource);
    if (texture && record.Type == ResourceType_Texture) {
      // Four bytes a pixel; for example, 256 by 128 gives 131072 bytes.
      record.PixelBytes = static_cast<int64_t>(texture->Width) * texture->Height * 4;
      record.TextureBytes = record.PixelBytes;
      if (texture->Texture && texture->Texture->Texture)
        record.TextureCpuBytes = static_cast<int64_t>(texture->Texture->Texture->GetHeldBytes());
      // A picture waiting for its first draw holds its file's bytes instead, and nothing on the device.
      if (texture->Texture && texture->Texture->IsPending()) {
        record.TextureCpuBytes = static_cast<int64_t>(texture->Texture->PendingSize);
        record.TextureBytes = 0;
      }
    }
    usage.push_back(std::move(record));
  }
  return usage;
}

void CResourceManager::PrintStatistics() {
  struct Record {
    ResourceUsage Usage;
    int Kilobytes;
  };
  std::vector<Record> records;
  for (ResourceUsage& usage : GetUsage()) {
    // A texture is counted by its pixels, four bytes each, whatever its file's size.
    const int64_t bytes = usage.Type == ResourceType_Texture ? usage.PixelBytes : usage.FileBytes;
    records.push_back({std::move(usage), static_cast<int>(bytes / 1024)});
  }
  // Sorts by size, smallest first; the stable sort keeps entries of equal size in map order.
  std::stable_sort(records.begin(), records.end(),
                   [](const Record& a, const Record& b) { return a.Kilobytes < b.Kilobytes; });
  int64_t total = 0;
  for (const Record& record : records) {
    PrintNotice("Resource: %s.", record.Usage.Name.c_str());
    PrintNotice("Size: %dkb. Refs: %d", record.Kilobytes, record.Usage.RefCount);
    // The total sums whole kilobytes, each cut down, so 1500 bytes add 1. Dividing by 1024 then
    // gives megabytes.
    total += record.Kilobytes;
  }
  PrintNotice("%s", std::string(43, '-').c_str());
  PrintNotice("Total size: %gmb", static_cast<double>(static_cast<float>(total) / 1024.0f));
}

}  // namespace ZEP
