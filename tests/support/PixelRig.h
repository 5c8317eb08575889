#pragma once
// Widgets drawn for real on the OpenGL device of an offscreen window of the design canvas's size
// (1024 x 768), or of the size the game opens (1366 x 768), and read back. Design (0, 0) is the
// middle of the window, one pixel per design unit.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/Font.h"
#include "support/TestApplication.h"
#include "platform/Window.h"
#include "support/UiTestApp.h"
#include "support/Skips.h"

namespace zeptest {

constexpr int kCanvasWidth = 1024;
constexpr int kCanvasHeight = 768;
// The window the game opens on a common desktop: the canvas's height, wider than the canvas.
constexpr int kGameWindowWidth = 1366;

// A design rectangle in whole pixels.
struct PixelBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  int Right() const { return Left + Width; }    // first column after it
  int Bottom() const { return Top + Height; }  // first row below it
};

// "left,top widthxheight", or "none" for an empty box.
inline std::string Describe(const PixelBox& box) {
  if (box.Width == 0) return "none";
  return std::to_string(box.Left) + "," + std::to_string(box.Top) + " " + std::to_string(box.Width) + "x" +
         std::to_string(box.Height);
}

// The smallest box holding every pixel of `box` for which `in(x, y)` holds; empty when none does.
template <typename Predicate>
PixelBox BoundsWhere(const PixelBox& box, Predicate&& in) {
  int left = box.Right(), top = box.Bottom(), right = box.Left - 1, bottom = box.Top - 1;
  for (int y = box.Top; y < box.Bottom(); ++y)
    for (int x = box.Left; x < box.Right(); ++x)
      if (in(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < left) return PixelBox();
  return PixelBox{left, top, right - left + 1, bottom - top + 1};
}

// One frame read back from the canvas-sized window, addressed in design units.
struct CanvasFrame {
  std::vector<uint32_t> Pixels;  // rows top-down, 0xRRGGBB

  // The pixel whose centre is design point (x + 0.5, y + 0.5).
  uint32_t At(int x, int y) const {
    return Pixels[static_cast<size_t>(y + kCanvasHeight / 2) * kCanvasWidth + x + kCanvasWidth / 2];
  }

  // The smallest design rectangle holding every pixel of that colour (empty when there is none),
  // searched in the design rectangle from (x0, y0) of w x h, by default the whole window.
  PixelBox BoundsOf(uint32_t color, int x0 = -kCanvasWidth / 2, int y0 = -kCanvasHeight / 2, int w = kCanvasWidth,
                    int h = kCanvasHeight) const {
    return BoundsWhere(PixelBox{x0, y0, w, h}, [&](int x, int y) { return At(x, y) == color; });
  }

  int Count(uint32_t color) const { return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), color)); }
};

// Writes rows of width x height pixels (top-down, 0xRRGGBB) as an RGB PNG into the folder named by
// the environment variable ZEP_SHOTS, to look at a screen a test drew; nothing when the variable
// is unset. True when written.
inline bool SavePixelsShot(const std::vector<uint32_t>& pixels, int width, int height, const std::string& name) {
  const char* folder = std::getenv("ZEP_SHOTS");
  if (folder == nullptr || width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
    return false;
  FILE* file = std::fopen((std::string(folder) + "/" + name + ".png").c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  bool written = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
        row[x * 3] = static_cast<png_byte>(pixel >> 16);
        row[x * 3 + 1] = static_cast<png_byte>(pixel >> 8);
        row[x * 3 + 2] = static_cast<png_byte>(pixel);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    written = true;
  }
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return written;
}

// The same for a frame of the canvas-sized window.
inline bool SaveFrameShot(const CanvasFrame& frame, const std::string& name) {
  return SavePixelsShot(frame.Pixels, kCanvasWidth, kCanvasHeight, name);
}

// Pixels that differ between two frames inside the design rectangle [left, right) x [top, bottom).
inline int CountDifferences(const CanvasFrame& a, const CanvasFrame& b, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) count += a.At(x, y) != b.At(x, y) ? 1 : 0;
  return count;
}

// Draws one frame with `draw` between its start and its flush, and reads the back buffer.
template <typename DrawFunction>
CanvasFrame DrawCanvasFrame(ZEP::CRender& render, DrawFunction&& draw) {
  render.BeginFrame();
  draw();
  render.Flush(true);
  CanvasFrame frame{ReadBackBuffer(render.GetDevice(), kCanvasWidth, kCanvasHeight)};
  render.EndFrame();
  return frame;
}

// Whether the frame has a line through that pixel: some colour channel stands apart in the same
// direction from both the pixels a few rows above and below it, or a few columns to either side,
// by more than the contrast. Frame lines on paper and the rims of bands and plates stand apart
// by 45 and more; the shading of paper, bands and glosses barely changes over a few pixels.
constexpr int kLineHalfWidth = 3;
template <typename Frame>
bool IsLineAt(const Frame& frame, int x, int y, int contrast = 24) {
  auto channel = [](uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
  auto apart = [&](uint32_t here, uint32_t before, uint32_t after) {
    for (int shift : {0, 8, 16}) {
      const int a = channel(here, shift) - channel(before, shift);
      const int b = channel(here, shift) - channel(after, shift);
      if ((a > contrast && b > contrast) || (a < -contrast && b < -contrast)) return true;
    }
    return false;
  };
  const uint32_t here = frame.At(x, y);
  return apart(here, frame.At(x, y - kLineHalfWidth), frame.At(x, y + kLineHalfWidth)) ||
         apart(here, frame.At(x - kLineHalfWidth, y), frame.At(x + kLineHalfWidth, y));
}

// The game's own content on an offscreen window of the canvas's height, by default the canvas's
// width (the design canvas fitted onto it by the engine): the application on the real device,
// with the Resources of the source tree (or the folder given), its atlases, fonts and texts.
inline ::testing::AssertionResult StartContentCanvas(ZEP::CGameApplication* app, const std::string& resources,
                                                     int width = kCanvasWidth) {
  app->Environment.ResourcesPath = resources;
  SetWindowSize(app, width, kCanvasHeight);
  if (!StartWindowRenderer(app)) return ::testing::AssertionFailure() << "no renderer";
  app->TextureManager->Init();
  ZEP::LoadAtlases(app->AtlasFolder);
  if (!ZEP::LoadFonts(app->FontsFile)) return ::testing::AssertionFailure() << "no fonts";
  if (!app->Localization.LoadFromXML(app->StringsFile)) return ::testing::AssertionFailure() << "no texts";
  return ::testing::AssertionSuccess();
}

// The offscreen driver's desktop is 1024 x 768, narrower than the window the game opens: the
// game, fitting its framed window to the desktop as players load, finds none that fits and goes
// full screen at the desktop's size. This gives the window back that width, framed, with the
// design canvas fitted onto it again; what was laid out since is to be made anew.
inline void KeepWindowSize(ZEP::CGameApplication* app, int width) {
  if (static_cast<int>(app->Environment.WindowSize.x) == width && !app->Fullscreen) return;
  auto* system = static_cast<ZEP::COperatingSystem*>(app->OperatingSystem.get());
  app->Fullscreen = false;
  if (ZEP::platform::IWindow* window = system->GetWindow()) window->SetFullscreen(false, width, kCanvasHeight);
  SetWindowSize(app, width, kCanvasHeight);
  app->Renderer.CreateDevice();
}

// A widget application on the real device of a canvas-sized offscreen window, with its resources
// in one folder of the test fixtures; skipped when no video driver can be started. Draw renders
// widgets and keeps the frame and its draw calls.
class WidgetPixelsTest : public MadeWidgetsTest {
 protected:
  explicit WidgetPixelsTest(std::string fixtureFolder) : FixtureFolder(std::move(fixtureFolder)) {}

  // A derived SetUp goes on only when this one is Ready.
  void SetUp() override {
    ZEP_NEED_VIDEO();
    MadeWidgetsTest::SetUp();
    App->Environment.ResourcesPath = std::string(ZEP_FIXTURES_DIR) + "/" + FixtureFolder + "/";
    SetWindowSize(App, kCanvasWidth, kCanvasHeight);
    ASSERT_TRUE(StartWindowRenderer(App));
    App->TextureManager->Init();
  }
  bool Ready() const { return !IsSkipped() && !HasFatalFailure(); }

  void Draw(const std::vector<ZEP::veldra::ui::CBaseWidget*>& widgets) {
    ZEP::CRender& render = App->Renderer;
    Frame = DrawCanvasFrame(render, [&] {
      for (ZEP::veldra::ui::CBaseWidget* widget : widgets) widget->Render();
    });
    DrawCalls = render.GetDrawCallCount();  // the frame's count holds until the next frame starts
  }

  uint32_t At(int x, int y) const { return Frame.At(x, y); }
  PixelBox BoundsOf(uint32_t color, int x0 = -kCanvasWidth / 2, int y0 = -kCanvasHeight / 2, int w = kCanvasWidth,
                    int h = kCanvasHeight) const {
    return Frame.BoundsOf(color, x0, y0, w, h);
  }
  int Count(uint32_t color) const { return Frame.Count(color); }

  std::string FixtureFolder;
  CanvasFrame Frame;
  int DrawCalls = 0;
};

}  // namespace zeptest
