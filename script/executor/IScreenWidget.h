#pragma once

#include "stage/math/Vector2.h"

struct lua_State;

namespace Stage
{
class SceneObject;
class Transform;
} // namespace Stage

namespace Brannock::LuaSystem
{
// What the screen executor needs of a widget, and no more: the widget toolkit above this layer
// implements it; the executor keeps widget ids, never widgets, and looks them up through
// IScreenWidgets on each use. Everything else about widgets stays with the toolkit.
class IScreenWidget
{
public:
    virtual ~IScreenWidget() = default;

    // The widget id: unique among live widgets and never reused in a run.
    [[nodiscard]] virtual int ID() const = 0;
    // Marks the widget as the root of that screen (its own script; the executor never reads it back).
    virtual void SetScriptID(int id) = 0;
    // The screen whose script the widget's handlers call.
    [[nodiscard]] virtual int RootScriptID() const = 0;
    virtual void SetRootScriptID(int id) = 0;
    // The outermost screen of the widget's tree, handed on to the sub-screens opened under it.
    [[nodiscard]] virtual int ParentScriptID() const = 0;
    virtual void SetParentScriptID(int id) = 0;
    // The leader's map position when the widget was made; (0, 0) without a leader.
    [[nodiscard]] virtual Stage::Vector2 InitRolePosition() const = 0;
    // The widget's scene node, or null once it is gone.
    [[nodiscard]] virtual Stage::SceneObject* NativeSceneNode() const = 0;
    // The parent widget when the node's parent is a rectangle widget, else null.
    [[nodiscard]] virtual IScreenWidget* ParentWidget() const = 0;
    // Puts the node under `parent` (null: the top of the scene), keeping its local layout.
    virtual void PlaceUnder(Stage::Transform* parent) = 0;
    // Destroys the widget and everything under it.
    virtual void Destroy() = 0;
    // Forces the immediate layout rebuild of the widget's rectangle.
    virtual void RebuildLayoutNow() = 0;
    // Pushes the script value of the widget.
    virtual void Push(lua_State* L) const = 0;
};
} // namespace Brannock::LuaSystem
