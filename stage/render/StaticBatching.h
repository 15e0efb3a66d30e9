#pragma once

namespace Stage
{
class SceneObject;

class StaticBatching
{
public:
    // Marks every mesh renderer under the root (the root included) with the root as its batch root.
    // Nothing happens for an inactive root.
    static void Combine(SceneObject& root);
};

} // namespace Stage
