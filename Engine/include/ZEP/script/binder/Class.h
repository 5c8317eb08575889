#pragma once
// Binding a C++ class as a Lua class in the "SLB" namespace.
//
//   binder::Class<Vector>(L, "Vector", binder::Ownership::Script)
//       .Constructor<float, float>()                 // SLB.Vector(3, 4)
//       .Method("GetLength", &Vector::GetLength)      // v:GetLength()
//       .Property("x", &Vector::x);                  // v.x, v.x = 1
//   binder::Class<CImageWidget>(L, "CImageWidget")
//       .Base<CBaseWidget>()                          // base methods and properties
//       .Factory(&CreateWidget<CImageWidget>);        // engine-owned, pushed by reference
//
// Methods are member function pointers (a virtual function dispatches virtually) or plain
// functions and captureless lambdas whose first parameter is the object (T* or T&). Every
// call checks the number of arguments, the object and each argument's type, and raises a Lua
// error on a mismatch. A base must be bound before the classes derived from it.
#include <cstring>
#include <type_traits>
#include <utility>

#include <lua.hpp>

#include "ZEP/script/binder/ClassInfo.h"
#include "ZEP/script/binder/Stack.h"

namespace ZEP::binder {

// ---- Untyped registration steps (Class.cpp) ----

// The class bound under that type, created and published as SLB.<name> when new.
ClassInfo* BindClass(lua_State* L, const void* type, const char* name, void (*destroy)(void*));
// Chains the class to the bound base class with that type key; an unbound base is an error.
void BindBase(lua_State* L, ClassInfo* cls, const void* baseType, void* (*toBase)(void*));
// Pop the function at the top into the class: as its constructor (called with the class
// table first), a method, or (two functions: reader below writer) a property.
void BindConstructor(lua_State* L, ClassInfo* cls);
void BindMethod(lua_State* L, ClassInfo* cls, const char* name);
void BindProperty(lua_State* L, ClassInfo* cls, const char* name);
// Records a member for the reference (a member bound again under its name replaces its entry).
void Document(std::vector<Described>& list, const char* name, DescribeFunction describe, const char* text);
// The Lua name of the class bound under that type key ("object" when none is bound).
std::string BoundName(const Manager& manager, const void* type);

// ---- Signatures of bound callables ----

template <class... A>
struct Types {};

template <class F, class = void>
struct Signature;

template <class R, class... A>
struct Signature<R (*)(A...)> {
  using Result = R;
  using Args = Types<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};

template <class R, class C, class... A>
struct Signature<R (C::*)(A...)> {
  using Result = R;
  using Args = Types<A...>;
  static constexpr bool Member = true;
};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)> {};

// A captureless lambda or function object: the signature of its call operator, as a plain function.
template <class F>
struct Signature<F, std::void_t<decltype(&F::operator())>> {
  using Result = typename Signature<decltype(&F::operator())>::Result;
  using Args = typename Signature<decltype(&F::operator())>::Args;
};

template <class F, class = void>
struct IsMember : std::false_type {};
template <class F>
struct IsMember<F, std::void_t<decltype(Signature<F>::Member)>> : std::true_type {};

// ---- Lua type names of C++ types, for the reference ----

template <class T>
std::string LuaTypeName(const Manager& manager) {
  using B = Bare<T>;
  if constexpr (std::is_same_v<B, bool>) {
    return "boolean";
  } else if constexpr (std::is_arithmetic_v<B> || std::is_enum_v<B>) {
    return "number";
  } else if constexpr (IsText<T>) {
    return "string";
  } else {
    return BoundName(manager, ObjectKey<T>());
  }
}

template <class Args>
struct TypeList;
template <class... A>
struct TypeList<Types<A...>> {
  static std::string Text([[maybe_unused]] const Manager& manager) {
    std::string text = "(";
    ((text += (text.size() > 1 ? ", " : "") + LuaTypeName<A>(manager)), ...);
    return text + ")";
  }
};

template <class Args>
struct WithoutFirst;
template <class First, class... Rest>
struct WithoutFirst<Types<First, Rest...>> {
  using Type = Types<Rest...>;
};

template <class Result, class Args>
std::string SignatureText(const Manager& manager) {
  std::string text = TypeList<Args>::Text(manager);
  if constexpr (!std::is_void_v<Result>) text += " -> " + LuaTypeName<Result>(manager);
  return text;
}

template <class M>
std::string PropertyText(const Manager& manager) {
  return LuaTypeName<M>(manager);
}

// Checking and converting a whole argument list that starts at one stack index.
template <class Args>
struct Arguments;

template <class... A>
struct Arguments<Types<A...>> {
  static constexpr int Count = static_cast<int>(sizeof...(A));

  // `required` is the index whose pointer argument may not be nil (0: none).
  static void Check(lua_State* L, int first, int required) {
    CheckEach(L, first, required, std::index_sequence_for<A...>{});
  }
  template <class Call>
  static decltype(auto) Apply(lua_State* L, int first, Call&& call) {
    return ApplyEach(L, first, call, std::index_sequence_for<A...>{});
  }

 private:
  template <size_t... I>
  static void CheckEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, [[maybe_unused]] int required,
                        std::index_sequence<I...>) {
    (CheckArg<A>(L, first + static_cast<int>(I), first + static_cast<int>(I) == required), ...);
  }
  template <class Call, size_t... I>
  static decltype(auto) ApplyEach([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, Call& call,
                                  std::index_sequence<I...>) {
    return call(GetArg<A>(L, first + static_cast<int>(I))...);
  }
};

// ---- Trampolines: the Lua C functions behind bound callables ----

template <class F>
const F& StoredCallable(lua_State* L) {
  return *static_cast<const F*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Pushes a C closure that owns a copy of the callable as its first upvalue.
template <class F>
void PushCallable(lua_State* L, const F& callable, lua_CFunction trampoline) {
  static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                "bind function pointers, member pointers or captureless lambdas");
  void* room = lua_newuserdata(L, sizeof(F));
  std::memcpy(room, &callable, sizeof(F));
  lua_pushcclosure(L, trampoline, 1);
}

template <class Result, class Args, class Call>
int CallAndPush(lua_State* L, int first, Call&& call) {
  if constexpr (std::is_void_v<Result>) {
    Arguments<Args>::Apply(L, first, call);
    return 0;
  } else {
    return Push(L, Arguments<Args>::Apply(L, first, call));
  }
}

// obj:Method(args) through a member function pointer.
template <class T, class F>
int CallMember(lua_State* L) {
  using S = Signature<F>;
  using In = Arguments<typename S::Args>;
  const F& method = StoredCallable<F>(L);
  CheckArgCount(L, 1 + In::Count);
  T* self = static_cast<T*>(CheckObject(L, 1, TypeKey<T>(), false));
  In::Check(L, 2, 0);
  return CallAndPush<typename S::Result, typename S::Args>(
      L, 2, [&](auto&&... args) -> decltype(auto) { return (self->*method)(std::forward<decltype(args)>(args)...); });
}

// A plain function whose arguments start at `First`; the argument at `Required` must not be nil.
template <class F, int First, int Required>
int CallFunction(lua_State* L) {
  using S = Signature<F>;
  using In = Arguments<typename S::Args>;
  const F& function = StoredCallable<F>(L);
  CheckArgCount(L, First - 1 + In::Count);
  In::Check(L, First, Required);
  return CallAndPush<typename S::Result, typename S::Args>(
      L, First, [&](auto&&... args) -> decltype(auto) { return function(std::forward<decltype(args)>(args)...); });
}

// SLB.Name(args): a script-owned copy for script-owned classes, else a new engine object.
template <class T, class... A>
int Construct(lua_State* L) {
  using In = Arguments<Types<A...>>;
  const auto* info = static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
  CheckArgCount(L, 1 + In::Count);
  In::Check(L, 2, 0);
  if (info->Destroy != nullptr) {
    In::Apply(L, 2, [&](auto&&... args) { PushNewCopy<T>(L, std::forward<decltype(args)>(args)...); });
  } else {
    In::Apply(L, 2, [&](auto&&... args) { PushReference(L, new T(std::forward<decltype(args)>(args)...), TypeKey<T>()); });
  }
  return 1;
}

template <class T, class M>
int GetProperty(lua_State* L) {
  M T::*member = StoredCallable<M T::*>(L);
  CheckArgCount(L, 1);
  T* self = static_cast<T*>(CheckObject(L, 1, TypeKey<T>(), false));
  return Push(L, self->*member);
}

template <class T, class M>
int SetProperty(lua_State* L) {
  M T::*member = StoredCallable<M T::*>(L);
  CheckArgCount(L, 2);
  T* self = static_cast<T*>(CheckObject(L, 1, TypeKey<T>(), false));
  CheckArg<M>(L, 2);
  self->*member = GetArg<M>(L, 2);
  return 0;
}

template <class Derived, class Base>
void* Upcast(void* object) {
  return static_cast<Base*>(static_cast<Derived*>(object));
}

// ---- The registration builder ----

template <class T>
class Class {
 public:
  Class(lua_State* L, const char* name, Ownership ownership = Ownership::Engine)
      : L(L),
        Info(BindClass(L, TypeKey<T>(), name, ownership == Ownership::Script ? &DestroyObject<T> : nullptr)) {}

  // The bound base class B: its methods and properties apply to T's objects, and a T is
  // accepted wherever a B is expected.
  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T>, "not a base class");
    if (Info != nullptr) BindBase(L, Info, TypeKey<B>(), &Upcast<T, B>);
    return *this;
  }

  // SLB.Name(a...) constructs T(a...): in Lua memory for script-owned classes, with new for
  // engine classes (the engine then owns it).
  template <class... A>
  Class& Constructor() {
    if (Info == nullptr) return *this;
    lua_pushlightuserdata(L, Info);
    lua_pushcclosure(L, &Construct<T, A...>, 1);
    BindConstructor(L, Info);
    DocumentConstructor(&TypeList<Types<A...>>::Text, "");
    return *this;
  }

  // SLB.Name(a...) calls the factory; its result is pushed like any result (a pointer by
  // reference, a value as a script-owned copy).
  template <class F>
  Class& Factory(F factory) {
    if (Info == nullptr) return *this;
    PushCallable(L, factory, &CallFunction<F, 2, 0>);
    BindConstructor(L, Info);
    DocumentConstructor(&TypeList<typename Signature<F>::Args>::Text, "");
    return *this;
  }

  // A hand-written constructor; the class table is its first argument. `signature` is its
  // argument list as the reference shows it.
  Class& RawConstructor(lua_CFunction constructor, const char* signature = "(...)") {
    if (Info == nullptr) return *this;
    lua_pushcfunction(L, constructor);
    BindConstructor(L, Info);
    DocumentConstructor(nullptr, signature);
    return *this;
  }

  template <class F>
  Class& Method(const char* name, F method) {
    if (Info == nullptr) return *this;
    using S = Signature<F>;
    if constexpr (IsMember<F>::value) {
      PushCallable(L, method, &CallMember<T, F>);
      Document(Info->MethodDocs, name, &SignatureText<typename S::Result, typename S::Args>, "");
    } else {
      PushCallable(L, method, &CallFunction<F, 1, 1>);
      Document(Info->MethodDocs, name,
               &SignatureText<typename S::Result, typename WithoutFirst<typename S::Args>::Type>, "");
    }
    BindMethod(L, Info, name);
    return *this;
  }

  // A hand-written method; the object is its first argument. `signature` is its arguments and
  // result as the reference shows them.
  Class& RawMethod(const char* name, lua_CFunction method, const char* signature = "(...)") {
    if (Info == nullptr) return *this;
    lua_pushcfunction(L, method);
    BindMethod(L, Info, name);
    Document(Info->MethodDocs, name, nullptr, signature);
    return *this;
  }

  // A data member read as obj.name and written as obj.name = value.
  template <class M, class C>
  Class& Property(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "not a member of this class");
    if (Info == nullptr) return *this;
    M T::*own = member;
    PushCallable(L, own, &GetProperty<T, M>);
    PushCallable(L, own, &SetProperty<T, M>);
    BindProperty(L, Info, name);
    Document(Info->PropertyDocs, name, &PropertyText<M>, "");
    return *this;
  }

  // Names of the arguments of the member bound last (the constructor when `member` is null), as
  // the reference shows them: "widget, duration, end point".
  Class& Names(const char* member, const char* parameters) {
    if (Info == nullptr) return *this;
    if (member == nullptr) {
      Info->ConstructorDoc.Parameters = parameters;
      return *this;
    }
    for (Described& method : Info->MethodDocs) {
      if (method.Name == member) method.Parameters = parameters;
    }
    return *this;
  }

  bool IsBound() const { return Info != nullptr; }

 private:
  void DocumentConstructor(DescribeFunction describe, const char* text) {
    Info->HasConstructor = true;
    Info->ConstructorDoc = Described{"", describe, text, {}};
  }

  lua_State* L;
  ClassInfo* Info;
};

}  // namespace ZEP::binder
