/*
 * Turns touches or the left mouse button into calls on pointer handlers. A pass collects the
 * current pointers, ends those that disappeared, then hit tests the rest and moves each through
 * press, drag and release, using a record kept from press to release. Raycast finds the graphic,
 * FindHandler and FindDragHandler climb from it to an object that reacts, and Send calls the
 * handlers there. Records, click counts, the selection and the over-canvas flags live in the
 * current canvas state. Typed text is delivered last, so a field selected by a press receives it
 * in the same pass.
 */
#include "stage/canvas/EventSystem.h"

#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/Graphic.h"
#include "stage/canvas/InputField.h"
#include "stage/canvas/Mask.h"
#include "stage/canvas/PointerHandler.h"
#include "stage/canvas/RectMask.h"
#include "stage/canvas/RectUtility.h"
#include "stage/canvas/Selectable.h"
#include "stage/canvas/detail/CanvasState.h"
#include "stage/core/Console.h"
#include "stage/input/Input.h"
#include "stage/render/Camera.h"
#include "stage/time/Time.h"

#include <algorithm>
#include <fmt/format.h>

namespace Stage
{
namespace
{
// The best hit so far, passed by reference through the walk of all canvases of one group, so a
// later canvas competes with the hits of earlier ones.
struct Candidate
{
    Graphic* Target = nullptr;
    Vector3 World;
    float Distance = 0.0f;
    const Camera* EventCamera = nullptr;
};

// Only an enabled mask clips. An object whose transform is not a RectTransform has no rect to test
// against and clips nothing.
bool IsClippedOut(const SceneObject& object, Vector2 point, const Camera* camera)
{
    const bool clips = (object.GetComponent<RectMask>() != nullptr && object.GetComponent<RectMask>()->Enabled()) ||
                       (object.GetComponent<Mask>() != nullptr && object.GetComponent<Mask>()->Enabled());
    if (!clips)
    {
        return false;
    }
    const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform());
    return rect != nullptr && !RectUtility::RectangleContainsScreenPoint(*rect, point, camera);
}

// Depth-first pre-order (draw order): the last graphic that takes the point is the topmost.
void Visit(const SceneObject& object, Vector2 point, const Camera* camera, bool world, std::optional<Candidate>& best)
{
    // Returning here drops the whole subtree, since nothing below an inactive object is active in
    // the hierarchy.
    if (!object.ActiveInHierarchy())
    {
        return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>())
    {
        if (!graphic->Enabled() || !graphic->RaycastTarget())
        {
            continue;
        }
        const RectTransform& rect = graphic->GetRectTransform();
        Vector3 hit;
        float distance = 0.0f;
        if (!RectUtility::ScreenPointToWorldPointInRectangle(rect, point, camera, &hit, &distance))
        {
            continue;
        }
        // The hit lies on the rect's plane in world space. Taking it into local space lets the
        // plain rectangle test work for rotated and scaled rects too.
        const Vector3 local = rect.InverseTransformPoint(hit);
        if (!rect.Rect().Contains({local.x, local.y}))
        {
            continue;
        }
        // Overlay: later in draw order wins. World: nearest wins, ties to the later one.
        if (!best || !world || distance <= best->Distance)
        {
            best = Candidate{graphic, hit, distance, camera};
        }
    }
    // A mask clips its descendants, not its own graphic.
    if (IsClippedOut(object, point, camera))
    {
        return;
    }
    const Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i)
    {
        Visit(transform.GetChild(i).GetSceneObject(), point, camera, world, best);
    }
}

// Disabled components do not count, so a search that climbs the parents passes over an object
// whose handlers are all switched off.
bool HasHandler(const SceneObject& object, PointerEventKind kind)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        Component& component = object.ComponentAt(i);
        auto* handler = dynamic_cast<PointerHandler*>(&component);
        if (handler != nullptr && component.IsActiveAndEnabled() && handler->HandlesPointerEvent(kind))
        {
            return true;
        }
    }
    return false;
}

// Any one of the three drag events is enough: an object that handles only EndDrag still becomes
// the drag target, and it stops the climb before its parents are asked.
SceneObject* FindDragHandler(SceneObject* object)
{
    for (SceneObject* current = object; current != nullptr; current = current->ParentObject())
    {
        if (current->ActiveInHierarchy() &&
            (HasHandler(*current, PointerEventKind::BeginDrag) || HasHandler(*current, PointerEventKind::Drag) ||
             HasHandler(*current, PointerEventKind::EndDrag)))
        {
            return current;
        }
    }
    return nullptr;
}

// One pointer's state in this frame. With all three flags false the pointer is simply held,
// whether it moved or not.
struct PointerInput
{
    int Id = -1;
    Vector2 Position;
    bool Began = false;
    bool Ended = false;
    bool Canceled = false;
};

std::vector<PointerInput> CollectPointers()
{
    std::vector<PointerInput> pointers;
    const int touches = Input::TouchCount();
    // Touches take precedence: while there is at least one, the mouse is not read and pointer -1
    // is missing from the list.
    if (touches > 0)
    {
        for (int i = 0; i < touches; ++i)
        {
            const Touch touch = Input::GetTouch(i);
            pointers.push_back({touch.FingerId, touch.Position, touch.Phase == TouchPhase::Began,
                                touch.Phase == TouchPhase::Ended, touch.Phase == TouchPhase::Canceled});
        }
        return pointers;
    }
    const Vector3 mouse = Input::MousePosition();
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    // The release frame must still list the mouse. Otherwise ProcessPointers would treat it as
    // vanished and send no click.
    if (down || up || Input::GetMouseButton(0))
    {
        pointers.push_back({-1, {mouse.x, mouse.y}, down, up && !down, false});
    }
    return pointers;
}
} // namespace

// Collects the outermost canvases that take hits, sorts them into draw order and walks their
// hierarchies. Overlay canvases need no camera; a world canvas without an event camera is skipped.
std::optional<EventSystem::Hit> EventSystem::Raycast(Vector2 screenPoint)
{
    detail::CanvasState& state = detail::CurrentCanvasState();
    // Destroyed canvases go first because the loop below uses each pointer without a null check.
    std::erase_if(state.Canvases, [](const Ref<Canvas>& canvas) { return !IsAlive(canvas); });
    std::vector<Canvas*> overlay;
    std::vector<Canvas*> world;
    for (const Ref<Canvas>& ref : state.Canvases)
    {
        Canvas* canvas = ref.Get();
        SceneObject& object = canvas->GetSceneObject();
        const auto* raycaster = object.GetComponent<CanvasRaycaster>();
        if (!canvas->IsActiveAndEnabled() || raycaster == nullptr || !raycaster->Enabled())
        {
            continue;
        }
        // A canvas nested in another is part of the outer one's hierarchy.
        if (object.ParentObject() != nullptr && object.ParentObject()->GetComponentInParent<Canvas>() != nullptr)
        {
            continue;
        }
        (canvas->RenderMode() == RenderMode::ScreenOverlay ? overlay : world).push_back(canvas);
    }
    // Lower sorting order draws first, and equal orders fall back to creation order. As Visit lets
    // a later hit replace an earlier one, the last canvas wins for overlays, and for world
    // canvases it wins at equal distance.
    auto drawOrder = [](const Canvas* a, const Canvas* b)
    {
        if (a->SortingOrder() != b->SortingOrder())
        {
            return a->SortingOrder() < b->SortingOrder();
        }
        return a->CreationIndex() < b->CreationIndex();
    };
    std::stable_sort(overlay.begin(), overlay.end(), drawOrder);
    std::stable_sort(world.begin(), world.end(), drawOrder);

    std::optional<Candidate> best;
    for (Canvas* canvas : overlay)
    {
        Visit(canvas->GetSceneObject(), screenPoint, nullptr, false, best);
    }
    // Any overlay hit hides all world canvases, however near they are to their camera.
    if (!best)
    {
        for (Canvas* canvas : world)
        {
            const Camera* camera = canvas->EventCamera();
            if (camera != nullptr)
            {
                Visit(canvas->GetSceneObject(), screenPoint, camera, true, best);
            }
        }
    }
    if (!best)
    {
        return std::nullopt;
    }
    return Hit{Ref<Graphic>(best->Target), Ref<SceneObject>(&best->Target->GetSceneObject()), best->World,
               best->EventCamera};
}

// The search starts with the object itself. A null object, such as from a pointer that hit
// nothing, gives null.
SceneObject* EventSystem::FindHandler(SceneObject* object, PointerEventKind kind)
{
    for (SceneObject* current = object; current != nullptr; current = current->ParentObject())
    {
        if (current->ActiveInHierarchy() && HasHandler(*current, kind))
        {
            return current;
        }
    }
    return nullptr;
}

// Returns true once an enabled handler of the kind was called, even if it threw. A null object
// gives false, so callers can pass targets that are gone.
bool EventSystem::Send(SceneObject* object, PointerEventKind kind, const PointerEvent& event)
{
    if (object == nullptr)
    {
        return false;
    }
    // The component list is copied before the first call because a handler may add or remove
    // components. Whether a component is enabled is checked only at its turn, so one handler can
    // switch off a later one.
    std::vector<Ref<Component>> handlers;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i)
    {
        handlers.emplace_back(&object->ComponentAt(i));
    }
    bool sent = false;
    for (const Ref<Component>& ref : handlers)
    {
        Component* component = ref.Get();
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (handler == nullptr || !component->IsActiveAndEnabled() || !handler->HandlesPointerEvent(kind))
        {
            continue;
        }
        sent = true;
        // An exception is logged and stays here, so the remaining handlers and pointers are still
        // served.
        try
        {
            handler->OnPointerEvent(kind, event);
        }
        catch (...)
        {
            Console::LogException(std::current_exception(),
                                  fmt::format("pointer event handler {} on {}", component->TypeName(),
                                              component->GetSceneObject().Path()));
        }
    }
    return sent;
}

// Looks the id up without inserting it. An id that was not part of the last pass gives false.
bool EventSystem::IsPointerOverCanvas(int pointerId)
{
    const detail::CanvasState& state = detail::CurrentCanvasState();
    auto it = state.OverCanvas.find(pointerId);
    return it != state.OverCanvas.end() && it->second;
}

SceneObject* EventSystem::CurrentSelected()
{
    return detail::CurrentCanvasState().Selected.Get();
}

// Selecting the object that is already selected sends nothing.
void EventSystem::SetSelected(SceneObject* object)
{
    detail::CanvasState& state = detail::CurrentCanvasState();
    SceneObject* old = state.Selected.Get();
    if (old == object)
    {
        return;
    }
    // The new selection is stored before any event goes out, so a Deselect handler that asks for
    // the current selection already sees the new one.
    state.Selected = Ref<SceneObject>(object);
    PointerEvent event;
    if (old != nullptr)
    {
        Send(old, PointerEventKind::Deselect, event);
    }
    // Read again from the state, because the Deselect handler may have changed the selection.
    if (SceneObject* selected = state.Selected.Get())
    {
        Send(selected, PointerEventKind::Select, event);
    }
}

// Runs one pass over all pointers. A press creates a record, later passes find it by pointer id,
// and the release or the loss of the pointer removes it.
void EventSystem::ProcessPointers()
{
    detail::CanvasState& state = detail::CurrentCanvasState();
    const std::vector<PointerInput> pointers = CollectPointers();
    // The flags hold for one pass only; without clearing, a lifted finger would stay over the
    // canvas.
    state.OverCanvas.clear();

    // Pointers that vanished without a release (a held mouse once fingers touch) end as cancelled: the
    // release and the end of a drag still reach their targets, a click does not.
    std::vector<std::pair<int, detail::PointerRecord>> vanished;
    for (auto it = state.Pointers.begin(); it != state.Pointers.end();)
    {
        const bool present = std::any_of(pointers.begin(), pointers.end(),
                                         [&](const PointerInput& input) { return input.Id == it->first; });
        if (present)
        {
            ++it;
            continue;
        }
        // Records are copied out and erased first, so no handler runs while the map is being
        // iterated.
        vanished.emplace_back(it->first, it->second);
        it = state.Pointers.erase(it);
    }
    for (const auto& [id, record] : vanished)
    {
        PointerEvent event;
        event.PointerId = id;
        event.Position = record.Position;
        event.PressPosition = record.PressPosition;
        event.PressTarget = record.PressTarget;
        event.DragTarget = record.DragTarget;
        event.PressEventCamera = dynamic_cast<const Camera*>(record.PressCamera.Get());
        // The press target may have had its release already, when a drag on another object began.
        // The flag keeps it from getting a second one.
        if (!record.UpSent)
        {
            Send(record.PressTarget.Get(), PointerEventKind::PointerUp, event);
        }
        if (record.Dragging)
        {
            Send(record.DragTarget.Get(), PointerEventKind::EndDrag, event);
        }
    }

    if (pointers.empty() && Input::TouchCount() == 0)
    {
        // A mouse that is not pressed still reports whether it is over a canvas.
        const Vector3 mouse = Input::MousePosition();
        state.OverCanvas[-1] = Raycast({mouse.x, mouse.y}).has_value();
    }

    for (const PointerInput& input : pointers)
    {
        const std::optional<Hit> hit = Raycast(input.Position);
        state.OverCanvas[input.Id] = hit.has_value();
        SceneObject* hitObject = hit ? hit->Object.Get() : nullptr;

        PointerEvent event;
        event.PointerId = input.Id;
        event.Position = input.Position;
        event.HitObject = Ref<SceneObject>(hitObject);
        event.HitWorldPosition = hit ? hit->WorldPosition : Vector3::Zero();

        if (input.Began)
        {
            detail::PointerRecord record;
            record.Pressed = true;
            record.PressPosition = input.Position;
            record.Position = input.Position;
            // The nearest object that handles PointerDown takes the press. Only if there is none
            // up to the root does the nearest click handler take it, so an object that handles
            // just clicks can still be pressed.
            SceneObject* pressTarget = FindHandler(hitObject, PointerEventKind::PointerDown);
            if (pressTarget == nullptr)
            {
                pressTarget = FindHandler(hitObject, PointerEventKind::PointerClick);
            }
            record.PressTarget = Ref<SceneObject>(pressTarget);
            // The drag target is fixed at the press. Later movement goes to it even when the
            // pointer has left it.
            record.DragTarget = Ref<SceneObject>(FindDragHandler(hitObject));
            if (hit && hit->EventCamera != nullptr)
            {
                record.PressCamera = Ref<Component>(hit->EventCamera);
            }
            record.ClickEligible = pressTarget != nullptr;
            // Stored before PointerDown is sent; a record left under the same id is replaced.
            state.Pointers[input.Id] = record;

            event.PressPosition = input.Position;
            event.PressEventCamera = hit ? hit->EventCamera : nullptr;
            event.PressTarget = record.PressTarget;
            event.DragTarget = record.DragTarget;
            Send(pressTarget, PointerEventKind::PointerDown, event);

            // The pressed selectable becomes the selection; a press on anything else (or on a disabled
            // selectable) deselects.
            Selectable* selectable = pressTarget != nullptr ? pressTarget->GetComponentInParent<Selectable>() : nullptr;
            // The selectable may be a parent of the press target, so pressing a handler inside a
            // selectable selects the selectable.
            const bool selects = selectable != nullptr && selectable->IsInteractable();
            SetSelected(selects ? &selectable->GetSceneObject() : nullptr);
            continue;
        }

        auto found = state.Pointers.find(input.Id);
        // Without a record the press was not seen here, so there is no target to move or release.
        if (found == state.Pointers.end())
        {
            continue;
        }
        detail::PointerRecord& record = found->second;
        event.PressPosition = record.PressPosition;
        event.PressTarget = record.PressTarget;
        event.DragTarget = record.DragTarget;
        event.PressEventCamera = dynamic_cast<const Camera*>(record.PressCamera.Get());
        // Movement since the last position recorded for this pointer, not since the press.
        event.Delta = input.Position - record.Position;

        // Move while pressed.
        if (!(event.Delta == Vector2::Zero()))
        {
            // The distance is measured from the press point and the limit is inclusive. A press at
            // (100, 100) moved to (106, 108) is exactly 10 away and starts the drag; at (105, 108)
            // it is about 9.4 and does not.
            if (!record.Dragging && record.DragTarget.Get() != nullptr &&
                Vector2::Distance(input.Position, record.PressPosition) >= DragThreshold)
            {
                record.Dragging = true;
                Send(record.DragTarget.Get(), PointerEventKind::BeginDrag, event);
                // When another object takes over the drag, the press target is released at once
                // and loses its click. When both are the same object, the click stays possible
                // after the drag.
                if (!(record.DragTarget == record.PressTarget))
                {
                    record.ClickEligible = false;
                    record.UpSent = true;
                    Send(record.PressTarget.Get(), PointerEventKind::PointerUp, event);
                }
            }
            // BeginDrag is followed by the first Drag in the same pass, with the same event data.
            if (record.Dragging)
            {
                Send(record.DragTarget.Get(), PointerEventKind::Drag, event);
            }
            record.Position = input.Position;
        }

        if (!(input.Ended || input.Canceled))
        {
            continue;
        }
        // A copy is needed because erasing the entry ends the life of `record`. The events below
        // go out with the pointer already forgotten, in the order PointerUp, PointerClick,
        // EndDrag.
        const detail::PointerRecord ended = record;
        state.Pointers.erase(found);
        if (!ended.UpSent)
        {
            Send(ended.PressTarget.Get(), PointerEventKind::PointerUp, event);
        }
        SceneObject* pressTarget = ended.PressTarget.Get();
        // A click needs the release to be over the pressed object or a descendant whose nearest
        // click handler is that object. Releasing elsewhere, or over a child with its own click
        // handler, gives no click.
        if (ended.ClickEligible && !input.Canceled && pressTarget != nullptr &&
            FindHandler(hitObject, PointerEventKind::PointerClick) == pressTarget)
        {
            const double now = Time::UnscaledTimeAsDouble();
            detail::ClickMemory& memory = state.Clicks[input.Id];
            // Clicks count up while the same object is clicked by the same pointer within the
            // interval since the previous click. Clicks at 1.0, 1.25 and 1.6 seconds count 1, 2,
            // 1, because the last gap of 0.35 exceeds 0.3. The tiny addition absorbs rounding in
            // the subtraction.
            const bool repeat = memory.Object.Get() == pressTarget && memory.Time >= 0.0 &&
                                now - memory.Time <= MultiClickInterval + 1e-9;
            memory.Count = repeat ? memory.Count + 1 : 1;
            memory.Time = now;
            memory.Object = Ref<SceneObject>(pressTarget);
            event.ClickCount = memory.Count;
            event.ClickTime = now;
            Send(pressTarget, PointerEventKind::PointerClick, event);
        }
        if (ended.Dragging)
        {
            Send(ended.DragTarget.Get(), PointerEventKind::EndDrag, event);
        }
    }

    // Typed text goes to the selected input field.
    const std::string typed = Input::InputString();
    if (!typed.empty())
    {
        // Text typed with nothing selected, or with a selection that has no enabled input field,
        // is dropped.
        if (SceneObject* selected = state.Selected.Get())
        {
            if (auto* field = selected->GetComponent<InputField>(); field != nullptr && field->IsActiveAndEnabled())
            {
                field->ProcessTyped(typed);
            }
        }
    }
}
} // namespace Stage
