#pragma once
// What the binder keeps of one bound C++ class in one Lua state, and the header of every
// userdata that carries an engine object or a script-owned value.
#include <string>
#include <vector>

namespace ZEP::binder {

class Manager;

// Text of a bound callable's Lua signature, "(number, Vector) -> boolean", made when the
// reference is written (argument classes may be bound after the callable).
using DescribeFunction = std::string (*)(const Manager&);

// One documented member of a class: a describer made from the C++ signature, or a fixed text.
struct Described {
  std::string Name;
  DescribeFunction Describe = nullptr;
  std::string Text;
  std::string Parameters;  // optional names of the arguments, "widget, duration", set with Names
};

// Who frees the objects of a class. Engine classes (widgets, actions, services) are only
// referred to from Lua and never get a finalizer; script classes (small value types) may
// live in Lua memory as copies that Lua destroys when it collects them.
enum class Ownership { Engine, Script };

struct ClassInfo {
  std::string Name;                   // the Lua name, key of the class table in "SLB"
  const void* Type = nullptr;         // TypeKey<T>() of the bound C++ class
  ClassInfo* Base = nullptr;          // the bound base class, or null
  void* (*ToBase)(void*) = nullptr;   // this class's pointer converted to one of Base
  void (*Destroy)(void*) = nullptr;   // script-owned classes only: runs the destructor
  // Registry references of the tables the binder keeps for the class.
  int Metatable = -1;  // metatable of the class's userdata
  int Methods = -1;    // the class table published in "SLB" (methods, __index chained to the base)
  int Getters = -1;    // property readers, chained to the base
  int Setters = -1;    // property writers, chained to the base
  int Cache = -1;      // weak table: object address -> its userdata (one userdata per object)
  // For the generated reference of the Lua interface, in binding order.
  bool HasConstructor = false;
  Described ConstructorDoc;
  std::vector<Described> MethodDocs;
  std::vector<Described> PropertyDocs;
};

// The header of every binder userdata. For a script-owned copy the object is stored right
// after the header and Destroy is set; for an engine object Destroy stays null.
struct Box {
  void* Object = nullptr;
  ClassInfo* Class = nullptr;
  void (*Destroy)(void*) = nullptr;
};

// One address per C++ type, the type's key in the binder.
template <class T>
const void* TypeKey() {
  static const char key = 0;
  return &key;
}

}  // namespace ZEP::binder
