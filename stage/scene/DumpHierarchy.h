#pragma once

#include <string>

namespace Stage
{
class SceneObject;

// Indented text of the subtree: one line per object with its name, active flags, layer and components.
std::string DumpHierarchy(const SceneObject& object);
// The same for every root of the scene.
std::string DumpScene();
} // namespace Stage
