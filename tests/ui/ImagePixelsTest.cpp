// Pictures drawn for real on the OpenGL device of an offscreen window and read back: file
// pictures and atlas frames on their exact pixels, nine-slice corners at the picture's own scale
// at several sizes, tiling with wrap addressing on a picture whose sides are no power of two, and
// a quad without texture in its colour. Skipped when no video driver can be started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZEP/Atlas.h"
#include "ZEP/ui/ImageWidget.h"
#include "support/PixelRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;
using zeptest::PixelBox;

namespace {

class ImagePixels : public zeptest::WidgetPixelsTest {
 protected:
  ImagePixels() : WidgetPixelsTest("pictures") {}

  void SetUp() override {
    WidgetPixelsTest::SetUp();
    if (!Ready()) return;
    LoadAtlasFile("atlases", "atlases/test.xml", "test");
  }

  // An image with its upper-left corner at (x, y).
  CImageWidget* Image(const std::string& picture, float x, float y) {
    CImageWidget* image = Make<CImageWidget>();
    image->SetHotSpot(HS_UL);
    image->SetPosition(Vector(x, y, 0));
    if (!picture.empty()) image->SetTexture(picture);
    return image;
  }
};

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0xFFFF00, kMagenta = 0xFF00FF, kCyan = 0x00FFFF, kGrey = 0x808080;

// Every corner of a quad gets half a unit, and pixel centres lie on whole design units, so a
// picture placed at x covers the pixels x + 1 to x + width, each showing exactly one texel.
TEST_F(ImagePixels, FilePictureAtlasFrameAndBlankQuadLandOnTheirPixels) {
  CImageWidget* file = Image("images/quadrants.png", -100, -50);  // 8 x 6 in four 4 x 3 quarters
  CImageWidget* frame = Image("images/flag.png", 50, 20);         // 6 x 4 packed at 2, 3 of 10 x 8
  CImageWidget* blank = Image("", 200, -200);
  blank->SetSize(Vector(10, 10, 0));
  blank->SetColor(Color(0xFF804020));
  Draw({file, frame, blank});

  EXPECT_EQ(Describe(BoundsOf(kRed)), "-99,-49 4x3");
  EXPECT_EQ(Describe(BoundsOf(kGreen)), "-95,-49 4x3");
  EXPECT_EQ(Describe(BoundsOf(kBlue)), "-99,-46 4x3");
  EXPECT_EQ(Describe(BoundsOf(kWhite)), "-95,-46 4x3");
  // The frame's packed pixels only, moved by its trim offset; nothing else of the page.
  EXPECT_EQ(Describe(BoundsOf(kYellow)), "53,24 3x4");
  EXPECT_EQ(Describe(BoundsOf(kMagenta)), "56,24 3x4");
  EXPECT_EQ(Count(kCyan), 0);
  // No texture: the quad in the widget's colour.
  EXPECT_EQ(Describe(BoundsOf(0x804020)), "201,-199 10x10");
  EXPECT_EQ(Count(0x804020), 100);
}

TEST_F(ImagePixels, NineSliceCornersKeepThePictureScaleAtEverySize) {
  // A 40 x 40 grey picture with a 6 x 6 mark two pixels in from each corner.
  const int x0 = -300, y0 = -300;
  CImageWidget* frame = Image("images/corners.png", x0, y0);
  frame->SetScale9(true);
  for (Vector size : {Vector(40, 40), Vector(100, 40), Vector(64, 120), Vector(200, 90)}) {
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    frame->SetSize(size);
    Draw({frame});
    const PixelBox red = BoundsOf(kRed), green = BoundsOf(kGreen), blue = BoundsOf(kBlue), yellow = BoundsOf(kYellow);
    // Each mark stays its own size (give or take the half texel the corners trim) and as far from
    // its own corner as in the picture.
    for (const PixelBox* mark : {&red, &green, &blue, &yellow}) {
      EXPECT_GE(mark->Width, 5);
      EXPECT_LE(mark->Width, 6);
      EXPECT_GE(mark->Height, 5);
      EXPECT_LE(mark->Height, 6);
    }
    EXPECT_EQ(red.Left, x0 + 3);
    EXPECT_EQ(red.Top, y0 + 3);
    EXPECT_EQ(green.Right(), x0 + w - 1);
    EXPECT_EQ(green.Top, y0 + 3);
    EXPECT_EQ(blue.Left, x0 + 3);
    EXPECT_EQ(blue.Bottom(), y0 + h - 1);
    EXPECT_EQ(yellow.Right(), x0 + w - 1);
    EXPECT_EQ(yellow.Bottom(), y0 + h - 1);
    // The pieces meet without a gap and fill exactly the frame's size with grey between the marks.
    EXPECT_EQ(Describe(BoundsOf(kGrey)), Describe(PixelBox{x0 + 1, y0 + 1, w, h}));
    int black = 0;
    for (int y = y0 + 1; y <= y0 + h; ++y)
      for (int x = x0 + 1; x <= x0 + w; ++x) black += At(x, y) == 0 ? 1 : 0;
    EXPECT_EQ(black, 0);
    EXPECT_EQ(At(x0 + w / 2, y0 + h / 2), kGrey);
  }
}

TEST_F(ImagePixels, TiledPictureRepeatsWithWrapAddressingAndStretchesItsEdgeWithout) {
  // 6 x 5: red | blue over green | white, three columns each, three rows over two.
  CImageWidget* wrapped = Image("images/stripes.png", -200, 100);
  wrapped->SetSize(Vector(24, 10, 0));
  wrapped->Tiled = true;
  wrapped->WrapTexture = true;
  CImageWidget* clamped = Image("images/stripes.png", 100, 100);
  clamped->SetSize(Vector(24, 10, 0));
  clamped->Tiled = true;
  Draw({wrapped, clamped});

  // Four tiles across and two down, every texel on its own pixel.
  const uint32_t tile[5][6] = {
      {kRed, kRed, kRed, kBlue, kBlue, kBlue},          {kRed, kRed, kRed, kBlue, kBlue, kBlue},
      {kRed, kRed, kRed, kBlue, kBlue, kBlue},          {kGreen, kGreen, kGreen, kWhite, kWhite, kWhite},
      {kGreen, kGreen, kGreen, kWhite, kWhite, kWhite},
  };
  int wrong = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 24; ++x) wrong += At(-199 + x, 101 + y) == tile[y % 5][x % 6] ? 0 : 1;
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(Describe(BoundsOf(kRed, -250, 50, 100, 100)), "-199,101 21x8");
  EXPECT_EQ(Count(kRed) - 9, 72) << "8 tiles of 3 x 3 red, and the clamped picture's own";

  // Clamped, the first tile is the picture and the rest repeats its last column and row.
  EXPECT_EQ(At(101, 101), kRed);
  EXPECT_EQ(At(108, 101), kBlue);
  EXPECT_EQ(At(101, 108), kGreen);
  EXPECT_EQ(At(120, 108), kWhite);
  EXPECT_EQ(Describe(BoundsOf(kRed, 50, 50, 100, 100)), "101,101 3x3");
}

}  // namespace
