#pragma once
// Drawing the screen for the layout audit: the one way both the views of the editions and the
// small windows the rules are proven on draw the whole screen as the game draws it and read a box
// of it back.
#include "ZEP/Application.h"
#include "ZEP/ui/BaseWidget.h"
#include "layout/LayoutAudit.h"

namespace zeptest {

// The tree under the root drawn on the application's device, only the box of it (design units of
// the screen, whose whole is screen), and that box read back. A box that cannot be read fails the
// test and reads black.
PixelPatch DrawScreenBox(ZEP::CGameApplication* app, ZEP::veldra::ui::CBaseWidget* root, const PixelBox& screen,
                         const PixelBox& box);

}  // namespace zeptest
