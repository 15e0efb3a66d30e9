#pragma once

#include <string_view>

namespace Stage
{
class SceneObject;
}

namespace Brannock::Game::Renderers
{

// A view component that keeps its model's bones by name (the role, pet and monster views). Attachments
// and chaining lines ask it before searching the object's hierarchy.
class IBoneSource
{
public:
    virtual ~IBoneSource() = default;
    // The bone of that name, or null.
    [[nodiscard]] virtual Stage::SceneObject* GetBone(std::string_view name) const = 0;
};

// The bone through the object's bone source when it has one, else the first object of that name at or
// beneath it, inactive ones included; null for a null root.
Stage::SceneObject* FindBone(Stage::SceneObject* root, std::string_view name);

} // namespace Brannock::Game::Renderers
