// Widget changes and the frame's change record: a setter that changes what is drawn marks it, the
// same call with the value already in place marks nothing (or the screen would never rest), a
// widget that is not drawn marks nothing, and the children's list and order mark where they move.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

class FrameChangesWidgetTest : public zeptest::MadeWidgetsTest {
 protected:
  void SetUp() override {
    MadeWidgetsTest::SetUp();
    Parent = Make<CBaseWidget>();
    Parent->SetSize(Vector(200, 100, 0));
    Image = Make<CImageWidget>();
    Image->SetTextureResource(GetDefaultTextureResource());
    Parent->AddChild(Image);
  }
  bool Marks(const std::function<void()>& change) { return zeptest::MarksFrame(App, change); }

  CBaseWidget* Parent = nullptr;
  CImageWidget* Image = nullptr;
};

TEST_F(FrameChangesWidgetTest, ASetterMarksOnARealChangeOnly) {
  struct Case {
    const char* what;
    std::function<void(CImageWidget*)> set;
  };
  const Case cases[] = {
      {"position", [](CImageWidget* w) { w->SetPosition(Vector(10, 20, 0)); }},
      {"position x", [](CImageWidget* w) { w->SetPositionX(-5); }},
      {"scale", [](CImageWidget* w) { w->SetScaleOne(0.5f); }},
      {"rotation", [](CImageWidget* w) { w->SetRotation(30); }},
      {"size", [](CImageWidget* w) { w->SetSize(Vector(40, 30, 0)); }},
      {"hot spot", [](CImageWidget* w) { w->SetHotSpot(HS_UL); }},
      {"colour", [](CImageWidget* w) { w->SetColor(Color(0xFF102030u)); }},
      {"opacity", [](CImageWidget* w) { w->SetOpacity(100); }},
      {"visibility", [](CImageWidget* w) { w->SetVisible(false); }},
      {"renderable", [](CImageWidget* w) { w->SetRenderable(false); }},
      {"blend", [](CImageWidget* w) { w->SetBlendMode(BlendMode_Add); }},
      {"uv rect", [](CImageWidget* w) { w->SetUVRect(UVRect{0.0f, 0.0f, 0.5f, 0.5f}); }},
      {"corner offset", [](CImageWidget* w) { w->SetCornerOffset(2, Vector(3, 4, 0)); }},
      {"texture", [](CImageWidget* w) { w->SetTextureResource(nullptr); }},
  };
  for (const Case& c : cases) {
    CImageWidget* image = Make<CImageWidget>();
    image->SetTextureResource(GetDefaultTextureResource());
    image->SetSize(Vector(64, 32, 0));
    Parent->AddChild(image);
    EXPECT_TRUE(Marks([&] { c.set(image); })) << c.what << " changed";
    EXPECT_FALSE(Marks([&] { c.set(image); })) << c.what << " set again to the same value";
  }
}

TEST_F(FrameChangesWidgetTest, AMovedParentMarksThroughItsChildrenAndAHiddenWidgetMarksNothing) {
  EXPECT_TRUE(Marks([&] { Parent->SetPosition(Vector(0, 50, 0)); })) << "the child is drawn elsewhere";
  Image->SetVisible(false);
  EXPECT_FALSE(Marks([&] { Image->SetPosition(Vector(7, 7, 0)); }));
  EXPECT_FALSE(Marks([&] { Image->SetColor(Color(0xFF00FF00u)); }));
  EXPECT_TRUE(Marks([&] { Image->SetVisible(true); })) << "and shows where it went in the meantime";
  Image->SetOpacity(0);
  EXPECT_FALSE(Marks([&] { Image->SetRotation(45); })) << "a fully transparent widget is not drawn";
  EXPECT_TRUE(Marks([&] { Image->SetOpacity(1); }));
}

TEST_F(FrameChangesWidgetTest, ChildrenMarkWhenTheListOrTheOrderChanges) {
  CImageWidget* second = Make<CImageWidget>();
  second->SetTextureResource(GetDefaultTextureResource());
  EXPECT_TRUE(Marks([&] { Parent->AddChild(second); }));
  EXPECT_FALSE(Marks([&] { Parent->AddChild(second); })) << "already a child";
  EXPECT_TRUE(Marks([&] { Parent->BringChildToFront(Image); })) << "drawn last now";
  EXPECT_FALSE(Marks([&] { Parent->SetChildrenSortMode(0); }));
  EXPECT_FALSE(Marks([&] { Parent->BringChildToFront(Image); })) << "already in front";
  EXPECT_TRUE(Marks([&] { Parent->BringChildToFront(second); })) << "moved to the end of the list";
  EXPECT_TRUE(Marks([&] { Parent->RemoveChild(second); }));

  // A request made while the children are walked is carried out by the next drawn frame.
  EXPECT_TRUE(Marks([&] {
    CBaseWidget::ChildrenWalk walking(*Parent);
    Parent->BringChildToFront(Image);
  }));
  // Listed again where it was placed before, it is drawn again.
  EXPECT_TRUE(Marks([&] { Parent->AddChild(second); }));
  // A destroyed child is drawn until the end-of-frame pass drops it.
  EXPECT_FALSE(Marks([&] { second->Destroy(); }));
  EXPECT_TRUE(Marks([&] { Parent->ProcessPendingChildren(); }));

  // Taken out of the list at once, by a detach or by the removal of all children.
  CImageWidget* third = Make<CImageWidget>();
  third->SetTextureResource(GetDefaultTextureResource());
  Parent->AddChild(third);
  EXPECT_TRUE(Marks([&] { Image->DetachFromParent(); }));
  EXPECT_FALSE(Marks([&] { Image->DetachFromParent(); })) << "detached already";
  EXPECT_TRUE(Marks([&] { Parent->RemoveAllChildren(); }));
  EXPECT_FALSE(Marks([&] { Parent->RemoveAllChildren(); })) << "no children left";
}

}  // namespace
