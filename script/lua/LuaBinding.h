#pragma once

// The binding layer between client C++ and Lua 5.2: conversions, bound functions and classes,
// references, protected calls.
#include "script/lua/LuaCallError.h"
#include "script/lua/LuaCallResult.h"
#include "script/lua/LuaClass.h"
#include "script/lua/LuaFunction.h"
#include "script/lua/LuaInvoke.h"
#include "script/lua/LuaObject.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaRef.h"
#include "script/lua/LuaState.h"
#include "script/lua/LuaTableBuilder.h"
#include "script/lua/LuaTraits.h"
