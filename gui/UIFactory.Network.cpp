#include "gui/UIFactory.h"
#include "net/ConnectionHooks.h"

namespace Brannock::LuaSystem
{
void UIFactory::ConnectNetworkPrompts()
{
    auto& hooks = Engine::Network::ConnectionHooks::Current();
    hooks.ShowWaitingBox = [](const std::string& message) { ShowWaitingBox(message); };
    hooks.CloseWaitingBox = [] { CloseWaitingBox(); };
    hooks.ShowMessageBox =
        [](const std::string& message, std::function<void()> onOk, std::function<void()> onCancel, bool withCancel)
    {
        Action ok = onOk ? std::move(onOk) : s_DoNothing;
        Action cancel = withCancel ? (onCancel ? std::move(onCancel) : s_DoNothing) : Action();
        (void)ShowMessageBox(message, std::move(ok), std::move(cancel));
    };
    hooks.ShowTitledMessageBox = [](const std::string& title, const std::string& message, std::function<void()> onOk)
    { (void)ShowMessageBox(title, message, onOk ? std::move(onOk) : s_DoNothing, Action()); };
}
} // namespace Brannock::LuaSystem
