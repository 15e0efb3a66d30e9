#include "gui/UIFactory.h"

#include "foundation/runtime/ClientState.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "script/LuaSystemManager.h"
#include "script/api/LuaSystemAPI_Debug.h"

namespace Brannock::LuaSystem
{
const UIFactory::Action UIFactory::s_DoNothing = [] {};

namespace
{
// The widget ids of the notification and waiting boxes shown last; -1 for none.
struct BoxStore
{
    int CurrentNotificationBox = -1;
    int CurrentWaitingBox = -1;
};

BoxStore& Boxes()
{
    return Engine::Utilities::ClientState::Store<BoxStore>();
}

Binding::LuaRef ToScript(lua_State* L, const std::string& text)
{
    lua_pushlstring(L, text.data(), text.size());
    Binding::LuaRef value = Binding::LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    return value;
}

Binding::LuaRef ToScript(lua_State* L, const UIFactory::Action& action)
{
    Binding::Push(L, action);
    Binding::LuaRef value = Binding::LuaRef::FromStack(L, -1);
    lua_pop(L, 1);
    return value;
}
} // namespace

void UIFactory::BringToFront(GUI::UIRectTransform& root)
{
    root.SetAsLastChild();
}

GUI::UIRectTransform* UIFactory::HeldBox(int& widgetID)
{
    auto* root = dynamic_cast<GUI::UIRectTransform*>(Base::UIObject::Find(widgetID));
    const BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (root == nullptr || executor == nullptr || !executor->IsLive(root->ScriptID()))
    {
        widgetID = -1;
        return nullptr;
    }
    return root;
}

GUI::UIRectTransform* UIFactory::ShowMessageBox(const std::string& title, const std::string& message, Action ok,
                                                Action cancel)
{
    lua_State* L = LuaSystemManager::LuaEnv();
    if (L == nullptr)
    {
        return nullptr;
    }
    GUI::UIRectTransform* root = API::LuaSystemAPI_GUI::MainCallUI(
        "MessageBox", true, {ToScript(L, title), ToScript(L, message), ToScript(L, ok), ToScript(L, cancel)});
    if (root != nullptr)
    {
        BringToFront(*root);
    }
    return root;
}

GUI::UIRectTransform* UIFactory::ShowMessageBox(const std::string& title, const std::string& message, Action ok,
                                                bool showCancel)
{
    return ShowMessageBox(title, message, std::move(ok), showCancel ? s_DoNothing : Action());
}

GUI::UIRectTransform* UIFactory::ShowMessageBox(const std::string& title, const std::string& message, bool showOK)
{
    return ShowMessageBox(title, message, showOK ? s_DoNothing : Action(), Action());
}

GUI::UIRectTransform* UIFactory::ShowMessageBox(const std::string& message, Action ok, Action cancel)
{
    return ShowMessageBox(DefaultTitle, message, std::move(ok), std::move(cancel));
}

GUI::UIRectTransform* UIFactory::ShowMessageBox(const std::string& message, Action ok, bool showCancel)
{
    return ShowMessageBox(DefaultTitle, message, std::move(ok), showCancel);
}

GUI::UIRectTransform* UIFactory::ShowMessageBox(const std::string& message, bool showOK)
{
    return ShowMessageBox(DefaultTitle, message, showOK);
}

void UIFactory::ShowNotification(const std::string& message)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    lua_State* L = LuaSystemManager::LuaEnv();
    if (executor == nullptr || L == nullptr)
    {
        return;
    }
    if (GUI::UIRectTransform* held = HeldBox(Boxes().CurrentNotificationBox))
    {
        BringToFront(*held);
        executor->ExecuteScriptFunction(*held, "AppendMessage", message);
        return;
    }
    GUI::UIRectTransform* root = API::LuaSystemAPI_GUI::MainCallUI("NotificationBox", true, {ToScript(L, message)});
    if (root == nullptr)
    {
        return;
    }
    Boxes().CurrentNotificationBox = root->ID();
    BringToFront(*root);
}

void UIFactory::ShowNotification(const std::string& formatter, std::span<const std::string> args)
{
    std::string problem;
    const auto text = API::LuaSystemAPI_Debug::Format(formatter, args, problem);
    ShowNotification(text ? *text : formatter);
}

void UIFactory::ShowWaitingBox(const std::string& message)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    lua_State* L = LuaSystemManager::LuaEnv();
    if (executor == nullptr || L == nullptr)
    {
        return;
    }
    GUI::UIRectTransform* root = HeldBox(Boxes().CurrentWaitingBox);
    if (root == nullptr)
    {
        root = API::LuaSystemAPI_GUI::MainCallUI("WaitingBox", true);
        if (root == nullptr)
        {
            return;
        }
        Boxes().CurrentWaitingBox = root->ID();
    }
    executor->UpdateScriptArgs(root->ScriptID(), {ToScript(L, message)});
    root->SetActive(true);
    BringToFront(*root);
}

void UIFactory::CloseWaitingBox()
{
    if (GUI::UIRectTransform* root = HeldBox(Boxes().CurrentWaitingBox))
    {
        root->SetActive(false);
    }
}

void UIFactory::Reset()
{
    Boxes() = {};
}

} // namespace Brannock::LuaSystem
