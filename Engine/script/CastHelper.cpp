/*
 * Lets Lua scripts convert a base widget pointer into one of five specific widget classes. Each
 * CCastHelper method only forwards its widget to binder::Cast with the target class.
 * RegisterCastHelper registers the class with the script binder, backed by one shared stateless
 * instance. That instance is also published as the global g_Cast.
 */
#include "ZEP/script/CastHelper.h"

#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/script/Binder.h"
#include "ZEP/script/ScriptManager.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/SpriteAnimationWidget.h"
#include "ZEP/ui/VideoWidget.h"

namespace ZEP {

namespace veldra::helpers {

// The result for a widget of another class is whatever binder::Cast gives for that mismatch.
ui::CVideoWidget* CCastHelper::ToVideo(ui::CBaseWidget* widget) { return binder::Cast<ui::CVideoWidget>(widget); }
ui::CClipWidget* CCastHelper::ToClip(ui::CBaseWidget* widget) { return binder::Cast<ui::CClipWidget>(widget); }
ui::CSpriteAnimationWidget* CCastHelper::ToSpriteAnimation(ui::CBaseWidget* widget) {
  return binder::Cast<ui::CSpriteAnimationWidget>(widget);
}
ui::CImageWidget* CCastHelper::ToImage(ui::CBaseWidget* widget) { return binder::Cast<ui::CImageWidget>(widget); }
particles::CEmmiterWidget* CCastHelper::ToEmmiter(ui::CBaseWidget* widget) {
  return binder::Cast<particles::CEmmiterWidget>(widget);
}

}  // namespace veldra::helpers

namespace {
// The helper has no state: every script state shares the one instance.
veldra::helpers::CCastHelper* SharedCastHelper() {
  // A function-local static, made on the first call, so every caller gets the same object.
  static veldra::helpers::CCastHelper helper;
  return &helper;
}
}  // namespace

void CScriptManager::RegisterCastHelper() {
  using veldra::helpers::CCastHelper;
  lua_State* L = State;
  // Because the factory returns the shared instance, a script that constructs CCastHelper gets the
  // object g_Cast names.
  binder::Class<CCastHelper>(L, "CCastHelper")
      .Factory(&SharedCastHelper)
      .Method("ToVideo", &CCastHelper::ToVideo)
      .Names("ToVideo", "widget")
      .Method("ToClip", &CCastHelper::ToClip)
      .Names("ToClip", "widget")
      .Method("ToSpriteAnimation", &CCastHelper::ToSpriteAnimation)
      .Names("ToSpriteAnimation", "widget")
      .Method("ToImage", &CCastHelper::ToImage)
      .Names("ToImage", "widget")
      .Method("ToEmmiter", &CCastHelper::ToEmmiter)
      .Names("ToEmmiter", "widget");
  // Scripts can call g_Cast:ToImage(widget) without constructing anything.
  binder::PublishGlobal(L, "g_Cast", SharedCastHelper(), "the CCastHelper");
}

}  // namespace ZEP
