/*
 * Tests loading pictures into textures, the fallback texture, alpha masks, atlas tables and the
 * atlas packing tool, all on a CPU-only device. The fixture points Resources at a temporary folder
 * and installs CpuDevice, whose textures are plain byte arrays. It then runs TextureManager Init
 * to make the fallback. Tests encode PNG, JPEG or BMP files at run time, load them through the
 * resource cache and read texels back with CpuTexture::At. Device->Live counts the device textures
 * not yet given back. TearDown releases every picture still held.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "ZEP/Application.h"
#include "ZEP/Atlas.h"
#include "ZEP/Render.h"
#include "ZEP/ResourceManager.h"
#include "ZEP/TextureManager.h"
#include "platform/Device.h"

using namespace ZEP;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// A device whose textures are plain CPU pixel arrays.

class CpuTexture : public platform::ITexture {
 public:
  // Four bytes per pixel; the cast makes width times height a size_t product, so large sizes do
  // not overflow int.
  CpuTexture(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height * 4) {}
  int GetWidth() const override { return Width; }
  int GetHeight() const override { return Height; }
  // Lock hands out the array itself and Unlock does nothing, so writes made between them show at
  // once through At and GetPixels.
  uint8_t* Lock() override { return Pixels.data(); }
  void Unlock() override {}
  const uint8_t* GetPixels() const override { return Pixels.data(); }

  // B, G, R, A of pixel (x, y) packed as 0xAARRGGBB.
  uint32_t At(int x, int y) const {
    // Storage is row-major, four bytes per pixel. For example, (1, 2) on a texture 4 wide starts
    // at byte (2 * 4 + 1) * 4 = 36.
    const uint8_t* p = &Pixels[(static_cast<size_t>(y) * Width + x) * 4];
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
  }

  int Width;
  int Height;
  std::vector<uint8_t> Pixels;
};

// Keeps each texture it makes in Live until ReleaseTexture, so tests can count the ones still
// outstanding. ReadPixels always fails, and the frame calls do nothing.
class CpuDevice : public platform::IDevice {
 public:
  bool Create(int, int) override { return true; }
  bool Reset(int, int) override { return true; }
  bool IsLost() override { return false; }
  void Clear(uint32_t) override {}
  void Present() override {}
  bool ReadPixels(int, int, int, int, std::vector<uint8_t>&) override { return false; }
  platform::ITexture* CreateTexture(int width, int height) override {
    // A size of zero or less, or above MaxSize, answers null. This is how a test imitates a device
    // limit by lowering MaxSize.
    if (width <= 0 || height <= 0 || width > MaxSize || height > MaxSize) return nullptr;
    Live.push_back(std::make_unique<CpuTexture>(width, height));
    return Live.back().get();
  }
  void ReleaseTexture(platform::ITexture* texture) override {
    for (auto it = Live.begin(); it != Live.end(); ++it) {
      if (it->get() == texture) {
        Live.erase(it);
        return;
      }
    }
    // A pointer that is not in Live is reported as a test failure rather than ignored, so a
    // texture released twice shows up.
    ADD_FAILURE() << "a texture was released twice or was never made";
  }
  int GetMaxTextureSize() override { return MaxSize; }

  // A 2048 edge by default; PicturesLargerThanTheDeviceAllowsAreRefused lowers it to 16.
  int MaxSize = 2048;
  std::vector<std::unique_ptr<CpuTexture>> Live;
};

// ---------------------------------------------------------------------------------------------
// Pictures written at test time.

struct PngLayout {
  // The defaults describe a 1 by 1 non-interlaced 8-bit RGBA picture, so each case changes only
  // the fields it tests.
  int Width = 1;
  int Height = 1;
  int ColorType = PNG_COLOR_TYPE_RGB_ALPHA;
  int BitDepth = 8;
  bool Interlaced = false;
  // Raw rows exactly as stored (samples packed, 16-bit samples big-endian).
  std::vector<std::vector<uint8_t>> Rows;
  // Palette and PaletteAlpha are written as PLTE and tRNS only when they are non-empty. In the
  // transparent-entry case PaletteAlpha lists just two of the three entries.
  std::vector<png_color> Palette;
  std::vector<uint8_t> PaletteAlpha;
  // When set, a tRNS chunk names the single grey or RGB value that the loader treats as
  // transparent.
  bool HasColorKey = false;
  png_color_16 ColorKey{};
};

// libpng write callback that appends each piece of output to the std::string set as the io
// pointer.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void FlushNothing(png_structp) {}

// Encodes the layout into an in-memory PNG. On error libpng jumps back to setjmp; the write
// structs are then freed, a test failure is recorded and an empty string is returned. The rows are
// passed as pointers into layout.Rows, so the layout must outlive the call.
std::string EncodePng(const PngLayout& layout) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    ADD_FAILURE() << "the test's PNG encoder failed";
    return std::string();
  }
  png_set_write_fn(png, &out, AppendBytes, FlushNothing);
  png_set_IHDR(png, info, layout.Width, layout.Height, layout.BitDepth, layout.ColorType,
               layout.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.Palette.empty()) png_set_PLTE(png, info, layout.Palette.data(), static_cast<int>(layout.Palette.size()));
  // A tRNS chunk carries either the palette alphas or a colour key. The one not in use is passed
  // as null.
  if (!layout.PaletteAlpha.empty() || layout.HasColorKey) {
    png_color_16 key = layout.ColorKey;
    png_set_tRNS(png, info, layout.PaletteAlpha.empty() ? nullptr : layout.PaletteAlpha.data(),
                 static_cast<int>(layout.PaletteAlpha.size()), layout.HasColorKey ? &key : nullptr);
  }
  png_write_info(png, info);
  // png_write_image takes non-const row pointers, so const_cast is applied; the rows are only
  // read.
  for (const auto& row : layout.Rows) rows.push_back(const_cast<png_bytep>(row.data()));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// An 8-bit RGBA PNG of packed 0xAARRGGBB pixels, rows top-down.
std::string RgbaPng(int width, int height, const std::vector<uint32_t>& argb) {
  PngLayout layout;
  layout.Width = width;
  layout.Height = height;
  for (int y = 0; y < height; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) {
      uint32_t c = argb[static_cast<size_t>(y) * width + x];
      // Each ARGB word is split into PNG's byte order R, G, B, A; for example, 0x8000FF00 gives 0,
      // 255, 0, 128.
      row.insert(row.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    }
    layout.Rows.push_back(row);
  }
  return EncodePng(layout);
}

// A JPEG of one colour with a little noise so that the scan data is long.
std::string EncodeJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, bool noisy = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest fills a buffer it allocates. The buffer is copied into out and then freed with
  // std::free once the compressor is destroyed.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // At quality 95 flat colours stay within a few levels, which the tolerance of 4 in
  // JpegAndBmpLoadOpaqueAtTheirOwnSize allows for.
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
  uint32_t seed = 1;
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      // The seed restarts at 1 on each call, so noisy output is the same on every run. Without
      // noise every sample is the plain colour.
      seed = seed * 214013u + 2531011u;
      uint8_t noise = noisy ? static_cast<uint8_t>(seed >> 24) : 0;
      row[x * 3] = static_cast<uint8_t>(r ^ noise);
      row[x * 3 + 1] = static_cast<uint8_t>(g ^ noise);
      row[x * 3 + 2] = static_cast<uint8_t>(b ^ noise);
    }
    JSAMPROW rows = row.data();
    jpeg_write_scanlines(&info, &rows, 1);
  }
  jpeg_finish_compress(&info);
  std::string out(reinterpret_cast<const char*>(buffer), size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

// Writes the low bytes least significant first; for example, value 54 in 4 bytes gives 54, 0, 0,
// 0.
void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 24-bit bottom-up BMP of packed 0x00RRGGBB pixels given top-down; the declared width may lie.
std::string EncodeBmp(int width, int height, const std::vector<uint32_t>& rgb, int declaredWidth = 0) {
  // BMP rows are padded to a multiple of four bytes; for example, width 3 gives 9 bytes, rounded
  // up to 12.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  std::string out = "BM";
  // The file size is the 54-byte header (14 file bytes plus the 40-byte info header) plus the
  // padded rows. The next fields give the pixel data offset, 54.
  PutLittle(out, 54 + rowBytes * height, 4);
  PutLittle(out, 0, 4);
  PutLittle(out, 54, 4);
  PutLittle(out, 40, 4);
  // For example, huge.bmp declares 100000 columns while only 3 per row are actually stored.
  PutLittle(out, declaredWidth ? declaredWidth : width, 4);
  PutLittle(out, height, 4);
  PutLittle(out, 1, 2);
  // One plane at 24 bits per pixel. Six zero fields follow: compression, image size, the two
  // resolutions and the two palette counts.
  PutLittle(out, 24, 2);
  for (int i = 0; i < 6; ++i) PutLittle(out, 0, 4);
  // Rows are written from the bottom, since a positive height in the header means bottom-up
  // storage.
  for (int y = height - 1; y >= 0; --y) {
    // The three low bytes of 0x00RRGGBB, written little-endian, come out as B, G, R, the order BMP
    // uses.
    for (int x = 0; x < width; ++x) PutLittle(out, rgb[static_cast<size_t>(y) * width + x], 3);
    out.append(static_cast<size_t>(rowBytes - width * 3), '\0');
  }
  return out;
}

// Narrows an int list to bytes so that tests can spell out raw sample rows as literals.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) out.push_back(static_cast<uint8_t>(v));
  return out;
}

// ---------------------------------------------------------------------------------------------

// An application whose Resources folder is a fresh temporary folder, with a CPU device installed
// and the fallback texture made.
class Textures : public testing::Test {
 protected:
  // The device is installed before TextureManager Init, so the fallback texture is made on it.
  // Device keeps a plain pointer for reading Live and changing MaxSize.
  void SetUp() override {
    App = zeptest::MakeTestApplication();
    App->Environment.ResourcesPath = Resources.Path + "/";
    auto device = std::make_unique<CpuDevice>();
    Device = device.get();
    App->Renderer.SetDevice(std::move(device));
    App->TextureManager->Init();
  }
  // The pictures still held go back to the cache while their device lives.
  void TearDown() override {
    ReleaseAtlases(App->Atlases);
    for (CTextureResource* picture : Held) picture->Release();
  }

  void Write(const std::string& path, const std::string& bytes) { zeptest::WriteText(Resources / path, bytes); }
  // Loads the picture through the cache, as widgets do, keeping stderr for the test to read. The
  // fixture holds it until Drop or the end of the test.
  CTextureResource* Load(const std::string& path, const std::string& bytes) {
    Write(path, bytes);
    testing::internal::CaptureStderr();
    // Stderr is captured around GetTexture alone, so Output holds only what this one load printed.
    CTextureResource* picture = App->Resources.GetTexture(path);
    Output = testing::internal::GetCapturedStderr();
    // The picture is held even when loading failed, since the failed cases still read its Loaded
    // flag and fallback texture.
    Held.push_back(picture);
    return picture;
  }
  // Gives back the hold that Load took.
  void Drop(CTextureResource* picture) {
    Held.erase(std::find(Held.begin(), Held.end(), picture));
    picture->Release();
  }
  const CpuTexture* TextureOf(const CTextureResource* picture) {
    // Follows the picture to its texture record and then to the device texture. Answers null when
    // the picture or its record is missing, or when no device made a texture.
    return picture && picture->Texture ? static_cast<const CpuTexture*>(picture->Texture->Texture) : nullptr;
  }
  TextureRecord* Fallback() { return App->TextureManager->GetFallbackTexture(); }

  zeptest::TempFolder Resources;
  CGameApplication* App = nullptr;
  CpuDevice* Device = nullptr;
  std::string Output;
  std::vector<CTextureResource*> Held;
};

// One PNG layout and the pixels the loader must produce from it.
struct ColorCase {
  const char* name;
  PngLayout layout;
  // Expected pixels as 0xAARRGGBB, row by row.
  std::vector<uint32_t> pixels;
};

// Every colour type and bit depth comes out as 8-bit BGRA, with tRNS turned into alpha. After the
// upload the cached file bytes are gone: Data is null and Size is 0.
TEST_F(Textures, EveryPngColourTypeWithTransparencyLoadsAsBgra) {
  auto rows = [](std::initializer_list<std::vector<uint8_t>> list) { return std::vector<std::vector<uint8_t>>(list); };
  std::vector<ColorCase> cases;
  {
    PngLayout s;
    s.Width = 2, s.Height = 2;
    s.Rows = rows({Bytes({255, 0, 0, 255, 0, 255, 0, 128}), Bytes({0, 0, 255, 0, 10, 20, 30, 255})});
    cases.push_back({"rgba 8", s, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF0A141E}});
    s.Interlaced = true;
    // The same pixels stored interlaced must decode to the same result.
    cases.push_back({"rgba 8 interlaced", s, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFF0A141E}});
  }
  {
    PngLayout s;
    s.Width = 2, s.BitDepth = 16;
    s.Rows = rows({Bytes({0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xFF, 0x80, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0x00, 0x01})});
    // Each 16-bit sample keeps its high byte: red 0x1234 becomes 0x12, green 0xABCD becomes 0xAB,
    // blue 0xFFFF becomes 0xFF and alpha 0x8000 becomes 0x80.
    cases.push_back({"rgba 16", s, {0x8012ABFF, 0x000000FF}});
  }
  {
    PngLayout s;
    s.Width = 4, s.ColorType = PNG_COLOR_TYPE_PALETTE;
    s.Palette = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
    s.PaletteAlpha = {255, 0};  // entry 1 transparent, the rest opaque
    s.Rows = rows({Bytes({0, 1, 2, 1})});
    cases.push_back({"palette with a transparent entry", s, {0xFFC80000, 0x0000C800, 0xFF0000C8, 0x0000C800}});
  }
  {
    PngLayout s;
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    s.Rows = rows({Bytes({0x40, 0x80, 0xFF, 0xFF})});
    // Grey g with alpha a becomes a, g, g, g; for example, 0x40 at alpha 0x80 gives 0x80404040.
    cases.push_back({"grey with alpha", s, {0x80404040, 0xFFFFFFFF}});
  }
  {
    PngLayout s;
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_GRAY, s.HasColorKey = true;
    s.ColorKey.gray = 0;
    s.Rows = rows({Bytes({0x00, 0x80})});
    // Grey 0 matches the key and becomes fully transparent; every other grey is opaque.
    cases.push_back({"grey 8 with tRNS", s, {0x00000000, 0xFF808080}});
    s.BitDepth = 16;
    s.ColorKey.gray = 0x8000;
    s.Rows = rows({Bytes({0x80, 0x00, 0x20, 0x00})});
    // At 16 bits the whole sample is compared with the key: 0x8000 turns transparent yet keeps
    // grey 0x80.
    cases.push_back({"grey 16 with tRNS", s, {0x00808080, 0xFF202020}});
    s.BitDepth = 2, s.Width = 4;
    s.ColorKey.gray = 3;
    s.Rows = rows({Bytes({0b00011011})});
    // The 2-bit samples 0, 1, 2 and 3 scale by 0x55 to 0x00, 0x55, 0xAA and 0xFF. Key 3 makes only
    // the last one transparent.
    cases.push_back({"grey 2 with tRNS", s, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0x00FFFFFF}});
  }
  {
    PngLayout s;
    s.Width = 2, s.ColorType = PNG_COLOR_TYPE_RGB, s.HasColorKey = true;
    s.ColorKey.red = 1, s.ColorKey.green = 2, s.ColorKey.blue = 3;
    s.Rows = rows({Bytes({1, 2, 3, 4, 5, 6})});
    // The RGB pixel equal to the key 1, 2, 3 becomes transparent but keeps its colour bits.
    cases.push_back({"rgb with tRNS", s, {0x00010203, 0xFF040506}});
  }

  int index = 0;
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case uses its own file name, so no two cases share a cache entry.
    CTextureResource* picture = Load("pictures/case" + std::to_string(index++) + ".png", EncodePng(c.layout));
    ASSERT_TRUE(picture->Loaded) << Output;
    EXPECT_EQ(picture->Width, c.layout.Width);
    EXPECT_EQ(picture->Height, c.layout.Height);
    ASSERT_NE(picture->Texture, Fallback());
    EXPECT_EQ(picture->Texture->Size, Vector(c.layout.Width, c.layout.Height, 0));
    EXPECT_EQ(picture->Data, nullptr);
    EXPECT_EQ(picture->Size, 0);
    const CpuTexture* texture = TextureOf(picture);
    ASSERT_NE(texture, nullptr);
    for (int y = 0; y < c.layout.Height; ++y) {
      for (int x = 0; x < c.layout.Width; ++x) {
        EXPECT_EQ(texture->At(x, y), c.pixels[static_cast<size_t>(y) * c.layout.Width + x]) << "pixel " << x << "," << y;
      }
    }
  }
}

// RGB and grey PNGs without tRNS are not loaded. The record is the fallback, and the device gains
// no texture.
TEST_F(Textures, PngWithoutTransparencyIsRefusedSilentlyByTheManager) {
  PngLayout opaque;
  opaque.Width = 2;
  opaque.ColorType = PNG_COLOR_TYPE_RGB;
  opaque.Rows = {Bytes({1, 2, 3, 4, 5, 6})};
  PngLayout grey = opaque;
  grey.ColorType = PNG_COLOR_TYPE_GRAY;
  grey.Rows = {Bytes({1, 2})};
  for (const PngLayout& layout : {opaque, grey}) {
    CTextureResource* picture = Load(layout.ColorType == PNG_COLOR_TYPE_RGB ? "rgb.png" : "grey.png", EncodePng(layout));
    EXPECT_FALSE(picture->Loaded);
    EXPECT_EQ(picture->Texture, Fallback());
    // 32 is the fallback's width, not the picture's own 2.
    EXPECT_EQ(picture->Width, 32);
    // Only the cache speaks; the texture manager says nothing about a picture without alpha.
    EXPECT_EQ(Output.find("PNG"), std::string::npos) << Output;
    EXPECT_NE(Output.find("No such file"), std::string::npos) << Output;
  }
  EXPECT_EQ(Device->Live.size(), 1u);  // the fallback only
}

// Truncated, empty, non-picture and corrupted PNG, JPEG and BMP files each end on the fallback.
// None keeps cached data, each prints the cache's notice, and none leaves a device texture behind.
TEST_F(Textures, DamagedPicturesFallBackWithoutCrashing) {
  const std::string png = RgbaPng(16, 16, std::vector<uint32_t>(256, 0xFF336699));
  std::string badCrc = png;
  // Corrupts a byte past the 33 bytes of signature and header chunk, so the chunk that follows no
  // longer matches its CRC.
  badCrc[40] = static_cast<char>(badCrc[40] ^ 0x55);
  const std::string jpeg = EncodeJpeg(64, 64, 200, 30, 60, true);
  std::string badLength = jpeg;
  // The start-of-frame marker is searched for after the 2-byte start marker. Zeroing the two
  // length bytes that follow it declares a segment of length zero.
  size_t sof = badLength.find("\xFF\xC0", 2);
  ASSERT_NE(sof, std::string::npos);
  badLength[sof + 2] = 0;
  badLength[sof + 3] = 0;
  const std::string bmp = EncodeBmp(3, 2, {1, 2, 3, 4, 5, 6});

  struct Case {
    const char* path;
    std::string bytes;
  };
  // 33 PNG bytes are the signature plus the header chunk, and 8 are the signature alone. huge.bmp
  // stores 3 columns but declares 100000.
  const Case cases[] = {
      {"cut.png", png.substr(0, png.size() / 2)},
      {"header-only.png", png.substr(0, 33)},
      {"empty.png", std::string()},
      {"text.png", "this is not a picture at all, only some words\n"},
      {"signature-only.png", png.substr(0, 8)},
      {"bad-crc.png", badCrc},
      {"empty.jpg", std::string()},
      {"cut-in-header.jpg", jpeg.substr(0, 20)},
      {"cut-in-scan.jpg", jpeg.substr(0, jpeg.size() * 2 / 3)},
      {"bad-marker.jpg", badLength},
      {"cut.bmp", bmp.substr(0, 40)},
      {"huge.bmp", EncodeBmp(3, 2, {1, 2, 3, 4, 5, 6}, 100000)},
      {"text.jpg", "JFIF? no."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CTextureResource* picture = Load(c.path, c.bytes);
    EXPECT_FALSE(picture->Loaded);
    EXPECT_EQ(picture->Texture, Fallback());
    EXPECT_EQ(picture->Data, nullptr);
    EXPECT_NE(Output.find("No such file - " + std::string(c.path)), std::string::npos) << Output;
  }
  // Only the fallback is still on the device, so no failed load left a texture behind.
  EXPECT_EQ(Device->Live.size(), 1u);
}

// JPEG and 24-bit BMP pictures load with alpha 255 at their own size. JPEG colours are compared
// within 4 levels because compression is lossy.
TEST_F(Textures, JpegAndBmpLoadOpaqueAtTheirOwnSize) {
  CTextureResource* photo = Load("backgrounds/photo.jpg", EncodeJpeg(24, 10, 200, 30, 60));
  ASSERT_TRUE(photo->Loaded) << Output;
  EXPECT_EQ(photo->Width, 24);
  EXPECT_EQ(photo->Height, 10);
  const CpuTexture* texture = TextureOf(photo);
  ASSERT_NE(texture, nullptr);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 24; ++x) {
      uint32_t c = texture->At(x, y);
      ASSERT_EQ(c >> 24, 255u);
      ASSERT_NEAR(static_cast<int>((c >> 16) & 0xFF), 200, 4);
      ASSERT_NEAR(static_cast<int>((c >> 8) & 0xFF), 30, 4);
      ASSERT_NEAR(static_cast<int>(c & 0xFF), 60, 4);
    }
  }

  // Outside PNG the bytes, not the extension, choose the decoder.
  EXPECT_TRUE(Load("misnamed.bmp", EncodeJpeg(8, 8, 0, 0, 0))->Loaded) << Output;

  CTextureResource* bitmap = Load("bitmap.bmp", EncodeBmp(3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x010203}));
  ASSERT_TRUE(bitmap->Loaded) << Output;
  EXPECT_EQ(bitmap->Width, 3);
  EXPECT_EQ(bitmap->Height, 2);
  texture = TextureOf(bitmap);
  ASSERT_NE(texture, nullptr);
  // The BMP was stored bottom-up, so reading 0xFF102030 at (0, 0) shows the rows were turned back
  // to top-down and full alpha was added.
  EXPECT_EQ(texture->At(0, 0), 0xFF102030u);
  EXPECT_EQ(texture->At(2, 0), 0xFF708090u);
  EXPECT_EQ(texture->At(0, 1), 0xFFA0B0C0u);
  EXPECT_EQ(texture->At(2, 1), 0xFF010203u);
}

// DDS data and a PNG stored under a .jpg name are both refused, each with the texture manager's
// load message.
TEST_F(Textures, DdsAndUnknownContentAreRefusedWithTheLoadNotice) {
  for (const char* path : {"old.dds", "png-inside.jpg"}) {
    SCOPED_TRACE(path);
    std::string bytes = std::string(path) == "old.dds" ? std::string("DDS |") + std::string(120, '\0')
                                                        : RgbaPng(2, 2, {0, 0, 0, 0});
    CTextureResource* picture = Load(path, bytes);
    EXPECT_FALSE(picture->Loaded);
    EXPECT_EQ(picture->Texture, Fallback());
    EXPECT_NE(Output.find("Failed to load texture from memory!"), std::string::npos) << Output;
  }
}

// With MaxSize at 16, a PNG, JPEG or BMP with a side of 17 is refused and falls back, while a side
// of exactly 16 still loads.
TEST_F(Textures, PicturesLargerThanTheDeviceAllowsAreRefused) {
  Device->MaxSize = 16;
  struct Case {
    const char* path;
    std::string bytes;
    bool loads;
  };
  const Case cases[] = {
      {"fits.png", RgbaPng(16, 1, std::vector<uint32_t>(16, 0xFFFFFFFF)), true},
      {"wide.png", RgbaPng(17, 1, std::vector<uint32_t>(17, 0xFFFFFFFF)), false},
      {"tall.png", RgbaPng(1, 17, std::vector<uint32_t>(17, 0xFFFFFFFF)), false},
      {"fits.jpg", EncodeJpeg(16, 16, 1, 2, 3), true},
      {"wide.jpg", EncodeJpeg(17, 8, 1, 2, 3), false},
      {"wide.bmp", EncodeBmp(17, 1, std::vector<uint32_t>(17, 0)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CTextureResource* picture = Load(c.path, c.bytes);
    EXPECT_EQ(picture->Loaded, c.loads) << Output;
    EXPECT_EQ(picture->Texture == Fallback(), !c.loads);
  }
}

// Without a device, Init still makes a 32 by 32 fallback record with no texture, and a loaded
// picture keeps its size only. The 2 by 2 mask has 3 columns and reports no cell as opaque.
TEST_F(Textures, WithoutADeviceRecordsCarryTheSizeOnly) {
  App->Renderer.SetDevice(nullptr);
  App->TextureManager->Init();
  EXPECT_EQ(Fallback()->Size, Vector(32, 32, 0));
  EXPECT_EQ(Fallback()->Texture, nullptr);
  CTextureResource* picture = Load("a.png", RgbaPng(5, 3, std::vector<uint32_t>(15, 0xFF000000)));
  ASSERT_TRUE(picture->Loaded) << Output;
  EXPECT_EQ(picture->Texture->Size, Vector(5, 3, 0));
  EXPECT_EQ(picture->Texture->Texture, nullptr);
  AlphaMask mask = App->TextureManager->GetAlphaMask(picture->Texture, 0, 0, 2, 2);
  EXPECT_EQ(mask.Columns, 3);
  EXPECT_FALSE(mask.IsOpaque(0, 0));
}

// A load adds one device texture beside the fallback. Dropping the hold and releasing unused
// resources gives it back. Running Init again replaces the fallback without leaving the old one
// alive.
TEST_F(Textures, ReleasedPicturesGiveTheirDeviceTexturesBack) {
  CTextureResource* picture = Load("a.png", RgbaPng(2, 2, {1, 2, 3, 4}));
  ASSERT_TRUE(picture->Loaded);
  EXPECT_EQ(Device->Live.size(), 2u);
  Drop(picture);
  App->Resources.ReleaseUnused();
  EXPECT_EQ(Device->Live.size(), 1u);
  // Remaking the fallback frees the old one.
  App->TextureManager->Init();
  EXPECT_EQ(Device->Live.size(), 1u);
}

// With uploads on first draw a picture's header is read at its load (a bad one falls back then),
// and only its file's bytes stay until the renderer or a hit test asks for its texture.
TEST_F(Textures, UploadOnFirstDrawKeepsTheFileUntilTheTextureIsNeeded) {
  // SetUploadOnFirstDraw is reached through the concrete CTextureManager type.
  static_cast<CTextureManager*>(App->TextureManager.get())->SetUploadOnFirstDraw(true);
  // The alphas include 0, 0x80, 1 and 255. The mask loop later counts any alpha above 0 as opaque,
  // so alpha 1 counts too.
  const std::vector<uint32_t> texels = {0x00102030u, 0xFF405060u, 0x80708090u, 0xFFA0B0C0u, 0x00000000u, 0x01FFFFFFu};
  const std::string png = RgbaPng(3, 2, texels);
  const struct {
    const char* path;
    std::string bytes;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"wait.png", png, texels},
      {"wait.jpg", EncodeJpeg(4, 4, 200, 30, 60), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const size_t before = Device->Live.size();
    CTextureResource* picture = Load(c.path, c.bytes);
    ASSERT_TRUE(picture->Loaded) << Output;
    ASSERT_NE(picture->Texture, Fallback());
    EXPECT_TRUE(picture->Texture->IsPending());
    // PendingSize equals the whole file's byte count, showing the file is kept as it is until the
    // upload.
    EXPECT_EQ(picture->Texture->PendingSize, c.bytes.size());
    EXPECT_EQ(picture->Texture->Size, Vector(static_cast<float>(picture->Width), static_cast<float>(picture->Height), 0));
    EXPECT_EQ(Device->Live.size(), before) << "no device texture yet";

    // The first call decodes the kept bytes and makes the device texture. A second call answers
    // false because nothing is waiting any more.
    ASSERT_TRUE(App->TextureManager->MakePendingTexture(picture->Texture));
    EXPECT_FALSE(picture->Texture->IsPending());
    EXPECT_EQ(picture->Texture->PendingFile, nullptr);
    EXPECT_FALSE(App->TextureManager->MakePendingTexture(picture->Texture)) << "made once";
    const CpuTexture* texture = TextureOf(picture);
    ASSERT_NE(texture, nullptr);
    for (size_t i = 0; i < c.pixels.size(); ++i)
      EXPECT_EQ(texture->At(static_cast<int>(i % 3), static_cast<int>(i / 3)), c.pixels[i]) << i;
    Drop(picture);
    App->Resources.ReleaseUnused();
    // The count returns to its value before the load, so the texture made by the upload was given
    // back.
    EXPECT_EQ(Device->Live.size(), before);
  }

  // The alpha mask makes the texture it reads; a released waiting picture leaves nothing behind.
  CTextureResource* masked = Load("mask.png", png);
  // Asking for the mask forces the waiting upload, so the record is no longer pending afterwards.
  AlphaMask mask = App->TextureManager->GetAlphaMask(masked->Texture, 0, 0, 3, 2);
  EXPECT_FALSE(masked->Texture->IsPending());
  for (size_t i = 0; i < texels.size(); ++i)
    EXPECT_EQ(mask.IsOpaque(static_cast<int>(i % 3), static_cast<int>(i / 3)), (texels[i] >> 24) != 0) << i;
  Drop(masked);
  // This picture was released while still pending, so it never made a device texture; only the
  // fallback remains.
  CTextureResource* unused = Load("unused.png", png);
  Drop(unused);
  App->Resources.ReleaseUnused();
  EXPECT_EQ(Device->Live.size(), 1u) << "the fallback alone";

  // Only the header is read at the load: damage there is found at once, damage in the pixel data
  // at the first draw, which then shows the fallback's stripes.
  CTextureResource* badHeader = Load("bad-header.png", png.substr(0, 20));
  EXPECT_EQ(badHeader->Texture, Fallback()) << "found at its load";
  CTextureResource* damaged = Load("damaged.png", png.substr(0, png.size() - 20));
  ASSERT_TRUE(damaged->Loaded);
  ASSERT_TRUE(damaged->Texture->IsPending());
  EXPECT_TRUE(App->TextureManager->MakePendingTexture(damaged->Texture));
  const CpuTexture* shown = TextureOf(damaged);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->At(16, 0), 0xFFFF0000u) << "the fallback's red stripe";
  EXPECT_EQ(shown->At(0, 0), 0xFFFFFF00u) << "the fallback's yellow";
  Drop(damaged);
}

// Each sampled point sits beside a colour boundary. For example, (11, 20) is blue next to red at
// (12, 20), and (20, 5) is red next to yellow at (21, 5). A moved or missing stripe therefore
// changes at least one answer.
TEST_F(Textures, FallbackShowsTheRedStripeOverYellowAndBlue) {
  TextureRecord* fallback = Fallback();
  EXPECT_EQ(fallback->Size, Vector(32, 32, 0));
  const auto* texture = static_cast<const CpuTexture*>(fallback->Texture);
  ASSERT_NE(texture, nullptr);
  ASSERT_EQ(texture->Width, 32);
  const uint32_t red = 0xFFFF0000, yellow = 0xFFFFFF00, blue = 0xFF0000FF;
  struct Point {
    int x, y;
    uint32_t color;
  };
  for (const Point& p : {Point{16, 0, red}, Point{0, 0, yellow}, Point{0, 31, blue}, Point{11, 20, blue},
                         Point{12, 20, red}, Point{20, 5, red}, Point{21, 5, yellow}, Point{31, 15, yellow},
                         Point{31, 16, blue}, Point{20, 31, red}}) {
    EXPECT_EQ(texture->At(p.x, p.y), p.color) << p.x << "," << p.y;
  }
}

// The mask has an extra column and row beyond the texture, and they stay clear. Only opaque texels
// inside the texture count.
TEST_F(Textures, AlphaMaskLeavesTheLastColumnAndRowAndEverythingOffTheTextureClear) {
  std::vector<uint32_t> pixels(16, 0xFF000000);
  pixels[1 * 4 + 2] = 0x00FFFFFF;  // (2, 1) transparent
  CTextureResource* picture = Load("mask.png", RgbaPng(4, 4, pixels));
  ASSERT_TRUE(picture->Loaded);

  AlphaMask whole = App->TextureManager->GetAlphaMask(picture->Texture, 0, 0, 4, 4);
  // A 4 by 4 request gives 5 by 5 cells.
  ASSERT_EQ(whole.Columns, 5);
  ASSERT_EQ(whole.Rows, 5);
  for (int x = 0; x < 5; ++x) {
    for (int y = 0; y < 5; ++y) {
      EXPECT_EQ(whole.IsOpaque(x, y), x < 4 && y < 4 && !(x == 2 && y == 1)) << x << "," << y;
    }
  }

  // From (-1, -1) with a 6 by 2 area the mask is 8 by 4. Cell (x, y) reads texel (x - 1, y - 1),
  // and only texels in columns 0 to 3 and rows 0 to 1 may be opaque.
  AlphaMask shifted = App->TextureManager->GetAlphaMask(picture->Texture, -1, -1, 6, 2);
  ASSERT_EQ(shifted.Columns, 8);
  ASSERT_EQ(shifted.Rows, 4);
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 4; ++y) {
      const int tx = x - 1, ty = y - 1;
      const bool opaque = tx >= 0 && tx < 4 && ty >= 0 && ty < 2 && !(tx == 2 && ty == 1);
      EXPECT_EQ(shifted.IsOpaque(x, y), opaque) << x << "," << y;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Atlases.

std::string AtlasImageXml(const std::string& id, const std::string& attributes) {
  // Builds one image element line. The attributes are pasted as given, so a test can omit or
  // misstate any of them.
  return "  <image id=\"" + id + "\" " + attributes + "/>\n";
}

TEST_F(Textures, AtlasFilesFillTheTableInListingOrder) {
  Write("atlases/a.xml",
        "<atlas width=\"512\" height=\"256\">\n" +
            AtlasImageXml("images/one.png",
                          "atlas=\"a_0.png\" x=\"7\" y=\"8\" width=\"10\" height=\"20\" bheight=\"30\" ox=\"1\" "
                          "oy=\"2\" cw=\"3\" ch=\"4\" u1=\"0.0009765625\" v1=\"0.001953125\" u2=\"0.0185546875\" "
                          "v2=\"0.076171875\"") +
            AtlasImageXml("images/shared.png", "atlas=\"a_0.png\" width=\"1\" u1=\"0.5\" u2=\"0.5\"") +
            AtlasImageXml("images/twice.png", "atlas=\"a_0.png\" width=\"1\"") +
            AtlasImageXml("images/twice.png", "atlas=\"a_1.png\" width=\"2\"") + "</atlas>\n");
  Write("atlases/b.xml", "<?xml version=\"1.0\"?>\n<!-- b -->\n<pages width=\"64\" height=\"64\">\n" +
                             AtlasImageXml("images/shared.png", "atlas=\"b_0.png\" width=\"3\"") + "</pages>\n");
  Write("atlases/UI.XML", "<atlas width=\"64\" height=\"64\">" + AtlasImageXml("images/upper.png", "") + "</atlas>");
  Write("atlases/c.xml.bak", "<atlas width=\"64\" height=\"64\">" + AtlasImageXml("images/backup.png", "") + "</atlas>");
  Write("atlases/nosize.xml", "<atlas width=\"64\">" + AtlasImageXml("images/nosize.png", "") + "</atlas>");
  Write("atlases/outside.xml", "<atlas width=\"64\" height=\"64\">" + AtlasImageXml("images/inside.png", "u2=\"0.5\"") +
                                   AtlasImageXml("images/outside.png", "u1=\"0.9\" u2=\"1.2\"") + "</atlas>");
  Write("atlases/broken.xml", "<atlas width=\"64\" height=\"64\"><image id=\"images/broken.png\"");

  testing::internal::CaptureStderr();
  LoadAtlases("atlases");
  const std::string output = testing::internal::GetCapturedStderr();

  std::set<std::string> ids;
  for (const auto& entry : App->Atlases) ids.insert(entry.first);
  EXPECT_EQ(ids, (std::set<std::string>{"images/one.png", "images/shared.png", "images/twice.png"}));
  EXPECT_NE(output.find("atlases/nosize.xml"), std::string::npos) << output;
  EXPECT_NE(output.find("atlases/outside.xml"), std::string::npos) << output;
  EXPECT_NE(output.find("No such file - atlases/broken.xml"), std::string::npos) << output;

  // TexturePath joins the atlas folder to the atlas attribute, and AtlasName is the file name
  // without .xml.
  const AtlasImage* one = App->Atlases["images/one.png"];
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->TexturePath, "atlases/a_0.png");
  EXPECT_EQ(one->AtlasName, "a");
  // Texel centres widened by half a texel: exactly the packed pixels 0..10 x 0..20.
  EXPECT_EQ(one->UV.Left, 0.0f);
  EXPECT_EQ(one->UV.Top, 0.0f);
  EXPECT_FLOAT_EQ(one->UV.Right * 512, 10.0f);
  EXPECT_FLOAT_EQ(one->UV.Bottom * 256, 20.0f);
  EXPECT_EQ(one->Size, Vector(10, 20, 0));
  // The height comes from bheight 30. No attribute here supplies the width, so it stays 0.
  EXPECT_EQ(one->FullSize, Vector(0, 30, 0));
  EXPECT_EQ(one->CellSize, Vector(3, 4, 0));
  EXPECT_EQ(one->Offset, Vector(1, 2, 0));

  EXPECT_EQ(App->Atlases["images/shared.png"]->TexturePath, "atlases/b_0.png");
  EXPECT_EQ(App->Atlases["images/shared.png"]->AtlasName, "b");
  EXPECT_EQ(App->Atlases["images/twice.png"]->TexturePath, "atlases/a_1.png");
  // The atlas files are handed back to the cache.
  ASSERT_TRUE(App->Resources.Contains("atlases/a.xml"));
  CXMLResource* atlasFile = App->Resources.GetXML("atlases/a.xml");
  // A count of 1 means only this GetXML holds the file, so LoadAtlases gave back its own hold.
  EXPECT_EQ(atlasFile->RefCount, 1);
  atlasFile->Release();

  ReleaseAtlases(App->Atlases);
  EXPECT_TRUE(App->Atlases.empty());
  // A folder that does not exist leaves the table empty.
  LoadAtlases("no-such-folder");
  EXPECT_TRUE(App->Atlases.empty());
}

// ---------------------------------------------------------------------------------------------
// The packer and the loader together.

std::string AtlasTool() { return (fs::canonical("/proc/self/exe").parent_path() / ".." / "tools" / "zep-atlas").string(); }

// Runs the packer, found beside the test binary under tools, through the shell with its output
// discarded. Answers its exit code, or -1 if it did not exit normally. The tool path is quoted so
// it stays one word.
int RunAtlasTool(const std::string& arguments) {
  const std::string command = "'" + AtlasTool() + "' " + arguments + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Single quotes keep a temporary path as one shell word.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A picture whose colours follow the position (so that a shifted copy shows), with transparent,
// half-transparent and opaque pixels among them.
std::vector<uint32_t> Pattern(int width, int height, uint32_t seed) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha cycles through 0, 0x80 and 0xFF as x + 2y grows; for example, (1, 0) has 0x80 and
      // (0, 1) has 0xFF.
      const uint32_t alpha = (x + 2 * y) % 3 == 0 ? 0 : ((x + 2 * y) % 3 == 1 ? 0x80 : 0xFF);
      // Red follows x, green follows y, and blue follows x + y plus 40 per seed. Pictures
      // therefore differ, and a copy shifted by a pixel mismatches.
      const uint32_t rgb = ((x * 7) & 0xFF) << 16 | ((y * 13) & 0xFF) << 8 | ((x + y + seed * 40) & 0xFF);
      pixels[static_cast<size_t>(y) * width + x] = alpha << 24 | rgb;
    }
  }
  return pixels;
}

// Packs five PNGs, then loads the atlas that was written. Each frame's pixels must be copied
// exactly, inside a one-pixel transparent ring. The .txt, .jpg and upper-case .PNG files are left
// out, as the size check below shows.
TEST_F(Textures, PackedAtlasRoundTripsThroughTheLoader) {
  ASSERT_TRUE(fs::exists(AtlasTool())) << AtlasTool();
  struct Picture {
    std::string id;
    int width, height;
  };
  const std::vector<Picture> pictures = {
      {"images/title/logo.png", 30, 20},
      {"images/title/sub/button.png", 7, 9},
      {"images/tile.png", 1, 1},
      {"images/large_a.png", 1100, 1100},
      {"images/large_b.png", 1000, 1000},
  };
  std::map<std::string, std::vector<uint32_t>> originals;
  uint32_t seed = 7;
  for (const Picture& p : pictures) {
    originals[p.id] = Pattern(p.width, p.height, seed++);
    Write(p.id, RgbaPng(p.width, p.height, originals[p.id]));
  }
  Write("images/notes.txt", "not a picture");
  Write("images/photo.jpg", EncodeJpeg(4, 4, 1, 2, 3));
  Write("images/LOUD.PNG", RgbaPng(2, 2, {0, 0, 0, 0}));

  // The arguments are the picture folder, the atlas name ui and the output folder; exit code 0
  // means success.
  ASSERT_EQ(RunAtlasTool(Quoted(Resources / "images") + " ui " + Quoted(Resources / "atlases")), 0);
  EXPECT_TRUE(fs::exists(Resources / "atlases/ui_0.png"));
  EXPECT_TRUE(fs::exists(Resources / "atlases/ui_1.png"));
  // Pictures of 1100 and 1000 pixels square cannot share one 2048 page either side by side or
  // stacked, so exactly two pages are made.
  EXPECT_FALSE(fs::exists(Resources / "atlases/ui_2.png"));

  LoadAtlases("atlases");
  ASSERT_EQ(App->Atlases.size(), pictures.size());
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.id);
    const AtlasImage* frame = App->Atlases[p.id];
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->AtlasName, "ui");
    EXPECT_EQ(frame->Size, Vector(p.width, p.height, 0));
    EXPECT_EQ(frame->FullSize, Vector(p.width, p.height, 0));
    EXPECT_EQ(frame->Offset, Vector(0, 0, 0));
    CTextureResource* page = App->Resources.GetTexture(frame->TexturePath);
    ASSERT_TRUE(page->Loaded) << frame->TexturePath;
    ASSERT_LE(page->Width, 2048);
    ASSERT_LE(page->Height, 2048);
    const CpuTexture* texture = TextureOf(page);
    ASSERT_NE(texture, nullptr);

    // The widened rectangle lands on whole pixels and spans the picture exactly.
    const float left = frame->UV.Left * page->Width, top = frame->UV.Top * page->Height;
    const float right = frame->UV.Right * page->Width, bottom = frame->UV.Bottom * page->Height;
    // lround gives the pixel where the frame starts. The NEAR checks confirm that the UVs fall on
    // whole pixels and span exactly the width and height.
    const int x0 = static_cast<int>(std::lround(left)), y0 = static_cast<int>(std::lround(top));
    EXPECT_NEAR(left, x0, 1e-3);
    EXPECT_NEAR(top, y0, 1e-3);
    EXPECT_NEAR(right - left, p.width, 1e-3);
    EXPECT_NEAR(bottom - top, p.height, 1e-3);
    // Starting at 1 and ending one pixel short of the page edge leaves room for the ring checked
    // below.
    ASSERT_GE(x0, 1);
    ASSERT_GE(y0, 1);
    ASSERT_LE(x0 + p.width, page->Width - 1);
    ASSERT_LE(y0 + p.height, page->Height - 1);

    const std::vector<uint32_t>& original = originals[p.id];
    int mismatches = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (texture->At(x0 + x, y0 + y) != original[static_cast<size_t>(y) * p.width + x]) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
    // A ring of transparent pixels around the picture.
    int opaqueRing = 0;
    for (int x = x0 - 1; x <= x0 + p.width; ++x) {
      opaqueRing += texture->At(x, y0 - 1) != 0;
      opaqueRing += texture->At(x, y0 + p.height) != 0;
    }
    for (int y = y0 - 1; y <= y0 + p.height; ++y) {
      opaqueRing += texture->At(x0 - 1, y) != 0;
      opaqueRing += texture->At(x0 + p.width, y) != 0;
    }
    EXPECT_EQ(opaqueRing, 0);
    // Gives back the hold that GetTexture took on the page.
    page->Release();
  }

  // A second run with fewer pictures fits one smaller page and leaves no stale page behind.
  fs::remove(Resources / "images/large_a.png");
  fs::remove(Resources / "images/large_b.png");
  ASSERT_EQ(RunAtlasTool("--root " + Quoted(Resources.Path) + " " + Quoted(Resources / "images") + " ui " +
                         Quoted(Resources / "atlases")),
            0);
  EXPECT_FALSE(fs::exists(Resources / "atlases/ui_1.png"));
  ReleaseAtlases(App->Atlases);
  App->Resources.ReleaseUnused();
  // The cache is emptied so that the atlas XML and page are read again from the rewritten files.
  App->Resources.Clear();
  LoadAtlases("atlases");
  EXPECT_EQ(App->Atlases.size(), 3u);
  ASSERT_NE(App->Atlases["images/title/logo.png"], nullptr);
  CTextureResource* page = App->Resources.GetTexture(App->Atlases["images/title/logo.png"]->TexturePath);
  // A page under 2048 shows that the packer sized it to the three pictures that remain.
  EXPECT_LT(page->Width, 2048);
  page->Release();
}

// Bad usage exits with 2: no arguments, or a name containing a slash. Bad content exits with 1 and
// writes no ui.xml.
TEST_F(Textures, AtlasToolRefusesBadRequests) {
  ASSERT_TRUE(fs::exists(AtlasTool())) << AtlasTool();
  EXPECT_EQ(RunAtlasTool(""), 2);
  EXPECT_EQ(RunAtlasTool(Quoted(Resources / "images") + " a/b " + Quoted(Resources / "atlases")), 2);
  // An empty folder, a picture wider than a page, a picture outside the root.
  fs::create_directories(Resources / "empty");
  EXPECT_EQ(RunAtlasTool(Quoted(Resources / "empty") + " ui " + Quoted(Resources / "atlases")), 1);
  // 2047 pixels plus a transparent pixel on each side make 2049, which does not fit a 2048 page.
  Write("wide/banner.png", RgbaPng(2047, 1, std::vector<uint32_t>(2047, 0xFFFFFFFF)));
  EXPECT_EQ(RunAtlasTool(Quoted(Resources / "wide") + " ui " + Quoted(Resources / "atlases")), 1);
  Write("pics/a.png", RgbaPng(1, 1, {0xFFFFFFFF}));
  EXPECT_EQ(RunAtlasTool("--root " + Quoted(Resources / "other") + " " + Quoted(Resources / "pics") + " ui " +
                         Quoted(Resources / "atlases")),
            1);
  EXPECT_FALSE(fs::exists(Resources / "atlases/ui.xml"));
}

}  // namespace
