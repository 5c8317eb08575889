#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ZEP/TextureManager.h"

namespace ZEP {

// Base of every cached resource: a reference count, the file's bytes, its path and name.
class IResource {
 public:
  virtual ~IResource() = default;
  // Stores the path as path and name and reads the whole file through the file system.
  virtual bool Load(const std::string& path);
  // One holder less; below zero the count stays at 0 and a notice is printed. Never destroys.
  void Release();
  std::string GetName() const { return Name; }

  int32_t RefCount = 0;
  std::unique_ptr<unsigned char[]> Data;
  int32_t Size = 0;
  std::string Path;
  std::string Name;
  // The result of Load, kept by the cache: a failed resource is cached and handed out all the same.
  bool Loaded = false;
};

// A picture ("png", "jpg", "bmp", "dds") made into a texture by the texture manager.
// The texture record is the resource's own (made by LoadTexture with new), except when it is the
// texture manager's fallback, which every failed picture shares.
class CTextureResource : public IResource {
 public:
  ~CTextureResource() override;
  bool Load(const std::string& path) override;

  TextureRecord* Texture = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
};

// An Ogg Vorbis file kept as bytes for the sound system to decode.
class COGGResource : public IResource {};

// An XML document parsed from the file's bytes.
class CXMLResource : public IResource {
 public:
  bool Load(const std::string& path) override;

  pugi::xml_document Document;
  // Why the file gave no document, to follow its path in a message: "is missing or cannot be read",
  // or "does not parse: ... at byte N"; empty after a load that succeeded.
  std::string LoadProblem;
};

enum ResourceType {
  ResourceType_Unknown = 0,
  ResourceType_Texture,
  ResourceType_OGG,
  ResourceType_XML,
};

// What one cached resource holds, for the statistics and the memory breakdown.
struct ResourceUsage {
  std::string Name;
  ResourceType Type = ResourceType_Unknown;
  // The file's bytes as the cache counts them (a texture drops them once it is made).
  int64_t FileBytes = 0;
  // A texture's pixels, four bytes each; 0 for other kinds.
  int64_t PixelBytes = 0;
  // The same as the device holds them: 0 for a picture that waits for its first draw.
  int64_t TextureBytes = 0;
  // What the texture keeps on the CPU side beside the device's copy (pixels or a mask), or the
  // file's bytes of a picture that waits for its first draw.
  int64_t TextureCpuBytes = 0;
  int32_t RefCount = 0;
};

// The shared texture resource over the fallback texture; created on first use, never destroyed.
CTextureResource* GetDefaultTextureResource();

// Every parsed content file, shared by reference count and kept under its requested path.
class CResourceManager {
 public:
  CResourceManager() = default;
  // Destroys the resources that nobody holds, as ReleaseUnused does; a held one stays its
  // holders' (the game keeps its cache until exit; tests make a new application per test).
  ~CResourceManager();
  CResourceManager(const CResourceManager&) = delete;
  CResourceManager& operator=(const CResourceManager&) = delete;
  // The resource held under exactly this path, or a new one of the kind its extension selects;
  // one reference more. Null for an unregistered extension. A failed load is cached too.
  IResource* GetResource(const std::string& path);
  // Typed conveniences over GetResource (null when the kind does not match).
  CXMLResource* GetXML(const std::string& path);
  CTextureResource* GetTexture(const std::string& path);
  COGGResource* GetOGG(const std::string& path);
  // Destroys every cached resource that nobody holds.
  void ReleaseUnused();
  // Forgets every entry without destroying the resources (their holders still release them).
  // A forgotten resource is destroyed by a later ReleaseUnused once nobody holds it any more.
  void Clear();
  void PrintStatistics();
  // One record per cached resource, in path order.
  std::vector<ResourceUsage> GetUsage() const;
  static ResourceType GetResourceType(const std::string& path);
  // Whether a resource is cached under exactly this path.
  bool Contains(const std::string& path) const { return Resources.count(path) != 0; }

 private:
  std::map<std::string, IResource*> Resources;
  // Resources forgotten by Clear while somebody still held them.
  std::vector<IResource*> Forgotten;
};

}  // namespace ZEP
