#include "foundation/extensions/TransformExtensions.h"

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Transform.h"

namespace Brannock::Engine::Utilities::Extensions
{
namespace
{
using Stage::Transform;

// Calls `visit` on each node of the downward range until it answers true.
template <class Visit> bool Down(Transform& node, bool includeSiblings, Visit& visit)
{
    if (!includeSiblings)
    {
        for (Transform* child : node.Children())
        {
            if (visit(*child))
            {
                return true;
            }
        }
        return false;
    }
    if (visit(node))
    {
        return true;
    }
    for (Transform* child : node.Children())
    {
        if (Down(*child, true, visit))
        {
            return true;
        }
    }
    return false;
}

template <class Visit> void Up(Transform& node, bool includeSiblings, Visit& visit)
{
    if (!includeSiblings)
    {
        if (node.Parent() != nullptr)
        {
            (void)visit(*node.Parent());
        }
        return;
    }
    for (Transform* each = &node; each != nullptr; each = each->Parent())
    {
        if (visit(*each))
        {
            return;
        }
    }
}

TransformExtensions::Predicate Named(std::string_view name)
{
    return [name](const Transform& node) { return node.Name() == name; };
}

// Every node of the walk that the predicate accepts, in walk order.
template <class Walk> std::vector<Transform*> All(Walk walk, const TransformExtensions::Predicate& predicate)
{
    std::vector<Transform*> out;
    auto visit = [&](Transform& each)
    {
        if (predicate(each))
        {
            out.push_back(&each);
        }
        return false;
    };
    walk(visit);
    return out;
}

// The first node of the walk that the predicate accepts; the walk stops there.
template <class Walk> Transform* First(Walk walk, const TransformExtensions::Predicate& predicate)
{
    Transform* found = nullptr;
    auto visit = [&](Transform& each)
    {
        if (predicate(each))
        {
            found = &each;
            return true;
        }
        return false;
    };
    walk(visit);
    return found;
}

auto Downward(Transform& node, bool includeSiblings)
{
    return [&node, includeSiblings](auto& visit) { (void)Down(node, includeSiblings, visit); };
}

auto Upward(Transform& node, bool includeSiblings)
{
    return [&node, includeSiblings](auto& visit) { Up(node, includeSiblings, visit); };
}
} // namespace

std::vector<Transform*> TransformExtensions::FindChildren(Transform& node, const Predicate& predicate,
                                                          bool includeSiblings)
{
    return All(Downward(node, includeSiblings), predicate);
}

Transform* TransformExtensions::FindChild(Transform& node, const Predicate& predicate, bool includeSiblings)
{
    return First(Downward(node, includeSiblings), predicate);
}

Transform* TransformExtensions::FindChild(Transform& node, std::string_view name, bool includeSiblings)
{
    return FindChild(node, Named(name), includeSiblings);
}

std::vector<Transform*> TransformExtensions::FindParents(Transform& node, const Predicate& predicate,
                                                         bool includeSiblings)
{
    return All(Upward(node, includeSiblings), predicate);
}

Transform* TransformExtensions::FindParent(Transform& node, const Predicate& predicate, bool includeSiblings)
{
    return First(Upward(node, includeSiblings), predicate);
}

Transform* TransformExtensions::FindParent(Transform& node, std::string_view name, bool includeSiblings)
{
    return FindParent(node, Named(name), includeSiblings);
}

Stage::Rect TransformExtensions::GetScreenCoordinates(const Stage::RectTransform& uiElement)
{
    const auto corners = uiElement.GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}
} // namespace Brannock::Engine::Utilities::Extensions
