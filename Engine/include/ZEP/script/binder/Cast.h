#pragma once
// Turning an engine object that scripts received under a base class (widgets come to scripts
// as CBaseWidget) into the derived class it really is. An object of another class gives null,
// which scripts receive as nil, so it is never used as the wrong class.
#include <type_traits>

namespace ZEP::binder {

template <class To, class From>
To* Cast(From* object) {
  static_assert(std::is_polymorphic_v<From>, "casts need a class with virtual functions");
  return dynamic_cast<To*>(object);
}

}  // namespace ZEP::binder
