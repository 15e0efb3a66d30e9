#pragma once

#include "stage/math/Rect.h"

#include <functional>
#include <string_view>
#include <vector>

namespace Stage
{
class Transform;
class RectTransform;
} // namespace Stage

namespace Brannock::Engine::Utilities::Extensions
{
// Searches up and down the scene-node hierarchy, inactive nodes included. With `includeSiblings`:
// downward, the node itself and then every descendant depth first in child order; upward, the node
// itself and then each ancestor up to the root. Without it: only the direct children, or only the
// direct parent. Name forms match the exact name.
class TransformExtensions
{
public:
    using Predicate = std::function<bool(const Stage::Transform&)>;

    static std::vector<Stage::Transform*> FindChildren(Stage::Transform& node, const Predicate& predicate,
                                                       bool includeSiblings);
    static Stage::Transform* FindChild(Stage::Transform& node, const Predicate& predicate, bool includeSiblings);
    static Stage::Transform* FindChild(Stage::Transform& node, std::string_view name, bool includeSiblings);
    static std::vector<Stage::Transform*> FindParents(Stage::Transform& node, const Predicate& predicate,
                                                      bool includeSiblings);
    static Stage::Transform* FindParent(Stage::Transform& node, const Predicate& predicate, bool includeSiblings);
    static Stage::Transform* FindParent(Stage::Transform& node, std::string_view name, bool includeSiblings);

    // x and y of the element's bottom-left world corner; width and height up to its top-right corner.
    static Stage::Rect GetScreenCoordinates(const Stage::RectTransform& uiElement);
};
} // namespace Brannock::Engine::Utilities::Extensions
