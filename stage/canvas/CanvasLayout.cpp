/*
 * Runs layout for canvas hierarchies in two sweeps per axis: sizes are measured from the leaves
 * up, then groups place their children from the root down. Rects waiting for layout sit in the
 * `DirtyRoots` list of the current canvas state. `RunFramePass` refits canvases and marks changed
 * groups before it drains that list, `UpdateAll` only drains it, and `RebuildNow` lays out one
 * rect at once without touching it.
 */
#include "stage/canvas/CanvasLayout.h"

#include "stage/canvas/Canvas.h"
#include "stage/canvas/ContentSizeFitter.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/LayoutGroup.h"
#include "stage/canvas/RichText.h"
#include "stage/canvas/detail/CanvasState.h"

#include <algorithm>
#include <unordered_map>

namespace Stage
{
namespace
{
using Sizes = std::pair<float, float>;

// One measure and arrange sweep for a single axis. `Measure` must run first, because `Arrange`
// reads the sizes it stored.
class Pass
{
public:
    explicit Pass(int axis) : m_Axis(axis) {}

    // Bottom-up: the (min, preferred) size of every active rect, fitting fitted rects on the way so a
    // parent group reads its children's fitted sizes.
    Sizes Measure(RectTransform& rect)
    {
        std::vector<RectTransform*> children;
        std::vector<Sizes> childSizes;
        for (Transform* child : rect.Children())
        {
            auto* childRect = dynamic_cast<RectTransform*>(child);
            if (childRect != nullptr && childRect->GetSceneObject().ActiveInHierarchy())
            {
                children.push_back(childRect);
                // Children are measured before their parent, and inactive ones are left out
                // together with everything below them.
                childSizes.push_back(Measure(*childRect));
            }
        }
        Sizes own{0.0f, 0.0f};
        const SceneObject& object = rect.GetSceneObject();
        auto take = [&own](Sizes sizes)
        {
            own.first = std::max(own.first, sizes.first);
            own.second = std::max(own.second, sizes.second);
        };
        for (RichText* text : object.GetComponents<RichText>())
        {
            if (text->Enabled())
            {
                // Text asks for a preferred size but has a minimum of 0, so a group short of room
                // may shrink it fully.
                take({0.0f, m_Axis == 0 ? text->PreferredWidth() : text->PreferredHeight()});
            }
        }
        for (Image* image : object.GetComponents<Image>())
        {
            if (image->Enabled())
            {
                take({0.0f, image->PreferredSize()[m_Axis]});
            }
        }
        if (LayoutGroup* group = EnabledGroup(object))
        {
            // The contributions are merged by maximum, not added: a text preferring 80 on a group
            // preferring 120 gives 120.
            take(group->LayoutSize(m_Axis, children, childSizes));
        }
        m_Sizes[&rect] = own;
        // Fitting happens before the return to the parent, whose group may read this rect's actual
        // size when it does not control it.
        Fit(rect, own);
        return own;
    }

    // Top-down: every group places its children (parents before children).
    void Arrange(RectTransform& rect)
    {
        if (!rect.GetSceneObject().ActiveInHierarchy())
        {
            return;
        }
        if (LayoutGroup* group = EnabledGroup(rect.GetSceneObject()))
        {
            std::vector<RectTransform*> children = group->LayoutChildren();
            std::vector<Sizes> sizes;
            sizes.reserve(children.size());
            for (RectTransform* child : children)
            {
                auto it = m_Sizes.find(child);
                // A child that `Measure` did not reach counts as zero-sized.
                sizes.push_back(it == m_Sizes.end() ? Sizes{0.0f, 0.0f} : it->second);
            }
            // The group places its children before the recursion below, so nested groups divide
            // their final size on this axis.
            group->Arrange(m_Axis, children, sizes);
        }
        for (Transform* child : rect.Children())
        {
            if (auto* childRect = dynamic_cast<RectTransform*>(child))
            {
                Arrange(*childRect);
            }
        }
    }

    // The first enabled group wins; further groups on the same object are ignored.
    static LayoutGroup* EnabledGroup(const SceneObject& object)
    {
        for (LayoutGroup* group : object.GetComponents<LayoutGroup>())
        {
            if (group->Enabled())
            {
                return group;
            }
        }
        return nullptr;
    }

private:
    void Fit(RectTransform& rect, Sizes sizes)
    {
        const auto* fitter = rect.GetSceneObject().GetComponent<ContentSizeFitter>();
        if (fitter == nullptr || !fitter->Enabled() || fitter->Fit(m_Axis) == FitMode::Unconstrained)
        {
            return;
        }
        const float target = fitter->Fit(m_Axis) == FitMode::MinSize ? sizes.first : sizes.second;
        const Vector2 anchorSpan =
            Vector2::Scale(rect.AnchorMax() - rect.AnchorMin(), RectTransform::ParentRectOf(rect.Parent()).Size());
        Vector2 sizeDelta = rect.SizeDelta();
        // A rect's size is its anchor span plus its size delta. With a parent 400 wide, anchors
        // from 0 to 0.5 and a target of 250, the span is 200 and the delta becomes 50.
        sizeDelta[m_Axis] = target - anchorSpan[m_Axis];
        if (!(sizeDelta == rect.SizeDelta()))
        {
            rect.SetSizeDelta(sizeDelta);
        }
    }

    int m_Axis;
    std::unordered_map<const RectTransform*, Sizes> m_Sizes;
};

void LayOut(RectTransform& root)
{
    detail::CanvasState& state = detail::CurrentCanvasState();
    // The earlier value is kept so that a nested layout does not clear the flag while the outer
    // one is still running.
    const bool outer = state.InLayoutPass;
    state.InLayoutPass = true;
    try
    {
        // Width is finished before height is measured, so heights that depend on width, as with
        // wrapped text, see the new width. Each axis gets a fresh `Pass`, since the stored sizes
        // belong to one axis.
        for (int axis = 0; axis < 2; ++axis)
        {
            Pass pass(axis);
            pass.Measure(root);
            pass.Arrange(root);
        }
    }
    catch (...)
    {
        // Without this, an exception would leave the state marked as being in a layout pass.
        state.InLayoutPass = outer;
        throw;
    }
    state.InLayoutPass = outer;
    for (LayoutGroup* group : root.GetSceneObject().GetComponentsInChildren<LayoutGroup>(true))
    {
        // Done after both axes, so the children remembered are those of the finished layout; a
        // pass that throws does not get here.
        group->RememberChildren();
    }
}

void RunDirty()
{
    detail::CanvasState& state = detail::CurrentCanvasState();
    // A pass can mark further hierarchies (a rect moved by a listener); a few rounds settle them.
    for (int round = 0; round < 4 && !state.DirtyRoots.empty(); ++round)
    {
        std::vector<Ref<RectTransform>> roots;
        // Swapping empties the shared list, so marks made during layout collect there for the next
        // round instead of changing the vector being iterated. Whatever remains after the fourth
        // round waits for a later call.
        roots.swap(state.DirtyRoots);
        for (const Ref<RectTransform>& ref : roots)
        {
            RectTransform* root = ref.Get();
            // A root may have been destroyed or deactivated since it was marked; it is then
            // dropped from the list without a layout.
            if (root != nullptr && root->GetSceneObject().ActiveInHierarchy())
            {
                LayOut(*root);
            }
        }
    }
}
} // namespace

void CanvasLayout::MarkDirty(RectTransform& rect)
{
    rect.MarkLayoutDirty();
}

bool CanvasLayout::HasPendingWork()
{
    return !detail::CurrentCanvasState().DirtyRoots.empty();
}

void CanvasLayout::RebuildNow(RectTransform& rect)
{
    LayOut(rect);
}

void CanvasLayout::UpdateAll()
{
    RunDirty();
}

void CanvasLayout::RunFramePass()
{
    detail::CanvasState& state = detail::CurrentCanvasState();
    // Dead entries are removed first because the loop below uses `Get()` without a null check.
    std::erase_if(state.Canvases, [](const Ref<Canvas>& canvas) { return !IsAlive(canvas); });
    for (const Ref<Canvas>& ref : state.Canvases)
    {
        Canvas* canvas = ref.Get();
        if (canvas->IsActiveAndEnabled())
        {
            // Canvases are fitted before layout runs, so groups work with the current screen size.
            canvas->FitToScreen();
        }
    }
    std::erase_if(state.Groups, [](const Ref<LayoutGroup>& group) { return !IsAlive(group); });
    for (const Ref<LayoutGroup>& ref : state.Groups)
    {
        LayoutGroup* group = ref.Get();
        // Catches changes to a group's children that no setter reported; marking here lets
        // `RunDirty` below handle them in the same frame.
        if (group->GetSceneObject().ActiveInHierarchy() && group->ChildrenChanged())
        {
            group->GetRectTransform().MarkLayoutDirty();
        }
    }
    RunDirty();
}
} // namespace Stage
