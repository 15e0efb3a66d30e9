#pragma once

#include "stage/canvas/PointerEvent.h"

#include <optional>

namespace Stage
{
class Camera;
class Graphic;
class SceneObject;

// The World's pointer event system (frame phase 3): hit tests the latched touches (or the mouse's left
// button, pointer id -1, when there are none) against the canvases and routes press, release, click,
// drag and selection events to handlers.
class EventSystem
{
public:
    static constexpr float DragThreshold = 10.0f;
    static constexpr double MultiClickInterval = 0.3;

    // Whether this frame's hit test for the pointer found a graphic (for the mouse, -1, also while it is
    // not pressed).
    static bool IsPointerOverCanvas(int pointerId = -1);
    static SceneObject* CurrentSelected();
    // Deselects the old object (Deselect) and selects the new one (Select); null deselects.
    static void SetSelected(SceneObject* object);

    struct Hit
    {
        Ref<Graphic> Target;
        Ref<SceneObject> Object;
        Vector3 WorldPosition;
        // Null for an overlay canvas.
        const Camera* EventCamera = nullptr;
    };
    // The topmost raycast target under the screen point, if any.
    static std::optional<Hit> Raycast(Vector2 screenPoint);

    // The nearest object from `object` upwards with an enabled handler of the kind.
    static SceneObject* FindHandler(SceneObject* object, PointerEventKind kind);
    // Calls every enabled handler of the kind on the object; false when it has none.
    static bool Send(SceneObject* object, PointerEventKind kind, const PointerEvent& event);

    // The phase-3 pass (called by the World's frame).
    static void ProcessPointers();
};
} // namespace Stage
