// Drawing for the layout audit: the screen drawn and a box of it read back, the same for the views
// and for the small windows of the rules' proofs, and the frames a measurement plans: each subject
// drawn over just the art and what it stands on, with it and without it.
#include "layout/LayoutDrawing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ZEP/Render.h"

namespace zeptest {

using ZEP::veldra::ui::CBaseWidget;

PixelPatch DrawScreenBox(ZEP::CGameApplication* app, CBaseWidget* root, const PixelBox& screen, const PixelBox& box) {
  ZEP::platform::IDevice* device = app->Renderer.GetDevice();
  const int left = box.Left - screen.Left, top = box.Top - screen.Top;
  device->SetScissor(left, top, box.Width, box.Height);
  app->Renderer.BeginFrame();
  ZEP::MarkScreenMask();
  root->Render();
  ZEP::EndStencilMask();
  app->Renderer.Flush(true);
  PixelPatch patch;
  patch.Box = box;
  patch.Pixels.assign(static_cast<size_t>(std::max(box.Width, 0)) * std::max(box.Height, 0), 0);
  std::vector<uint8_t> rgba;
  if (box.Width > 0 && device->ReadPixels(left, top, box.Width, box.Height, rgba))
    for (size_t k = 0; k < patch.Pixels.size(); ++k)
      patch.Pixels[k] = (uint32_t(rgba[k * 4]) << 16) | (uint32_t(rgba[k * 4 + 1]) << 8) | rgba[k * 4 + 2];
  else if (box.Width > 0)
    ADD_FAILURE() << "the screen could not be read at " << Describe(box);
  app->Renderer.EndFrame();
  device->SetScissor(0, 0, 0, 0);
  return patch;
}

std::set<size_t> CLayoutAudit::Needs(const Read& read) const {
  std::set<size_t> needed = Subjects[read.Index].Backers;
  if (read.With) needed.insert(read.Index);
  return needed;
}

bool CLayoutAudit::Fits(const Plan& plan, const Read& read) const {
  // Nothing the plan shows that the read does not need reaches its region...
  const std::set<size_t> needed = Needs(read);
  const PixelBox own = RegionOf(read.Index);
  for (size_t shown : plan.Shown)
    if (needed.count(shown) == 0 && Meets(Subjects[shown].Extent, own)) return false;
  if (!read.With && plan.Shown.count(read.Index) != 0) return false;
  // ...and nothing it adds reaches the region of a read already planned.
  for (const Read& other : plan.Reads) {
    const std::set<size_t> otherNeeded = Needs(other);
    const PixelBox otherRegion = RegionOf(other.Index);
    for (size_t add : needed)
      if (plan.Shown.count(add) == 0 && otherNeeded.count(add) == 0 && Meets(Subjects[add].Extent, otherRegion))
        return false;
  }
  return true;
}

std::vector<CLayoutAudit::Plan> CLayoutAudit::PlanFrames(const std::vector<size_t>& indices) const {
  std::vector<Plan> plans;
  for (size_t i : indices)
    for (bool withIt : {true, false}) {
      const Read read{i, withIt};
      auto plan = std::find_if(plans.begin(), plans.end(), [&](const Plan& p) { return Fits(p, read); });
      if (plan == plans.end()) plan = plans.insert(plans.end(), Plan());
      const std::set<size_t> needed = Needs(read);
      plan->Shown.insert(needed.begin(), needed.end());
      plan->Reads.push_back(read);
    }
  return plans;
}

namespace {

// While it lives, only the window's own drawing shows: what lies outside it (the scene and the
// windows beneath) is hidden, and the scenery is painted black at its own opacity, so that a faded
// cover stays unseen.
class CWindowAlone {
 public:
  CWindowAlone(CBaseWidget* root, const std::vector<CBaseWidget*>& scenery) : Scenery(scenery) {
    for (CBaseWidget* node = root; node->GetParent() != nullptr; node = node->GetParent())
      for (CBaseWidget* sibling : node->GetParent()->GetChildren())
        if (sibling != node && sibling->IsVisible()) Outside.push_back(sibling);
    for (CBaseWidget* widget : Outside) widget->SetVisible(false);
    for (CBaseWidget* picture : Scenery) {
      Colors.push_back(picture->GetOwnColor());
      picture->SetColor(ZEP::Color(picture->GetOwnColor().Value & 0xFF000000u));
    }
  }
  ~CWindowAlone() {
    for (size_t k = 0; k < Scenery.size(); ++k) Scenery[k]->SetColor(Colors[k]);
    for (CBaseWidget* widget : Outside) widget->SetVisible(true);
  }
  CWindowAlone(const CWindowAlone&) = delete;
  CWindowAlone& operator=(const CWindowAlone&) = delete;

 private:
  const std::vector<CBaseWidget*>& Scenery;
  std::vector<CBaseWidget*> Outside;
  std::vector<ZEP::Color> Colors;
};

PixelPatch Crop(const PixelPatch& frame, const PixelBox& box) {
  PixelPatch patch;
  patch.Box = box;
  patch.Pixels.reserve(static_cast<size_t>(box.Width) * box.Height);
  for (int y = box.Top; y < box.Bottom(); ++y)
    for (int x = box.Left; x < box.Right(); ++x) patch.Pixels.push_back(frame.At(x, y));
  return patch;
}

}  // namespace

void CLayoutAudit::DrawReads(const std::vector<size_t>& indices, std::vector<PixelPatch>& with,
                             std::vector<PixelPatch>& beneath, const std::vector<CBaseWidget*>* blackened) {
  // The pixels a read keeps: the subject's region and around it the reach of the line test.
  auto readable = [this](size_t i) {
    const PixelBox region = RegionOf(i);
    return region.Width == 0 ? region : Grow(region, kLineHalfWidth);
  };
  const std::vector<Plan> plans = PlanFrames(indices);
  with.assign(Subjects.size(), PixelPatch());
  beneath.assign(Subjects.size(), PixelPatch());
  const CWindowAlone alone(Root, blackened != nullptr ? *blackened : Scenery);
  for (const Plan& plan : plans) {
    for (size_t i = 0; i < Subjects.size(); ++i) Subjects[i].Widget->SetVisible(plan.Shown.count(i) != 0);
    // One read of the box around all that the plan reads.
    PixelBox area;
    for (const Read& read : plan.Reads) area = Union(area, readable(read.Index));
    const PixelPatch frame = Draw(area);
    ++Frames;
    for (const Read& read : plan.Reads) (read.With ? with : beneath)[read.Index] = Crop(frame, readable(read.Index));
  }
  for (Subject& subject : Subjects) subject.Widget->SetVisible(true);
}


}  // namespace zeptest
