// Children of a widget: attaching, lookups, layer order, bring-to-front and additions held back
// during walks, moving between parents, and unlinking when a widget is deleted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ZEP/ui/BaseWidget.h"
#include "support/UiTestApp.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// A widget that runs a test's code from inside its parent's update walk.
class HookWidget : public CBaseWidget {
 public:
  // Hook a test sets to run its own code from inside this widget's update. An empty function means
  // the update behaves like the base class.
  std::function<void()> OnUpdate;
  // The hook runs before the base update. When this widget is a child, its parent is still walking
  // its children at that moment, so anything the hook asks of the parent hits the walk.
  ReturnCodes Update(float seconds) override {
    if (OnUpdate) OnUpdate();
    return CBaseWidget::Update(seconds);
  }
};

// The widgets are deleted in creation order, whatever the tree: deleting must leave no dangling
// links.
class ChildrenTest : public zeptest::OwnedWidgetsTest {
 protected:
  // Creates the widget through the fixture, which owns it and deletes it after the test. It also
  // sets a name and a layer, which default to an empty name and layer 0.
  template <typename T = CBaseWidget>
  T* Make(const std::string& name = "", int layer = 0) {
    T* widget = OwnedWidgetsTest::Make<T>();
    widget->SetName(name);
    widget->SetLayer(layer);
    return widget;
  }

  // Joins the names of the listed children in list order and leaves out pending ones. With
  // one-letter names, a result such as "acdbe" reads directly as the order.
  static std::string Order(const CBaseWidget* parent) {
    std::string names;
    for (const CBaseWidget* child : parent->GetChildren()) names += child->GetName();
    return names;
  }
};

TEST_F(ChildrenTest, RejectedAdditionsPrintAndChangeNothing) {
  CBaseWidget* parent = Make("p");
  // Capture starts before both calls so that both error messages land in err.
  testing::internal::CaptureStderr();
  parent->AddChild(nullptr);
  parent->AddChild(parent);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ERROR: Child is NULL!"), std::string::npos) << err;
  EXPECT_NE(err.find("ERROR: You try to add object as his child! p"), std::string::npos) << err;
  EXPECT_TRUE(parent->GetChildren().empty());
  EXPECT_EQ(parent->GetParent(), nullptr);
}

// A widget attached below its own descendant would make every walk of the tree loop forever.
TEST_F(ChildrenTest, AddingAnAncestorAsAChildIsRejected) {
  // These three widgets form the chain a > b > c used by the calls below.
  CBaseWidget* a = Make("a");
  CBaseWidget* b = Make("b");
  CBaseWidget* c = Make("c");
  a->AddChild(b);
  b->AddChild(c);
  testing::internal::CaptureStderr();
  // Each of the next four calls would make a widget its own ancestor, the last by moving b under
  // itself. The messages name the widget being moved.
  c->AddChild(a);
  b->AddChild(a);
  a->MoveToParent(c, true);
  b->MoveToParent(b, false);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ERROR: You try to add object to its own subtree! a"), std::string::npos) << err;
  EXPECT_NE(err.find("ERROR: You try to add object to its own subtree! b"), std::string::npos) << err;
  EXPECT_TRUE(c->GetChildren().empty());
  EXPECT_EQ(Order(a), "b");
  EXPECT_EQ(Order(b), "c");
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(b->GetParent(), a);
  EXPECT_EQ(c->GetParent(), b);
  // A normal return shows the update walk ends, because the tree still has no cycle.
  EXPECT_EQ(a->Update(0.1f), ReturnCodes_Ok);
}

TEST_F(ChildrenTest, AddingTwiceKeepsOneEntryAndAnotherParentLetsGo) {
  CBaseWidget* a = Make("a");
  CBaseWidget* b = Make("b");
  CBaseWidget* child = Make("c");
  a->AddChild(child);
  a->AddChild(child);
  EXPECT_EQ(a->GetChildren().size(), 1u);

  b->AddChild(child);
  EXPECT_TRUE(a->GetChildren().empty());
  EXPECT_EQ(b->GetChildren().size(), 1u);
  EXPECT_EQ(child->GetParent(), b);
  // The transform's Parent pointer follows the widget's parent, so world placement is computed
  // under b.
  EXPECT_EQ(child->GetTransform().Parent, &b->GetTransform());

  // During a walk the child waits once in the pending children, and the end-of-frame pass does
  // not list it twice.
  {
    // While this guard lives, b counts as walking its children, so AddChild goes to the pending
    // list instead. The second call does not queue the child twice.
    CBaseWidget::ChildrenWalk walk(*b);
    b->AddChild(child);
    b->AddChild(child);
  }
  EXPECT_EQ(b->GetPendingChildren().size(), 1u);
  // The child is already listed in b, so moving it from pending leaves a single entry.
  b->ProcessPendingChildren();
  EXPECT_EQ(b->GetChildren().size(), 1u);
  EXPECT_TRUE(b->GetPendingChildren().empty());
}

// Layered sorting puts children in ascending layer order, with ties kept in order of addition.
TEST_F(ChildrenTest, LayersOrderChildrenStably) {
  CBaseWidget* parent = Make("p");
  parent->AddChild(Make("a", 0));
  parent->AddChild(Make("b", 2));
  parent->AddChild(Make("c", 0));
  parent->AddChild(Make("d", 1));
  parent->AddChild(Make("e", 2));
  // With layers a0 b2 c0 d1 e2, layer 0 gives "ac", layer 1 gives "d" and layer 2 gives "be".
  EXPECT_EQ(Order(parent), "acdbe");
  EXPECT_EQ(parent->GetHighestChildLayer(), 2);
  // Each child's order index matches its position after the sort.
  for (std::size_t i = 0; i < parent->GetChildren().size(); ++i)
    EXPECT_EQ(parent->GetChildren()[i]->GetOrderIndex(), static_cast<int>(i));

  // A layer change re-sorts without raising the highest child layer.
  parent->GetChildByName("a")->SetLayer(1);
  // a now ties d at layer 1 and stays before it because it was added first, which gives "cadbe".
  EXPECT_EQ(Order(parent), "cadbe");
  parent->GetChildByName("c")->SetLayer(5);
  // c at layer 5 sorts last, yet the highest layer stays 2, so SetLayer does not update it.
  EXPECT_EQ(Order(parent), "adbec");
  EXPECT_EQ(parent->GetHighestChildLayer(), 2);

  // Explicit order keeps the order of addition.
  CBaseWidget* plain = Make("q");
  // Sort mode 0 ignores layers, so x at layer 3 stays ahead of y at layer 1.
  plain->SetChildrenSortMode(0);
  plain->AddChild(Make("x", 3));
  plain->AddChild(Make("y", 1));
  EXPECT_EQ(Order(plain), "xy");
}

TEST_F(ChildrenTest, BringChildToFrontRaisesLayersOrMovesToTheEnd) {
  CBaseWidget* parent = Make("p");
  CBaseWidget* a = Make("a");
  parent->AddChild(a);
  parent->AddChild(Make("b"));
  parent->AddChild(Make("c"));
  // In layered mode each call sets the child's layer to the highest layer plus one and records
  // that as the new highest. From all zeros, a goes to 1, then 2, then 3.
  for (int n = 1; n <= 3; ++n) {
    parent->BringChildToFront(a);
    EXPECT_EQ(a->GetLayer(), n);
    EXPECT_EQ(parent->GetHighestChildLayer(), n);
  }
  EXPECT_EQ(Order(parent), "bca");
  CBaseWidget* b = parent->GetChildByName("b");
  // BringToFront on the child asks its parent. The highest layer is 3, so b gets layer 4 and ends
  // up after a.
  b->BringToFront();
  EXPECT_EQ(b->GetLayer(), 4);
  EXPECT_EQ(Order(parent), "cab");

  CBaseWidget* plain = Make("q");
  plain->SetChildrenSortMode(0);
  CBaseWidget* x = Make("x");
  plain->AddChild(x);
  plain->AddChild(Make("y"));
  plain->AddChild(Make("z"));
  // In explicit mode the child just moves to the end of the list, and its layer stays 0.
  plain->BringChildToFront(x);
  EXPECT_EQ(Order(plain), "yzx");
  EXPECT_EQ(x->GetLayer(), 0);
  // A widget that is not a child is not appended.
  plain->BringChildToFront(Make("stranger"));
  EXPECT_EQ(Order(plain), "yzx");
}

TEST_F(ChildrenTest, BringToFrontDuringUpdateWaitsForTheNextRender) {
  CBaseWidget* parent = Make("p");
  HookWidget* a = Make<HookWidget>("a");
  parent->AddChild(a);
  parent->AddChild(Make("b"));
  // Captures by reference, so the hook calls the parent while the parent is walking its children
  // in Update.
  a->OnUpdate = [&] { parent->BringChildToFront(a); };

  parent->Update(0.01f);
  EXPECT_EQ(Order(parent), "ab");
  // The request is queued as a deferred operation instead of changing the list during the walk.
  ASSERT_EQ(parent->GetDeferredOps().size(), 1u);
  EXPECT_EQ(parent->GetDeferredOps()[0].op, DeferredChildOp_BringChildToFront);
  // Cleared so that no later update queues the request again.
  a->OnUpdate = nullptr;

  // Render carries out the queued operation and empties the queue, so a ends up after b.
  parent->Render();
  EXPECT_EQ(Order(parent), "ba");
  EXPECT_TRUE(parent->GetDeferredOps().empty());
}

TEST_F(ChildrenTest, BringToFrontBeforeHavingAParentTakesTwoRenders) {
  CBaseWidget* parent = Make("p");
  parent->AddChild(Make("a"));
  CBaseWidget* late = Make("l");
  // Without a parent, the request waits in the widget's own deferred operations.
  late->BringToFront();
  ASSERT_EQ(late->GetDeferredOps().size(), 1u);
  EXPECT_EQ(late->GetDeferredOps()[0].op, DeferredChildOp_BringToFront);
  parent->AddChild(Make("b"));
  // Being attached does not carry out the waiting request, so l keeps its place by addition order.
  parent->AddChild(late);
  parent->AddChild(Make("c"));
  EXPECT_EQ(Order(parent), "ablc");

  // The first render hands the request to the parent, which is walking its children.
  parent->Render();
  EXPECT_EQ(Order(parent), "ablc");
  EXPECT_TRUE(late->GetDeferredOps().empty());
  EXPECT_EQ(parent->GetDeferredOps().size(), 1u);
  // The second render carries out the parent's queued request, so l ends up after c.
  parent->Render();
  EXPECT_EQ(Order(parent), "abcl");
}

TEST_F(ChildrenTest, AdditionsDuringAWalkWaitForTheEndOfFrame) {
  CBaseWidget* parent = Make("p");
  HookWidget* opener = Make<HookWidget>("o");
  parent->AddChild(opener);
  CBaseWidget* window = Make("w");
  // The tag lets the test look the widget up while it is still pending.
  window->SetTag(7);
  opener->OnUpdate = [&] { parent->AddChild(window); };

  parent->Update(0.01f);
  opener->OnUpdate = nullptr;
  EXPECT_EQ(Order(parent), "o");
  ASSERT_EQ(parent->GetPendingChildren().size(), 1u);
  // The parent link is set at once, even though the widget is not yet listed.
  EXPECT_EQ(window->GetParent(), parent);
  EXPECT_EQ(parent->GetChildByTag(7), window);  // found while pending

  // Only listed children can be removed: a pending one stays on its way.
  parent->RemoveChild(window);
  EXPECT_EQ(parent->GetPendingChildren().size(), 1u);

  // The pending widget is appended after the listed children.
  parent->ProcessPendingChildren();
  EXPECT_EQ(Order(parent), "ow");
  EXPECT_TRUE(parent->GetPendingChildren().empty());
}

TEST_F(ChildrenTest, LookupsSearchDepthFirstThenPending) {
  CBaseWidget* root = Make("r");
  CBaseWidget* first = Make("first");
  CBaseWidget* grandchild = Make("x");
  CBaseWidget* second = Make("x");
  grandchild->SetTag(5);
  second->SetTag(5);
  root->AddChild(first);
  first->AddChild(grandchild);
  root->AddChild(second);
  // Recursive lookups go depth first, so first's grandchild is found before the later sibling
  // second. Recursive is the default. Passing false searches the direct children only.
  EXPECT_EQ(root->GetChildByTag(5, true), grandchild);
  EXPECT_EQ(root->GetChildByTag(5), grandchild);
  EXPECT_EQ(root->GetChildByTag(5, false), second);
  EXPECT_EQ(root->GetChildByName("x", true), grandchild);
  EXPECT_EQ(root->GetChildByName("x", false), second);
  EXPECT_EQ(root->GetChildByTag(6), nullptr);
  // Names are compared exactly, so "X" does not match "x".
  EXPECT_EQ(root->GetChildByName("X"), nullptr);

  // A pending grandchild is found after every listed child.
  CBaseWidget* pending = Make("late");
  pending->SetTag(9);
  {
    // This walk is on second, so "late" waits in second's pending list, one level below root.
    CBaseWidget::ChildrenWalk walk(*second);
    second->AddChild(pending);
  }
  EXPECT_EQ(root->GetChildByTag(9), pending);
  EXPECT_EQ(root->GetChildByName("late"), pending);

  // A pending child with the tag and name of listed ones is found only after all of them.
  CBaseWidget* twin = Make("x");
  twin->SetTag(5);
  {
    // The twin waits in root's own pending list, which is searched after the listed children.
    CBaseWidget::ChildrenWalk walk(*root);
    root->AddChild(twin);
  }
  ASSERT_EQ(root->GetPendingChildren().size(), 1u);
  EXPECT_EQ(root->GetChildByTag(5, true), grandchild);
  EXPECT_EQ(root->GetChildByTag(5, false), second);
  EXPECT_EQ(root->GetChildByName("x", true), grandchild);
  EXPECT_EQ(root->GetChildByName("x", false), second);
  CBaseWidget* deeper = Make("y");
  deeper->SetTag(11);
  CBaseWidget* pendingTwin = Make("y");
  pendingTwin->SetTag(11);
  second->AddChild(deeper);
  {
    CBaseWidget::ChildrenWalk walk(*first);
    first->AddChild(pendingTwin);
  }
  EXPECT_EQ(root->GetChildByTag(11), pendingTwin) << "a subtree, its pending children included, before the next sibling";
  // Searching from second never reaches first's pending twin, so it finds its own listed child
  // deeper.
  EXPECT_EQ(second->GetChildByTag(11), deeper);
}

TEST_F(ChildrenTest, RemovingDetachesAndRemovingAllDestroys) {
  CBaseWidget* parent = Make("p");
  CBaseWidget* a = Make("a");
  CBaseWidget* b = Make("b");
  CBaseWidget* pending = Make("n");
  // Both removed children keep alpha 128 in their own colour, so leaving the parent does not reset
  // opacity.
  parent->SetOpacity(128);
  parent->AddChild(a);
  parent->AddChild(b);
  {
    CBaseWidget::ChildrenWalk walk(*parent);
    parent->AddChild(pending);
  }

  // RemoveChild only detaches. The widget is not destroyed, and its transform link is cleared too.
  parent->RemoveChild(a);
  EXPECT_EQ(a->GetParent(), nullptr);
  EXPECT_EQ(a->GetTransform().Parent, nullptr);
  EXPECT_FALSE(a->IsDestroyed());
  EXPECT_EQ(a->GetOwnColor().GetA(), 128);
  EXPECT_EQ(Order(parent), "b");
  // a is no longer listed, so this second removal changes nothing.
  parent->RemoveChild(a);  // no longer a child: nothing
  EXPECT_EQ(Order(parent), "b");

  // Listed children are destroyed and unlinked. The pending child is neither destroyed nor
  // dropped.
  parent->RemoveAllChildren();
  EXPECT_TRUE(parent->GetChildren().empty());
  EXPECT_TRUE(b->IsDestroyed());
  EXPECT_EQ(b->GetParent(), nullptr);
  EXPECT_EQ(b->GetOwnColor().GetA(), 128);
  EXPECT_EQ(parent->GetPendingChildren().size(), 1u);
  EXPECT_FALSE(pending->IsDestroyed());
}

// The end-of-frame pass drops and unlinks destroyed listed children. It moves pending children in
// each subtree whose children are not locked and leaves locked subtrees as they are.
TEST_F(ChildrenTest, EndOfFramePassDropsDestroyedAndSkipsLockedSubtrees) {
  CBaseWidget* root = Make("r");
  CBaseWidget* gone = Make("g");
  CBaseWidget* locked = Make("l");
  CBaseWidget* open = Make("o");
  root->AddChild(gone);
  root->AddChild(locked);
  root->AddChild(open);
  CBaseWidget* lockedKid = Make("k");
  CBaseWidget* openKid = Make("m");
  {
    // Two guards can be alive at once, each on its own widget, so both kids go into pending lists.
    CBaseWidget::ChildrenWalk lockWalk(*locked);
    CBaseWidget::ChildrenWalk openWalk(*open);
    locked->AddChild(lockedKid);
    open->AddChild(openKid);
  }
  // The lock is set after the additions, so lockedKid is already waiting when the pass arrives.
  locked->SetChildrenLocked(true);
  gone->SetDestroyed(true);

  // Called on root only, yet the children of open are processed too, so the pass goes down the
  // tree.
  root->ProcessPendingChildren();
  EXPECT_EQ(Order(root), "lo");
  EXPECT_EQ(gone->GetParent(), nullptr);
  EXPECT_TRUE(locked->GetChildren().empty());
  EXPECT_EQ(locked->GetPendingChildren().size(), 1u);
  EXPECT_EQ(Order(open), "m");
}

TEST_F(ChildrenTest, MoveToParentKeepsTheWorldPlacementUnderATurnedScaledParent) {
  CBaseWidget* a = Make("a");
  CBaseWidget* b = Make("b");
  b->SetPosition(Vector(100, 100));
  b->SetRotation(90);
  // Under b's scale of 2 and turn of 90, keeping world placement gives the child scale 1/2 = 0.5
  // and rotation 30 - 90 = -60.
  b->SetScaleOne(2);
  CBaseWidget* child = Make("c");
  child->SetSize(Vector(10, 10));
  child->SetPosition(Vector(50, 30));
  child->SetRotation(30);
  a->AddChild(child);
  // The world corners are copied before the move so they can be compared with the new ones.
  std::vector<Vector> before = child->GetWorldQuad();

  child->MoveToParent(b, true);
  EXPECT_EQ(child->GetParent(), b);
  EXPECT_TRUE(a->GetChildren().empty());
  ASSERT_EQ(Order(b), "c");
  const std::vector<Vector>& after = child->GetWorldQuad();
  // All four corners must match within 0.01 after the local values are recomputed.
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(after[i].x, before[i].x, 1e-2f) << i;
    EXPECT_NEAR(after[i].y, before[i].y, 1e-2f) << i;
  }
  EXPECT_NEAR(child->GetScale().x, 0.5f, 1e-6f);
  EXPECT_NEAR(child->GetRotation(), -60.0f, 1e-3f);

  // Without keeping the world placement the local values stay as they were.
  CBaseWidget* other = Make("d");
  other->SetPosition(Vector(7, 8));
  b->AddChild(other);
  // With false, the local position 7, 8 is kept as is and only the parent and transform links
  // change.
  other->MoveToParent(a, false);
  EXPECT_EQ(other->GetParent(), a);
  EXPECT_EQ(other->GetTransform().Position, Vector(7, 8));
  EXPECT_EQ(other->GetTransform().Parent, &a->GetTransform());
}

TEST_F(ChildrenTest, DeletedWidgetLeavesItsParentAndItsChildren) {
  // These widgets are created outside the fixture so the test can delete them itself at a chosen
  // moment.
  auto parent = std::make_unique<CBaseWidget>();
  auto* doomed = new CBaseWidget();
  CBaseWidget* kept = Make("k");
  parent->AddChild(doomed);
  parent->AddChild(kept);
  {
    CBaseWidget::ChildrenWalk walk(*parent);
    // Called during a walk, so a bring-to-front request for doomed is queued on the parent.
    parent->BringChildToFront(doomed);
  }
  delete doomed;
  EXPECT_EQ(Order(parent.get()), "k");
  // Deleting the child also dropped the parent's queued request that named it.
  EXPECT_TRUE(parent->GetDeferredOps().empty());

  // The parent goes: its listed and pending children lose their links; the ones not yet
  // destroyed are given to Destroy, persistent ones only detached; then the destroy callback.
  auto* owner = new CBaseWidget();
  CBaseWidget* plain = Make("plain");
  CBaseWidget* persistent = Make("persistent");
  CBaseWidget* waiting = Make("waiting");
  // A persistent child is only detached when its parent is deleted, never destroyed.
  persistent->SetPersistent(true);
  owner->AddChild(plain);
  owner->AddChild(persistent);
  {
    CBaseWidget::ChildrenWalk walk(*owner);
    owner->AddChild(waiting);
  }
  bool called = false;
  // The test checks below that deleting the owner calls this callback.
  owner->SetDestroyCallback([&] { called = true; });
  delete owner;
  EXPECT_TRUE(called);
  for (CBaseWidget* child : {plain, persistent, waiting}) {
    EXPECT_EQ(child->GetParent(), nullptr) << child->GetName();
    EXPECT_EQ(child->GetTransform().Parent, nullptr) << child->GetName();
  }
  EXPECT_TRUE(plain->IsDestroyed());
  EXPECT_TRUE(waiting->IsDestroyed());
  EXPECT_FALSE(persistent->IsDestroyed());
  // The orphans can still be moved and placed without reaching the freed parent.
  persistent->SetPosition(Vector(1, 2));
  // The detached persistent widget can be attached to a new parent without touching the freed
  // owner.
  parent->AddChild(persistent);
  EXPECT_EQ(persistent->GetParent(), parent.get());
}

}  // namespace
