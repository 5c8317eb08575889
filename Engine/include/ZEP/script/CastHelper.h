#pragma once
// Scripts receive widgets as CBaseWidget (GetChildByTag, GetParent, g_Scene); the cast helper
// gives them such a widget as the class it really is. A widget of another class gives null (nil
// in Lua), so a script never uses a widget as the wrong class. Scripts reach it as g_Cast.
namespace ZEP::veldra::particles {
class CEmmiterWidget;
}
namespace ZEP::veldra::ui {
class CBaseWidget;
class CClipWidget;
class CImageWidget;
class CSpriteAnimationWidget;
class CVideoWidget;
}  // namespace ZEP::veldra::ui

namespace ZEP::veldra::helpers {

class CCastHelper {
 public:
  ui::CVideoWidget* ToVideo(ui::CBaseWidget* widget);
  ui::CClipWidget* ToClip(ui::CBaseWidget* widget);
  ui::CSpriteAnimationWidget* ToSpriteAnimation(ui::CBaseWidget* widget);
  ui::CImageWidget* ToImage(ui::CBaseWidget* widget);
  particles::CEmmiterWidget* ToEmmiter(ui::CBaseWidget* widget);
};

}  // namespace ZEP::veldra::helpers
