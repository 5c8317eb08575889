// The texture service: pictures decoded into device textures, the fallback texture, alpha masks.
#include "ZEP/TextureManager.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ZEP/Application.h"
#include "ZEP/Diagnostics.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/StringUtils.h"
#include "core/ImageJPEG.h"
#include "core/ImagePNG.h"
#include "platform/Device.h"
#include "platform/ImageBMP.h"

namespace ZEP {

namespace {

constexpr int FallbackSide = 32;

platform::IDevice* CurrentDevice() { return g_Application ? g_Application->Renderer.GetDevice() : nullptr; }

int MaxTextureSize(platform::IDevice* device) {
  return device ? device->GetMaxTextureSize() : CTextureManager::MaxTextureSizeWithoutDevice;
}

// A record of the picture's size with a device texture holding its pixels (rows width * 4 bytes
// apart), or with no texture when there is no device. Null when the device refuses the texture.
TextureRecord* MakeRecord(int width, int height, const uint8_t* bgra) {
  auto* record = new TextureRecord();
  record->Size = Vector(static_cast<float>(width), static_cast<float>(height), 0.0f);
  platform::IDevice* device = CurrentDevice();
  if (!device) return record;

  platform::ITexture* texture = device->CreateTexture(width, height);
  uint8_t* target = texture && texture->GetWidth() == width && texture->GetHeight() == height ? texture->Lock() : nullptr;
  if (!target) {
    if (texture) device->ReleaseTexture(texture);
    delete record;
    return nullptr;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(target + row * rowBytes, bgra + row * rowBytes, rowBytes);
  }
  texture->Unlock();
  record->Texture = texture;
  return record;
}

// Hands the record to the resource, which no longer needs its file's bytes.
bool Attach(CTextureResource& resource, int width, int height, const uint8_t* bgra) {
  TextureRecord* record = MakeRecord(width, height, bgra);
  if (!record) {
    PrintNotice("%s - cannot create a texture of %d x %d", resource.Name.c_str(), width, height);
    return false;
  }
  resource.Texture = record;
  resource.Width = width;
  resource.Height = height;
  resource.Data.reset();
  resource.Size = 0;
  return true;
}

bool LoadPng(CTextureResource& resource, const uint8_t* bytes, size_t size) {
  PngPicture picture;
  std::string why;
  PngResult result = DecodePng(bytes, size, MaxTextureSize(CurrentDevice()), picture, &why);
  // A picture without transparency information is refused without a word.
  if (result == PngResult::NoAlpha) return false;
  if (result == PngResult::Failed) {
    PrintNotice("%s - cannot decode the PNG picture: %s", resource.Name.c_str(), why.c_str());
    return false;
  }
  return Attach(resource, static_cast<int>(picture.Width), static_cast<int>(picture.Height), picture.Pixels.get());
}

// Every other picture is recognised by its first bytes: JPEG and BMP are decoded, anything else
// (DDS among them) is refused.
bool LoadOther(CTextureResource& resource, const uint8_t* bytes, size_t size) {
  const int maxSize = MaxTextureSize(CurrentDevice());
  int width = 0, height = 0;
  std::vector<uint8_t> bgra;
  bool decoded = false;
  if (IsJpeg(bytes, size)) {
    decoded = DecodeJpeg(bytes, size, maxSize, width, height, bgra);
  } else if (platform::IsBMP(bytes, size)) {
    decoded = platform::DecodeBMP(bytes, size, width, height, bgra) && width <= maxSize && height <= maxSize;
  }
  if (!decoded) {
    PrintNotice("Failed to load texture from memory!");
    return false;
  }
  return Attach(resource, width, height, bgra.data());
}

}  // namespace

AlphaMask ITextureManager::GetAlphaMask(TextureRecord* record, int x1, int y1, int x2, int y2) {
  return ZEP::GetAlphaMask(record ? record->Texture : nullptr, x1, y1, x2, y2);
}

bool CTextureManager::LoadTexture(CTextureResource* resource) {
  if (!resource) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(resource->Data.get());
  const size_t size = resource->Size > 0 && bytes ? static_cast<size_t>(resource->Size) : 0;
  if (GetFileExtension(resource->Name) == "png") return LoadPng(*resource, bytes, size);
  return LoadOther(*resource, bytes, size);
}

void CTextureManager::Init() {
  ReleaseTexture(&Fallback);
  std::vector<uint8_t> pixels(static_cast<size_t>(FallbackSide) * FallbackSide * 4);
  for (int y = 0; y < FallbackSide; ++y) {
    for (int x = 0; x < FallbackSide; ++x) {
      // Packed 0xAARRGGBB: opaque red in the stripe, yellow above the middle, blue below it.
      uint32_t color = 0xFF0000FFu;
      if (std::abs(x - 16) < 5) color = 0xFFFF0000u;
      else if (y < 16) color = 0xFFFFFF00u;
      uint8_t* pixel = &pixels[(static_cast<size_t>(y) * FallbackSide + x) * 4];
      pixel[0] = static_cast<uint8_t>(color);
      pixel[1] = static_cast<uint8_t>(color >> 8);
      pixel[2] = static_cast<uint8_t>(color >> 16);
      pixel[3] = static_cast<uint8_t>(color >> 24);
    }
  }
  TextureRecord* made = MakeRecord(FallbackSide, FallbackSide, pixels.data());
  Fallback.Size = Vector(FallbackSide, FallbackSide, 0);
  Fallback.Texture = made ? made->Texture : nullptr;
  if (!made) PrintNotice("Cannot create the fallback texture");
  delete made;
}

void CTextureManager::ReleaseTexture(TextureRecord* record) {
  if (!record || !record->Texture) return;
  // Without a device there is nothing the texture could still be released to.
  if (platform::IDevice* device = CurrentDevice()) device->ReleaseTexture(record->Texture);
  record->Texture = nullptr;
}

}  // namespace ZEP
