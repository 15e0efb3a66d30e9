#pragma once

#include "script/LuaSystemManager.h"
#include "script/executor/IScreenWidget.h"
#include "script/lua/LuaRef.h"

namespace Brannock::LuaSystem
{
// The widget toolkit as the screen executor sees it: it makes screen roots, parses layouts into them
// and finds live widgets by id. Installed by the toolkit when it starts (BehaviourExecutor::SetWidgets).
class IScreenWidgets
{
public:
    virtual ~IScreenWidgets() = default;

    // A new root widget at the top of the scene.
    virtual IScreenWidget& CreateRoot() = 0;
    // Builds the screen's layout into the root, writing named widgets into the instance table.
    // Throws on a malformed layout; widgets made up to then stay under the root.
    virtual void Parse(IScreenWidget& root, const LuaSystemManager::ScriptData& script,
                       const Binding::LuaRef& instance) = 0;
    // The live widget of that id, or null.
    [[nodiscard]] virtual IScreenWidget* Find(int widgetID) const = 0;
};
} // namespace Brannock::LuaSystem
