#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"

namespace Stage
{
class SceneObject;
class Camera;

enum class PointerEventKind
{
    PointerDown,
    PointerUp,
    PointerClick,
    BeginDrag,
    Drag,
    EndDrag,
    Select,
    Deselect,
};

constexpr int PointerEventKindCount = 8;

// One pointer event as delivered to handlers. Positions are screen pixels (origin bottom-left).
struct PointerEvent
{
    // The finger id, or -1 for the mouse.
    int PointerId = -1;
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    int ClickCount = 0;
    // Unscaled time of the click.
    double ClickTime = 0.0;
    Ref<SceneObject> PressTarget;
    Ref<SceneObject> DragTarget;
    Ref<SceneObject> HitObject;
    Vector3 HitWorldPosition;
    // The camera of the canvas the press hit (null for an overlay canvas): converts `Position` into a
    // rect's local space with `RectUtility`. Valid during the handler call only.
    const Camera* PressEventCamera = nullptr;
};
} // namespace Stage
