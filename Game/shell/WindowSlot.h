#pragma once
// The slot of one of the game's windows: the window is made by its factory on first use and kept;
// should it ever have been deleted (tests do that), the next request makes it anew. Windows are
// made and asked for on the main thread only (the preloader runs its steps there too).
#include <cstdint>

#include "ZEP/ui/BaseWidget.h"

// Notes a window a slot has made (see DestroySlotWindows).
void NoteSlotWindow(ZEP::veldra::ui::CBaseWidget* window);
// Every window the slots have made and that still exists is deleted for good, as the game never
// does: for a process that lets an application go and makes another (tests). A persistent window
// that a scene's deletion has detached has left the registry's live list, so only the slots know
// it.
void DestroySlotWindows();

template <typename Window>
class CWindowSlot {
 public:
  // The window, made by `create` when there is none yet or it was deleted.
  static Window* Get(Window* (*create)()) {
    if (Find() == nullptr) {
      Instance = create();
      Serial = Instance != nullptr ? Instance->GetSerial() : 0;
      if (Instance != nullptr) NoteSlotWindow(Instance);
    }
    return Instance;
  }
  // The window when it exists; null otherwise, and nothing is made.
  static Window* Find() {
    return Instance != nullptr && ZEP::veldra::ui::CBaseWidget::Exists(Instance, Serial) ? Instance : nullptr;
  }

 private:
  static inline Window* Instance = nullptr;
  static inline uint64_t Serial = 0;
};

template <typename Window>
Window* GetWindowSlot(Window* (*create)()) {
  return CWindowSlot<Window>::Get(create);
}
