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

// A device texture holding the picture's pixels (rows width * 4 bytes apart); null when the device
// refuses it.
platform::ITexture* MakeDeviceTexture(platform::IDevice& device, int width, int height, const uint8_t* bgra) {
  platform::ITexture* texture = device.CreateTexture(width, height);
  uint8_t* target = texture && texture->GetWidth() == width && texture->GetHeight() == height ? texture->Lock() : nullptr;
  if (!target) {
    if (texture) device.ReleaseTexture(texture);
    return nullptr;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(target + row * rowBytes, bgra + row * rowBytes, rowBytes);
  }
  texture->Unlock();
  return texture;
}

// A record of the picture's size with a device texture holding its pixels, or with no texture when
// there is no device. Null when the device refuses the texture.
TextureRecord* MakeRecord(int width, int height, const uint8_t* bgra) {
  auto* record = new TextureRecord();
  record->Size = Vector(static_cast<float>(width), static_cast<float>(height), 0.0f);
  platform::IDevice* device = CurrentDevice();
  if (!device) return record;
  record->Texture = MakeDeviceTexture(*device, width, height, bgra);
  if (!record->Texture) {
    delete record;
    return nullptr;
  }
  return record;
}

// The fallback picture: a red stripe over yellow (top) and blue (bottom), B, G, R, A rows.
std::vector<uint8_t> FallbackPixels() {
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
  return pixels;
}

// A decoded picture: B, G, R, A rows width * 4 bytes apart.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::unique_ptr<uint8_t[]> PngPixels;
  std::vector<uint8_t> OtherPixels;
  const uint8_t* Pixels() const { return PngPixels ? PngPixels.get() : OtherPixels.data(); }
};

enum class DecodeResult { Decoded, Refused, Failed };

// With sizeOnly only the header is read: the size and the refusals, no pixels.
DecodeResult DecodePngPicture(const std::string& name, const uint8_t* bytes, size_t size, bool sizeOnly,
                              Picture& picture) {
  PngPicture png;
  std::string why;
  const int maxSize = MaxTextureSize(CurrentDevice());
  PngResult result = sizeOnly ? ReadPngHeader(bytes, size, maxSize, png, &why) : DecodePng(bytes, size, maxSize, png, &why);
  // A picture without transparency information is refused without a word.
  if (result == PngResult::NoAlpha) return DecodeResult::Refused;
  if (result == PngResult::Failed) {
    PrintNotice("%s - cannot decode the PNG picture: %s", name.c_str(), why.c_str());
    return DecodeResult::Failed;
  }
  picture.Width = static_cast<int>(png.Width);
  picture.Height = static_cast<int>(png.Height);
  picture.PngPixels = std::move(png.Pixels);
  return DecodeResult::Decoded;
}

// Every other picture is recognised by its first bytes: JPEG and BMP are decoded, anything else
// (DDS among them) is refused.
DecodeResult DecodeOtherPicture(const uint8_t* bytes, size_t size, bool sizeOnly, Picture& picture) {
  const int maxSize = MaxTextureSize(CurrentDevice());
  bool decoded = false;
  if (IsJpeg(bytes, size) && sizeOnly) {
    decoded = ReadJpegSize(bytes, size, maxSize, picture.Width, picture.Height);
  } else if (IsJpeg(bytes, size)) {
    decoded = DecodeJpeg(bytes, size, maxSize, picture.Width, picture.Height, picture.OtherPixels);
  } else if (platform::IsBMP(bytes, size)) {
    decoded = platform::DecodeBMP(bytes, size, picture.Width, picture.Height, picture.OtherPixels) &&
              picture.Width <= maxSize && picture.Height <= maxSize;
  }
  if (!decoded) {
    PrintNotice("Failed to load texture from memory!");
    return DecodeResult::Failed;
  }
  return DecodeResult::Decoded;
}

DecodeResult DecodePicture(const std::string& name, bool png, const uint8_t* bytes, size_t size, bool sizeOnly,
                           Picture& picture) {
  return png ? DecodePngPicture(name, bytes, size, sizeOnly, picture) : DecodeOtherPicture(bytes, size, sizeOnly, picture);
}

}  // namespace

AlphaMask ITextureManager::GetAlphaMask(TextureRecord* record, int x1, int y1, int x2, int y2) {
  if (record && record->IsPending()) MakePendingTexture(record);
  return ZEP::GetAlphaMask(record ? record->Texture : nullptr, x1, y1, x2, y2);
}

bool CTextureManager::LoadTexture(CTextureResource* resource) {
  if (!resource) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(resource->Data.get());
  const size_t size = resource->Size > 0 && bytes ? static_cast<size_t>(resource->Size) : 0;
  const bool png = GetFileExtension(resource->Name) == "png";
  // A picture whose texture waits for its first draw is only measured now (its header read and
  // checked); it is decoded once, when the texture is made.
  const bool waits = UploadOnFirstDraw && CurrentDevice();
  Picture picture;
  if (DecodePicture(resource->Name, png, bytes, size, waits, picture) != DecodeResult::Decoded) return false;

  TextureRecord* record = nullptr;
  if (waits) {
    // The file's bytes wait in the record for the first draw.
    record = new TextureRecord();
    record->Size = Vector(static_cast<float>(picture.Width), static_cast<float>(picture.Height), 0.0f);
    record->PendingFile = std::move(resource->Data);
    record->PendingSize = size;
    record->PendingPng = png;
  } else {
    record = MakeRecord(picture.Width, picture.Height, picture.Pixels());
  }
  if (!record) {
    PrintNotice("%s - cannot create a texture of %d x %d", resource->Name.c_str(), picture.Width, picture.Height);
    return false;
  }
  // The resource no longer needs its file's bytes.
  resource->Texture = record;
  resource->Width = picture.Width;
  resource->Height = picture.Height;
  resource->Data.reset();
  resource->Size = 0;
  return true;
}

bool CTextureManager::MakePendingTexture(TextureRecord* record) {
  if (!record || !record->IsPending()) return false;
  platform::IDevice* device = CurrentDevice();
  if (!device) return false;
  std::unique_ptr<unsigned char[]> file = std::move(record->PendingFile);
  const size_t size = record->PendingSize;
  record->PendingSize = 0;
  Picture picture;
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.get());
  if (DecodePicture("A picture", record->PendingPng, bytes, size, false, picture) != DecodeResult::Decoded ||
      picture.Width != static_cast<int>(record->Size.x) || picture.Height != static_cast<int>(record->Size.y)) {
    // Damage inside the pixel data shows only now: the picture gets the fallback's look.
    PrintError("A picture could not be decoded at its first draw; it shows the fallback texture");
    const std::vector<uint8_t> fallback = FallbackPixels();
    record->Texture = MakeDeviceTexture(*device, FallbackSide, FallbackSide, fallback.data());
    return record->Texture != nullptr;
  }
  record->Texture = MakeDeviceTexture(*device, picture.Width, picture.Height, picture.Pixels());
  if (!record->Texture) {
    PrintNotice("cannot create a texture of %d x %d", picture.Width, picture.Height);
    return false;
  }
  return true;
}

void CTextureManager::Init() {
  ReleaseTexture(&Fallback);
  const std::vector<uint8_t> pixels = FallbackPixels();
  TextureRecord* made = MakeRecord(FallbackSide, FallbackSide, pixels.data());
  Fallback.Size = Vector(FallbackSide, FallbackSide, 0);
  Fallback.Texture = made ? made->Texture : nullptr;
  if (!made) PrintNotice("Cannot create the fallback texture");
  delete made;
}

void CTextureManager::ReleaseTexture(TextureRecord* record) {
  if (!record) return;
  record->PendingFile.reset();
  record->PendingSize = 0;
  if (!record->Texture) return;
  // Without a device there is nothing the texture could still be released to.
  if (platform::IDevice* device = CurrentDevice()) device->ReleaseTexture(record->Texture);
  record->Texture = nullptr;
}

}  // namespace ZEP
