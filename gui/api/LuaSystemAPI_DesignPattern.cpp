/*
 * Lets scripts build chains of screen roots and send one update through a whole chain. Install
 * exposes the factory and the chain class; a script then adds roots, and Update hands its
 * arguments to the chain, whose items call back into the screens. The chain and a map from root id
 * to item must stay in step, since the map is how a root is later replaced or removed.
 */
#include "gui/api/LuaSystemAPI_DesignPattern.h"

#include "gui/base/UIObject.h"
#include "script/LuaSystemManager.h"
#include "script/executor/BehaviourExecutor.h"
#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem::API
{
void Pattern_ChainOfResponsibility::UIItem::ReceiveUpdate(const std::vector<Binding::LuaRef>& args)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    // Find still returns a root while its Destroy is taking down the widgets below it, so the
    // disposed flag is checked as well as null.
    const Base::UIObject* root = Base::UIObject::Find(m_UIRoot);
    if (executor == nullptr || root == nullptr || root->IsDisposed() || !executor->IsLive(root->RootScriptID()))
    {
        return;
    }
    executor->ExecuteScriptFunction(*root, "ReceiveUpdate", args);
}

void Pattern_ChainOfResponsibility::AddUI(Base::UIObject& root)
{
    auto item = std::make_shared<UIItem>(root.ID());
    // Indexing creates a null entry for an unknown root, so null means a first registration.
    // ReplaceItem needs the old item, so the entry is overwritten last.
    std::shared_ptr<UIItem>& stored = m_Items[root.ID()];
    if (stored != nullptr)
    {
        m_ChainOfResponsibility.ReplaceItem(stored, item);
    }
    else
    {
        m_ChainOfResponsibility.AddItem(item);
    }
    stored = std::move(item);
}

void Pattern_ChainOfResponsibility::RemoveUI(Base::UIObject* root)
{
    if (root == nullptr)
    {
        return;
    }
    const auto found = m_Items.find(root->ID());
    if (found == m_Items.end())
    {
        return;
    }
    // The chain goes first: the map entry holds the item it needs.
    m_ChainOfResponsibility.RemoveItem(found->second);
    m_Items.erase(found);
}

void Pattern_ChainOfResponsibility::Update(Binding::VarArgs args)
{
    m_ChainOfResponsibility.Update(args.Refs());
}

std::shared_ptr<Pattern_ChainOfResponsibility> LuaSystemAPI_DesignPattern::ChainOfResponsibility()
{
    return std::make_shared<Pattern_ChainOfResponsibility>();
}

void LuaSystemAPI_DesignPattern::Install()
{
    LuaSystemManager::AddTypes(
        [](lua_State* L)
        {
            Binding::Class<Pattern_ChainOfResponsibility>(L, "Pattern_ChainOfResponsibility")
                .Method<&Pattern_ChainOfResponsibility::AddUI>("AddUI")
                .Method<&Pattern_ChainOfResponsibility::RemoveUI>("RemoveUI")
                .Method<&Pattern_ChainOfResponsibility::Update>("Update");
        });
    (void)LuaSystemManager::SetLibrary("DesignPattern",
                                       [](lua_State* L)
                                       {
                                           Binding::TableBuilder(L, "DesignPattern")
                                               .Function<&LuaSystemAPI_DesignPattern::ChainOfResponsibility>(
                                                   "ChainOfResponsibility")
                                               .SetGlobal();
                                       });
}
} // namespace Brannock::LuaSystem::API
