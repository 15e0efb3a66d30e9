#pragma once

// The canvas subsystem's per-World data: canvases, layout marks, pointer state and the selection.
// Not part of the API.

#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"

#include <map>
#include <vector>

namespace Stage
{
class Canvas;
class LayoutGroup;
class RectTransform;
class SceneObject;
class Component;
} // namespace Stage

namespace Stage::detail
{
struct PointerRecord
{
    bool Pressed = false;
    Vector2 PressPosition;
    Vector2 Position;
    Ref<SceneObject> PressTarget;
    Ref<SceneObject> DragTarget;
    bool ClickEligible = false;
    bool UpSent = false;
    bool Dragging = false;
    // The press hit's canvas camera (null: overlay); re-checked against the live cameras when used.
    Ref<Component> PressCamera;
};

struct ClickMemory
{
    Ref<SceneObject> Object;
    double Time = -1.0;
    int Count = 0;
};

struct CanvasState
{
    // In creation order.
    std::vector<Ref<Canvas>> Canvases;
    std::vector<Ref<LayoutGroup>> Groups;
    // Roots of hierarchies that need a layout pass.
    std::vector<Ref<RectTransform>> DirtyRoots;
    bool InLayoutPass = false;

    std::map<int, PointerRecord> Pointers;
    std::map<int, ClickMemory> Clicks;
    std::map<int, bool> OverCanvas;
    Ref<SceneObject> Selected;
};

// The current World's canvas state, made (and hooked into the frame phases) on first use.
CanvasState& CurrentCanvasState();
} // namespace Stage::detail
