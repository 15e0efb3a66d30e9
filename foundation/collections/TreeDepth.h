#pragma once

namespace Brannock::Engine::Utilities::Algorithms
{
// Whether the counted nodes below `root` nest more than `levels` deep, the root's children being the first
// level. Walks the tree in document order without recursion, so any depth is measured within a bounded
// stack, and stops at the first node past the limit. `Node` is a tree handle, false when empty, with
// first_child(), next_sibling(), parent() and ==; `counts` picks the nodes that count (an XML document's
// elements): the others are passed over with all under them.
template <class Node, class Counts> bool NestsDeeperThan(const Node& root, int levels, Counts counts)
{
    const auto countedFrom = [&counts](Node node)
    {
        while (node && !counts(node))
        {
            node = node.next_sibling();
        }
        return node;
    };
    int depth = 0;
    Node node = root;
    for (;;)
    {
        if (const Node child = countedFrom(node.first_child()))
        {
            node = child;
            if (++depth > levels)
            {
                return true;
            }
            continue;
        }
        while (node != root)
        {
            if (const Node next = countedFrom(node.next_sibling()))
            {
                node = next;
                break;
            }
            node = node.parent();
            --depth;
        }
        if (node == root)
        {
            return false;
        }
    }
}
} // namespace Brannock::Engine::Utilities::Algorithms
