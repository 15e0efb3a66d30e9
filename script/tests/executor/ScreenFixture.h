/*
 * Gives BehaviourExecutor something to open and close without the real interface toolkit.
 * CreateRoot files a widget in Live under its scene node's instance id, and Parse acts on the
 * layout, calling back into the executor for each sub-screen. Destroy takes the subtree out of
 * Live, moves each widget to Gone and tells the executor, which may call back in turn. The fixture
 * owns the toolkit and lends it to the executor through a static pointer between SetUp and
 * TearDown.
 */
#pragma once

// A World with the screen executor and the coroutine runner, the script host loaded from a small
// Interface bundle, and a stand-in widget toolkit: each widget is a bare scene node. The root element
// of a layout may carry Active="false", DistanceCheck="true", DestroyOnChangeMap="true" and Fail="text"
// (the parse throws); each <Sub Script="Name"/> child opens that screen under the root.

#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/scene/Scene.h"
#include "testsupport/script/LuaSnippetFixture.h"

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
class FakeWidget final : public IScreenWidget
{
public:
    // Writing class in the parameter also declares FakeWidgets in the namespace, which is what
    // lets m_Owner below name it before its definition.
    explicit FakeWidget(class FakeWidgets& owner, Stage::Vector2 rolePosition);

    int ID() const override { return m_ID; }
    int ScriptID() const { return m_ScriptID; }
    void SetScriptID(int id) override { m_ScriptID = id; }
    int RootScriptID() const override { return m_RootScriptID; }
    void SetRootScriptID(int id) override { m_RootScriptID = id; }
    int ParentScriptID() const override { return m_ParentScriptID; }
    void SetParentScriptID(int id) override { m_ParentScriptID = id; }
    Stage::Vector2 InitRolePosition() const override { return m_RolePosition; }
    Stage::SceneObject* NativeSceneNode() const override { return m_Node.Get(); }
    IScreenWidget* ParentWidget() const override;
    void PlaceUnder(Stage::Transform* parent) override
    {
        // Once the scene node is gone there is nothing to move, and the call does nothing.
        if (auto* node = m_Node.Get())
        {
            node->GetTransform().SetParent(parent, false);
        }
    }
    void Destroy() override;
    void RebuildLayoutNow() override
    {
        // Counted before the throw, so a failed attempt shows up in Rebuilds as well.
        ++Rebuilds;
        if (ThrowOnRebuild)
        {
            throw std::runtime_error("rebuild failed");
        }
    }
    // Scripts see a widget as its bare integer id.
    void Push(lua_State* L) const override { lua_pushinteger(L, m_ID); }

    int Rebuilds = 0;
    bool ThrowOnRebuild = false;

private:
    FakeWidgets& m_Owner;
    Stage::Ref<Stage::SceneObject> m_Node;
    int m_ID;
    // -1 stands for no script; Destroy then has no screen to remove.
    int m_ScriptID = -1;
    int m_RootScriptID = -1;
    int m_ParentScriptID = -1;
    Stage::Vector2 m_RolePosition;
};

class FakeWidgets final : public IScreenWidgets
{
public:
    IScreenWidget& CreateRoot() override
    {
        auto widget = std::make_unique<FakeWidget>(*this, RolePosition);
        FakeWidget& made = *widget;
        // Moving the pointer into the map does not move the widget, so the reference returned
        // stays valid.
        Live[made.ID()] = std::move(widget);
        return made;
    }
    void Parse(IScreenWidget& root, const LuaSystemManager::ScriptData& script, const Binding::LuaRef&) override
    {
        const pugi::xml_node element = script.Layout->document_element();
        BehaviourExecutor& executor = *BehaviourExecutor::Instance();
        // Sub-screens open before Fail is looked at, so a failing layout leaves screens already
        // open under its root, which is the state the executor has to clean up.
        for (const pugi::xml_node sub : element.children("Sub"))
        {
            (void)executor.AddScript(sub.attribute("Script").value(), &root, false);
        }
        if (element.attribute("Fail"))
        {
            throw std::runtime_error(element.attribute("Fail").value());
        }
        // A missing attribute counts as true, so a layout hides its root only by saying so.
        if (!element.attribute("Active").as_bool(true))
        {
            root.NativeSceneNode()->SetActive(false);
        }
        if (element.attribute("DistanceCheck").as_bool(false))
        {
            executor.AssignRequestDistanceCheck(root);
        }
        if (element.attribute("DestroyOnChangeMap").as_bool(false))
        {
            executor.AssignRequestDestroyOnChangeMap(root);
        }
    }
    // Searches Live only: a destroyed widget gives null even though its object still exists in
    // Gone.
    IScreenWidget* Find(int widgetID) const override
    {
        const auto found = Live.find(widgetID);
        return found == Live.end() ? nullptr : found->second.get();
    }

    std::map<int, std::unique_ptr<FakeWidget>> Live;
    // Destroyed widgets are kept until the toolkit itself goes. Destroy runs on the object being
    // removed, and callers may still hold pointers to it, so freeing it at once would leave them
    // dangling.
    std::vector<std::unique_ptr<FakeWidget>> Gone;
    Stage::Vector2 RolePosition;
};

inline FakeWidget::FakeWidget(FakeWidgets& owner, Stage::Vector2 rolePosition)
    : m_Owner(owner), m_RolePosition(rolePosition)
{
    Stage::SceneObject& node = Stage::Scene::CreateObject("Widget");
    m_Node = &node;
    m_ID = node.InstanceId();
}

// Gives null for a node without a parent and for a parent that is not a live widget, such as a
// plain scene object.
inline IScreenWidget* FakeWidget::ParentWidget() const
{
    Stage::SceneObject* node = m_Node.Get();
    Stage::SceneObject* parent = node == nullptr ? nullptr : node->ParentObject();
    return parent == nullptr ? nullptr : m_Owner.Find(parent->InstanceId());
}

inline void FakeWidget::Destroy()
{
    // The widgets below are collected first and destroyed afterwards, since each Destroy erases
    // from Live and would break the iteration over it.
    std::vector<FakeWidget*> below;
    for (auto& [id, widget] : m_Owner.Live)
    {
        Stage::SceneObject* node = widget->NativeSceneNode();
        Stage::SceneObject* mine = m_Node.Get();
        if (widget.get() != this && node != nullptr && mine != nullptr &&
            node->GetTransform().IsChildOf(mine->GetTransform()))
        {
            below.push_back(widget.get());
        }
    }
    // Live is ordered by id, so this runs from the largest id to the smallest. One of these calls
    // can take others in the list with it; the lookup skips those, and their pointers stay valid
    // because Gone owns them.
    for (auto it = below.rbegin(); it != below.rend(); ++it)
    {
        if (m_Owner.Find((*it)->ID()) != nullptr)
        {
            (*it)->Destroy();
        }
    }
    // The widget leaves Live before the executor hears of it. If RemoveScript comes back to
    // destroy the same root, that call finds no entry and ends here.
    const auto found = m_Owner.Live.find(m_ID);
    if (found == m_Owner.Live.end())
    {
        return;
    }
    m_Owner.Gone.push_back(std::move(found->second));
    m_Owner.Live.erase(found);
    if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
    {
        executor->ForgetWidget(m_ID);
    }
    Stage::Destroy(m_Node);
    if (m_ScriptID != -1 && BehaviourExecutor::Instance() != nullptr)
    {
        BehaviourExecutor::Instance()->RemoveScript(m_ScriptID, false);
    }
}

class ScreenFixture : public LuaSnippetFixture
{
protected:
    void SetUp() override
    {
        LuaSnippetFixture::SetUp();
        Engine::Utilities::BKDebug::SetEnable(true);
        BehaviourExecutor::InstallScriptAPI();
        Stage::SceneObject& host = Stage::Scene::CreateObject("Executors");
        m_Executor = &host.AddComponent<BehaviourExecutor>();
        m_Runner = &host.AddComponent<LuaCoroutineExecutor>();
        BehaviourExecutor::SetWidgets(&m_Widgets);
    }
    void TearDown() override
    {
        // The executor holds a plain pointer to a member of this fixture, so it is cleared before
        // the fixture is destroyed.
        BehaviourExecutor::SetWidgets(nullptr);
        LuaSnippetFixture::TearDown();
    }

    // Calls a function of a live screen as a widget handler of its root would.
    template <class... A> void Call(int id, const char* function, const A&... arguments)
    {
        IScreenWidget* root = m_Executor->GetScriptUIRoot(id);
        // Returns from this helper only; the test that called it goes on.
        ASSERT_NE(root, nullptr);
        m_Executor->ExecuteScriptFunction(*root, function, arguments...);
    }

    BehaviourExecutor* m_Executor = nullptr;
    LuaCoroutineExecutor* m_Runner = nullptr;
    FakeWidgets m_Widgets;
};
} // namespace Brannock::LuaSystem::Testing
