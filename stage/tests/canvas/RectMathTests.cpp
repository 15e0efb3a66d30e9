/*
 * Checks the arithmetic of RectTransform: how anchors, pivot, anchored position and size delta
 * give a rect, a local position and world corners. Tests write one set of values and read back the
 * derived ones, then resize the parent, change parents, clone or convert a plain transform. The
 * values a caller wrote are expected to stay while the derived ones follow the parent. Most tests
 * run no frame, so reads must be right immediately after a write. Screen conversion and the named
 * anchor presets are tested on the same rects.
 */
#include "CanvasTestSupport.h"

#include "stage/canvas/AnchorPresets.h"
#include "stage/canvas/RectUtility.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/Instantiate.h"

#include <gtest/gtest.h>

namespace Stage
{
namespace
{
using Testing::CanvasFixture;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear3(Vector3 actual, Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

void ExpectRect(Rect actual, Rect expected, const std::string& what)
{
    // The rect is measured from the object's own pivot. Its position is the lower left corner, and
    // a centred pivot gives minus half the size.
    ExpectNear(actual.Position(), expected.Position(), what + " rect position");
    ExpectNear(actual.Size(), expected.Size(), what + " rect size");
}

class RectMathTest : public CanvasFixture
{
protected:
    // A root rect of 400 x 200 around its centre: its Rect() is (-200, -100, 400, 200).
    RectTransform& MakeParent()
    {
        SceneObject& object = Scene::CreateObject("Parent");
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({400.0f, 200.0f});
        return rect;
    }

    RectTransform& MakeChild(RectTransform& parent)
    {
        SceneObject& object = Scene::CreateObject("Child");
        RectTransform& rect = object.AddComponent<RectTransform>();
        // The child keeps the defaults of a new rect: point anchors at the parent's centre, a
        // centred pivot and a size of 100 x 100.
        rect.SetParent(&parent, false);
        return rect;
    }
};

TEST_F(RectMathTest, AnchorPivotAndOffsetTable)
{
    struct Case
    {
        const char* Name;
        Vector2 AnchorMin, AnchorMax, Pivot, AnchoredPosition, SizeDelta;
        Rect ExpectedRect;
        // The local position runs from the parent's pivot to the child's pivot. Offset min runs
        // from the lower anchor to the child's lower left corner, and offset max from the upper
        // anchor to its upper right corner.
        Vector2 ExpectedLocal, ExpectedOffsetMin, ExpectedOffsetMax;
    };
    // Size is the anchor span times the parent's size, plus the size delta. For the top stretch
    // that is 400 - 20 = 380 by 40, and the pivot (0.5, 1) puts the rect at (-190, -40). The
    // anchor line is at y 100, so the local y is 100 - 5 = 95. The left edge is then 10 inside the
    // parent and the bottom is 45 below the anchor line, which gives offset min (10, -45).
    const Case cases[] = {
        {"centre point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        {"stretch with insets",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-10, -20},
         {-195, -90, 390, 180},
         {0, 0},
         {5, 10},
         {-5, -10}},
        {"top-left point, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {10, -10},
         {50, 30},
         {0, -30, 50, 30},
         {-190, 90},
         {10, -40},
         {60, -10}},
        {"top stretch, pivot top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -5},
         {-20, 40},
         {-190, -40, 380, 40},
         {0, 95},
         {10, -45},
         {-10, -5}},
        {"bottom-right point, pivot bottom-right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {60, 20},
         {-60, 0, 60, 20},
         {190, -90},
         {-70, 10},
         {-10, 30}},
    };
    RectTransform& parent = MakeParent();
    for (const Case& c : cases)
    {
        // Each case takes a new child, so no value is carried over from the row before.
        RectTransform& child = MakeChild(parent);
        child.SetAnchors(c.AnchorMin, c.AnchorMax);
        child.SetPivot(c.Pivot);
        child.SetAnchoredPosition(c.AnchoredPosition);
        child.SetSizeDelta(c.SizeDelta);
        ExpectRect(child.Rect(), c.ExpectedRect, c.Name);
        const Vector3 local = child.LocalPosition();
        ExpectNear(Vector2(local.x, local.y), c.ExpectedLocal, std::string(c.Name) + " local position");
        ExpectNear(child.OffsetMin(), c.ExpectedOffsetMin, std::string(c.Name) + " offset min");
        ExpectNear(child.OffsetMax(), c.ExpectedOffsetMax, std::string(c.Name) + " offset max");
    }
}

TEST_F(RectMathTest, InsetsThenPresetChangeThenParentResize)
{
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    // Stretch, then 5 units left and right and 10 at the top, as a layout writes them.
    child.SetAnchors({0, 0}, {1, 1});
    // Each call changes one side and passes the other axis back as it was read. This works only if
    // setting one offset leaves the opposite one untouched, which the checks below confirm.
    child.SetOffsetMin({5.0f, child.OffsetMin().y});
    child.SetOffsetMax({-5.0f, child.OffsetMax().y});
    child.SetOffsetMax({child.OffsetMax().x, -10.0f});
    child.SetOffsetMin({child.OffsetMin().x, 0.0f});
    ExpectRect(child.Rect(), {-195, -95, 390, 190}, "insets");
    ExpectNear(child.OffsetMin(), {5, 0}, "offset min kept by the later setters");
    ExpectNear(child.OffsetMax(), {-5, -10}, "offset max kept by the later setters");
    // At this point the anchored position is (0, -5) and the size delta (-10, -10), both derived
    // from the four insets.
    const Vector2 anchored = child.AnchoredPosition();
    const Vector2 sizeDelta = child.SizeDelta();

    // The parent grows: the stretched child follows, a corner-anchored sibling moves with the corner.
    RectTransform& corner = MakeChild(parent);
    corner.SetAnchors({0, 1}, {0, 1});
    corner.SetPivot({0, 1});
    corner.SetAnchoredPosition({10, -10});
    corner.SetSizeDelta({50, 30});
    // The stretched child becomes 600 - 10 by 300 - 10. The sibling's corner moves to (-300, 150),
    // and adding (10, -10) gives (-290, 140).
    parent.SetSizeDelta({600.0f, 300.0f});
    ExpectRect(child.Rect(), {-295, -145, 590, 290}, "after the parent resize");
    ExpectNear(Vector2{corner.LocalPosition().x, corner.LocalPosition().y}, {-290, 140},
               "corner child after the resize");

    // A preset change moves only the anchors: anchored position and size delta keep their values.
    child.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ExpectNear(child.AnchoredPosition(), anchored, "anchored position kept");
    ExpectNear(child.SizeDelta(), sizeDelta, "size delta kept");
    // With point anchors the size is the size delta alone, here -10 x -10. A negative size is not
    // clamped, and half of it subtracted puts the rect's position at (5, 5).
    ExpectRect(child.Rect(), {5, 5, -10, -10}, "a point anchor with the old size delta");
}

TEST_F(RectMathTest, AnchorPresetsMoveOnlyTheAnchors)
{
    struct Case
    {
        std::string_view Name;
        Vector2 ExpectedLocal, ExpectedSize;
    };
    // Parent 400 x 200 about its centre; the child keeps anchored position (10, 20) and size delta (20, 30).
    const Case cases[] = {
        {"TopLeft", {-190, 120}, {20, 30}},     {"Center", {10, 20}, {20, 30}},
        {"BottomRight", {210, -80}, {20, 30}},  {"MiddleRight", {210, 20}, {20, 30}},
        {"TopStretch", {10, 120}, {420, 30}},   {"StretchLeft", {-190, 20}, {20, 230}},
        {"StretchCenter", {10, 20}, {20, 230}}, {"Stretch", {10, 20}, {420, 230}},
    };
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchoredPosition({10, 20});
    child.SetSizeDelta({20, 30});
    // One child takes the presets in turn, so a value that a preset wrongly changed would show in
    // later rows as well. Stretch must stay the last row, because the unknown names below expect
    // its anchors (0, 0) and (1, 1) to remain.
    for (const Case& c : cases)
    {
        const std::string name(c.Name);
        ASSERT_TRUE(AnchorPresets::Apply(child, c.Name)) << name;
        // TopLeft anchors at (-200, 100), and adding (10, 20) gives (-190, 120). TopStretch spans
        // the width, so its size is 400 + 20 by 30.
        ExpectNear(Vector2{child.LocalPosition().x, child.LocalPosition().y}, c.ExpectedLocal, name + " position");
        ExpectNear(child.Size(), c.ExpectedSize, name + " size");
        ExpectNear(child.AnchoredPosition(), {10, 20}, name + " anchored position kept");
        ExpectNear(child.SizeDelta(), {20, 30}, name + " size delta kept");
    }
    // Names match exactly; anything else leaves the anchors of the last preset.
    for (std::string_view unknown : {"stretch", "Middle", "TopLeft ", ""})
    {
        // The list holds a wrong case, a partial name, a trailing space and an empty name, and
        // none of them may match.
        EXPECT_FALSE(AnchorPresets::Apply(child, unknown)) << unknown;
        ExpectNear(child.AnchorMin(), {0, 0}, "anchor min after " + std::string(unknown));
        ExpectNear(child.AnchorMax(), {1, 1}, "anchor max after " + std::string(unknown));
    }
    for (const AnchorPreset& preset : AnchorPresets::All())
    {
        // Comparing addresses proves that Find returns the entry of the table itself. It also
        // catches duplicate names, since one lookup cannot return two entries.
        EXPECT_EQ(AnchorPresets::Find(preset.Name), &preset) << preset.Name;
        EXPECT_LE(preset.AnchorMin.x, preset.AnchorMax.x) << preset.Name;
        EXPECT_LE(preset.AnchorMin.y, preset.AnchorMax.y) << preset.Name;
    }
}

TEST_F(RectMathTest, WorldCornersThroughAScaledParent)
{
    RectTransform& parent = MakeParent();
    parent.SetAnchoredPosition({100.0f, 50.0f});
    parent.SetLocalScale({2.0f, 2.0f, 1.0f});
    RectTransform& child = MakeChild(parent);
    child.SetAnchoredPosition({10, 20});
    child.SetSizeDelta({100, 50});
    // The parent's scale applies to the child's offset and to its size. The centre is (100 + 2 x
    // 10, 50 + 2 x 20) = (120, 90), and the 100 x 50 rect becomes 200 x 100 around it.
    const auto corners = child.GetWorldCorners();
    ExpectNear3(corners[0], {20, 40, 0}, "bottom-left");
    ExpectNear3(corners[1], {20, 140, 0}, "top-left");
    ExpectNear3(corners[2], {220, 140, 0}, "top-right");
    ExpectNear3(corners[3], {220, 40, 0}, "bottom-right");
}

TEST_F(RectMathTest, PositionWritesAndReparenting)
{
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchors({0, 0}, {0, 0});
    child.SetAnchoredPosition({30, 40});

    // A world position write moves the anchored position with it.
    child.SetPosition(child.Position() + Vector3(5, -5, 0));
    ExpectNear(child.AnchoredPosition(), {35, 35}, "after a world position write");

    // Keeping local values: anchors, pivot, anchored position and size delta stay; the position follows.
    SceneObject& otherObject = Scene::CreateObject("Other");
    RectTransform& other = otherObject.AddComponent<RectTransform>();
    other.SetSizeDelta({100, 100});
    other.SetAnchoredPosition({1000, 0});
    child.SetParent(&other, false);
    ExpectNear(child.AnchoredPosition(), {35, 35}, "rect values kept");
    // The lower left corner of the 100 x 100 rect is (-50, -50), and adding (35, 35) gives (-15,
    // -15).
    ExpectNear(Vector2{child.LocalPosition().x, child.LocalPosition().y}, {-15, -15},
               "local position under the new rect");

    // Keeping the world placement: the anchored position is recomputed, the size delta kept.
    const Vector3 world = child.Position();
    child.SetParent(&parent, true);
    ExpectNear3(child.Position(), world, "world position kept");
    // The world position is (1000 - 15, -15) = (985, -15). Measured from the first parent's corner
    // at (-200, -100), that is (1185, 85).
    ExpectNear(child.AnchoredPosition(), {1185, 85}, "anchored position recomputed");
    ExpectNear(child.SizeDelta(), {100, 100}, "size delta kept");
}

TEST_F(RectMathTest, PlainTransformTurnedIntoARectKeepsItsPlacement)
{
    RectTransform& parent = MakeParent();
    SceneObject& object = Scene::CreateObject("Converted");
    object.GetTransform().SetParent(&parent, false);
    object.GetTransform().SetLocalPosition({30, 40, 5});
    // Adding the component replaces the plain transform of an object that already has a parent and
    // a position. Both must carry over, and so must the z of 5, which the anchored position does
    // not hold.
    RectTransform& rect = object.AddComponent<RectTransform>();
    ExpectNear3(rect.LocalPosition(), {30, 40, 5}, "local position");
    // A new rect is anchored at the parent's centre, where the parent's pivot also lies, so the
    // anchored position equals the local x and y.
    ExpectNear(rect.AnchoredPosition(), {30, 40}, "anchored position");
    EXPECT_NE(ComponentRegistry::Find("RectTransform"), nullptr);
}

TEST_F(RectMathTest, RectsBelowATransformTurnedIntoARectFollowItsSize)
{
    // A plain transform counts as a zero rect; once it is a rect, stretched rects below it, however deep,
    // take their size from it.
    SceneObject& holder = Scene::CreateObject("Holder");
    std::vector<RectTransform*> chain;
    for (int i = 0; i < 3; ++i)
    {
        RectTransform& rect = Scene::CreateObject("Stretched").AddComponent<RectTransform>();
        // The first rect hangs below the holder and each later one below the rect before it, which
        // makes a chain three deep.
        rect.SetParent(chain.empty() ? &holder.GetTransform() : chain.back(), false);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({-10.0f, -10.0f});
        chain.push_back(&rect);
    }
    // Each level takes 10 off its parent's size, so a zero rect gives -10, -20 and then -30. With
    // a centred pivot the position is half of that with the sign turned, 15.
    ExpectRect(chain.back()->Rect(), {15, 15, -30, -30}, "under a plain transform");
    // A new rect is 100 x 100.
    holder.AddComponent<RectTransform>();
    // The change has to reach the deepest rect, with nothing written to the chain itself: 100 - 3
    // x 10 = 70.
    ExpectRect(chain.back()->Rect(), {-35, -35, 70, 70}, "under the rect it became");
    EXPECT_FLOAT_EQ(chain.back()->GetWorldCorners()[0].x, -35.0f);
    // The cast is valid only because the holder received its RectTransform above. The deepest rect
    // then becomes 400 - 30 by 200 - 30.
    static_cast<RectTransform&>(holder.GetTransform()).SetSizeDelta({400.0f, 200.0f});
    ExpectRect(chain.back()->Rect(), {-185, -85, 370, 170}, "after it grows");
}

TEST_F(RectMathTest, CopiesUnderAnotherParentKeepTheirRectValues)
{
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeChild(parent);
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({-20, -20});
    child.SetAnchoredPosition({3, 4});
    SceneObject& biggerObject = Scene::CreateObject("Bigger");
    RectTransform& bigger = biggerObject.AddComponent<RectTransform>();
    bigger.SetSizeDelta({800, 600});

    // The clone goes straight under a parent of another size. Its stored rect values are kept as
    // they were, and the size follows the new parent: 800 - 20 by 600 - 20.
    SceneObject& copy = Instantiate(child.GetSceneObject(), &bigger);
    auto& copyRect = static_cast<RectTransform&>(copy.GetTransform());
    ExpectNear(copyRect.AnchoredPosition(), {3, 4}, "anchored position copied");
    ExpectRect(copyRect.Rect(), {-390, -290, 780, 580}, "rect under the new parent");
    ExpectNear(Vector2{copyRect.LocalPosition().x, copyRect.LocalPosition().y}, {3, 4}, "local position");
}

TEST_F(RectMathTest, ScreenPointToLocalPoint)
{
    SceneObject& canvas = MakeCanvas();
    Step();
    SceneObject& box = MakeRect(canvas, "Box", {100, 0}, {50, 50});
    Vector2 local;
    // The box is centred at x 100, so the point at (110, 10) is (10, 10) from its pivot. An
    // overlay canvas needs no camera, hence the null.
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(RectOf(box), Screen({110, 10}), nullptr, &local));
    ExpectNear(local, {10, 10}, "overlay");
    // The box covers x 75 to 125 and y -25 to 25. Counting the lower edge in and the upper edge
    // out means that two boxes side by side never both contain the point on their common edge.
    EXPECT_TRUE(RectUtility::RectangleContainsScreenPoint(RectOf(box), Screen({75, -25}), nullptr))
        << "the minimum is inside";
    EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(RectOf(box), Screen({125, 0}), nullptr))
        << "the maximum is outside";

    // Seen edge-on, the rect's plane is parallel to the overlay ray.
    RectOf(box).SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectUtility::ScreenPointToLocalPointInRectangle(RectOf(box), Screen({100, 0}), nullptr, &local));
}
// A child's anchors are fractions of its parent's rectangle wherever the parent's pivot is: each preset
// against parent pivots at the corners, the edges and off centre, the parent's pivot set before or after
// the child comes, and the same parent cloned.
TEST_F(RectMathTest, AnchorPresetsAreFractionsOfTheParentsRectWhateverItsPivot)
{
    const Vector2 parentSize{320.0f, 130.0f};
    const Vector2 childSize{20.0f, 10.0f};
    const Vector2 pivots[] = {{0.5f, 0.5f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.25f, 0.75f}};
    // The child's world rectangle (min, max) from its parent's world rectangle.
    const auto expected = [&](const AnchorPreset& preset, Vector2 parentMin)
    {
        // The child keeps a centred pivot and a zero anchored position, so its size delta extends
        // half to each side of the anchors. For TopLeft the lower corner is the parent's minimum
        // plus (0, 130) less (10, 5).
        const Vector2 low = parentMin + Vector2::Scale(preset.AnchorMin, parentSize) - childSize * 0.5f;
        const Vector2 high = parentMin + Vector2::Scale(preset.AnchorMax, parentSize) + childSize * 0.5f;
        return std::pair{low, high};
    };
    for (const Vector2 pivot : pivots)
    {
        for (const bool pivotFirst : {true, false})
        {
            SceneObject& root = MakeCanvas("Root " + std::to_string(pivotFirst));
            // No frame runs in this test, so the root gets its size by hand.
            RectOf(root).SetSizeDelta({1280.0f, 720.0f});
            SceneObject& parentObject = Scene::CreateObject("Frame");
            RectTransform& parent = parentObject.AddComponent<RectTransform>();
            parent.SetParent(&root.GetTransform(), false);
            AnchorPresets::Apply(parent, "TopLeft");
            if (pivotFirst)
            {
                parent.SetPivot(pivot);
            }
            // The position is set after an early pivot but before a late one, so the frame's place
            // in the world can differ between the two runs. The expected rects are therefore built
            // from its measured corner, not from fixed numbers.
            parent.SetAnchoredPosition({16.0f, -16.0f});
            parent.SetSizeDelta(parentSize);
            std::vector<std::pair<const AnchorPreset*, RectTransform*>> children;
            for (const AnchorPreset& preset : AnchorPresets::All())
            {
                RectTransform& child = MakeChild(parent);
                AnchorPresets::Apply(child, preset.Name);
                child.SetSizeDelta(childSize);
                // The preset is stored beside its child in creation order. The index is used again
                // below to find the matching child in the clone.
                children.emplace_back(&preset, &child);
            }
            if (!pivotFirst)
            {
                parent.SetPivot(pivot);
            }
            // The copy is taken once the pivot is set in either order, so both frames have the
            // same values to compare.
            SceneObject& copy = Instantiate(parentObject, &root.GetTransform());
            for (const RectTransform* frame :
                 {static_cast<const RectTransform*>(&parent), &static_cast<const RectTransform&>(copy.GetTransform())})
            {
                // The corners come as bottom left, top left, top right, bottom right. Index 0 is
                // therefore the minimum and index 2 the maximum, as long as nothing is rotated.
                const Vector3 frameMin = frame->GetWorldCorners()[0];
                for (std::size_t i = 0; i < children.size(); ++i)
                {
                    const AnchorPreset* preset = children[i].first;
                    // Children are fetched through the frame and not from the stored pointers,
                    // because those belong to the original. This relies on the clone keeping the
                    // order of the children.
                    const auto* child = static_cast<const RectTransform*>(&frame->GetChild(i));
                    const auto corners = child->GetWorldCorners();
                    const auto [low, high] = expected(*preset, {frameMin.x, frameMin.y});
                    const std::string what = std::string(preset->Name) + " in a parent with pivot (" +
                                             std::to_string(pivot.x) + ", " + std::to_string(pivot.y) + ")" +
                                             (pivotFirst ? ", pivot set first" : ", pivot set last") +
                                             (frame == &parent ? "" : ", cloned");
                    ExpectNear({corners[0].x, corners[0].y}, low, what + ": bottom left");
                    ExpectNear({corners[2].x, corners[2].y}, high, what + ": top right");
                }
            }
        }
    }
}

} // namespace
} // namespace Stage
