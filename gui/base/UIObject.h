#pragma once

#include "script/executor/IScreenWidget.h"
#include "script/lua/LuaRef.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/scene/SceneObject.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::LuaSystem::Base
{
// A widget as a script value (gui/base/WidgetValue.h, with its script conversion).
struct WidgetValue;

// The root class of every script-visible widget. Each widget owns one scene node; the node tree is the
// widget tree, and a registry keyed by the node's instance id maps nodes back to widgets.
class UIObject : public IScreenWidget, public std::enable_shared_from_this<UIObject>
{
public:
    UIObject();
    explicit UIObject(const std::string& name);
    ~UIObject() override;
    UIObject(const UIObject&) = delete;
    UIObject& operator=(const UIObject&) = delete;

    // Makes a widget of kind T and registers it.
    template <class T, class... A> static std::shared_ptr<T> New(A&&... arguments)
    {
        static_assert(std::is_base_of_v<UIObject, T>);
        auto widget = std::make_shared<T>(std::forward<A>(arguments)...);
        Register(widget);
        return widget;
    }
    // The registered widget of the node, or null.
    [[nodiscard]] static UIObject* FromNative(const Stage::SceneObject* node);
    [[nodiscard]] static UIObject* Find(int id);
    [[nodiscard]] static std::size_t InstanceCount();
    // Frees the widgets destroyed so far (called at the end of each frame).
    static void CollectDestroyed();
    // Forgets every widget (tests; the scene they lived in is gone).
    static void ResetRegistry();

    // IScreenWidget.
    [[nodiscard]] int ID() const override { return m_ID; }
    // The screen of which the widget is the root; -1 for any other widget.
    [[nodiscard]] int ScriptID() const { return m_ScriptID; }
    void SetScriptID(int id) override { m_ScriptID = id; }
    [[nodiscard]] int RootScriptID() const override { return m_RootScriptID; }
    void SetRootScriptID(int id) override { m_RootScriptID = id; }
    [[nodiscard]] int ParentScriptID() const override { return m_ParentScriptID; }
    void SetParentScriptID(int id) override { m_ParentScriptID = id; }
    [[nodiscard]] Stage::Vector2 InitRolePosition() const override { return m_InitRolePosition; }
    void SetInitRolePosition(Stage::Vector2 position) { m_InitRolePosition = position; }
    [[nodiscard]] Stage::SceneObject* NativeSceneNode() const override { return m_Node.Get(); }
    [[nodiscard]] IScreenWidget* ParentWidget() const override;
    void PlaceUnder(Stage::Transform* parent) override;
    void Destroy() override;
    void RebuildLayoutNow() override {}
    void Push(lua_State* L) const override;

    [[nodiscard]] std::string Name() const;
    void SetName(const std::string& name);
    [[nodiscard]] bool Active() const;
    void SetActive(bool active);
    [[nodiscard]] const Binding::LuaRef& Tag() const { return m_Tag; }
    void SetTag(const Binding::LuaRef& tag) { m_Tag = tag; }
    [[nodiscard]] virtual std::string TypeString() const { return "Object"; }
    [[nodiscard]] bool IsDisposed() const { return m_IsDisposed; }

    [[nodiscard]] virtual WidgetValue Parent() const;
    // Puts the node under the widget's node keeping its local placement; null is refused.
    virtual void SetParent(UIObject* parent);
    [[nodiscard]] std::vector<WidgetValue> Parents() const;
    [[nodiscard]] std::vector<WidgetValue> Children() const;
    // Every widget below, at any depth, in pre-order.
    [[nodiscard]] std::vector<WidgetValue> Siblings() const;
    [[nodiscard]] std::vector<UIObject*> ChildWidgets() const;
    virtual void SetAsFirstChild();
    virtual void SetAsLastChild();

    [[nodiscard]] Binding::LuaRef Script() const;
    [[nodiscard]] Binding::LuaRef RootScript() const;
    void PlayUISound(const std::string& type) const;
    void CollectGarbages() const;
    [[nodiscard]] bool Is(const std::string& typeString) const { return TypeString() == typeString; }
    [[nodiscard]] virtual std::string ToString() const;
    [[nodiscard]] virtual std::string ClassName() const { return "UIObject"; }
    [[nodiscard]] std::string GenerateAutoLuaScriptParameter() const;

    // The base step of the layout parse: name, activation and the script table entry.
    virtual void Parse(const pugi::xml_node& layoutXML, const Binding::LuaRef& scriptContainer);
    // The base step of cloning.
    void CopyFrom(const UIObject& src);

    static void RegisterClass(lua_State* L);

protected:
    static void Register(const std::shared_ptr<UIObject>& widget);

private:
    Stage::Ref<Stage::SceneObject> m_Node;
    int m_ID = 0;
    Binding::LuaRef m_Tag;
    bool m_LastEnableState = false;
    int m_ScriptID = -1;
    int m_RootScriptID = -1;
    int m_ParentScriptID = -1;
    Stage::Vector2 m_InitRolePosition;
    bool m_IsDisposed = false;
};
} // namespace Brannock::LuaSystem::Base
