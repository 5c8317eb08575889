// The picture generator command run for real: the files it writes are what the engine loads, so
// the checks read them back with libpng and libjpeg.
#include <gtest/gtest.h>

#include <png.h>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/PngPicture.h"
#include "ToolRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using RunResult = zeptest::ToolRun;

// Runs zep-picgen with the arguments; its standard error goes to a file of the temp folder.
RunResult RunTool(const zeptest::TempFolder& temp, const std::vector<std::string>& args) {
  return zeptest::RunBuiltTool("zep-picgen", temp, args);
}

using PngFile = zeptest::PngPicture;
using zeptest::ReadPng;

// The error manager must stay the first member: libjpeg keeps only a pointer to it in info->err,
// and OnJpegError casts that pointer back to the whole trap to reach Jump.
struct JpegTrap {
  jpeg_error_mgr Manager;
  jmp_buf Jump;
};

// Replaces libjpeg's default error_exit, which ends the process. Jumping back to the setjmp in
// DecodeJpeg turns any decoding error into a false result instead.
void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegTrap*>(info->err)->Jump, 1); }

// Decodes the whole JPEG; false when libjpeg refuses any part of it.
bool DecodeJpeg(const std::string& path, int& width, int& height, int& components) {
  std::string bytes = zeptest::ReadText(path);
  // A file this short cannot be a JPEG, so it is refused before libjpeg is touched and nothing has
  // to be destroyed.
  if (bytes.size() < 4) return false;
  jpeg_decompress_struct info;
  JpegTrap trap;
  // The error manager has to be in place before jpeg_create_decompress, because libjpeg reports
  // every error through it from then on.
  info.err = jpeg_std_error(&trap.Manager);
  trap.Manager.error_exit = OnJpegError;
  std::vector<JSAMPLE> row;
  // volatile, because a local changed between setjmp and a longjmp has an indeterminate value
  // after the jump unless it is volatile.
  volatile bool ok = false;
  // setjmp returns 0 on the first pass. A libjpeg error jumps back here with 1, which skips the
  // rest of the block and leaves ok false.
  if (setjmp(trap.Jump) == 0) {
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    components = info.output_components;
    // One scanline buffer of width × components samples is reused for every row. The 1366-pixel
    // background with 3 components needs 4098 samples.
    row.resize(static_cast<size_t>(info.output_width) * info.output_components);
    // Every scanline is decoded and thrown away, so damaged data anywhere in the picture reaches
    // error_exit, not only damage in the header.
    while (info.output_scanline < info.output_height) {
      JSAMPROW rows[1] = {row.data()};
      jpeg_read_scanlines(&info, rows, 1);
    }
    jpeg_finish_decompress(&info);
    ok = true;
  }
  // Runs after a success and after a jump alike, so the decompressor is released on both paths.
  jpeg_destroy_decompress(&info);
  return ok;
}

class PicgenCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT inside SetUp stops the test before its body runs, so a missing tool gives one clear
    // message instead of a failed run in every case.
    ASSERT_TRUE(fs::exists(zeptest::BuiltToolPath("zep-picgen"))) << "build the zep-picgen target first: " << zeptest::BuiltToolPath("zep-picgen");
    // With an empty path, Temp / name would be a bare relative name, and the outputs would land in
    // the working directory.
    ASSERT_FALSE(Temp.Path.empty());
  }
  zeptest::TempFolder Temp;
};

TEST_F(PicgenCommand, SamplesAreRgbaPngsOfTheirSizeWithTransparentCorners) {
  struct Case {
    const char* Name;
    uint32_t Width, Height;
    uint32_t SolidX, SolidY;  // a pixel well inside the drawn shape
  };
  const Case cases[] = {
      {"button", 220, 72, 30, 33}, {"checkbox", 44, 44, 8, 30}, {"tile", 81, 103, 12, 50},
      {"panel", 360, 260, 180, 150}, {"star", 64, 64, 32, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string out = Temp / (std::string(c.Name) + ".png");
    RunResult run = RunTool(Temp, {"sample", c.Name, out});
    ASSERT_EQ(run.ExitCode, 0) << run.Errors;
    PngFile png = ReadPng(out);
    ASSERT_TRUE(png.Read);
    EXPECT_EQ(png.Width, c.Width);
    EXPECT_EQ(png.Height, c.Height);
    // In the PNG header, depth 8 and colour type 6 mean 8-bit RGBA, which is what the engine
    // loads.
    EXPECT_EQ(png.BitDepth, 8);
    EXPECT_EQ(png.ColorType, 6);
    // All four corner pixels must be fully clear, while the one pixel inside the shape must be
    // fully opaque.
    EXPECT_EQ(png.Alpha(0, 0), 0);
    EXPECT_EQ(png.Alpha(c.Width - 1, 0), 0);
    EXPECT_EQ(png.Alpha(0, c.Height - 1), 0);
    EXPECT_EQ(png.Alpha(c.Width - 1, c.Height - 1), 0);
    EXPECT_EQ(png.Alpha(c.SolidX, c.SolidY), 255);
  }
}

// Soft edges must be stored with straight colour: a white glow stays white as it fades out.
TEST_F(PicgenCommand, SemiTransparentPixelsKeepTheirStraightColour) {
  std::string out = Temp / "particle.png";
  ASSERT_EQ(RunTool(Temp, {"sample", "particle", out}).ExitCode, 0);
  PngFile png = ReadPng(out);
  ASSERT_TRUE(png.Read);
  EXPECT_EQ(png.Alpha(0, 0), 0);
  EXPECT_EQ(png.Alpha(31, 31), 0);
  // Only pixels with alpha from 32 to 254 are counted and checked. Fully opaque pixels and nearly
  // clear ones are skipped.
  int soft = 0;
  for (uint32_t y = 0; y < png.Height; ++y) {
    for (uint32_t x = 0; x < png.Width; ++x) {
      const uint8_t* p = png.At(x, y);
      if (p[3] < 32 || p[3] == 255) continue;
      ++soft;
      // Premultiplied storage would scale the colour by alpha, so a half-clear white would read
      // about 128. Straight colour keeps every channel at 245 or more.
      ASSERT_GE(p[0], 245) << x << "," << y << " alpha " << int(p[3]);
      ASSERT_GE(p[1], 245);
      ASSERT_GE(p[2], 245);
    }
  }
  // Requiring more than 100 soft pixels keeps the test from passing on a picture that has no soft
  // edge at all.
  EXPECT_GT(soft, 100);
}

// Text is drawn from glyph outlines; a long line must keep its glyphs far from the start too.
TEST_F(PicgenCommand, LongLineOfTextIsDrawnToItsEnd) {
  std::string out = Temp / "text.png";
  ASSERT_EQ(RunTool(Temp, {"sample", "text", out}).ExitCode, 0);
  PngFile png = ReadPng(out);
  ASSERT_TRUE(png.Read);
  ASSERT_EQ(png.Width, 480u);
  uint32_t rightmost = 0;
  // Only rows 60 to 89 are scanned, the band the test takes the second line to fill.
  for (uint32_t y = 60; y < 90; ++y) {
    for (uint32_t x = 0; x < png.Width; ++x) {
      if (png.Alpha(x, y) > 0) rightmost = std::max(rightmost, x);
    }
  }
  // The second line is about 440 pixels long.
  EXPECT_GT(rightmost, 400u);
}

// The engine refuses PNGs without alpha, so even a fully opaque picture keeps its alpha channel.
TEST_F(PicgenCommand, OpaquePictureSavedAsPngKeepsItsAlphaChannel) {
  std::string out = Temp / "background.png";
  ASSERT_EQ(RunTool(Temp, {"sample", "background", out}).ExitCode, 0);
  PngFile png = ReadPng(out);
  ASSERT_TRUE(png.Read);
  EXPECT_EQ(png.ColorType, 6);
  EXPECT_EQ(png.Width, 1366u);
  EXPECT_EQ(png.Height, 768u);
  EXPECT_EQ(png.Alpha(0, 0), 255);
  // (683, 384) is the centre of the 1366 × 768 picture.
  EXPECT_EQ(png.Alpha(683, 384), 255);
}

TEST_F(PicgenCommand, EverySampleIsWrittenWithTheSameBytesEachRun) {
  std::string first = Temp / "first", second = Temp / "second";
  // The samples are written twice, in two separate runs. Each file of the first folder is then
  // compared byte for byte with the file of the same name in the second.
  RunResult run = RunTool(Temp, {"samples", first});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  ASSERT_EQ(RunTool(Temp, {"samples", second}).ExitCode, 0);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(first)) {
    std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++files;
    std::string bytes = zeptest::ReadText(entry.path().string());
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, zeptest::ReadText(second + "/" + name));
    if (entry.path().extension() == ".png") {
      PngFile png = ReadPng(entry.path().string());
      EXPECT_TRUE(png.Read);
      EXPECT_EQ(png.ColorType, 6);
    } else {
      EXPECT_EQ(entry.path().extension(), ".jpg");
    }
  }
  EXPECT_GE(files, 2);
  int width = 0, height = 0, components = 0;
  // Three components means the JPEG holds colour without alpha.
  ASSERT_TRUE(DecodeJpeg(first + "/background.jpg", width, height, components));
  EXPECT_EQ(width, 1366);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(components, 3);
}

TEST_F(PicgenCommand, SheetPutsPicturesSideBySideAtFullSize) {
  std::string box = Temp / "checkbox.png", tile = Temp / "tile.png", star = Temp / "star.png";
  ASSERT_EQ(RunTool(Temp, {"sample", "checkbox", box}).ExitCode, 0);
  ASSERT_EQ(RunTool(Temp, {"sample", "tile", tile}).ExitCode, 0);
  ASSERT_EQ(RunTool(Temp, {"sample", "star", star}).ExitCode, 0);
  std::string sheetPath = Temp / "sheets/kit.png";
  RunResult run = RunTool(Temp, {"sheet", sheetPath, "2", box, tile, star});
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
  PngFile sheet = ReadPng(sheetPath);
  ASSERT_TRUE(sheet.Read);
  // Two columns (44 or 64 wide, then 81) and two rows (103, then 64) with 8-pixel gaps around.
  EXPECT_EQ(sheet.Width, 8u + 64 + 8 + 81 + 8);
  EXPECT_EQ(sheet.Height, 8u + 103 + 8 + 64 + 8);
  // (4, 4) lies in the top-left gap, which must be opaque with a red channel of 0x80.
  const uint8_t* gap = sheet.At(4, 4);
  EXPECT_EQ(gap[0], 0x80);
  EXPECT_EQ(gap[3], 255);
  // The tile's opaque face shows unchanged at its cell (column 2 starts at x 80).
  PngFile tileFile = ReadPng(tile);
  ASSERT_TRUE(tileFile.Read);
  const uint8_t* inTile = tileFile.At(40, 50);
  ASSERT_EQ(inTile[3], 255);
  // The tile's column starts at 8 + 64 + 8 = 80, so the tile's pixel (40, 50) lands at (120, 58)
  // on the sheet.
  const uint8_t* onSheet = sheet.At(80 + 40, 8 + 50);
  EXPECT_EQ(std::vector<uint8_t>(onSheet, onSheet + 4), std::vector<uint8_t>(inTile, inTile + 4));
}

TEST_F(PicgenCommand, RefusesBadArgumentsWithoutWritingFiles) {
  struct Case {
    std::vector<std::string> Args;
    int ExitCode;
    const char* Written;  // a file that must not appear, or null
  };
  // Exit code 2 marks a usage error, which prints the usage line. Exit code 1 marks a command that
  // failed, which prints "ERROR: ".
  const Case cases[] = {
      {{}, 2, nullptr},
      {{"draw", "button"}, 2, nullptr},
      {{"sample", "button"}, 2, nullptr},
      {{"sample", "no-such-sample", Temp / "a.png"}, 1, "a.png"},
      {{"sample", "button", Temp / "b.PNG"}, 1, "b.PNG"},
      {{"sample", "button", Temp / "c.bmp"}, 1, "c.bmp"},
      {{"sheet", Temp / "d.png", "0", Temp / "x.png"}, 2, "d.png"},
      {{"sheet", Temp / "e.png", "2", Temp / "missing.png"}, 1, "e.png"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& arg : c.Args) joined += arg + " ";
    SCOPED_TRACE(joined);
    RunResult run = RunTool(Temp, c.Args);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    const char* expected = c.ExitCode == 2 ? "usage: zep-picgen" : "ERROR: ";
    EXPECT_NE(run.Errors.find(expected), std::string::npos) << run.Errors;
    // Even when an output path was given, a refused run must leave that file absent.
    if (c.Written != nullptr) {
      EXPECT_FALSE(fs::exists(Temp / c.Written));
    }
  }
}

}  // namespace
