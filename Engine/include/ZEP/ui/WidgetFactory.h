#pragma once
// The widget type names of layouts ("container", "image", ...) and the functions that create
// them. A layout's "object" element names its class through its "type" attribute.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ZEP/ui/WidgetRegistry.h"

namespace ZEP::veldra::ui {

class CBaseWidget;

// Makes one widget through its class's factory (built, initialised, registered), or null.
using WidgetCreator = std::function<CBaseWidget*()>;

// One global table of type names, built on first use by whichever thread asks first (the init
// hook or the first layout read).
//
// The engine's own widget classes are listed in the table's constructor (WidgetFactory.cpp), each
// with one line added when the class lands, in the order layouts document them. They are listed
// there rather than by static objects in their own files because the engine is a static library:
// the linker drops an object file that nothing else refers to, and its registration with it.
// Game code registers its own types with Register or RegisterType before reading layouts that
// use them.
class CWidgetTypeFactory {
 public:
  static CWidgetTypeFactory& Get();

  // Adds a type name, or gives an existing one a new creator (it keeps its place in the order).
  // An empty name or an empty creator is refused with an error.
  void Register(const std::string& type, WidgetCreator creator);
  // Registers a class whose factory is CreateWidget<T>.
  template <typename T>
  void RegisterType(const std::string& type) {
    Register(type, [] { return static_cast<CBaseWidget*>(CreateWidget<T>()); });
  }

  bool IsRegistered(const std::string& type) const;
  // A new widget of the named type; null for a name nobody registered (nothing is printed:
  // the caller knows where the name came from) or when the creator fails. Type names are
  // compared exactly.
  CBaseWidget* Create(const std::string& type) const;
  // The registered names in registration order.
  std::vector<std::string> GetTypeNames() const;

 private:
  CWidgetTypeFactory();
  CWidgetTypeFactory(const CWidgetTypeFactory&) = delete;
  CWidgetTypeFactory& operator=(const CWidgetTypeFactory&) = delete;

  struct Entry {
    std::string Type;
    WidgetCreator Creator;
  };
  // The first entry of that name, or null; the caller holds the lock.
  const Entry* Find(const std::string& type) const;

  mutable std::mutex Lock;
  // A handful of names: a vector keeps the order and is searched faster than a map this small.
  std::vector<Entry> Entries;
};

}  // namespace ZEP::veldra::ui
