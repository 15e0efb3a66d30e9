#pragma once

#include "gui/UIRectTransform.h"
#include "script/executor/BehaviourExecutor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::API
{
// The scripts' global "GUI": opening and finding screens and showing the standard boxes. The members
// the client's own code uses (opening and finding by root widget, cloning widgets) are hidden from
// scripts.
class LuaSystemAPI_GUI
{
public:
    // What the table's functions work with.
    struct Context
    {
        // The executor that opens and finds screens; the live one unless a test gives another.
        std::function<BehaviourExecutor*()> Executor = &BehaviourExecutor::Instance;
    };

    // Opens the screen with no parent widget and gives its root widget; null when it failed to open.
    static GUI::UIRectTransform* MainCallUI(const std::string& uiName, bool alwaysOnTopIfNoParent,
                                            std::vector<Binding::LuaRef> args = {});
    static GUI::UIRectTransform* MainFindUI(const std::string& uiName);
    static std::vector<GUI::UIRectTransform*> MainFindAllUIs(const std::string& uiName);

    // A new widget of kind T copied from `src` with everything under it: sub-screens are opened again
    // from their layouts, other child widgets are cloned as their own kinds. The clone has no parent.
    template <class T> static std::shared_ptr<T> Instantiate(const T& src)
    {
        const std::shared_ptr<T> clone = Base::UIObject::New<T>();
        clone->GUI::UIRectTransform::CopyFrom(src);
        CopyChildren(src, *clone);
        clone->CopyFrom(src);
        return clone;
    }

    // Sets the global "GUI".
    static void Register(lua_State* L);
    static void Register(lua_State* L, Context context);
    // Makes the widget toolkit the screen executor's, and registers the widget classes, the "GUI"
    // global and the coroutine API with the script host for every interpreter made from now on.
    static void Install();

private:
    static void CopyChildren(const GUI::UIRectTransform& src, GUI::UIRectTransform& clone);
};
} // namespace Brannock::LuaSystem::API
