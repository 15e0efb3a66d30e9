#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "gui/base/UIObject.h"
#include "gui/base/WidgetValue.h"
#include "gui/layout/LayoutValues.h"

#include <map>
#include <string>
#include <vector>

namespace Stage
{
class Component;
class RectTransform;
struct PointerEvent;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
class UIHoverableObject;
}

namespace Brannock::LuaSystem::GUI
{
// One named animation of a widget: its type, the arguments it was made from and its component.
struct UIAnimationData
{
    std::string Type;
    std::vector<LayoutValues::AnimationArgument> Arguments;
    Stage::Ref<Stage::Component> Script;
};

// The widget with a rectangle on the interface canvas, the base of every widget kind and the root of
// every screen. It reads the GUI layout XML into a widget tree bound to a screen's script table and
// hands pointer and hold events to the script functions that the layout names.
class UIRectTransform : public Base::UIObject
{
public:
    UIRectTransform();
    explicit UIRectTransform(const std::string& uiName);

    // The kind name and script class of the widget's kind (gui/WidgetKinds.h).
    [[nodiscard]] std::string TypeString() const override;
    [[nodiscard]] std::string ClassName() const override;
    // Pushes the widget as its own kind.
    void Push(lua_State* L) const override;
    void RebuildLayoutNow() override;

    [[nodiscard]] Stage::RectTransform* NativeRectTransform() const;

    [[nodiscard]] Math::Vector2 Position() const;
    void SetPosition(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 Size() const;
    void SetSize(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 Pivot() const;
    void SetPivot(const Math::Vector2& value);
    [[nodiscard]] const std::string& AnchorPreset() const { return m_AnchorPreset; }
    void SetAnchorPreset(const std::string& preset);
    [[nodiscard]] Math::Vector2 HorizontalStretch() const;
    void SetHorizontalStretch(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 VerticalStretch() const;
    void SetVerticalStretch(const Math::Vector2& value);
    [[nodiscard]] Math::Vector3 Rotation() const;
    void SetRotation(const Math::Vector3& value);
    [[nodiscard]] Math::Vector3 Scale() const;
    void SetScale(const Math::Vector3& value);
    [[nodiscard]] Math::Vector2 AbsolutePosition() const;
    void SetAbsolutePosition(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 AbsoluteSize() const;

    [[nodiscard]] const std::string& OnPointerClickHandler() const { return m_OnPointerClickHandler; }
    void SetOnPointerClickHandler(const std::string& name);
    [[nodiscard]] const std::string& OnPointerUpHandler() const { return m_OnPointerUpHandler; }
    void SetOnPointerUpHandler(const std::string& name);
    [[nodiscard]] const std::string& OnPointerDownHandler() const { return m_OnPointerDownHandler; }
    void SetOnPointerDownHandler(const std::string& name);

    [[nodiscard]] bool Tooltip() const;
    void SetTooltip(bool value);
    [[nodiscard]] bool Hoverable() const;
    void SetHoverable(bool value);
    [[nodiscard]] bool HoverContinuously() const;
    void SetHoverContinuously(bool value);
    [[nodiscard]] float HoverTick() const;
    void SetHoverTick(float value);
    [[nodiscard]] float HoverDuration() const;
    void SetHoverDuration(float value);
    [[nodiscard]] const std::string& HoverStartHandler() const { return m_HoverStartHandler; }
    void SetHoverStartHandler(const std::string& name);
    [[nodiscard]] const std::string& HoverEndHandler() const { return m_HoverEndHandler; }
    void SetHoverEndHandler(const std::string& name);
    [[nodiscard]] const std::string& HoverTickHandler() const { return m_HoverTickHandler; }
    void SetHoverTickHandler(const std::string& name);
    [[nodiscard]] const std::string& HoverAsClickHandler() const { return m_HoverAsClickHandler; }
    void SetHoverAsClickHandler(const std::string& name);
    [[nodiscard]] bool Draggable() const;
    void SetDraggable(bool value);

    void AddAnimation(const std::string& type, const std::vector<LayoutValues::AnimationArgument>& args);
    void RemoveAnimation(const std::string& type);
    void PlayAnimation(const std::string& type);
    void StopAnimation(const std::string& type);
    [[nodiscard]] const std::map<std::string, UIAnimationData>& Animations() const { return m_Animations; }
    void RebuildLayout();
    [[nodiscard]] Base::WidgetValue Clone() const;
    [[nodiscard]] bool IsDragging() const { return m_IsDragging; }

    void HandlePointerClick(const Stage::PointerEvent& event);
    void HandlePointerUp(const Stage::PointerEvent& event);
    void HandlePointerDown(const Stage::PointerEvent& event);

    // Layouts nest at most this many elements deep; a deeper one is refused before anything is made.
    static constexpr int MaxLayoutDepth = 256;

    // The layout parser: the base step, the properties, animations, sub-screens and child widgets, then
    // the properties of each kind above the rectangle, base first.
    void Parse(const pugi::xml_node& layoutXML, const Binding::LuaRef& scriptContainer) override;
    // The copy steps of cloning: the base step, the rectangle's properties and animations, then the
    // properties of each kind above the rectangle that the source shares. Running it twice gives the
    // same widget as once.
    void CopyFrom(const UIRectTransform& src);

    // Registers the script class of every widget kind (the base class UIObject first).
    static void RegisterClass(lua_State* L);
    // Declares the rectangle widget's kind: the root of every kind and what unknown tags give.
    static void DeclareKind();

private:
    enum class Listen
    {
        Click,
        Up,
        Down,
    };
    void EnsureListening(Listen kind);
    [[nodiscard]] Engine::Utilities::Native::UI::UIHoverableObject* Detector() const;
    [[nodiscard]] std::function<void()> HoldCall(const std::string& name) const;
    [[nodiscard]] Math::Vector2 LocalPosition(const Stage::PointerEvent& event) const;
    void ParseElement(const pugi::xml_node& element, const Binding::LuaRef& scriptContainer);
    void OpenComponent(const pugi::xml_node& element, const Binding::LuaRef& scriptContainer);
    // AddAnimation as scripts call it: the arguments after the type as script values.
    void AddAnimationFromScript(const std::string& type, const Binding::LuaRef& a1, const Binding::LuaRef& a2,
                                const Binding::LuaRef& a3, const Binding::LuaRef& a4);

    bool m_IsDragging = false;
    std::map<std::string, UIAnimationData> m_Animations;
    std::string m_AnchorPreset = "Center";
    std::string m_OnPointerClickHandler;
    std::string m_OnPointerUpHandler;
    std::string m_OnPointerDownHandler;
    std::string m_HoverStartHandler;
    std::string m_HoverEndHandler;
    std::string m_HoverTickHandler;
    std::string m_HoverAsClickHandler;
    bool m_ListensClick = false;
    bool m_ListensUp = false;
    bool m_ListensDown = false;
};
} // namespace Brannock::LuaSystem::GUI
