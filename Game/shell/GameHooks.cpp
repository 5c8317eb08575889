#include "shell/GameHooks.h"

// The scenes manager and the widget tree plug in here once they exist; until then the game
// shows the cleared frame.
void HandleInit() {}
void HandleMouseMove() {}
void HandleMouseUp(int button) {}
void HandleMouseDown(int button) {}
void HandleKeyUp(int key) {}
void HandleKeyDown(int key) {}
void HandleRenderChange(ZEP::RenderChangeType type) {}
void HandleFocusChange(ZEP::FocusChangeType type) {}
void HandleUpdate() {}
void HandleDraw() {}
void HandleFrameEnd() {}
