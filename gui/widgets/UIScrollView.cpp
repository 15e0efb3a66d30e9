/*
 * Builds a scroll area from engine parts and lets one widget scroll inside it. `Init` puts a
 * scroll rect and a transparent image on the widget's node and a masked "Viewport" object below
 * it; the content arrives later, through `ChooseContent` after parsing or `CopyContent` when
 * cloning. The scroll rect holds the viewport, the content and the settings, and the accessors
 * read them from there on each call, so the only state kept here is the time of the last sound.
 * Movement reported by the scroll rect comes back through `ScrollChanged`, which decides whether
 * to play that sound.
 */
#include "gui/widgets/UIScrollView.h"

#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "gui/WidgetKind.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/ScrollRect.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <array>
#include <cmath>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
namespace
{
// Read in both directions: the getter looks up the name by type, the setter the type by name. A
// type left out of this table reads as an empty string and cannot be set by name.
constexpr std::array<std::pair<std::string_view, Stage::MovementType>, 3> MovementTypes{{
    {"Unrestricted", Stage::MovementType::Unrestricted},
    {"Elastic", Stage::MovementType::Elastic},
    {"Clamped", Stage::MovementType::Clamped},
}};
// Scrolling faster than this (units a second, on either axis) sounds.
constexpr float SoundSpeed = 500.0f;
// In the unit of `NowTicks`, since it is compared with the difference of two such readings.
constexpr std::int64_t SoundInterval = 1000;
} // namespace

UIScrollView::UIScrollView()
{
    Init();
}

UIScrollView::UIScrollView(const std::string& uiName) : UIRectTransform(uiName)
{
    Init();
}

// Both constructors run this once. It dereferences the scene node without a check, so the base
// constructor must have made the node already.
void UIScrollView::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    auto& scroll = node.AddComponent<Stage::ScrollRect>();
    auto& image = node.AddComponent<Stage::Image>();
    Stage::Color clear = image.Color();
    // Only the alpha changes; the image stays on the node but draws nothing visible.
    clear.a = 0.0f;
    image.SetColor(clear);
    Stage::SceneObject& viewportNode = Stage::Scene::CreateObject("Viewport");
    auto& viewport = viewportNode.AddComponent<Stage::RectTransform>();
    viewport.SetParent(&node.GetTransform(), false);
    // Anchors at the two opposite corners, with both offsets zero, stretch the viewport over the
    // whole widget and make it follow later size changes.
    viewport.SetAnchors(Stage::Vector2(0.0f, 0.0f), Stage::Vector2(1.0f, 1.0f));
    viewport.SetPivot(Stage::Vector2(1.0f, 0.0f));
    viewport.SetOffsetMin(Stage::Vector2());
    viewport.SetOffsetMax(Stage::Vector2());
    viewportNode.AddComponent<Stage::RectMask>();
    scroll.SetViewport(&viewport);
    // The listener captures the id and not `this`: it looks the widget up at each event, and does
    // nothing when no scroll view is found under that id.
    const int id = ID();
    scroll.OnValueChanged().Add(
        [id](Stage::Vector2)
        {
            if (auto* widget = dynamic_cast<UIScrollView*>(UIObject::Find(id)))
            {
                widget->ScrollChanged();
            }
        });
}

void UIScrollView::ScrollChanged()
{
    const Stage::ScrollRect* scroll = NativeScrollView();
    if (scroll == nullptr)
    {
        return;
    }
    const Stage::Vector2 velocity = scroll->Velocity();
    // Each axis is tested alone, by absolute value, and the limit itself is still silent. A
    // velocity of (0, -620) sounds, (0, 500) does not, and neither does (400, 400), although its
    // length is about 566.
    if (std::abs(velocity.x) <= SoundSpeed && std::abs(velocity.y) <= SoundSpeed)
    {
        return;
    }
    const std::int64_t now = Engine::Utilities::DateTimeUtils::NowTicks();
    // With the last sound at 5000, an event at 5999 is dropped and one at 6000 plays.
    if (now - m_LastPlaySoundTicks < SoundInterval)
    {
        return;
    }
    PlayUISound("Scroll");
    // Stamped only when a sound was played, so events dropped in between do not push the next
    // sound further away.
    m_LastPlaySoundTicks = now;
}

Stage::ScrollRect* UIScrollView::NativeScrollView() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::ScrollRect>();
}

Stage::RectTransform* UIScrollView::Viewport() const
{
    const Stage::ScrollRect* scroll = NativeScrollView();
    return scroll == nullptr ? nullptr : scroll->Viewport().Get();
}

// Goes from the scroll rect's content back to the widget that owns that scene object. Null can
// mean no node, no scroll rect, no content, or content whose object does not belong to a
// `UIRectTransform`.
UIRectTransform* UIScrollView::Content() const
{
    const Stage::ScrollRect* scroll = NativeScrollView();
    const Stage::RectTransform* content = scroll == nullptr ? nullptr : scroll->Content().Get();
    return content == nullptr ? nullptr
                              : dynamic_cast<UIRectTransform*>(UIObject::FromNative(&content->GetSceneObject()));
}

bool UIScrollView::HorizontalScroll() const
{
    const Stage::ScrollRect* scroll = NativeScrollView();
    return scroll != nullptr && scroll->Horizontal();
}
void UIScrollView::SetHorizontalScroll(bool value)
{
    if (Stage::ScrollRect* scroll = NativeScrollView())
    {
        scroll->SetHorizontal(value);
    }
}
bool UIScrollView::VerticalScroll() const
{
    const Stage::ScrollRect* scroll = NativeScrollView();
    return scroll != nullptr && scroll->Vertical();
}
void UIScrollView::SetVerticalScroll(bool value)
{
    if (Stage::ScrollRect* scroll = NativeScrollView())
    {
        scroll->SetVertical(value);
    }
}
std::string UIScrollView::MovementType() const
{
    const Stage::ScrollRect* scroll = NativeScrollView();
    if (scroll != nullptr)
    {
        for (const auto& [name, type] : MovementTypes)
        {
            if (type == scroll->MovementType())
            {
                return std::string(name);
            }
        }
    }
    // Reached without a scroll rect or when its type is not in the table.
    return {};
}
void UIScrollView::SetMovementType(const std::string& name)
{
    Stage::ScrollRect* scroll = NativeScrollView();
    for (const auto& [each, type] : MovementTypes)
    {
        if (scroll != nullptr && each == name)
        {
            scroll->SetMovementType(type);
        }
    }
}

void UIScrollView::ScollTo(float x, float y)
{
    const UIRectTransform* content = Content();
    Stage::RectTransform* rect = content == nullptr ? nullptr : content->NativeRectTransform();
    if (rect == nullptr)
    {
        Engine::Utilities::BKDebug::LogWarning("ScollTo on the scroll view {0}: it has no content.", Name());
        return;
    }
    const Stage::Vector3 local = rect->LocalPosition();
    // -1 is compared exactly and per axis. With the content at (30, 10), `ScollTo(-1, 250)` moves
    // it to (30, 250). A position of exactly -1 can therefore not be asked for, and z becomes 0
    // each time.
    rect->SetLocalPosition(Stage::Vector3(x == -1.0f ? local.x : x, y == -1.0f ? local.y : y, 0.0f));
}

// Does nothing once there is content, so it can be called repeatedly; `CopyContent` relies on
// that.
void UIScrollView::ChooseContent()
{
    Stage::ScrollRect* scroll = NativeScrollView();
    Stage::RectTransform* viewport = Viewport();
    if (scroll == nullptr || viewport == nullptr || Content() != nullptr)
    {
        return;
    }
    const std::vector<UIObject*> children = ChildWidgets();
    // Only the first child is considered. If it is not a `UIRectTransform`, the view stays without
    // content, even when a later child would fit.
    auto* content = children.empty() ? nullptr : dynamic_cast<UIRectTransform*>(children.front());
    if (content == nullptr)
    {
        return;
    }
    // The content moves under the viewport, whose mask clips it, before the scroll rect is told to
    // scroll it.
    content->PlaceUnder(viewport);
    scroll->SetContent(content->NativeRectTransform());
}

void UIScrollView::CopyContent(const UIScrollView& src)
{
    // A child this view already has wins over the source's content; the check below then finds
    // content and stops before cloning.
    ChooseContent();
    const UIRectTransform* source = src.Content();
    Stage::ScrollRect* scroll = NativeScrollView();
    Stage::RectTransform* viewport = Viewport();
    if (Content() != nullptr || source == nullptr || scroll == nullptr || viewport == nullptr)
    {
        return;
    }
    // The source's content lives under its viewport, which cloning does not copy.
    const Base::WidgetValue copy = source->Clone();
    // The cast drops const because `WidgetValue` hands out a const pointer, while the clone has to
    // be moved and attached.
    if (auto* content = dynamic_cast<UIRectTransform*>(const_cast<UIObject*>(copy.Widget)))
    {
        content->PlaceUnder(viewport);
        scroll->SetContent(content->NativeRectTransform());
    }
}

void UIScrollView::DeclareKind()
{
    using S = UIScrollView;
    using V = LayoutValues;
    // The clone takes its content first, then the scroll flags and the movement type.
    WidgetKind<S>("UIScrollView", "ScrollView", "ScrollView")
        .CopyStep<&S::CopyContent>("Content")
        .Property<&S::HorizontalScroll, &S::SetHorizontalScroll, &V::ReadBool>("HorizontalScroll")
        .Property<&S::VerticalScroll, &S::SetVerticalScroll, &V::ReadBool>("VerticalScroll")
        .Property<&S::MovementType, &S::SetMovementType, &V::ReadText>("MovementType")
        .AfterParse([](S& view, const pugi::xml_node&) { view.ChooseContent(); })
        .Members([](Binding::Class<S>& type) { type.Method<&S::ScollTo>("ScollTo"); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
