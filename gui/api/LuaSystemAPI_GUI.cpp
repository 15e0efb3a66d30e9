#include "gui/api/LuaSystemAPI_GUI.h"

#include "gui/UIFactory.h"
#include "script/LuaSystemManager.h"

#include <pugixml.hpp>

#include <cstdio>
#include <functional>

namespace Brannock::LuaSystem::API
{
namespace
{
// The widget toolkit as the executor sees it.
class ScreenWidgets final : public IScreenWidgets
{
public:
    IScreenWidget& CreateRoot() override
    {
        const std::shared_ptr<GUI::UIRectTransform> root = Base::UIObject::New<GUI::UIRectTransform>();
        return *root;
    }
    void Parse(IScreenWidget& root, const LuaSystemManager::ScriptData& script,
               const Binding::LuaRef& instance) override
    {
        auto& widget = dynamic_cast<GUI::UIRectTransform&>(root);
        if (script.Layout == nullptr || !script.Layout->document_element())
        {
            throw GUI::LayoutParseError("the screen has no layout");
        }
        widget.Parse(script.Layout->document_element(), instance);
    }
    IScreenWidget* Find(int widgetID) const override { return Base::UIObject::Find(widgetID); }
};

ScreenWidgets& Widgets()
{
    static ScreenWidgets widgets;
    return widgets;
}

std::vector<Binding::LuaRef> ArgumentsFrom(lua_State* L, int first)
{
    std::vector<Binding::LuaRef> args;
    for (int i = first; i <= lua_gettop(L); ++i)
    {
        args.push_back(Binding::LuaRef::FromStack(L, i));
    }
    return args;
}

int Open(lua_State* L, bool alwaysOnTop)
{
    const char* name = luaL_checkstring(L, 1);
    return Binding::RunThenRaise(L,
                                 [L, name, alwaysOnTop]
                                 {
                                     BehaviourExecutor* executor = BehaviourExecutor::Instance();
                                     const int id =
                                         executor == nullptr
                                             ? -1
                                             : executor->AddScript(name, nullptr, alwaysOnTop, ArgumentsFrom(L, 2));
                                     return Binding::Push(L, id == -1 ? Binding::LuaRef() : executor->GetScript(id));
                                 });
}

int CallUI(lua_State* L)
{
    return Open(L, false);
}

int CallUIAlwaysOnTop(lua_State* L)
{
    return Open(L, true);
}

int FindUI(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    return Binding::RunThenRaise(L,
                                 [L, name]
                                 {
                                     BehaviourExecutor* executor = BehaviourExecutor::Instance();
                                     const auto found = executor == nullptr ? std::vector<Binding::LuaRef>()
                                                                            : executor->FindScripts(name);
                                     return Binding::Push(L, found.empty() ? Binding::LuaRef() : found.front());
                                 });
}

int FindAllUIs(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    return Binding::RunThenRaise(L,
                                 [L, name]
                                 {
                                     BehaviourExecutor* executor = BehaviourExecutor::Instance();
                                     const auto found = executor == nullptr ? std::vector<Binding::LuaRef>()
                                                                            : executor->FindScripts(name);
                                     return Binding::Push(L, found);
                                 });
}

// A script function as a box action; nil gives an action that does nothing.
std::function<void()> ActionOf(lua_State* L, int index)
{
    if (!lua_isfunction(L, index))
    {
        return [] {};
    }
    Binding::LuaFunction function(Binding::LuaRef::FromStack(L, index));
    return [function] { (void)LuaSystemManager::ExecuteFunction(function); };
}

bool IsActionSlot(lua_State* L, int index)
{
    return lua_isfunction(L, index) || lua_isnoneornil(L, index);
}

int ShowMessageBox(lua_State* L)
{
    const int count = lua_gettop(L);
    return Binding::RunThenRaise(
        L,
        [L, count]
        {
            const bool titled = count >= 3 && lua_type(L, 2) == LUA_TSTRING;
            const int first = titled ? 3 : 2;
            const std::string title = titled ? lua_tostring(L, 1) : std::string(UIFactory::DefaultTitle);
            const char* text = lua_tostring(L, titled ? 2 : 1);
            if (text == nullptr)
            {
                throw std::invalid_argument("GUI.ShowMessageBox: the message must be a text");
            }
            const std::string message = text;
            GUI::UIRectTransform* root = nullptr;
            if (count == first && lua_isboolean(L, first))
            {
                root = UIFactory::ShowMessageBox(title, message, lua_toboolean(L, first) != 0);
            }
            else if (IsActionSlot(L, first) && lua_isboolean(L, first + 1))
            {
                root = UIFactory::ShowMessageBox(title, message, ActionOf(L, first), lua_toboolean(L, first + 1) != 0);
            }
            else if (IsActionSlot(L, first) && IsActionSlot(L, first + 1))
            {
                root = UIFactory::ShowMessageBox(title, message, ActionOf(L, first), ActionOf(L, first + 1));
            }
            else
            {
                throw std::invalid_argument("GUI.ShowMessageBox: no form takes these arguments");
            }
            return Binding::Push(L, Base::WidgetValue{root});
        });
}

void ShowWaitingBox(const std::string& message)
{
    UIFactory::ShowWaitingBox(message);
}

void CloseWaitingBox()
{
    UIFactory::CloseWaitingBox();
}

void ShowNotification(const std::string& message)
{
    UIFactory::ShowNotification(message);
}
} // namespace

GUI::UIRectTransform* LuaSystemAPI_GUI::MainCallUI(const std::string& uiName, bool alwaysOnTopIfNoParent,
                                                   std::vector<Binding::LuaRef> args)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (executor == nullptr)
    {
        return nullptr;
    }
    const int id = executor->AddScript(uiName, nullptr, alwaysOnTopIfNoParent, std::move(args));
    return id == -1 ? nullptr : dynamic_cast<GUI::UIRectTransform*>(executor->GetScriptUIRoot(id));
}

GUI::UIRectTransform* LuaSystemAPI_GUI::MainFindUI(const std::string& uiName)
{
    const auto all = MainFindAllUIs(uiName);
    return all.empty() ? nullptr : all.front();
}

std::vector<GUI::UIRectTransform*> LuaSystemAPI_GUI::MainFindAllUIs(const std::string& uiName)
{
    std::vector<GUI::UIRectTransform*> out;
    if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
    {
        for (IScreenWidget* root : executor->FindScriptUIRoots(uiName))
        {
            if (auto* widget = dynamic_cast<GUI::UIRectTransform*>(root))
            {
                out.push_back(widget);
            }
        }
    }
    return out;
}

void LuaSystemAPI_GUI::CopyChildren(const GUI::UIRectTransform& src, GUI::UIRectTransform& clone)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    for (Base::UIObject* child : src.ChildWidgets())
    {
        if (child->ScriptID() != -1)
        {
            if (executor != nullptr)
            {
                (void)executor->AddScript(executor->GetScriptUIName(child->ScriptID()), &clone, false,
                                          executor->GetScriptInitArguments(child->ScriptID()));
            }
            continue;
        }
        if (const auto* rect = dynamic_cast<const GUI::UIRectTransform*>(child))
        {
            const Base::WidgetValue copy = rect->Clone();
            if (copy.Widget != nullptr)
            {
                const_cast<Base::UIObject*>(copy.Widget)->SetParent(&clone);
            }
        }
    }
}

void LuaSystemAPI_GUI::Register(lua_State* L)
{
    Binding::TableBuilder table(L, "GUI");
    const std::pair<const char*, lua_CFunction> raw[] = {{"CallUI", &CallUI},
                                                         {"CallUIAlwaysOnTop", &CallUIAlwaysOnTop},
                                                         {"FindUI", &FindUI},
                                                         {"FindAllUIs", &FindAllUIs},
                                                         {"ShowMessageBox", &ShowMessageBox}};
    for (const auto& [name, function] : raw)
    {
        lua_pushcfunction(L, function);
        lua_setfield(L, table.Index(), name);
    }
    table.Function<&ShowWaitingBox>("ShowWaitingBox")
        .Function<&CloseWaitingBox>("CloseWaitingBox")
        .Function<&ShowNotification>("ShowNotification");
    table.SetGlobal();
}

void LuaSystemAPI_GUI::Install()
{
    BehaviourExecutor::InstallScriptAPI();
    LuaSystemManager::AddTypes(&Base::UIObject::RegisterClass);
    LuaSystemManager::AddTypes(&GUI::UIRectTransform::RegisterClass);
    (void)LuaSystemManager::SetLibrary("GUI", &LuaSystemAPI_GUI::Register);
    BehaviourExecutor::SetWidgets(&Widgets());
}
} // namespace Brannock::LuaSystem::API
