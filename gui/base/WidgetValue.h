#pragma once

// How widgets cross into scripts: by id, as their own kind, one script value per live widget.
#include "gui/base/UIObject.h"
#include "script/lua/LuaTraits.h"

namespace Brannock::LuaSystem::Base
{
// How scripts hold a widget: by id, resolved on each use, so a destroyed widget reads as gone (a
// script error naming its kind) and never reaches memory that was freed.
template <class T> struct WidgetRef
{
    int ID = -1;
    T* Get() const { return dynamic_cast<T*>(UIObject::Find(ID)); }
};

// A widget as a script value: nil for none, otherwise the widget as its own kind.
struct WidgetValue
{
    const UIObject* Widget = nullptr;
};
} // namespace Brannock::LuaSystem::Base

namespace Brannock::LuaSystem::Binding
{
template <> struct LuaTraits<Base::WidgetValue>
{
    static int Push(lua_State* L, const Base::WidgetValue& value)
    {
        if (value.Widget == nullptr)
        {
            lua_pushnil(L);
        }
        else
        {
            value.Widget->Push(L);
        }
        return 1;
    }
};
} // namespace Brannock::LuaSystem::Binding
