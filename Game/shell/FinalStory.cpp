/*
 * Chains the end-of-game sequence onto a scene. Each step wraps its callback with WhileExists, so
 * the callback runs only if the scene is still the same living widget. If a step's window cannot
 * be made, its callback runs at once without the wrapper.
 */
#include "shell/FinalStory.h"

#include "shell/Comics.h"
#include "shell/CreditsWindow.h"

using ZEP::veldra::ui::CBaseWidget;

namespace {

// The callback, run only while the scene that asked for it exists.
std::function<void()> WhileExists(CBaseWidget* scene, const std::function<void()>& callback) {
  // The serial is captured with the pointer, so a later widget at the same address fails the
  // Exists check.
  const uint64_t serial = scene->GetSerial();
  return [scene, serial, callback] {
    if (callback && CBaseWidget::Exists(scene, serial)) callback();
  };
}

}  // namespace

void ShowFinalComics(CBaseWidget* scene, const std::function<void()>& finished) {
  CComics* comics = CreateComics();
  if (comics == nullptr) {
    // Run directly, since no window will ever call it.
    if (finished) finished();
    return;
  }
  comics->Load(kFinalComicsPath);
  comics->SetFinishCallback(WhileExists(scene, finished));
  scene->AddChild(comics);
  // Brought to front after AddChild, so it covers the scene's other children.
  comics->BringToFront();
}

void ShowCreditsOver(CBaseWidget* scene, const std::function<void()>& closed) {
  CCreditsWindow* credits = GetCreditsWindow();
  if (credits == nullptr) {
    if (closed) closed();
    return;
  }
  scene->AddChild(credits);
  credits->SetCallback(WhileExists(scene, closed));
  credits->Show();
  credits->BringToFront();
}
