#pragma once
// The slot of one of the game's windows: the window is made by its factory on first use and kept;
// should it ever have been deleted (tests do that), the next request makes it anew. The preloader
// may make a window while the main thread asks for it, so the slot is locked.
#include <cstdint>
#include <mutex>

#include "ZEP/ui/BaseWidget.h"

template <typename Window>
Window* GetWindowSlot(Window* (*create)()) {
  static std::mutex lock;
  static Window* instance = nullptr;
  static uint64_t serial = 0;
  std::lock_guard<std::mutex> hold(lock);
  if (instance == nullptr || !ZEP::veldra::ui::CBaseWidget::Exists(instance, serial)) {
    instance = create();
    serial = instance != nullptr ? instance->GetSerial() : 0;
  }
  return instance;
}
