#pragma once

#include "script/api/ChainOfResponsibility.h"

#include <map>
#include <memory>
#include <vector>

struct lua_State;

namespace Brannock::LuaSystem::Base
{
class UIObject;
}

namespace Brannock::LuaSystem::Binding
{
class VarArgs;
}

namespace Brannock::LuaSystem::API
{
// A chain of screens: each registered screen root receives every update in its script's ReceiveUpdate.
class Pattern_ChainOfResponsibility
{
public:
    // One screen root in the chain; its screen is looked up on each update.
    class UIItem : public IChainOfResponsibilityItem
    {
    public:
        explicit UIItem(int rootID) : m_UIRoot(rootID) {}
        [[nodiscard]] int UIRoot() const { return m_UIRoot; }
        // Calls ReceiveUpdate(instance, args...) of the root's screen; a gone root or screen, or a screen
        // without the function, is passed over.
        void ReceiveUpdate(const std::vector<Binding::LuaRef>& args) override;

    private:
        int m_UIRoot;
    };

    // Registers the root; a root registered before keeps its place in the chain with the new item.
    void AddUI(Base::UIObject& root);
    void RemoveUI(Base::UIObject* root);
    void Update(Binding::VarArgs args);

private:
    ChainOfResponsibility<UIItem> m_ChainOfResponsibility;
    std::map<int, std::shared_ptr<UIItem>> m_Items;
};

// The scripts' global "DesignPattern": the chain factory.
class LuaSystemAPI_DesignPattern
{
public:
    static std::shared_ptr<Pattern_ChainOfResponsibility> ChainOfResponsibility();

    // Registers the class and the global with the script host, for every interpreter it makes from now on.
    static void Install();
};
} // namespace Brannock::LuaSystem::API
