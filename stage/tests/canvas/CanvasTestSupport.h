/*
 * Gives the canvas tests a world with the canvas components registered, builders for canvases,
 * rects and images, and simulated touch input. A test builds its tree, attaches an EventLog to the
 * objects of interest, then sends input through the fixture. The input helpers run a frame after
 * each change, so events have reached the log when they return. Entries keeps the order of events
 * across the objects that share one log, which is what the tests compare.
 */
#pragma once

#include "stage/canvas/Canvas.h"
#include "stage/canvas/CanvasComponents.h"
#include "stage/canvas/CanvasRaycaster.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/PointerListener.h"
#include "stage/canvas/RectTransform.h"
#include "stage/core/World.h"
#include "stage/input/InputDriver.h"
#include "stage/scene/Scene.h"
#include "testsupport/stage/WorldFixture.h"

#include <string>
#include <vector>

namespace Stage::Testing
{
// A world with a 1280 x 720 screen and helpers to build canvases of rects.
class CanvasFixture : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        CanvasComponents::Register();
    }

    SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, bool raycaster = true)
    {
        SceneObject& object = Scene::CreateObject(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        // Without a raycaster the canvas takes no taps, and canvases below it still receive them.
        if (raycaster)
        {
            object.AddComponent<CanvasRaycaster>();
        }
        return object;
    }

    // The cast is unchecked, so the object must already have a RectTransform as its transform. A
    // plain Transform here would be undefined behaviour.
    static RectTransform& RectOf(SceneObject& object) { return static_cast<RectTransform&>(object.GetTransform()); }

    // A child rect at `center` (canvas units from the parent's centre) of `size`.
    SceneObject& MakeRect(SceneObject& parent, const std::string& name, Vector2 center, Vector2 size)
    {
        SceneObject& object = Scene::CreateObject(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        // Passing false keeps the local values instead of the world placement. The position and
        // size set next are then read against the new parent.
        rect.SetParent(&parent.GetTransform(), false);
        rect.SetAnchoredPosition(center);
        rect.SetSizeDelta(size);
        return object;
    }

    SceneObject& MakeImage(SceneObject& parent, const std::string& name, Vector2 center, Vector2 size)
    {
        SceneObject& object = MakeRect(parent, name, center, size);
        object.AddComponent<Image>();
        return object;
    }

    // Screen point of a point given relative to the overlay canvas's centre.
    static Vector2 Screen(Vector2 fromCentre) { return Vector2{640.0f, 360.0f} + fromCentre; }

    InputDriver& Driver() { return GetWorld().InputDriver(); }

    void Down(Vector2 at, int finger = 0)
    {
        // Runs one frame per change. To land two fingers in the same frame, or to choose the
        // frame's length, a test calls Driver() and steps the world itself.
        Driver().TouchDown(finger, at);
        Step();
    }
    void Move(Vector2 to, int finger = 0)
    {
        Driver().TouchMove(finger, to);
        Step();
    }
    void Up(int finger = 0)
    {
        Driver().TouchUp(finger);
        Step();
    }
    void Tap(Vector2 at, int finger = 0)
    {
        // Press and release fall in separate frames, so a tap takes two steps.
        Down(at, finger);
        Up(finger);
    }
};

// Records the pointer events an object receives, as "Kind" strings.
class EventLog
{
public:
    void Listen(SceneObject& object, std::initializer_list<PointerEventKind> kinds)
    {
        // An existing listener is reused, so Listen can be called again on the same object to add
        // further kinds. Passing the same kind twice would record each event twice.
        PointerListener* listener = object.GetComponent<PointerListener>();
        if (listener == nullptr)
        {
            listener = &object.AddComponent<PointerListener>();
        }
        for (PointerEventKind kind : kinds)
        {
            // The callback holds a pointer to this log, so the log must stay in place and alive
            // while the object can still receive events. The name is copied now, and a later
            // rename does not show in the entries.
            listener->On(kind).Add(
                [this, kind, name = object.Name()](const PointerEvent& event)
                {
                    Entries.push_back(name + ":" + KindName(kind));
                    // Last is overwritten by each recorded event, whichever object it came from,
                    // so read it before sending more input.
                    Last = event;
                });
        }
    }

    static std::string KindName(PointerEventKind kind)
    {
        switch (kind)
        {
        case PointerEventKind::PointerDown:
            return "Down";
        case PointerEventKind::PointerUp:
            return "Up";
        case PointerEventKind::PointerClick:
            return "Click";
        case PointerEventKind::BeginDrag:
            return "BeginDrag";
        case PointerEventKind::Drag:
            return "Drag";
        case PointerEventKind::EndDrag:
            return "EndDrag";
        case PointerEventKind::Select:
            return "Select";
        case PointerEventKind::Deselect:
            return "Deselect";
        }
        return "?";
    }

    std::vector<std::string> Entries;
    PointerEvent Last;
};
} // namespace Stage::Testing
