/*
 * Records each window a slot makes together with its serial. DestroySlotWindows deletes the
 * recorded windows that still exist, taking the route that matches how the registry holds each
 * one.
 */
#include "shell/WindowSlot.h"

#include <utility>
#include <vector>

#include "ZEP/ui/WidgetRegistry.h"

using ZEP::veldra::ui::CBaseWidget;

namespace {

// A function-local static, so the list exists before any slot first notes a window.
std::vector<std::pair<CBaseWidget*, uint64_t>>& SlotWindows() {
  static std::vector<std::pair<CBaseWidget*, uint64_t>> windows;
  return windows;
}

}  // namespace

void NoteSlotWindow(CBaseWidget* window) {
  SlotWindows().emplace_back(window, window->GetSerial());
}

void DestroySlotWindows() {
  std::vector<std::pair<CBaseWidget*, uint64_t>> windows;
  // Swapped out first, so the shared list is empty while the deletions run.
  windows.swap(SlotWindows());
  ZEP::veldra::ui::CWidgetRegistry& registry = ZEP::veldra::ui::CWidgetRegistry::Get();
  for (const auto& [window, serial] : windows) {
    // The serial tells a deleted window from a newer widget at the same address.
    if (!CBaseWidget::Exists(window, serial)) continue;
    window->SetPersistent(false);
    if (registry.IsQueued(window)) continue;  // the queue deletes it
    if (registry.IsLive(window)) {
      window->Destroy();
    } else {
      // Out of the registry's lists: its slot is its only owner.
      window->DetachFromParent();
      delete window;
    }
  }
  // Empties the registry's deletion queue, which also deletes the windows skipped above as already
  // queued.
  ZEP::veldra::ui::CWidgetRegistry::Get().DeleteQueued();
}
