/*
 * Moves a rectangle with the pointer: begin-drag stores the pointer position, each drag event
 * shifts the rectangle by the pointer's movement since the last one, and the end event reports
 * and, unless the drag is to be kept, puts the rectangle back where Awake found it. The screen
 * test runs after the move, so a refused move is undone rather than prevented.
 */
#include "gui/native/UIDragableObject.h"

#include "stage/app/Screen.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::Engine::Utilities::Native::UI
{
// World corners are compared with pixel sizes directly, so a world unit must equal a pixel. The
// far edges are exclusive: at width 1920 a corner at x = 1920 is outside, one at 1919 inside.
bool UIDragableObject::IsRectTransformInsideScreen(const Stage::RectTransform& rect)
{
    const float width = static_cast<float>(Stage::Screen::Width());
    const float height = static_cast<float>(Stage::Screen::Height());
    for (const Stage::Vector3& corner : rect.GetWorldCorners())
    {
        if (corner.x < 0.0f || corner.x >= width || corner.y < 0.0f || corner.y >= height)
        {
            return false;
        }
    }
    return true;
}

void UIDragableObject::Awake()
{
    if (UITransform_Frame.IsEmpty())
    {
        UITransform_Frame = dynamic_cast<Stage::RectTransform*>(&GetTransform());
    }
    if (const Stage::RectTransform* frame = UITransform_Frame.Get())
    {
        m_InitPosition = frame->AnchoredPosition();
    }
}

bool UIDragableObject::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::BeginDrag || kind == Stage::PointerEventKind::Drag ||
           kind == Stage::PointerEventKind::EndDrag;
}

void UIDragableObject::OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event)
{
    Stage::RectTransform* frame = UITransform_Frame.Get();
    if (kind == Stage::PointerEventKind::BeginDrag)
    {
        if (DragStart)
        {
            DragStart(event.Position);
        }
        m_LastMousePosition = event.Position;
        return;
    }
    if (kind == Stage::PointerEventKind::Drag)
    {
        if (frame != nullptr)
        {
            const Stage::Vector2 delta(event.Position.x - m_LastMousePosition.x,
                                       event.Position.y - m_LastMousePosition.y);
            const Stage::Vector3 before = frame->Position();
            const float ownZ = GetTransform().Position().z;
            frame->SetPosition(Stage::Vector3(before.x + delta.x, before.y + delta.y, before.z + ownZ));
            if (!IsRectTransformInsideScreen(*frame))
            {
                frame->SetPosition(before);
            }
        }
        // Updated even after a refused move, so that step is dropped and not added to the next
        // one.
        m_LastMousePosition = event.Position;
        if (Drag)
        {
            Drag(event.Position);
        }
        return;
    }
    if (DragFinish)
    {
        DragFinish(event.Position);
    }
    // Runs after DragFinish, so the handler still finds the rectangle where it was dropped.
    if (!CommitDragPos && frame != nullptr)
    {
        frame->SetAnchoredPosition(m_InitPosition);
    }
}

void UIDragableObject::CloneFrom(const UIDragableObject& original, Stage::CloneContext&)
{
    CommitDragPos = original.CommitDragPos;
}
} // namespace Brannock::Engine::Utilities::Native::UI
