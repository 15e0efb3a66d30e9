#pragma once

#include "stage/canvas/PointerHandler.h"
#include "stage/canvas/RectTransform.h"
#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <functional>

namespace Brannock::Engine::Utilities::Native::UI
{
// Lets the player drag a rectangle around the screen; a move that would put any corner off screen is
// refused.
class UIDragableObject : public Stage::Component, public Stage::PointerHandler
{
public:
    // The rectangle the drag moves (the node's own when not set).
    // NOLINTNEXTLINE(readability-identifier-naming): the documented field name
    Stage::Ref<Stage::RectTransform> UITransform_Frame;
    // Whether the rectangle stays where the drag left it.
    bool CommitDragPos = true;
    std::function<void(Stage::Vector2)> DragStart;
    std::function<void(Stage::Vector2)> Drag;
    std::function<void(Stage::Vector2)> DragFinish;

    static bool IsRectTransformInsideScreen(const Stage::RectTransform& rect);

    void Awake() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;
    void CloneFrom(const UIDragableObject& original, Stage::CloneContext& context);

private:
    Stage::Vector2 m_LastMousePosition;
    Stage::Vector2 m_InitPosition;
};
} // namespace Brannock::Engine::Utilities::Native::UI
