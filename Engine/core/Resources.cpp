// The resource classes of the cache: the common file read, pictures, Ogg sounds and XML documents.
#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ResourceManager.h"

namespace ZEP {

namespace {
ITextureManager* Textures() { return g_Application ? g_Application->TextureManager.get() : nullptr; }

TextureRecord* Fallback() {
  ITextureManager* textures = Textures();
  return textures ? textures->GetFallbackTexture() : nullptr;
}

// Points the resource at the fallback texture and takes its size.
void UseFallback(CTextureResource& resource) {
  resource.Texture = Fallback();
  resource.Width = resource.Texture ? static_cast<int32_t>(resource.Texture->Size.x) : 0;
  resource.Height = resource.Texture ? static_cast<int32_t>(resource.Texture->Size.y) : 0;
}
}  // namespace

bool IResource::Load(const std::string& path) {
  Path = path;
  Name = path;
  if (!g_Application || !g_Application->FileSystem) return false;
  FileData file = g_Application->FileSystem->ReadFile(path, "rb");
  if (file.NotFound) return false;
  Data = std::move(file.Data);
  Size = file.Size;
  return true;
}

void IResource::Release() {
  --RefCount;
  if (RefCount < 0) {
    RefCount = 0;
    PrintNotice("%s - something try to unsubscribe unused resource!", Path.c_str());
  }
}

CTextureResource::~CTextureResource() {
  ITextureManager* textures = Textures();
  // Without the texture manager the record cannot be told apart from the fallback; it is left be.
  if (!Texture || !textures || Texture == textures->GetFallbackTexture()) return;
  textures->ReleaseTexture(Texture);
  delete Texture;
}

bool CTextureResource::Load(const std::string& path) {
  bool read = IResource::Load(path);
  ITextureManager* textures = Textures();
  // The texture manager frees the bytes once the texture exists.
  if (read && textures && textures->LoadTexture(this)) return true;
  // A missing or undecodable picture shows the fallback texture and keeps no bytes.
  if (Texture && Texture != Fallback() && textures) {
    textures->ReleaseTexture(Texture);
    delete Texture;
  }
  UseFallback(*this);
  Data.reset();
  Size = 0;
  return false;
}

bool CXMLResource::Load(const std::string& path) {
  if (!IResource::Load(path)) {
    LoadProblem = "is missing or cannot be read";
    return false;
  }
  pugi::xml_parse_result result =
      Document.load_buffer(Data.get(), static_cast<size_t>(Size), pugi::parse_default);
  LoadProblem.clear();
  if (result.status == pugi::status_ok) return true;
  // A file that is there but holds no document says why and where, before the cache's own line
  // for a failed load, so that a content maker does not look for a missing file.
  LoadProblem = std::string("does not parse: ") + result.description() + " at byte " + std::to_string(result.offset);
  PrintError("%s %s", path.c_str(), LoadProblem.c_str());
  // The parser keeps what it read before the error; a failed document is empty instead.
  Document.reset();
  return false;
}

CTextureResource* GetDefaultTextureResource() {
  static CTextureResource* resource = new CTextureResource();
  // The fallback record belongs to the current texture manager, so it is looked up on every call.
  UseFallback(*resource);
  return resource;
}

}  // namespace ZEP
