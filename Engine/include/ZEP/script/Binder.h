#pragma once
// Our Lua binder: classes in the "SLB" namespace, engine objects by reference, script-owned
// value copies, plain globals, function references and casts.
#include "ZEP/script/binder/Cast.h"
#include "ZEP/script/binder/Class.h"
#include "ZEP/script/binder/FunctionRef.h"
#include "ZEP/script/binder/Handles.h"
#include "ZEP/script/binder/Manager.h"
#include "ZEP/script/binder/Stack.h"
