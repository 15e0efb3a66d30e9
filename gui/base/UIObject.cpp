/*
 * Implements the base widget as a pairing of a shared object and a scene node, tied by the node's
 * instance id. New constructs the widget and registers it; from then on lookups by id or node go
 * through the registry, and parent and child queries walk the scene tree and map nodes back to
 * widgets. Destroy takes the widget out of the registry but parks it until the world's frame end,
 * so pointers in use during the frame stay valid. Activation and destruction also inform the
 * screen executor, and hiding a screen root stops its coroutines.
 */
#include "gui/base/UIObject.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/ClientState.h"
#include "gui/base/WidgetValue.h"
#include "script/coroutine/LuaCoroutineExecutor.h"
#include "script/executor/BehaviourExecutor.h"
#include "script/lua/LuaClass.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <unordered_map>

namespace Brannock::LuaSystem::Base
{
namespace
{
// The live widgets by id, the destroyed ones kept to the end of the frame, and the world whose frame
// end frees them.
struct WidgetRegistry
{
    // Shares ownership: a registered widget stays alive even if nobody else holds it. The key
    // equals the scene node's instance id.
    std::unordered_map<int, std::shared_ptr<UIObject>> Instances;
    std::vector<std::shared_ptr<UIObject>> Destroyed;
    // Used only for comparison, so that the frame-end callback is added once per world.
    Stage::World* HookedWorld = nullptr;
};

WidgetRegistry& Widgets()
{
    return Engine::Utilities::ClientState::Store<WidgetRegistry>();
}

// A layout boolean: "true" or "false" in any letter case, blanks around allowed.
bool ReadActive(const pugi::xml_attribute& attribute)
{
    std::string text = attribute.value();
    // For " True " first is 1 and last is 4, so four characters are kept and lowered to "true". A
    // blank value becomes empty and is refused below, like "yes" or "1".
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    for (char& c : text)
    {
        // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; the cast prevents that.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (text == "true")
    {
        return true;
    }
    if (text == "false")
    {
        return false;
    }
    throw std::invalid_argument("the value '" + std::string(attribute.value()) + "' of \"Active\" is not a boolean");
}

void DestroyWidgetsBelow(Stage::SceneObject& node)
{
    // The children are gathered before any is destroyed, because destroying one can change the
    // node's child list. The references also show when a child has gone in the meantime.
    std::vector<Stage::Ref<Stage::SceneObject>> children;
    for (std::size_t i = 0; i < node.ChildObjectCount(); ++i)
    {
        children.emplace_back(&node.ChildObject(i));
    }
    for (const auto& child : children)
    {
        Stage::SceneObject* object = child.Get();
        if (object == nullptr)
        {
            continue;
        }
        if (UIObject* widget = UIObject::FromNative(object))
        {
            widget->Destroy();
        }
        else
        {
            // A node without a widget is not destroyed here, only searched for widgets further
            // down.
            DestroyWidgetsBelow(*object);
        }
    }
}

void CollectBelow(const Stage::SceneObject& node, std::vector<WidgetValue>& out)
{
    for (std::size_t i = 0; i < node.ChildObjectCount(); ++i)
    {
        const Stage::SceneObject& child = node.ChildObject(i);
        if (const UIObject* widget = UIObject::FromNative(&child))
        {
            // Adding the widget before descending gives pre-order: for A holding A1, followed by
            // B, the result is A, A1, B. Plain nodes are descended into but not listed.
            out.push_back(WidgetValue{widget});
        }
        CollectBelow(child, out);
    }
}
} // namespace

UIObject::UIObject() : UIObject(std::string("New Object")) {}

UIObject::UIObject(const std::string& name)
{
    // The node comes first because its instance id becomes the widget's id. The object is not
    // findable yet: registration needs the shared pointer that exists only after construction.
    Stage::SceneObject& node = Stage::Scene::CreateObject(name);
    m_Node = &node;
    m_ID = node.InstanceId();
    const auto& scene = Engine::Logic::SessionData::Scene();
    if (scene != nullptr)
    {
        // Without a scene or a leader the position keeps its default value.
        if (const auto leader = scene->LeaderPosition())
        {
            m_InitRolePosition = *leader;
        }
    }
}

UIObject::~UIObject() = default;

void UIObject::Register(const std::shared_ptr<UIObject>& widget)
{
    WidgetRegistry& registry = Widgets();
    registry.Instances[widget->ID()] = widget;
    Stage::World* world = Stage::World::CurrentOrNull();
    // With no current world nothing is hooked, and the next registration tries again. A changed
    // world gets its own callback.
    if (world != nullptr && world != registry.HookedWorld)
    {
        registry.HookedWorld = world;
        world->AddPhaseCallback(Stage::FramePhase::End, [] { UIObject::CollectDestroyed(); });
    }
}

UIObject* UIObject::FromNative(const Stage::SceneObject* node)
{
    // Gives null for a plain node, and also for a node whose widget has already been destroyed.
    return node == nullptr ? nullptr : Find(node->InstanceId());
}

UIObject* UIObject::Find(int id)
{
    const auto& instances = Widgets().Instances;
    const auto found = instances.find(id);
    return found == instances.end() ? nullptr : found->second.get();
}

std::size_t UIObject::InstanceCount()
{
    return Widgets().Instances.size();
}

void UIObject::CollectDestroyed()
{
    std::vector<std::shared_ptr<UIObject>> destroyed;
    // Swapping first means the widgets are freed with the local list, so a destructor that reaches
    // the registry does not meet a list being cleared.
    destroyed.swap(Widgets().Destroyed);
}

void UIObject::ResetRegistry()
{
    WidgetRegistry& registry = Widgets();
    registry.Instances.clear();
    registry.Destroyed.clear();
    // Forgetting the world makes the next registration hook its frame end again.
    registry.HookedWorld = nullptr;
}

IScreenWidget* UIObject::ParentWidget() const
{
    Stage::SceneObject* node = m_Node.Get();
    // Looks one node up only: a plain node in between gives null even if a widget lies above it.
    return node == nullptr ? nullptr : FromNative(node->ParentObject());
}

void UIObject::PlaceUnder(Stage::Transform* parent)
{
    if (Stage::SceneObject* node = m_Node.Get())
    {
        node->GetTransform().SetParent(parent, false);
    }
}

void UIObject::Push(lua_State* L) const
{
    // Only the id crosses into the script, so the script value does not keep the widget alive.
    Binding::Push(L, WidgetRef<UIObject>{m_ID});
}

std::string UIObject::Name() const
{
    const Stage::SceneObject* node = m_Node.Get();
    return node == nullptr ? std::string() : node->Name();
}

void UIObject::SetName(const std::string& name)
{
    if (Stage::SceneObject* node = m_Node.Get())
    {
        node->SetName(name);
    }
}

bool UIObject::Active() const
{
    const Stage::SceneObject* node = m_Node.Get();
    return node != nullptr && node->ActiveSelf();
}

void UIObject::SetActive(bool active)
{
    if (Stage::SceneObject* node = m_Node.Get())
    {
        node->SetActive(active);
    }
    if (active)
    {
        // Activation is requested only on a change from off to on. The flag starts false, so the
        // calls true, true, false, true make two requests, for the first and the last.
        if (!m_LastEnableState)
        {
            if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
            {
                executor->AssignRequestActivateOnEnable(m_ScriptID);
            }
        }
        m_LastEnableState = true;
        return;
    }
    m_LastEnableState = false;
    // Only a screen's root has a script id, so hiding an inner widget leaves the screen's
    // coroutines running.
    if (m_ScriptID != -1)
    {
        if (LuaCoroutineExecutor* runner = LuaCoroutineExecutor::Instance())
        {
            runner->RemoveAll(m_ScriptID);
        }
    }
}

WidgetValue UIObject::Parent() const
{
    const Stage::SceneObject* node = m_Node.Get();
    return WidgetValue{node == nullptr ? nullptr : FromNative(node->ParentObject())};
}

void UIObject::SetParent(UIObject* parent)
{
    // A parent whose scene node is gone is refused in the same way as null.
    if (parent == nullptr || parent->NativeSceneNode() == nullptr)
    {
        throw std::invalid_argument("the parent of a widget cannot be nil");
    }
    PlaceUnder(&parent->NativeSceneNode()->GetTransform());
}

std::vector<WidgetValue> UIObject::Parents() const
{
    std::vector<WidgetValue> out;
    // Lists the nearest parent first and stops at the first parent node that has no widget.
    for (WidgetValue parent = Parent(); parent.Widget != nullptr; parent = parent.Widget->Parent())
    {
        out.push_back(parent);
    }
    return out;
}

std::vector<UIObject*> UIObject::ChildWidgets() const
{
    std::vector<UIObject*> out;
    if (const Stage::SceneObject* node = m_Node.Get())
    {
        for (std::size_t i = 0; i < node->ChildObjectCount(); ++i)
        {
            // Direct children only; a widget below a plain node is missing here, though Siblings
            // lists it.
            if (UIObject* child = FromNative(&node->ChildObject(i)))
            {
                out.push_back(child);
            }
        }
    }
    return out;
}

std::vector<WidgetValue> UIObject::Children() const
{
    std::vector<WidgetValue> out;
    for (UIObject* child : ChildWidgets())
    {
        out.push_back(WidgetValue{child});
    }
    return out;
}

std::vector<WidgetValue> UIObject::Siblings() const
{
    std::vector<WidgetValue> out;
    if (const Stage::SceneObject* node = m_Node.Get())
    {
        CollectBelow(*node, out);
    }
    return out;
}

void UIObject::SetAsFirstChild()
{
    if (Stage::SceneObject* node = m_Node.Get())
    {
        node->GetTransform().SetAsFirstSibling();
    }
}

void UIObject::SetAsLastChild()
{
    if (Stage::SceneObject* node = m_Node.Get())
    {
        node->GetTransform().SetAsLastSibling();
    }
}

Binding::LuaRef UIObject::Script() const
{
    const BehaviourExecutor* executor = BehaviourExecutor::Instance();
    return executor == nullptr || m_ScriptID == -1 ? Binding::LuaRef() : executor->GetScript(m_ScriptID);
}

Binding::LuaRef UIObject::RootScript() const
{
    const BehaviourExecutor* executor = BehaviourExecutor::Instance();
    return executor == nullptr || m_RootScriptID == -1 ? Binding::LuaRef() : executor->GetScript(m_RootScriptID);
}

void UIObject::PlayUISound(const std::string& type) const
{
    BehaviourExecutor::PlayUISound(type);
}

void UIObject::CollectGarbages() const
{
    // Entries whose value is nil do not exist in a Lua table: there is nothing to drop.
}

std::string UIObject::ToString() const
{
    // A base widget named "Ok" gives "Ok: UIObject".
    return Name() + ": " + ClassName();
}

std::string UIObject::GenerateAutoLuaScriptParameter() const
{
    // A base widget with id 42 gives "Object_42"; the id keeps names of widgets of the same type
    // apart.
    return TypeString() + "_" + std::to_string(m_ID);
}

void UIObject::Destroy()
{
    if (m_IsDisposed)
    {
        return;
    }
    // Set before anything else, so that a call coming back here during the teardown returns at
    // once.
    m_IsDisposed = true;
    // Keeps this object alive to the end of the call, whoever called it.
    const std::shared_ptr<UIObject> self = shared_from_this();
    if (Stage::SceneObject* node = m_Node.Get())
    {
        // Widgets below go first, while this widget is still registered and its node still leads
        // to them.
        DestroyWidgetsBelow(*node);
    }
    WidgetRegistry& registry = Widgets();
    const auto found = registry.Instances.find(m_ID);
    if (found != registry.Instances.end())
    {
        // Moved rather than freed: the object lives until CollectDestroyed, although Find no
        // longer returns it.
        registry.Destroyed.push_back(found->second);
        registry.Instances.erase(found);
    }
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (executor != nullptr)
    {
        executor->ForgetWidget(m_ID);
    }
    Stage::Destroy(m_Node);
    // Comes last, so whatever runs while the script is removed finds the widget already
    // unregistered.
    if (m_ScriptID != -1 && executor != nullptr)
    {
        executor->RemoveScript(m_ScriptID, false);
    }
}

void UIObject::Parse(const pugi::xml_node& layoutXML, const Binding::LuaRef& scriptContainer)
{
    const pugi::xml_attribute nameAttribute = layoutXML.attribute("Name");
    // The generated name is used only when the attribute is absent; an empty Name is kept as
    // empty.
    const std::string name = nameAttribute ? std::string(nameAttribute.value()) : GenerateAutoLuaScriptParameter();
    const pugi::xml_attribute activeAttribute = layoutXML.attribute("Active");
    // Read before the widget is touched, so a bad value throws with name and activation unchanged.
    const bool active = activeAttribute ? ReadActive(activeAttribute) : true;
    SetName(name);
    SetActive(active);
    if (lua_State* L = scriptContainer.State())
    {
        Binding::StackGuard guard(L);
        scriptContainer.Push(L);
        if (lua_istable(L, -1))
        {
            lua_pushlstring(L, name.data(), name.size());
            Push(L);
            // The table lies below key and value, hence -3. The raw write skips metamethods, and a
            // later widget of the same name replaces this entry.
            lua_rawset(L, -3);
        }
    }
}

void UIObject::CopyFrom(const UIObject& src)
{
    // The source's name is not copied; the clone gets one made from its own id. Its script id is
    // not copied either, so the clone does not pass for a screen's root, but it shares the
    // source's root script.
    SetName(GenerateAutoLuaScriptParameter());
    SetActive(src.Active());
    m_RootScriptID = src.RootScriptID();
}

void UIObject::RegisterClass(lua_State* L)
{
    // Entries with one accessor have no setter. Assigning nil to Parent ends in SetParent's
    // refusal.
    Binding::Class<UIObject>(L, "UIObject")
        .Property<&UIObject::Name, &UIObject::SetName>("Name")
        .Property<&UIObject::Active, &UIObject::SetActive>("Active")
        .Property<&UIObject::Tag, &UIObject::SetTag>("Tag")
        .Property<&UIObject::TypeString>("TypeString")
        .Property<&UIObject::Parent, &UIObject::SetParent>("Parent")
        .Property<&UIObject::Parents>("Parents")
        .Property<&UIObject::Children>("Children")
        .Property<&UIObject::Siblings>("Siblings")
        .Property<&UIObject::Script>("Script")
        .Property<&UIObject::RootScript>("RootScript")
        .Method<&UIObject::SetAsFirstChild>("SetAsFirstChild")
        .Method<&UIObject::SetAsLastChild>("SetAsLastChild")
        .Method<&UIObject::PlayUISound>("PlayUISound")
        .Method<&UIObject::CollectGarbages>("CollectGarbages")
        .Method<&UIObject::Is>("Is")
        .Method<&UIObject::Destroy>("Destroy")
        .Method<&UIObject::ToString>("ToString")
        .Method<&UIObject::GenerateAutoLuaScriptParameter>("GenerateAutoLuaScriptParameter")
        .ToString<&UIObject::ToString>();
}
} // namespace Brannock::LuaSystem::Base
