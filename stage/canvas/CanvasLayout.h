#pragma once

namespace Stage
{
class RectTransform;

// The layout pass: arranges the rects under layout groups and content size fitters, per axis,
// horizontal first (text heights depend on widths): preferred sizes bottom-up, then sizes and positions
// top-down. It runs in frame phase 10 for every hierarchy with a dirty mark; reads between a change and
// the pass give the values from before it.
class CanvasLayout
{
public:
    static void MarkDirty(RectTransform& rect);
    static bool HasPendingWork();
    // Lays out that rect's subtree now.
    static void RebuildNow(RectTransform& rect);
    // Lays out every hierarchy with a dirty mark now.
    static void UpdateAll();

    // The phase-10 pass (called by the World's frame).
    static void RunFramePass();
};
} // namespace Stage
