#pragma once
// The game's side of the application hooks: they join the frame loop and the window's events to
// the scenes manager and the widget tree. Until the init hook has made the scenes manager, every
// hook but the frame-end one does nothing.
#include "ZEP/Application.h"
#include "ZEP/ui/ScenesManager.h"

// The scenes manager, made on first use.
ZEP::veldra::managers::CScenesManager* GetScenesManager();

// The start-up of the game: script state, scenes manager with its factories, root, overlay and
// cursor, the layout type factory, and the switch to the configured "start_scene".
void HandleInit();
void HandleMouseMove();
void HandleMouseUp(int button);
void HandleMouseDown(int button);
void HandleKeyUp(int key);
void HandleKeyDown(int key);
// A restored device first resizes the root to the logical screen, then the tree hears of it.
void HandleRenderChange(ZEP::RenderChangeType type);
void HandleFocusChange(ZEP::FocusChangeType type);
void HandleUpdate();
void HandleDraw();
// The scenes manager's end of frame, then (with or without a manager) the deletion of the
// widgets queued for it. Runs after every gated turn, whether its frame was drawn or not.
void HandleFrameEnd();
