#include "gui/UIRectTransform.h"

#include "foundation/collections/TreeDepth.h"
#include "foundation/runtime/BKDebug.h"
#include "gui/WidgetKind.h"
#include "gui/native/UIDragableObject.h"
#include "gui/native/UIFlickerSprite.h"
#include "gui/native/UIHideIfClickedOutSide.h"
#include "gui/native/UIHoverableObject.h"
#include "gui/native/UIZoom.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/AnchorPresets.h"
#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasLayout.h"
#include "stage/canvas/PointerListener.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RectUtility.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::BKDebug;
namespace Native = Engine::Utilities::Native::UI;

namespace
{
const char* RequiredAttribute(const pugi::xml_node& element, const char* name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute)
    {
        throw LayoutParseError(std::string("<") + element.name() + "> lacks the attribute \"" + name + "\"");
    }
    return attribute.value();
}

bool IsReservedTag(std::string_view tag)
{
    return tag == "Property" || tag == "Animation" || tag == "Component";
}

const double* AsDouble(const LayoutValues::AnimationArgument& argument)
{
    return std::get_if<double>(&argument);
}

const bool* AsBool(const LayoutValues::AnimationArgument& argument)
{
    return std::get_if<bool>(&argument);
}

[[noreturn]] void BadAnimation(const std::string& type)
{
    throw LayoutParseError("the arguments of the animation '" + type + "' are too few or of the wrong kind");
}

void PushArgument(lua_State* L, const LayoutValues::Argument& argument)
{
    std::visit([L](const auto& value) { Binding::Push(L, value); }, argument);
}

bool IsElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

// A layout nesting deeper than the parser takes is refused before any widget is made (walked without
// recursion, so any depth is measured safely).
void RefuseDeepLayout(const pugi::xml_node& root)
{
    if (Engine::Utilities::Algorithms::NestsDeeperThan(root, UIRectTransform::MaxLayoutDepth, &IsElement))
    {
        throw LayoutParseError("the layout nests elements more than " +
                               std::to_string(UIRectTransform::MaxLayoutDepth) + " deep");
    }
}

// Writes one layout property of the kind, when the kind has it.
void ApplyProperty(UIRectTransform& widget, const WidgetKindInfo& kind, std::string_view name, std::string_view value)
{
    const WidgetProperty* property = kind.LayoutProperty(name);
    if (property == nullptr || property->Apply == nullptr)
    {
        return;
    }
    try
    {
        property->Apply(widget, value);
    }
    catch (const LayoutParseError& error)
    {
        throw LayoutParseError("Property \"" + std::string(name) + "\": " + error.what());
    }
}

void CopyProperties(UIRectTransform& clone, const WidgetKindInfo& kind, const UIRectTransform& src)
{
    for (const WidgetProperty& property : kind.Properties)
    {
        if (property.Copy != nullptr)
        {
            property.Copy(clone, src);
        }
    }
}

void AssignDestroyOnChangeMap(UIRectTransform& widget, bool value)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (value && executor != nullptr)
    {
        executor->AssignRequestDestroyOnChangeMap(widget);
    }
}

void AssignDistanceCheck(UIRectTransform& widget, bool value)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (value && executor != nullptr)
    {
        executor->AssignRequestDistanceCheck(widget);
    }
}

LayoutValues::AnimationArgument FromScript(const Binding::LuaRef& value)
{
    lua_State* L = value.State();
    Binding::StackGuard guard(L);
    value.Push(L);
    if (lua_type(L, -1) == LUA_TBOOLEAN)
    {
        return lua_toboolean(L, -1) != 0;
    }
    if (lua_type(L, -1) == LUA_TNUMBER)
    {
        return static_cast<double>(lua_tonumber(L, -1));
    }
    const char* text = lua_tostring(L, -1);
    return std::string(text == nullptr ? "" : text);
}
} // namespace

UIRectTransform::UIRectTransform() : UIObject()
{
    NativeSceneNode()->AddComponent<Stage::RectTransform>();
}

UIRectTransform::UIRectTransform(const std::string& uiName) : UIObject(uiName)
{
    NativeSceneNode()->AddComponent<Stage::RectTransform>();
}

std::string UIRectTransform::TypeString() const
{
    return WidgetKinds::Of(*this).TypeString;
}

std::string UIRectTransform::ClassName() const
{
    return WidgetKinds::Of(*this).ClassName;
}

void UIRectTransform::Push(lua_State* L) const
{
    WidgetKinds::Of(*this).Push(L, ID());
}

Stage::RectTransform* UIRectTransform::NativeRectTransform() const
{
    Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : dynamic_cast<Stage::RectTransform*>(&node->GetTransform());
}

void UIRectTransform::RebuildLayoutNow()
{
    if (Stage::RectTransform* rect = NativeRectTransform())
    {
        Stage::CanvasLayout::RebuildNow(*rect);
    }
}

// Geometry. A widget whose node is gone reads zeros and ignores writes.
#define CLIENT_RECT_OR(fallback)                                                                                       \
    Stage::RectTransform* rect = NativeRectTransform();                                                                \
    if (rect == nullptr)                                                                                               \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

Math::Vector2 UIRectTransform::Position() const
{
    CLIENT_RECT_OR({})
    return Math::Vector2::FromNative(rect->AnchoredPosition());
}
void UIRectTransform::SetPosition(const Math::Vector2& value)
{
    CLIENT_RECT_OR()
    rect->SetAnchoredPosition(value.ToNative());
}
Math::Vector2 UIRectTransform::Size() const
{
    CLIENT_RECT_OR({})
    return Math::Vector2::FromNative(rect->SizeDelta());
}
void UIRectTransform::SetSize(const Math::Vector2& value)
{
    CLIENT_RECT_OR()
    rect->SetSizeDelta(value.ToNative());
}
Math::Vector2 UIRectTransform::Pivot() const
{
    CLIENT_RECT_OR({})
    return Math::Vector2::FromNative(rect->Pivot());
}
void UIRectTransform::SetPivot(const Math::Vector2& value)
{
    CLIENT_RECT_OR()
    rect->SetPivot(value.ToNative());
}

void UIRectTransform::SetAnchorPreset(const std::string& preset)
{
    m_AnchorPreset = preset;
    CLIENT_RECT_OR()
    const Stage::AnchorPreset* each = Stage::AnchorPresets::Find(preset);
    if (each == nullptr)
    {
        return;
    }
    const Stage::Vector2 position = rect->AnchoredPosition();
    const Stage::Vector2 size = rect->SizeDelta();
    rect->SetAnchors(each->AnchorMin, each->AnchorMax);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
}

Math::Vector2 UIRectTransform::HorizontalStretch() const
{
    CLIENT_RECT_OR({})
    return Math::Vector2(rect->OffsetMin().x, -rect->OffsetMax().x);
}
void UIRectTransform::SetHorizontalStretch(const Math::Vector2& value)
{
    CLIENT_RECT_OR()
    Stage::Vector2 low = rect->OffsetMin();
    low.x = value.X();
    rect->SetOffsetMin(low);
    Stage::Vector2 high = rect->OffsetMax();
    high.x = -value.Y();
    rect->SetOffsetMax(high);
}
Math::Vector2 UIRectTransform::VerticalStretch() const
{
    CLIENT_RECT_OR({})
    return Math::Vector2(-rect->OffsetMax().y, rect->OffsetMin().y);
}
void UIRectTransform::SetVerticalStretch(const Math::Vector2& value)
{
    CLIENT_RECT_OR()
    Stage::Vector2 high = rect->OffsetMax();
    high.y = -value.X();
    rect->SetOffsetMax(high);
    Stage::Vector2 low = rect->OffsetMin();
    low.y = value.Y();
    rect->SetOffsetMin(low);
}
Math::Vector3 UIRectTransform::Rotation() const
{
    CLIENT_RECT_OR({})
    return Math::Vector3::FromNative(rect->LocalEulerAngles());
}
void UIRectTransform::SetRotation(const Math::Vector3& value)
{
    CLIENT_RECT_OR()
    rect->SetLocalEulerAngles(value.ToNative());
}
Math::Vector3 UIRectTransform::Scale() const
{
    CLIENT_RECT_OR({})
    return Math::Vector3::FromNative(rect->LocalScale());
}
void UIRectTransform::SetScale(const Math::Vector3& value)
{
    CLIENT_RECT_OR()
    rect->SetLocalScale(value.ToNative());
}
Math::Vector2 UIRectTransform::AbsolutePosition() const
{
    CLIENT_RECT_OR({})
    const Stage::Vector3 world = rect->Position();
    return Math::Vector2(world.x, world.y);
}
void UIRectTransform::SetAbsolutePosition(const Math::Vector2& value)
{
    CLIENT_RECT_OR()
    rect->SetPosition(Stage::Vector3(value.X(), value.Y(), 0.0f));
}
Math::Vector2 UIRectTransform::AbsoluteSize() const
{
    CLIENT_RECT_OR({})
    return Math::Vector2::FromNative(rect->Size());
}
#undef CLIENT_RECT_OR

// Pointer handlers. The listeners hold the widget's id and read the stored name at each event.
void UIRectTransform::EnsureListening(Listen kind)
{
    Stage::SceneObject* node = NativeSceneNode();
    if (node == nullptr)
    {
        return;
    }
    auto* listener = node->GetComponent<Stage::PointerListener>();
    if (listener == nullptr)
    {
        listener = &node->AddComponent<Stage::PointerListener>();
    }
    const int id = ID();
    const auto self = [id] { return dynamic_cast<UIRectTransform*>(UIObject::Find(id)); };
    if (kind == Listen::Click && !m_ListensClick)
    {
        m_ListensClick = true;
        listener->OnPointerClick().Add(
            [self](const Stage::PointerEvent& event)
            {
                if (UIRectTransform* widget = self())
                {
                    widget->HandlePointerClick(event);
                }
            });
        listener->OnBeginDrag().Add(
            [self](const Stage::PointerEvent&)
            {
                if (UIRectTransform* widget = self())
                {
                    widget->m_IsDragging = true;
                }
            });
        listener->OnDrag().Add([](const Stage::PointerEvent&) {});
        listener->OnEndDrag().Add([](const Stage::PointerEvent&) {});
    }
    else if (kind == Listen::Up && !m_ListensUp)
    {
        m_ListensUp = true;
        listener->OnPointerUp().Add(
            [self](const Stage::PointerEvent& event)
            {
                if (UIRectTransform* widget = self())
                {
                    widget->HandlePointerUp(event);
                }
            });
    }
    else if (kind == Listen::Down && !m_ListensDown)
    {
        m_ListensDown = true;
        listener->OnPointerDown().Add(
            [self](const Stage::PointerEvent& event)
            {
                if (UIRectTransform* widget = self())
                {
                    widget->HandlePointerDown(event);
                }
            });
    }
}

void UIRectTransform::SetOnPointerClickHandler(const std::string& name)
{
    m_OnPointerClickHandler = name;
    if (!name.empty())
    {
        EnsureListening(Listen::Click);
    }
}
void UIRectTransform::SetOnPointerUpHandler(const std::string& name)
{
    m_OnPointerUpHandler = name;
    if (!name.empty())
    {
        EnsureListening(Listen::Up);
    }
}
void UIRectTransform::SetOnPointerDownHandler(const std::string& name)
{
    m_OnPointerDownHandler = name;
    if (!name.empty())
    {
        EnsureListening(Listen::Down);
    }
}

Math::Vector2 UIRectTransform::LocalPosition(const Stage::PointerEvent& event) const
{
    Stage::Vector2 local;
    if (const Stage::RectTransform* rect = NativeRectTransform())
    {
        const Stage::Canvas* canvas = rect->GetSceneObject().GetComponentInParent<Stage::Canvas>(true);
        (void)Stage::RectUtility::ScreenPointToLocalPointInRectangle(
            *rect, event.Position, canvas == nullptr ? nullptr : canvas->EventCamera(), &local);
    }
    return Math::Vector2::FromNative(local);
}

void UIRectTransform::HandlePointerClick(const Stage::PointerEvent& event)
{
    if (m_IsDragging)
    {
        m_IsDragging = false;
        return;
    }
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (!m_OnPointerClickHandler.empty() && executor != nullptr)
    {
        executor->ExecuteScriptFunction(*this, m_OnPointerClickHandler, Base::WidgetValue{this}, LocalPosition(event),
                                        event.ClickCount);
    }
}

void UIRectTransform::HandlePointerUp(const Stage::PointerEvent& event)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (!m_OnPointerUpHandler.empty() && executor != nullptr)
    {
        executor->ExecuteScriptFunction(*this, m_OnPointerUpHandler, Base::WidgetValue{this}, LocalPosition(event));
    }
}

void UIRectTransform::HandlePointerDown(const Stage::PointerEvent& event)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (!m_OnPointerDownHandler.empty() && executor != nullptr)
    {
        executor->ExecuteScriptFunction(*this, m_OnPointerDownHandler, Base::WidgetValue{this}, LocalPosition(event));
    }
}

// Tooltip, hold and drag switches.
bool UIRectTransform::Tooltip() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node != nullptr && node->GetComponent<Native::UIHideIfClickedOutSide>() != nullptr;
}
void UIRectTransform::SetTooltip(bool value)
{
    Stage::SceneObject* node = NativeSceneNode();
    if (node == nullptr)
    {
        return;
    }
    auto* existing = node->GetComponent<Native::UIHideIfClickedOutSide>();
    if (value && existing == nullptr)
    {
        node->AddComponent<Native::UIHideIfClickedOutSide>();
    }
    else if (!value && existing != nullptr)
    {
        Stage::DestroyImmediate(*existing);
    }
}

Native::UIHoverableObject* UIRectTransform::Detector() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Native::UIHoverableObject>();
}
bool UIRectTransform::Hoverable() const
{
    return Detector() != nullptr;
}
void UIRectTransform::SetHoverable(bool value)
{
    Stage::SceneObject* node = NativeSceneNode();
    Native::UIHoverableObject* existing = Detector();
    if (node == nullptr)
    {
        return;
    }
    if (value && existing == nullptr)
    {
        node->AddComponent<Native::UIHoverableObject>();
    }
    else if (!value && existing != nullptr)
    {
        Stage::DestroyImmediate(*existing);
    }
}
bool UIRectTransform::HoverContinuously() const
{
    const auto* detector = Detector();
    return detector != nullptr && detector->Continuously;
}
void UIRectTransform::SetHoverContinuously(bool value)
{
    if (auto* detector = Detector())
    {
        detector->Continuously = value;
    }
}
float UIRectTransform::HoverTick() const
{
    const auto* detector = Detector();
    return detector == nullptr ? 0.0f : detector->HoverTick;
}
void UIRectTransform::SetHoverTick(float value)
{
    if (auto* detector = Detector())
    {
        detector->HoverTick = value;
    }
}
float UIRectTransform::HoverDuration() const
{
    const auto* detector = Detector();
    return detector == nullptr ? 0.0f : detector->HoverDuration;
}
void UIRectTransform::SetHoverDuration(float value)
{
    if (auto* detector = Detector())
    {
        detector->HoverDuration = value;
    }
}

std::function<void()> UIRectTransform::HoldCall(const std::string& name) const
{
    const int id = ID();
    return [id, name]
    {
        UIObject* widget = UIObject::Find(id);
        BehaviourExecutor* executor = BehaviourExecutor::Instance();
        if (widget != nullptr && executor != nullptr)
        {
            executor->ExecuteScriptFunction(*widget, name, Base::WidgetValue{widget});
        }
    };
}
void UIRectTransform::SetHoverStartHandler(const std::string& name)
{
    m_HoverStartHandler = name;
    if (auto* detector = Detector())
    {
        detector->Hover = HoldCall(name);
    }
}
void UIRectTransform::SetHoverEndHandler(const std::string& name)
{
    m_HoverEndHandler = name;
    if (auto* detector = Detector())
    {
        detector->HoverEnd = HoldCall(name);
    }
}
void UIRectTransform::SetHoverTickHandler(const std::string& name)
{
    m_HoverTickHandler = name;
    if (auto* detector = Detector())
    {
        detector->Tick = HoldCall(name);
    }
}
void UIRectTransform::SetHoverAsClickHandler(const std::string& name)
{
    m_HoverAsClickHandler = name;
    if (auto* detector = Detector())
    {
        detector->Click = HoldCall(name);
    }
}

bool UIRectTransform::Draggable() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node != nullptr && node->GetComponent<Native::UIDragableObject>() != nullptr;
}
void UIRectTransform::SetDraggable(bool value)
{
    Stage::SceneObject* node = NativeSceneNode();
    if (node == nullptr)
    {
        return;
    }
    auto* existing = node->GetComponent<Native::UIDragableObject>();
    if (value && existing == nullptr)
    {
        node->AddComponent<Native::UIDragableObject>();
    }
    else if (!value && existing != nullptr)
    {
        Stage::DestroyImmediate(*existing);
    }
}

// Animations.
void UIRectTransform::AddAnimation(const std::string& type, const std::vector<LayoutValues::AnimationArgument>& args)
{
    RemoveAnimation(type);
    Stage::SceneObject* node = NativeSceneNode();
    if (node == nullptr)
    {
        return;
    }
    Stage::Component* component = nullptr;
    if (type == "Flicker")
    {
        auto& flicker = node->AddComponent<Native::UIFlickerSprite>();
        component = &flicker;
        if (args.size() < 2 || AsDouble(args[0]) == nullptr || AsBool(args[1]) == nullptr ||
            (args.size() == 3 && AsBool(args[2]) == nullptr))
        {
            BadAnimation(type);
        }
        flicker.LifeCycle = static_cast<float>(*AsDouble(args[0]));
        flicker.Loop = *AsBool(args[1]);
        flicker.AutoPlay = args.size() == 3 ? *AsBool(args[2]) : true;
    }
    else if (type == "Zoom")
    {
        auto& zoom = node->AddComponent<Native::UIZoom>();
        component = &zoom;
        if (args.size() < 3 || AsDouble(args[0]) == nullptr || AsBool(args[1]) == nullptr ||
            AsDouble(args[2]) == nullptr || (args.size() == 4 && AsBool(args[3]) == nullptr))
        {
            BadAnimation(type);
        }
        zoom.Duration = static_cast<float>(*AsDouble(args[0]));
        zoom.Loop = *AsBool(args[1]);
        zoom.ZoomScale = static_cast<float>(*AsDouble(args[2]));
        zoom.AutoPlay = args.size() == 4 ? *AsBool(args[3]) : true;
    }
    else
    {
        BKDebug::LogError("UI animation '{0}' not found.", type);
        return;
    }
    m_Animations[type] = UIAnimationData{type, args, Stage::Ref<Stage::Component>(component)};
}

void UIRectTransform::AddAnimationFromScript(const std::string& type, const Binding::LuaRef& a1,
                                             const Binding::LuaRef& a2, const Binding::LuaRef& a3,
                                             const Binding::LuaRef& a4)
{
    std::vector<LayoutValues::AnimationArgument> args;
    for (const Binding::LuaRef* each : {&a1, &a2, &a3, &a4})
    {
        if (each->State() != nullptr && !each->IsNil())
        {
            args.push_back(FromScript(*each));
        }
    }
    AddAnimation(type, args);
}

void UIRectTransform::RemoveAnimation(const std::string& type)
{
    const auto found = m_Animations.find(type);
    if (found == m_Animations.end())
    {
        return;
    }
    const Stage::Ref<Stage::Component> component = found->second.Script;
    m_Animations.erase(found);
    Stage::DestroyImmediate(component);
}

void UIRectTransform::PlayAnimation(const std::string& type)
{
    const Stage::SceneObject* node = NativeSceneNode();
    if (type == "Flicker" || type == "Zoom")
    {
        auto* flicker = node == nullptr ? nullptr : node->GetComponent<Native::UIFlickerSprite>();
        auto* zoom = node == nullptr ? nullptr : node->GetComponent<Native::UIZoom>();
        if (type == "Flicker" ? flicker == nullptr : zoom == nullptr)
        {
            BKDebug::LogError("Play UI animation '{0}' failed. There is no corresponding animation.", type);
            return;
        }
        type == "Flicker" ? flicker->Play() : zoom->Play();
    }
}

void UIRectTransform::StopAnimation(const std::string& type)
{
    const Stage::SceneObject* node = NativeSceneNode();
    if (type == "Flicker" || type == "Zoom")
    {
        auto* flicker = node == nullptr ? nullptr : node->GetComponent<Native::UIFlickerSprite>();
        auto* zoom = node == nullptr ? nullptr : node->GetComponent<Native::UIZoom>();
        if (type == "Flicker" ? flicker == nullptr : zoom == nullptr)
        {
            BKDebug::LogError("Stop UI animation '{0}' failed. There is no corresponding animation.", type);
            return;
        }
        type == "Flicker" ? flicker->Stop() : zoom->Stop();
    }
}

void UIRectTransform::RebuildLayout()
{
    if (BehaviourExecutor* executor = BehaviourExecutor::Instance())
    {
        executor->AssignRequestRebuildLayout(*this);
    }
}

Base::WidgetValue UIRectTransform::Clone() const
{
    const std::shared_ptr<UIRectTransform> copy = WidgetKinds::Of(*this).Clone(*this);
    return Base::WidgetValue{copy.get()};
}

// The layout parser.
void UIRectTransform::OpenComponent(const pugi::xml_node& element, const Binding::LuaRef& scriptContainer)
{
    const std::string script = RequiredAttribute(element, "Script");
    const pugi::xml_attribute nameAttribute = element.attribute("Name");
    const std::string entry = nameAttribute ? std::string(nameAttribute.value()) : GenerateAutoLuaScriptParameter();
    const std::vector<LayoutValues::Argument> parsed =
        LayoutValues::ComponentArguments(element.attribute("Arguments").value());
    lua_State* L = scriptContainer.State();
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (L == nullptr || executor == nullptr)
    {
        return;
    }
    std::vector<Binding::LuaRef> args;
    for (const LayoutValues::Argument& argument : parsed)
    {
        PushArgument(L, argument);
        args.push_back(Binding::LuaRef::FromStack(L, -1));
        lua_pop(L, 1);
    }
    const int id = executor->AddScript(script, this, false, std::move(args));
    const Binding::LuaRef instance = id == -1 ? Binding::LuaRef() : executor->GetScript(id);
    Binding::StackGuard guard(L);
    scriptContainer.Push(L);
    if (lua_istable(L, -1))
    {
        lua_pushlstring(L, entry.data(), entry.size());
        instance.Push(L);
        lua_rawset(L, -3);
    }
}

void UIRectTransform::Parse(const pugi::xml_node& layoutXML, const Binding::LuaRef& scriptContainer)
{
    RefuseDeepLayout(layoutXML);
    ParseElement(layoutXML, scriptContainer);
}

void UIRectTransform::ParseElement(const pugi::xml_node& element, const Binding::LuaRef& scriptContainer)
{
    UIObject::Parse(element, scriptContainer);
    const WidgetKindInfo& root = WidgetKinds::Root();
    for (const pugi::xml_node property : element.children("Property"))
    {
        const std::string name = RequiredAttribute(property, "Name");
        const std::string value = RequiredAttribute(property, "Value");
        ApplyProperty(*this, root, name, value);
    }
    for (const pugi::xml_node animation : element.children("Animation"))
    {
        const std::string type = RequiredAttribute(animation, "Type");
        const std::string arguments = RequiredAttribute(animation, "Arguments");
        AddAnimation(type, LayoutValues::AnimationArguments(arguments));
    }
    for (const pugi::xml_node component : element.children("Component"))
    {
        OpenComponent(component, scriptContainer);
    }
    for (const pugi::xml_node child : element.children())
    {
        if (child.type() != pugi::node_element || IsReservedTag(child.name()))
        {
            continue;
        }
        const WidgetKindInfo* kind = WidgetKinds::ForTag(child.name());
        if (kind == nullptr)
        {
            BKDebug::Log("The layout tag <{0}> names no widget kind; it is read as a plain widget.", child.name());
            kind = &root;
        }
        const std::shared_ptr<UIRectTransform> widget = kind->Make();
        widget->PlaceUnder(&NativeSceneNode()->GetTransform());
        widget->SetRootScriptID(RootScriptID());
        widget->SetParentScriptID(ParentScriptID());
        widget->ParseElement(child, scriptContainer);
    }
    // Each kind above the rectangle reads its own properties once the whole parse of its base is done.
    for (const WidgetKindInfo* kind : WidgetKinds::Chain(WidgetKinds::Of(*this)))
    {
        if (kind == &root)
        {
            continue;
        }
        for (const pugi::xml_node property : element.children("Property"))
        {
            ApplyProperty(*this, *kind, property.attribute("Name").value(), property.attribute("Value").value());
        }
        if (kind->AfterParse)
        {
            kind->AfterParse(*this, element);
        }
    }
}

void UIRectTransform::CopyFrom(const UIRectTransform& src)
{
    UIObject::CopyFrom(src);
    const WidgetKindInfo& root = WidgetKinds::Root();
    CopyProperties(*this, root, src);
    for (const auto& [type, animation] : src.Animations())
    {
        AddAnimation(type, animation.Arguments);
    }
    const std::vector<const WidgetKindInfo*> sourceKinds = WidgetKinds::Chain(WidgetKinds::Of(src));
    for (const WidgetKindInfo* kind : WidgetKinds::Chain(WidgetKinds::Of(*this)))
    {
        if (kind == &root || std::find(sourceKinds.begin(), sourceKinds.end(), kind) == sourceKinds.end())
        {
            continue;
        }
        CopyProperties(*this, *kind, src);
        if (kind->AfterCopy)
        {
            kind->AfterCopy(*this, src);
        }
    }
}

void UIRectTransform::RegisterClass(lua_State* L)
{
    WidgetKinds::RegisterClasses(L);
}

void UIRectTransform::DeclareKind()
{
    using R = UIRectTransform;
    using V = LayoutValues;
    // In the order the clone writes them.
    WidgetKind<R, Base::UIObject>("UIRectTransform", "RectTransform")
        .Property<&R::AnchorPreset, &R::SetAnchorPreset, &V::ReadText>("AnchorPreset")
        .Property<&R::HorizontalStretch, &R::SetHorizontalStretch, &V::ReadVector2>("HorizontalStretch")
        .Property<&R::VerticalStretch, &R::SetVerticalStretch, &V::ReadVector2>("VerticalStretch")
        .Property<&R::Pivot, &R::SetPivot, &V::ReadVector2>("Pivot")
        .Property<&R::Position, &R::SetPosition, &V::ReadVector2>("Position")
        .Property<&R::Size, &R::SetSize, &V::ReadVector2>("Size")
        .Property<&R::Rotation, &R::SetRotation, &V::ReadVector3>("Rotation")
        .Property<&R::Scale, &R::SetScale, &V::ReadVector3>("Scale")
        .Property<&R::OnPointerClickHandler, &R::SetOnPointerClickHandler, &V::ReadText>("OnPointerClickHandler",
                                                                                         "PointerClickHandler")
        .Property<&R::OnPointerDownHandler, &R::SetOnPointerDownHandler, &V::ReadText>("OnPointerDownHandler",
                                                                                       "PointerDownHandler")
        .Property<&R::OnPointerUpHandler, &R::SetOnPointerUpHandler, &V::ReadText>("OnPointerUpHandler",
                                                                                   "PointerUpHandler")
        .Property<&R::Tooltip, &R::SetTooltip, &V::ReadBool>("Tooltip")
        .Property<&R::Hoverable, &R::SetHoverable, &V::ReadBool>("Hoverable")
        .Property<&R::HoverDuration, &R::SetHoverDuration, &V::ReadFloat>("HoverDuration")
        .Property<&R::HoverTick, &R::SetHoverTick, &V::ReadFloat>("HoverTick")
        .Property<&R::HoverContinuously, &R::SetHoverContinuously, &V::ReadBool>("HoverContinuously")
        .Property<&R::HoverStartHandler, &R::SetHoverStartHandler, &V::ReadText>("HoverStartHandler")
        .Property<&R::HoverEndHandler, &R::SetHoverEndHandler, &V::ReadText>("HoverEndHandler")
        .Property<&R::HoverTickHandler, &R::SetHoverTickHandler, &V::ReadText>("HoverTickHandler")
        .Property<&R::HoverAsClickHandler, &R::SetHoverAsClickHandler, &V::ReadText>("HoverAsClickHandler")
        .Property<&R::Draggable, &R::SetDraggable, &V::ReadBool>("Draggable")
        .ScriptProperty<&R::AbsolutePosition, &R::SetAbsolutePosition>("AbsolutePosition")
        .ScriptProperty<&R::AbsoluteSize>("AbsoluteSize")
        .LayoutProperty<&AssignDestroyOnChangeMap, &V::ReadBool>("DestroyOnChangeMap")
        .LayoutProperty<&AssignDistanceCheck, &V::ReadBool>("DistanceCheck")
        .Members(
            [](Binding::Class<R>& type)
            {
                type.Property<&R::TypeString>("TypeString")
                    .Method<&R::AddAnimationFromScript>("AddAnimation")
                    .Method<&R::RemoveAnimation>("RemoveAnimation")
                    .Method<&R::PlayAnimation>("PlayAnimation")
                    .Method<&R::StopAnimation>("StopAnimation")
                    .Method<&R::RebuildLayout>("RebuildLayout")
                    .Method<&R::Clone>("Clone")
                    .Method<&R::ToString>("ToString")
                    .ToString<&R::ToString>();
            })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
