#include "ZEP/ui/WidgetFactory.h"

#include <utility>

#include "ZEP/Diagnostics.h"
#include "ZEP/particles/EmmiterWidget.h"
#include "ZEP/ui/AreaWidget.h"
#include "ZEP/ui/BaseWidget.h"
#include "ZEP/ui/ButtonWidget.h"
#include "ZEP/ui/CheckboxWidget.h"
#include "ZEP/ui/ClipWidget.h"
#include "ZEP/ui/ImageWidget.h"
#include "ZEP/ui/InputTextWidget.h"
#include "ZEP/ui/ListViewWidget.h"
#include "ZEP/ui/SliderWidget.h"
#include "ZEP/ui/SpriteAnimationWidget.h"
#include "ZEP/ui/TextButtonWidget.h"
#include "ZEP/ui/TextWidget.h"
#include "ZEP/ui/VideoWidget.h"

namespace ZEP::veldra::ui {

CWidgetTypeFactory& CWidgetTypeFactory::Get() {
  // A function-local static is built exactly once even when two threads ask at the same time.
  static CWidgetTypeFactory factory;
  return factory;
}

CWidgetTypeFactory::CWidgetTypeFactory() {
  // The engine's widget types, in the order layouts document them:
  // container, area, button, clip, checkbox, image, list, input_text, particle, slider,
  // sprite_animation, text_button, text, video. Each class adds its line below as it lands.
  RegisterType<CBaseWidget>("container");
  RegisterType<CAreaWidget>("area");
  RegisterType<CButtonWidget>("button");
  RegisterType<CClipWidget>("clip");
  RegisterType<CCheckboxWidget>("checkbox");
  RegisterType<CImageWidget>("image");
  RegisterType<CListViewWidget>("list");
  RegisterType<CInputTextWidget>("input_text");
  RegisterType<particles::CEmmiterWidget>("particle");
  RegisterType<CSliderWidget>("slider");
  RegisterType<CSpriteAnimationWidget>("sprite_animation");
  RegisterType<CTextButtonWidget>("text_button");
  RegisterType<CTextWidget>("text");
  RegisterType<CVideoWidget>("video");
}

void CWidgetTypeFactory::Register(const std::string& type, WidgetCreator creator) {
  if (type.empty() || !creator) {
    PrintError("Widget type \"%s\" is registered without a name or a creator, ignored", type.c_str());
    return;
  }
  std::lock_guard<std::mutex> hold(Lock);
  for (Entry& entry : Entries) {
    if (entry.Type == type) {
      entry.Creator = std::move(creator);
      return;
    }
  }
  Entries.push_back(Entry{type, std::move(creator)});
}

const CWidgetTypeFactory::Entry* CWidgetTypeFactory::Find(const std::string& type) const {
  for (const Entry& entry : Entries) {
    if (entry.Type == type) return &entry;
  }
  return nullptr;
}

bool CWidgetTypeFactory::IsRegistered(const std::string& type) const {
  std::lock_guard<std::mutex> hold(Lock);
  return Find(type) != nullptr;
}

CBaseWidget* CWidgetTypeFactory::Create(const std::string& type) const {
  WidgetCreator creator;
  {
    std::lock_guard<std::mutex> hold(Lock);
    const Entry* entry = Find(type);
    if (!entry) return nullptr;
    creator = entry->Creator;
  }
  // Called outside the lock: a widget's Init may read a layout of its own, which creates more
  // widgets through this table.
  return creator();
}

std::vector<std::string> CWidgetTypeFactory::GetTypeNames() const {
  std::lock_guard<std::mutex> hold(Lock);
  std::vector<std::string> names;
  names.reserve(Entries.size());
  for (const Entry& entry : Entries) names.push_back(entry.Type);
  return names;
}

}  // namespace ZEP::veldra::ui
