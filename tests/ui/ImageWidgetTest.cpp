// The image widget without a screen: which picture a name gives and at what size, the visible
// part, nine-slice layouts, layout attributes read once or twice, the references held on the
// cache, the alpha hit test and the quad handed to the renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ImageTestRig.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

using ImageWidget = zeptest::PictureWidgetTest;

void ExpectSize(const Vector& size, float width, float height) {
  EXPECT_FLOAT_EQ(size.x, width);
  EXPECT_FLOAT_EQ(size.y, height);
}

void ExpectUV(const UVRect& uv, float left, float top, float right, float bottom) {
  EXPECT_FLOAT_EQ(uv.Left, left);
  EXPECT_FLOAT_EQ(uv.Top, top);
  EXPECT_FLOAT_EQ(uv.Right, right);
  EXPECT_FLOAT_EQ(uv.Bottom, bottom);
}

int CountOf(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST_F(ImageWidget, NamesGiveAtlasFramesFilesOrTheFallbackAtTheirSizes) {
  CImageWidget* image = Make<CImageWidget>();
  image->SetTexture("images/quadrants.png");
  ExpectSize(image->GetSize(), 8, 6);
  ExpectSize(image->GetQuadSize(), 8, 6);
  ExpectSize(image->GetContentSize(), 8, 6);
  ExpectUV(image->GetUVRect(), 0, 0, 1, 1);
  EXPECT_FALSE(image->IsFromAtlas());
  EXPECT_EQ(UseCount("images/quadrants.png"), 1);

  // An atlas id wins over a file: the widget is the untrimmed size, the quad the packed one.
  image->SetTexture("images/flag.png");
  EXPECT_TRUE(image->IsFromAtlas());
  ASSERT_NE(image->GetAtlasFrame(), nullptr);
  EXPECT_EQ(image->GetTexture()->Path, "atlases/test.png");
  ExpectSize(image->GetSize(), 10, 8);
  ExpectSize(image->GetQuadSize(), 6, 4);
  ExpectSize(image->GetTrimOffset(), 2, 3);
  ExpectSize(image->GetContentSize(), 10, 8);
  ExpectUV(image->GetUVRect(), 10.0f / 32, 4.0f / 32, 16.0f / 32, 8.0f / 32);
  EXPECT_EQ(UseCount("images/quadrants.png"), 0) << "the file picture was given back";
  EXPECT_EQ(UseCount("atlases/test.png"), 1);
  EXPECT_EQ(image->GetTextureName(), "images/flag.png");

  // A size change stretches the quad to the widget.
  image->SetSize(Vector(20, 16, 0));
  ExpectSize(image->GetQuadSize(), 20, 16);

  // A file that is not there shows the 32 x 32 fallback; an unregistered or a non-picture type
  // shows it too, with a message.
  testing::internal::CaptureStderr();
  image->SetTexture("images/missing.png");
  ExpectSize(image->GetSize(), 32, 32);
  EXPECT_FALSE(image->IsFromAtlas());
  EXPECT_EQ(image->GetAtlasFrame(), nullptr);
  ExpectSize(image->GetTrimOffset(), 0, 0);
  image->SetTexture("images/quadrants.gif");
  ExpectSize(image->GetSize(), 32, 32);
  EXPECT_EQ(image->GetTexture(), GetDefaultTextureResource());
  image->SetTexture("xml/screens/frame.xml");
  EXPECT_EQ(image->GetTexture(), GetDefaultTextureResource());
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_EQ(CountOf(output, "ERROR: Resouce type don't registered - images/quadrants.gif\n"), 1) << output;
  EXPECT_EQ(CountOf(output, "ERROR: xml/screens/frame.xml is not a picture\n"), 1) << output;
  EXPECT_EQ(UseCount("atlases/test.png"), 0);
  EXPECT_EQ(UseCount("images/missing.png"), 0);
}

TEST_F(ImageWidget, EditionMapIsAppliedBeforeTheAtlasAndTheFileAreLookedUp) {
  App->ResourcesMap.Init("edition.xml", "xml/editions");
  CImageWidget* image = Make<CImageWidget>();
  image->SetTexture("images/old.png");
  ExpectSize(image->GetSize(), 8, 6);
  EXPECT_EQ(image->GetTexture()->Path, "images/quadrants.png");
  image->SetTexture("images/banner.png");
  EXPECT_TRUE(image->IsFromAtlas());
  ExpectSize(image->GetSize(), 10, 8);
  EXPECT_EQ(image->GetTextureName(), "images/banner.png") << "the name as given is kept";
}

TEST_F(ImageWidget, LocaleMarkerIsReplacedOnceByTheLocale) {
  pugi::xml_document config;
  ASSERT_TRUE(config.load_string("<elements><element id=\"locale\" type=\"string\" value=\"de\"/></elements>"));
  App->Config.ParseElements(config.child("elements"));
  testing::internal::CaptureStderr();
  App->Localization.LoadFromXML("xml/no_strings.xml");  // only the locale matters here
  testing::internal::GetCapturedStderr();
  ASSERT_EQ(App->Localization.GetLocale(), "de");

  CImageWidget* image = Make<CImageWidget>();
  image->SetTexture("localization/%LOCALE%/images/sign.png");
  ExpectSize(image->GetSize(), 5, 3);
  EXPECT_EQ(image->GetTextureName(), "localization/%LOCALE%/images/sign.png");
  testing::internal::CaptureStderr();
  image->SetTexture("localization/%LOCALE%/images/%LOCALE%.png");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(image->GetTexture()->Path, "localization/de/images/%LOCALE%.png");
}

TEST_F(ImageWidget, VisiblePartCutsTheUvRectAndTheSize) {
  CImageWidget* image = Make<CImageWidget>();
  image->SetTexture("images/quadrants.png");  // 8 x 6
  image->SetVisiblePart(0.5f, 1.0f, false);
  ExpectUV(image->GetUVRect(), 0.5f / 8, 0.5f / 6, 0.5f - 0.5f / 8, 1.0f - 0.5f / 6);
  ExpectSize(image->GetSize(), 4, 6);
  ExpectSize(image->GetQuadSize(), 4, 6);
  image->SetVisiblePart(1.0f, 0.5f, true);
  ExpectUV(image->GetUVRect(), 0.5f / 8, 0.5f + 0.5f / 6, 1.0f - 0.5f / 8, 1.0f - 0.5f / 6);
  ExpectSize(image->GetSize(), 8, 3);

  // An atlas frame is cut inside its own rect, at its packed size.
  image->SetTexture("images/flag.png");
  image->SetVisiblePart(0.5f, 0.5f, true);
  ExpectUV(image->GetUVRect(), 10.0f / 32, 6.0f / 32, 13.0f / 32, 8.0f / 32);
  ExpectSize(image->GetSize(), 3, 2);
  ExpectSize(image->GetContentSize(), 5, 4);

  // Without a picture there is nothing to cut, and nothing divides by a size of 0.
  CImageWidget* empty = Make<CImageWidget>();
  empty->SetSize(Vector(10, 10, 0));
  empty->SetVisiblePart(0.5f, 0.5f, false);
  ExpectSize(empty->GetSize(), 10, 10);
  EXPECT_TRUE(std::isfinite(empty->GetUVRect().Right));
}

// Every piece of a nine-slice image with its place inside the image (from the image's upper-left
// corner) and size, "-" for a hidden piece.
std::vector<std::string> DescribePieces(CImageWidget* image) {
  std::vector<std::string> out;
  CBaseWidget* holder = image->GetNineSliceHolder();
  const Vector origin = image->GetWorldQuad()[0];
  for (int tag = NineSliceTag_UpperLeft; tag <= NineSliceTag_LowerRight; ++tag) {
    auto* piece = dynamic_cast<CImageWidget*>(holder->GetChildByTag(tag, false));
    if (piece == nullptr) {
      out.push_back("missing");
      continue;
    }
    if (!piece->IsVisible()) {
      out.push_back("-");
      continue;
    }
    const Vector at = piece->GetWorldQuad()[0];
    char text[64];
    std::snprintf(text, sizeof(text), "%g,%g %gx%g", at.x - origin.x, at.y - origin.y, piece->GetSize().x,
                  piece->GetSize().y);
    out.push_back(text);
  }
  return out;
}

struct NineSliceCase {
  float Width, Height;      // asked for
  float EndWidth, EndHeight;  // the image's size afterwards
  std::vector<std::string> Pieces;  // upper-left, top, upper-right, left, centre, right, lower-left, bottom, lower-right
};

TEST_F(ImageWidget, NineSlicePiecesKeepTheCornersAndStretchTheRest) {
  const NineSliceCase cases[] = {
      // Wider than the 40 x 40 picture: top and bottom edges 61 wide at x 19, centre 61 x 1.
      {100, 40, 100, 40,
       {"0,0 19x20", "19,0 61x19", "80,0 20x20", "-", "19,19 61x1", "-", "0,20 19x20", "19,20 61x20", "80,20 20x20"}},
      // Taller only: the left and right edges, and a centre 2 wide.
      {40, 100, 40, 100,
       {"0,0 20x19", "-", "20,0 20x19", "0,19 20x61", "19,19 2x61", "20,19 20x61", "0,80 20x20", "-", "20,80 20x20"}},
      // Larger both ways: every piece.
      {160, 90, 160, 90,
       {"0,0 19x19", "19,0 121x19", "140,0 20x19", "0,19 19x51", "19,19 121x51", "140,19 20x51", "0,70 19x20",
        "19,70 121x20", "140,70 20x20"}},
      // Smaller than the picture: it grows back to it, the four corners alone.
      {30, 30, 40, 40, {"0,0 20x20", "-", "20,0 20x20", "-", "-", "-", "0,20 20x20", "-", "20,20 20x20"}},
  };
  CImageWidget* image = Make<CImageWidget>();
  image->SetHotSpot(HS_UL);
  image->SetPosition(Vector(-300, -200, 0));
  image->SetTexture("images/corners.png");
  EXPECT_TRUE(image->GetChildren().empty()) << "no holder before nine-slice is used";
  image->SetScale9(true);
  ASSERT_NE(image->GetNineSliceHolder(), nullptr);
  EXPECT_TRUE(image->GetNineSliceHolder()->IsVisible());
  for (const NineSliceCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Width)) + "x" + std::to_string(static_cast<int>(c.Height)));
    image->SetSize(Vector(c.Width, c.Height, 0));
    ExpectSize(image->GetSize(), c.EndWidth, c.EndHeight);
    EXPECT_EQ(DescribePieces(image), c.Pieces);
    EXPECT_EQ(image->GetNineSliceHolder()->GetChildren().size(), 9u) << "the pieces are made once";
  }
  // Nine-slice off hides the holder and shows the quad again.
  image->SetScale9(false);
  EXPECT_FALSE(image->GetNineSliceHolder()->IsVisible());
}

TEST_F(ImageWidget, LayoutSizeGivesWayToThePictureUnlessNineSliced) {
  CImageWidget* plain = Read<CImageWidget>("<object width='200' height='100' texture='images/quadrants.png'/>");
  ExpectSize(plain->GetSize(), 8, 6);
  CImageWidget* framed =
      Read<CImageWidget>("<object width='200' height='100' scale9='1' texture='images/corners.png'/>");
  ExpectSize(framed->GetSize(), 200, 100);
  ExpectSize(framed->GetQuadSize(), 200, 100);

  // Warp pairs go to the upper-left, upper-right, lower-left and lower-right corners in turn; a
  // piece that is not a pair leaves its corner, a value that is no number reads as 0.
  CImageWidget* warped = Read<CImageWidget>("<object mesh_warp='1.5,-2;bad;3,x;;5,6,7'/>");
  ExpectSize(warped->GetCornerOffset(0), 1.5f, -2);
  ExpectSize(warped->GetCornerOffset(1), 0, 0);
  ExpectSize(warped->GetCornerOffset(2), 3, 0);
  ExpectSize(warped->GetCornerOffset(3), 0, 0);
}

TEST_F(ImageWidget, NodeOverATemplateKeepsOneHolderAndOneReferencePerImage) {
  CBaseWidget* screen = Make<CBaseWidget>();
  screen->LoadFromXmlFile("xml/screens/framed.xml");
  auto* image = dynamic_cast<CImageWidget*>(screen->GetChildByName("panel", false));
  ASSERT_NE(image, nullptr);
  // The template's picture and nine-slice stay; the node's own size wins.
  EXPECT_EQ(image->GetTextureName(), "images/corners.png");
  EXPECT_TRUE(image->IsScale9());
  ExpectSize(image->GetSize(), 120, 60);
  EXPECT_EQ(image->GetChildren().size(), 1u) << "one nine-slice holder";
  EXPECT_EQ(image->GetNineSliceHolder()->GetChildren().size(), 9u);
  EXPECT_EQ(UseCount("images/corners.png"), 10) << "the image and its nine pieces, one each";
  // Without nine-slice the template's picture keeps its own size, though the node's placement
  // (its size of 0 x 0 among it) was applied over the template.
  auto* logo = dynamic_cast<CImageWidget*>(screen->GetChildByName("logo", false));
  ASSERT_NE(logo, nullptr);
  ExpectSize(logo->GetSize(), 10, 8);
  ExpectSize(logo->GetQuadSize(), 6, 4);
  EXPECT_EQ(UseCount("atlases/test.png"), 1);

  // Laying the frame out again, at any size, takes no further references.
  for (float width : {300.0f, 41.0f, 80.0f}) image->SetSize(Vector(width, 70, 0));
  EXPECT_EQ(UseCount("images/corners.png"), 10);

  screen->Destroy();
  Made.clear();
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(UseCount("images/corners.png"), -1) << "every reference given back and the picture freed";
  EXPECT_EQ(UseCount("atlases/test.png"), -1);
}

TEST_F(ImageWidget, TextureResourceReferencesAreGivenBackExactly) {
  CTextureResource* stripes = App->Resources.GetTexture("images/stripes.png");
  CTextureResource* hole = App->Resources.GetTexture("images/hole.png");
  CImageWidget* image = Make<CImageWidget>();
  for (int k = 0; k < 5; ++k) image->SetTextureResource(stripes);
  EXPECT_EQ(stripes->RefCount, 2) << "the test's own reference and the image's";
  ExpectSize(image->GetSize(), 6, 5);
  EXPECT_EQ(image->GetTextureName(), "images/stripes.png");
  image->SetTextureResource(hole);
  EXPECT_EQ(stripes->RefCount, 1);
  EXPECT_EQ(hole->RefCount, 2);
  image->SetTextureResource(nullptr);
  EXPECT_EQ(image->GetTexture(), nullptr);
  EXPECT_EQ(hole->RefCount, 1);

  image->SetTexture("images/hole.png");
  image->SetTexture("images/hole.png");
  EXPECT_EQ(hole->RefCount, 2);
  image->Destroy();
  Made.clear();
  CWidgetRegistry::Get().DeleteQueued();
  EXPECT_EQ(hole->RefCount, 1) << "the destructor gave the image's reference back";
  stripes->Release();
  hole->Release();
}

TEST_F(ImageWidget, AlphaHitTestFollowsTheOpaquePixelsOfTheCurrentPicture) {
  CImageWidget* image = Make<CImageWidget>();
  image->SetHotSpot(HS_UL);
  image->SetPosition(Vector(100, 50, 0));
  image->SetTexture("images/hole.png");  // 16 x 16, transparent at 6..9
  EXPECT_TRUE(image->IsPointInside(Vector(108, 58))) << "without the alpha test the quad decides";
  image->SetAlphaTestReady(true);
  struct Probe {
    float X, Y;
    bool Inside;
  };
  const Probe probes[] = {
      {102.5f, 52.5f, true},  {106.5f, 56.5f, false}, {109.9f, 59.9f, false}, {110.0f, 58.0f, true},
      {115.9f, 60.0f, true},  {99.9f, 60.0f, false},  {116.1f, 60.0f, false}, {108.0f, 49.9f, false},
  };
  for (const Probe& p : probes) EXPECT_EQ(image->IsPointInside(Vector(p.X, p.Y)), p.Inside) << p.X << "," << p.Y;

  // Scaled twice: the hole covers 12..20 from the corner.
  image->SetScale(Vector(2, 2, 1));
  EXPECT_FALSE(image->IsPointInside(Vector(115, 65)));
  EXPECT_TRUE(image->IsPointInside(Vector(110, 60)));
  image->SetScale(Vector(1, 1, 1));

  // An atlas frame is tested inside its packed pixels: a point in the trim margin is outside even
  // just left of the first packed column.
  image->SetTexture("images/ring.png");  // 12 x 12, packed 8 x 8 at 2, 2, hole at 3..4 of the packed part
  EXPECT_TRUE(image->IsAlphaTestReady()) << "the test stays on and follows the new picture";
  EXPECT_TRUE(image->IsPointInside(Vector(102.5f, 52.5f)));
  EXPECT_FALSE(image->IsPointInside(Vector(101.5f, 52.5f))) << "half a pixel left of the packed part";
  EXPECT_FALSE(image->IsPointInside(Vector(105.5f, 55.5f)));
  EXPECT_TRUE(image->IsPointInside(Vector(109.5f, 59.5f)));
  EXPECT_FALSE(image->IsPointInside(Vector(110.5f, 55.0f))) << "right of the packed part";

  // Over an opaque picture the place of the old hole is inside.
  image->SetTexture("images/corners.png");
  EXPECT_TRUE(image->IsPointInside(Vector(106.5f, 56.5f)));
  // A mask built by hand is the current picture's too.
  const AlphaMask* mask = image->BuildAlphaMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->Columns, 41) << "the texture manager's grid: one clear column more";
  EXPECT_TRUE(image->IsPointInside(Vector(139.5f, 89.5f))) << "the last pixel column and row hit";
  image->SetTextureResource(nullptr);
  EXPECT_EQ(image->BuildAlphaMask(), nullptr);
}

TEST_F(ImageWidget, DrawHandsTheRendererOneQuadWithItsUvColourAndAddressing) {
  CImageWidget* frame = Make<CImageWidget>();
  frame->SetHotSpot(HS_UL);
  frame->SetPosition(Vector(10, 20, 0));
  frame->SetTexture("images/flag.png");
  frame->SetCornerOffset(3, Vector(4, 5, 0));
  frame->SetColor(Color(0x80FF0000));
  CImageWidget* tiled = Make<CImageWidget>();
  tiled->SetHotSpot(HS_UL);
  tiled->SetTexture("images/stripes.png");
  tiled->SetSize(Vector(24, 10, 0));
  tiled->Tiled = true;
  tiled->WrapTexture = true;
  tiled->SetBlendMode(BlendMode_Add);
  CImageWidget* blank = Make<CImageWidget>();
  blank->SetHotSpot(HS_UL);
  blank->SetSize(Vector(10, 10, 0));
  blank->SetColor(Color(0xFF00FF00));

  CRender& render = App->Renderer;
  Device->ClearRecords();
  render.BeginFrame();
  frame->Render();
  tiled->Render();
  blank->Render();
  render.EndFrame();
  ASSERT_EQ(Device->Draws.size(), 3u);

  // The packed quad from the trim offset, half a unit in, the warp on its corner.
  const platform::RecordedVertex* v = &Device->Vertices[Device->Draws[0].FirstVertex];
  const float xs[4] = {12.5f, 18.5f, 12.5f, 22.5f};
  const float ys[4] = {23.5f, 23.5f, 27.5f, 32.5f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(v[k].x, xs[k]) << k;
    EXPECT_FLOAT_EQ(v[k].y, ys[k]) << k;
    EXPECT_EQ(v[k].color, 0x80FF0000u);
  }
  EXPECT_FLOAT_EQ(v[0].u, 10.0f / 32);
  EXPECT_FLOAT_EQ(v[3].v, 8.0f / 32);
  EXPECT_FALSE(Device->Draws[0].State.Wrap);

  // Tiled: the uv run to quad size / texture size, sampled with wrap addressing.
  v = &Device->Vertices[Device->Draws[1].FirstVertex];
  EXPECT_FLOAT_EQ(v[3].u, 4.0f);
  EXPECT_FLOAT_EQ(v[3].v, 2.0f);
  EXPECT_TRUE(Device->Draws[1].State.Wrap);
  EXPECT_EQ(Device->Draws[1].State.Destination, platform::BlendFactor::One);

  // No texture: a 10 x 10 quad in the widget's colour.
  EXPECT_EQ(Device->Draws[2].Texture, nullptr);
  v = &Device->Vertices[Device->Draws[2].FirstVertex];
  EXPECT_FLOAT_EQ(v[3].x - v[0].x, 10.0f);
  EXPECT_FLOAT_EQ(v[3].y - v[0].y, 10.0f);
  EXPECT_EQ(v[0].color, 0xFF00FF00u);
  EXPECT_FALSE(Device->Draws[2].State.Wrap) << "back to clamping";

  // The quad is built once and drawn again as it is until something changes it.
  Device->ClearRecords();
  render.BeginFrame();
  EXPECT_FALSE(frame->IsMeshDirty());
  frame->Render();
  render.EndFrame();
  frame->SetPositionX(11);
  EXPECT_TRUE(frame->IsMeshDirty());
}

}  // namespace
