/*
 * Tests the widget registry's life cycle. CreateWidget runs Init and then adds the widget to the
 * live list. Destroy takes a widget off that list and queues it once. A later pass (DeleteQueued,
 * or EndRenderedFrame at a rendered frame's end) deletes queued widgets with their subtrees and
 * skips persistent ones. The fixture learns of each deletion through a destroy callback that
 * appends the widget's name to Deleted. It drains the shared singleton's queue before and after
 * every test, so counts start from zero and persistent widgets are freed in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/FakeServices.h"
#include "support/TestApplication.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "platform/RecordingDevice.h"

using namespace ZEP;
using namespace ZEP::veldra::ui;

namespace {

// A widget that counts its Init calls and whether it was registered when Init ran.
class CInitProbe : public CBaseWidget {
 public:
  void Init() override {
    ++InitCalls;
    // Read inside Init, so false proves registration happens only after Init returns. The default
    // of true also makes the later check fail if Init never ran.
    LiveDuringInit = CWidgetRegistry::Get().IsLive(this);
  }
  int InitCalls = 0;
  bool LiveDuringInit = true;
};

// Widgets made here record their name in `Deleted` when the registry deletes them.
class WidgetRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // clock is filled in through the pointer by the helper; tests set its step or time to drive
    // the renderer and the manager's timings.
    app = zeptest::MakeWidgetApplication(&clock);
    // Nothing left queued by earlier tests may be counted here.
    CWidgetRegistry::Get().DeleteQueued();
  }
  void TearDown() override {
    // Two passes: the first frees what the test queued, the second frees the kept widgets once
    // they are no longer persistent.
    CWidgetRegistry& registry = CWidgetRegistry::Get();
    registry.DeleteQueued();
    // A persistent widget that left the live list belongs to whoever holds it: here, the test.
    for (CBaseWidget* widget : Kept) {
      // Unmarked first, because Destroy on a persistent widget only detaches it and the pass skips
      // it.
      widget->SetPersistent(false);
      // A kept widget still live goes through Destroy and the second pass. One already out of the
      // live list would not be queued again, so it is deleted here directly.
      if (registry.IsLive(widget))
        widget->Destroy();
      else
        delete widget;
    }
    registry.DeleteQueued();
  }

  CBaseWidget* Make(const std::string& name) {
    CBaseWidget* widget = CreateWidget<CBaseWidget>();
    widget->SetName(name);
    // The name is captured by value, so the callback can record it even while the widget is being
    // torn down.
    widget->SetDestroyCallback([this, name] { Deleted.push_back(name); });
    return widget;
  }
  bool WasDeleted(const std::string& name) const {
    // Exactly one entry is required, so a widget deleted twice fails the check just as one never
    // deleted does.
    return std::count(Deleted.begin(), Deleted.end(), name) == 1;
  }
  // A persistent widget outlives the registry's passes; the test hands it back at the end.
  CBaseWidget* MakePersistent(const std::string& name) {
    CBaseWidget* widget = Make(name);
    widget->SetPersistent(true);
    Kept.push_back(widget);
    return widget;
  }

  CGameApplication* app = nullptr;
  zeptest::FakeTimeManager* clock = nullptr;
  std::vector<std::string> Deleted;
  std::vector<CBaseWidget*> Kept;
};

TEST_F(WidgetRegistryTest, FactoryInitialisesThenRegisters) {
  CWidgetRegistry& registry = CWidgetRegistry::Get();
  const size_t before = registry.GetLiveCount();
  CInitProbe* probe = CreateWidget<CInitProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->InitCalls, 1);
  EXPECT_FALSE(probe->LiveDuringInit) << "Init runs before the widget joins the live list";
  EXPECT_TRUE(registry.IsLive(probe));
  EXPECT_EQ(registry.GetLiveCount(), before + 1);
  // The newest widget is last, so the live list keeps creation order.
  EXPECT_EQ(registry.GetLiveWidgets().back(), probe) << "live list in creation order";
  probe->Destroy();
}

TEST_F(WidgetRegistryTest, DestroyTwiceQueuesOnceAndDeletesOnlyAtThePass) {
  CWidgetRegistry& registry = CWidgetRegistry::Get();
  CBaseWidget* widget = Make("w");
  widget->Destroy();
  widget->Destroy();
  EXPECT_TRUE(widget->IsDestroyed());
  EXPECT_FALSE(registry.IsLive(widget));
  EXPECT_EQ(registry.GetQueuedCount(), 1u);
  EXPECT_TRUE(Deleted.empty()) << "Destroy only queues";

  EXPECT_EQ(registry.DeleteQueued(), 1u);
  EXPECT_TRUE(WasDeleted("w"));
  // The pointer is dangling here; IsLive may only compare the address, never read through it.
  EXPECT_FALSE(registry.IsLive(widget)) << "a deleted widget is asked about by its pointer only";
  EXPECT_EQ(registry.GetQueuedCount(), 0u);
  EXPECT_EQ(registry.DeleteQueued(), 0u) << "an empty queue deletes nothing";
}

TEST_F(WidgetRegistryTest, DeletionHappensAtTheEndOfRenderedFramesOnly) {
  // A device is installed and created so that Render can complete frames and the frame-end handler
  // can fire.
  app->Renderer.SetDevice(std::make_unique<platform::CRecordingDevice>());
  app->Renderer.CreateDirect3D();
  ASSERT_TRUE(app->Renderer.HasDevice());

  CBaseWidget* root = Make("root");
  root->SetCatchTouch(true);
  CBaseWidget* button = Make("button");
  button->SetCatchTouch(true);
  button->SetHotSpot(HS_UL);
  button->SetSizeF(100, 100, 0);
  root->AddChild(button);
  CBaseWidget* opened = Make("opened");
  // A click opens a widget and destroys the button that was clicked.
  button->SetEventCallback([&](CBaseWidget* self, CBaseWidget_EventType type, CBaseWidget_EventData) {
    if (type == CBaseWidget_EventType_MouseUpInside) {
      root->AddChild(opened);
      self->Destroy();
    }
    return ReturnCodes_Ok;
  });
  // Every rendered frame's end settles root's pending children and runs the deletion pass.
  app->SetFrameEndHandler([&] { EndRenderedFrame(root); });

  // (50,50) lies inside the button's 100x100 box anchored at the upper left, so the button sees
  // MouseUpInside and its callback runs.
  root->OnMouseUp(Vector(50, 50, 0), 0);
  ASSERT_TRUE(button->IsDestroyed());
  EXPECT_FALSE(root->HasChild(opened)) << "added during the walk: pending";
  EXPECT_EQ(root->GetChildByName("opened"), opened) << "a pending child is found at once";

  // 5 ms steps: the renderer's gate opens on the fourth turn.
  clock->StepMs = 5;
  for (int turn = 1; turn <= 3; ++turn) {
    app->Update();
    app->Render();
    EXPECT_EQ(app->RenderFlag, 0.0f);
    // On unrendered turns nothing changes: the destroyed button stays listed by root, and opened
    // stays pending.
    EXPECT_TRUE(Deleted.empty()) << "turn " << turn << " was not rendered";
    EXPECT_TRUE(root->HasChild(button)) << "turn " << turn;
    EXPECT_FALSE(root->HasChild(opened)) << "turn " << turn;
  }
  app->Update();
  app->Render();
  ASSERT_EQ(app->RenderFlag, 1.0f);
  EXPECT_TRUE(WasDeleted("button"));
  // On the rendered turn both changes land together: the button is deleted and removed, and opened
  // moves from pending to the children, leaving exactly one child.
  EXPECT_EQ(root->GetChildren(), std::vector<CBaseWidget*>{opened});
  root->Destroy();
}

TEST_F(WidgetRegistryTest, DeletingAWidgetDeletesItsSubtreeInOnePassButPersistentOnesSurvive) {
  CWidgetRegistry& registry = CWidgetRegistry::Get();
  CBaseWidget* root = Make("root");
  CBaseWidget* scene = Make("scene");
  CBaseWidget* panel = Make("panel");
  CBaseWidget* label = Make("label");
  CBaseWidget* window = MakePersistent("window");
  CBaseWidget* windowButton = Make("windowButton");
  root->AddChild(scene);
  scene->AddChild(panel);
  panel->AddChild(label);
  scene->AddChild(window);
  window->AddChild(windowButton);

  // scene is detached before Destroy, so no live parent lists it when the pass deletes it.
  root->RemoveChild(scene);
  scene->Destroy();
  EndRenderedFrame(root);

  // The window is persistent, so it is cut out of the deleted subtree rather than deleted.
  // windowButton was never destroyed, so it stays live under the window.
  EXPECT_EQ(Deleted, (std::vector<std::string>{"scene", "panel", "label"}))
      << "parents before children, all in the same pass";
  EXPECT_EQ(registry.GetQueuedCount(), 0u);
  // The persistent window is detached, unmarked, out of the live list, with its own subtree.
  EXPECT_EQ(window->GetParent(), nullptr);
  EXPECT_FALSE(window->IsDestroyed());
  EXPECT_FALSE(registry.IsLive(window));
  EXPECT_EQ(window->GetChildren(), std::vector<CBaseWidget*>{windowButton});
  EXPECT_TRUE(registry.IsLive(windowButton));

  // Reusable in the next scene.
  CBaseWidget* next = Make("next");
  root->AddChild(next);
  // The detached window can be attached again like any widget.
  next->AddChild(window);
  EXPECT_EQ(window->GetParent(), next);
  EXPECT_TRUE(next->HasChild(window));
  root->Destroy();
  // With no root passed, the deletion pass still runs; deleting next detaches the persistent
  // window once more.
  EndRenderedFrame(nullptr);
  EXPECT_TRUE(WasDeleted("next"));
  EXPECT_FALSE(WasDeleted("window"));
  EXPECT_EQ(window->GetParent(), nullptr);
}

TEST_F(WidgetRegistryTest, PersistentWidgetIsOnlyDetachedAndLeavesItsParentsList) {
  CWidgetRegistry& registry = CWidgetRegistry::Get();
  CBaseWidget* parent = Make("parent");
  parent->SetOpacity(128);
  CBaseWidget* window = MakePersistent("window");
  parent->AddChild(window);
  // The parent's opacity of 128 reaches the child as its colour's alpha.
  ASSERT_EQ(window->GetColor().GetA(), 128);

  window->Destroy();
  EXPECT_FALSE(window->IsDestroyed());
  EXPECT_EQ(window->GetParent(), nullptr);
  EXPECT_FALSE(parent->HasChild(window)) << "no half-attached child left in the parent";
  EXPECT_EQ(window->GetOwnColor().GetA(), 128) << "colour re-applied without a parent";
  EXPECT_FALSE(registry.IsLive(window));
  // The persistent widget is still queued once. The pass then drops it from the queue without
  // deleting it and returns 0.
  EXPECT_EQ(registry.GetQueuedCount(), 1u);

  EXPECT_EQ(registry.DeleteQueued(), 0u) << "persistent widgets are skipped";
  EXPECT_TRUE(Deleted.empty());
  window->Destroy();
  EXPECT_EQ(registry.GetQueuedCount(), 0u) << "not live any more: not queued again";
  parent->Destroy();
}

// Ways in which a widget can be deleted while a parent still lists it. After the pass no
// surviving widget may list it, and nobody reads freed memory (run under a sanitizer).
TEST_F(WidgetRegistryTest, DeletedWidgetNeverStaysListedByALiveParent) {
  CBaseWidget* root = Make("root");

  // A child queued before its parent, in the same frame.
  CBaseWidget* scene = Make("scene");
  CBaseWidget* child = Make("child");
  root->AddChild(scene);
  scene->AddChild(child);
  // The child is queued before its parent. Both must be deleted exactly once, even though the
  // parent's subtree also contains the child.
  child->Destroy();
  scene->Destroy();

  // A widget inside a children-locked subtree: the end-of-frame pass does not drop it.
  CBaseWidget* locked = Make("locked");
  CBaseWidget* inLocked = Make("inLocked");
  root->AddChild(locked);
  locked->AddChild(inLocked);
  // The locked parent is left in place; only its queued child must go.
  locked->SetChildrenLocked(true);
  inLocked->Destroy();

  // A widget inside a detached (persistent) window, which the pass never reaches.
  CBaseWidget* window = MakePersistent("window");
  CBaseWidget* inWindow = Make("inWindow");
  window->AddChild(inWindow);
  inWindow->Destroy();

  // A widget destroyed while it waits in its parent's pending children.
  CBaseWidget* pendingChild = Make("pendingChild");
  {
    // While this guard lives, locked is being walked, so AddChild only puts the child in the
    // pending list.
    CBaseWidget::ChildrenWalk walking(*locked);
    locked->AddChild(pendingChild);
  }
  // Destroyed after the guard ends but before any frame end, so it is still only pending when the
  // pass runs.
  pendingChild->Destroy();

  EndRenderedFrame(root);
  for (const char* name : {"scene", "child", "inLocked", "inWindow", "pendingChild"})
    EXPECT_TRUE(WasDeleted(name)) << name;
  EXPECT_EQ(root->GetChildren(), std::vector<CBaseWidget*>{locked});
  EXPECT_TRUE(locked->GetChildren().empty());
  EXPECT_TRUE(locked->GetPendingChildren().empty());
  EXPECT_TRUE(window->GetChildren().empty());
  root->Destroy();
}

TEST_F(WidgetRegistryTest, ResourcesAreReleasedOnlyWhenThePassDeletedSomething) {
  const std::string path = "w2-registry-unheld.xml";
  IResource* resource = app->Resources.GetXML(path);
  ASSERT_NE(resource, nullptr);
  // The only hold is dropped, so the resource is unheld but still cached.
  resource->Release();
  ASSERT_TRUE(app->Resources.Contains(path));

  EndRenderedFrame(nullptr);
  EXPECT_TRUE(app->Resources.Contains(path)) << "an empty queue does nothing at all";

  Make("w")->Destroy();
  // One deleted widget is enough for the pass to also release unheld resources.
  EndRenderedFrame(nullptr);
  EXPECT_FALSE(app->Resources.Contains(path));
}

TEST_F(WidgetRegistryTest, ExistsFromConstructionToDestructionAndNeverForAReusedAddress) {
  CBaseWidget* first = Make("first");
  CBaseWidget* second = Make("second");
  const uint64_t serial = first->GetSerial();
  EXPECT_NE(serial, second->GetSerial());
  EXPECT_TRUE(CBaseWidget::Exists(first, serial));
  EXPECT_FALSE(CBaseWidget::Exists(first, second->GetSerial())) << "the pair must match";
  EXPECT_FALSE(CBaseWidget::Exists(nullptr, serial));

  first->Destroy();
  EXPECT_TRUE(CBaseWidget::Exists(first, serial)) << "queued widgets are still allocated";
  EndRenderedFrame(nullptr);
  ASSERT_TRUE(WasDeleted("first"));
  // The memory is freed; Exists must decide by serial without dereferencing first.
  EXPECT_FALSE(CBaseWidget::Exists(first, serial)) << "the freed pointer is only compared";
  EXPECT_TRUE(CBaseWidget::Exists(second, second->GetSerial()));
  second->Destroy();

  // A new object at the very same address is another widget: the old serial stays dead.
  alignas(CBaseWidget) unsigned char storage[sizeof(CBaseWidget)];
  CBaseWidget* old = new (storage) CBaseWidget();
  const uint64_t oldSerial = old->GetSerial();
  old->~CBaseWidget();
  CBaseWidget* reused = new (storage) CBaseWidget();
  EXPECT_FALSE(CBaseWidget::Exists(reused, oldSerial));
  EXPECT_TRUE(CBaseWidget::Exists(reused, reused->GetSerial()));
  const uint64_t reusedSerial = reused->GetSerial();
  // Serials increase, so an old serial never matches a newer object at the same address.
  EXPECT_GT(reusedSerial, oldSerial);
  reused->~CBaseWidget();
  // Exists turns false at destruction, not just at deletion through the registry.
  EXPECT_FALSE(CBaseWidget::Exists(reused, reusedSerial));
}

TEST_F(WidgetRegistryTest, TwoThreadsCreateAndDestroyAtTheSameTime) {
  CWidgetRegistry& registry = CWidgetRegistry::Get();
  constexpr int kCount = 3000;
  // survivor is listed before the widgets removed later, so the final IsLive checks that lookups
  // still work after the list closes its gaps.
  CBaseWidget* survivor = CreateWidget<CBaseWidget>();
  const size_t before = registry.GetLiveCount();
  // Made up front so that the main thread can destroy them while the loader creates.
  std::vector<CBaseWidget*> early;
  for (int i = 0; i < kCount; ++i) early.push_back(CreateWidget<CBaseWidget>());

  std::vector<CBaseWidget*> loaderMade(kCount), mainMade(kCount);
  std::thread loader([&] {
    for (int i = 0; i < kCount; ++i) loaderMade[i] = CreateWidget<CBaseWidget>();
  });
  for (int i = 0; i < kCount; ++i) {
    mainMade[i] = CreateWidget<CBaseWidget>();
    early[i]->Destroy();
  }
  loader.join();

  // before excludes the early widgets. They add kCount, the two threads add 2×kCount, and
  // destroying early removes kCount: with kCount 3000 the count rises by 6000.
  EXPECT_EQ(registry.GetLiveCount(), before + 2 * kCount);
  EXPECT_EQ(registry.GetQueuedCount(), static_cast<size_t>(kCount));
  std::vector<CBaseWidget*> live = registry.GetLiveWidgets();
  std::set<CBaseWidget*> liveSet(live.begin(), live.end());
  EXPECT_EQ(liveSet.size(), live.size()) << "no widget listed twice";
  for (int i = 0; i < kCount; ++i) {
    ASSERT_TRUE(liveSet.count(loaderMade[i])) << i;
    ASSERT_TRUE(liveSet.count(mainMade[i])) << i;
    ASSERT_TRUE(registry.IsLive(loaderMade[i])) << i;
  }

  for (int i = 0; i < kCount; ++i) {
    loaderMade[i]->Destroy();
    mainMade[i]->Destroy();
  }
  // The 3000 early widgets plus the 6000 made by the two threads, all queued, are deleted in one
  // pass.
  EXPECT_EQ(registry.DeleteQueued(), static_cast<size_t>(3 * kCount));
  EXPECT_EQ(registry.GetLiveCount(), before);
  EXPECT_TRUE(registry.IsLive(survivor)) << "still found after the list closed its holes";
  survivor->Destroy();
  EXPECT_FALSE(registry.IsLive(survivor));
}

}  // namespace
