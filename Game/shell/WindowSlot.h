#pragma once
// The slot of one of the game's windows: the window is made by its factory on first use and kept;
// should it ever have been deleted (tests do that), the next request makes it anew. The preloader
// may make a window while the main thread asks for it, so the slot is locked.
#include <cstdint>
#include <mutex>

#include "ZEP/ui/BaseWidget.h"

// Notes a window a slot has made (see DestroySlotWindows).
void NoteSlotWindow(ZEP::veldra::ui::CBaseWidget* window);
// Every window the slots have made and that still exists is deleted for good, as the game never
// does: for a process that lets an application go and makes another (tests). A persistent window
// that a scene's deletion has detached has left the registry's live list, so only the slots know
// it.
void DestroySlotWindows();

template <typename Window>
Window* GetWindowSlot(Window* (*create)()) {
  static std::mutex lock;
  static Window* instance = nullptr;
  static uint64_t serial = 0;
  std::lock_guard<std::mutex> hold(lock);
  if (instance == nullptr || !ZEP::veldra::ui::CBaseWidget::Exists(instance, serial)) {
    instance = create();
    serial = instance != nullptr ? instance->GetSerial() : 0;
    if (instance != nullptr) NoteSlotWindow(instance);
  }
  return instance;
}
