#pragma once

namespace Stage
{
// Registers the canvas components with the component registry under their type names, so prefabs can
// carry them. Safe to call more than once and from any thread.
class CanvasComponents
{
public:
    static void Register();
};
} // namespace Stage
