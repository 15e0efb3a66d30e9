/*
 * Writes a subtree as text in pre-order, appending to one shared string with two spaces per level.
 * A child of the root may give "  Lamp [active] layer 0: Transform, Light (disabled)".
 */
#include "stage/scene/DumpHierarchy.h"

#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"

namespace Stage
{
namespace
{
void DumpInto(const SceneObject& object, int depth, std::string& out)
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += object.Name();
    out += object.ActiveSelf() ? " [active" : " [inactive";
    // Marks an object whose own flag is on while an ancestor is off. An object that is off itself
    // shows just "inactive", whatever its parents are.
    if (object.ActiveSelf() && !object.ActiveInHierarchy())
    {
        out += ", hidden by parent";
    }
    out += "] layer ";
    out += std::to_string(object.Layer());
    out += ":";
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
    {
        const Component& component = object.ComponentAt(i);
        out += i == 0 ? " " : ", ";
        out += component.TypeName();
        if (!component.Enabled())
        {
            out += " (disabled)";
        }
    }
    out += '\n';
    for (std::size_t i = 0; i < object.ChildObjectCount(); ++i)
    {
        DumpInto(object.ChildObject(i), depth + 1, out);
    }
}
} // namespace

std::string DumpHierarchy(const SceneObject& object)
{
    std::string out;
    DumpInto(object, 0, out);
    return out;
}

std::string DumpScene()
{
    std::string out;
    for (const SceneObject* root : Scene::GetRootObjects())
    {
        // Each root starts again at depth 0, so roots line up at the left edge.
        DumpInto(*root, 0, out);
    }
    return out;
}
} // namespace Stage
