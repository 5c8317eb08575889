#pragma once
// The Lua handles of engine objects. Every userdata that refers to an engine object is known
// here by the object's address as its root bound class (the class at the top of its base
// chain), so that the engine can mark every handle of an object it deletes: a deleted handle
// then raises a Lua error when used instead of reaching freed memory, and pushing a new object
// at the same address makes a new handle.
//
// The engine calls MarkDeleted from the destructors of the classes scripts hold (widgets,
// actions), on the main thread; it touches no Lua state, only the handles' own memory.
#include "ZEP/script/binder/ClassInfo.h"

namespace ZEP::binder {

// Every handle of the object with that root address, in every Lua state, becomes deleted.
void MarkDeleted(const void* root);

// The object's address converted along the base chain to its root bound class (given in
// `rootClass` when not null).
void* RootOf(void* object, const ClassInfo* cls, const ClassInfo** rootClass = nullptr);
// A new handle to a live engine object, and one that Lua collects.
void TrackHandle(Box* box);
void ForgetHandle(Box* box);

}  // namespace ZEP::binder
