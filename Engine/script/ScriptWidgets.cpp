// Script classes of the widgets. Widgets that scripts construct are made by the widget factory
// and belong to the engine; scripts hold handles that go dead when the widget is deleted.
#include <string>

#include "ZEP/helpers/CallbackLUAAction.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/SpriteAnimationWidget.h"
#include "ZEP/ui/VideoWidget.h"
#include "ZEP/ui/WidgetRegistry.h"
#include "ZEP/ui/WindowWidget.h"
#include "script/ScriptActionOwners.h"

namespace ZEP {

namespace {
using veldra::helpers::CCallbackLUAAction;
using veldra::particles::CEmmiterWidget;
using veldra::ui::CBaseWidget;
using veldra::ui::CClipWidget;
using veldra::ui::CImageWidget;
using veldra::ui::CSpriteAnimationWidget;
using veldra::ui::CVideoWidget;
using veldra::ui::CWindowWidget;
using veldra::ui::CreateWidget;

// The widget a method is called on (argument 1).
template <class W>
W* Self(lua_State* L) {
  // A static_cast is enough here, because the binder looks the object up by W's own type key.
  return static_cast<W*>(binder::CheckObject(L, 1, binder::TypeKey<W>(), false));
}

// sprite:SetCallback(frame, action): the widget takes the action (nil removes the callback).
int SpriteSetCallback(lua_State* L) {
  // With colon syntax the sprite is argument 1. For example, sprite:SetCallback(4, action) gives 3
  // arguments.
  binder::CheckArgCount(L, 3);
  CSpriteAnimationWidget* sprite = Self<CSpriteAnimationWidget>(L);
  // The frame is checked before TakeAction runs, so a bad frame number raises an error before the
  // action changes owner.
  int frame = static_cast<int>(luaL_checkinteger(L, 2));
  sprite->SetCallback(frame, script::TakeAction<CCallbackLUAAction>(L, 3, true));
  return 0;
}

// video:SetCallback(action): the end action, taken by the widget.
int VideoSetCallback(lua_State* L) {
  // Two arguments: the video itself and the action.
  binder::CheckArgCount(L, 2);
  CVideoWidget* video = Self<CVideoWidget>(L);
  video->SetCallback(script::TakeAction<CCallbackLUAAction>(L, 2, true));
  return 0;
}

// clip:SetAnimationType(type, action): the end action, taken by the widget.
int ClipSetAnimationType(lua_State* L) {
  binder::CheckArgCount(L, 3);
  CClipWidget* clip = Self<CClipWidget>(L);
  // The type is checked before TakeAction, so a non-integer type stops the call while the script
  // still holds its action.
  int type = static_cast<int>(luaL_checkinteger(L, 2));
  clip->SetAnimationType(type, script::TakeAction<CCallbackLUAAction>(L, 3, true));
  return 0;
}
}  // namespace

// CBaseWidget is bound first because every later class names it in Base. BindBase reports an
// unbound base and leaves the derived class without its inherited methods.
void CScriptManager::RegisterWidgets() {
  lua_State* L = State;
  // GetChildByTag and GetChildByName need static_casts to pick the (int, bool) and (const
  // std::string&, bool) overloads. A pointer to an overloaded member cannot be deduced otherwise.
  binder::Class<CBaseWidget>(L, "CBaseWidget")
      .Factory(&CreateWidget<CBaseWidget>)
      .Method("Destroy", &CBaseWidget::Destroy)
      .Method("AddChild", &CBaseWidget::AddChild)
      .Method("RemoveChild", &CBaseWidget::RemoveChild)
      .Method("MoveToParent", &CBaseWidget::MoveToParent)
      .Names("MoveToParent", "new parent, keep world placement")
      .Method("GetParent", &CBaseWidget::GetParent)
      .Method("GetChildByTag", static_cast<CBaseWidget* (CBaseWidget::*)(int, bool)>(&CBaseWidget::GetChildByTag))
      .Names("GetChildByTag", "tag, recursive")
      .Method("GetChildByName", static_cast<CBaseWidget* (CBaseWidget::*)(const std::string&, bool)>(
                                    &CBaseWidget::GetChildByName))
      .Names("GetChildByName", "name, recursive")
      .Method("SetDisabled", &CBaseWidget::SetDisabled)
      .Method("SetVisible", &CBaseWidget::SetVisible)
      .Method("SetCatchTouch", &CBaseWidget::SetCatchTouch)
      .Method("SetCascadeColorChange", &CBaseWidget::SetCascadeColorChange)
      .Method("SetTag", &CBaseWidget::SetTag)
      .Method("GetTag", &CBaseWidget::GetTag)
      .Method("SetLayer", &CBaseWidget::SetLayer)
      .Method("GetLayer", &CBaseWidget::GetLayer)
      .Method("SetColor", &CBaseWidget::SetColor)
      .Names("SetColor", "color, own")
      .Method("GetColor", &CBaseWidget::GetColor)
      .Method("SetRotation", &CBaseWidget::SetRotation)
      .Names("SetRotation", "degrees")
      .Method("GetRotation", &CBaseWidget::GetRotation)
      .Method("SetOpacity", &CBaseWidget::SetOpacity)
      .Names("SetOpacity", "opacity (0-255)")
      .Method("SetScale", &CBaseWidget::SetScale)
      .Method("SetScaleOne", &CBaseWidget::SetScaleOne)
      .Method("SetScaleF", &CBaseWidget::SetScaleF)
      .Names("SetScaleF", "x, y, z")
      .Method("SetScaleX", &CBaseWidget::SetScaleX)
      .Method("SetScaleY", &CBaseWidget::SetScaleY)
      .Method("SetPositionX", &CBaseWidget::SetPositionX)
      .Method("SetPositionY", &CBaseWidget::SetPositionY)
      .Method("SetPositionF", &CBaseWidget::SetPositionF)
      .Names("SetPositionF", "x, y, z")
      .Method("SetPosition", &CBaseWidget::SetPosition)
      .Method("GetPosition", &CBaseWidget::GetPosition);

  // CImageWidget adds only SetTexture. Every other method is found through the base chain that
  // SetBase links by __index.
  binder::Class<CImageWidget>(L, "CImageWidget")
      .Base<CBaseWidget>()
      .Factory(&CreateWidget<CImageWidget>)
      .Method("SetTexture", &CImageWidget::SetTexture);

  // Lua passes (name, frames count, interval, animation type, start frame).
  binder::Class<CSpriteAnimationWidget>(L, "CSpriteAnimationWidget")
      .Base<CBaseWidget>()
      .Factory([](const std::string& name, int count, float interval, int type, int startFrame) {
        // CreateWidget may return null. In that case SetFrames is skipped and the null goes back
        // to the binder.
        CSpriteAnimationWidget* sprite = CreateWidget<CSpriteAnimationWidget>();
        // Lua's order is reordered for SetFrames, which wants the interval first. For example,
        // CSpriteAnimationWidget("coin", 8, 0.1, 1, 0) becomes SetFrames(0.1, "coin", 8, 1, 0).
        if (sprite != nullptr) sprite->SetFrames(interval, name, count, type, startFrame);
        return sprite;
      })
      .Names(nullptr, "texture name, frames count, interval, animation type, start frame")
      .Method("Play", &CSpriteAnimationWidget::Play)
      .Method("RandomFrame", &CSpriteAnimationWidget::RandomFrame)
      .Method("Stop", &CSpriteAnimationWidget::Stop)
      .RawMethod("SetCallback", &SpriteSetCallback, "(number, CCallbackAction)")
      .Names("SetCallback", "frame, action")
      .Method("SetFramesMap", &CSpriteAnimationWidget::SetFramesMap)
      .Names("SetFramesMap", "\"0,1,2,1\"")
      .Method("SetTexture", &CSpriteAnimationWidget::ShowFrame)
      .Names("SetTexture", "picture");

  // The video widget is an image widget in C++, but scripts see only the widget base.
  const char* const kVideoArguments = "path, play from start, loop, destroy at end, opaque";
  using VideoInit = void (CVideoWidget::*)(const std::string&, bool, bool, bool, bool);
  // The Lua name is CVideoObject. The VideoInit cast picks the five-argument Init, and the factory
  // and Init share one argument label text.
  binder::Class<CVideoWidget>(L, "CVideoObject")
      .Base<CBaseWidget>()
      .Factory([](const std::string& path, bool playFromStart, bool loop, bool destroyAtEnd, bool opaque) {
        CVideoWidget* video = CreateWidget<CVideoWidget>();
        // Init runs only on a widget the factory actually created.
        if (video != nullptr) video->Init(path, playFromStart, loop, destroyAtEnd, opaque);
        return video;
      })
      .Names(nullptr, kVideoArguments)
      .Method("Init", static_cast<VideoInit>(&CVideoWidget::Init))
      .Names("Init", kVideoArguments)
      .Method("Play", &CVideoWidget::Play)
      .Method("Stop", &CVideoWidget::Stop)
      .RawMethod("SetCallback", &VideoSetCallback, "(CCallbackAction)")
      .Names("SetCallback", "end action");

  // The window adds only Show and Hide; everything else comes from CBaseWidget.
  binder::Class<CWindowWidget>(L, "CWindowWidget")
      .Base<CBaseWidget>()
      .Factory(&CreateWidget<CWindowWidget>)
      .Method("Show", &CWindowWidget::Show)
      .Method("Hide", &CWindowWidget::Hide);

  binder::Class<CEmmiterWidget>(L, "CEmmiterWidget")
      .Base<CBaseWidget>()
      .Factory([](int count, const std::string& texturePath) {
        CEmmiterWidget* emitter = CreateWidget<CEmmiterWidget>();
        // The particle pool is built right away from the count and texture path the script passes.
        if (emitter != nullptr) emitter->CreatePool(count, texturePath);
        return emitter;
      })
      .Names(nullptr, "particles count, texture path")
      .Method("Play", &CEmmiterWidget::Play)
      .Names("Play", "seconds (0: until Stop)")
      .Method("Stop", &CEmmiterWidget::Stop)
      .Method("Shoot", &CEmmiterWidget::Shoot)
      .Names("Shoot", "count");

  // SetAnimationType is a raw method because its end action changes owner through TakeAction, like
  // the other SetCallback methods.
  binder::Class<CClipWidget>(L, "CClipWidget")
      .Base<CBaseWidget>()
      .Factory(&CreateWidget<CClipWidget>)
      .Method("LoadFromXML", &CClipWidget::LoadFromXML)
      .Names("LoadFromXML", "path, animation")
      .Method("Play", &CClipWidget::Play)
      .Names("Play", "from start")
      .RawMethod("SetAnimationType", &ClipSetAnimationType, "(number, CCallbackAction)")
      .Names("SetAnimationType", "animation type, end action")
      .Method("Stop", &CClipWidget::Stop);
}

}  // namespace ZEP
