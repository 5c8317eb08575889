#pragma once
#include "ZEP/Application.h"

// The application's hooks through which the game does all its work.
void HandleInit();
void HandleMouseMove();
void HandleMouseUp(int button);
void HandleMouseDown(int button);
void HandleKeyUp(int key);
void HandleKeyDown(int key);
void HandleRenderChange(ZEP::RenderChangeType type);
void HandleFocusChange(ZEP::FocusChangeType type);
void HandleUpdate();
void HandleDraw();
void HandleFrameEnd();
